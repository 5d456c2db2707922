#include "CalendarCore/DeterministicSystems.h"

#include "CalendarCore/SexagenaryCycle.h"

namespace CalendarCore::DeterministicSystems {

int mansionIndex(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    // Reduce before subtracting so that no date, however far, overflows.
    const int n = floorMod(SexagenaryCycle::julianDayNumber(year, month, day), 28);
    return floorMod(n - floorMod(mansionEpochJDN, 28) + mansionEpochIndex, 28);
}

std::string_view mansion(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    return twentyEightMansions[mansionIndex(year, month, day)];
}

std::string_view clashZodiac(std::int64_t dayBranch) noexcept
{
    return SexagenaryCycle::zodiac[clashBranch(dayBranch)];
}

} // namespace CalendarCore::DeterministicSystems

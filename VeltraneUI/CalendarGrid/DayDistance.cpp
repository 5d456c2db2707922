#include "CalendarGrid/DayDistance.h"

#include <CalendarCore/Arithmetic.h>

namespace VeltraneUI::DayDistance {

CivilDate today(std::int64_t secondsSince1970, const CalendarCore::TimeZone& timeZone)
{
    // Instants beyond ±1e15 s (30 million years) are not times anyone asks about; keep the sum exact.
    constexpr std::int64_t limit = 1'000'000'000'000'000;
    if (secondsSince1970 < -limit || secondsSince1970 > limit)
        return {2026, 1, 1};
    const std::int64_t local = secondsSince1970 + timeZone.offsetSeconds(secondsSince1970);
    const std::int64_t daysSince1970 = CalendarCore::floorDiv(local, 86400);
    return CivilDate::fromDayNumber(daysSince1970 + CalendarCore::unixEpochDayNumber).value_or(CivilDate{2026, 1, 1});
}

std::int64_t days(const CivilDate& from, const CivilDate& to) noexcept
{
    return EventAlerts::daysBetween(from, to);
}

} // namespace VeltraneUI::DayDistance

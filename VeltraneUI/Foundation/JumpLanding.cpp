#include "Foundation/JumpLanding.h"

#include "Foundation/EventAlerts.h"

#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/SystemTimeZone.h>
#include <Platform/Clock.h>

#include <chrono>

namespace VeltraneUI {

int JumpLanding::daysInMonth(std::int64_t year, std::int64_t month) noexcept
{
    if (month >= CivilDate::maxMonth)
        return 31;
    const auto first = CivilDate{year, month, 1}.dayNumber();
    const auto next = CivilDate{year, month + 1, 1}.dayNumber();
    if (!first || !next)
        return 31;
    return static_cast<int>(*next - *first);
}

std::optional<CivilDate> JumpLanding::selection(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    if (year < 1901 || year > 2100 || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month))
        return std::nullopt;
    return CivilDate{year, month, day};
}

CivilDate JumpLanding::today()
{
    const std::int64_t now = Platform::Clock::wholeUnixSeconds();
    const auto zone = CalendarCore::SystemTimeZone::current();
    const std::int64_t local = now + (zone ? zone->offsetSeconds(now) : 0);
    // Unix days count from 1970-01-01; day numbers from the start of the Julian period.
    return CivilDate::fromDayNumber(CalendarCore::unixEpochDayNumber + CalendarCore::floorDiv(local, 86400))
        .value_or(CivilDate{2026, 1, 1});
}

} // namespace VeltraneUI

#include "Today/DayDetail.h"

#include "Schedule/ZonedDay.h"

#include <CalendarCore/Arithmetic.h>

namespace VeltraneUI {

std::array<DayDetail::Block, 4> DayDetail::almanacOrder(Region region) noexcept
{
    if (region == Region::hongKong || region == Region::macau)
        return {Block::grade, Block::yiji, Block::clash, Block::hours};
    return {Block::yiji, Block::grade, Block::clash, Block::hours};
}

bool DayDetail::astronomyFirst(Region region) noexcept
{
    return region == Region::overseas || region == Region::japan || region == Region::korea;
}

int DayDetail::hourIndex(std::int64_t hour) noexcept
{
    return CalendarCore::floorMod(CalendarCore::floorDiv(CalendarCore::floorMod(hour, 24) + 1, 2), 12);
}

std::optional<int> DayDetail::currentHourIndex(const CivilDate& date, std::int64_t now, const CalendarCore::TimeZone& zone)
{
    const auto local = ZonedDay::civilDateAndMinutes(now, zone);
    if (!local || local->date != date)
        return std::nullopt;
    const std::int64_t hour = local->minutes / 60;   // [0, 23]
    if (hour == 23)
        return std::nullopt;
    return hourIndex(hour);
}

std::optional<CivilDate> DayDetail::shifted(const CivilDate& date, std::int64_t days) noexcept
{
    const auto moved = CivilDate::shifted(date.year, date.month, date.day, days);
    if (!moved || *moved < firstSupportedDay || *moved > lastSupportedDay)
        return std::nullopt;
    return moved;
}

std::string DayDetail::title(const CivilDate& date, Language language)
{
    return monthDayText(date.month, date.day, language);
}

std::optional<std::int64_t> DayDetail::nextNowBoundary(std::int64_t now, const CalendarCore::TimeZone& zone)
{
    const auto local = ZonedDay::civilDateAndMinutes(now, zone);
    if (!local)
        return std::nullopt;
    // Candidates in order: the odd hours still ahead today, then the next midnight and the next day's
    // 01:00 (for the rare zone whose midnight the clock skips or repeats onto an earlier instant).
    const std::int64_t hour = local->minutes / 60;
    const CivilDate tomorrow = EventAlerts::addingDays(1, local->date);
    for (std::int64_t candidateHour = hour + 1; candidateHour <= 25; ++candidateHour) {
        const bool nextDay = candidateHour >= 24;
        const std::int64_t clockHour = nextDay ? candidateHour - 24 : candidateHour;
        if (!nextDay && clockHour % 2 == 0)
            continue;
        const auto boundary = ZonedDay::instant(nextDay ? tomorrow : local->date, clockHour * 60, zone);
        if (boundary && *boundary > now)
            return boundary;
    }
    return std::nullopt;
}

} // namespace VeltraneUI

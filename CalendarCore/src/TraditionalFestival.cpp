/*
 * Finds the traditional festival that falls on a civil date, if there is one. The date is
 * converted to a lunar date in the calendar of its year and basis, then compared with the month
 * and day of each candidate festival in turn, the first match winning. Leap months never match.
 */
#include "CalendarCore/TraditionalFestival.h"

#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/LunarCalendar.h"
#include "MoonPhase.h"
#include "CalendarCore/SolarTermCalculator.h"

#include <span>

namespace CalendarCore {

namespace {

// The number of the last day (29 or 30) of the lunar month holding a day number, walked in the
// calendar's own table; 29 when the table does not hold the day.
[[nodiscard]] std::int64_t lastDayOfMonth(const LunarCalendar::Table& table, std::int64_t dayNumber) noexcept
{
    const std::optional<LunarDate> here = table.lunarDate(dayNumber);
    if (!here)
        return 29;
    const auto sameMonth = [&](const std::optional<LunarDate>& other) {
        // The leap flag is compared as well, because a leap month carries the same number as the
        // month before it.
        return other && other->month == here->month && other->isLeap == here->isLeap;
    };
    std::int64_t first = dayNumber;
    while (sameMonth(table.lunarDate(first - 1)))
        --first;
    // With the first day at number 100, day 129 is the thirtieth of a long month but already
    // belongs to the next month after a short one.
    const std::optional<LunarDate> thirtieth = table.lunarDate(first + 29);
    return sameMonth(thirtieth) && thirtieth->day == 30 ? 30 : 29;
}

} // namespace

std::optional<TraditionalFestival> traditionalFestivalOn(CivilDate date,
                                                         bool onlyWidelyObserved, CalendarBasis basis)
{
    const auto [year, month, day] = date;
    if (!SolarTermCalculator::supportedYears.contains(year) || !date.dayNumber())
        return std::nullopt;
    std::optional<LunarCalendar> calendar;
    try {
        calendar.emplace(year, basis);
    } catch (const CalendarCoreError&) {
        return std::nullopt;   // a year whose calendar cannot be built has no festivals
    }
    const std::optional<LunarDate> lunar = calendar->lunarDate(month, day);
    if (!lunar || lunar->isLeap)
        return std::nullopt;

    const std::span<const TraditionalFestival> candidates =
        onlyWidelyObserved ? std::span<const TraditionalFestival>(widelyObservedFestivals)
                           : std::span<const TraditionalFestival>(allCases<TraditionalFestival>);
    for (const TraditionalFestival festival : candidates) {
        // The enumerator's value is the row index, so the rows must stay in enum order.
        const auto& row = Detail::traditionalFestivalRows[static_cast<std::size_t>(festival)];
        if (lunar->month != row.lunarMonth)
            continue;
        // A row day of 0 stands for the month's last day, which is 29 or 30 depending on the year.
        // The day number was checked on entry, so it can be dereferenced.
        const std::int64_t lunarDay =
            row.lunarDay != 0 ? row.lunarDay : lastDayOfMonth(calendar->table(), *date.dayNumber());
        if (lunar->day == lunarDay)
            return festival;
    }
    return std::nullopt;
}

} // namespace CalendarCore

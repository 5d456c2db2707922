#include "CalendarCore/WeekNumber.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CalendarCoreError.h"
#include "CheckedDayNumber.h"

namespace CalendarCore::WeekNumber {

namespace {

// Day number of the Sunday on or before 1 January. Preconditions: |year| <= 2 * CivilDate::maxYear.
[[nodiscard]] constexpr std::int64_t sundayBeforeNewYear(std::int64_t year) noexcept
{
    const std::int64_t firstOfJanuary = Detail::daysFromCivil(year, 1, 1);
    return firstOfJanuary - weekdayOf(firstOfJanuary);
}

} // namespace

std::int64_t weekday(CivilDate date)
{
    return weekdayOf(checkedDayNumber(date));
}

std::int64_t dayOfYear(CivilDate date)
{
    const std::int64_t n = checkedDayNumber(date);
    return n - Detail::daysFromCivil(Detail::civilFromDays(n).year, 1, 1) + 1;
}

Week iso(CivilDate date)
{
    const std::int64_t n = checkedDayNumber(date);
    const std::int64_t isoWeekday = (weekdayOf(n) + 6) % 7 + 1;          // Monday 1 ... Sunday 7
    const std::int64_t thursday = n - isoWeekday + 4;                    // its year names the week
    const std::int64_t weekYear = Detail::civilFromDays(thursday).year;
    return {(thursday - Detail::daysFromCivil(weekYear, 1, 1)) / 7 + 1, weekYear};
}

Week us(CivilDate date)
{
    const std::int64_t n = checkedDayNumber(date);
    const std::int64_t year = Detail::civilFromDays(n).year;
    const std::int64_t sunday = n - weekdayOf(n);
    if (sunday >= sundayBeforeNewYear(year + 1))
        return {1, year + 1};
    return {(sunday - sundayBeforeNewYear(year)) / 7 + 1, year};
}

std::int64_t usWeekOneStart(std::int64_t year)
{
    constexpr ClosedRange years{-CivilDate::maxYear, CivilDate::maxYear};
    if (!years.contains(year))
        throw CalendarCoreError::yearOutOfRange(year, years);
    return sundayBeforeNewYear(year);
}

} // namespace CalendarCore::WeekNumber

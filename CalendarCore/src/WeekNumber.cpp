#include "CalendarCore/WeekNumber.h"

#include "CalendarCore/Arithmetic.h"
#include "DayNumber.h"

namespace CalendarCore::WeekNumber {

namespace {

[[nodiscard]] std::int64_t weekdayOfDayNumber(std::int64_t dayNumber) noexcept
{
    return floorMod(dayNumber + 1, 7);   // day number 0 was a Monday; 0 = Sunday
}

} // namespace

std::int64_t weekday(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    return weekdayOfDayNumber(Detail::dayNumber(year, month, day));
}

std::int64_t dayOfYear(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    return Detail::dayNumber(year, month, day) - Detail::dayNumber(year, 1, 1) + 1;
}

Week iso(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    const std::int64_t n = Detail::dayNumber(year, month, day);
    const std::int64_t isoWeekday = (weekdayOfDayNumber(n) + 6) % 7 + 1;   // Monday 1 ... Sunday 7
    const std::int64_t thursday = n - isoWeekday + 4;                    // its year names the week
    const std::int64_t weekYear = Detail::yearMonthDay(thursday).year;
    return {(thursday - Detail::dayNumber(weekYear, 1, 1)) / 7 + 1, weekYear};
}

Week us(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    const std::int64_t n = Detail::dayNumber(year, month, day);
    const std::int64_t sunday = n - weekdayOfDayNumber(n);
    if (sunday >= usWeekOneStart(year + 1))
        return {1, year + 1};
    return {(sunday - usWeekOneStart(year)) / 7 + 1, year};
}

std::int64_t usWeekOneStart(std::int64_t year) noexcept
{
    const std::int64_t firstOfJanuary = Detail::dayNumber(year, 1, 1);
    return firstOfJanuary - weekdayOfDayNumber(firstOfJanuary);
}

} // namespace CalendarCore::WeekNumber

#pragma once

#include "Foundation/EventAlerts.h"

#include <CalendarCore/Arithmetic.h>

#include <cstdint>
#include <optional>
#include <string_view>

// Month steps and the sane range of the schedule's days, on top of `CivilDate`'s day numbers.
// Events and reminders come from files, sync and import, so every day they hold is checked against
// this range before any arithmetic; inside it no step below can overflow.
namespace VeltraneUI::CivilDateSteps {

// Years beyond ±saneYearLimit are refused: no event or reminder lies there, and inside the range every
// day count, month index and step fits many times over in 64 bits.
inline constexpr std::int64_t saneYearLimit = 1'000'000;

// The last day of the years the calendar covers: searches for a next occurrence stop there.
inline constexpr CivilDate lastCoveredDay{2100, 12, 31};

// The day number (Julian day number, as `CivilDate::dayNumber`) of the day `date` names, read leniently as
// `CivilDate::dayNumber` does; nothing when that day's year lies beyond ±saneYearLimit.
[[nodiscard]] constexpr std::optional<std::int64_t> saneDayNumber(const CivilDate& date) noexcept;

// The normalised day `date` names (2023-02-30 gives 2023-03-02), or nothing outside the sane range.
[[nodiscard]] constexpr std::optional<CivilDate> saneNormalised(const CivilDate& date) noexcept;

using CalendarCore::daysInMonth;
using CalendarCore::isLeapYear;

// Months since January of year 0: one number per calendar month, so months step by adding one.
// Preconditions: month in [1, 12], |year| within the sane range.
[[nodiscard]] constexpr std::int64_t monthIndex(std::int64_t year, std::int64_t month) noexcept;

struct YearMonth {
    std::int64_t year = 1970;
    std::int64_t month = 1;   // [1, 12]
    friend constexpr auto operator<=>(const YearMonth&, const YearMonth&) = default;
};

[[nodiscard]] constexpr YearMonth yearMonth(std::int64_t monthIndex) noexcept;

// Implementation

constexpr std::optional<std::int64_t> saneDayNumber(const CivilDate& date) noexcept
{
    // 146097 days per 400 years; ten eras of slack cover the epoch and the lenient month and day.
    constexpr std::int64_t saneDayLimit = (saneYearLimit / 400 + 10) * 146097;
    const auto dayNumber = date.dayNumber();
    if (!dayNumber || *dayNumber - CalendarCore::unixEpochDayNumber < -saneDayLimit
        || *dayNumber - CalendarCore::unixEpochDayNumber > saneDayLimit)
        return std::nullopt;
    return dayNumber;
}

constexpr std::optional<CivilDate> saneNormalised(const CivilDate& date) noexcept
{
    // Most days are normal already: no round trip through their day number.
    if (date.year >= -saneYearLimit && date.year <= saneYearLimit && date.month >= 1 && date.month <= 12 && date.day >= 1
        && date.day <= daysInMonth(date.year, date.month))
        return date;
    const auto dayNumber = saneDayNumber(date);
    if (!dayNumber)
        return std::nullopt;
    const auto normal = CivilDate::fromDayNumber(*dayNumber);
    if (!normal || normal->year < -saneYearLimit || normal->year > saneYearLimit)
        return std::nullopt;
    return normal;
}

constexpr std::int64_t monthIndex(std::int64_t year, std::int64_t month) noexcept
{
    return year * 12 + (month - 1);
}

constexpr YearMonth yearMonth(std::int64_t monthIndex) noexcept
{
    return {CalendarCore::floorDiv(monthIndex, 12), CalendarCore::floorMod(monthIndex, 12) + 1};
}

static_assert(daysInMonth(2024, 2) == 29 && daysInMonth(2023, 2) == 28);
static_assert(daysInMonth(2100, 2) == 28 && daysInMonth(2000, 2) == 29);
static_assert(daysInMonth(-4, 2) == 29);   // proleptic: year -4 is a leap year
static_assert(yearMonth(monthIndex(-1, 12)) == YearMonth{-1, 12});
static_assert(yearMonth(monthIndex(2026, 1) - 1) == YearMonth{2025, 12});
static_assert(saneNormalised({2023, 2, 30}) == CivilDate{2023, 3, 2});
static_assert(!saneNormalised({saneYearLimit + 1, 1, 1}));
static_assert(saneNormalised({saneYearLimit, 12, 31}));

} // namespace VeltraneUI::CivilDateSteps

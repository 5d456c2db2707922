#pragma once

#include <cstdint>
#include <type_traits>

namespace CalendarCore {

// Weekday, ordinal day and week numbers of Gregorian dates. The functions do not validate the
// date: callers pass valid dates of years within a few thousand years of the present.
namespace WeekNumber {

struct Week {
    std::int64_t week = 1;
    std::int64_t year = 1970;   // the week-year, which may differ from the date's year

    friend constexpr bool operator==(const Week&, const Week&) = default;
};
static_assert(std::is_trivially_copyable_v<Week>);

// 0 = Sunday, 1 = Monday ... 6 = Saturday.
[[nodiscard]] std::int64_t weekday(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;

// 1 for 1 January.
[[nodiscard]] std::int64_t dayOfYear(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;

// ISO 8601 week: weeks start on Monday, week 1 holds the year's first Thursday.
[[nodiscard]] Week iso(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;

// US week: weeks run Sunday to Saturday, week 1 holds 1 January; weeks 53 occur.
[[nodiscard]] Week us(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;

// Day number of the Sunday on or before 1 January of `year`: the start of its US week 1.
[[nodiscard]] std::int64_t usWeekOneStart(std::int64_t year) noexcept;

} // namespace WeekNumber

} // namespace CalendarCore

#pragma once

#include "CalendarCore/CivilDate.h"

#include <cstdint>
#include <type_traits>

namespace CalendarCore {

// Weekday, ordinal day and week numbers of Gregorian dates. Dates are read leniently, as
// CivilDate::dayNumber reads them (2023-02-30 is 2023-03-02); one it cannot form throws
// CalendarCoreError::invalidGregorianDate.
namespace WeekNumber {

struct Week {
    std::int64_t week = 1;
    std::int64_t year = 1970;   // the week-year, which may differ from the date's year

    friend constexpr bool operator==(const Week&, const Week&) = default;
};
static_assert(std::is_trivially_copyable_v<Week>);

// 0 = Sunday, 1 = Monday ... 6 = Saturday.
[[nodiscard]] std::int64_t weekday(CivilDate date);

// 1 for 1 January.
[[nodiscard]] std::int64_t dayOfYear(CivilDate date);

// ISO 8601 week: weeks start on Monday, week 1 holds the year's first Thursday.
[[nodiscard]] Week iso(CivilDate date);

// US week: weeks run Sunday to Saturday, week 1 holds 1 January; weeks 53 occur.
[[nodiscard]] Week us(CivilDate date);

// Day number of the Sunday on or before 1 January of `year`: the start of its US week 1.
// Throws CalendarCoreError::yearOutOfRange beyond ±CivilDate::maxYear.
[[nodiscard]] std::int64_t usWeekOneStart(std::int64_t year);

} // namespace WeekNumber

} // namespace CalendarCore

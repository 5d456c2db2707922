#pragma once

#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/HashCombine.h>

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <type_traits>

namespace VeltraneUI {

// A Gregorian calendar day without time of day or zone. Construction does not validate: 30 February
// stays 30 February until day arithmetic normalises it. Ordering compares the raw fields (year, month,
// day), so an unnormalised value orders by its numbers, not by the day it names.
struct CivilDate {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;

    using Tuple = std::tuple<std::int64_t, std::int64_t, std::int64_t>;   // (year, month, day)

    [[nodiscard]] static constexpr CivilDate fromTuple(const Tuple& t) noexcept;
    [[nodiscard]] constexpr Tuple tuple() const noexcept { return {year, month, day}; }

    // "%04d-%02d-%02d": 0987-01-02. Also the day part of event notification identifiers.
    [[nodiscard]] std::string description() const;

    // Days since 1970-01-01 of the day this value names, read leniently: a month or day beyond its range
    // carries into the next month or year, zero or negative ones borrow (2023-02-30 is 2023-03-02,
    // month 13 is January of the next year, day 0 the last day of the previous month).
    // Returns nothing when a field lies outside the span the arithmetic covers (see `maxYear`).
    [[nodiscard]] constexpr std::optional<std::int64_t> dayNumber() const noexcept;

    // The normalised day of a day number; nothing outside ±`maxDayCount`.
    [[nodiscard]] static constexpr std::optional<CivilDate> fromDayNumber(std::int64_t dayNumber) noexcept;

    // The day `byDays` days after the loose (year, month, day), normalised as `dayNumber` reads it;
    // nothing when the day cannot be formed or the result leaves the covered span.
    // The device's time zone plays no part: a civil day has none.
    [[nodiscard]] static constexpr std::optional<CivilDate> shifted(std::int64_t year, std::int64_t month,
                                                                    std::int64_t day,
                                                                    std::int64_t byDays) noexcept;

    // Bounds of the covered span, far beyond any day the system shows; checked before any arithmetic
    // so that loose values from outside cannot overflow.
    static constexpr std::int64_t maxYear = 1'000'000'000;
    static constexpr std::int64_t maxMonth = 12 * maxYear;
    static constexpr std::int64_t maxDayCount = 366 * maxYear;

    friend constexpr bool operator==(const CivilDate&, const CivilDate&) = default;
    friend constexpr auto operator<=>(const CivilDate&, const CivilDate&) = default;
};

static_assert(std::is_trivially_copyable_v<CivilDate>);

// The common day steps of events, recurrences, countdowns and the widget: every count or step of days
// goes through these two so that all of them count days alike.
namespace EventAlerts {

// The day `n` days after `date` (negative `n` for earlier days). A date or count outside the covered
// span of `CivilDate` gives `date` back unchanged.
[[nodiscard]] constexpr CivilDate addingDays(std::int64_t n, const CivilDate& date) noexcept;

// How many whole days `b` lies after `a`: 0 for the same day, negative when `b` is earlier. Both are
// normalised first. A date outside the covered span counts as 0.
[[nodiscard]] constexpr std::int64_t daysBetween(const CivilDate& a, const CivilDate& b) noexcept;

} // namespace EventAlerts

// Implementation

namespace CivilDateDetail {

// Days from 1970-01-01 to a proleptic Gregorian (year, month 1-12, day 1-31), closed form over
// 400-year eras of 146097 days (after H. Hinnant, "chrono-Compatible Low-Level Date Algorithms").
constexpr std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    const std::int64_t y = month <= 2 ? year - 1 : year;                           // years begin in March
    const std::int64_t era = CalendarCore::floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;                                  // [0, 399]
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;   // [0, 365]
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;   // [0, 146096]
    return era * 146097 + dayOfEra - 719468;
}

constexpr CivilDate civilFromDays(std::int64_t dayNumber) noexcept
{
    const std::int64_t z = dayNumber + 719468;                                     // days since 0000-03-01
    const std::int64_t era = CalendarCore::floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;                                // [0, 146096]
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);   // [0, 365]
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;                   // [0, 11], March = 0
    const std::int64_t day = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;         // [1, 31]
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;   // [1, 12]
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr bool withinMagnitude(std::int64_t value, std::int64_t limit) noexcept
{
    return value >= -limit && value <= limit;
}

} // namespace CivilDateDetail

constexpr CivilDate CivilDate::fromTuple(const Tuple& t) noexcept
{
    return {std::get<0>(t), std::get<1>(t), std::get<2>(t)};
}

constexpr std::optional<std::int64_t> CivilDate::dayNumber() const noexcept
{
    using namespace CivilDateDetail;
    if (!withinMagnitude(year, maxYear) || !withinMagnitude(month, maxMonth) || !withinMagnitude(day, maxDayCount))
        return std::nullopt;
    const std::int64_t normalYear = year + CalendarCore::floorDiv(month - 1, 12);   // |.| <= 2 * maxYear
    const std::int64_t normalMonth = CalendarCore::floorMod(month - 1, 12) + 1;      // [1, 12]
    return daysFromCivil(normalYear, normalMonth, 1) + (day - 1);
}

constexpr std::optional<CivilDate> CivilDate::fromDayNumber(std::int64_t dayNumber) noexcept
{
    if (!CivilDateDetail::withinMagnitude(dayNumber, maxDayCount))
        return std::nullopt;
    return CivilDateDetail::civilFromDays(dayNumber);
}

constexpr std::optional<CivilDate> CivilDate::shifted(std::int64_t year, std::int64_t month, std::int64_t day,
                                                      std::int64_t byDays) noexcept
{
    const auto start = CivilDate{year, month, day}.dayNumber();
    if (!start || !CivilDateDetail::withinMagnitude(byDays, maxDayCount))
        return std::nullopt;
    return fromDayNumber(*start + byDays);   // both within 3 * maxDayCount: no overflow
}

constexpr CivilDate EventAlerts::addingDays(std::int64_t n, const CivilDate& date) noexcept
{
    return CivilDate::shifted(date.year, date.month, date.day, n).value_or(date);
}

constexpr std::int64_t EventAlerts::daysBetween(const CivilDate& a, const CivilDate& b) noexcept
{
    const auto from = a.dayNumber();
    const auto to = b.dayNumber();
    return from && to ? *to - *from : 0;
}

static_assert(CivilDate{1970, 1, 1}.dayNumber() == 0);
static_assert(CivilDate{2000, 3, 1}.dayNumber() == 11017);
static_assert(CivilDateDetail::civilFromDays(-1) == CivilDate{1969, 12, 31});

} // namespace VeltraneUI

template <>
struct std::hash<VeltraneUI::CivilDate> {
    std::size_t operator()(const VeltraneUI::CivilDate& date) const noexcept
    {
        // Fields fed in order.
        std::size_t seed = 0;
        for (const std::int64_t field : {date.year, date.month, date.day})
            CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(field));
        return seed;
    }
};

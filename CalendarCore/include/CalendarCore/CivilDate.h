#pragma once

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/ClosedRange.h"
#include "CalendarCore/HashCombine.h"

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace CalendarCore {

// A proleptic Gregorian calendar day without time of day or zone: the one day type of the system.
// Every calendar converts through its day number (the integer Julian day number of the day's noon,
// 2451545 for 2000-01-01).
//
// Construction does not validate: 30 February stays 30 February until day arithmetic normalises it,
// and ok() says whether the value names a real day. Ordering compares the raw fields (year, month,
// day), so an unnormalised value orders by its numbers, not by the day it names.
struct CivilDate {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;

    using Tuple = std::tuple<std::int64_t, std::int64_t, std::int64_t>;   // (year, month, day)

    [[nodiscard]] static constexpr CivilDate fromTuple(const Tuple& t) noexcept;
    [[nodiscard]] constexpr Tuple tuple() const noexcept { return {year, month, day}; }

    // True when month is 1...12, day is 1...the length of that month and |year| <= maxYear.
    [[nodiscard]] constexpr bool ok() const noexcept;

    // "%04d-%02d-%02d": 0987-01-02. Also the day part of event notification identifiers.
    [[nodiscard]] std::string description() const;

    // The fields of a "YYYY-MM-DD" text such as description() writes for years 0 and later: three
    // runs of one to nine digits joined by '-'; anything else gives nothing. Not validated.
    [[nodiscard]] static constexpr std::optional<CivilDate> fromDescription(std::string_view text) noexcept;

    // The day of a stored text such as "2026-02-04", read as forgivingly as older records were
    // written: split at every '-' with empty pieces dropped; pieces that are decimal numbers (an
    // optional '+', then one to eighteen digits) count and others are dropped; exactly three give
    // (year, month, day) unchecked, any other count gives nothing.
    [[nodiscard]] static constexpr std::optional<CivilDate> fromDashedNumbers(std::string_view text) noexcept;

    // Day number of the day this value names, read leniently: a month or day beyond its range
    // carries into the next month or year, zero or negative ones borrow (2023-02-30 is 2023-03-02,
    // month 13 is January of the next year, day 0 the last day of the previous month).
    // Returns nothing when a field lies outside the span the arithmetic covers (see `maxYear`).
    [[nodiscard]] constexpr std::optional<std::int64_t> dayNumber() const noexcept;

    // Weekday of the day this value names, 0 = Sunday ... 6 = Saturday; nothing where dayNumber() is.
    [[nodiscard]] constexpr std::optional<int> weekday() const noexcept;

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

// Day numbers CivilDate::fromDayNumber accepts; the library's day-number building blocks check
// their arguments against it.
inline constexpr ClosedRange civilDayNumbers{-CivilDate::maxDayCount, CivilDate::maxDayCount};

// Day number of 1970-01-01, the Unix epoch.
inline constexpr std::int64_t unixEpochDayNumber = 2440588;

// Weekday of a day number, 0 = Sunday ... 6 = Saturday. Any day number.
[[nodiscard]] constexpr int weekdayOf(std::int64_t dayNumber) noexcept;

// Gregorian leap year. Any year.
[[nodiscard]] constexpr bool isLeapYear(std::int64_t year) noexcept;

// Days in a month (1...12) of a year; 0 for a month outside 1...12.
[[nodiscard]] constexpr int daysInMonth(std::int64_t year, std::int64_t month) noexcept;

// Implementation

namespace Detail {

// Day number of a proleptic Gregorian (year, month 1-12, day), closed form over 400-year eras of
// 146097 days (after H. Hinnant, "chrono-Compatible Low-Level Date Algorithms"). A day outside the
// month runs on from its first day. Preconditions: |year| <= 2 * CivilDate::maxYear and
// |day| <= CivilDate::maxDayCount, so no intermediate overflows.
constexpr std::int64_t daysFromCivil(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    const std::int64_t y = month <= 2 ? year - 1 : year;                           // years begin in March
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;                                  // [0, 399]
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;         // [0, 11]
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;       // [0, 365] for a real day
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra + 1721120;                                      // 1721120: 0000-03-01
}

// The date of a day number. Preconditions: |dayNumber| <= 3 * CivilDate::maxDayCount.
constexpr CivilDate civilFromDays(std::int64_t dayNumber) noexcept
{
    const std::int64_t z = dayNumber - 1721120;                                    // days since 0000-03-01
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;                                // [0, 146096]
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;  // [0, 399]
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);   // [0, 365]
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;                 // [0, 11]
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;       // [1, 31]
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;   // [1, 12]
    return {yearOfEra + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

constexpr bool withinMagnitude(std::int64_t value, std::int64_t limit) noexcept
{
    return value >= -limit && value <= limit;
}

} // namespace Detail

constexpr CivilDate CivilDate::fromTuple(const Tuple& t) noexcept
{
    return {std::get<0>(t), std::get<1>(t), std::get<2>(t)};
}

constexpr std::optional<CivilDate> CivilDate::fromDescription(std::string_view text) noexcept
{
    std::int64_t parts[3]{};
    std::size_t count = 0;
    std::size_t digits = 0;
    std::int64_t value = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == '-') {
            if (digits == 0 || count == 3)
                return std::nullopt;
            parts[count++] = value;
            value = 0;
            digits = 0;
        } else if (text[i] >= '0' && text[i] <= '9' && digits < 9) {
            value = value * 10 + (text[i] - '0');   // nine digits at most: no overflow
            ++digits;
        } else {
            return std::nullopt;
        }
    }
    if (count != 3)
        return std::nullopt;
    return CivilDate{parts[0], parts[1], parts[2]};
}

constexpr std::optional<CivilDate> CivilDate::fromDashedNumbers(std::string_view text) noexcept
{
    std::int64_t numbers[3]{};
    std::size_t count = 0;
    std::size_t pieceStart = 0;
    for (std::size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '-')
            continue;
        std::string_view piece = text.substr(pieceStart, i - pieceStart);
        pieceStart = i + 1;
        if (piece.starts_with('+'))
            piece.remove_prefix(1);
        if (piece.empty() || piece.size() > 18)
            continue;   // 18 digits always fit in 64 bits
        std::int64_t value = 0;
        bool digits = true;
        for (const char c : piece) {
            digits = digits && c >= '0' && c <= '9';
            value = value * 10 + (c - '0');
        }
        if (!digits)
            continue;
        if (count == 3)
            return std::nullopt;
        numbers[count++] = value;
    }
    if (count != 3)
        return std::nullopt;
    return CivilDate{numbers[0], numbers[1], numbers[2]};
}

constexpr bool isLeapYear(std::int64_t year) noexcept
{
    return floorMod(year, 4) == 0 && (floorMod(year, 100) != 0 || floorMod(year, 400) == 0);
}

constexpr int daysInMonth(std::int64_t year, std::int64_t month) noexcept
{
    constexpr int lengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

constexpr int weekdayOf(std::int64_t dayNumber) noexcept
{
    return floorMod(floorMod(dayNumber, 7) + 1, 7);   // day number 0 was a Monday; reduced first so +1 cannot overflow
}

constexpr bool CivilDate::ok() const noexcept
{
    return Detail::withinMagnitude(year, maxYear) && day >= 1 && day <= daysInMonth(year, month);
}

constexpr std::optional<std::int64_t> CivilDate::dayNumber() const noexcept
{
    using Detail::withinMagnitude;
    if (!withinMagnitude(year, maxYear) || !withinMagnitude(month, maxMonth) || !withinMagnitude(day, maxDayCount))
        return std::nullopt;
    const std::int64_t normalYear = year + floorDiv(month - 1, 12);   // |.| <= 2 * maxYear
    const std::int64_t normalMonth = floorMod(month - 1, 12) + 1;      // [1, 12]
    return Detail::daysFromCivil(normalYear, normalMonth, 1) + (day - 1);
}

constexpr std::optional<int> CivilDate::weekday() const noexcept
{
    if (const auto n = dayNumber())
        return weekdayOf(*n);
    return std::nullopt;
}

constexpr std::optional<CivilDate> CivilDate::fromDayNumber(std::int64_t dayNumber) noexcept
{
    if (!civilDayNumbers.contains(dayNumber))
        return std::nullopt;
    return Detail::civilFromDays(dayNumber);
}

constexpr std::optional<CivilDate> CivilDate::shifted(std::int64_t year, std::int64_t month, std::int64_t day,
                                                      std::int64_t byDays) noexcept
{
    const auto start = CivilDate{year, month, day}.dayNumber();
    if (!start || !Detail::withinMagnitude(byDays, maxDayCount))
        return std::nullopt;
    return fromDayNumber(*start + byDays);   // both within 3 * maxDayCount: no overflow
}

static_assert(CivilDate{2000, 1, 1}.dayNumber() == 2451545);
static_assert(CivilDate{1970, 1, 1}.dayNumber() == unixEpochDayNumber);
static_assert(CivilDate{2024, 4, 31}.dayNumber() == CivilDate{2024, 5, 1}.dayNumber());
static_assert(CivilDate{2024, 13, 1}.dayNumber() == CivilDate{2025, 1, 1}.dayNumber());
static_assert(CivilDate{2024, 0, 1}.dayNumber() == CivilDate{2023, 12, 1}.dayNumber());
static_assert(CivilDate::fromDayNumber(2451545) == CivilDate{2000, 1, 1});
static_assert(Detail::civilFromDays(*CivilDate{1900, 2, 28}.dayNumber() + 1) == CivilDate{1900, 3, 1});
static_assert(Detail::civilFromDays(*CivilDate{-4713, 11, 24}.dayNumber()) == CivilDate{-4713, 11, 24});
static_assert(Detail::civilFromDays(unixEpochDayNumber - 1) == CivilDate{1969, 12, 31});
static_assert(CivilDate{2000, 1, 1}.weekday() == 6 && CivilDate{1970, 1, 1}.weekday() == 4);
static_assert(CivilDate::fromDescription("0987-01-02") == CivilDate{987, 1, 2});
static_assert(!CivilDate::fromDescription("1914-11") && !CivilDate::fromDescription("1914-11-17-1") &&
              !CivilDate::fromDescription("1914--17") && !CivilDate::fromDescription("-1-01-01"));
static_assert(CivilDate::fromDashedNumbers("2026-02-04") == CivilDate{2026, 2, 4});
static_assert(CivilDate::fromDashedNumbers("2026--+2-x-4") == CivilDate{2026, 2, 4});
static_assert(!CivilDate::fromDashedNumbers("2026-02") && !CivilDate::fromDashedNumbers("2026-02-04-01"));
static_assert(CivilDate{2024, 2, 29}.ok() && !CivilDate{2023, 2, 29}.ok() && !CivilDate{2024, 13, 1}.ok());

} // namespace CalendarCore

template <>
struct std::hash<CalendarCore::CivilDate> {
    std::size_t operator()(const CalendarCore::CivilDate& date) const noexcept
    {
        std::size_t seed = 0;
        for (const std::int64_t field : {date.year, date.month, date.day})
            CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(field));
        return seed;
    }
};

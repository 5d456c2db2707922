#pragma once

// Closed-form proleptic Gregorian day numbers (the integer Julian day number of a date's noon,
// 2451545 for 2000-01-01), shared by the library's sources.

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/YearMonthDay.h"

#include <cstdint>

namespace CalendarCore::Detail {

// Bounds within which every component combination is formed without overflow.
inline constexpr std::int64_t maxFormableYear = 1'000'000;
inline constexpr std::int64_t maxFormableMonth = 12'000'000;
inline constexpr std::int64_t maxFormableDay = 400'000'000;

[[nodiscard]] constexpr bool isFormable(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    return year >= -maxFormableYear && year <= maxFormableYear && month >= -maxFormableMonth &&
           month <= maxFormableMonth && day >= -maxFormableDay && day <= maxFormableDay;
}

// Day number of a date, read leniently: months outside 1...12 carry into the year and days
// outside the month run on into the neighbouring months (31 April is 1 May).
// Preconditions: isFormable(year, month, day).
[[nodiscard]] constexpr std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    year += floorDiv(month - 1, 12);
    month = floorMod(month - 1, 12) + 1;                             // [1, 12]
    const std::int64_t y = month <= 2 ? year - 1 : year;             // years start in March
    const std::int64_t era = floorDiv(y, 400);
    const std::int64_t yearOfEra = y - era * 400;                    // [0, 399]
    const std::int64_t monthFromMarch = month > 2 ? month - 3 : month + 9;   // [0, 11]
    const std::int64_t dayOfYear = (153 * monthFromMarch + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra + 1721120;                        // 1721120: 0000-03-01
}

// Date of a day number. Preconditions: |dayNumber| below about 3e11.
[[nodiscard]] constexpr YearMonthDay yearMonthDay(std::int64_t dayNumber) noexcept
{
    const std::int64_t z = dayNumber - 1721120;                      // days since 0000-03-01
    const std::int64_t era = floorDiv(z, 146097);
    const std::int64_t dayOfEra = z - era * 146097;                  // [0, 146096]
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;   // [0, 399]
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);   // [0, 365]
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;   // [0, 11]
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;   // [1, 31]
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;   // [1, 12]
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {year, month, day};
}

// Day number of 1970-01-01, the Unix epoch.
inline constexpr std::int64_t unixEpochDayNumber = 2440588;

static_assert(dayNumber(2000, 1, 1) == 2451545);
static_assert(dayNumber(1970, 1, 1) == unixEpochDayNumber);
static_assert(dayNumber(2024, 4, 31) == dayNumber(2024, 5, 1));
static_assert(dayNumber(2024, 13, 1) == dayNumber(2025, 1, 1));
static_assert(dayNumber(2024, 0, 1) == dayNumber(2023, 12, 1));
static_assert(yearMonthDay(2451545) == YearMonthDay{2000, 1, 1});
static_assert(yearMonthDay(dayNumber(1900, 2, 28) + 1) == YearMonthDay{1900, 3, 1});
static_assert(yearMonthDay(dayNumber(-4713, 11, 24)) == YearMonthDay{-4713, 11, 24});

} // namespace CalendarCore::Detail

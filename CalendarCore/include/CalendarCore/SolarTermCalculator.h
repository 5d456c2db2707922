#pragma once

#include "CalendarCore/CivilMoment.h"
#include "CalendarCore/ClosedRange.h"

#include <cstdint>

#ifdef __FAST_MATH__
#error "Solar terms sit seconds from midnight on some days: build without -ffast-math"
#endif

namespace CalendarCore {

// Julian days, delta T and date validity: the time scales the astronomy is computed on.
// Julian days are doubles counted from noon (.5 is midnight); JDE means a Julian day on
// Terrestrial Time, and UT = JDE - deltaT / 86400.
namespace SolarTermCalculator {

// Gregorian years for which solar terms, term tables and lunisolar tables are offered.
inline constexpr ClosedRange supportedYears{1901, 2100};

// Julian day of a Gregorian date (Meeus, Astronomical Algorithms, chapter 7). `day` is the day
// of the month plus the fraction of the day from midnight: julianDay(2000, 1, 1.5) = 2451545.0.
// The Gregorian rule applies to every date, also before 1582. Years within a few thousand years
// of the present.
[[nodiscard]] double julianDay(std::int64_t year, std::int64_t month, double day) noexcept;

// Inverse of julianDay, with the hour of the day in [0, 24). Below JD 2299160.5 (1582-10-15)
// the result is a Julian-calendar date, so the two are inverse only from then on.
[[nodiscard]] CivilMoment gregorian(double julianDay) noexcept;

// Delta T = TT - UT in seconds at the middle of the given month (the polynomial expressions of
// Espenak and Meeus). Years before 1900 use the 1900-1920 polynomial unchanged.
[[nodiscard]] double deltaT(std::int64_t year, std::int64_t month) noexcept;

// True when month is 1...12 and day is 1...length of that month in the Gregorian calendar.
// Any integers.
[[nodiscard]] bool isValidGregorianDate(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;

} // namespace SolarTermCalculator

} // namespace CalendarCore

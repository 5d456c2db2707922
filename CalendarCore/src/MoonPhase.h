#pragma once

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/ClosedRange.h"

#include <cstdint>

namespace CalendarCore {

// New moons: the instant of each lunation and the civil day on which it falls in a reckoning.
// Lunation k = 0 is the new moon of 2000-01-06 (about 18:14 UT); 1901-2100 needs roughly
// k = -1226 ... +1262. Instants are Julian days; day numbers are floor(JD at 0 h + 0.5).
namespace MoonPhase {

// Lunations whose new-moon days newMoonDayJDN gives: those of about 1899 to 2152, the years of the
// delta T model with a month to spare (lunation -1237 is 1899-12-31, 1868 is 2151-01-07).
inline constexpr ClosedRange lunations{-1250, 1880};

// Instant of new moon k on Terrestrial Time (Meeus, Astronomical Algorithms, chapter 49, with
// its 25 periodic and 14 planetary terms). Accurate to seconds over 1900-2100.
[[nodiscard]] double newMoonJDE(std::int64_t k) noexcept;

// New moon k as a Julian day on the UTC+8 clock.
[[nodiscard]] double newMoonJDUTC8(std::int64_t k) noexcept;

// New moon k as a Julian day on the civil clock of a reckoning.
[[nodiscard]] double newMoonLocalJD(std::int64_t k, CalendarBasis basis) noexcept;

// Day number of the civil day on which new moon k falls in a reckoning; an instant exactly at
// local midnight belongs to the day it begins. The china reckoning takes the promulgated days of
// NewMoonExceptions in place of the computed ones.
// Throws CalendarCoreError::valueOutOfRange for k outside `lunations`.
[[nodiscard]] std::int64_t newMoonDayJDN(std::int64_t k, CalendarBasis basis);

} // namespace MoonPhase
} // namespace CalendarCore

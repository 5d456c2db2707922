#pragma once

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/CivilDate.h"
#include "CalendarCore/CivilMoment.h"
#include "CalendarCore/ClosedRange.h"
#include "CalendarCore/SolarTerm.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>

#ifdef __FAST_MATH__
#error "Solar terms sit seconds from midnight on some days: build without -ffast-math"
#endif

namespace CalendarCore {

// Time scales, the Sun's position and the 24 solar terms.
// Julian days are doubles counted from noon (.5 is midnight); JDE means a Julian day on
// Terrestrial Time, and UT = JDE - deltaT / 86400.
namespace SolarTermCalculator {

// One term A cos(B + C tau) of a periodic series.
struct SeriesTerm {
    double amplitude;   // A: 1e-8 rad (longitude) or 1e-8 AU (radius vector)
    double phase;       // B: rad
    double frequency;   // C: rad per Julian millennium of TT from J2000.0
};

// Day number of a civil day (CivilDate::dayNumber) -> the term on that day: one Gregorian year of
// one reckoning.
using TermTable = std::map<std::int64_t, SolarTerm>;

// The first term whose civil date is later than a given date.
struct NextTerm {
    SolarTerm term = SolarTerm::minorCold;
    std::int64_t year = 0;
    std::int64_t month = 0;
    std::int64_t day = 0;

    friend constexpr bool operator==(const NextTerm&, const NextTerm&) = default;
};

// Gregorian years for which solar terms, term tables and lunisolar tables are offered.
inline constexpr ClosedRange supportedYears{1901, 2100};

// Julian day of a Gregorian date. `day` is the day of the month plus the fraction of the day from
// midnight: julianDay(2000, 1, 1.5) = 2451545.0. The Gregorian rule applies to every date, also
// before 1582; a day outside the month runs on as CivilDate::dayNumber reads it.
// Throws CalendarCoreError::valueOutOfRange for a year outside `julianDayYears` and
// CalendarCoreError::invalidGregorianDate for a month or day the day number cannot form (a day
// that is not finite included).
[[nodiscard]] double julianDay(std::int64_t year, std::int64_t month, double day);

// Years julianDay accepts: its result keeps a fraction of a second there.
inline constexpr ClosedRange julianDayYears{-1'000'000, 1'000'000};

// Inverse of julianDay, with the hour of the day in [0, 24): the proleptic Gregorian date of the
// day number floor(julianDay + 0.5). Julian days beyond ±1e10 are clamped, NaN reads as 0.
[[nodiscard]] CivilMoment gregorian(double julianDay) noexcept;

// Delta T = TT - UT in seconds at the middle of the given month (the polynomial expressions of
// Espenak and Meeus). Only `deltaTYears` are modelled: years before 1900 use the 1900-1920
// polynomial unchanged, which is hours wrong by 1800, and later ones the long-term parabola.
[[nodiscard]] double deltaT(std::int64_t year, std::int64_t month) noexcept;

// Years whose delta T the polynomials above model.
inline constexpr ClosedRange deltaTYears{1900, 2150};

// --- Solar position ------------------------------------------------------------------------

// Sum over series i of tau^i x (sum of A cos(B + C tau) over its terms), times 1e-8; 0 for an
// empty list. Library-internal.
[[nodiscard]] double evaluateSeries(std::span<const std::span<const SeriesTerm>> seriesList, double tau) noexcept;

// The Earth's heliocentric ecliptic longitude in radians at `tau` Julian millennia of TT from
// J2000.0. The remainder by 2 pi keeps the sign of the series sum: the result lies in
// (-2 pi, 2 pi). Library-internal.
[[nodiscard]] double heliocentricLongitude(double tau) noexcept;

// The Earth's radius vector in astronomical units. Library-internal.
[[nodiscard]] double heliocentricDistance(double tau) noexcept;

// Nutation in longitude in degrees (the four-term expression of Meeus, chapter 22) at T Julian
// centuries of TT from J2000.0. Library-internal.
[[nodiscard]] double nutationInLongitude(double julianCenturies) noexcept;

// Apparent geocentric ecliptic longitude of the Sun in degrees, in [0, 360), at a JDE: VSOP87
// (Meeus's truncation) with aberration and nutation in longitude, no FK5 correction.
[[nodiscard]] double apparentSolarLongitude(double julianDayTT) noexcept;

// --- Solar terms -----------------------------------------------------------------------------

// JDE of the first time after 1 January 0 h (TT) of `year` that the apparent longitude reaches
// `solarLongitude` degrees. Throws CalendarCoreError::valueOutOfRange for a year outside
// `julianDayYears`. Library-internal.
[[nodiscard]] double termJDE(std::int64_t year, double solarLongitude);

// termJDE of a term of 1900...2101, worked out once per year for the process (a year's 24 terms
// together, as every user of one term soon asks for the others). Library-internal.
[[nodiscard]] double termJDE(std::int64_t year, SolarTerm term);

// The term's instant on the basis's civil clock, without overrides. Accepts 1900...2101 so that
// the first and last supported years can see their neighbours' solstices.
// Throws CalendarCoreError::yearOutOfRange (supported 1901...2100) for other years.
// Library-internal.
[[nodiscard]] CivilMoment civilInstant(std::int64_t year, SolarTerm term, CalendarBasis basis);

// The terms of a Gregorian year keyed by day number, the china overrides applied; empty
// outside 1901...2100. Cached per year and basis for the process; the caller gets its own copy.
// Library-internal.
[[nodiscard]] TermTable termTable(std::int64_t year, CalendarBasis basis);

// Empties the cached term tables and the memoized term instants, so that the next request for each
// year starts cold. For benchmarks: no other thread may be using the calculator meanwhile.
void forgetMemoizedYears() noexcept;

// The term that falls on a civil date, if any; std::nullopt outside 1901...2100.
[[nodiscard]] std::optional<SolarTerm> term(CivilDate date,
                                            CalendarBasis basis);

// The civil date of a term; for china an override row wins.
// Throws CalendarCoreError::yearOutOfRange outside 1901...2100.
[[nodiscard]] CivilDate date(std::int64_t year, SolarTerm term, CalendarBasis basis);

// The computed instant of a term on the basis's clock (overrides never apply to moments).
// Throws CalendarCoreError::yearOutOfRange outside 1901...2100.
[[nodiscard]] CivilMoment moment(std::int64_t year, SolarTerm term, CalendarBasis basis);

// The first term whose civil date (overrides included) is later than `after`, looked for in the
// given year and the next; std::nullopt when neither lies in 1901...2100 or holds one, or when
// `after` cannot be formed. The date is read leniently (CivilDate::dayNumber).
[[nodiscard]] std::optional<NextTerm> next(CivilDate after, CalendarBasis basis);

} // namespace SolarTermCalculator

} // namespace CalendarCore

/*
 * Computes the instant of the new moon numbered k from a trigonometric series, then turns it into
 * local time and a whole civil day number. newMoonJDE sums the mean phase and two tables of sine
 * corrections, and both local-time methods start from its result. newMoonDayJDN checks the range
 * of k, prefers a tabulated day for the China basis, and otherwise rounds the computed local
 * instant. The tables are constants checked at compile time, so the methods here keep no state
 * between calls.
 */
#include "MoonPhase.h"

#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/CivilDate.h"
#include "Angles.h"

#include "NewMoonExceptions.h"
#include "CalendarCore/SolarTermCalculator.h"

#include <array>
#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

#ifdef __FAST_MATH__
#error "New-moon instants sit seconds from midnight on some days: never build with -ffast-math"
#endif

namespace CalendarCore {
namespace {

using Angles::radiansPerDegree;

// Meeus, Astronomical Algorithms (2nd ed.), chapter 49: the periodic corrections of a new moon.
// term = coefficient x E^powerOfE x sin(moonAnomaly M' + sunAnomaly M + latitude F + node Omega)
struct PeriodicTerm {
    double coefficient;   // days
    // Indexes the three-entry powersOfE directly, so a value outside 0 to 2 would read past that
    // array.
    int powerOfE;         // eccentricity factor E applied 0, 1 or 2 times
    int moonAnomaly;      // multiple of M'
    int sunAnomaly;       // multiple of M
    int latitude;         // multiple of F
    int node;             // multiple of Omega
};

// Each row is one sine term. The fifth, {0.00739, 1, 1, -1, 0, 0}, adds 0.00739 x E x sin(M' - M)
// days.
inline constexpr std::array<PeriodicTerm, 25> periodicTerms{{
    //  days       E   M'   M   F  Om
    {-0.40720,    0,  1,  0,  0, 0},
    { 0.17241,    1,  0,  1,  0, 0},
    { 0.01608,    0,  2,  0,  0, 0},
    { 0.01039,    0,  0,  0,  2, 0},
    { 0.00739,    1,  1, -1,  0, 0},
    {-0.00514,    1,  1,  1,  0, 0},
    { 0.00208,    2,  0,  2,  0, 0},
    {-0.00111,    0,  1,  0, -2, 0},
    {-0.00057,    0,  1,  0,  2, 0},
    { 0.00056,    1,  2,  1,  0, 0},
    {-0.00042,    0,  3,  0,  0, 0},
    { 0.00042,    1,  0,  1,  2, 0},
    { 0.00038,    1,  0,  1, -2, 0},
    {-0.00024,    1,  2, -1,  0, 0},
    {-0.00017,    0,  0,  0,  0, 1},
    {-0.00007,    0,  1,  2,  0, 0},
    { 0.00004,    0,  2,  0, -2, 0},
    { 0.00004,    0,  0,  3,  0, 0},
    { 0.00003,    0,  1,  1, -2, 0},
    { 0.00003,    0,  2,  0,  2, 0},
    {-0.00003,    0,  1,  1,  2, 0},
    { 0.00003,    0,  1, -1,  2, 0},
    {-0.00002,    0,  1, -1, -2, 0},
    {-0.00002,    0,  3,  1,  0, 0},
    { 0.00002,    0,  4,  0,  0, 0},
}};

// The same chapter's planetary corrections: amplitude x sin(argument + perLunation x k); the
// first argument also carries -0.009173 T^2.
struct PlanetaryTerm {
    double amplitude;            // days
    double argumentDegrees;      // degrees at k = 0
    double degreesPerLunation;   // degrees per lunation
};

// The first row must stay first, because newMoonJDE applies the T^2 part of the argument by
// position, at index 0.
inline constexpr std::array<PlanetaryTerm, 14> planetaryTerms{{
    {0.000325, 299.77,  0.107408},
    {0.000165, 251.88,  0.016321},
    {0.000164, 251.83, 26.651886},
    {0.000126, 349.42, 36.412478},
    {0.000110,  84.66, 18.206239},
    {0.000062, 141.74, 53.303771},
    {0.000060, 207.14,  2.453732},
    {0.000056, 154.84,  7.306860},
    {0.000047,  34.52, 27.261239},
    {0.000042, 207.19,  0.121824},
    {0.000040, 291.34,  1.844379},
    {0.000037, 161.72, 24.198154},
    {0.000035, 239.56, 25.513099},
    {0.000023, 331.55,  3.592518},
}};

// These spot checks on a few rows, including both ends of each table, stop the build if an edit
// shifts or drops entries there.
static_assert(periodicTerms.front().coefficient == -0.40720 && periodicTerms[1].powerOfE == 1);
static_assert(periodicTerms[6].powerOfE == 2 && periodicTerms[6].sunAnomaly == 2);
static_assert(periodicTerms.back().coefficient == 0.00002 && periodicTerms.back().moonAnomaly == 4);
static_assert(planetaryTerms.front().amplitude == 0.000325);
static_assert(planetaryTerms.back().degreesPerLunation == 3.592518);

// Evaluated at compile time. An override that failed to parse would otherwise go unnoticed, since
// newMoonDayJDN falls through to the computed day.
constexpr bool everyOverrideParses() noexcept
{
    for (const auto& row : NewMoonExceptions::all) {
        if (!CivilDate::fromDescription(row.promulgatedDay)) {
            return false;
        }
    }
    return true;
}

static_assert(everyOverrideParses());

} // namespace

double MoonPhase::newMoonJDE(std::int64_t k) noexcept
{
    const double kk = static_cast<double>(k);
    // k = 0 is the new moon of 6 January 2000 and earlier ones are negative, so t is signed too.
    const double t = kk / 1236.85;   // Julian centuries from J2000.0, near enough for the terms
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;

    // Mean new moon before the periodic corrections, in days of dynamical time. For k = 1 the
    // linear part gives 2451550.09766 + 29.53059, about 2451579.62825.
    const double meanPhase = 2451550.09766 + 29.530588861 * kk + 0.00015437 * t2 - 0.00000015 * t3
        + 0.00000000073 * t4;
    // Scales the terms that involve the sun's anomaly, as the eccentricity of the Earth's orbit
    // slowly changes.
    const double e = 1 - 0.002516 * t - 0.0000074 * t2;
    // Angles in degrees are converted but not reduced: the sines take them as they are.
    const double sunAnomaly =
        (2.5534 + 29.1053567 * kk - 0.0000014 * t2 - 0.00000011 * t3) * radiansPerDegree;
    const double moonAnomaly = (201.5643 + 385.81693528 * kk + 0.0107582 * t2 + 0.00001238 * t3
                                - 0.000000058 * t4)
        * radiansPerDegree;
    const double latitude = (160.7108 + 390.67050284 * kk - 0.0016118 * t2 - 0.00000227 * t3
                             + 0.000000011 * t4)
        * radiansPerDegree;
    const double node = (124.7746 - 1.56375588 * kk + 0.0020672 * t2 + 0.00000215 * t3)
        * radiansPerDegree;

    // Entry 0 is 1.0, so terms without the eccentricity factor go through the same multiplication
    // with no branch.
    const std::array<double, 3> powersOfE{1.0, e, e * e};
    double jde = meanPhase;
    for (const PeriodicTerm& term : periodicTerms) {
        const double argument = term.moonAnomaly * moonAnomaly + term.sunAnomaly * sunAnomaly
            + term.latitude * latitude + term.node * node;
        jde += term.coefficient * powersOfE[term.powerOfE] * std::sin(argument);
    }
    for (std::size_t i = 0; i < planetaryTerms.size(); ++i) {
        const PlanetaryTerm& term = planetaryTerms[i];
        double degrees = term.argumentDegrees + term.degreesPerLunation * kk;
        // Only this argument has a quadratic part, which the table has no column for.
        if (i == 0) {
            degrees -= 0.009173 * t2;
        }
        jde += term.amplitude * std::sin(degrees * radiansPerDegree);
    }
    return jde;
}

double MoonPhase::newMoonJDUTC8(std::int64_t k) noexcept
{
    const double jde = newMoonJDE(k);
    const auto date = SolarTermCalculator::gregorian(jde);
    // Delta T is in seconds, so dividing by 86400 gives days; subtracting it moves from dynamical
    // to universal time. The added third of a day is the eight hours of UTC+8. The year and month
    // for Delta T come from the uncorrected instant.
    return jde - SolarTermCalculator::deltaT(date.year, date.month) / 86400.0 + 0.3333333333333333;
}

double MoonPhase::newMoonLocalJD(std::int64_t k, CalendarBasis basis) noexcept
{
    // k is not range-checked here or in newMoonJDE; both are noexcept, and newMoonDayJDN does the
    // check before calling.
    return localJulianDay(basis, newMoonJDE(k));
}

std::int64_t MoonPhase::newMoonDayJDN(std::int64_t k, CalendarBasis basis)
{
    // Runs before the override lookup, so an out-of-range k throws under every basis.
    if (!lunations.contains(k)) {
        throw CalendarCoreError::valueOutOfRange("lunation", k, lunations);
    }
    // A tabulated day wins over the computed one, but for the China basis only. An instant seconds
    // from midnight can fall on either date, so the series alone cannot settle such days. A k with
    // no entry goes on to the calculation.
    if (basis == CalendarBasis::china) {
        if (const auto text = NewMoonExceptions::day(k)) {
            if (const auto date = CivilDate::fromDescription(*text)) {
                return *date->dayNumber();   // parsed fields have at most nine digits
            }
        }
    }
    // Julian days begin at noon, so adding 0.5 before the floor moves the day change to local
    // midnight. A local value of 2451550.4 gives 2451550, while 2451550.6, already past midnight,
    // gives 2451551.
    return static_cast<std::int64_t>(std::floor(newMoonLocalJD(k, basis) + 0.5));
}

} // namespace CalendarCore

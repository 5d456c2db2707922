/*
 * Evaluates periodic series for the Moon's longitude and distance, and searches for the instants
 * of its phases. A Julian day becomes polynomial arguments in centuries, which sumTerms combines
 * with a term table, using sine for longitude and cosine for distance. Elongation is the Moon's
 * apparent longitude minus the Sun's; age, illumination and the phase search all start from it. No
 * state is kept, so each call works the series out again.
 */
#include "CalendarCore/LunarPhaseAngle.h"

#include "CalendarCore/SolarTermCalculator.h"
#include "Angles.h"
#include "AscendingRoot.h"

#include <cmath>
#include <span>

namespace CalendarCore::LunarPhaseAngle {

namespace {

using Angles::radiansPerDegree;

// Remainder by 360 that keeps fmod's sign, then lifted: [0, 360] (360 only for a -0 rounding).
[[nodiscard]] double reduceDegrees(double angle) noexcept
{
    const double r = std::fmod(angle, 360.0);
    return r < 0.0 ? r + 360.0 : r;
}

// 2451545.0 is the Julian day of the epoch J2000 and 36525 the days in a Julian century; earlier
// dates give a negative result.
[[nodiscard]] double centuriesSinceJ2000(double julianDayTT) noexcept
{
    return (julianDayTT - 2451545.0) / 36525.0;
}

// Sum of coefficient x E^|m| x wave(argument) over the terms.
template <class Wave>
[[nodiscard]] double sumTerms(std::span<const PeriodicTerm> terms, const FundamentalArguments& a, Wave wave) noexcept
{
    const double e = a.eccentricity;
    double sum = 0.0;
    for (const PeriodicTerm& term : terms) {
        const double argument = (term.d * a.elongation + term.m * a.sunAnomaly + term.mPrime * a.moonAnomaly +
                                 term.f * a.argumentOfLatitude) *
                                radiansPerDegree;
        // The tables must keep |m| at 2 or below, since whatever is not 0 or ±1 gets e * e.
        const double eccentricityFactor = term.m == 0 ? 1.0 : (term.m == 1 || term.m == -1 ? e : e * e);
        sum += term.coefficient * eccentricityFactor * wave(argument);
    }
    return sum;
}

} // namespace

// The angles are degrees left unreduced: at t = 1 meanLongitude is already above 481000. Sine and
// cosine accept that, and apparentLunarLongitude reduces its own sum.
FundamentalArguments fundamentalArguments(double julianDayTT) noexcept
{
    const double t = centuriesSinceJ2000(julianDayTT);
    const double t2 = t * t;
    const double t3 = t2 * t;
    const double t4 = t3 * t;
    return {
        .meanLongitude = 218.3164477 + 481267.88123421 * t - 0.0015786 * t2 + t3 / 538841.0 - t4 / 65194000.0,
        .elongation = 297.8501921 + 445267.1114034 * t - 0.0018819 * t2 + t3 / 545868.0 - t4 / 113065000.0,
        .sunAnomaly = 357.5291092 + 35999.0502909 * t - 0.0001536 * t2 + t3 / 24490000.0,
        .moonAnomaly = 134.9633964 + 477198.8675055 * t + 0.0087414 * t2 + t3 / 69699.0 - t4 / 14712000.0,
        .argumentOfLatitude = 93.272095 + 483202.0175233 * t - 0.0036539 * t2 - t3 / 3526000.0 + t4 / 863310000.0,
        .eccentricity = 1.0 - 0.002516 * t - 0.0000074 * t2,
    };
}

double apparentLunarLongitude(double julianDayTT) noexcept
{
    const FundamentalArguments a = fundamentalArguments(julianDayTT);
    const double sumL = sumTerms(longitudeTerms, a, [](double x) { return std::sin(x); });
    const double nutation = SolarTermCalculator::nutationInLongitude(centuriesSinceJ2000(julianDayTT));
    // The longitude coefficients are in millionths of a degree, so the sum is scaled before it
    // joins the two terms in degrees.
    return reduceDegrees(a.meanLongitude + sumL / 1000000.0 + nutation);
}

double distanceKm(double julianDayTT) noexcept
{
    const FundamentalArguments a = fundamentalArguments(julianDayTT);
    // The distance coefficients are in thousandths of a kilometre.
    return 385000.56 + sumTerms(distanceTerms, a, [](double x) { return std::cos(x); }) / 1000.0;
}

double elongation(double julianDayTT) noexcept
{
    return reduceDegrees(apparentLunarLongitude(julianDayTT) -
                         SolarTermCalculator::apparentSolarLongitude(julianDayTT));
}

// At 90 degrees the age is a quarter of synodicMonthDays and the illumination 0.5; at 180 the disc
// is full, 1.0.
AgeAndIllumination ageAndIlluminationAtElongation(double elongationDegrees) noexcept
{
    return {
        .age = elongationDegrees / 360.0 * synodicMonthDays,
        .illumination = (1.0 - std::cos(elongationDegrees * radiansPerDegree)) * 0.5,
    };
}

AgeAndIllumination ageAndIllumination(double julianDayTT) noexcept
{
    return ageAndIlluminationAtElongation(elongation(julianDayTT));
}

// The 0.05 day head start is 72 minutes, so a phase closer than that after afterJDE is passed over
// as well.
double next(Phase phase, double afterJDE) noexcept
{
    const double target = degrees(phase);
    // Starting a little after afterJDE steps past an instant that was just returned.
    const double start = afterJDE + 0.05;
    // With target 0 and elongation 350, 10 degrees remain.
    const double ahead = reduceDegrees(target - elongation(start));   // never negative: the guess lies ahead
    // Window: the month after the start; the guess from the mean rate lies within a few days of
    // the phase. Tolerance: 1e-7 degrees, under a millisecond of the elongation's motion.
    const RootSearch search{
        .firstGuess = start + ahead / elongationDegreesPerDay,
        .toleranceDegrees = 1e-7,
        .finalCorrection = FinalCorrection::skip,
    };
    const auto lag = [target](double t) {
        const double d = reduceDegrees(target - elongation(t));
        // One degree past the target reduces to 359, which becomes -1, so the error changes sign
        // smoothly at the root.
        return d > 180.0 ? d - 360.0 : d;   // (-180, 180]: the nearer way to the target
    };
    const auto correction = [](double lagDegrees) { return lagDegrees / elongationDegreesPerDay; };
    return ascendingRoot(search, lag, correction);
}

// The phase is not tested here; the caller picks the instant.
bool isSupermoon(double atJDE) noexcept
{
    return distanceKm(atJDE) <= supermoonThresholdKm;
}

} // namespace CalendarCore::LunarPhaseAngle

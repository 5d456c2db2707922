#pragma once

#include "CalendarCore/EnumTraits.h"
#include "CalendarCore/LunarSeries.h"

#include <array>
#include <cstddef>
#include <cstdint>

#ifdef __FAST_MATH__
#error "Phase instants are searched to 1e-7 degree: build without -ffast-math"
#endif

namespace CalendarCore {

// Where the Moon stands: its apparent longitude and distance from the Meeus chapter 47 series,
// its elongation from the Sun, its age and lit fraction, the instants of the principal phases and
// whether a full moon is a supermoon. Serves display and sky events; the new moons that fix the
// lunisolar months come from MoonPhase.
//
// Instants are Julian Ephemeris Days (TT), angles degrees. Nothing throws; far outside 1901-2100
// the results are whatever the series give.
namespace LunarPhaseAngle {

// A principal phase; its raw value is its target elongation in degrees.
enum class Phase : std::int64_t {
    newMoon = 0,
    firstQuarter = 90,
    fullMoon = 180,
    lastQuarter = 270,
};

// Target elongation of a phase: 0.0, 90.0, 180.0 or 270.0.
[[nodiscard]] constexpr double degrees(Phase phase) noexcept;

// Earth-Moon distance at or below which a full moon counts as a supermoon.
inline constexpr double supermoonThresholdKm = 361524.0;

// Mean synodic month in days, and the mean rate of the elongation in degrees per day.
inline constexpr double synodicMonthDays = 29.530588861;
inline constexpr double elongationDegreesPerDay = 360.0 / synodicMonthDays;

// One periodic term: coefficient x E^|m| x sin or cos(d D + m M + mPrime M' + f F).
struct PeriodicTerm {
    int d = 0;
    int m = 0;
    int mPrime = 0;
    int f = 0;
    double coefficient = 0.0;   // 1e-6 degree (longitude) or metres (distance)
};

// The rows of Table 47.A with a longitude coefficient, in the table's order.
inline constexpr std::size_t longitudeTermCount = 59;
// The first 30 rows of Table 47.A with a distance coefficient, in the table's order.
inline constexpr std::size_t distanceTermCount = 30;

// The fundamental arguments of Meeus equations 47.1-47.6 in degrees, not reduced to [0, 360),
// and the eccentricity factor E.
struct FundamentalArguments {
    double meanLongitude = 0.0;        // L'
    double elongation = 0.0;           // D
    double sunAnomaly = 0.0;           // M
    double moonAnomaly = 0.0;          // M'
    double argumentOfLatitude = 0.0;   // F
    double eccentricity = 1.0;         // E
};

struct AgeAndIllumination {
    double age = 0.0;            // days since new moon, by the mean synodic month
    double illumination = 0.0;   // lit fraction of the disc, 0...1

    friend constexpr bool operator==(const AgeAndIllumination&, const AgeAndIllumination&) = default;
};

[[nodiscard]] FundamentalArguments fundamentalArguments(double julianDayTT) noexcept;

// Apparent geocentric ecliptic longitude in [0, 360): the 59 longitude terms and the nutation in
// longitude, without Meeus's additive terms for Venus, Jupiter and the flattening.
[[nodiscard]] double apparentLunarLongitude(double julianDayTT) noexcept;

// Distance between the centres of the Earth and the Moon in km (30 distance terms).
[[nodiscard]] double distanceKm(double julianDayTT) noexcept;

// (apparent lunar longitude - apparent solar longitude) reduced to [0, 360).
[[nodiscard]] double elongation(double julianDayTT) noexcept;

// Age and lit fraction at an elongation in [0, 360) degrees.
[[nodiscard]] AgeAndIllumination ageAndIlluminationAtElongation(double elongationDegrees) noexcept;

// Age and lit fraction at an instant.
[[nodiscard]] AgeAndIllumination ageAndIllumination(double julianDayTT) noexcept;

// JDE of the first instant of `phase` later than afterJDE + 0.05 day, found by at most twelve
// Newton steps on the mean elongation rate to 1e-7 degree (the last step's instant when they do
// not converge). Passing a returned instant back in gives the following lunation's.
[[nodiscard]] double next(Phase phase, double afterJDE) noexcept;

// True when the distance at the instant is at most supermoonThresholdKm.
[[nodiscard]] bool isSupermoon(double atJDE) noexcept;

// Implementation

namespace Detail {

template <std::size_t N, class Coefficient, class Keep>
constexpr std::array<PeriodicTerm, N> selectTerms(Coefficient coefficient, Keep keep) noexcept
{
    std::array<PeriodicTerm, N> terms{};
    std::size_t count = 0;
    for (const LunarSeries::Row& row : LunarSeries::table47A) {
        if (count == N)
            break;
        if (keep(row))
            terms[count++] = {row.d, row.m, row.mPrime, row.f, static_cast<double>(coefficient(row))};
    }
    return terms;
}

template <class Keep>
constexpr std::size_t countRows(Keep keep) noexcept
{
    std::size_t count = 0;
    for (const LunarSeries::Row& row : LunarSeries::table47A)
        count += keep(row) ? 1 : 0;
    return count;
}

inline constexpr auto hasLongitude = [](const LunarSeries::Row& row) { return row.longitude != 0; };
inline constexpr auto hasDistance = [](const LunarSeries::Row& row) { return row.distance != 0; };

} // namespace Detail

inline constexpr std::array<PeriodicTerm, longitudeTermCount> longitudeTerms = Detail::selectTerms<longitudeTermCount>(
    [](const LunarSeries::Row& row) { return row.longitude; }, Detail::hasLongitude);
inline constexpr std::array<PeriodicTerm, distanceTermCount> distanceTerms = Detail::selectTerms<distanceTermCount>(
    [](const LunarSeries::Row& row) { return row.distance; }, Detail::hasDistance);

static_assert(Detail::countRows(Detail::hasLongitude) == longitudeTermCount);
static_assert(Detail::countRows(Detail::hasDistance) > distanceTermCount);
static_assert(longitudeTerms.front().mPrime == 1 && longitudeTerms.front().coefficient == 6288774.0);
static_assert(longitudeTerms.back().d == 2 && longitudeTerms.back().mPrime == 3 && longitudeTerms.back().coefficient == 294.0);
static_assert(distanceTerms.front().mPrime == 1 && distanceTerms.front().coefficient == -20905355.0);
static_assert(distanceTerms.back().d == 2 && distanceTerms.back().m == -2 && distanceTerms.back().mPrime == 0 &&
              distanceTerms.back().coefficient == -9884.0);

constexpr double degrees(Phase phase) noexcept
{
    return static_cast<double>(static_cast<std::int64_t>(phase));
}

} // namespace LunarPhaseAngle

template <>
struct EnumTraits<LunarPhaseAngle::Phase> {
    using Raw = std::int64_t;
    static constexpr std::array allCases{LunarPhaseAngle::Phase::newMoon, LunarPhaseAngle::Phase::firstQuarter,
                                         LunarPhaseAngle::Phase::fullMoon, LunarPhaseAngle::Phase::lastQuarter};
    static constexpr Raw rawValue(LunarPhaseAngle::Phase phase) noexcept { return static_cast<Raw>(phase); }
};
static_assert(rawValuesAreUnique<LunarPhaseAngle::Phase>());

} // namespace CalendarCore

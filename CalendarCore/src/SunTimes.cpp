/*
 * Computes sunrise, solar noon and sunset for a date, place and UTC offset, in whole minutes after
 * local midnight. times() checks the input, turns noon by the local clock into Terrestrial Time,
 * and derives solar noon from the equation of time. Each crossing is then solved twice from the
 * Sun's declination, the second time at the instant the first one gave. Where the Sun does not
 * cross the horizon altitude, a polar state travels back in place of the minutes. Nothing is kept
 * between calls.
 */
#include "CalendarCore/SunTimes.h"

#include "CalendarCore/HashCombine.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "Angles.h"

#include <cmath>
#include <variant>

namespace CalendarCore::SunTimes {

namespace {

using Angles::degreesPerRadian;
using Angles::radiansPerDegree;
using PolarState = Times::PolarState;

[[nodiscard]] double centuriesSinceJ2000(double julianDayTT) noexcept
{
    return (julianDayTT - 2451545.0) / 36525.0;
}

// Hour angle of the rise or set in minutes of time at an instant, or the polar state when the Sun
// does not reach the horizon altitude. Near the poles cos H is huge and its sign decides; NaN
// counts as polar night.
[[nodiscard]] std::variant<double, PolarState> hourAngleMinutes(double julianDayTT, double sinLatitude,
                                                                double cosLatitude) noexcept
{
    const double lambda = SolarTermCalculator::apparentSolarLongitude(julianDayTT) * radiansPerDegree;
    const double epsilon = obliquity(julianDayTT) * radiansPerDegree;
    // The Sun is taken to lie on the ecliptic, so its longitude and the obliquity alone give the
    // declination.
    const double declination = std::asin(std::sin(lambda) * std::sin(epsilon));
    const double cosH =
        (sinHorizonAltitude - sinLatitude * std::sin(declination)) / (cosLatitude * std::cos(declination));
    if (cosH < -1.0)
        return PolarState::midnightSun;
    // The test is negated because every comparison with NaN is false; a plain cosH > 1.0 would let
    // NaN through to acos.
    if (!(cosH <= 1.0))
        return PolarState::polarNight;
    // The sky turns one degree in four minutes: cosH = 0 is 90 degrees, or 360 minutes either side
    // of noon.
    return std::acos(cosH) * degreesPerRadian * 4.0;
}

// Minutes after local midnight of the crossing in `direction` (-1 rise, +1 set): the hour angle at
// local noon, then once more at the instant it gives.
[[nodiscard]] std::variant<double, PolarState> crossing(int direction, double julianDayTT, double latitude,
                                                        double noonMinutes) noexcept
{
    const double sinLatitude = std::sin(latitude * radiansPerDegree);
    const double cosLatitude = std::cos(latitude * radiansPerDegree);
    const auto first = hourAngleMinutes(julianDayTT, sinLatitude, cosLatitude);
    if (const auto* state = std::get_if<PolarState>(&first))
        return *state;
    // Minutes become a fraction of a day, so a first hour angle of 360 moves the instant a quarter
    // day before noon for the rise or after it for the set. The declination shifts in that time,
    // which the second pass takes into account.
    const double refinedAt = julianDayTT + direction * std::get<double>(first) / 1440.0;
    const auto refined = hourAngleMinutes(refinedAt, sinLatitude, cosLatitude);
    if (const auto* state = std::get_if<PolarState>(&refined))
        return *state;
    // The result is not wrapped into one day: it can be negative or exceed 1440 when the offset
    // fits the longitude poorly.
    return noonMinutes + direction * std::get<double>(refined);
}

[[nodiscard]] std::int64_t roundMinutes(double minutes) noexcept
{
    return std::llround(minutes);   // halves away from zero
}

} // namespace

// True obliquity in degrees: the mean value plus nutation, both worked out in arcseconds and
// divided by 3600.
double obliquity(double julianDayTT) noexcept
{
    const double t = centuriesSinceJ2000(julianDayTT);
    const double u = t / 100.0;
    // Laskar's polynomial in U, arcseconds, Horner form of sum c_i U^i for i = 1...10.
    constexpr std::array<double, 10> laskar{4680.93, 1.55, -1999.25, 51.38, 249.67, 39.05, -7.12, -27.87, -5.79, -2.45};
    double polynomial = 0.0;
    // Runs from the highest coefficient down. Multiplying after each addition gives even the first
    // coefficient one factor of u, so the constant term stays outside, in meanObliquity.
    for (auto it = laskar.rbegin(); it != laskar.rend(); ++it)
        polynomial = (polynomial + *it) * u;
    const double meanObliquity = 23.43929111111111 - polynomial / 3600.0;

    const double omega = (125.04452 - 1934.136261 * t) * radiansPerDegree;
    const double sunLongitude = (280.4665 + 36000.7698 * t) * radiansPerDegree;
    const double moonLongitude = (218.3165 + 481267.8813 * t) * radiansPerDegree;
    const double nutationArcseconds = 9.20 * std::cos(omega) + 0.57 * std::cos(2.0 * sunLongitude) +
                                      0.10 * std::cos(2.0 * moonLongitude) - 0.09 * std::cos(2.0 * omega);
    return meanObliquity + nutationArcseconds / 3600.0;
}

// Apparent minus mean solar time: the Sun's mean longitude less its right ascension, at four
// minutes per degree. A positive value means solar noon comes early, which is why times()
// subtracts it.
double equationOfTimeMinutes(double julianDayTT) noexcept
{
    const double t = centuriesSinceJ2000(julianDayTT);
    const double lambda = SolarTermCalculator::apparentSolarLongitude(julianDayTT) * radiansPerDegree;
    const double epsilon = obliquity(julianDayTT) * radiansPerDegree;
    const double rightAscension = std::atan2(std::sin(lambda) * std::cos(epsilon), std::cos(lambda)) * degreesPerRadian;
    double meanLongitude = std::fmod(280.46646 + 36000.76983 * t + 0.0003032 * t * t, 360.0);
    if (meanLongitude < 0.0)
        meanLongitude += 360.0;
    // The two angles use different ranges, so their difference may be a full turn out. Mean
    // longitude 350 and right ascension -10.5 give 360.5, which fmod brings to 0.5 degrees, or 2
    // minutes.
    double e = std::fmod(meanLongitude - rightAscension, 360.0);
    if (e > 180.0)
        e -= 360.0;
    if (e < -180.0)
        e += 360.0;
    return 4.0 * e;
}

// Returns nothing for input it refuses. The coordinate checks are negated range tests, so NaN is
// refused too.
std::optional<Times> times(CivilDate date, double latitude,
                           double longitude, std::int64_t utcOffsetMinutes) noexcept
{
    // Coordinates come from saved cities, positioning and imported files: refuse what no place has.
    if (!(latitude >= -90.0 && latitude <= 90.0) || !(longitude >= -180.0 && longitude <= 180.0))
        return std::nullopt;
    const std::optional<std::int64_t> dayNumber = date.dayNumber();
    if (utcOffsetMinutes < -1440 || utcOffsetMinutes > 1440 || !dayNumber)
        return std::nullopt;
    // Outside the delta T model the clock times would be off by minutes to hours.
    const auto [year, month, day] = Detail::civilFromDays(*dayNumber);
    if (!SolarTermCalculator::deltaTYears.contains(year))
        return std::nullopt;

    // The half day is noon by the local clock; subtracting the offset gives Universal Time. At
    // offset 480 a third of a day comes off, so the instant is 04:00 UT.
    const double localNoonUT = SolarTermCalculator::julianDay(year, month, static_cast<double>(day) + 0.5) -
                               static_cast<double>(utcOffsetMinutes) / 1440.0;
    const double julianDayTT = localNoonUT + SolarTermCalculator::deltaT(year, month) / 86400.0;
    // At longitude 116.4 and offset 480 this is 720 - 465.6 + 480 = 734.4, less the equation of
    // time.
    const double noon =
        720.0 - equationOfTimeMinutes(julianDayTT) - 4.0 * longitude + static_cast<double>(utcOffsetMinutes);
    // Must precede the rounding, since llround has no defined result for NaN or infinity.
    if (!std::isfinite(noon))
        return std::nullopt;

    const auto sunrise = crossing(-1, julianDayTT, latitude, noon);
    const auto sunset = crossing(+1, julianDayTT, latitude, noon);
    Times result;
    result.solarNoon = roundMinutes(noon);
    if (std::holds_alternative<double>(sunrise) && std::holds_alternative<double>(sunset)) {
        result.sunrise = roundMinutes(std::get<double>(sunrise));
        result.sunset = roundMinutes(std::get<double>(sunset));
        // Taken from the rounded times, so the three published numbers agree exactly.
        result.daylightMinutes = *result.sunset - *result.sunrise;
        result.polarState = PolarState::normal;
        return result;
    }
    // One missing crossing is enough to make the day polar; if both are missing, the sunrise's
    // state is used.
    result.polarState = std::holds_alternative<PolarState>(sunrise) ? std::get<PolarState>(sunrise)
                                                                   : std::get<PolarState>(sunset);
    result.daylightMinutes = result.polarState == PolarState::midnightSun ? 1440 : 0;
    return result;
}

} // namespace CalendarCore::SunTimes

std::size_t std::hash<CalendarCore::SunTimes::Times>::operator()(
    const CalendarCore::SunTimes::Times& times) const noexcept
{
    std::size_t seed = 0;
    for (const auto& value : {times.sunrise, times.sunset}) {
        // The presence flag keeps a lone sunrise apart from a lone sunset at the same minute.
        CalendarCore::hashCombine(seed, value.has_value() ? 1 : 0);
        if (value)
            CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(*value));
    }
    CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(times.solarNoon));
    CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(times.daylightMinutes));
    CalendarCore::hashCombine(seed, std::hash<std::string_view>{}(CalendarCore::rawValue(times.polarState)));
    return seed;
}

#include "CalendarCore/CivilTime.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/FixedOffsetTimeZone.h"
#include "CalendarCore/SolarTermCalculator.h"

#include <cmath>

namespace CalendarCore::CivilTime {

namespace {

constexpr double unixEpochJulianDay = 2440587.5;
constexpr std::int64_t secondsPerDay = 86400;
// Instants further out than this (about 30 000 years) are not converted to integer seconds.
constexpr double maxSecondsSince1970 = 1e12;

// The instant (seconds since 1970) that a lenient Gregorian calendar forms for noon of the
// date in the zone; a time skipped by a clock change moves on by the gap's length. A date too
// far out to form answers the epoch.
[[nodiscard]] std::int64_t noonInstant(CivilDate date, const TimeZone& zone)
{
    if (!date.dayNumber())
        return 0;
    const std::int64_t localNoon =
        (*date.dayNumber() - unixEpochDayNumber) * secondsPerDay + secondsPerDay / 2;
    return zone.localTime(localNoon).earlier;
}

[[nodiscard]] double julianDayTT(std::int64_t secondsSince1970, std::int64_t year, std::int64_t month)
{
    const double julianDayUT = static_cast<double>(secondsSince1970) / secondsPerDay + unixEpochJulianDay;
    return julianDayUT + SolarTermCalculator::deltaT(year, month) / secondsPerDay;
}

} // namespace

const TimeZone& utc8()
{
    static const FixedOffsetTimeZone zone(8 * 3600);
    return zone;
}

std::optional<CivilDate> civil(double julianDayTT, const TimeZone& zone)
{
    const CivilMoment tt = SolarTermCalculator::gregorian(julianDayTT);
    const double julianDayUT = julianDayTT - SolarTermCalculator::deltaT(tt.year, tt.month) / secondsPerDay;
    const double secondsSince1970 = (julianDayUT - unixEpochJulianDay) * secondsPerDay;
    if (!(std::fabs(secondsSince1970) <= maxSecondsSince1970))
        return std::nullopt;   // NaN, infinite or absurdly far: no date to speak of
    const auto offset = zone.offsetSeconds(static_cast<std::int64_t>(std::floor(secondsSince1970)));
    const CivilMoment local =
        SolarTermCalculator::gregorian(julianDayUT + static_cast<double>(offset) / secondsPerDay);
    return local.date();
}

double ttNoon(CivilDate date, const TimeZone& zone)
{
    return julianDayTT(noonInstant(date, zone), date.year, date.month);
}

double ttStartOfDay(CivilDate date, const TimeZone& zone)
{
    const std::int64_t noon = noonInstant(date, zone);
    const std::int64_t localDay = floorDiv(noon + zone.offsetSeconds(noon), secondsPerDay);
    const TimeZone::LocalTime midnight = zone.localTime(localDay * secondsPerDay);
    // A skipped midnight: the day begins when the clock change lands.
    const std::int64_t start = midnight.kind == TimeZone::LocalTime::Kind::skipped ? midnight.later : midnight.earlier;
    return julianDayTT(start, date.year, date.month);
}

} // namespace CalendarCore::CivilTime

#include "CalendarCore/SolarTermCalculator.h"

#include <algorithm>
#include <cmath>

namespace CalendarCore::SolarTermCalculator {

namespace {

// Julian days beyond this are clamped before conversion to integers: far outside any date the
// library serves, and still exact in every integer step below.
constexpr double maxJulianDayMagnitude = 1e10;

[[nodiscard]] bool isLeapYear(std::int64_t year) noexcept
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

} // namespace

double julianDay(std::int64_t year, std::int64_t month, double day) noexcept
{
    if (month == 1 || month == 2) {
        year -= 1;
        month += 12;
    }
    const std::int64_t b = 2 - year / 100 + year / 400;   // Gregorian correction, truncating division
    const double monthDays = std::trunc(30.6001 * static_cast<double>(month + 1));
    const double yearDays = std::trunc(365.25 * static_cast<double>(year + 4716));
    return static_cast<double>(b) + (day + (monthDays + yearDays)) - 1524.5;
}

CivilMoment gregorian(double julianDay) noexcept
{
    if (std::isnan(julianDay))
        julianDay = 0.0;
    julianDay = std::clamp(julianDay, -maxJulianDayMagnitude, maxJulianDayMagnitude);

    const double j1 = julianDay + 0.5;
    const double z = std::floor(j1);
    const double f = j1 - z;
    double a = z;
    if (z >= 2299161.0) {
        const double alpha = std::floor((z - 1867216.25) / 36524.25);
        a = z + 1.0 + alpha - std::floor(alpha * 0.25);
    }
    const double b = a + 1524.0;
    const double c = std::floor((b - 122.1) / 365.25);
    const double d = std::floor(365.25 * c);
    const double e = std::floor((b - d) / 30.6001);
    const double dayWithFraction = b - d - std::floor(30.6001 * e) + f;
    const double month = e < 14.0 ? e - 1.0 : e - 13.0;
    const double year = month > 2.0 ? c - 4716.0 : c - 4715.0;
    const double day = std::trunc(dayWithFraction);
    return {static_cast<std::int64_t>(year), static_cast<std::int64_t>(month),
            static_cast<std::int64_t>(day), (dayWithFraction - day) * 24.0};
}

double deltaT(std::int64_t year, std::int64_t month) noexcept
{
    const double y = static_cast<double>(year) + (static_cast<double>(month) - 0.5) / 12.0;
    if (y < 1920.0) {
        const double t = y - 1900.0;
        return -2.79 + 1.494119 * t - 0.0598939 * t * t + 0.0061966 * t * t * t - 0.000197 * t * t * t * t;
    }
    if (y < 1941.0) {
        const double t = y - 1920.0;
        return 21.20 + 0.84493 * t - 0.0761 * t * t + 0.0020936 * t * t * t;
    }
    if (y < 1961.0) {
        const double t = y - 1950.0;
        return 29.07 + 0.407 * t - t * t / 233.0 + t * t * t / 2547.0;
    }
    if (y < 1986.0) {
        const double t = y - 1975.0;
        return 45.45 + 1.067 * t - t * t / 260.0 - t * t * t / 718.0;
    }
    if (y < 2005.0) {
        const double t = y - 2000.0;
        return 63.86 + 0.3345 * t - 0.060374 * t * t + 0.0017275 * t * t * t +
               0.000651814 * t * t * t * t + 0.00002373599 * t * t * t * t * t;
    }
    if (y < 2050.0) {
        const double t = y - 2000.0;
        return 62.92 + 0.32217 * t + 0.005589 * t * t;
    }
    const double u = (y - 1820.0) / 100.0;
    if (y < 2150.0)
        return -20.0 + 32.0 * u * u - 0.5628 * (2150.0 - y);
    return -20.0 + 32.0 * u * u;
}

bool isValidGregorianDate(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    static constexpr std::int64_t monthLengths[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12 || day < 1)
        return false;
    const std::int64_t length = month == 2 && isLeapYear(year) ? 29 : monthLengths[month - 1];
    return day <= length;
}

} // namespace CalendarCore::SolarTermCalculator

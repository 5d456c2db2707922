#include "CalendarCore/SolarTermCalculator.h"

#include "CalendarCore/CalendarCoreError.h"
#include "SolarTermExceptions.h"
#include "CalendarCore/Vsop87Earth.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <mutex>
#include <numbers>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace CalendarCore::SolarTermCalculator {

namespace {

// Julian days beyond this are clamped before conversion to integers: far outside any date the
// library serves, and still exact in every integer step below.
constexpr double maxJulianDayMagnitude = 1e10;

constexpr double pi = 3.141592653589793;
constexpr double twoPi = 6.283185307179586;
constexpr double radiansPerDegree = 0.017453292519943295;
static_assert(pi == std::numbers::pi && twoPi == 2 * std::numbers::pi);

// Years whose terms civilInstant computes: one beyond the supported range on each side.
constexpr ClosedRange instantYears{supportedYears.lowerBound - 1, supportedYears.upperBound + 1};

[[nodiscard]] bool isLeapYear(std::int64_t year) noexcept
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Remainder into [0, 360): fmod keeps the dividend's sign, so negatives are lifted once. A tiny
// negative remainder (the March equinox, to within 1e-14) lifts to exactly 360.0 in rounding,
// which the range excludes: that is 0.
[[nodiscard]] double reduceDegrees(double degrees) noexcept
{
    const double reduced = std::fmod(degrees, 360.0);
    if (reduced >= 0.0)
        return reduced;
    const double lifted = reduced + 360.0;
    return lifted < 360.0 ? lifted : 0.0;
}

[[nodiscard]] std::string dateText(std::int64_t year, std::int64_t month, std::int64_t day)
{
    char text[64];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(year),
                  static_cast<long long>(month), static_cast<long long>(day));
    return text;
}

// Parses "YYYY-MM-DD" as made by dateText for a year of the supported range.
[[nodiscard]] YearMonthDay parseDateText(std::string_view text) noexcept
{
    YearMonthDay date;
    const char* const end = text.data() + text.size();
    const char* const afterYear = std::from_chars(text.data(), end, date.year).ptr;
    const char* const afterMonth = std::from_chars(afterYear + 1, end, date.month).ptr;
    std::from_chars(afterMonth + 1, end, date.day);
    return date;
}

[[nodiscard]] std::optional<std::string_view> overrideDate(std::int64_t year, SolarTerm term, CalendarBasis basis) noexcept
{
    if (basis != CalendarBasis::china)
        return std::nullopt;
    if (const auto row = SolarTermExceptions::override(year, nameHant(term)))
        return row->date;
    return std::nullopt;
}

// The civil date of a term for a basis, overrides included. Preconditions: an override exists
// or the year lies in instantYears.
[[nodiscard]] std::string civilDateText(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    if (const auto date = overrideDate(year, term, basis))
        return std::string(*date);
    const CivilMoment instant = civilInstant(year, term, basis);
    return dateText(instant.year, instant.month, instant.day);
}

[[nodiscard]] TermTable computeTermTable(std::int64_t year, CalendarBasis basis)
{
    TermTable table;
    for (const SolarTerm term : allCases<SolarTerm>) {
        if (const auto date = overrideDate(year, term, basis))
            table.emplace(std::string(*date), term);   // an earlier term keeps a shared date
        else if (supportedYears.contains(year))
            table.emplace(civilDateText(year, term, basis), term);
    }
    return table;
}

// The per-year term tables of the process, keyed "2024-china". Entries are never removed.
struct TermTableCache {
    std::mutex mutex;
    std::unordered_map<std::string, TermTable> tables;
};

[[nodiscard]] TermTableCache& termTableCache()
{
    static TermTableCache cache;
    return cache;
}

[[nodiscard]] CalendarCoreError yearOutOfRange(std::int64_t year)
{
    return CalendarCoreError::yearOutOfRange(year, supportedYears);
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

double evaluateSeries(std::span<const std::span<const SeriesTerm>> seriesList, double tau) noexcept
{
    double power = 1.0;
    double total = 0.0;
    for (const std::span<const SeriesTerm> series : seriesList) {
        double sum = 0.0;
        for (const SeriesTerm& term : series)
            sum += term.amplitude * std::cos(term.phase + term.frequency * tau);
        total += power * sum;
        power *= tau;
    }
    return total * 1e-8;
}

double heliocentricLongitude(double tau) noexcept
{
    return std::fmod(evaluateSeries(Vsop87Earth::longitudeSeries, tau), twoPi);
}

double heliocentricDistance(double tau) noexcept
{
    return evaluateSeries(Vsop87Earth::radiusSeries, tau);
}

double nutationInLongitude(double julianCenturies) noexcept
{
    const double t = julianCenturies;
    // Not reduced to [0, 360) first: the sines do not need it.
    const double omega = (125.04452 - 1934.136261 * t) * radiansPerDegree;
    const double sunMeanLongitude = (280.4665 + 36000.7698 * t) * radiansPerDegree;
    const double moonMeanLongitude = (218.3165 + 481267.8813 * t) * radiansPerDegree;
    return (-17.20 * std::sin(omega) - 1.32 * std::sin(2.0 * sunMeanLongitude) -
            0.23 * std::sin(2.0 * moonMeanLongitude) + 0.21 * std::sin(2.0 * omega)) /
           3600.0;
}

double apparentSolarLongitude(double julianDayTT) noexcept
{
    const double julianCenturies = (julianDayTT - 2451545.0) / 36525.0;
    const double tau = julianCenturies / 10.0;
    const double aberration = -20.4898 / heliocentricDistance(tau) / 3600.0;
    const double geocentric = heliocentricLongitude(tau) * 180.0 / pi + 180.0;
    return reduceDegrees(nutationInLongitude(julianCenturies) + aberration + geocentric);
}

double termJDE(std::int64_t year, double solarLongitude) noexcept
{
    constexpr double meanDegreesPerDay = 0.98565;
    constexpr double daysPerRadianOfLongitude = 58.0;
    constexpr int maxCorrections = 12;
    constexpr double toleranceDegrees = 1e-9;

    const double newYear = julianDay(year, 1, 1.0);
    double jde = newYear + reduceDegrees(solarLongitude - apparentSolarLongitude(newYear)) / meanDegreesPerDay;
    for (int correction = 0; correction < maxCorrections; ++correction) {
        // The shortest way round to the target, in [-180, 180).
        const double difference = reduceDegrees(solarLongitude - apparentSolarLongitude(jde) + 180.0) - 180.0;
        jde += daysPerRadianOfLongitude * std::sin(difference * pi / 180.0);
        if (std::fabs(difference) < toleranceDegrees)
            break;
    }
    return jde;
}

CivilMoment civilInstant(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    if (!instantYears.contains(year))
        throw yearOutOfRange(year);
    const double jde = termJDE(year, solarLongitude(term));
    return gregorian(localJulianDay(basis, jde));
}

namespace {

std::string termTableKey(std::int64_t year, CalendarBasis basis)
{
    return std::to_string(year) + "-" + std::string(rawValue(basis));
}

} // namespace

TermTable termTable(std::int64_t year, CalendarBasis basis)
{
    const std::string key = termTableKey(year, basis);
    TermTableCache& cache = termTableCache();
    {
        const std::lock_guard lock(cache.mutex);
        if (const auto found = cache.tables.find(key); found != cache.tables.end())
            return found->second;
    }
    // Computed unlocked: two threads may both compute one key; their tables are equal.
    TermTable table = computeTermTable(year, basis);
    {
        const std::lock_guard lock(cache.mutex);
        cache.tables.insert_or_assign(key, table);
    }
    return table;
}

std::optional<SolarTerm> term(std::int64_t year, std::int64_t month, std::int64_t day, CalendarBasis basis)
{
    if (!supportedYears.contains(year))
        return std::nullopt;
    const std::string text = dateText(year, month, day);
    {
        // Grids ask for every day: answer from the cached table without copying it.
        TermTableCache& cache = termTableCache();
        const std::lock_guard lock(cache.mutex);
        if (const auto table = cache.tables.find(termTableKey(year, basis)); table != cache.tables.end()) {
            const auto found = table->second.find(text);
            return found != table->second.end() ? std::optional<SolarTerm>(found->second) : std::nullopt;
        }
    }
    const TermTable table = termTable(year, basis);
    if (const auto found = table.find(text); found != table.end())
        return found->second;
    return std::nullopt;
}

std::string date(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    if (const auto date = overrideDate(year, term, basis))
        return std::string(*date);
    if (!supportedYears.contains(year))
        throw yearOutOfRange(year);
    return civilDateText(year, term, basis);
}

CivilMoment moment(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    if (!supportedYears.contains(year))
        throw yearOutOfRange(year);
    return civilInstant(year, term, basis);
}

std::optional<NextTerm> next(YearMonthDay after, CalendarBasis basis)
{
    const std::string key = dateText(after.year, after.month, after.day);
    // The given year, then the next; years outside the range are skipped (and the year after
    // the last one is never formed, so no input overflows).
    for (const std::int64_t year : {after.year, std::min(after.year, supportedYears.upperBound) + 1}) {
        if (!supportedYears.contains(year))
            continue;
        std::optional<std::pair<std::string, SolarTerm>> best;
        for (const SolarTerm term : allCases<SolarTerm>) {
            std::string text = civilDateText(year, term, basis);
            if (text > key && (!best || text < best->first))
                best.emplace(std::move(text), term);
        }
        if (best) {
            const YearMonthDay date = parseDateText(best->first);
            return NextTerm{best->second, date.year, date.month, date.day};
        }
    }
    return std::nullopt;
}

} // namespace CalendarCore::SolarTermCalculator

#include "CalendarCore/SolarTermCalculator.h"

#include "CalendarCore/CalendarCoreError.h"
#include "SolarTermExceptions.h"
#include "CalendarCore/Vsop87Earth.h"
#include "Angles.h"
#include "AscendingRoot.h"

#include "PerYearMemo.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

namespace CalendarCore::SolarTermCalculator {

namespace {

// Julian days beyond this are clamped before conversion to integers: far outside any date the
// library serves, and still exact in every integer step below.
constexpr double maxJulianDayMagnitude = 1e10;

using Angles::pi;
using Angles::radiansPerDegree;
using Angles::twoPi;

// Years whose terms civilInstant computes: one beyond the supported range on each side.
constexpr ClosedRange instantYears{supportedYears.lowerBound - 1, supportedYears.upperBound + 1};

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

[[nodiscard]] std::optional<std::string_view> overrideDate(std::int64_t year, SolarTerm term, CalendarBasis basis) noexcept
{
    if (basis != CalendarBasis::china)
        return std::nullopt;
    if (const auto row = SolarTermExceptions::override(year, nameHant(term)))
        return row->date;
    return std::nullopt;
}

constexpr bool everyOverrideParses() noexcept
{
    for (const auto& row : SolarTermExceptions::all) {
        if (!CivilDate::fromDescription(row.date) || !CivilDate::fromDescription(row.date)->ok())
            return false;
    }
    return true;
}
static_assert(everyOverrideParses());

// The civil date of a term for a basis, overrides included. Preconditions: an override exists
// or the year lies in instantYears.
[[nodiscard]] CivilDate civilDate(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    if (const auto date = overrideDate(year, term, basis))
        return *CivilDate::fromDescription(*date);   // every override parses (checked above)
    return civilInstant(year, term, basis).date();
}

[[nodiscard]] std::int64_t civilDayNumber(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    return *civilDate(year, term, basis).dayNumber();   // a day near the supported years
}

[[nodiscard]] TermTable computeTermTable(std::int64_t year, CalendarBasis basis)
{
    TermTable table;
    for (const SolarTerm term : allCases<SolarTerm>) {
        if (overrideDate(year, term, basis) || supportedYears.contains(year))
            table.emplace(civilDayNumber(year, term, basis), term);   // an earlier term keeps a shared date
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

double julianDay(std::int64_t year, std::int64_t month, double day)
{
    if (!julianDayYears.contains(year))
        throw CalendarCoreError::valueOutOfRange("year", year, julianDayYears);
    // Whole days through the day number, the fraction added last: the sum of the two is rounded
    // once, as a single sum of the same terms would be.
    constexpr double reportedDayLimit = 1e15;   // keeps the day of the error report convertible
    const double wholeDays =
        std::isfinite(day) ? std::clamp(std::floor(day), -reportedDayLimit, reportedDayLimit) : 0.0;
    const std::optional<std::int64_t> firstOfMonth = CivilDate{year, month, 1}.dayNumber();
    if (!std::isfinite(day) || std::fabs(wholeDays) > static_cast<double>(CivilDate::maxDayCount) || !firstOfMonth)
        throw CalendarCoreError::invalidGregorianDate({year, month, static_cast<std::int64_t>(wholeDays)});
    return static_cast<double>(*firstOfMonth) - 1.5 + day;
}

CivilMoment gregorian(double julianDay) noexcept
{
    if (std::isnan(julianDay))
        julianDay = 0.0;
    julianDay = std::clamp(julianDay, -maxJulianDayMagnitude, maxJulianDayMagnitude);

    const double sinceMidnight = julianDay + 0.5;   // Julian days begin at noon
    const double dayNumber = std::floor(sinceMidnight);
    const CivilDate date = Detail::civilFromDays(static_cast<std::int64_t>(dayNumber));   // |.| <= 1e10
    return {date.year, date.month, date.day, (sinceMidnight - dayNumber) * 24.0};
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

namespace {

using SeriesList = std::span<const std::span<const SeriesTerm>>;

// The apparent longitude from the given rows of the series: all of them, or only the leading ones.
[[nodiscard]] double apparentLongitudeFrom(SeriesList longitudeRows, SeriesList radiusRows, double julianDayTT) noexcept
{
    const double julianCenturies = (julianDayTT - 2451545.0) / 36525.0;
    const double tau = julianCenturies / 10.0;
    const double aberration = -20.4898 / evaluateSeries(radiusRows, tau) / 3600.0;
    const double geocentric = std::fmod(evaluateSeries(longitudeRows, tau), twoPi) * 180.0 / pi + 180.0;
    return reduceDegrees(nutationInLongitude(julianCenturies) + aberration + geocentric);
}

// The largest rows of each series (they come sorted by amplitude): the longitude to within about a
// thousandth of a degree for an eighth of the work.
constexpr std::array<std::span<const SeriesTerm>, 4> leadingLongitudeRows{
    std::span<const SeriesTerm>(Vsop87Earth::l0).first(12),
    std::span<const SeriesTerm>(Vsop87Earth::l1).first(4),
    std::span<const SeriesTerm>(Vsop87Earth::l2).first(2),
    std::span<const SeriesTerm>(Vsop87Earth::l3).first(1),
};
constexpr std::array<std::span<const SeriesTerm>, 1> leadingRadiusRows{
    std::span<const SeriesTerm>(Vsop87Earth::r0).first(4),
};

[[nodiscard]] double roughApparentSolarLongitude(double julianDayTT) noexcept
{
    return apparentLongitudeFrom(leadingLongitudeRows, leadingRadiusRows, julianDayTT);
}

} // namespace

double apparentSolarLongitude(double julianDayTT) noexcept
{
    return apparentLongitudeFrom(Vsop87Earth::longitudeSeries, Vsop87Earth::radiusSeries, julianDayTT);
}

namespace {

constexpr double meanDegreesPerDay = 0.98565;
constexpr double daysPerRadianOfLongitude = 58.0;
constexpr double termToleranceDegrees = 1e-9;   // about 0.1 ms of the Sun's motion

// The shortest way round from a longitude to the target, in [-180, 180).
[[nodiscard]] double lagDegrees(double target, double longitude) noexcept
{
    return reduceDegrees(target - longitude + 180.0) - 180.0;
}

// The time in days the search allows for the Sun to cover a lag.
[[nodiscard]] double correctionDays(double lag) noexcept
{
    return daysPerRadianOfLongitude * std::sin(lag * pi / 180.0);
}

// Window: the guess from the mean motion after 1 January lies within days of the term.
[[nodiscard]] double firstGuessOf(double newYear, double longitudeAtNewYear, double solarLongitude) noexcept
{
    return newYear + reduceDegrees(solarLongitude - longitudeAtNewYear) / meanDegreesPerDay;
}

// termJDE from the longitude the Sun has at the year's start, which all of a year's terms share.
[[nodiscard]] double termJDEFrom(double newYear, double longitudeAtNewYear, double solarLongitude) noexcept
{
    const RootSearch search{
        .firstGuess = firstGuessOf(newYear, longitudeAtNewYear, solarLongitude),
        .toleranceDegrees = termToleranceDegrees,
        .finalCorrection = FinalCorrection::take,   // the closing correction is kept
    };
    const auto lag = [solarLongitude](double jde) { return lagDegrees(solarLongitude, apparentSolarLongitude(jde)); };
    return ascendingRoot(search, lag, correctionDays);
}

// Where termJDEFrom's closing correction lands, in days from the root, found by replaying its steps
// on a model of the lag around the root: the leading rows of the series for steps of more than a
// thousandth of a day, the line through the root at the measured rate within that. Nothing when a
// step's modelled lag comes within 5% of the tolerance, since which step ends the search is then open.
struct ReplayedSearch {
    double solarLongitude = 0.0;
    double root = 0.0;            // to within the double's spacing: the model needs no more
    double firstGuessFromRoot = 0.0;   // days, to a fraction of the spacing
    double degreesPerDay = 0.0;
};

[[nodiscard]] std::optional<double> replayedLanding(const ReplayedSearch& replay) noexcept
{
    const double roughLagAtRoot = lagDegrees(replay.solarLongitude, roughApparentSolarLongitude(replay.root));
    const auto modelledLag = [&](double fromRoot) {
        if (std::fabs(fromRoot) <= 1e-3)
            return -replay.degreesPerDay * fromRoot;
        return lagDegrees(replay.solarLongitude, roughApparentSolarLongitude(replay.root + fromRoot)) - roughLagAtRoot;
    };
    double fromRoot = replay.firstGuessFromRoot;
    for (int step = 0; step < RootSearch{}.maxCorrections; ++step) {
        const double lag = modelledLag(fromRoot);
        if (std::fabs(std::fabs(lag) - termToleranceDegrees) <= 0.05 * termToleranceDegrees)
            return std::nullopt;
        fromRoot += correctionDays(lag);
        if (std::fabs(lag) < termToleranceDegrees)
            return fromRoot;
    }
    return std::nullopt;
}

// The same double as termJDEFrom, with two evaluations of the full series where it takes six or seven
// (a year's first use is mostly these searches).
//
// termJDEFrom stops at the first estimate t whose lag is under the tolerance and returns t plus one
// more correction, rounded. That correction assumes 58 / 57.3 days per degree where the Sun takes
// 0.98 to 1.05, so the sum lands within tolerance x |1 / rate - 58 pi / 180| of the root (the
// "closing error"), and off by the noise of one evaluation of the series. So wherever the root lies
// farther than those from the midpoint between two doubles, termJDEFrom returns the double nearest
// the root, whatever path it took. Here the leading rows of the series bring the first guess within a
// thousandth of a degree, two evaluations of the full series then place the root to a small fraction
// of a double's spacing, and the nearest double is returned when it is that far from the midpoint.
// Nearer the midpoint, a replay of termJDEFrom's steps tells where its closing step lands; where even
// that leaves the double open (about one term in eight), termJDEFrom runs itself.
[[nodiscard]] double quickTermJDEFrom(double newYear, double longitudeAtNewYear, double solarLongitude) noexcept
{
    const auto plainSearch = [&] { return termJDEFrom(newYear, longitudeAtNewYear, solarLongitude); };

    // Secant steps on the leading rows, from termJDEFrom's own first guess.
    const double firstGuess = firstGuessOf(newYear, longitudeAtNewYear, solarLongitude);
    double a = firstGuess;
    double lagA = lagDegrees(solarLongitude, roughApparentSolarLongitude(a));
    double b = a + lagA / meanDegreesPerDay;
    double lagB = lagDegrees(solarLongitude, roughApparentSolarLongitude(b));
    for (int step = 0; step < 8 && std::fabs(lagB) > 1e-4 && lagB != lagA; ++step) {
        const double next = b + lagB * (b - a) / (lagA - lagB);
        a = std::exchange(b, next);
        lagA = std::exchange(lagB, lagDegrees(solarLongitude, roughApparentSolarLongitude(b)));
    }
    double degreesPerDay = (lagA - lagB) / (b - a);
    if (!(degreesPerDay > 0.9 && degreesPerDay < 1.1))
        return plainSearch();

    // Two evaluations of the full series: a step from the rough root, and the secant through both.
    const double near = b;
    const double lagNear = lagDegrees(solarLongitude, apparentSolarLongitude(near));
    const double nearer = near + lagNear / degreesPerDay;
    const double lagNearer = lagDegrees(solarLongitude, apparentSolarLongitude(nearer));
    if (nearer != near)
        degreesPerDay = (lagNear - lagNearer) / (nearer - near);
    if (!(degreesPerDay > 0.9 && degreesPerDay < 1.1))
        return plainSearch();

    // Offsets from `nearer` counted in the spacing of doubles there (constant across the few steps
    // taken); a landing this close to the midpoint between two doubles leaves the rounding open.
    const double spacing = std::nextafter(nearer, std::numeric_limits<double>::infinity()) - nearer;
    const double rootOffset = lagNearer / degreesPerDay / spacing;
    const auto doubleAt = [&](double offset, double openWithin) -> std::optional<double> {
        const double steps = std::nearbyint(offset);
        if (!(std::fabs(steps) <= 1e6) || 0.5 - std::fabs(offset - steps) <= openWithin)
            return std::nullopt;
        const double landed = nearer + steps * spacing;
        if (std::nextafter(landed, std::numeric_limits<double>::infinity()) - landed != spacing)
            return std::nullopt;
        return landed;
    };

    // Twice the series' noise (termJDEFrom's and ours): under 0.37 x |tau| spacings in 1900-2101,
    // taken as 0.5 x |tau| + 0.002.
    const double tau = (nearer - 2451545.0) / 365250.0;
    const double noise = 2.0 * (0.5 * std::fabs(tau) + 0.002);
    const double closingError =
        termToleranceDegrees * std::fabs(1.0 / degreesPerDay - daysPerRadianOfLongitude * pi / 180.0) / spacing;
    if (const auto nearest = doubleAt(rootOffset, closingError + noise))
        return *nearest;
    if (!doubleAt(rootOffset, noise))
        return plainSearch();

    const auto landing = replayedLanding({
        .solarLongitude = solarLongitude,
        .root = nearer + rootOffset * spacing,
        .firstGuessFromRoot = (firstGuess - nearer) - rootOffset * spacing,
        .degreesPerDay = degreesPerDay,
    });
    if (!landing)
        return plainSearch();
    // The replayed landing is good to a few percent of its distance from the root.
    const double landingOffset = rootOffset + *landing / spacing;
    if (const auto landed = doubleAt(landingOffset, noise + 0.05 * std::fabs(*landing) / spacing + 0.002))
        return *landed;
    return plainSearch();
}

using YearInstants = std::array<double, 24>;

// Every almanac and calendar family reads the terms of each year it shows, so the searches (the bulk
// of a year's first use) run once per year for all of them.
Detail::PerYearMemo<YearInstants, instantYears.lowerBound, instantYears.upperBound>& yearInstants()
{
    static Detail::PerYearMemo<YearInstants, instantYears.lowerBound, instantYears.upperBound> memo;
    return memo;
}

} // namespace

double termJDE(std::int64_t year, double solarLongitude)
{
    const double newYear = julianDay(year, 1, 1.0);
    return termJDEFrom(newYear, apparentSolarLongitude(newYear), solarLongitude);
}

double termJDE(std::int64_t year, SolarTerm term)
{
    if (!instantYears.contains(year))
        throw yearOutOfRange(year);
    return yearInstants().get(year, [](std::int64_t y) {
        const double newYear = julianDay(y, 1, 1.0);
        const double longitudeAtNewYear = apparentSolarLongitude(newYear);
        YearInstants instants{};
        for (const SolarTerm each : allCases<SolarTerm>)
            instants[static_cast<std::size_t>(each)] =
                quickTermJDEFrom(newYear, longitudeAtNewYear, solarLongitude(each));
        return instants;
    })[static_cast<std::size_t>(term)];
}

CivilMoment civilInstant(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    return gregorian(localJulianDay(basis, termJDE(year, term)));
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

void forgetMemoizedYears() noexcept
{
    yearInstants().forget();
    TermTableCache& cache = termTableCache();
    const std::lock_guard lock(cache.mutex);
    cache.tables.clear();
}

std::optional<SolarTerm> term(CivilDate date, CalendarBasis basis)
{
    const std::int64_t year = date.year;
    if (!supportedYears.contains(year))
        return std::nullopt;
    const std::optional<std::int64_t> text = date.dayNumber();
    if (!text)
        return std::nullopt;
    {
        // Grids ask for every day: answer from the cached table without copying it.
        TermTableCache& cache = termTableCache();
        const std::lock_guard lock(cache.mutex);
        if (const auto table = cache.tables.find(termTableKey(year, basis)); table != cache.tables.end()) {
            const auto found = table->second.find(*text);
            return found != table->second.end() ? std::optional<SolarTerm>(found->second) : std::nullopt;
        }
    }
    const TermTable table = termTable(year, basis);
    if (const auto found = table.find(*text); found != table.end())
        return found->second;
    return std::nullopt;
}

CivilDate date(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    if (!overrideDate(year, term, basis) && !supportedYears.contains(year))
        throw yearOutOfRange(year);
    return civilDate(year, term, basis);
}

CivilMoment moment(std::int64_t year, SolarTerm term, CalendarBasis basis)
{
    if (!supportedYears.contains(year))
        throw yearOutOfRange(year);
    return civilInstant(year, term, basis);
}

std::optional<NextTerm> next(CivilDate after, CalendarBasis basis)
{
    const std::optional<std::int64_t> key = after.dayNumber();
    if (!key)
        return std::nullopt;
    // The given year, then the next; years outside the range are skipped (and the year after
    // the last one is never formed, so no input overflows).
    for (const std::int64_t year : {after.year, std::min(after.year, supportedYears.upperBound) + 1}) {
        if (!supportedYears.contains(year))
            continue;
        std::optional<std::pair<std::int64_t, SolarTerm>> best;
        for (const SolarTerm term : allCases<SolarTerm>) {
            const std::int64_t day = civilDayNumber(year, term, basis);
            if (day > *key && (!best || day < best->first))
                best.emplace(day, term);
        }
        if (best) {
            const CivilDate date = *CivilDate::fromDayNumber(best->first);
            return NextTerm{best->second, date.year, date.month, date.day};
        }
    }
    return std::nullopt;
}

} // namespace CalendarCore::SolarTermCalculator

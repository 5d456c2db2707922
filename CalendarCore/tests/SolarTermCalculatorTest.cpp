#include "CalendarCore/SolarTermCalculator.h"

#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/Vsop87Earth.h"

#include "support/Printers.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <future>
#include <limits>
#include <optional>
#include <vector>
#include <string_view>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::SolarTermCalculator {

namespace {

// Day number as the library defines it: the integer Julian day of the date's noon.
std::int64_t dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return static_cast<std::int64_t>(std::floor(julianDay(year, month, static_cast<double>(day)) + 0.5));
}

} // namespace

TEST(SolarTermCalculatorTimeScales, julianDayAndItsInverseAtJ2000)
{
    EXPECT_EQ(julianDay(2000, 1, 1.5), 2451545.0);
    EXPECT_EQ(gregorian(2451545.0), (CivilMoment{2000, 1, 1, 12.0}));
    EXPECT_EQ(dayNumberOf(2000, 1, 1), 2451545);
    EXPECT_EQ(dayNumberOf(1901, 1, 1), 2415386);
    EXPECT_EQ(dayNumberOf(2100, 12, 31), 2488434);
    EXPECT_EQ(julianDay(2024, 3, 1.0), 2460370.5);   // the midnight that begins the month
}

TEST(SolarTermCalculatorTimeScales, inverseIsProlepticGregorianBefore1582Too)
{
    EXPECT_EQ(gregorian(2299160.5), (CivilMoment{1582, 10, 15, 0.0}));
    EXPECT_EQ(gregorian(2299159.5), (CivilMoment{1582, 10, 14, 0.0}));   // not Julian 4 October
    EXPECT_EQ(julianDay(1582, 10, 4.0), 2299149.5);
    EXPECT_EQ(gregorian(2299149.5), (CivilMoment{1582, 10, 4, 0.0}));
}

TEST(SolarTermCalculatorTimeScales, everyDayOfTheRangeRoundTrips)
{
    double previous = julianDay(1900, 12, 31.0);
    for (std::int64_t year = 1901; year <= 2100; ++year) {
        for (std::int64_t month = 1; month <= 12; ++month) {
            for (std::int64_t day = 1; CivilDate{year, month, day}.ok(); ++day) {
                const double midnight = julianDay(year, month, static_cast<double>(day));
                ASSERT_EQ(midnight, previous + 1.0) << year << "-" << month << "-" << day;
                ASSERT_EQ(gregorian(midnight + 0.25), (CivilMoment{year, month, day, 6.0}));
                previous = midnight;
            }
        }
    }
}

TEST(SolarTermCalculatorTimeScales, hourKeepsTheFraction)
{
    const CivilMoment moment = gregorian(julianDay(1979, 1, 20.0 + 23.999 / 24.0));
    EXPECT_EQ(moment.day, 20);
    EXPECT_NEAR(moment.hour, 23.999, 1e-6);
}

TEST(SolarTermCalculatorTimeScales, deltaTPolynomialsAndTheirBounds)
{
    struct Case {
        std::string_view name;
        std::int64_t year;
        std::int64_t month;
        double seconds;
    };
    constexpr Case cases[] = {
        {"firstSupportedMonth", 1901, 1, -1.2918431282701737},
        {"lastMonthOfFirstPolynomial", 1919, 12, 21.17774622957114},
        {"firstMonthOfSecondPolynomial", 1920, 1, 21.235073450057932},
        {"before1941", 1940, 12, 24.754916201330982},
        {"from1941", 1941, 1, 24.797268089496473},
        {"before1961", 1960, 12, 33.53131478816881},
        {"from1961", 1961, 1, 33.594798592945274},
        {"before1986", 1985, 12, 54.84790133622644},
        {"from1986", 1986, 1, 54.89627599023825},
        {"j2000", 2000, 1, 63.87383281095924},
        {"before2005", 2004, 12, 64.70995596369826},
        {"from2005", 2005, 1, 64.68633720312503},
        {"before2050", 2049, 12, 92.96429845312514},
        {"from2050", 2050, 1, 93.0847888888886},
        {"lastSupportedMonth", 2100, 12, 204.99962222222254},
        {"from2150", 2150, 1, 328.56800555555526},
        {"before1900UsesFirstPolynomial", 1800, 6, -26198.073847297906},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_NEAR(deltaT(c.year, c.month), c.seconds, 1e-9 * std::max(1.0, std::fabs(c.seconds)));
    }
}

TEST(SolarTermCalculatorTimeScales, validityAndRange)
{
    struct Case {
        std::string_view name;
        std::int64_t year;
        std::int64_t month;
        std::int64_t day;
        bool valid;
    };
    constexpr Case cases[] = {
        {"centuryNotLeap", 1900, 2, 29, false}, {"fourHundredLeap", 2000, 2, 29, true},
        {"month13", 2024, 13, 1, false},        {"month0", 2024, 0, 1, false},
        {"april31", 2024, 4, 31, false},        {"day0", 2024, 1, 0, false},
        {"december31", 2024, 12, 31, true},     {"negativeDay", 2024, 1, -1, false},
        {"commonFebruary", 2023, 2, 29, false}, {"leapFebruary", 2024, 2, 29, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ((CivilDate{c.year, c.month, c.day}.ok()), c.valid);
    }
    EXPECT_EQ(supportedYears, (ClosedRange{1901, 2100}));
}

TEST(SolarTermCalculatorSolarPosition, seriesSum)
{
    EXPECT_EQ(evaluateSeries({}, 0.3), 0.0);
    const SeriesTerm l5[] = {{1, 3.14, 0}};
    const std::span<const SeriesTerm> onlyL5[] = {l5};
    EXPECT_EQ(evaluateSeries(onlyL5, 0.3), 1e-8 * std::cos(3.14));
    // Series i is scaled by tau^i.
    const SeriesTerm constant[] = {{1e8, 0, 0}};
    const std::span<const SeriesTerm> threePowers[] = {constant, constant, constant};
    EXPECT_DOUBLE_EQ(evaluateSeries(threePowers, 0.5), 1.0 + 0.5 + 0.25);
}

TEST(SolarTermCalculatorSolarPosition, earthAtMeeusExample25b)
{
    // 1992-10-13 0 h TD (Meeus, Astronomical Algorithms, example 25.b): the truncated series
    // sum to L = -43.63484796 rad; the complete series give R = 0.99760775 AU.
    const double tau = (2448908.5 - 2451545.0) / 365250.0;
    EXPECT_NEAR(evaluateSeries(Vsop87Earth::longitudeSeries, tau), -43.63484796, 1e-8);
    EXPECT_NEAR(heliocentricDistance(tau), 0.99760775, 2e-6);
    // Before J2000 the remainder keeps the negative sign.
    EXPECT_LT(heliocentricLongitude(tau), 0.0);
    EXPECT_GT(heliocentricLongitude(tau), -2.0 * 3.141592653589793);
    EXPECT_NEAR(heliocentricLongitude(tau) + 2.0 * 3.141592653589793, 19.907372 * 3.141592653589793 / 180.0, 1e-7);
    // Without FK5 and with the short nutation, 199 deg 54' 22" within two arc seconds.
    EXPECT_NEAR(apparentSolarLongitude(2448908.5), 199.906, 0.0006);
}

TEST(SolarTermCalculatorSolarPosition, nutationAtJ2000)
{
    const double degree = 0.017453292519943295;
    const double expected = (-17.20 * std::sin(125.04452 * degree) - 1.32 * std::sin(2 * 280.4665 * degree) -
                             0.23 * std::sin(2 * 218.3165 * degree) + 0.21 * std::sin(2 * 125.04452 * degree)) /
                            3600.0;
    EXPECT_NEAR(nutationInLongitude(0.0), expected, 1e-15);
    EXPECT_NEAR(nutationInLongitude(0.0), -0.0038976, 1e-7);
}

TEST(SolarTermCalculatorSolarPosition, apparentLongitudeStaysInRange)
{
    for (double jde = julianDay(1899, 1, 1.0); jde < julianDay(2102, 1, 1.0); jde += 7.3) {
        const double longitude = apparentSolarLongitude(jde);
        ASSERT_GE(longitude, 0.0) << jde;
        ASSERT_LT(longitude, 360.0) << jde;
    }
}

namespace {

void expectTermYearOutOfRange(const std::function<void()>& call, std::int64_t year)
{
    try {
        call();
        ADD_FAILURE() << "no error for " << year;
    } catch (const CalendarCoreError& error) {
        EXPECT_EQ(error, CalendarCoreError::yearOutOfRange(year, {1901, 2100}));
    }
}

} // namespace

TEST(SolarTermCalculatorTerms, publishedTableOf2024)
{
    // The dates that observatories publish for 2024 at UTC+8.
    constexpr std::string_view dates[24] = {
        "2024-01-06", "2024-01-20", "2024-02-04", "2024-02-19", "2024-03-05", "2024-03-20",
        "2024-04-04", "2024-04-19", "2024-05-05", "2024-05-20", "2024-06-05", "2024-06-21",
        "2024-07-06", "2024-07-22", "2024-08-07", "2024-08-22", "2024-09-07", "2024-09-22",
        "2024-10-08", "2024-10-23", "2024-11-07", "2024-11-22", "2024-12-06", "2024-12-21",
    };
    const TermTable table = termTable(2024, CalendarBasis::china);
    ASSERT_EQ(table.size(), 24u);
    for (const SolarTerm term : allCases<SolarTerm>) {
        SCOPED_TRACE(nameEnglish(term));
        const std::string_view expected = dates[rawValue(term)];
        const CivilDate day = date(2024, term, CalendarBasis::china);
        EXPECT_EQ(day.description(), expected);
        EXPECT_EQ(table.at(*day.dayNumber()), term);
    }
    // The winter solstice of 2024 was at 17:20:34 Beijing time.
    const CivilMoment solstice = moment(2024, SolarTerm::winterSolstice, CalendarBasis::china);
    EXPECT_NEAR(solstice.hour, 17.0 + 20.0 / 60.0 + 34.0 / 3600.0, 30.0 / 3600.0);
}

TEST(SolarTermCalculatorTerms, knifeEdgeDays)
{
    // china 1979 Major Cold: a second before midnight; the override moves the day, not the moment.
    const CivilMoment majorCold1979 = moment(1979, SolarTerm::majorCold, CalendarBasis::china);
    EXPECT_EQ(majorCold1979.date(), (CivilDate{1979, 1, 20}));
    EXPECT_GT(majorCold1979.hour, 23.9995);
    EXPECT_LT(majorCold1979.hour, 24.0);
    EXPECT_EQ(date(1979, SolarTerm::majorCold, CalendarBasis::china).description(), "1979-01-21");
    EXPECT_EQ(term({1979, 1, 21}, CalendarBasis::china), SolarTerm::majorCold);
    EXPECT_EQ(term({1979, 1, 20}, CalendarBasis::china), std::nullopt);
    // On the 9-hour clock the instant is already the 21st, 00:59:59.
    const CivilMoment japan = moment(1979, SolarTerm::majorCold, CalendarBasis::japan);
    EXPECT_EQ(japan.day, 21);
    EXPECT_NEAR(japan.hour, majorCold1979.hour - 23.0, 1e-7);   // Julian days resolve about 40 us
    EXPECT_EQ(date(1979, SolarTerm::majorCold, CalendarBasis::japan).description(), "1979-01-21");

    // china 1917 Major Snow: the table keeps the override although the instant is the 8th.
    EXPECT_EQ(moment(1917, SolarTerm::majorSnow, CalendarBasis::china).day, 8);
    EXPECT_EQ(term({1917, 12, 7}, CalendarBasis::china), SolarTerm::majorSnow);
    EXPECT_EQ(term({1917, 12, 8}, CalendarBasis::japan), SolarTerm::majorSnow);

    // korea 1912 Minor Snow: 00:48 on the 9-hour clock, no override consulted.
    const CivilMoment korea = moment(1912, SolarTerm::minorSnow, CalendarBasis::korea);
    EXPECT_EQ(korea.date(), (CivilDate{1912, 11, 23}));
    EXPECT_NEAR(korea.hour, 0.8, 0.02);
    EXPECT_EQ(date(1912, SolarTerm::minorSnow, CalendarBasis::korea).description(), "1912-11-23");
    EXPECT_EQ(date(1912, SolarTerm::minorSnow, CalendarBasis::china).description(), "1912-11-23");
    EXPECT_EQ(moment(1912, SolarTerm::minorSnow, CalendarBasis::china).day, 22);
}

TEST(SolarTermCalculatorTerms, koreaFollowsItsClock)
{
    // Korea ran at UTC+8:30 from 1954-03-21 to 1961-08-09: half an hour after china.
    const CivilMoment china = moment(1958, SolarTerm::summerSolstice, CalendarBasis::china);
    const CivilMoment korea = moment(1958, SolarTerm::summerSolstice, CalendarBasis::korea);
    EXPECT_NEAR(julianDay(korea.year, korea.month, korea.day + korea.hour / 24.0) -
                    julianDay(china.year, china.month, china.day + china.hour / 24.0),
                0.5 / 24.0, 1e-9);
    const CivilMoment korea1930 = moment(1930, SolarTerm::summerSolstice, CalendarBasis::korea);
    const CivilMoment japan1930 = moment(1930, SolarTerm::summerSolstice, CalendarBasis::japan);
    EXPECT_EQ(korea1930, japan1930);
}

TEST(SolarTermCalculatorTerms, termOnDay)
{
    EXPECT_EQ(term({2024, 12, 21}, CalendarBasis::china), SolarTerm::winterSolstice);
    EXPECT_EQ(term({2024, 12, 20}, CalendarBasis::china), std::nullopt);
    EXPECT_EQ(term({2024, 2, 4}, CalendarBasis::korea), SolarTerm::startOfSpring);
    for (const CalendarBasis basis : allCases<CalendarBasis>) {
        SCOPED_TRACE(rawValue(basis));
        EXPECT_EQ(term({1900, 12, 22}, basis), std::nullopt);
        EXPECT_EQ(term({2101, 1, 5}, basis), std::nullopt);
        EXPECT_EQ(term({2024, 13, 1}, basis), std::nullopt);
    }
}

TEST(SolarTermCalculatorTerms, nextTermAfterADay)
{
    EXPECT_EQ(next({2024, 12, 21}, CalendarBasis::china), (NextTerm{SolarTerm::minorCold, 2025, 1, 5}));
    EXPECT_EQ(next({2024, 12, 20}, CalendarBasis::china), (NextTerm{SolarTerm::winterSolstice, 2024, 12, 21}));
    EXPECT_EQ(next({2024, 1, 1}, CalendarBasis::japan), (NextTerm{SolarTerm::minorCold, 2024, 1, 6}));
    // The override counts: after 1979-01-20 the china Major Cold is the 21st.
    EXPECT_EQ(next({1979, 1, 20}, CalendarBasis::china), (NextTerm{SolarTerm::majorCold, 1979, 1, 21}));
    EXPECT_EQ(next({1900, 12, 31}, CalendarBasis::china), (NextTerm{SolarTerm::minorCold, 1901, 1, 6}));
    for (const CalendarBasis basis : allCases<CalendarBasis>) {
        SCOPED_TRACE(rawValue(basis));
        EXPECT_EQ(next({2100, 12, 22}, basis), std::nullopt);
        EXPECT_EQ(next({2101, 1, 1}, basis), std::nullopt);
        EXPECT_EQ(next({std::numeric_limits<std::int64_t>::max(), 1, 1}, basis), std::nullopt);
        EXPECT_EQ(next({std::numeric_limits<std::int64_t>::min(), 1, 1}, basis), std::nullopt);
        ASSERT_TRUE(next({2100, 12, 1}, basis).has_value());
        EXPECT_EQ(next({2100, 12, 1}, basis)->term, SolarTerm::majorSnow);
    }
}

TEST(SolarTermCalculatorTerms, yearsOutsideTheRangeThrow)
{
    expectTermYearOutOfRange([] { (void)date(1900, SolarTerm::minorCold, CalendarBasis::china); }, 1900);
    expectTermYearOutOfRange([] { (void)date(2101, SolarTerm::minorCold, CalendarBasis::korea); }, 2101);
    expectTermYearOutOfRange([] { (void)moment(2101, SolarTerm::winterSolstice, CalendarBasis::japan); }, 2101);
    expectTermYearOutOfRange([] { (void)moment(1900, SolarTerm::winterSolstice, CalendarBasis::china); }, 1900);
    expectTermYearOutOfRange([] { (void)civilInstant(1899, SolarTerm::winterSolstice, CalendarBasis::china); }, 1899);
    expectTermYearOutOfRange([] { (void)civilInstant(2102, SolarTerm::minorCold, CalendarBasis::china); }, 2102);
    // The neighbours' solstices stay reachable.
    EXPECT_EQ(civilInstant(1900, SolarTerm::winterSolstice, CalendarBasis::china).month, 12);
    EXPECT_EQ(civilInstant(2101, SolarTerm::minorCold, CalendarBasis::china).month, 1);
    EXPECT_TRUE(termTable(1900, CalendarBasis::china).empty());
    EXPECT_TRUE(termTable(2101, CalendarBasis::korea).empty());
}

TEST(SolarTermCalculatorTerms, termInstantHitsItsLongitude)
{
    for (const std::int64_t year : {1901, 1979, 2024, 2100}) {
        for (const SolarTerm term : allCases<SolarTerm>) {
            SCOPED_TRACE(std::to_string(year) + " " + std::string(nameEnglish(term)));
            const double longitude = apparentSolarLongitude(termJDE(year, solarLongitude(term)));
            const double error = std::remainder(longitude - solarLongitude(term), 360.0);
            EXPECT_LT(std::fabs(error), 1e-8);
        }
    }
}

// The per-year instants come from a quicker search that must give the plain search's double, bit for
// bit, for every term of every year it serves: dates seconds from midnight depend on it.
TEST(SolarTermCalculatorTerms, memoizedInstantsEqualThePlainSearchBitForBit)
{
    for (std::int64_t year = supportedYears.lowerBound - 1; year <= supportedYears.upperBound + 1; ++year) {
        for (const SolarTerm term : allCases<SolarTerm>) {
            SCOPED_TRACE(std::to_string(year) + " " + std::string(nameEnglish(term)));
            ASSERT_EQ(std::bit_cast<std::uint64_t>(termJDE(year, term)),
                      std::bit_cast<std::uint64_t>(termJDE(year, solarLongitude(term))));
        }
    }
}

TEST(SolarTermCalculatorTerms, everyTermOfEveryYearForEveryBasis)
{
    for (const CalendarBasis basis : allCases<CalendarBasis>) {
        for (std::int64_t year = supportedYears.lowerBound; year <= supportedYears.upperBound; ++year) {
            SCOPED_TRACE(std::to_string(year) + "-" + std::string(rawValue(basis)));
            const TermTable table = termTable(year, basis);
            ASSERT_EQ(table.size(), 24u);
            std::string previous;
            for (const SolarTerm term : allCases<SolarTerm>) {
                const std::string text = date(year, term, basis).description();
                ASSERT_GT(text, previous) << nameEnglish(term);
                ASSERT_EQ(table.at(*date(year, term, basis).dayNumber()), term);
                // Term k falls in month k / 2 + 1: sectional terms early in it, principal ones late.
                const std::int64_t month = std::stoll(text.substr(5, 2));
                const std::int64_t day = std::stoll(text.substr(8, 2));
                ASSERT_EQ(text.substr(0, 4), std::to_string(year));
                ASSERT_EQ(month, rawValue(term) / 2 + 1) << text;
                if (isMonthBoundary(term))
                    ASSERT_TRUE(day >= 3 && day <= 9) << text;
                else
                    ASSERT_TRUE(day >= 18 && day <= 24) << text;
                previous = text;
            }
        }
    }
}

TEST(SolarTermCalculatorTerms, cachedTablesAreEqualAndConcurrentFirstRequestsAgree)
{
    const TermTable first = termTable(2061, CalendarBasis::korea);
    EXPECT_EQ(termTable(2061, CalendarBasis::korea), first);
    std::vector<std::future<TermTable>> requests;
    for (int i = 0; i < 8; ++i)
        requests.push_back(std::async(std::launch::async, [] { return termTable(2062, CalendarBasis::japan); }));
    std::vector<TermTable> tables;
    for (auto& request : requests)
        tables.push_back(request.get());
    for (const TermTable& table : tables)
        EXPECT_EQ(table, tables.front());
    EXPECT_EQ(tables.front(), termTable(2062, CalendarBasis::japan));
    EXPECT_EQ(tables.front().size(), 24u);
}

// The Julian day of a date too far out to form throws instead of overflowing.
TEST(SolarTermCalculatorTimeScales, julianDayRefusesDatesItCannotForm)
{
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    struct Case { std::string_view name; std::int64_t year; std::int64_t month; double day; std::optional<CalendarCoreError> error; };
    const Case cases[] = {
        {"lenientMonth",  2024, 13, 1.0, std::nullopt},
        {"int64MinYear",  int64Min, 1, 1.0, CalendarCoreError::valueOutOfRange("year", int64Min, julianDayYears)},
        {"int64MaxYear",  int64Max, 1, 1.0, CalendarCoreError::valueOutOfRange("year", int64Max, julianDayYears)},
        {"int64MinMonth", 2024, int64Min, 1.0, CalendarCoreError::invalidGregorianDate({2024, int64Min, 1})},
        {"hugeDay",       2024, 1, 1e300, CalendarCoreError::invalidGregorianDate({2024, 1, 1'000'000'000'000'000})},
        {"notANumberDay", 2024, 1, std::numeric_limits<double>::quiet_NaN(), CalendarCoreError::invalidGregorianDate({2024, 1, 0})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { static_cast<void>(julianDay(c.year, c.month, c.day)); }), c.error);
    }
    EXPECT_EQ(julianDay(2024, 13, 1.0), julianDay(2025, 1, 1.0));
}

} // namespace CalendarCore::SolarTermCalculator

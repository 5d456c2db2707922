#include "CalendarCore/SolarTermCalculator.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>

using namespace CalendarCore;
using namespace CalendarCore::SolarTermCalculator;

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

TEST(SolarTermCalculatorTimeScales, inverseFollowsJulianCalendarBefore1582)
{
    EXPECT_EQ(gregorian(2299160.5), (CivilMoment{1582, 10, 15, 0.0}));
    EXPECT_EQ(gregorian(2299159.5), (CivilMoment{1582, 10, 4, 0.0}));   // Julian 4 October
    EXPECT_EQ(julianDay(1582, 10, 4.0), 2299149.5);                    // proleptic Gregorian
}

TEST(SolarTermCalculatorTimeScales, everyDayOfTheRangeRoundTrips)
{
    double previous = julianDay(1900, 12, 31.0);
    for (std::int64_t year = 1901; year <= 2100; ++year) {
        for (std::int64_t month = 1; month <= 12; ++month) {
            for (std::int64_t day = 1; isValidGregorianDate(year, month, day); ++day) {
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
        EXPECT_EQ(isValidGregorianDate(c.year, c.month, c.day), c.valid);
    }
    EXPECT_EQ(supportedYears, (ClosedRange{1901, 2100}));
}

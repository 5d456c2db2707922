#include "CalendarCore/CalendarBasis.h"

#include "CalendarCore/SolarTermCalculator.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <unordered_set>

using namespace CalendarCore;

TEST(CalendarBasis, rawValuesAndCases)
{
    EXPECT_EQ(allCases<CalendarBasis>.size(), 3u);
    EXPECT_EQ(allCases<CalendarBasis>[0], CalendarBasis::china);
    EXPECT_EQ(allCases<CalendarBasis>[2], CalendarBasis::korea);
    for (const CalendarBasis basis : allCases<CalendarBasis>)
        EXPECT_EQ(fromRawValue<CalendarBasis>(rawValue(basis)), basis);
    EXPECT_EQ(rawValue(CalendarBasis::japan), "japan");
    EXPECT_EQ(fromRawValue<CalendarBasis>("Japan"), std::nullopt);   // exact match only
    EXPECT_EQ(fromRawValue<CalendarBasis>(""), std::nullopt);
    const std::unordered_set<CalendarBasis> hashed(allCases<CalendarBasis>.begin(), allCases<CalendarBasis>.end());
    EXPECT_EQ(hashed.size(), 3u);
}

TEST(CalendarBasis, koreaClockChangesAtItsBoundaries)
{
    struct Case {
        std::string_view name;
        double julianDayUT;
        double hours;
    };
    const Case cases[] = {
        {"before1912", std::nextafter(2419402.1666666665, 0.0), 8.0},
        {"at1912", 2419402.1666666665, 9.0},
        {"before1954", std::nextafter(2434822.125, 0.0), 9.0},
        {"at1954", 2434822.125, 8.5},
        {"before1961", std::nextafter(2437521.1458333335, 0.0), 8.5},
        {"at1961", 2437521.1458333335, 9.0},
        {"today", 2460676.5, 9.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(utcOffsetHours(CalendarBasis::korea, c.julianDayUT), c.hours);
        EXPECT_EQ(utcOffsetHours(CalendarBasis::china, c.julianDayUT), 8.0);
        EXPECT_EQ(utcOffsetHours(CalendarBasis::japan, c.julianDayUT), 9.0);
    }
    // The boundaries are the first instants of the new clock's civil day.
    EXPECT_EQ(2419402.1666666665, 2419402.5 - 8.0 / 24.0);
    EXPECT_EQ(2437521.1458333335, 2437521.5 - 8.5 / 24.0);
}

TEST(CalendarBasis, localJulianDaySubtractsDeltaTAtTheInstantThenAddsTheClock)
{
    const double jde = 2451545.0;
    const double ut = jde - SolarTermCalculator::deltaT(2000, 1) / 86400.0;
    EXPECT_EQ(localJulianDay(CalendarBasis::china, jde), ut + 8.0 / 24.0);
    EXPECT_EQ(localJulianDay(CalendarBasis::japan, jde), ut + 9.0 / 24.0);
    // Delta T comes from the TT instant's month: the last instant of January uses January's.
    const double endOfJanuary = SolarTermCalculator::julianDay(2000, 1, 32.0) - 1e-6;
    EXPECT_EQ(localJulianDay(CalendarBasis::china, endOfJanuary),
              endOfJanuary - SolarTermCalculator::deltaT(2000, 1) / 86400.0 + 8.0 / 24.0);
    // Korea in 1955 ran at UTC+8:30.
    const double jde1955 = SolarTermCalculator::julianDay(1955, 6, 1.0);
    EXPECT_EQ(localJulianDay(CalendarBasis::korea, jde1955),
              jde1955 - SolarTermCalculator::deltaT(1955, 6) / 86400.0 + 8.5 / 24.0);
}

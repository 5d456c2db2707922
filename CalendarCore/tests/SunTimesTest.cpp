#include "CalendarCore/SunTimes.h"

#include "CalendarCore/SolarTermCalculator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string_view>

using namespace CalendarCore;
using PolarState = SunTimes::Times::PolarState;

namespace {

// 12:00 of the local clock of a date, in TT, as the sun times take it.
double localNoonTT(int year, int month, int day, int utcOffsetMinutes)
{
    return SolarTermCalculator::julianDay(year, month, day + 0.5) - utcOffsetMinutes / 1440.0 +
           SolarTermCalculator::deltaT(year, month) / 86400.0;
}

} // namespace

TEST(SunTimesTest, equatorAtTheEquinoxHasHalfADayAndAHorizonMargin)
{
    const auto times = SunTimes::times({2024, 3, 20}, 0.0, 0.0, 0);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->polarState, PolarState::normal);
    ASSERT_TRUE(times->sunrise && times->sunset);
    // An hour angle of about 90.83 degrees either side of noon.
    EXPECT_NEAR(static_cast<double>(times->solarNoon - *times->sunrise), 363.0, 1.5);
    EXPECT_NEAR(static_cast<double>(*times->sunset - times->solarNoon), 363.0, 1.5);
    EXPECT_NEAR(static_cast<double>(times->daylightMinutes), 727.0, 1.5);
    EXPECT_EQ(times->daylightMinutes, *times->sunset - *times->sunrise);
}

TEST(SunTimesTest, highArcticHasMidnightSunInJuneAndPolarNightInDecember)
{
    const auto june = SunTimes::times({2024, 6, 21}, 80.0, 0.0, 0);
    ASSERT_TRUE(june);
    EXPECT_EQ(june->polarState, PolarState::midnightSun);
    EXPECT_EQ(june->sunrise, std::nullopt);
    EXPECT_EQ(june->sunset, std::nullopt);
    EXPECT_EQ(june->daylightMinutes, 1440);
    EXPECT_NEAR(static_cast<double>(june->solarNoon), 722.0, 2.0);

    const auto december = SunTimes::times({2024, 12, 21}, 80.0, 0.0, 0);
    ASSERT_TRUE(december);
    EXPECT_EQ(december->polarState, PolarState::polarNight);
    EXPECT_EQ(december->sunrise, std::nullopt);
    EXPECT_EQ(december->daylightMinutes, 0);

    const auto pole = SunTimes::times({2024, 6, 21}, 90.0, 0.0, 0);
    ASSERT_TRUE(pole);
    EXPECT_EQ(pole->polarState, PolarState::midnightSun);
    const auto southPole = SunTimes::times({2024, 6, 21}, -90.0, 180.0, 0);
    ASSERT_TRUE(southPole);
    EXPECT_EQ(southPole->polarState, PolarState::polarNight);
}

// Near an equinox the declination moves fastest and, far north, the hour angle follows it most
// steeply: the Sun's position at noon alone puts rise and set two to four minutes early or late,
// so these pin the second pass, which takes the position again at the first estimate.
// Expected values: the NOAA Solar Calculator equations (NOAA Global Monitoring Laboratory,
// "General Solar Position Calculations", after Meeus), evaluated at the crossing instant and
// iterated to convergence; the noon-only figures are those equations at local noon alone.
TEST(SunTimesTest, highLatitudeEquinoxRiseAndSetToTheMinute)
{
    struct Case {
        std::string_view name;
        CivilDate date;
        double latitude;
        double longitude;
        std::int64_t utcOffsetMinutes;
        std::int64_t sunrise;   // minutes after local midnight
        std::int64_t sunset;
    };
    constexpr Case cases[] = {
        // Converged 340.120 and 1112.968 minutes; from noon alone 338.005 and 1110.990.
        {"longyearbyenMarch", {2024, 3, 21}, 78.2232, 15.6267, 60, 5 * 60 + 40, 18 * 60 + 33},
        // Converged 347.735 and 1132.130 minutes; from noon alone 344.383 and 1128.878.
        {"alertMarch", {2024, 3, 20}, 82.5018, -62.3481, -240, 5 * 60 + 48, 18 * 60 + 52},
        // Converged 391.304 and 1144.933 minutes; from noon alone 393.182 and 1146.973.
        {"longyearbyenSeptember", {2024, 9, 22}, 78.2232, 15.6267, 120, 6 * 60 + 31, 19 * 60 + 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto times = SunTimes::times(c.date, c.latitude, c.longitude, c.utcOffsetMinutes);
        ASSERT_TRUE(times);
        EXPECT_EQ(times->polarState, PolarState::normal);
        EXPECT_EQ(times->sunrise, c.sunrise);
        EXPECT_EQ(times->sunset, c.sunset);
    }
}

// Delta T is modelled for 1900...2150 only; outside, the clock times would be minutes to hours off.
TEST(SunTimesTest, yearsOutsideTheDeltaTModelGiveNoTimes)
{
    struct Case { std::string_view name; CivilDate date; bool hasTimes; };
    constexpr Case cases[] = {
        {"firstModelledDay",  {1900, 1, 1},   true},
        {"lastModelledDay",   {2150, 12, 31}, true},
        {"dayBefore",         {1899, 12, 31}, false},
        {"dayAfter",          {2151, 1, 1},   false},
        {"year1800",          {1800, 6, 21},  false},
        {"monthRunsIntoIt",   {1899, 13, 1},  true},    // January 1900
        {"dayRunsOutOfIt",    {2150, 12, 32}, false},   // 1 January 2151
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SunTimes::times(c.date, 51.5, 0.0, 0).has_value(), c.hasTimes);
    }
}

TEST(SunTimesTest, londonMidsummerMatchesPublishedTimes)
{
    // 2024-06-21 in London (BST): sunrise 04:43, sunset 21:21.
    const auto times = SunTimes::times({2024, 6, 21}, 51.5074, -0.1278, 60);
    ASSERT_TRUE(times);
    EXPECT_NEAR(static_cast<double>(*times->sunrise), 4 * 60 + 43, 1.5);
    EXPECT_NEAR(static_cast<double>(*times->sunset), 21 * 60 + 21, 1.5);
}

TEST(SunTimesTest, placeWestOfItsZoneKeepsTimesPastMidnight)
{
    const auto times = SunTimes::times({2024, 6, 21}, 60.0, -120.0, -300);
    ASSERT_TRUE(times);
    EXPECT_NEAR(static_cast<double>(times->solarNoon), 900.0, 5.0);
    ASSERT_TRUE(times->sunset);
    EXPECT_GT(*times->sunset, 1440);   // the next local day, not folded back
}

TEST(SunTimesTest, solarNoonOnTheZoneMeridianIsNoonLessTheEquationOfTime)
{
    const auto times = SunTimes::times({2024, 11, 3}, 31.0, 120.0, 480);
    ASSERT_TRUE(times);
    EXPECT_EQ(times->solarNoon, std::llround(720.0 - SunTimes::equationOfTimeMinutes(localNoonTT(2024, 11, 3, 480))));
}

TEST(SunTimesTest, equationOfTimeAndObliquityMatchKnownValues)
{
    // The equation of time peaks near +16.4 minutes in early November and -14.2 in mid February.
    EXPECT_NEAR(SunTimes::equationOfTimeMinutes(localNoonTT(2024, 11, 3, 0)), 16.4, 0.2);
    EXPECT_NEAR(SunTimes::equationOfTimeMinutes(localNoonTT(2024, 2, 11, 0)), -14.2, 0.2);
    // Meeus example 22.a, 1987-04-10 0h TD: true obliquity 23 deg 26' 36.85".
    EXPECT_NEAR(SunTimes::obliquity(2446895.5), 23.0 + 26.0 / 60.0 + 36.85 / 3600.0, 0.3 / 3600.0);
    EXPECT_EQ(SunTimes::horizonAltitude, -0.8333);
    EXPECT_NEAR(std::sin(SunTimes::horizonAltitude * 0.017453292519943295), SunTimes::sinHorizonAltitude, 1e-17);
}

TEST(SunTimesTest, coordinatesFromOutsideOutOfRangeGiveNoTimes)
{
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double infinity = std::numeric_limits<double>::infinity();
    struct Case {
        std::string_view name;
        double latitude;
        double longitude;
        std::int64_t offset;
        std::int64_t year;
    };
    constexpr Case cases[] = {
        {"latitudeNaN", nan, 0.0, 0, 2024},
        {"longitudeNaN", 10.0, nan, 0, 2024},
        {"latitudeInfinite", infinity, 0.0, 0, 2024},
        {"longitudeMinusInfinite", 10.0, -infinity, 0, 2024},
        {"latitudeBeyondPole", 90.0001, 0.0, 0, 2024},
        {"longitudeBeyondDateLine", 10.0, -180.5, 0, 2024},
        {"offsetOfDays", 10.0, 10.0, 100'000, 2024},
        {"offsetMinimum", 10.0, 10.0, std::numeric_limits<std::int64_t>::min(), 2024},
        {"yearAbsurd", 10.0, 10.0, 0, std::numeric_limits<std::int64_t>::max()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SunTimes::times({c.year, 6, 1}, c.latitude, c.longitude, c.offset), std::nullopt);
    }
    EXPECT_TRUE(SunTimes::times({2024, 6, 1}, -90.0, -180.0, -1440));
    EXPECT_TRUE(SunTimes::times({2024, 6, 1}, 90.0, 180.0, 1440));
}

TEST(SunTimesTest, polarStatesAndHashFollowTheirRawValues)
{
    EXPECT_EQ(fromRawValue<PolarState>("midnightSun"), PolarState::midnightSun);
    EXPECT_EQ(fromRawValue<PolarState>("MidnightSun"), std::nullopt);
    EXPECT_EQ(rawValue(PolarState::polarNight), "polarNight");

    const SunTimes::Times absent{std::nullopt, std::nullopt, 720, 0, PolarState::polarNight};
    const SunTimes::Times zero{0, 0, 720, 0, PolarState::polarNight};
    EXPECT_NE(absent, zero);
    EXPECT_EQ(std::hash<SunTimes::Times>{}(absent), std::hash<SunTimes::Times>{}(SunTimes::Times(absent)));
    EXPECT_NE(std::hash<SunTimes::Times>{}(absent), std::hash<SunTimes::Times>{}(zero));
}

#include "CalendarCore/CivilTime.h"

#include "CalendarCore/FixedOffsetTimeZone.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CalendarCore/SystemTimeZone.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace CalendarCore;
using SolarTermCalculator::deltaT;
using SolarTermCalculator::julianDay;

namespace {

constexpr double secondsPerDay = 86400.0;

// JDE of a UT instant given as a date and seconds after its midnight.
double jdeOfUT(std::int64_t year, std::int64_t month, std::int64_t day, double seconds)
{
    return julianDay(year, month, static_cast<double>(day) + seconds / secondsPerDay) +
           deltaT(year, month) / secondsPerDay;
}

std::unique_ptr<SystemTimeZone> civilZoneNamed(std::string_view name)
{
    auto zone = SystemTimeZone::named(name);
    EXPECT_NE(zone, nullptr) << name;
    return zone;
}

} // namespace

TEST(CivilTime, utc8IsOneFixedZone)
{
    EXPECT_EQ(&CivilTime::utc8(), &CivilTime::utc8());
    EXPECT_EQ(CivilTime::utc8().offsetSeconds(0), 28800);
    EXPECT_EQ(CivilTime::utc8().offsetSeconds(-4'000'000'000), 28800);
}

TEST(CivilTime, civilDateTurnsAtLocalMidnight)
{
    // 15:59:59 UT is 23:59:59 at UTC+8; two seconds later it is the next day.
    EXPECT_EQ(CivilTime::civil(jdeOfUT(2024, 1, 1, 16 * 3600 - 1), CivilTime::utc8()), (CivilDate{2024, 1, 1}));
    EXPECT_EQ(CivilTime::civil(jdeOfUT(2024, 1, 1, 16 * 3600 + 1), CivilTime::utc8()), (CivilDate{2024, 1, 2}));
    const FixedOffsetTimeZone utc(0);
    EXPECT_EQ(CivilTime::civil(jdeOfUT(2024, 1, 1, 16 * 3600 + 1), utc), (CivilDate{2024, 1, 1}));
    const auto seoul = civilZoneNamed("Asia/Seoul");
    ASSERT_NE(seoul, nullptr);
    EXPECT_EQ(CivilTime::civil(jdeOfUT(2024, 1, 1, 15 * 3600 + 1), *seoul), (CivilDate{2024, 1, 2}));
}

TEST(CivilTime, civilOfNonFiniteInstantIsAbsent)
{
    EXPECT_EQ(CivilTime::civil(std::numeric_limits<double>::quiet_NaN(), CivilTime::utc8()), std::nullopt);
    EXPECT_EQ(CivilTime::civil(std::numeric_limits<double>::infinity(), CivilTime::utc8()), std::nullopt);
}

TEST(CivilTime, noonAndStartOfDayAtUtc8)
{
    EXPECT_DOUBLE_EQ(CivilTime::ttNoon({2024, 1, 1}, CivilTime::utc8()), jdeOfUT(2024, 1, 1, 4 * 3600));
    EXPECT_DOUBLE_EQ(CivilTime::ttStartOfDay({2024, 1, 1}, CivilTime::utc8()),
                     julianDay(2023, 12, 31.0 + 16.0 / 24.0) + deltaT(2024, 1) / secondsPerDay);
}

TEST(CivilTime, outOfRangeComponentsAreNormalisedLeniently)
{
    struct Case {
        std::string_view name;
        std::int64_t year;
        std::int64_t month;
        std::int64_t day;
        CivilDate normalised;
    };
    constexpr Case cases[] = {
        {"april31", 2024, 4, 31, {2024, 5, 1}},
        {"february30", 2023, 2, 30, {2023, 3, 2}},
        {"month13", 2024, 13, 1, {2025, 1, 1}},
        {"month0", 2024, 0, 15, {2023, 12, 15}},
        {"day0", 2024, 1, 0, {2023, 12, 31}},
        {"day400", 2024, 1, 400, {2025, 2, 3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Delta T stays that of the month as given.
        const double lenient = CivilTime::ttNoon({c.year, c.month, c.day}, CivilTime::utc8()) -
                               deltaT(c.year, c.month) / secondsPerDay;
        const double expected = CivilTime::ttNoon(c.normalised,
                                                  CivilTime::utc8()) -
                                deltaT(c.normalised.year, c.normalised.month) / secondsPerDay;
        EXPECT_DOUBLE_EQ(lenient, expected);
        EXPECT_EQ(CivilTime::civil(CivilTime::ttNoon({c.year, c.month, c.day}, CivilTime::utc8()), CivilTime::utc8()),
                  c.normalised);
    }
}

TEST(CivilTime, dateTooFarOutFallsBackToTheEpoch)
{
    const std::int64_t year = 5'000'000'000;   // beyond the span CivilDate covers
    EXPECT_EQ(CivilTime::ttNoon({year, 1, 1}, CivilTime::utc8()), 2440587.5 + deltaT(year, 1) / secondsPerDay);
    // The start of the UTC+8 day that holds the epoch: 1969-12-31 16:00 UT.
    EXPECT_DOUBLE_EQ(CivilTime::ttStartOfDay({year, 1, 1}, CivilTime::utc8()),
                     2440587.5 - 8.0 / 24.0 + deltaT(year, 1) / secondsPerDay);
}

TEST(CivilTime, startOfDayWhoseMidnightIsSkipped)
{
    // Sao Paulo moved its clocks from 00:00 to 01:00 (UTC-2) on 2018-11-04.
    const auto saoPaulo = civilZoneNamed("America/Sao_Paulo");
    ASSERT_NE(saoPaulo, nullptr);
    EXPECT_DOUBLE_EQ(CivilTime::ttStartOfDay({2018, 11, 4}, *saoPaulo), jdeOfUT(2018, 11, 4, 3 * 3600));
    EXPECT_DOUBLE_EQ(CivilTime::ttStartOfDay({2018, 11, 5}, *saoPaulo), jdeOfUT(2018, 11, 5, 2 * 3600));
    EXPECT_DOUBLE_EQ(CivilTime::ttNoon({2018, 11, 4}, *saoPaulo), jdeOfUT(2018, 11, 4, 14 * 3600));
}

TEST(SystemTimeZone, gapsAndOverlapsAreExplicit)
{
    const auto newYork = civilZoneNamed("America/New_York");
    ASSERT_NE(newYork, nullptr);
    EXPECT_EQ(newYork->name(), "America/New_York");
    using Kind = TimeZone::LocalTime::Kind;
    // 2024-03-10 02:30 does not exist: read at EST it is 07:30 UT; the change was at 07:00 UT.
    const std::int64_t march10 = 1710028800;   // 2024-03-10T00:00:00 counted as UTC
    EXPECT_EQ(newYork->localTime(march10 + 9000), (TimeZone::LocalTime{Kind::skipped, march10 + 27000, march10 + 25200}));
    // 2024-11-03 01:30 happens twice: 05:30 UT (EDT) and 06:30 UT (EST).
    const std::int64_t november3 = 1730592000;
    EXPECT_EQ(newYork->localTime(november3 + 5400),
              (TimeZone::LocalTime{Kind::repeated, november3 + 19800, november3 + 23400}));
    EXPECT_EQ(newYork->localTime(november3 + 43200),
              (TimeZone::LocalTime{Kind::unique, november3 + 61200, november3 + 61200}));
    EXPECT_EQ(newYork->offsetSeconds(march10), -5 * 3600);
    EXPECT_EQ(newYork->offsetSeconds(march10 + 86400), -4 * 3600);
    EXPECT_EQ(SystemTimeZone::named("Not/AZone"), nullptr);
}

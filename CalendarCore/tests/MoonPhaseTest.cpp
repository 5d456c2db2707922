#include "MoonPhase.h"
#include "CalendarCore/LunarCalendar.h"

#include "CalendarCore/SolarTermCalculator.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string_view>

using namespace CalendarCore;

namespace {

constexpr double moonSecondsPerDay = 86400.0;

// Seconds from the nearest local midnight to a local Julian day: negative before it.
double secondsFromMidnight(double localJulianDay)
{
    const double sinceMidnight = localJulianDay + 0.5 - std::floor(localJulianDay + 0.5);
    return (sinceMidnight < 0.5 ? sinceMidnight : sinceMidnight - 1.0) * moonSecondsPerDay;
}

} // namespace

TEST(MoonPhaseTest, dayNumbersAreJulianDayNumbersOfNoon)
{
    EXPECT_EQ((*CivilDate{2000, 1, 1}.dayNumber()), 2451545);
    EXPECT_EQ((*CivilDate{1901, 1, 1}.dayNumber()), 2415386);
    EXPECT_EQ((*CivilDate{2100, 12, 31}.dayNumber()), 2488434);
    EXPECT_EQ(*CivilDate::fromDayNumber(2451545), (CivilDate{2000, 1, 1}));
    EXPECT_EQ(*CivilDate::fromDayNumber(2488434), (CivilDate{2100, 12, 31}));
}

TEST(MoonPhaseTest, dayNumberAndDateRoundTripEveryDayOf1900To2101)
{
    std::int64_t dayNumber = (*CivilDate{1900, 1, 1}.dayNumber());
    for (std::int64_t year = 1900; year <= 2101; ++year) {
        for (std::int64_t month = 1; month <= 12; ++month) {
            for (std::int64_t day = 1; CivilDate{year, month, day}.ok(); ++day) {
                ASSERT_EQ((*CivilDate{year, month, day}.dayNumber()), dayNumber) << year << '-' << month << '-' << day;
                ASSERT_EQ(*CivilDate::fromDayNumber(dayNumber), (CivilDate{year, month, day}));
                ++dayNumber;
            }
        }
    }
}

TEST(MoonPhaseTest, newMoonInstantsMatchWorkedValues)
{
    // Meeus, Astronomical Algorithms, example 49.a: the new moon of 1977 February, k = -283.
    EXPECT_NEAR(MoonPhase::newMoonJDE(-283), 2443192.65118, 1e-5);
    // k = 0: 2000-01-06 18:14:46 TT.
    EXPECT_NEAR(MoonPhase::newMoonJDE(0), 2451550.2603, 1e-4);
    EXPECT_EQ(MoonPhase::newMoonDayJDN(0, CalendarBasis::china), 2451551);   // 02:14 on 2000-01-07
}

TEST(MoonPhaseTest, utc8ClockAndChinaClockAgree)
{
    for (const std::int64_t k : {-1226, -1053, 0, 714, 1262}) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(MoonPhase::newMoonJDUTC8(k), MoonPhase::newMoonLocalJD(k, CalendarBasis::china), 1e-9);
    }
}

TEST(MoonPhaseTest, chinaTakesThePromulgatedDaysBefore1929)
{
    struct Case {
        std::string_view name;
        std::int64_t k;
        CivilDate china;
        CivilDate others;
        double secondsAfterMidnight;   // of the computed instant at UTC+8
    };
    const Case cases[] = {
        {"1914", -1053, {1914, 11, 17}, {1914, 11, 18}, 102.0},
        {"1916", -1038, {1916, 2, 3}, {1916, 2, 4}, 316.0},
        {"1920", -979, {1920, 11, 10}, {1920, 11, 11}, 289.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MoonPhase::newMoonDayJDN(c.k, CalendarBasis::china), c.china.dayNumber());
        const std::int64_t computed = *c.others.dayNumber();
        EXPECT_EQ(MoonPhase::newMoonDayJDN(c.k, CalendarBasis::japan), computed);
        EXPECT_EQ(MoonPhase::newMoonDayJDN(c.k, CalendarBasis::korea), computed);
        EXPECT_EQ(static_cast<std::int64_t>(std::floor(MoonPhase::newMoonLocalJD(c.k, CalendarBasis::china) + 0.5)), computed);
        EXPECT_NEAR(secondsFromMidnight(MoonPhase::newMoonJDUTC8(c.k)), c.secondsAfterMidnight, 1.0);
    }
}

TEST(MoonPhaseTest, newMoonsSecondsBeforeMidnightStayOnTheirDay)
{
    // The two new moons of 1901-2100 nearest to a UTC+8 midnight: the computed day holds in
    // china, and the UTC+9 clocks move them to the next day.
    struct Case {
        std::string_view name;
        std::int64_t k;
        CivilDate china;
        double secondsBeforeMidnight;
    };
    const Case cases[] = {
        {"2057-09-28", 714, {2057, 9, 28}, 2.4},
        {"2097-08-07", 1207, {2097, 8, 7}, 20.2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::int64_t chinaDay = *c.china.dayNumber();
        EXPECT_NEAR(secondsFromMidnight(MoonPhase::newMoonJDUTC8(c.k)), -c.secondsBeforeMidnight, 0.1);
        EXPECT_EQ(MoonPhase::newMoonDayJDN(c.k, CalendarBasis::china), chinaDay);
        EXPECT_EQ(MoonPhase::newMoonDayJDN(c.k, CalendarBasis::japan), chinaDay + 1);
        EXPECT_EQ(MoonPhase::newMoonDayJDN(c.k, CalendarBasis::korea), chinaDay + 1);
    }
}

TEST(MoonPhaseTest, koreaClockFollowsItsHistory)
{
    struct Case {
        std::string_view name;
        std::int64_t k;
        double hoursAheadOfChina;
    };
    // k = -1100: 1911; -583: 1953; -520: 1958 (UTC+8:30); -470: 1962.
    const Case cases[] = {{"1911", -1100, 0.0}, {"1953", -583, 1.0}, {"1958", -520, 0.5}, {"1962", -470, 1.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double difference =
            MoonPhase::newMoonLocalJD(c.k, CalendarBasis::korea) - MoonPhase::newMoonLocalJD(c.k, CalendarBasis::china);
        EXPECT_NEAR(difference * 24.0, c.hoursAheadOfChina, 1e-6);
        EXPECT_NEAR((MoonPhase::newMoonLocalJD(c.k, CalendarBasis::japan) - MoonPhase::newMoonLocalJD(c.k, CalendarBasis::china)) * 24.0,
                    1.0, 1e-6);
    }
}

TEST(MoonPhaseTest, lunationsAreOneSynodicMonthApart)
{
    double worst = 0.0;
    for (std::int64_t k = -1230; k <= 1265; ++k) {
        const double gap = MoonPhase::newMoonJDE(k + 1) - MoonPhase::newMoonJDE(k);
        worst = std::max(worst, std::abs(gap - 29.530588861));
    }
    EXPECT_LT(worst, 0.3) << "largest departure from the mean synodic month, days";
}

TEST(MoonPhaseTest, absurdComponentsGiveNoDayNumber)
{
    constexpr std::int64_t big = std::numeric_limits<std::int64_t>::max();
    for (const CivilDate date : {CivilDate{big, 1, 1}, CivilDate{-big, 1, 1}, CivilDate{2024, big, 1},
                                 CivilDate{2024, 1, big}, CivilDate{2024, 1, -big}}) {
        EXPECT_EQ(date.dayNumber(), std::nullopt);
    }

    const LunarCalendar calendar(2024, CalendarBasis::china);
    EXPECT_FALSE(calendar.lunarDate(big, 1).has_value());
    EXPECT_FALSE(calendar.lunarDate(1, -big).has_value());
}

// Lunations far outside the delta T model would overflow the day number; they are refused.
TEST(MoonPhaseTest, newMoonDayRefusesLunationsOutsideItsRange)
{
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    struct Case { std::string_view name; std::int64_t k; bool accepted; };
    constexpr Case cases[] = {
        {"first",          MoonPhase::lunations.lowerBound,     true},
        {"last",           MoonPhase::lunations.upperBound,     true},
        {"beforeFirst",    MoonPhase::lunations.lowerBound - 1, false},
        {"afterLast",      MoonPhase::lunations.upperBound + 1, false},
        {"hundredBillion", 100'000'000'000,                     false},
        {"int64Max",       int64Max,                            false},
        {"int64Min",       int64Min,                            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const CalendarBasis basis : allCases<CalendarBasis>) {
            const auto error = errorOf([&] { static_cast<void>(MoonPhase::newMoonDayJDN(c.k, basis)); });
            if (c.accepted)
                EXPECT_EQ(error, std::nullopt);
            else
                EXPECT_EQ(error, CalendarCoreError::valueOutOfRange("lunation", c.k, MoonPhase::lunations));
        }
    }
}

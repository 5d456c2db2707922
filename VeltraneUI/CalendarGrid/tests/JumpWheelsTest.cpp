/*
 * Exercises a date picker that holds a Gregorian and a lunar date side by side and resolves
 * whichever one its mode selects. Seeding fills both from one starting date. After that, the
 * setters change year, month or leap flag and bring the dependent values back into range, so that
 * the selection still names a real day. The lunar side relies on a lookup that supplies leap
 * months and month lengths, and the same lookup has to be passed to each lunar call.
 */
#include "CalendarGrid/JumpWheels.h"

#include "Foundation/LunarLookup.h"

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;

namespace {

LunarLookup& china()
{
    return LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

} // namespace

TEST(JumpWheels, seeding)
{
    struct Case {
        std::string_view name;
        CivilDate initial;
        JumpWheels expected;
    };
    using M = JumpWheels::Mode;
    // The expected values are the mode, the Gregorian year, month and day, the lunar year, month
    // and day, and the leap flag. Dates outside the lunar range do not move to the nearest lunar
    // day: they fall back to day 1 of month 1 in the first or last lunar year, 1901 or 2099. On
    // the Gregorian side the year is clamped first and the day afterwards, so 30 February 2101
    // becomes 28 February 2100.
    const Case cases[] = {
        // 2026-03-04 is the 16th of the first lunar month of 2026.
        {"ordinary", {2026, 3, 4}, {M::gregorian, 2026, 3, 4, 2026, 1, 16, false}},
        // 2026-02-10 lies before the lunar new year (17 February): lunar year 2025, twelfth month.
        {"beforeTheLunarNewYear", {2026, 2, 10}, {M::gregorian, 2026, 2, 10, 2025, 12, 23, false}},
        // 2025-08-01 lies in the leap sixth month of 2025.
        {"inALeapMonth", {2025, 8, 1}, {M::gregorian, 2025, 8, 1, 2025, 6, 8, true}},
        {"january1901BeforeTheLunarNewYear", {1901, 1, 10}, {M::gregorian, 1901, 1, 10, 1901, 1, 1, false}},
        {"2100AfterTheLunarNewYear", {2100, 6, 1}, {M::gregorian, 2100, 6, 1, 2099, 1, 1, false}},
        {"1900NoLunarCalendar", {1900, 12, 31}, {M::gregorian, 1901, 12, 31, 1901, 1, 1, false}},
        {"gregorianClampedAbove", {2101, 2, 30}, {M::gregorian, 2100, 2, 28, 2099, 1, 1, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const JumpWheels wheels = JumpWheels::seeded(c.initial, china());
        EXPECT_EQ(wheels, c.expected);
        JumpWheels lunar = wheels;
        lunar.mode = M::lunar;
        EXPECT_TRUE(lunar.target(china()).has_value());   // Done always starts enabled
    }
}

TEST(JumpWheels, gregorianDayFollowsTheMonth)
{
    struct Case {
        std::string_view name;
        CivilDate start;
        std::int64_t year;
        std::int64_t month;
        std::int64_t expectedDay;
    };
    // The day is lowered to the length of the new month but never raised: 28 February stays 28 in
    // March.
    constexpr Case cases[] = {
        {"marchToFebruary", {2026, 3, 31}, 2026, 2, 28},
        {"leapDayToCommonYear", {2024, 2, 29}, 2025, 2, 28},
        {"neverRaised", {2026, 2, 28}, 2026, 3, 28},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JumpWheels wheels = JumpWheels::seeded(c.start, china());
        wheels.setGregorian(c.year, c.month);
        EXPECT_EQ(wheels.gd, c.expectedDay);
    }
}

TEST(JumpWheels, leapSwitchOnlyOnTheLeapMonth)
{
    JumpWheels wheels = JumpWheels::seeded({2025, 8, 1}, china());   // leap sixth month of 2025
    wheels.mode = JumpWheels::Mode::lunar;
    EXPECT_TRUE(wheels.leapAvailable(china()));
    EXPECT_EQ(wheels.target(china()), (CivilDate{2025, 8, 1}));
    // Moving to a month without a leap twin must clear the flag, or the wheels would point at a
    // month that does not exist.
    wheels.setLunar(2025, 7, china());
    EXPECT_FALSE(wheels.isLeap);
    EXPECT_FALSE(wheels.leapAvailable(china()));
    wheels.setLunar(2025, 6, china());
    EXPECT_TRUE(wheels.leapAvailable(china()));
    EXPECT_FALSE(wheels.isLeap);   // coming back does not switch it on again
    // Leap months belong to a particular year, so the same month number in 2026 offers no switch.
    wheels.setLunar(2026, 6, china());
    EXPECT_FALSE(wheels.leapAvailable(china()));
}

TEST(JumpWheels, dayThirtyLoweredWhenTheMonthHasTwentyNine)
{
    // A 30-day leap month whose ordinary month has 29 days.
    LunarLookup& lookup = china();
    std::optional<std::int64_t> found;
    // Searching the lookup avoids hard-coding a year. The assertion after the loop is needed
    // because the code below dereferences the result.
    for (std::int64_t year = 1901; year <= 2099 && !found; ++year) {
        const auto leap = lookup.leapMonth(year);
        if (leap && lookup.monthLength(year, *leap, true) == 30 && lookup.monthLength(year, *leap, false) == 29)
            found = year;
    }
    ASSERT_TRUE(found);
    JumpWheels wheels;
    wheels.mode = JumpWheels::Mode::lunar;
    wheels.setLunar(*found, *lookup.leapMonth(*found), lookup);
    // The month is set before the flag, because the leap choice exists only for that year's leap
    // month.
    wheels.setLeap(true, lookup);
    EXPECT_EQ(wheels.lunarMonthLength(lookup), 30);
    wheels.ld = 30;
    EXPECT_TRUE(wheels.target(lookup));
    // Switching to the 29-day ordinary month must pull day 30 down, otherwise the target would
    // have no value.
    wheels.setLeap(false, lookup);
    EXPECT_EQ(wheels.ld, 29);
    EXPECT_TRUE(wheels.target(lookup));
}

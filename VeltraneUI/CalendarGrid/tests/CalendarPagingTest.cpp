/*
 * Pins down how a calendar page moves by month, week or year, and when a swipe counts as a page
 * turn. One table feeds both the function that returns the new date and the predicate that only
 * says whether a move is possible, so the two cannot drift apart. Dates are accepted from 1901
 * through 2100, and a move that leaves those years gives no date instead of a clamped one. The
 * rest covers the swipe thresholds, mode parsing and the localized button texts.
 */
#include "CalendarGrid/CalendarPaging.h"

#include <gtest/gtest.h>

#include <limits>
#include <string_view>

using namespace VeltraneUI;
using CalendarPaging::Mode;
using CalendarPaging::SwipeDirection;

TEST(CalendarPaging, shiftsWithinTheSupportedYears)
{
    struct Case {
        std::string_view name;
        CivilDate date;
        Mode mode;
        std::int64_t steps;
        std::optional<CivilDate> expected;
    };
    // Month and year moves keep the day number and lower it when the target month is shorter: 31
    // January 2026 plus one month is 28 February, but 29 February in 2024. Week moves add seven
    // days, so 28 December 2026 becomes 4 January 2027. The two extreme step counts must end in no
    // date; multiplying them by seven or adding them to a month index in 64 bits would overflow,
    // so the range has to be settled before such arithmetic.
    const Case cases[] = {
        {"monthClampsToCommonFebruary", {2026, 1, 31}, Mode::month, 1, CivilDate{2026, 2, 28}},
        {"monthClampsToLeapFebruary", {2024, 1, 31}, Mode::month, 1, CivilDate{2024, 2, 29}},
        {"monthBackClamps", {2026, 3, 31}, Mode::month, -1, CivilDate{2026, 2, 28}},
        {"monthAcrossYearEnd", {2026, 12, 15}, Mode::month, 1, CivilDate{2027, 1, 15}},
        {"monthBackThirteen", {2026, 1, 15}, Mode::month, -13, CivilDate{2024, 12, 15}},
        {"lastMonthForward", {2100, 12, 1}, Mode::month, 1, std::nullopt},
        {"firstMonthBack", {1901, 1, 1}, Mode::month, -1, std::nullopt},
        {"firstMonthMidBack", {1901, 1, 15}, Mode::month, -1, std::nullopt},
        {"intoFirstMonth", {1901, 2, 28}, Mode::month, -1, CivilDate{1901, 1, 28}},
        {"intoLastMonth", {2100, 11, 30}, Mode::month, 1, CivilDate{2100, 12, 30}},
        {"lastWeekForward", {2100, 12, 31}, Mode::week, 1, std::nullopt},
        {"weekAcrossYearEnd", {2026, 12, 28}, Mode::week, 1, CivilDate{2027, 1, 4}},
        {"weekBack", {2026, 3, 4}, Mode::week, -1, CivilDate{2026, 2, 25}},
        {"yearFromLeapDay", {2024, 2, 29}, Mode::year, 1, CivilDate{2025, 2, 28}},
        {"fourYearsFromLeapDay", {2024, 2, 29}, Mode::year, 4, CivilDate{2028, 2, 29}},
        {"yearPastEnd", {2100, 6, 1}, Mode::year, 1, std::nullopt},
        {"hugeStep", {2026, 1, 1}, Mode::month, std::numeric_limits<std::int64_t>::max(), std::nullopt},
        {"hugeNegativeWeek", {2026, 1, 1}, Mode::week, std::numeric_limits<std::int64_t>::min(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarPaging::shifted(c.date, c.mode, c.steps), c.expected);
        // The predicate must agree with the result above, since a button enabled by it would
        // otherwise lead nowhere.
        EXPECT_EQ(CalendarPaging::canShift(c.date, c.mode, c.steps), c.expected.has_value());
    }
}

TEST(CalendarPaging, containsLooksAtTheYearOnly)
{
    EXPECT_TRUE(CalendarPaging::contains({2100, 12, 31}));
    EXPECT_TRUE(CalendarPaging::contains({1901, 1, 1}));
    EXPECT_FALSE(CalendarPaging::contains({2101, 1, 1}));
    EXPECT_FALSE(CalendarPaging::contains({1900, 12, 31}));
}

TEST(CalendarPaging, swipeRule)
{
    struct Case {
        std::string_view name;
        double dx;
        double dy;
        std::optional<SwipeDirection> expected;
    };
    // A negative dx means next, a positive one previous. The distance limit sits between 59 and
    // 60. With 90 across, 60 down still counts and 61 does not, so the horizontal part must be at
    // least one and a half times the vertical. NaN has to fall through to no swipe.
    const Case cases[] = {
        {"left", -60, 40, SwipeDirection::next},
        {"right", 60, 40, SwipeDirection::previous},
        {"tooShort", 59, 0, std::nullopt},
        {"tooSteep", 90, 61, std::nullopt},
        {"justFlatEnough", -90, 60, SwipeDirection::next},
        {"notANumber", std::numeric_limits<double>::quiet_NaN(), 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CalendarPaging::swipe(c.dx, c.dy), c.expected);
    }
}

TEST(CalendarPaging, modesAndLabels)
{
    EXPECT_EQ(CalendarCore::fromRawValue<Mode>("week"), Mode::week);
    // Raw values match case-sensitively, so a capitalized name yields no mode.
    EXPECT_EQ(CalendarCore::fromRawValue<Mode>("Week"), std::nullopt);
    EXPECT_EQ(CalendarPaging::previousLabel(Mode::month, Language::zhHK), "上個月");
    EXPECT_EQ(CalendarPaging::nextLabel(Mode::month, Language::ja), "翌月");
    EXPECT_EQ(CalendarPaging::previousLabel(Mode::week, Language::zhHans), "上一周");
    EXPECT_EQ(CalendarPaging::nextLabel(Mode::year, Language::en), "Next year");
    EXPECT_EQ(CalendarPaging::todayTitle(Language::ko), "오늘");
    EXPECT_EQ(CalendarPaging::todayTitle(Language::zhHans), "今日");
}

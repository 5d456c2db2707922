/*
 * Checks the conversion between week slots and positions on the week page, in both directions.
 * Slots become rectangles from their day column and minutes, and a tap becomes a day and a start
 * time. The numbers share one layout: 44 units per hour and a 68-unit gutter, with the remaining
 * width divided among seven days.
 */
#include "CalendarGrid/WeekGeometry.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace VeltraneUI;

namespace {

// Fills in just the day and the two times, all that the block cases vary.
WeekModel::Slot timed(CivilDate day, std::int64_t start, std::int64_t end)
{
    WeekModel::Slot slot;
    slot.day = day;
    slot.startMinutes = start;
    slot.endMinutes = end;
    return slot;
}

} // namespace

TEST(WeekGeometry, blocks)
{
    const auto week = WeekModel::days({2026, 3, 4}, 1);   // 1 ... 7 March
    struct Case {
        std::string_view name;
        WeekModel::Slot slot;
        std::optional<WeekGeometry::Frame> expected;
    };
    // A width of 768 leaves 700 for seven columns of 100, and a block is 2 narrower. 3 March is
    // column 2, so x is 68 + 200 = 268; 570 minutes give y = 570 / 60 * 44 = 418, and 90 minutes a
    // height of 66. Ten minutes, or an end before the start, gets the minimum height of 16.
    const Case cases[] = {
        {"thirdDayHalfPastNine", timed({2026, 3, 3}, 570, 660), WeekGeometry::Frame{268, 418, 98, 66}},
        {"tenMinutesIsSixteenHigh", timed({2026, 3, 1}, 720, 730), WeekGeometry::Frame{68, 528, 98, 16}},
        {"endBeforeStart", timed({2026, 3, 7}, 600, 540), WeekGeometry::Frame{668, 440, 98, 16}},
        {"notInTheWeek", timed({2026, 3, 8}, 600, 660), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeekGeometry::block(c.slot, week, 768), c.expected);
    }
    EXPECT_NEAR(WeekGeometry::nowLineY(875), 641.67, 0.01);
    // Rounds down to the full hour, 7, unlike the now line, which keeps the minutes.
    EXPECT_EQ(WeekGeometry::hourRowY(465), 7 * 44);
}

TEST(WeekGeometry, aTapAsksForTheTappedColumnsDay)
{
    const auto week = WeekModel::days({2026, 3, 4}, 1);
    const CivilDate anchor{2026, 3, 4};
    struct Case {
        std::string_view name;
        double x;
        double y;
        WeekGeometry::NewEventTarget expected;
    };
    // The hour is rounded down: y = 670 lies in hour 15, giving 900. In the gutter the anchor day
    // is used. Positions beyond the last column or hour are held at the last one.
    const Case cases[] = {
        {"fridayAtThree", 68 + 5 * 100 + 50, 15 * 44 + 10, {{2026, 3, 6}, 900}},
        {"gutterIsTheAnchor", 20, 9 * 44, {anchor, 540}},
        {"firstColumnEdge", 68, 0, {{2026, 3, 1}, 0}},
        {"pastTheLastColumn", 800, 23 * 44 + 43, {{2026, 3, 7}, 1380}},
        {"belowTheGrid", 300, 5000, {{2026, 3, 3}, 1380}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeekGeometry::newEventTarget(c.x, c.y, 768, week, anchor), c.expected);
    }
}

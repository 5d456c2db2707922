#include "CalendarGridViews/DayCellView.h"

#include "Kit/PageContext.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;

TEST(DayCellView, theSelectedCellCarriesTheSelectedState)
{
    PageContext context;
    DayCellView cell(context);
    cell.setCell(MonthCell{.year = 2026, .month = 3, .day = 4, .inMonth = true});
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&cell);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), QAccessible::Button);
    EXPECT_TRUE(accessible->state().selectable);
    EXPECT_FALSE(accessible->state().selected);
    cell.setFlags({.isSelected = true});
    EXPECT_TRUE(accessible->state().selected);
    cell.setFlags({});
    EXPECT_FALSE(accessible->state().selected);
}

TEST(DayCellView, reducedMotionKeepsTheAttentionPulseStill)
{
    PageContext context;
    struct Case {
        const char* name;
        bool reduceMotion;
        bool pulses;
    };
    constexpr Case cases[] = {{"motion", false, true}, {"reducedMotion", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DayCellView cell(context);
        cell.setReduceMotion(c.reduceMotion);
        cell.setFlags({.attention = true});
        double strongest = 0;
        (void)QTest::qWaitFor([&] {
            strongest = std::max(strongest, cell.pulse());
            return false;
        }, 400);
        EXPECT_EQ(strongest > 0, c.pulses);
    }
}

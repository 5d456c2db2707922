#include "CalendarGridViews/DayCellView.h"

#include "Kit/PageContext.h"

#include <QAccessible>
#include <QImage>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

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

// Event dots are copied from dots drawn before: in either look the middle of a dot is the look's own
// secondary colour over the cell, whichever look drew its dots first.
TEST(DayCellView, eventDotsTakeTheColourOfTheLookTheyAreDrawnIn)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark, Appearance::light}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        PageContext context;
        context.setAppearanceChoice(appearance);
        const auto picture = [&](std::int64_t events) {
            DayCellView cell(context);
            cell.setCell(MonthCell{.year = 2026, .month = 3, .day = 4, .inMonth = true, .eventCount = events});
            cell.resize(60, 64);
            return cell.grab().toImage().convertToFormat(QImage::Format_ARGB32);
        };
        const QImage dotted = picture(3);
        const QImage plain = picture(0);
        ASSERT_EQ(dotted.size(), plain.size());
        // The pixel a dot covers most: its middle.
        QPoint middle(-1, -1);
        int most = 0;
        for (int y = 0; y < dotted.height(); ++y)
            for (int x = 0; x < dotted.width(); ++x) {
                const QColor a = dotted.pixelColor(x, y);
                const QColor b = plain.pixelColor(x, y);
                const int change = std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
                if (change > most) {
                    most = change;
                    middle = {x, y};
                }
            }
        ASSERT_GT(most, 0) << "no dot drawn";
        const QColor ink = context.color(DynamicColor::labelSecondary());
        const QColor under = plain.pixelColor(middle);
        const QColor drawn = dotted.pixelColor(middle);
        const double alpha = ink.alphaF();
        const auto expect = [&](int inkPart, int underPart) { return alpha * inkPart + (1 - alpha) * underPart; };
        EXPECT_NEAR(drawn.red(), expect(ink.red(), under.red()), 3);
        EXPECT_NEAR(drawn.green(), expect(ink.green(), under.green()), 3);
        EXPECT_NEAR(drawn.blue(), expect(ink.blue(), under.blue()), 3);
    }
}

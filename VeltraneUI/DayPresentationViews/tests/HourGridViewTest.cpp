#include "DayPresentationViews/HourGridView.h"

#include "Kit/PageContext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

std::vector<HourGridView::Hour> hours(int count)
{
    static const QStringList branches{"子", "丑", "寅", "卯", "辰", "巳", "午", "未", "申", "酉", "戌", "亥"};
    std::vector<HourGridView::Hour> result;
    for (int i = 0; i < count; ++i)
        result.push_back({branches[i], i % 3 == 0});
    return result;
}

// A grid shown at a phone-like width.
struct ShownGrid {
    PageContext context;
    HourGridView grid;

    ShownGrid(int count, std::function<void(int)> onTap = {}) : grid(context, hours(count), "吉", "凶", std::move(onTap))
    {
        grid.resize(360, 200);
        grid.show();
    }
    QAbstractButton* cell(const char* branch) { return grid.findChild<QAbstractButton*>(QStringLiteral("hour-") + branch); }
};

} // namespace

TEST(HourGridViewTest, twelveHoursMakeTwoRowsOfSix)
{
    ShownGrid shown(12);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.grid));
    const auto* first = shown.cell("子");
    const auto* sixth = shown.cell("巳");
    const auto* seventh = shown.cell("午");
    ASSERT_TRUE(first && sixth && seventh);
    EXPECT_EQ(sixth->y(), first->y());
    EXPECT_EQ(seventh->x(), first->x());
    EXPECT_GE(seventh->y(), first->y() + first->height() + 8);
    EXPECT_GE(first->height(), 44);
    EXPECT_EQ(first->findChild<QLabel*>("word")->text(), QString("吉"));
    EXPECT_EQ(shown.cell("丑")->findChild<QLabel*>("word")->text(), QString("凶"));
    EXPECT_EQ(first->accessibleName(), QString("子時 吉"));
}

TEST(HourGridViewTest, clickHandsThePositionToTheHandler)
{
    std::vector<int> taps;
    ShownGrid shown(12, [&taps](int index) { taps.push_back(index); });
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.grid));
    QTest::mouseClick(shown.cell("申"), Qt::LeftButton);
    EXPECT_EQ(taps, std::vector<int>{8});
    EXPECT_NE(shown.cell("申")->focusPolicy(), Qt::NoFocus);
}

TEST(HourGridViewTest, withoutHandlerCellsAreNoButtons)
{
    ShownGrid shown(7);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.grid));
    const auto* first = shown.cell("子");
    const auto* seventh = shown.cell("午");
    EXPECT_EQ(first->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(seventh->x(), first->x());
    EXPECT_GT(seventh->y(), first->y());
}

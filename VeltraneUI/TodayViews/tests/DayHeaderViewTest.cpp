#include "TodayViews/DayHeaderView.h"

#include "Kit/PageContext.h"

#include <QAbstractButton>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::DayHeaderContent;
using VeltraneUI::DayHeaderView;
using VeltraneUI::Language;
using VeltraneUI::PageContext;

struct ShownHeader {
    PageContext context;
    DayHeaderView header;

    ShownHeader(bool isToday, DayHeaderContent::Actions actions, std::optional<std::string> distance = std::nullopt)
        : context(VeltraneUI::PresentationPolicy({.language = Language::ko})),
          header(context, DayHeaderContent::make("3월 5일", "목요일", isToday, std::move(distance), actions, Language::ko))
    {
        header.resize(390, 200);
        header.show();
    }
    QAbstractButton* button(const char* name) { return header.findChild<QAbstractButton*>(name); }
};

} // namespace

TEST(DayHeaderViewTest, buttonsCallTheirActions)
{
    ShownHeader shown(false, {true, true, true}, "3일 후");
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.header));
    EXPECT_EQ(shown.header.findChild<QLabel*>("title")->text(), QStringLiteral("3월 5일"));
    EXPECT_TRUE(shown.header.findChild<QLabel*>("distance")->isVisible());
    QSignalSpy previous(&shown.header, &DayHeaderView::previousRequested);
    QSignalSpy today(&shown.header, &DayHeaderView::todayRequested);
    QSignalSpy next(&shown.header, &DayHeaderView::nextRequested);
    QTest::mouseClick(shown.button("previous"), Qt::LeftButton);
    QTest::mouseClick(shown.button("today"), Qt::LeftButton);
    QTest::mouseClick(shown.button("next"), Qt::LeftButton);
    EXPECT_EQ(previous.count(), 1);
    EXPECT_EQ(today.count(), 1);
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(shown.button("next")->findChild<QLabel*>("label")->text(), QStringLiteral("다음 날 ›"));
    EXPECT_GE(shown.button("today")->height(), 44);
    // Equal shares of the row.
    EXPECT_EQ(shown.button("previous")->width(), shown.button("next")->width());
}

TEST(DayHeaderViewTest, firstDayAndTodayStates)
{
    ShownHeader shown(true, {false, true, true});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.header));
    EXPECT_FALSE(shown.header.findChild<QLabel*>("distance")->isVisible());
    QSignalSpy previous(&shown.header, &DayHeaderView::previousRequested);
    QSignalSpy today(&shown.header, &DayHeaderView::todayRequested);
    EXPECT_FALSE(shown.button("previous")->isEnabled());
    QTest::mouseClick(shown.button("previous"), Qt::LeftButton);
    QTest::mouseClick(shown.button("today"), Qt::LeftButton);
    EXPECT_EQ(previous.count(), 0);
    EXPECT_EQ(today.count(), 0);
    EXPECT_TRUE(shown.button("today")->isChecked());
    EXPECT_TRUE(shown.button("next")->isEnabled());
}

TEST(DayHeaderViewTest, noActionsNoRow)
{
    ShownHeader shown(false, {});
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown.header));
    EXPECT_FALSE(shown.header.findChild<QWidget*>("buttonRow")->isVisible());
    EXPECT_EQ(shown.button("today"), nullptr);
}

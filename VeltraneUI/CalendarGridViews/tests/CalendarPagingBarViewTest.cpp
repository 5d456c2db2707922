#include "CalendarGridViews/CalendarPagingBarView.h"

#include "CalendarGridViews/CalendarPagingSwipe.h"
#include "Kit/PageContext.h"

#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace VeltraneUI;

TEST(CalendarPagingBarView, buttonsFollowTheOwnersAnswers)
{
    PageContext context;
    context.setLanguage(Language::en);
    CalendarPagingBarView withoutToday(context, CalendarPaging::Mode::week, CalendarPagingBarView::TodayButton::hidden);
    EXPECT_EQ(withoutToday.findChildren<QToolButton*>().size(), 2);
    EXPECT_EQ(withoutToday.findChild<QToolButton*>("previous")->accessibleName().toStdString(), "Previous week");

    CalendarPagingBarView bar(context, CalendarPaging::Mode::month, CalendarPagingBarView::TodayButton::shown);
    bar.show();
    auto* next = bar.findChild<QToolButton*>("next");
    auto* today = bar.findChild<QToolButton*>("today");
    ASSERT_NE(today, nullptr);
    EXPECT_EQ(today->text().toStdString(), "Today");
    EXPECT_GE(next->minimumWidth(), 44);

    QSignalSpy nextSpy(&bar, &CalendarPagingBarView::nextRequested);
    QSignalSpy todaySpy(&bar, &CalendarPagingBarView::todayRequested);
    QTest::mouseClick(next, Qt::LeftButton);
    QTest::mouseClick(today, Qt::LeftButton);
    EXPECT_EQ(nextSpy.count(), 1);
    EXPECT_EQ(todaySpy.count(), 1);

    bar.setCanNext(false);
    EXPECT_TRUE(next->isVisible());
    EXPECT_FALSE(next->isEnabled());
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(nextSpy.count(), 1);

    context.setLanguage(Language::ja);
    EXPECT_EQ(next->accessibleName().toStdString(), "翌月");
    EXPECT_EQ(today->text().toStdString(), "今日");
}

TEST(CalendarPagingSwipe, judgesTheWholeDrag)
{
    QWidget surface;
    surface.resize(400, 300);
    surface.show();
    auto* swipe = new CalendarPagingSwipe(surface);
    QSignalSpy previous(swipe, &CalendarPagingSwipe::previousRequested);
    QSignalSpy next(swipe, &CalendarPagingSwipe::nextRequested);
    const auto drag = [&surface](QPoint from, QPoint to) {
        QTest::mousePress(&surface, Qt::LeftButton, {}, from);
        QTest::mouseRelease(&surface, Qt::LeftButton, {}, to);
    };
    drag({300, 150}, {200, 170});   // left: next
    drag({100, 150}, {170, 150});   // right: previous
    drag({100, 150}, {150, 150});   // too short
    drag({100, 100}, {190, 161});   // too steep
    EXPECT_EQ(next.count(), 1);
    EXPECT_EQ(previous.count(), 1);
}

#include "MainWindow.h"

#include "DayPane.h"
#include "Today/DayUnavailableView.h"
#include "Today/TodayView.h"

#include "CalendarGrid/JumpSheet.h"
#include "CalendarGrid/DayCellView.h"
#include "CalendarGrid/MonthView.h"
#include "CalendarGrid/WeekView.h"
#include "CalendarGrid/YearView.h"
#include "Holidays/HolidayStore.h"
#include "Kit/PageContext.h"

#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

TEST(MainWindow, opensWithTitleIdentifierAndSizes)
{
    Veltrane::MainWindow window;
    window.show();
    EXPECT_EQ(window.objectName().toStdString(), "main");
    EXPECT_EQ(window.windowTitle().toStdString(), "Veltrane");
    EXPECT_EQ(window.size(), QSize(1120, 780));

    window.resize(400, 300);
    const QWidget* content = window.centralWidget();
    ASSERT_NE(content, nullptr);
    EXPECT_GE(content->width(), 860);
    EXPECT_GE(content->height(), 600);
}

TEST(MainWindow, showsAMonthThatPagesWithinTheSupportedYears)
{
    Veltrane::MainWindow window;
    window.show();
    VeltraneUI::MonthView& month = window.monthView();
    EXPECT_EQ(month.cells().size(), 42U);
    auto* previous = window.findChild<QToolButton*>("previous");
    auto* next = window.findChild<QToolButton*>("next");
    ASSERT_NE(previous, nullptr);
    ASSERT_NE(next, nullptr);

    const std::int64_t shownYear = month.year();
    const std::int64_t shownMonth = month.month();
    QTest::mouseClick(next, Qt::LeftButton);
    EXPECT_EQ(month.year() * 12 + month.month(), shownYear * 12 + shownMonth + 1);

    window.showMonth((2100 - month.year()) * 12 + (12 - month.month()));
    EXPECT_EQ(month.year(), 2100);
    EXPECT_EQ(month.month(), 12);
    EXPECT_FALSE(next->isEnabled());
    window.showMonth(1);
    EXPECT_EQ(month.month(), 12);

    window.showMonth(-((2100 - 1901) * 12 + 11));
    EXPECT_EQ(month.year(), 1901);
    EXPECT_EQ(month.month(), 1);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    QTest::mouseClick(window.findChild<QToolButton*>("today"), Qt::LeftButton);
    EXPECT_EQ(month.year(), shownYear);
    EXPECT_EQ(month.month(), shownMonth);
    EXPECT_FALSE(window.findChild<QLabel*>("monthTitle")->text().isEmpty());
    EXPECT_TRUE(window.grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/MainWindow.png")));
}

TEST(MainWindow, monthShowsTheHolidaysOfTheStore)
{
    Veltrane::MainWindow window;
    EXPECT_EQ(window.holidayStore().calendar().version(), VeltraneUI::HolidayData::bundledVersion);
    window.context().setPolicy(VeltraneUI::PresentationPolicy({
        .language = VeltraneUI::Language::zhHans,
        .productRegion = VeltraneUI::Region::mainland,
        .themeKey = VeltraneUI::DesignTokens::themeSystem.key,
    }));
    VeltraneUI::MonthView& month = window.monthView();
    window.showMonth((2026 - month.year()) * 12 + (10 - month.month()));
    ASSERT_EQ(month.month(), 10);
    int daysOff = 0;
    for (const VeltraneUI::MonthCell& cell : month.cells())
        if (cell.inMonth && cell.badgeKind == VeltraneUI::MonthCell::BadgeKind::off)
            ++daysOff;
    EXPECT_EQ(daysOff, 7);   // the national-day week
}

TEST(MainWindow, offersMonthWeekAndYearModesAndTheGoToDateSheet)
{
    Veltrane::MainWindow window;
    window.show();
    window.showDate({2026, 3, 4});
    QTest::mouseClick(window.findChild<QToolButton*>("mode-week"), Qt::LeftButton);
    EXPECT_EQ(window.mode(), VeltraneUI::CalendarPaging::Mode::week);
    EXPECT_TRUE(window.weekView().isVisible());
    EXPECT_FALSE(window.monthView().isVisible());
    EXPECT_EQ(window.weekView().anchor(), (VeltraneUI::CivilDate{2026, 3, 4}));
    window.step(1);
    EXPECT_EQ(window.weekView().anchor(), (VeltraneUI::CivilDate{2026, 3, 11}));

    QTest::mouseClick(window.findChild<QToolButton*>("mode-year"), Qt::LeftButton);
    EXPECT_TRUE(window.yearView().isVisible());
    EXPECT_EQ(window.yearView().year(), 2026);
    window.step(-1);
    EXPECT_EQ(window.yearView().year(), 2025);

    QTest::mouseClick(window.findChild<QToolButton*>("jumpTo"), Qt::LeftButton);
    VeltraneUI::JumpSheet* sheet = window.jumpSheet();
    ASSERT_NE(sheet, nullptr);
    emit sheet->jumpRequested(2026, 2, 30);   // no such day: the sheet closes, nothing moves
    EXPECT_EQ(window.jumpSheet(), nullptr);
    EXPECT_EQ(window.yearView().year(), 2025);
    QTest::mouseClick(window.findChild<QToolButton*>("jumpTo"), Qt::LeftButton);
    ASSERT_NE(window.jumpSheet(), nullptr);
    emit window.jumpSheet()->jumpRequested(2030, 5, 17);
    EXPECT_EQ(window.jumpSheet(), nullptr);
    EXPECT_EQ(window.yearView().year(), 2030);
    EXPECT_EQ(window.monthView().selected(), VeltraneUI::DateComponents::of({2030, 5, 17}));
}

TEST(MainWindow, aClickOnADayShowsItsTodayScreen)
{
    Veltrane::MainWindow window;
    window.show();
    auto* pane = window.findChild<Veltrane::DayPane*>("dayPane");
    ASSERT_NE(pane, nullptr);
    window.showDate({2026, 3, 1});
    VeltraneUI::MonthView& month = window.monthView();
    std::size_t fifth = month.cells().size();
    for (std::size_t i = 0; i < month.cells().size(); ++i) {
        const auto& cell = month.cells()[i];
        if (cell.inMonth && cell.year == 2026 && cell.month == 3 && cell.day == 5)
            fifth = i;
    }
    ASSERT_LT(fifth, month.cells().size());
    QTest::mouseClick(month.cellView(fifth), Qt::LeftButton);
    ASSERT_NE(pane->todayView(), nullptr);
    EXPECT_EQ(pane->todayView()->inputs().presentation.civilDate, (VeltraneUI::CivilDate{2026, 3, 5}));

    // Next day from the screen moves the grid's selection with it.
    pane->todayView()->findChild<QAbstractButton*>("next")->click();
    EXPECT_EQ(pane->day(), (VeltraneUI::CivilDate{2026, 3, 6}));
    EXPECT_EQ(pane->todayView()->inputs().presentation.civilDate, (VeltraneUI::CivilDate{2026, 3, 6}));

    pane->showDay({2101, 1, 1});
    EXPECT_EQ(pane->todayView(), nullptr);
    ASSERT_NE(pane->unavailableView(), nullptr);
    auto* goToday = pane->unavailableView()->findChild<QPushButton*>("today");
    ASSERT_NE(goToday, nullptr);
    goToday->click();
    ASSERT_NE(pane->todayView(), nullptr);
    EXPECT_NE(pane->day(), (VeltraneUI::CivilDate{2101, 1, 1}));
    QTest::qWait(50);
    EXPECT_TRUE(window.grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/MainWindow-dayPane.png")));
}

TEST(MainWindow, opensTheSkyPagesFromItsSkyMenu)
{
    Veltrane::MainWindow window;
    window.show();
    auto* sky = window.findChild<QToolButton*>("skyPages");
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(sky->menu(), nullptr);
    const QList<QAction*> actions = sky->menu()->actions();
    ASSERT_EQ(actions.size(), 3);
    const std::vector<const char*> pages{"sunTimesPage", "moonPhasePage", "astroAlertsPage"};
    for (int n = 0; n < actions.size(); ++n) {
        SCOPED_TRACE(pages[static_cast<std::size_t>(n)]);
        EXPECT_FALSE(actions[n]->text().isEmpty());
        actions[n]->trigger();
        const auto* page = window.findChild<QWidget*>(pages[static_cast<std::size_t>(n)]);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(page->isWindow());
        EXPECT_TRUE(page->isVisible());
    }
}

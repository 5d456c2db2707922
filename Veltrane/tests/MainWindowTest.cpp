#include "MainWindow.h"
#include "RootView/AppPages.h"
#include "RootView/CalendarSection.h"
#include "RootView/RootView.h"

#include "RootView/DayPane.h"
#include "TodayViews/DayUnavailableView.h"
#include "TodayViews/TodayView.h"

#include "CalendarGridViews/JumpSheet.h"
#include "CalendarGridViews/DayCellView.h"
#include "CalendarGridViews/MonthView.h"
#include "CalendarGridViews/WeekView.h"
#include "CalendarGridViews/YearView.h"
#include "Holidays/HolidayStore.h"
#include "Kit/PageContext.h"
#include "Stores/SettingsStore.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// These windows start on the standard settings of the test's own home, as a user's second launch:
// onboarding is done.
class OnboardedProfile : public ::testing::Environment {
public:
    void SetUp() override
    {
        ASSERT_FALSE(Platform::Defaults::standard().setBoolean(std::string(Veltrane::SettingsStore::didFinishOnboardingKey), true));
    }
};

[[maybe_unused]] const auto* const onboardedProfile = ::testing::AddGlobalTestEnvironment(new OnboardedProfile);

} // namespace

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
    // 860 x 600 is the whole window's least size, menu bar included.
    EXPECT_GE(window.height(), 600);
}

// New Event (menu and action bar) opens the editor on the selected day once there is an editor to
// open; without one it is off, so no editor state is left that nothing on screen could close.
TEST(MainWindow, newEventOpensTheEditorOnlyWhenThereIsOne)
{
    struct MenuNewEventCase {
        const char* name;
        bool editor;
    };
    for (const MenuNewEventCase& c : {MenuNewEventCase{"noEditor", false}, MenuNewEventCase{"withEditor", true}}) {
        SCOPED_TRACE(c.name);
        Veltrane::MainWindow window;
        window.show();
        std::vector<VeltraneUI::EventItem> opened;
        Veltrane::RootPages pages = Veltrane::appPages(window.rootView(), window.skyEntry());
        pages.eventEditor = nullptr;
        if (c.editor) {
            pages.eventEditor = [&opened](const Veltrane::EventEditorSheetArguments& arguments, QWidget* parent) {
                opened.push_back(arguments.editor.event);
                return new QDialog(parent);
            };
        }
        window.rootView().setPages(std::move(pages));
        QAction* menuItem = window.menuItem(Veltrane::MenuCommands::Item::newEvent);
        ASSERT_NE(menuItem, nullptr);
        EXPECT_EQ(menuItem->isEnabled(), c.editor);
        window.root().change([](Veltrane::RootState& s) {
            s.date = {2026, 9, 14};
            s.selected = VeltraneUI::DateComponents::of({2026, 9, 14});
        });
        menuItem->trigger();
        QApplication::processEvents();
        EXPECT_EQ(window.root().isAnySheetOpen(), c.editor);
        EXPECT_EQ(menuItem->isEnabled(), false);   // withdrawn while the editor is up, or still off
        if (c.editor) {
            ASSERT_EQ(opened.size(), 1U);
            EXPECT_EQ(opened.front().start, (VeltraneUI::CivilDate{2026, 9, 14}));
            EXPECT_EQ(opened.front().startMinutes, 540);
            window.root().cancelEventEditing();
            QApplication::processEvents();
        }
        auto* bar = window.findChild<Veltrane::CalendarActionBar*>();
        ASSERT_NE(bar, nullptr);
        for (const bool compact : {false, true}) {
            SCOPED_TRACE(compact ? "icons" : "words");
            EXPECT_EQ(bar->button(2, compact)->isEnabled(), c.editor);
            QTest::mouseClick(bar->button(2, compact), Qt::LeftButton);
            QApplication::processEvents();
            EXPECT_EQ(window.root().isAnySheetOpen(), c.editor);
            window.root().cancelEventEditing();
            QApplication::processEvents();
        }
        EXPECT_EQ(opened.size(), c.editor ? 3U : 0U);
    }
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
    QApplication::processEvents();   // clicks on the paging bar add up until the loop turns
    EXPECT_EQ(month.year() * 12 + month.month(), shownYear * 12 + shownMonth + 1);

    window.root().change([](Veltrane::RootState& s) { s.date = {2100, 12, 1}; });
    EXPECT_EQ(month.year(), 2100);
    EXPECT_EQ(month.month(), 12);
    EXPECT_FALSE(next->isEnabled());
    window.root().shiftPeriod(1);
    EXPECT_EQ(month.month(), 12);

    window.root().change([](Veltrane::RootState& s) { s.date = {1901, 1, 1}; });
    EXPECT_EQ(month.year(), 1901);
    EXPECT_EQ(month.month(), 1);
    EXPECT_FALSE(previous->isEnabled());
    EXPECT_TRUE(next->isEnabled());

    // Today in the action bar.
    QTest::mouseClick(window.findChild<QToolButton*>("word0"), Qt::LeftButton);
    EXPECT_EQ(month.year(), shownYear);
    EXPECT_EQ(month.month(), shownMonth);
    EXPECT_FALSE(window.findChild<QToolButton*>("periodTitle")->text().isEmpty());
    EXPECT_TRUE(window.grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/MainWindow.png")));
}

TEST(MainWindow, monthShowsTheHolidaysOfTheStore)
{
    Veltrane::MainWindow window;
    EXPECT_EQ(window.holidayStore().calendar().version(), VeltraneUI::HolidayData::bundledVersion);
    window.root().settings().setRegionCode(VeltraneUI::RegionCode::CN);
    window.root().settings().setLanguage(VeltraneUI::Language::zhHans);
    window.root().change([](Veltrane::RootState& s) { s.date = {2026, 10, 1}; });
    VeltraneUI::MonthView& month = window.monthView();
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
    Veltrane::RootController& root = window.root();
    root.change([](Veltrane::RootState& s) { s.date = {2026, 3, 4}; });
    root.change([](Veltrane::RootState& s) { s.calendarViewMode = Veltrane::CalendarViewMode::week; });
    EXPECT_TRUE(window.weekView().isVisible());
    EXPECT_FALSE(window.monthView().isVisible());
    EXPECT_EQ(window.weekView().anchor(), (VeltraneUI::CivilDate{2026, 3, 4}));
    QTest::mouseClick(window.findChild<QToolButton*>("next"), Qt::LeftButton);
    QApplication::processEvents();   // clicks on the paging bar add up until the loop turns
    EXPECT_EQ(window.weekView().anchor(), (VeltraneUI::CivilDate{2026, 3, 11}));

    root.change([](Veltrane::RootState& s) { s.calendarViewMode = Veltrane::CalendarViewMode::year; });
    EXPECT_TRUE(window.yearView().isVisible());
    EXPECT_EQ(window.yearView().year(), 2026);
    QTest::mouseClick(window.findChild<QToolButton*>("previous"), Qt::LeftButton);
    QApplication::processEvents();   // clicks on the paging bar add up until the loop turns
    EXPECT_EQ(window.yearView().year(), 2025);

    QTest::mouseClick(window.findChild<QToolButton*>("periodTitle"), Qt::LeftButton);
    VeltraneUI::JumpSheet* sheet = window.jumpSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_FALSE(window.menuItem(Veltrane::MenuCommands::Item::today)->isEnabled());
    emit sheet->jumpRequested(2026, 2, 30);   // no such day: the sheet closes, nothing moves
    EXPECT_EQ(window.jumpSheet(), nullptr);
    EXPECT_EQ(window.yearView().year(), 2025);
    EXPECT_TRUE(window.menuItem(Veltrane::MenuCommands::Item::today)->isEnabled());
    QTest::mouseClick(window.findChild<QToolButton*>("periodTitle"), Qt::LeftButton);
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
    window.root().change([](Veltrane::RootState& s) { s.date = {2026, 3, 1}; });
    VeltraneUI::MonthView& month = window.monthView();
    std::size_t fifth = month.cells().size();
    for (std::size_t i = 0; i < month.cells().size(); ++i) {
        const auto& cell = month.cells()[i];
        if (cell.inMonth && cell.year == 2026 && cell.month == 3 && cell.day == 5)
            fifth = i;
    }
    ASSERT_LT(fifth, month.cells().size());
    QTest::mouseClick(month.cellView(fifth), Qt::LeftButton);
    auto* pane = qobject_cast<Veltrane::DayPane*>(window.rootView().calendar().dayPane());
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->todayView(), nullptr);
    EXPECT_EQ(pane->todayView()->inputs().presentation.civilDate, (VeltraneUI::CivilDate{2026, 3, 5}));

    // Next day from the screen moves the grid's selection with it.
    pane->todayView()->findChild<QAbstractButton*>("next")->click();
    QApplication::processEvents();
    EXPECT_EQ(month.selected(), VeltraneUI::DateComponents::of({2026, 3, 6}));
    pane = qobject_cast<Veltrane::DayPane*>(window.rootView().calendar().dayPane());
    ASSERT_NE(pane, nullptr);
    EXPECT_EQ(pane->day(), (VeltraneUI::CivilDate{2026, 3, 6}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    QApplication::processEvents();
    EXPECT_TRUE(window.grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/MainWindow-dayPane.png")));
}

TEST(MainWindow, theDayPanesLinksOpenTheSkyPagesOnTheCalendarsStack)
{
    Veltrane::MainWindow window;
    window.show();
    window.root().change([](Veltrane::RootState& s) {
        s.date = {2026, 6, 1};
        s.selected = VeltraneUI::DateComponents::of({2026, 6, 21});
    });
    auto* pane = qobject_cast<Veltrane::DayPane*>(window.rootView().calendar().dayPane());
    ASSERT_NE(pane, nullptr);
    ASSERT_NE(pane->todayView(), nullptr);
    struct SkyLinkCase {
        const char* page;
        std::function<void(VeltraneUI::TodayView&)> open;
    };
    const SkyLinkCase cases[] = {
        {"sunTimesPage", [](VeltraneUI::TodayView& today) { emit today.multiCityRequested(); }},
        {"moonPhasePage", [](VeltraneUI::TodayView& today) { emit today.moonPhasesRequested(); }},
    };
    for (const SkyLinkCase& c : cases) {
        SCOPED_TRACE(c.page);
        window.root().change([](Veltrane::RootState& s) { s.paths.clear(); });
        QApplication::processEvents();
        pane = qobject_cast<Veltrane::DayPane*>(window.rootView().calendar().dayPane());
        ASSERT_NE(pane, nullptr);
        c.open(*pane->todayView());
        QApplication::processEvents();
        QWidget* top = window.rootView().stack(Veltrane::RootTab::calendar).topPage();
        ASSERT_NE(top, nullptr);
        const auto* page = top->findChild<QWidget*>(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_FALSE(page->isWindow());
        EXPECT_TRUE(page->isVisible());
        EXPECT_TRUE(window.grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/MainWindow-") + QString::fromUtf8(c.page) +
                                       QStringLiteral(".png")));
    }
    // The sun card's city: the picker comes up as the window's sheet and holds the menu back.
    emit pane->todayView()->pickCityRequested();
    QApplication::processEvents();
    ASSERT_NE(window.rootView().cityPickerSheet(), nullptr);
    EXPECT_FALSE(window.menuItem(Veltrane::MenuCommands::Item::today)->isEnabled());
    window.rootView().cityPickerSheet()->reject();
    QApplication::processEvents();
    EXPECT_EQ(window.rootView().cityPickerSheet(), nullptr);
    EXPECT_TRUE(window.menuItem(Veltrane::MenuCommands::Item::today)->isEnabled());
}

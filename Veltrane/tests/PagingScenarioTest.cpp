// Paging the calendar in the real window: clicks on the paging bar that pile up in the event queue
// cost one page, and the keyboard pages the period while the arrows keep moving the day. Start-up:
// the events fill in after the first frame.
#include "RootView/DayPane.h"
#include "Shell/AppServices.h"
#include "SystemCalendar/SystemCalendarService.h"

#include "CalendarGridViews/CalendarPagingBarView.h"
#include "Foundation/DeepLink.h"

#include "testing/TestWaits.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>

#include <utility>

#include "support/ScenarioWindow.h"

namespace {

// A press and a release on the middle of `button`, put in the event queue rather than delivered.
void queueClick(QToolButton& button)
{
    const QPointF local = QRectF(button.rect()).center();
    const QPointF global = button.mapToGlobal(local);
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton,
                                                         Qt::LeftButton, Qt::NoModifier));
    QCoreApplication::postEvent(&button, new QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton,
                                                         Qt::NoButton, Qt::NoModifier));
}

} // namespace

// A hundred clicks on the forward arrow, all queued before the first is handled, land a hundred months
// on, with the day pane shown once more for the last page and not built again.
TEST(PagingScenario, aHundredQueuedClicksShowOnlyTheLastPage)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    Veltrane::CalendarSection& calendar = app.view().calendar();
    QToolButton* next = calendar.pagingBar().findChild<QToolButton*>(QStringLiteral("next"));
    ASSERT_NE(next, nullptr);
    QWidget* const pane = calendar.dayPane();
    ASSERT_NE(pane, nullptr);
    const int renders = calendar.dayPaneRenders();
    const int builds = calendar.dayPaneBuilds();
    int stateChanges = 0;
    QObject::connect(&app.root(), &Veltrane::RootController::stateChanged, &calendar, [&] { ++stateChanges; });

    for (int click = 0; click < 100; ++click)
        queueClick(*next);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().state().date.year == 2034 && app.root().state().date.month == 9; }, VeltraneTesting::answerLimitMs));
    QApplication::processEvents();

    EXPECT_EQ(app.root().state().date.year, 2034);
    EXPECT_EQ(app.root().state().date.month, 9);
    EXPECT_EQ(calendar.monthView().year(), 2034);
    EXPECT_EQ(calendar.monthView().month(), 9);
    EXPECT_EQ(stateChanges, 1) << "the queued clicks make one change of state";
    EXPECT_LE(calendar.dayPaneRenders() - renders, 1) << "the pane shows at most the last page's day";
    EXPECT_EQ(calendar.dayPaneBuilds(), builds) << "the pane is updated in place, not built again";
    EXPECT_EQ(calendar.dayPane(), pane);
    const auto* dayPane = qobject_cast<Veltrane::DayPane*>(calendar.dayPane());
    ASSERT_NE(dayPane, nullptr);
    EXPECT_EQ(std::optional(dayPane->day()), Veltrane::CalendarSection::paneDay(app.root()));
}

// With system-calendar access off, each page asks the mirror again and gets the same empty one: the
// window renders once per page, not once more for a mirror that did not change.
TEST(PagingScenario, aPageRendersOnceWithCalendarAccessOff)
{
    const CalendarCore::CivilDate today{2026, 5, 1};
    QTemporaryDir place;
    ASSERT_TRUE(place.isValid());
    Veltrane::SystemCalendarService calendars(Platform::Defaults(std::filesystem::path(place.path().toStdString()) / "calendars.json"),
                                              nullptr, 1'777'636'800);   // noon, 1 May 2026
    Veltrane::AppServices services({.calendars = &calendars});
    ScenarioWindow app({.today = today, .services = &services});
    QObject::connect(&calendars, &Veltrane::SystemCalendarService::mirrorChanged, app.window.get(),
                     &Veltrane::MainWindow::mirrorChanged);
    QApplication::processEvents();
    ASSERT_NE(calendars.state(), VUI::CalendarAccess::State::authorized);
    Veltrane::CalendarSection& calendar = app.view().calendar();
    for (std::int64_t month = 6; month <= 12; ++month) {
        SCOPED_TRACE(month);
        const int before = calendar.renders();
        emit calendar.pagingBar().nextRequested();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().state().date.month == month; }, 10'000));
        QApplication::processEvents();
        EXPECT_EQ(app.root().state().date.month, month);
        EXPECT_EQ(calendar.renders() - before, 1);
    }
}

// Paging month after month in the smallest window never moves the month grid's columns back and forth
// while the day pane beside it shows each month's day with its own texts: the grid gives way only for a
// day that needs more room, and keeps that width.
TEST(PagingScenario, pagingNeverWidensTheMonthGridBack)
{
    for (const auto& [locale, region] : {std::pair{"zh-Hans-CN", "CN"}, std::pair{"en-US", "US"}, std::pair{"ja-JP", "JP"}}) {
        SCOPED_TRACE(locale);
        ScenarioWindow app({.language = locale, .region = region, .today = CalendarCore::CivilDate{2026, 1, 15}});
        app.window->resize(Veltrane::MainWindow::smallestSize);
        QApplication::processEvents();
        Veltrane::CalendarSection& calendar = app.view().calendar();
        int width = calendar.monthView().width();
        for (std::int64_t page = 1; page <= 24; ++page) {
            const std::int64_t month = (page % 12) + 1;
            QTest::keyClick(calendar.periodColumn(), Qt::Key_PageDown);
            ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().state().date.month == month; }, VeltraneTesting::answerLimitMs));
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QApplication::processEvents();
            const int now = calendar.monthView().width();
            EXPECT_LE(now, width) << "the grid widened back from " << width << " to " << now << " px on page " << page;
            width = now;
        }
    }
}

// Page Up and Page Down page the period shown; the arrows still move the selected day.
TEST(PagingScenario, pageKeysPageThePeriodAndArrowsMoveTheDay)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 12}});
    Veltrane::CalendarSection& calendar = app.view().calendar();
    struct KeyCase {
        const char* name;
        Qt::Key key;
        std::int64_t month;   // the month shown afterwards
        std::optional<std::int64_t> selectedDay;   // the day selected afterwards, none: unchecked
    };
    const std::vector<KeyCase> cases{
        {"page down pages forward", Qt::Key_PageDown, 6, std::nullopt},
        {"page up pages back", Qt::Key_PageUp, 5, std::nullopt},
        {"page up again", Qt::Key_PageUp, 4, std::nullopt},
        {"page down back to May", Qt::Key_PageDown, 5, std::nullopt},
    };
    for (const KeyCase& row : cases) {
        SCOPED_TRACE(row.name);
        QTest::keyClick(calendar.periodColumn(), row.key);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().state().date.month == row.month; }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(calendar.monthView().month(), row.month);
    }
    app.root().change([](Veltrane::RootState& s) { s.selected = VUI::DateComponents::of(CalendarCore::CivilDate{2026, 5, 12}); });
    QTest::keyClick(calendar.periodColumn(), Qt::Key_Right);
    QApplication::processEvents();
    ASSERT_TRUE(app.root().state().selected && app.root().state().selected->day);
    EXPECT_EQ(*app.root().state().selected->day, 13) << "the arrow moves the day";
    EXPECT_EQ(app.root().state().date.month, 5);
}

// The program reads its events once the window's first frame is out: before that the window shows none
// and knows of none, then they fill in. A save made before they are read keeps every stored event.
TEST(StartUpScenario, eventsFillInAfterTheFirstFrameAndAnEarlySaveLosesNone)
{
    const CalendarCore::CivilDate day{2026, 5, 12};
    ScenarioWindow seeded({.today = day});
    for (const char* title : {"Tea", "Walk"}) {
        VeltraneUI::EventItem event = Veltrane::RootController::newEventDraft(day, 9 * 60);
        event.title = title;
        ASSERT_TRUE(seeded.root().events().save(event, seeded.root().now()));
    }
    const QString folder = seeded.folder.path();

    // Saved before anything was read: the new event joins the stored ones.
    {
        ScenarioWindow early({.today = day, .eventsOnRequest = true, .shows = false}, folder);
        EXPECT_FALSE(early.root().events().isLoaded());
        EXPECT_TRUE(early.root().shownEvents().empty());
        VeltraneUI::EventItem swim = Veltrane::RootController::newEventDraft(day, 18 * 60);
        swim.title = "Swim";
        ASSERT_TRUE(early.root().events().save(swim, early.root().now()));
        EXPECT_TRUE(early.root().events().isLoaded());
        EXPECT_EQ(early.root().events().events().size(), 3U);
    }
    // A link to an event, opened before anything was read, finds it.
    {
        ScenarioWindow linked({.today = day, .eventsOnRequest = true, .shows = false}, folder);
        const QUuid id = seeded.root().events().events().front().id;
        linked.root().openDeepLink(VeltraneUI::DeepLink::event(id, day));
        EXPECT_TRUE(linked.root().events().isLoaded());
        EXPECT_EQ(linked.root().events().events().size(), 3U);
    }

    ScenarioWindow app({.today = day, .eventsOnRequest = true, .shows = false}, folder);
    app.window->show();
    EXPECT_FALSE(app.root().events().isLoaded()) << "nothing is read before the first frame";
    EXPECT_EQ(app.marksOn(day), std::optional<std::int64_t>(0));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().events().isLoaded(); }, VeltraneTesting::answerLimitMs));
    QApplication::processEvents();
    EXPECT_EQ(app.root().events().events().size(), 3U);
    EXPECT_EQ(app.marksOn(day), std::optional<std::int64_t>(3)) << "the grid shows the events once read";
}

// Whole-window stories of the schedule: the real window, its real pages and sheets, driven by clicks and
// typing as a user would, checked in the stores, on screen and in the notification agent's list.
#include "MainWindow.h"
#include "RootView/CalendarSection.h"
#include "RootView/RootView.h"
#include "Shell/AppCopy.h"
#include "Shell/AppServices.h"
#include "Shell/SchedulerPlanning.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "support/ScenarioSessionBus.h"

#include "CalendarGridViews/MonthView.h"
#include "Editing/ScheduleListCopy.h"
#include "EditingViews/ScheduleViews.h"
#include "Foundation/AppPreferences.h"
#include "Kit/PageContext.h"
#include "Notifications/NotificationScheduler.h"
#include "Schedule/ScheduleCopy.h"

#include "testing/TestWaits.h"

#include <Platform/NotificationCenter.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "support/ScenarioWindow.h"

namespace {

// Whether the agent lists a pending notification of the reminder `ruleID`; its answer is awaited
// within the one limit.
bool scheduleAgentListsReminder(Platform::NotificationCenter& center, const QUuid& ruleID)
{
    std::optional<std::vector<Platform::NotificationRequest>> listing;
    center.pendingRequests([&](std::vector<Platform::NotificationRequest> requests) { listing = std::move(requests); });
    if (!QTest::qWaitFor([&] { return listing.has_value(); }, VeltraneTesting::answerLimitMs))
        return false;
    const QString rule = ruleID.toString(QUuid::WithoutBraces);
    return std::ranges::any_of(*listing, [&](const Platform::NotificationRequest& request) {
        const QString identifier = QString::fromStdString(request.identifier);
        return identifier.startsWith(QStringLiteral("reminder:")) && identifier.contains(rule, Qt::CaseInsensitive);
    });
}

// The real notification centre on a test bus, with `agentProgram` as the agent it starts, its scheduler,
// and the window planning through them; the user allows notifications when asked.
struct ScheduleAgentWindow {
    ScheduleAgentWindow(const QString& busAddress, const std::string& agentProgram, ScenarioSetup setup = {})
        : center(Platform::NotificationCenter::Options{
              .prompt = [this](std::function<void(bool)> answer) { ++asked; answer(true); },
              .busAddress = busAddress.toStdString(),
              .agentProgram = agentProgram,
          }),
          scheduler(center),
          services({.scheduler = &scheduler, .askCalendarAccess = {}}),
          app(planning(std::move(setup), services, scheduler))
    {
    }

    static ScenarioSetup planning(ScenarioSetup setup, Veltrane::AppServices& services, VUI::NotificationScheduler& scheduler)
    {
        setup.services = &services;
        setup.notifications = std::make_unique<Veltrane::SchedulerPlanning>(scheduler, Veltrane::ReferenceTime::now);
        return setup;
    }

    int asked = 0;
    Platform::NotificationCenter center;
    VUI::NotificationScheduler scheduler;
    Veltrane::AppServices services;
    ScenarioWindow app;
};

} // namespace

// A weekly event with an alert, made from the menu, marks its weeks in the grid and the day pane; one of
// its occurrences is edited from the schedule list, and deleting "this and following" from a later row
// ends the series before that day, in the store and in the grid.
TEST(ScheduleScenario, aWeeklyEventIsMadeShownEditedAndCutShort)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    app.selectDay("veltrane://day/2026-05-04");
    const auto made = scenarioNewEvent(app, QStringLiteral("Piano lesson"), VUI::EventItem::Recurrence::weekly, 60);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->title, "Piano lesson");
    EXPECT_EQ(made->start, (CalendarCore::CivilDate{2026, 5, 4}));
    EXPECT_EQ(made->recurrence, VUI::EventItem::Recurrence::weekly);
    EXPECT_EQ(made->alarmOffsetMinutes, 60);
    const QUuid id = made->id;

    struct GridMarkCase {
        const char* name;
        CalendarCore::CivilDate day;
        std::int64_t marks;
    };
    const std::vector<GridMarkCase> weeks{
        {"the first day", {2026, 5, 4}, 1},  {"a week later", {2026, 5, 11}, 1},
        {"two weeks later", {2026, 5, 18}, 1}, {"three weeks later", {2026, 5, 25}, 1},
        {"the day after", {2026, 5, 5}, 0},  {"the week before", {2026, 4, 27}, 0},
    };
    for (const GridMarkCase& row : weeks) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(app.marksOn(row.day), row.marks);
    }
    QWidget* line = app.agendaLine(id, {2026, 5, 4});
    ASSERT_NE(line, nullptr) << "the selected day's agenda lists the event";
    bool titled = false;
    for (const QLabel* label : line->findChildren<QLabel*>())
        titled = titled || label->text() == QStringLiteral("Piano lesson");
    EXPECT_TRUE(titled);
    app.selectDay("veltrane://day/2026-05-18");
    EXPECT_NE(app.agendaLine(id, {2026, 5, 18}), nullptr);

    // Edit: the schedule list's row opens the occurrence's page, whose Edit opens the editor on the event.
    app.openSection(RootTab::schedule);
    ASSERT_TRUE(app.clickScheduleRow(scenarioRowID(id, {2026, 5, 11}), VUI::ScheduleRowsView::Part::row));
    QWidget* page = app.topOf(RootTab::schedule);
    ASSERT_NE(page, app.view().scheduleRoot()) << "the event's page is pushed";
    EXPECT_EQ(scenarioChild<QLabel>(page, "eventTitle")->text(), QStringLiteral("Piano lesson"));
    // A repeating event asks for which occurrences the change holds: all of them here.
    ASSERT_NO_FATAL_FAILURE(scenarioRetitleFromEventPage(app, page, QStringLiteral("Cello lesson"), "all"));
    ASSERT_EQ(app.root().events().events().size(), 1U);
    EXPECT_EQ(app.root().events().events().front().title, "Cello lesson");
    EXPECT_EQ(app.root().events().events().front().recurrence, VUI::EventItem::Recurrence::weekly);
    page = app.topOf(RootTab::schedule);
    EXPECT_EQ(scenarioChild<QLabel>(page, "eventTitle")->text(), QStringLiteral("Cello lesson"));

    // Delete this and the following ones from a later row, through the confirmation.
    scenarioClick(scenarioChild<QAbstractButton>(page, "back"));
    EXPECT_EQ(app.topOf(RootTab::schedule), app.view().scheduleRoot());
    ASSERT_TRUE(app.clickScheduleRow(scenarioRowID(id, {2026, 5, 18}), VUI::ScheduleRowsView::Part::remove));
    QMessageBox* confirmation = scenarioDialog(*app.window, "deleteConfirmation");
    ASSERT_NE(confirmation, nullptr);
    scenarioClick(scenarioChild<QPushButton>(confirmation, "deleteThisAndFuture"));
    app.waitForWrites();
    ASSERT_EQ(app.root().events().events().size(), 1U);
    const VUI::EventItem cut = app.root().events().events().front();
    ASSERT_TRUE(cut.repeatUntil);
    EXPECT_LT(*cut.repeatUntil, (CalendarCore::CivilDate{2026, 5, 18}));
    EXPECT_GE(*cut.repeatUntil, (CalendarCore::CivilDate{2026, 5, 11}));
    EXPECT_FALSE(app.scheduleRow(scenarioRowID(id, {2026, 5, 18})).isValid());
    EXPECT_TRUE(app.scheduleRow(scenarioRowID(id, {2026, 5, 11})).isValid());

    app.openSection(RootTab::calendar);
    const std::vector<GridMarkCase> after{
        {"kept first day", {2026, 5, 4}, 1}, {"kept second week", {2026, 5, 11}, 1},
        {"cut day", {2026, 5, 18}, 0},       {"cut later week", {2026, 5, 25}, 0},
    };
    for (const GridMarkCase& mark : after) {
        SCOPED_TRACE(mark.name);
        EXPECT_EQ(app.marksOn(mark.day), mark.marks);
    }
    EXPECT_EQ(app.agendaLine(id, {2026, 5, 18}), nullptr) << "the selected, cut day lists it no more";
}

// A day with more events than the day pane lists: its "and N more" opens the Events section at that day,
// where every one of them can be opened, even on a day beyond the list's horizon for repeating events.
TEST(ScheduleScenario, aBusyDaysCountOpensTheDayInEvents)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    const CalendarCore::CivilDate busy{2026, 8, 10};
    std::vector<QUuid> ids;
    for (int i = 0; i < 15; ++i) {
        VUI::EventItem item = Veltrane::RootController::newEventDraft({2026, 1, 1}, 7 * 60 + i);
        item.title = "Standup " + std::to_string(i);
        item.recurrence = VUI::EventItem::Recurrence::daily;
        ASSERT_TRUE(app.root().events().save(item, app.root().now()));
        ids.push_back(item.id);
    }
    app.root().change([](Veltrane::RootState& s) { s.scheduleFilter = Veltrane::ScheduleFilter::reminders; });
    app.selectDay("veltrane://day/2026-08-10");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* pane = app.view().calendar().dayPane();
    ASSERT_NE(pane, nullptr);
    auto* more = pane->findChild<QAbstractButton*>(QStringLiteral("openAgendaList"));
    ASSERT_NE(more, nullptr) << "the count of the lines left out opens nothing";
    EXPECT_EQ(more->accessibleName(), QStringLiteral("and 3 more"));
    scenarioClick(more);

    const Veltrane::RootState& state = app.root().state();
    EXPECT_EQ(state.tab, RootTab::schedule);
    EXPECT_EQ(state.scheduleFilter, Veltrane::ScheduleFilter::all) << "a filter would hide the events";
    auto* list = qobject_cast<VUI::ScheduleListView*>(app.view().scheduleRoot());
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(app.topOf(RootTab::schedule), list);
    for (const QUuid& id : ids)
        EXPECT_TRUE(app.scheduleRow(scenarioRowID(id, busy)).isValid()) << id.toString().toStdString();
    const auto topDay = [&]() -> std::optional<CalendarCore::CivilDate> {
        const auto index = list->topSectionIndex();
        return index ? std::optional(list->inputs().sections[*index].date) : std::nullopt;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return topDay() == busy; }, VeltraneTesting::answerLimitMs))
        << "the list opens at " << (topDay() ? topDay()->description() : std::string("nothing"));

    // Asked again after scrolling away, the list comes back to the day.
    list->rowsView().scrollToTop();
    app.openSection(RootTab::calendar);
    scenarioClick(app.view().calendar().dayPane()->findChild<QAbstractButton*>(QStringLiteral("openAgendaList")));
    list = qobject_cast<VUI::ScheduleListView*>(app.view().scheduleRoot());
    ASSERT_NE(list, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return topDay() == busy; }, VeltraneTesting::answerLimitMs));
}

// A lunar yearly reminder made with the plus held in the schedule list reaches the notification agent:
// the real agent program, started on a bus of the test's own, lists it among its pending requests.
TEST(ScheduleScenario, aLunarReminderIsPlannedWithTheAgent)
{
    VeltraneScenario::ScenarioSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no private session bus";
    ASSERT_TRUE(bus.standInForNotificationServer());
    // The agent takes the answer on notifications only from the app: this test program is the app.
    qputenv("VELTRANE_APP_EXECUTABLE", QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()));
    {
        ScheduleAgentWindow agent(bus.address(), VELTRANE_NOTIFIER_PROGRAM);
        ScenarioWindow& app = agent.app;

        app.openSection(RootTab::schedule);
        auto* plus = scenarioChild<QAbstractButton>(app.view().scheduleRoot(), "newEvent");
        ASSERT_NE(plus, nullptr);
        QTest::mousePress(plus, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().reminderEditorSheet() != nullptr; }, VeltraneTesting::answerLimitMs))
            << "holding the plus opens the reminder editor";
        QTest::mouseRelease(plus, Qt::LeftButton);
        EXPECT_EQ(app.view().eventEditorSheet(), nullptr) << "the hold is not a tap";
        QDialog* sheet = app.view().reminderEditorSheet();
        EXPECT_EQ(sheet->objectName(), QStringLiteral("reminderEditorSheet"));
        scenarioType(scenarioChild<QLineEdit>(sheet, "title"), QStringLiteral("Grandmother's day"));
        QComboBox* month = scenarioChild<QComboBox>(sheet, "lunarMonth");
        ASSERT_NE(month, nullptr);
        const int first = month->findData(qlonglong(1));
        ASSERT_GE(first, 0);
        month->setCurrentIndex(first);
        emit month->activated(first);
        scenarioClick(scenarioChild<QPushButton>(sheet, "save"));
        app.waitForWrites();
        EXPECT_EQ(app.view().reminderEditorSheet(), nullptr);
        ASSERT_EQ(app.root().reminders().rules().size(), 1U);
        const VUI::ReminderRule rule = app.root().reminders().rules().front();
        EXPECT_EQ(rule.title, "Grandmother's day");
        EXPECT_EQ(rule.kind, VUI::ReminderKind::lunarRecurring);
        EXPECT_EQ(rule.lunarMonth, 1);

        EXPECT_TRUE(QTest::qWaitFor([&] { return scheduleAgentListsReminder(agent.center, rule.id); }, VeltraneTesting::answerLimitMs))
            << "the agent lists the reminder's notification";
        EXPECT_EQ(agent.asked, 1) << "the undecided permission was asked once";
        EXPECT_FALSE(app.root().state().savedButSilent);
    }
    bus.endOwnerOf(QStringLiteral("org.veltrane.Notifier"));
    qunsetenv("VELTRANE_APP_EXECUTABLE");
}

// The app starts the agent itself (no bus service names it) and the agent takes its name only after the
// first reminder is saved: the save waits for it instead of reading the missing agent as a refusal, so
// the user is asked, nothing is silenced and the reminder is planned.
TEST(ScheduleScenario, aReminderSavedWhileTheAgentStartsLateIsPlannedNotSilenced)
{
    VeltraneScenario::ScenarioSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no private session bus";
    ASSERT_TRUE(bus.standInForNotificationServer());
    qputenv("VELTRANE_APP_EXECUTABLE", QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()));
    // The agent's program, held at its start until the test lets it go.
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString gate = folder.filePath(QStringLiteral("go"));
    const QString lateAgent = folder.filePath(QStringLiteral("late-agent"));
    {
        QFile script(lateAgent);
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        // It goes on its own once the test's folder is gone, so a failed test leaves no script behind.
        script.write(QStringLiteral("#!/bin/sh\nwhile [ ! -e '%1' ] && [ -d '%2' ]; do sleep 0.05; done\nexec '%3' \"$@\"\n")
                         .arg(gate, folder.path(), QStringLiteral(VELTRANE_NOTIFIER_PROGRAM))
                         .toUtf8());
        script.close();
        ASSERT_TRUE(script.setPermissions(script.permissions() | QFileDevice::ExeOwner));
    }
    {
        ScheduleAgentWindow agent(bus.address(), lateAgent.toStdString());
        ScenarioWindow& app = agent.app;

        app.openSection(RootTab::schedule);
        app.root().newReminderDraft();
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().reminderEditorSheet() != nullptr; }, VeltraneTesting::answerLimitMs));
        QDialog* sheet = app.view().reminderEditorSheet();
        scenarioType(scenarioChild<QLineEdit>(sheet, "title"), QStringLiteral("Tea with Mei"));
        scenarioClick(scenarioChild<QPushButton>(sheet, "save"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().reminders().rules().size() == 1U; }, VeltraneTesting::answerLimitMs));
        // Time for a missing agent to be read as a refusal, had the save not waited; not a check.
        (void)QTest::qWaitFor([&] { return app.root().state().savedButSilent; }, 2'000);
        {
            QFile go(gate);
            ASSERT_TRUE(go.open(QIODevice::WriteOnly));
        }

        const QUuid ruleID = app.root().reminders().rules().front().id;
        EXPECT_TRUE(QTest::qWaitFor([&] { return scheduleAgentListsReminder(agent.center, ruleID); }, VeltraneTesting::answerLimitMs))
            << "the agent lists the reminder's notification";
        EXPECT_EQ(agent.asked, 1) << "the user was asked once the agent was there";
        EXPECT_EQ(agent.scheduler.authorization(), VUI::NotificationScheduler::Authorization::authorized);
        EXPECT_FALSE(app.root().state().savedButSilent) << "no reminder was silenced";
    }
    bus.endOwnerOf(QStringLiteral("org.veltrane.Notifier"));
    qunsetenv("VELTRANE_APP_EXECUTABLE");
}

// The agent runs but no notification server does: the user's "Allow" stands, an event's alert is
// planned with the agent all the same, and the window says that no notification service runs, after
// the save and in the privacy centre, instead of calling notifications off.
TEST(ScheduleScenario, withoutANotificationServiceAlertsArePlannedAndTheWindowSaysSo)
{
    VeltraneScenario::ScenarioSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no private session bus";
    qputenv("VELTRANE_APP_EXECUTABLE", QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()));
    {
        ScheduleAgentWindow agent(bus.address(), VELTRANE_NOTIFIER_PROGRAM);
        ScenarioWindow& app = agent.app;
        Platform::NotificationCenter& center = agent.center;

        // Weekly, so a later occurrence's alert is still ahead whatever the hour the test runs.
        const auto made = scenarioNewEvent(app, QStringLiteral("Dentist"), VUI::EventItem::Recurrence::weekly, 30);
        ASSERT_TRUE(made);
        ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().notice() != nullptr; }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(app.view().notice()->text(),
                  QStringLiteral("Saved. No notification service is running, so alerts show once one starts."));
        EXPECT_EQ(agent.asked, 1);
        EXPECT_EQ(agent.scheduler.authorization(), VUI::NotificationScheduler::Authorization::authorized);
        scenarioClick(scenarioChild<QPushButton>(app.view().notice(), "ok"));

        const auto planned = [&] {
            std::optional<std::vector<Platform::NotificationRequest>> listing;
            center.pendingRequests([&](std::vector<Platform::NotificationRequest> requests) { listing = std::move(requests); });
            return QTest::qWaitFor([&] { return listing.has_value(); }, VeltraneTesting::answerLimitMs) && !listing->empty();
        };
        EXPECT_TRUE(QTest::qWaitFor(planned, VeltraneTesting::answerLimitMs)) << "the alert waits with the agent";

        app.openSection(RootTab::more);
        app.root().push(Veltrane::Push::settings("privacy"));
        QApplication::processEvents();
        QWidget* row = scenarioChild<QWidget>(app.topOf(RootTab::more), "notificationState");
        ASSERT_NE(row, nullptr);
        auto* value = row->findChild<QLabel*>(QStringLiteral("value"));
        auto* note = row->findChild<QLabel*>(QStringLiteral("note"));
        ASSERT_NE(value, nullptr);
        EXPECT_EQ(value->text(), QStringLiteral("Allowed"));
        ASSERT_NE(note, nullptr);
        EXPECT_EQ(note->text(), QStringLiteral("No notification service is running"));
    }
    bus.endOwnerOf(QStringLiteral("org.veltrane.Notifier"));
    qunsetenv("VELTRANE_APP_EXECUTABLE");
}

// "Don't Allow" on the first reminder, saved from the open reminders page: the page marks the row
// silent at once, in place, without being opened again.
TEST(ScheduleScenario, dontAllowOnTheFirstReminderMarksItsRowOnTheOpenPage)
{
    ScenarioAnswers services;
    ScenarioSetup setup;
    setup.today = CalendarCore::CivilDate{2026, 5, 1};
    setup.services = &services;
    ScenarioWindow app(std::move(setup));
    app.openSection(RootTab::schedule);
    app.root().push(Veltrane::Push::page(Veltrane::Push::Page::reminders));
    QApplication::processEvents();
    ASSERT_NE(scenarioChild<QWidget>(app.topOf(RootTab::schedule), "reminderList"), nullptr);

    app.root().newReminderDraft();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().reminderEditorSheet() != nullptr; }, VeltraneTesting::answerLimitMs));
    QDialog* sheet = app.view().reminderEditorSheet();
    scenarioType(scenarioChild<QLineEdit>(sheet, "title"), QStringLiteral("Tea with Mei"));
    scenarioClick(scenarioChild<QPushButton>(sheet, "save"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().state().savedButSilent; }, VeltraneTesting::answerLimitMs));
    EXPECT_TRUE(services.asked);
    ASSERT_EQ(app.root().reminders().rules().size(), 1U);

    QWidget* list = scenarioChild<QWidget>(app.topOf(RootTab::schedule), "reminderList");
    ASSERT_NE(list, nullptr);
    const QString rowName = QStringLiteral("row-") + app.root().reminders().rules().front().id.toString(QUuid::WithoutBraces);
    QWidget* row = list->findChild<QWidget*>(rowName);
    ASSERT_NE(row, nullptr);
    EXPECT_NE(row->findChild<QWidget*>(QStringLiteral("silentBell")), nullptr) << "the row shows its muted bell";
}

// With no agent to reach, an event with an alert is still stored; an agent that does not answer is no
// refusal: nobody is asked, and the window says that no notification service is running, not that
// notifications are off.
TEST(ScheduleScenario, anAlertSavedWithoutAnAgentSaysNoNotificationServiceRuns)
{
    VeltraneScenario::ScenarioSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no private session bus";
    QTemporaryDir nowhere;
    ScheduleAgentWindow agent(bus.address(), (nowhere.path() + QStringLiteral("/no-such-agent")).toStdString(),
                              {.today = CalendarCore::CivilDate{2026, 5, 1}});
    ScenarioWindow& app = agent.app;

    const auto made = scenarioNewEvent(app, QStringLiteral("Dentist"), std::nullopt, 30);
    ASSERT_TRUE(made) << "the event is stored whatever the notifications";
    EXPECT_EQ(made->alarmOffsetMinutes, 30);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().notice() != nullptr; }, VeltraneTesting::answerLimitMs));
    QMessageBox* notice = app.view().notice();
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text().toStdString(), "Saved. No notification service is running, so alerts show once one starts.");
    EXPECT_EQ(agent.asked, 0) << "no agent to keep the answer";
    EXPECT_NE(agent.scheduler.authorization(), VUI::NotificationScheduler::Authorization::denied);
    scenarioClick(scenarioChild<QPushButton>(notice, "ok"));
    EXPECT_FALSE(app.root().state().calendarNotice);
}

// A title that looks like markup is shown as the characters typed: in the list, on the page and in the
// day pane.
TEST(ScheduleScenario, aDeletionThatCannotBeWrittenSaysSoAndKeepsTheEvent)
{
    ScenarioWindow app({.language = "ja-JP", .region = "JP", .today = CalendarCore::CivilDate{2026, 5, 1}});
    VUI::EventItem event = Veltrane::RootController::newEventDraft({2026, 5, 4}, 10 * 60);
    event.title = "Piano lesson";
    event.alarmOffsetMinutes.reset();
    ASSERT_TRUE(app.root().events().save(event, app.root().now()));
    // A newer program wrote the events file since: the app must not overwrite it.
    std::ofstream(std::filesystem::path(app.folder.path().toStdString()) / "records" / "events.json", std::ios::trunc)
        << R"({"format": "veltrane.events", "version": 99, "records": []})";

    app.openSection(RootTab::schedule);
    ASSERT_TRUE(app.clickScheduleRow(scenarioRowID(event.id, {2026, 5, 4}), VUI::ScheduleRowsView::Part::remove));
    QMessageBox* confirmation = scenarioDialog(*app.window, "deleteConfirmation");
    ASSERT_NE(confirmation, nullptr);
    scenarioClick(scenarioChild<QPushButton>(confirmation, "deleteEvent"));
    app.waitForWrites();

    QMessageBox* notice = scenarioDialog(*app.window, "eventWriteFailedNotice");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->isVisible());
    EXPECT_EQ(notice->text().toStdString(), Veltrane::AppCopy::eventWriteFailed(VUI::Language::ja));
    EXPECT_EQ(app.root().events().events().size(), 1U);
    EXPECT_TRUE(notice->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/schedule-write-failed-ja.png")));
    scenarioClick(scenarioChild<QPushButton>(notice, "ok"));
    EXPECT_EQ(app.view().eventWriteFailedNotice(), nullptr);
    EXPECT_FALSE(app.root().state().eventWriteFailed);
}

TEST(ScheduleScenario, aMarkupTitleIsShownLiterallyEverywhere)
{
    const QString typed = QStringLiteral("<b>x</b>");
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    app.selectDay("veltrane://day/2026-05-01");
    const auto made = scenarioNewEvent(app, typed, std::nullopt, std::nullopt);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->title, "<b>x</b>");

    struct LiteralPlaceCase {
        const char* name;
        std::function<QLabel*()> label;
    };
    const auto agendaTitle = [&]() -> QLabel* {
        QWidget* line = app.agendaLine(made->id, {2026, 5, 1});
        if (!line)
            return nullptr;
        for (QLabel* label : line->findChildren<QLabel*>())
            if (label->text() == typed)
                return label;
        return nullptr;
    };
    const auto pageTitle = [&]() -> QLabel* {
        app.openSection(RootTab::schedule);
        if (!app.clickScheduleRow(scenarioRowID(made->id, {2026, 5, 1}), VUI::ScheduleRowsView::Part::row))
            return nullptr;
        return app.topOf(RootTab::schedule)->findChild<QLabel*>("eventTitle");
    };
    const std::vector<LiteralPlaceCase> places{
        {"day pane agenda", agendaTitle},
        {"event page", pageTitle},
    };
    for (const LiteralPlaceCase& place : places) {
        SCOPED_TRACE(place.name);
        QLabel* label = place.label();
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), typed);
        EXPECT_EQ(label->textFormat(), Qt::PlainText);
        EXPECT_TRUE(label->isVisible());
    }
    // The schedule list draws its rows' texts as they are; its row holds the typed title.
    EXPECT_EQ(app.scheduleRow(scenarioRowID(made->id, {2026, 5, 1})).data().toString(), typed);
}

// Pictures of the whole window on the schedule section with a few events, to look at.
TEST(ScheduleScenario, drawsTheScheduleSection)
{
    struct SchedulePictureCase {
        const char* name;
        const char* locale;
        VUI::AppPreferences::AppearanceMode mode;
    };
    const std::vector<SchedulePictureCase> cases{
        {"en-light", "en-US", VUI::AppPreferences::AppearanceMode::light},
        {"zhHant-dark", "zh-Hant-TW", VUI::AppPreferences::AppearanceMode::dark},
    };
    for (const SchedulePictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioWindow app({.language = c.locale, .today = CalendarCore::CivilDate{2026, 5, 1}});
        VUI::AppPreferences prefs = app.root().settings().prefs();
        prefs.appearanceMode = c.mode;
        app.root().settings().setPrefs(prefs);
        app.selectDay("veltrane://day/2026-05-01");
        ASSERT_TRUE(scenarioNewEvent(app, QStringLiteral("Team lunch"), std::nullopt, 15));
        app.selectDay("veltrane://day/2026-05-04");
        ASSERT_TRUE(scenarioNewEvent(app, QStringLiteral("Piano lesson"), VUI::EventItem::Recurrence::weekly, 60));
        app.selectDay("veltrane://day/2026-05-06");
        ASSERT_TRUE(scenarioNewEvent(app, QStringLiteral("茶會 with Mei"), std::nullopt, std::nullopt));
        app.openSection(RootTab::schedule);
        QApplication::processEvents();
        const QPixmap picture = app.window->grab();
        EXPECT_EQ(picture.size(), QSize(1120, 780) * picture.devicePixelRatio());
        EXPECT_TRUE(picture.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/schedule-scenario-") + QLatin1String(c.name)
                                 + QStringLiteral(".png")));
    }
}

/*
 * Drives the shell's controller through schedule rows, new drafts, reminder pages and editor
 * saves, and checks what each step leaves behind. The tests mostly run a table of cases with a new
 * ShellFixture per case, so no stored record, clock change or recorded plan leaks into the next
 * one. A case sets up services and records, acts through f.root, lets the store's writes and the
 * event loop finish, then compares the controller's state, its stores and the plans recorded in
 * f.plans. That order matters, because re-planning runs from the event loop after the call that
 * caused it. The later tests add OtherWriter, a second pair of stores on the same files, to change
 * records before or during a save and then read back what the files really hold.
 */
#include "Shell/RootController.h"

#include "support/ShellTestSupport.h"

#include "Stores/CurrentZone.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "Editing/ScheduleListModel.h"
#include "testing/HeldFileLock.h"

#include <QCoreApplication>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <utility>
#include <variant>

namespace {

using Permission = ShellTest::PermissionServices::Permission;
using ShellTest::ShellFixture;
using Veltrane::Push;
using Veltrane::RootController;
using Veltrane::RootState;
using Veltrane::RootTab;
using Veltrane::ScheduleFilter;
using VeltraneUI::CivilDate;
using VeltraneUI::DateComponents;
using VeltraneUI::EventDeletion;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;
using AccessState = VeltraneUI::CalendarAccess::State;
using RowKind = VeltraneUI::ScheduleListModel::RowKind;

// Fixed ids let case tables and lambdas name a record before any fixture exists. At namespace
// scope they can also be used in lambdas that capture nothing.
const QUuid dailyID = QUuid::fromString(QStringLiteral("11111111-2222-4333-8444-555566667777"));
const QUuid mirroredID = QUuid::fromString(QStringLiteral("99999999-2222-4333-8444-555566667777"));
const QUuid examID = QUuid::fromString(QStringLiteral("AAAAAAAA-2222-4333-8444-555566667777"));

// A daily meeting of the user's own from 2026-03-05, a mirrored event on 2026-03-06 and a countdown to
// 2026-06-01, on a controller whose schedule section is showing.
void startWithSchedule(ShellFixture& f)
{
    // The mirrored event goes into the services' mirror and not into the event store. This is why
    // the tests below count one stored event after this setup while two are shown.
    EventItem mirrored = ShellTest::eventOn(mirroredID, {2026, 3, 6}, "Team offsite");
    mirrored.source = EventItem::Source::system;
    f.services.mirror = {mirrored};
    f.start();
    EventItem daily = ShellTest::eventOn(dailyID, {2026, 3, 5}, "Stand-up");
    daily.recurrence = EventItem::Recurrence::daily;
    // These saves go straight to the stores and not through the controller's editors, so they
    // leave no recorded plan behind: cases that change nothing more expect a count of zero. ASSERT
    // macros return without a value, so this helper has to be void, and a failure here ends the
    // helper but not the test that called it.
    ASSERT_TRUE(f.root->events().save(daily, 0));
    ASSERT_TRUE(f.root->reminders().save(ShellTest::countdownRule(examID, "Exam", {2026, 6, 1}), 0));
    f.root->change([](RootState& s) { s.tab = RootTab::schedule; });
}

// The id of the first row of `kind` in the schedule list as the controller builds it.
std::string rowOf(const RootController& root, RowKind kind)
{
    // Returns the first match in section order. For the daily event, which repeats, that is its
    // earliest listed occurrence, 2026-03-05.
    for (const auto& section : root.scheduleContent().sections)
        for (const auto& row : section.rows)
            if (row.kind == kind)
                return row.id();
    // ADD_FAILURE marks the test as failed without returning, so it can be used in a function that
    // returns a value, where ASSERT macros do not compile. The caller goes on with an empty id.
    ADD_FAILURE() << "no row of kind " << VeltraneUI::ScheduleListModel::rawValue(kind);
    return {};
}

// A tab without an entry in the map counts as having an empty path, so callers can compare with {}
// whether or not the tab was ever pushed to. The state is const here, which rules out operator[],
// since that would insert.
std::vector<Push> pathOf(const RootController& root, RootTab tab)
{
    const auto found = root.state().paths.find(tab);
    return found == root.state().paths.end() ? std::vector<Push>{} : found->second;
}

// Each case finds a row by kind, performs one action on its id and then checks the path, the
// editor, the store and the plans together, so an action that should do nothing is also shown to
// have no side effect.
TEST(ScheduleActions, eachRowActionDoesWhatItsRowStandsFor)
{
    // selectTwice sends the same id again to show that the page already on top is not pushed a
    // second time. editAfterRemoval uses an id that was valid when the list was built but whose
    // event has gone since.
    enum class Action { select, selectTwice, edit, editAfterRemoval, remove };
    struct RowActionCase {
        const char* name;
        RowKind kind;
        Action action;
        std::vector<Push> schedulePath;
        std::optional<QUuid> editing;
        // Counts the events in the store only. The mirrored event is not among them, so 1 means
        // the daily event is still there.
        std::size_t eventsLeft;
        // The number of event plans recorded once the write and the event loop are done. Only the
        // deletion of a stored event raises it here.
        std::size_t replans;
    };
    // For example, removing the RowKind::event row deletes the whole daily series, so eventsLeft
    // is 0 and replans is 1. The same action on the systemEvent row leaves the store at 1 and
    // plans nothing. Selecting the event row pushes the series id together with 2026-03-05,
    // because a row stands for one occurrence and not for the series.
    const RowActionCase cases[] = {
        {"selectingAnEventOpensItsOccurrence", RowKind::event, Action::select,
         {Push::eventDetail(dailyID, CivilDate{2026, 3, 5})}, std::nullopt, 1, 0},
        {"selectingAReminderOpensTheRemindersPage", RowKind::reminder, Action::select,
         {Push::page(Push::Page::reminders)}, std::nullopt, 1, 0},
        {"theRemindersPageIsNeverPushedTwice", RowKind::reminder, Action::selectTwice,
         {Push::page(Push::Page::reminders)}, std::nullopt, 1, 0},
        {"selectingAMirroredEventDoesNothing", RowKind::systemEvent, Action::select, {}, std::nullopt, 1, 0},
        {"editingAnEventOpensTheEditorOnIt", RowKind::event, Action::edit, {}, dailyID, 1, 0},
        {"editingAMirroredEventDoesNothing", RowKind::systemEvent, Action::edit, {}, std::nullopt, 1, 0},
        {"editingARemovedEventDoesNothing", RowKind::event, Action::editAfterRemoval, {}, std::nullopt, 0, 0},
        {"deletingAnEventRemovesItAndRePlans", RowKind::event, Action::remove, {}, std::nullopt, 0, 1},
        {"deletingAMirroredEventDoesNothing", RowKind::systemEvent, Action::remove, {}, std::nullopt, 1, 0},
        {"deletingAReminderRowDoesNothing", RowKind::reminder, Action::remove, {}, std::nullopt, 1, 0},
    };
    for (const RowActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        startWithSchedule(f);
        // The id is taken before the action, since editAfterRemoval needs a row that no longer
        // exists when it is used.
        const std::string row = rowOf(*f.root, c.kind);
        switch (c.action) {
        case Action::select: f.root->selectScheduleRow(row); break;
        case Action::selectTwice:
            f.root->selectScheduleRow(row);
            f.root->selectScheduleRow(row);
            break;
        case Action::edit: f.root->editScheduleRow(row); break;
        case Action::editAfterRemoval:
            // Removing through the store bypasses the controller's deletion, so this case expects
            // no event left and yet no re-plan.
            f.root->events().remove(dailyID);
            f.root->editScheduleRow(row);
            break;
        // all() takes the whole series, so the daily event leaves the store; a narrower choice
        // would only shorten it or exclude a day.
        case Action::remove: f.root->deleteScheduleRow(row, EventDeletion::all()); break;
        }
        // The write has to end before the event loop is drained. The re-plan that follows a
        // deletion runs from the loop, so checking earlier would count too few plans.
        ShellTest::waitForWrites(*f.root);
        QCoreApplication::processEvents();
        EXPECT_EQ(pathOf(*f.root, RootTab::schedule), c.schedulePath);
        // Comparing optional ids checks both whether an editor is open and which event it is on.
        EXPECT_EQ(f.root->state().editingEvent ? std::optional(f.root->state().editingEvent->id) : std::nullopt, c.editing);
        EXPECT_EQ(f.root->events().events().size(), c.eventsLeft);
        EXPECT_EQ(f.plans->events.size(), c.replans);
        // Holds even for the cases that remove the daily event, as the mirrored event and the
        // countdown still give rows.
        EXPECT_EQ(f.root->scheduleContent().sections.empty(), false);
    }
}

// A new event lives only in state().editingEvent until it is saved. The test checks every default
// of the draft, then asks for a second one and expects a new id and a store that is still empty.
TEST(ScheduleActions, aNewEventIsUnsavedAndEachTapMakesAFreshOne)
{
    ShellFixture f;
    f.start();
    f.root->newEventForToday();
    ASSERT_TRUE(f.root->state().editingEvent);
    // Copied and not referenced, because the second newEventForToday() below replaces the draft in
    // the state while this one is still needed for the comparison.
    const EventItem first = *f.root->state().editingEvent;
    EXPECT_FALSE(first.id.isNull());
    EXPECT_EQ(first.source, EventItem::Source::local);
    EXPECT_EQ(first.title, "");
    EXPECT_FALSE(first.isAllDay);
    EXPECT_EQ(first.start, (CivilDate{2026, 3, 5}));
    EXPECT_EQ(first.end, (CivilDate{2026, 3, 5}));
    // Times are minutes from midnight: 540 is 09:00 and 600 is 10:00, an hour later.
    EXPECT_EQ(first.startMinutes, 540);
    EXPECT_EQ(first.endMinutes, 600);
    EXPECT_EQ(first.timeZoneID, Veltrane::currentZoneID());
    EXPECT_EQ(first.recurrence, EventItem::Recurrence::none);
    EXPECT_EQ(first.alarmOffsetMinutes, 15);
    EXPECT_FALSE(first.location || first.url || first.tagsRaw || first.colorToken || first.notes || first.repeatUntil);
    EXPECT_EQ(first.category, EventItem::Category::personal);
    EXPECT_TRUE(first.excludedDates.empty());
    // The draft has an id but is in no store, so the editor has to present it as a new event and
    // not as a change to an old one.
    EXPECT_FALSE(f.root->eventEditorArguments(first).isEditing);

    // Called while the first draft is still open: the new draft takes its place, and nothing of
    // the first one reaches the store.
    f.root->newEventForToday();
    ASSERT_TRUE(f.root->state().editingEvent);
    EXPECT_NE(f.root->state().editingEvent->id, first.id);
    EXPECT_TRUE(f.root->events().events().empty());
}

// The day comes from the selection, else from the shown date, else from today, or it is given
// directly by the week grid. A draft starts and ends on that one day, whatever its time.
TEST(ScheduleActions, newEventsStartOnTheirDayAndTime)
{
    struct NewEventCase {
        const char* name;
        // Prepares the state the case needs and then calls one of the controller's ways to open a
        // new event.
        std::function<void(RootController&)> open;
        CivilDate day;
        std::int64_t start;
        std::int64_t end;
    };
    // The end is an hour after the start but stays within the day. 840 (14:00) gives 900 (15:00),
    // while 1410 (23:30) would give 1470, past the last minute of the day, and is held at 1439
    // (23:59).
    const NewEventCase cases[] = {
        {"selectedDay", [](RootController& r) {
             r.change([](RootState& s) { s.selected = DateComponents::of({2026, 4, 2}); });
             r.newEventForSelectedDay();
         }, {2026, 4, 2}, 540, 600},
        {"shownDateWithoutSelection", [](RootController& r) {
             r.change([](RootState& s) { s.date = {2026, 8, 9}; });
             r.newEventForSelectedDay();
         }, {2026, 8, 9}, 540, 600},
        {"noComputableDayStartsToday", [](RootController& r) {
             // Nothing is selected and the shown date, 2101-01-01, cannot be used, so the draft
             // falls back to the fixture's today, 2026-03-05. The case above shows that an
             // ordinary shown date, 2026-08-09, is taken as it is.
             r.change([](RootState& s) { s.date = {2101, 1, 1}; });
             r.newEventForSelectedDay();
         }, {2026, 3, 5}, 540, 600},
        {"weekGridAtTwoPm", [](RootController& r) { r.newEventOnDay({2026, 3, 10}, 840); }, {2026, 3, 10}, 840, 900},
        {"weekGridLateEndsAt2359", [](RootController& r) { r.newEventOnDay({2026, 3, 10}, 1410); }, {2026, 3, 10}, 1410, 1439},
        {"theMenuUsesTheSelectedDay", [](RootController& r) {
             // A selected day wins here just as in the first case, which shows that the menu's
             // action follows the selection and does not start on today.
             r.change([](RootState& s) { s.selected = DateComponents::of({2026, 5, 20}); });
             r.commandActions().newEvent();
         }, {2026, 5, 20}, 540, 600},
    };
    for (const NewEventCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        c.open(*f.root);
        ASSERT_TRUE(f.root->state().editingEvent);
        const EventItem& event = *f.root->state().editingEvent;
        EXPECT_EQ(event.start, c.day);
        EXPECT_EQ(event.end, c.day);
        EXPECT_EQ(event.startMinutes, c.start);
        EXPECT_EQ(event.endMinutes, c.end);
        EXPECT_EQ(event.alarmOffsetMinutes, 15);
    }
}

// The import card is offered only while calendar access is undecided and the user has not
// dismissed it. Any decision, granted or not, hides it. A last part checks that the reminders
// filter leaves no event rows.
TEST(ScheduleActions, theContentListsMirroredEventsAndOffersTheImportCardWhileUndecided)
{
    struct ImportCardCase {
        const char* name;
        AccessState state;
        bool dismissed;
        bool card;
    };
    const ImportCardCase cases[] = {
        {"neverAsked", AccessState::notDetermined, false, true},
        {"dismissed", AccessState::notDetermined, true, false},
        {"granted", AccessState::authorized, false, false},
        {"refused", AccessState::denied, false, false},
        {"restricted", AccessState::restricted, false, false},
    };
    for (const ImportCardCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        // Set before the controller starts, so that it meets the case's access state from the
        // beginning.
        f.services.calendarState = c.state;
        startWithSchedule(f);
        f.root->change([&](RootState& s) { s.importCardDismissed = c.dismissed; });
        const Veltrane::ScheduleContent content = f.root->scheduleContent();
        EXPECT_EQ(content.showsImportCard, c.card);
        EXPECT_EQ(content.calendarState, c.state);
        EXPECT_EQ(content.today, (CivilDate{2026, 3, 5}));
        const std::vector<EventItem> shown = f.root->shownEvents();
        // Both events are expected in all five access states, since a case changes only
        // calendarState and leaves the mirror filled. The stored event comes first because it
        // starts on 2026-03-05, a day before the mirrored one.
        ASSERT_EQ(shown.size(), 2U);
        EXPECT_EQ(shown.front().id, dailyID);
        EXPECT_EQ(shown.back().id, mirroredID);
    }

    ShellFixture f;
    startWithSchedule(f);
    // The schedule still holds the daily and the mirrored event, so a filter that let either
    // through would give a row of another kind below.
    f.root->change([](RootState& s) { s.scheduleFilter = ScheduleFilter::reminders; });
    const Veltrane::ScheduleContent reminders = f.root->scheduleContent();
    EXPECT_EQ(reminders.filter, ScheduleFilter::reminders);
    for (const auto& section : reminders.sections)
        for (const auto& row : section.rows)
            EXPECT_EQ(row.kind, RowKind::reminder);
}

// Each setup raises at most one of the three flags and expects the others to stay false, so a flag
// that is tied to the wrong condition shows up.
TEST(ReminderListContent, marksRefusalTrimmingAndAnUnreadableFile)
{
    enum class Setup { plain, denied, fortyFiveReminders, unreadableFile };
    struct ReminderContentCase {
        const char* name;
        Setup setup;
        bool denied;
        bool trimmed;
        bool loadFailed;
    };
    const ReminderContentCase cases[] = {
        {"plain", Setup::plain, false, false, false},
        {"notificationsRefused", Setup::denied, true, false, false},
        {"moreRemindersThanTheBudget", Setup::fortyFiveReminders, false, true, false},
        {"fileOfANewerProgram", Setup::unreadableFile, false, false, true},
    };
    for (const ReminderContentCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        // Stored in every case, so there is a row to look at even where the setup adds nothing.
        ASSERT_TRUE(f.root->reminders().save(ShellTest::countdownRule(examID, "Exam", {2026, 6, 1}), 0));
        switch (c.setup) {
        case Setup::plain: break;
        // The permission changes after the controller has started and after the reminder was
        // saved, so the content has to reflect the permission at the time it is built.
        case Setup::denied: f.services.permission = Permission::denied; break;
        case Setup::fortyFiveReminders: {
            std::vector<Veltrane::ReminderStore::Change> changes;
            // With the exam already stored, 44 more countdowns make 45 rules. Their days run from
            // 2026-03-15 (index 0, ten days on) to 2026-04-27 (index 43, 53 days on), so they all
            // lie ahead of today.
            for (int index = 0; index < 44; ++index)
                changes.emplace_back(ShellTest::countdownRule(QUuid::createUuid(), "Day " + std::to_string(index),
                                                 VeltraneUI::EventAlerts::addingDays(index + 10, CivilDate{2026, 3, 5})));
            // All changes go in with one call, so the store takes them together and not as 44
            // separate saves.
            f.root->reminders().apply(changes, 0);
            break;
        }
        case Setup::unreadableFile:
            // The stream is a temporary: it is destroyed at the end of this statement, which
            // flushes and closes the file before the reload reads it. The text is valid JSON in
            // the expected format, so it is the version 99 that makes it unreadable.
            std::ofstream(f.path() / "records" / "reminders.json", std::ios::trunc)
                << R"({"format": "veltrane.reminders", "version": 99, "records": []})";
            // The store does not know of a write made behind its back until it reads the file
            // again.
            f.root->reminders().reload();
            break;
        }
        const Veltrane::ReminderListContent content = f.root->reminderListContent({2026, 3, 5});
        EXPECT_EQ(content.notificationsDenied, c.denied);
        EXPECT_EQ(content.didTrim, c.trimmed);
        EXPECT_EQ(content.loadFailed, c.loadFailed);
        // This holds for the unreadable file as well: a failed load sets loadFailed but keeps the
        // exam that the store had before, so the page does not turn empty.
        ASSERT_FALSE(content.rows.empty());
        // A reminder row is marked silent exactly when notifications are denied. Trimming or a
        // failed load does not silence the first row.
        EXPECT_EQ(content.rows.front().isSilent, c.denied);
    }
}

// A new reminder draft takes its lead days and time from the preferences and the rest from fixed
// defaults. Like a new event it is only in the state, and cancelling leaves the store empty.
TEST(ReminderActions, aNewReminderIsTheSeventhMonthsEleventhDayWithTheDefaults)
{
    ShellFixture f;
    f.start();
    // The preferences are read, changed in two fields and written back whole, so the other
    // settings stay as they were. Setting both values here keeps the expectations below
    // independent of the built-in defaults. 480 is 08:00.
    VeltraneUI::AppPreferences prefs = f.root->settings().prefs();
    prefs.defaultLeadDays = 3;
    prefs.defaultTriggerTimeMinutes = 480;
    f.root->settings().setPrefs(prefs);
    f.root->newReminderDraft();
    ASSERT_TRUE(f.root->state().editing);
    const ReminderRule& rule = *f.root->state().editing;
    EXPECT_FALSE(rule.id.isNull());
    EXPECT_EQ(rule.kind, VeltraneUI::ReminderKind::lunarRecurring);
    EXPECT_EQ(rule.title, "");
    EXPECT_TRUE(rule.usesLunarCalendar);
    EXPECT_EQ(rule.lunarMonth, 7);
    EXPECT_EQ(rule.lunarDay, 11);
    EXPECT_FALSE(rule.isLeapMonth);
    // The two fallbacks cover lunar dates that a year lacks: a leap month that does not occur, and
    // a day 30 in a month of 29 days.
    EXPECT_EQ(rule.leapFallback, VeltraneUI::LeapFallback::sameDayInNormalMonth);
    EXPECT_EQ(rule.shortMonthFallback, VeltraneUI::ShortMonthFallback::lastDayOfMonth);
    // The draft's date is given by its lunar month and day alone, so there is no Gregorian day to
    // anchor it.
    EXPECT_FALSE(rule.gregorianAnchor);
    EXPECT_EQ(rule.leadDays, 3);
    EXPECT_EQ(rule.triggerTimeMinutes, 480);
    EXPECT_TRUE(rule.isEnabled);
    f.root->cancelReminderEditing();
    EXPECT_TRUE(f.root->reminders().rules().empty());
}

// Deleting a reminder returns at once and the re-plan follows later from the event loop. The day
// to plan from must be read when that task runs, not when the page was built or the button tapped,
// or a plan made after midnight would start from yesterday.
TEST(ReminderActions, deletingAReminderRePlansFromTheDayTheTaskRuns)
{
    struct DeletionDayCase {
        const char* name;
        bool dayTurnsBeforeTheTap;   // else between the tap and the task
    };
    const DeletionDayCase cases[] = {
        {"pageLeftOpenOvernight", true},
        {"midnightBeforeTheTaskRuns", false},
    };
    for (const DeletionDayCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        const QUuid keptID = QUuid::createUuid();
        ASSERT_TRUE(f.root->reminders().save(ShellTest::countdownRule(examID, "Exam", {2026, 6, 1}), 0));
        ASSERT_TRUE(f.root->reminders().save(ShellTest::countdownRule(keptID, "Trip", {2026, 7, 1}), 0));
        // Built while today is still 2026-03-05, as a page that stays open overnight would have
        // been. Both cases must end up planning from 2026-03-06 in spite of it.
        const Veltrane::ReminderListContent page = f.root->reminderListContent(f.root->todayCivilDate());
        ASSERT_EQ(page.rows.size(), 2U);
        // The first case turns the day before the tap. The second turns it below, after
        // deleteReminder() has returned, so only a date read inside the task can satisfy both.
        if (c.dayTurnsBeforeTheTap)
            f.clock = ShellTest::noonOf({2026, 3, 6});
        f.root->deleteReminder(examID);
        // No plan may exist yet: this is the gap between the tap and the task in which the second
        // case moves the clock.
        EXPECT_TRUE(f.plans->reminders.empty());
        if (!c.dayTurnsBeforeTheTap)
            f.clock = ShellTest::noonOf({2026, 3, 6});
        // Once the write is done the rule is gone from the store, but the plan still needs a turn
        // of the event loop.
        ShellTest::waitForWrites(*f.root);
        EXPECT_EQ(f.root->reminders().rules().size(), 1U);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.plans->cancelled, std::vector<QUuid>{examID});
        ASSERT_EQ(f.plans->reminders.size(), 1U);
        EXPECT_EQ(f.plans->reminders.front().today, (CivilDate{2026, 3, 6}));
        // The deleted reminder's notifications are cancelled before anything new is planned.
        EXPECT_EQ(f.plans->steps.front(), "cancel");
        // The plan is made from the rules after the deletion: it holds the trip only, so the exam
        // is not scheduled again.
        ASSERT_EQ(f.plans->reminders.front().rules.size(), 1U);
        EXPECT_EQ(f.plans->reminders.front().rules.front().id, keptID);
    }
}

// Saving an event with an alert asks for notification permission if that was never decided, and
// warns if the answer is or was no. The event is saved in every case, and the save's outcome does
// not wait for the planning.
TEST(EditorSaves, anEventWithAnAlertMakesSureItMayRing)
{
    // before and grants are inputs, the permission at the start and the answer given if the user
    // is asked. The remaining fields are what the save should lead to.
    struct EventPermissionCase {
        const char* name;
        bool alert;
        Permission before;
        bool grants;
        int questions;
        bool notice;
        Permission after;
    };
    // The two cases with a decided permission set grants to the opposite answer on purpose. If the
    // controller asked by mistake, refusedEarlierWarnsWithoutAsking would end as authorized and
    // allowedShowsNothing as denied, so the permission check fails as well as the count of
    // questions.
    const EventPermissionCase cases[] = {
        {"noAlertNeverAsks", false, Permission::notDetermined, false, 0, false, Permission::notDetermined},
        {"neverAskedThenRefused", true, Permission::notDetermined, false, 1, true, Permission::denied},
        {"neverAskedThenAllowed", true, Permission::notDetermined, true, 1, false, Permission::authorized},
        {"refusedEarlierWarnsWithoutAsking", true, Permission::denied, true, 0, true, Permission::denied},
        {"allowedShowsNothing", true, Permission::authorized, false, 0, false, Permission::authorized},
    };
    for (const EventPermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.services.permission = c.before;
        f.services.grantsWhenAsked = c.grants;
        f.start();
        // The notice is compared as English text below, so the language must not depend on the
        // system's.
        f.root->settings().setLanguage(VeltraneUI::Language::en);
        EventItem event = ShellTest::eventOn(QUuid::createUuid(), {2026, 3, 9}, "Dentist");
        if (c.alert)
            event.alarmOffsetMinutes = 15;
        f.root->openEventEditor(event);
        // Stays empty if the callback never runs, which tells that apart from a callback that ran
        // when zero plans had been recorded.
        std::optional<std::size_t> plansWhenSaved;
        const auto outcome = ShellTest::awaitOutcome<VeltraneUI::SaveOutcome>([&](VeltraneUI::SaveDone done) {
            // awaitOutcome turns the callback into a return value. done is captured by copy
            // because the save's callback may run after the outer lambda has returned, while f and
            // plansWhenSaved belong to the enclosing loop body and are still there.
            f.root->saveEditedEvent(event, [&, done](VeltraneUI::SaveOutcome ended) {
                plansWhenSaved = f.plans->events.size();
                done(ended);
            });
        });
        ASSERT_EQ(outcome, VeltraneUI::SaveOutcome::saved);
        EXPECT_FALSE(f.root->state().editingEvent);
        EXPECT_EQ(plansWhenSaved, std::optional<std::size_t>(0));   // not awaited
        // The permission result, the notice and the plan are checked only after the loop has run,
        // since they may come after the save has been reported.
        QCoreApplication::processEvents();
        EXPECT_EQ(f.services.questions, c.questions);
        // An event with an alert leads to one refresh, whatever the permission was. Without an
        // alert there is none.
        EXPECT_EQ(f.services.refreshes, c.alert ? 1 : 0);
        EXPECT_EQ(f.services.permission, c.after);
        EXPECT_EQ(f.root->state().calendarNotice,
                  c.notice ? std::optional<std::string>("Event saved. Notifications are off, so its alert will not ring.")
                           : std::nullopt);
        ASSERT_EQ(f.plans->events.size(), 1U);
        // Saving an event plans the reminders too, from the same day.
        EXPECT_EQ(f.plans->reminders.front().today, (CivilDate{2026, 3, 5}));
        EXPECT_EQ(f.root->events().events().size(), 1U);
    }
}

// Saving a reminder while notifications are refused marks every stored reminder as silent, not
// just the saved one, and tells the user through savedButSilent. Being asked and allowed clears
// the way in the same save.
TEST(EditorSaves, aReminderSavedWhileRefusedSilencesEveryReminder)
{
    struct ReminderPermissionCase {
        const char* name;
        Permission before;
        bool grants;
        int questions;
        bool silent;
    };
    const ReminderPermissionCase cases[] = {
        {"neverAskedThenRefused", Permission::notDetermined, false, 1, true},
        {"refusedEarlier", Permission::denied, false, 0, true},
        {"allowed", Permission::authorized, false, 0, false},
        {"neverAskedThenAllowed", Permission::notDetermined, true, 1, false},
    };
    for (const ReminderPermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.services.permission = c.before;
        f.services.grantsWhenAsked = c.grants;
        f.start();
        // A second reminder that never goes through the editor. Its mark in the file shows whether
        // the save reaches the reminders it was not about.
        ASSERT_TRUE(f.root->reminders().save(ShellTest::countdownRule(QUuid::createUuid(), "Trip", {2026, 7, 1}), 0));
        const ReminderRule rule = ShellTest::countdownRule(examID, "Exam", {2026, 6, 1});
        f.root->openReminderEditor(rule);
        ASSERT_EQ(ShellTest::saveReminder(*f.root, rule), VeltraneUI::SaveOutcome::saved);
        EXPECT_FALSE(f.root->state().editing);
        // The save is reported before the plan is made, so the test waits for the plan, up to the
        // limit, before it looks at the marks.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !f.plans->reminders.empty(); }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(f.services.questions, c.questions);
        EXPECT_EQ(f.root->state().savedButSilent, c.silent);
        ASSERT_EQ(f.plans->reminders.size(), 1U);
        // Read from the file and not from the store's memory, because the marks have to be written
        // down as well as shown.
        auto* file = f.root->reminders().file();
        ASSERT_NE(file, nullptr);
        const auto records = file->load();
        ASSERT_EQ(records.size(), 2U);
        // Both records must carry the same mark: the exam that was saved and the trip that was
        // only stored beforehand.
        for (const auto& record : records)
            EXPECT_EQ(record.isSilent, c.silent);
    }
}

// Switching from the event editor to a lunar reminder closes the editor and moves to the reminders
// page of the schedule tab. Each tab keeps its own path, so the page open in the calendar tab must
// survive the switch.
TEST(EditorSaves, theLunarHandOffKeepsTheCalendarsPage)
{
    ShellFixture f;
    f.start();
    f.root->push(Push::page(Push::Page::sunTimes));
    // The schedule tab gets a page of its own first. The hand-off has to replace this path: the
    // search page must not remain beneath the reminders page.
    f.root->change([](RootState& s) { s.paths[RootTab::schedule] = {Push::page(Push::Page::search)}; });
    f.root->openEventEditor(RootController::newEventDraft({2026, 3, 9}, 540));
    f.root->switchToLunarReminder();
    EXPECT_FALSE(f.root->state().editingEvent);
    EXPECT_EQ(f.root->state().tab, RootTab::schedule);
    EXPECT_EQ(pathOf(*f.root, RootTab::schedule), (std::vector{Push::page(Push::Page::reminders)}));
    EXPECT_EQ(pathOf(*f.root, RootTab::calendar), (std::vector{Push::page(Push::Page::sunTimes)}));
}

// Another writer of the same record files, as a second process or a sync round would be: the
// controller's stores learn of its writes only when they read the files again.
struct OtherWriter {
    // Both stores use the fixture's own records folder. Create the writer once the records are
    // saved: the tests read its events without a reload, so construction has to find them in the
    // files.
    explicit OtherWriter(const ShellFixture& f) : events(false, f.path() / "records"), reminders(false, f.path() / "records") {}
    Veltrane::EventStore events;
    Veltrane::ReminderStore reminders;
};

// Returns null if there is no such event. The pointer leads into the given vector, so it must not
// be used after the store has reloaded or changed. Callers that want to edit the event copy it
// first.
const EventItem* findEvent(const std::vector<EventItem>& events, const QUuid& id)
{
    const auto found = std::ranges::find_if(events, [&](const EventItem& event) { return event.id == id; });
    return found == events.end() ? nullptr : &*found;
}

// The editor's save writes the fields the user changed onto the event as it is stored at the save,
// for the whole series and for each part a repeating event's save can be for; fields changed
// elsewhere meanwhile stay.
TEST(EditorSaves, anEventSaveTakesOnlyTheUsersChangesOntoTheEventAsStoredNow)
{
    struct ScopeCase {
        const char* name;
        std::optional<EventDeletion> scope;   // none: saved without the question
        // True if the save puts the change into a new event with its own id and leaves the rest in
        // the old series.
        bool splits;
    };
    // The first two cases expect the same result by two routes: a save without a scope and one
    // that names the whole series. The other two cut the series at 2026-03-07, its third day.
    const ScopeCase cases[] = {
        {"whole", std::nullopt, false},
        {"all", EventDeletion::all(), false},
        {"onlyThis", EventDeletion::onlyThis({2026, 3, 7}), true},
        {"thisAndFollowing", EventDeletion::thisAndFollowing({2026, 3, 7}), true},
    };
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        startWithSchedule(f);
        f.root->editEvent(dailyID, CivilDate{2026, 3, 7});
        ASSERT_TRUE(f.root->state().editingEvent);
        EventItem edited = *f.root->state().editingEvent;
        edited.title = "Stand-up, room 4";

        // Created after the editor opened, so the changes below are missing both from the editor's
        // copy and from what the controller's store last read.
        OtherWriter other(f);
        EventItem elsewhere = *findEvent(other.events.events(), dailyID);
        elsewhere.notes = "Bring the slides.";
        elsewhere.alarmOffsetMinutes = 5;
        ASSERT_TRUE(other.events.save(elsewhere, 100));
        // Nothing the user typed, nothing to ask about, even though the store's copy changed.
        EXPECT_EQ(f.root->editScopeDay(*f.root->state().editingEvent), std::nullopt);
        // Now the title differs from what the editor was opened with, so the save has to ask which
        // part of the series it is for, starting from the occurrence that was opened.
        EXPECT_EQ(f.root->editScopeDay(edited), std::optional(CivilDate{2026, 3, 7}));

        const auto outcome = c.scope ? ShellTest::saveEvent(*f.root, edited, *c.scope) : ShellTest::saveEvent(*f.root, edited);
        ASSERT_EQ(outcome, VeltraneUI::SaveOutcome::saved);
        EXPECT_FALSE(f.root->state().editingEvent);
        // The controller wrote the file after this writer last read it, so its copy is out of date
        // until the reload.
        other.events.reload();
        const auto& stored = other.events.events();
        // Looked up by title, since a part that was split off has an id the test cannot know.
        const auto written = std::ranges::find_if(stored, [](const EventItem& e) { return e.title == "Stand-up, room 4"; });
        ASSERT_NE(written, stored.end());
        // The editor's copy had neither these notes nor the 5 minutes. Writing it whole would lose
        // both; only the title may come from the user, and a part that is split off takes the
        // other fields from the event as stored now.
        EXPECT_EQ(written->notes, std::optional<std::string>("Bring the slides."));
        EXPECT_EQ(written->alarmOffsetMinutes, std::optional<std::int64_t>(5));
        // The changed event keeps the series' id unless the save splits it.
        EXPECT_EQ(written->id == dailyID, !c.splits);
        if (c.splits) {
            // After a split the series must remain under its own id with the old title, and still
            // hold the other writer's notes.
            const EventItem* series = findEvent(stored, dailyID);
            ASSERT_NE(series, nullptr);
            EXPECT_EQ(series->title, "Stand-up");
            EXPECT_EQ(series->notes, std::optional<std::string>("Bring the slides."));
        }
    }
}

// A record deleted after its editor opened is not brought back by the save: the editor stays open
// with the edits and the store keeps it deleted; a new record still saves.
TEST(EditorSaves, aSaveOverARecordDeletedMeanwhileBringsNothingBack)
{
    struct GoneCase {
        const char* name;
        // Opens the editor, lets the other writer remove the record and then saves, in that order.
        // The editor must have its copy before the removal, or there would be nothing to save.
        std::function<std::optional<VeltraneUI::SaveOutcome>(RootController&, OtherWriter&)> editThenSave;
        std::function<bool(RootController&)> editorOpen;
        std::function<bool(RootController&)> recordStored;
    };
    // Looks for the title as well as the id: a split save would put the lost event back under a
    // new id, which a search for dailyID alone would miss.
    const auto storedOrSplit = [](RootController& root) {
        return std::ranges::any_of(root.events().events(),
                                   [](const EventItem& e) { return e.id == dailyID || e.title == "Stand-up, room 4"; });
    };
    const GoneCase cases[] = {
        {"event",
         [](RootController& root, OtherWriter& other) {
             // Opened without an occurrence day, so this save is for the series as a whole. The
             // next case opens one day and saves only that.
             root.editEvent(dailyID, std::nullopt);
             EventItem edited = *root.state().editingEvent;
             edited.title = "Stand-up, room 4";
             other.events.remove(dailyID);
             return ShellTest::saveEvent(root, edited);
         },
         [](RootController& root) { return root.state().editingEvent.has_value(); }, storedOrSplit},
        {"oneOccurrence",
         [](RootController& root, OtherWriter& other) {
             root.editEvent(dailyID, CivilDate{2026, 3, 7});
             EventItem edited = *root.state().editingEvent;
             edited.title = "Stand-up, room 4";
             other.events.remove(dailyID);
             return ShellTest::saveEvent(root, edited, EventDeletion::onlyThis({2026, 3, 7}));
         },
         [](RootController& root) { return root.state().editingEvent.has_value(); }, storedOrSplit},
        {"reminder",
         [](RootController& root, OtherWriter& other) {
             root.openAgendaReminder(examID);
             ReminderRule edited = *root.state().editing;
             edited.title = "Exam day";
             other.reminders.remove(examID);
             return ShellTest::saveReminder(root, edited);
         },
         [](RootController& root) { return root.state().editing.has_value(); },
         [](RootController& root) { return !root.reminders().rules().empty(); }},
    };
    for (const GoneCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        startWithSchedule(f);
        OtherWriter other(f);
        // The outcome is an optional, so a save that gave no answer fails this check too.
        EXPECT_EQ(c.editThenSave(*f.root, other), VeltraneUI::SaveOutcome::gone);
        EXPECT_TRUE(c.editorOpen(*f.root));
        // Asked of the controller's own store, which showed the record until the save and has to
        // have dropped it by now.
        EXPECT_FALSE(c.recordStored(*f.root));
        // The files are read again to make sure the edits were not written under any id, even if
        // the controller's store does not show them.
        other.events.reload();
        other.reminders.reload();
        EXPECT_TRUE(std::ranges::none_of(other.events.events(), [](const EventItem& e) { return e.title == "Stand-up, room 4"; }));
        EXPECT_TRUE(std::ranges::none_of(other.reminders.rules(), [](const ReminderRule& r) { return r.title == "Exam day"; }));
    }

    // A new event has nothing to lose: it is saved whatever the store did meanwhile.
    ShellFixture f;
    startWithSchedule(f);
    f.root->newEventForToday();
    // The store has never held this draft's id. That alone must not be taken for a deletion, or no
    // new event could be saved.
    EventItem draft = *f.root->state().editingEvent;
    draft.title = "Dentist";
    EXPECT_EQ(ShellTest::saveEvent(*f.root, draft), VeltraneUI::SaveOutcome::saved);
    EXPECT_NE(findEvent(f.root->events().events(), draft.id), nullptr);
}

// Another writer's change that lands while a save runs, in the moment the controller's store publishes
// the file (as a sync round's write from the store's writer thread may): a save that read the record
// before it and wrote after it would undo it. Before the save the other writer changed one field, so
// that the file differs from what the store shows; in that moment it changes one more field of the
// record as it finds it then, or removes the record.
TEST(EditorSaves, aWriteThatLandsDuringTheSaveIsKept)
{
    enum class Record { event, reminder };
    struct RaceCase {
        const char* name;
        Record record;
        std::optional<EventDeletion> scope;   // none: saved without the question
        bool removes;                          // else the other writer changes one field
    };
    const RaceCase cases[] = {
        {"event", Record::event, std::nullopt, false},
        {"onlyThis", Record::event, EventDeletion::onlyThis({2026, 3, 7}), false},
        {"thisAndFollowing", Record::event, EventDeletion::thisAndFollowing({2026, 3, 7}), false},
        {"eventRemoved", Record::event, std::nullopt, true},
        {"occurrenceOfAnEventRemoved", Record::event, EventDeletion::onlyThis({2026, 3, 7}), true},
        {"reminder", Record::reminder, std::nullopt, false},
        {"reminderRemoved", Record::reminder, std::nullopt, true},
    };
    for (const RaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        startWithSchedule(f);
        OtherWriter other(f);
        // Makes the other writer act on the first signal only, and records that it acted at all.
        bool acted = false;
        // Serves as the context of the connection, which ends when this object is destroyed. It is
        // declared after f, other and acted and so goes before them, which keeps the handler from
        // running with references to locals that are gone.
        const QObject connection;
        std::optional<VeltraneUI::SaveOutcome> outcome;
        if (c.record == Record::event) {
            f.root->editEvent(dailyID, CivilDate{2026, 3, 7});
            ASSERT_TRUE(f.root->state().editingEvent);
            EventItem edited = *f.root->state().editingEvent;
            edited.title = "Stand-up, room 4";
            EventItem before = *findEvent(other.events.events(), dailyID);
            before.location = "Room 4";
            ASSERT_TRUE(other.events.save(before, 100));
            QObject::connect(&f.root->events(), &Veltrane::EventStore::eventsChanged, &connection, [&] {
                // exchange returns the old value: false on the first signal, which goes on, and
                // true on later ones, which return here.
                if (std::exchange(acted, true))
                    return;
                // Reads what the running save has just written. A copy from before it would still
                // have the old title, and saving that would undo the user's change.
                other.events.reload();
                const EventItem* found = findEvent(other.events.events(), dailyID);
                ASSERT_NE(found, nullptr);
                if (c.removes) {
                    other.events.remove(dailyID);
                    return;
                }
                EventItem meanwhile = *found;
                meanwhile.notes = "Bring the slides.";
                ASSERT_TRUE(other.events.save(meanwhile, 200));
            });
            // The handler runs while this call is in progress, so the second outside change lands
            // before the outcome is known.
            outcome = c.scope ? ShellTest::saveEvent(*f.root, edited, *c.scope) : ShellTest::saveEvent(*f.root, edited);
        } else {
            f.root->openAgendaReminder(examID);
            ASSERT_TRUE(f.root->state().editing);
            ReminderRule edited = *f.root->state().editing;
            edited.title = "Exam day";
            ReminderRule before = other.reminders.rules().front();
            before.leadDays = 7;
            ASSERT_TRUE(other.reminders.save(before, 100));
            // The same course for reminders: one field changed before the save, one more or a
            // removal during it.
            QObject::connect(&f.root->reminders(), &Veltrane::ReminderStore::rulesChanged, &connection, [&] {
                if (std::exchange(acted, true))
                    return;
                other.reminders.reload();
                ASSERT_EQ(other.reminders.rules().size(), 1U);
                if (c.removes) {
                    other.reminders.remove(examID);
                    return;
                }
                ReminderRule meanwhile = other.reminders.rules().front();
                meanwhile.triggerTimeMinutes = 480;
                ASSERT_TRUE(other.reminders.save(meanwhile, 200));
            });
            outcome = ShellTest::saveReminder(*f.root, edited);
        }
        // If the signal never came, nothing happened during the save and the checks below would
        // prove little.
        EXPECT_TRUE(acted);
        // The save was written before the other writer's change: it is saved and the editor closed.
        EXPECT_EQ(outcome, VeltraneUI::SaveOutcome::saved);
        EXPECT_FALSE(f.root->state().editingEvent || f.root->state().editing);
        // The result is judged by the files, after all three writes: the one before the save, the
        // save itself and the one during it.
        other.events.reload();
        other.reminders.reload();
        const EventItem* series = findEvent(other.events.events(), dailyID);
        const auto part = std::ranges::find_if(other.events.events(),
                                               [](const EventItem& e) { return e.title == "Stand-up, room 4"; });
        if (c.removes && c.record == Record::event) {
            EXPECT_EQ(series, nullptr) << "brought back";
            // A part split off before the removal came is an event of its own.
            EXPECT_EQ(part != other.events.events().end(), c.scope.has_value());
        } else if (c.removes) {
            EXPECT_TRUE(other.reminders.rules().empty()) << "brought back";
        } else if (c.record == Record::event) {
            ASSERT_NE(series, nullptr);
            // Without a scope the series takes the new title itself. With one, the title goes to
            // the part that was split off and the series keeps its own.
            EXPECT_EQ(series->title, c.scope ? "Stand-up" : "Stand-up, room 4");
            EXPECT_EQ(series->location, std::optional<std::string>("Room 4"));
            EXPECT_EQ(series->notes, std::optional<std::string>("Bring the slides."));
            ASSERT_NE(part, other.events.events().end());
            EXPECT_EQ(part->id == dailyID, !c.scope);
            // The location was in the file before the save, so a split part must have it. The
            // notes are not checked on the part, because the handler writes them to the series
            // only, after the split.
            EXPECT_EQ(part->location, std::optional<std::string>("Room 4"));
        } else {
            ASSERT_EQ(other.reminders.rules().size(), 1U);
            const ReminderRule& stored = other.reminders.rules().front();
            EXPECT_EQ(stored.title, "Exam day");
            // All three values must be there at once: the title from the editor, 7 from before the
            // save and 480 from the write during it.
            EXPECT_EQ(stored.leadDays, 7);
            EXPECT_EQ(stored.triggerTimeMinutes, 480);
        }
    }
}

// Deleting one occurrence, or it and the following ones, takes them out of the series as the file
// holds it then: what another writer changed before (the store not having read it yet) or while the
// store publishes the deletion stays, and a series removed before is not brought back.
TEST(EditorSaves, aDeletionOfOccurrencesKeepsWhatOtherWritersDid)
{
    struct DeletionRaceCase {
        const char* name;
        EventDeletion deletion;
        bool removedBefore;   // else the other writer changes one field before and one while publishing
    };
    const DeletionRaceCase cases[] = {
        {"onlyThis", EventDeletion::onlyThis({2026, 3, 7}), false},
        {"thisAndFollowing", EventDeletion::thisAndFollowing({2026, 3, 7}), false},
        {"onlyThisOfASeriesRemoved", EventDeletion::onlyThis({2026, 3, 7}), true},
        {"thisAndFollowingOfASeriesRemoved", EventDeletion::thisAndFollowing({2026, 3, 7}), true},
    };
    for (const DeletionRaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        startWithSchedule(f);
        OtherWriter other(f);
        if (c.removedBefore) {
            // The controller's store is not told, so the deletion below starts from a series that
            // is still shown but no longer in the file.
            other.events.remove(dailyID);
        } else {
            EventItem before = *findEvent(other.events.events(), dailyID);
            before.location = "Room 4";
            ASSERT_TRUE(other.events.save(before, 100));
        }
        // Without this the case would not cover a deletion that starts from an outdated view.
        ASSERT_NE(findEvent(f.root->events().events(), dailyID), nullptr) << "the store has not read it yet";
        bool acted = false;
        const QObject connection;
        QObject::connect(&f.root->events(), &Veltrane::EventStore::eventsChanged, &connection, [&] {
            // Nothing is left to change if the series was removed beforehand. Otherwise the other
            // writer acts once, on the first signal.
            if (c.removedBefore || std::exchange(acted, true))
                return;
            other.events.reload();
            const EventItem* found = findEvent(other.events.events(), dailyID);
            ASSERT_NE(found, nullptr);
            EventItem meanwhile = *found;
            meanwhile.notes = "Bring the slides.";
            ASSERT_TRUE(other.events.save(meanwhile, 200));
        });
        const auto outcome = ShellTest::awaitOutcome<Veltrane::DeletionOutcome>(
            [&](Veltrane::DeletionDone done) { f.root->deleteEvent(dailyID, c.deletion, std::move(done)); });
        other.events.reload();
        const EventItem* series = findEvent(other.events.events(), dailyID);
        if (c.removedBefore) {
            // A series that is already gone is reported as not found. It is not a failed write, so
            // eventWriteFailed stays false, and the controller's store drops the series as well.
            EXPECT_EQ(outcome, Veltrane::DeletionOutcome::notFound);
            EXPECT_EQ(series, nullptr) << "brought back";
            EXPECT_EQ(findEvent(f.root->events().events(), dailyID), nullptr);
            EXPECT_FALSE(f.root->state().eventWriteFailed);
            continue;
        }
        EXPECT_TRUE(acted);
        EXPECT_EQ(outcome, Veltrane::DeletionOutcome::changed);
        ASSERT_NE(series, nullptr);
        EXPECT_EQ(series->location, std::optional<std::string>("Room 4"));
        EXPECT_EQ(series->notes, std::optional<std::string>("Bring the slides."));
        // Deleting one occurrence excludes its day and leaves the series running. Deleting it and
        // the following ones ends the series the day before: with 2026-03-07 as the first day
        // removed, 2026-03-06 is the last one kept.
        if (std::holds_alternative<EventDeletion::OnlyThis>(c.deletion.choice))
            EXPECT_TRUE(series->excludedDates.contains({2026, 3, 7}));
        else
            EXPECT_EQ(series->repeatUntil, std::optional(CivilDate{2026, 3, 6}));
    }
}

// Saves and deletions wait for the file's lock on the store's writer thread: the window's thread runs
// its event loop meanwhile, and the write lands once the lock is free.
TEST(EditorSaves, theWindowsThreadRunsWhileAWriteWaitsForTheFilesLock)
{
    using Ended = std::function<void()>;
    struct HeldCase {
        const char* name;
        // The name of the lock file in the records folder. Events and reminders have separate
        // ones, so each case must hold the lock of the file it writes.
        const char* lockFile;
        // Starts the write and returns without waiting for it. The given function is called once
        // the outcome arrives, whatever it is; landed then tells whether the write took effect.
        std::function<void(RootController&, Ended)> write;
        std::function<bool(const RootController&)> landed;
    };
    const auto retitled = [](const RootController& root) {
        return std::ranges::any_of(root.events().events(), [](const EventItem& e) { return e.title == "Stand-up, room 4"; });
    };
    // Opens the editor on the occurrence and returns the changed copy, so a case can pass it
    // straight on to a save.
    const auto edit = [](RootController& root) {
        root.editEvent(dailyID, CivilDate{2026, 3, 7});
        EventItem edited = *root.state().editingEvent;
        edited.title = "Stand-up, room 4";
        return edited;
    };
    // The two save cases capture edit by reference, which is valid because the table and the
    // lambda live in the same scope.
    const HeldCase cases[] = {
        {"eventSave", ".events.json.lock",
         [&](RootController& root, Ended ended) { root.saveEditedEvent(edit(root), [ended](VeltraneUI::SaveOutcome) { ended(); }); },
         retitled},
        {"occurrenceSave", ".events.json.lock",
         [&](RootController& root, Ended ended) {
             root.saveEditedEvent(edit(root), EventDeletion::onlyThis({2026, 3, 7}),
                                  [ended](VeltraneUI::SaveOutcome) { ended(); });
         },
         retitled},
        {"occurrenceDeletion", ".events.json.lock",
         [](RootController& root, Ended ended) {
             root.deleteEvent(dailyID, EventDeletion::onlyThis({2026, 3, 7}), [ended](Veltrane::DeletionOutcome) { ended(); });
         },
         [](const RootController& root) {
             // The series must still be there with the day excluded. A missing series does not
             // count as landed.
             const EventItem* series = findEvent(root.events().events(), dailyID);
             return series && series->excludedDates.contains({2026, 3, 7});
         }},
        {"eventDeletion", ".events.json.lock",
         [](RootController& root, Ended ended) {
             root.deleteEvent(dailyID, EventDeletion::all(), [ended](Veltrane::DeletionOutcome) { ended(); });
         },
         [](const RootController& root) { return findEvent(root.events().events(), dailyID) == nullptr; }},
        {"reminderSave", ".reminders.json.lock",
         [](RootController& root, Ended ended) {
             root.openAgendaReminder(examID);
             ReminderRule edited = *root.state().editing;
             edited.title = "Exam day";
             root.saveReminder(edited, [ended](VeltraneUI::SaveOutcome) { ended(); });
         },
         [](const RootController& root) { return root.reminders().rules().front().title == "Exam day"; }},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        startWithSchedule(f);
        // Taken only after the setup, whose own saves would otherwise have to wait for it.
        VeltraneTesting::HeldFileLock lock(f.path() / "records" / c.lockFile);
        // If the lock were not held the write could end at once and the case would show nothing
        // about waiting.
        ASSERT_TRUE(lock.held());
        bool ended = false;
        c.write(*f.root, [&ended] { ended = true; });
        bool ticked = false;
        // A timer of zero fires on the next turn of the event loop, so it ticks only if the write
        // has returned control to this thread.
        QTimer::singleShot(0, [&ticked] { ticked = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return ticked; }, VeltraneTesting::answerLimitMs));
        EXPECT_FALSE(ended) << "the write did not wait for the lock, or the window's thread did";
        // The change must not be shown by the controller's store either before it is in the file.
        EXPECT_FALSE(c.landed(*f.root));
        lock.release();
        // qWaitFor keeps the event loop running, which the outcome needs to get back to this
        // thread. Only after it has arrived is the change sure to be visible.
        ASSERT_TRUE(QTest::qWaitFor([&] { return ended; }, VeltraneTesting::answerLimitMs));
        EXPECT_TRUE(c.landed(*f.root));
    }
}

// The reminder editor's save takes the fields the user changed onto the reminder as stored now.
TEST(EditorSaves, aReminderSaveTakesOnlyTheUsersChangesOntoTheReminderAsStoredNow)
{
    ShellFixture f;
    startWithSchedule(f);
    // The editor opens before the other writer's change, so its copy holds the old lead days and
    // time.
    f.root->openAgendaReminder(examID);
    ASSERT_TRUE(f.root->state().editing);
    ReminderRule edited = *f.root->state().editing;
    edited.title = "Exam day";

    OtherWriter other(f);
    ReminderRule elsewhere = other.reminders.rules().front();
    elsewhere.leadDays = 7;
    elsewhere.triggerTimeMinutes = 480;
    ASSERT_TRUE(other.reminders.save(elsewhere, 100));

    // The edited rule is passed whole, with those old values in it. The save has to see that only
    // the title differs from what was opened.
    ASSERT_EQ(ShellTest::saveReminder(*f.root, edited), VeltraneUI::SaveOutcome::saved);
    EXPECT_FALSE(f.root->state().editing);
    other.reminders.reload();
    ASSERT_EQ(other.reminders.rules().size(), 1U);
    const ReminderRule& stored = other.reminders.rules().front();
    EXPECT_EQ(stored.title, "Exam day");
    // These two values come from the other writer. The editor's older ones must not win, since the
    // user did not touch them.
    EXPECT_EQ(stored.leadDays, 7);
    EXPECT_EQ(stored.triggerTimeMinutes, 480);
}

} // namespace

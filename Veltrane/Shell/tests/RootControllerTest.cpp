#include "Shell/RootController.h"

#include "support/ShellTestSupport.h"

#include "Stores/EventStore.h"
#include "Stores/CurrentZone.h"
#include "Stores/ReminderStore.h"

#include "Foundation/LunarLookup.h"
#include "Schedule/EventExpansion.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <fstream>

namespace {

using ShellTest::ShellFixture;
using Veltrane::Push;
using Veltrane::RootController;
using Veltrane::RootState;
using Veltrane::RootTab;
using VeltraneUI::CivilDate;
using VeltraneUI::DateComponents;
using VeltraneUI::DeepLink;
using VeltraneUI::EventDeletion;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;

const QUuid meetingID = QUuid::fromString(QStringLiteral("6F1C2B3A-1111-4222-8333-444455556666"));
const QUuid otherID = QUuid::fromString(QStringLiteral("0A1B2C3D-1111-4222-8333-444455556666"));

using ShellTest::countdownRule;
using ShellTest::eventOn;

// A controller whose store holds a meeting every day from 2026-03-05.
void startWithDailyMeeting(ShellFixture& f)
{
    f.start();
    EventItem daily = eventOn(meetingID, {2026, 3, 5});
    daily.recurrence = EventItem::Recurrence::daily;
    ASSERT_TRUE(f.root->events().save(daily, 0));
}

std::vector<Push> stackOf(const RootController& root, RootTab tab)
{
    const auto found = root.state().paths.find(tab);
    return found == root.state().paths.end() ? std::vector<Push>{} : found->second;
}

TEST(RootController, startsOnTodayWithEveryStateAtItsStartValue)
{
    ShellFixture f;
    f.start();
    RootState expected;
    expected.date = {2026, 3, 5};
    EXPECT_EQ(f.root->state(), expected);
    EXPECT_EQ(f.root->todayCivilDate(), (CivilDate{2026, 3, 5}));
    EXPECT_EQ(f.root->civilDate(), DateComponents::of({2026, 3, 5}));
}

TEST(RootController, pushReplaceAndPopFollowTheirRules)
{
    struct NavigationCase {
        const char* name;
        std::vector<Push> before;
        std::function<void(RootController&)> act;
        std::vector<Push> after;
    };
    const Push spirits = Push::page(Push::Page::fullSpirits);
    const Push search = Push::page(Push::Page::search);
    const Push term = Push::term("嫁娶");
    const Push access = Push::page(Push::Page::calendarAccess);
    const Push picker = Push::page(Push::Page::calendarPicker);
    const Push sources = Push::settings("sources");
    const NavigationCase cases[] = {
        {"pushOntoNoStackMakesOne", {}, [&](RootController& r) { r.push(spirits); }, {spirits}},
        {"pushOfTheTopChangesNothing", {spirits}, [&](RootController& r) { r.push(spirits); }, {spirits}},
        {"pushAfterAnotherAddsASecondCopy", {spirits, search}, [&](RootController& r) { r.push(spirits); },
         {spirits, search, spirits}},
        {"replaceKeepsTheDepth", {term}, [&](RootController& r) { r.replaceTopPush(sources); }, {sources}},
        {"replaceHasNoEqualityTest", {access}, [&](RootController& r) { r.replaceTopPush(access); }, {access}},
        {"replaceOnAnEmptyStackAppends", {}, [&](RootController& r) { r.replaceTopPush(picker); }, {picker}},
        {"pickCalendarsTakesTheAccessPagesPlace", {search, access},
         [&](RootController& r) { r.replaceTopPush(picker); }, {search, picker}},
        {"popRemovesTheTop", {search, spirits}, [](RootController& r) { r.popPush(); }, {search}},
        {"popOfNothingIsNothing", {}, [](RootController& r) { r.popPush(); }, {}},
    };
    for (const NavigationCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        f.root->change([&](RootState& s) {
            s.tab = RootTab::more;
            if (!c.before.empty())
                s.paths[RootTab::more] = c.before;
        });
        c.act(*f.root);
        EXPECT_EQ(stackOf(*f.root, RootTab::more), c.after);
        EXPECT_TRUE(stackOf(*f.root, RootTab::calendar).empty());
    }
}

TEST(RootController, selectsOnlyRealDaysOfTheSupportedYears)
{
    struct SelectCase {
        const char* name;
        CivilDate date;
        bool accepted;
    };
    const SelectCase cases[] = {
        {"firstDay", {1901, 1, 1}, true},
        {"lastDay", {2100, 12, 31}, true},
        {"dayBeforeTheRange", {1900, 12, 31}, false},
        {"dayAfterTheRange", {2101, 1, 1}, false},
        {"thirtiethOfFebruary", {2026, 2, 30}, false},
        {"monthThirteen", {2026, 13, 1}, false},
    };
    for (const SelectCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        EXPECT_EQ(f.root->selectDate(c.date.year, c.date.month, c.date.day), c.accepted);
        EXPECT_EQ(f.root->state().date, (c.accepted ? c.date : CivilDate{2026, 3, 5}));
    }
}

TEST(RootController, stepsTheDayPaneWithinTheRange)
{
    struct DayStepCase {
        const char* name;
        std::optional<DateComponents> selected;
        CivilDate date;
        std::int64_t days;
        CivilDate shown;
        std::optional<DateComponents> selectedAfter;
    };
    const DayStepCase cases[] = {
        {"noSelectionStepsFromTheShownDay", std::nullopt, {2026, 3, 5}, -1, {2026, 3, 4}, DateComponents::of({2026, 3, 4})},
        {"selectionWins", DateComponents::of({2026, 1, 31}), {2026, 3, 5}, 1, {2026, 2, 1}, DateComponents::of({2026, 2, 1})},
        {"upArrowIntoEighteenHundreds", DateComponents::of({1901, 1, 5}), {1901, 1, 5}, -7, {1901, 1, 5},
         DateComponents::of({1901, 1, 5})},
        {"pastTheLastDay", DateComponents::of({2100, 12, 31}), {2100, 12, 31}, 1, {2100, 12, 31},
         DateComponents::of({2100, 12, 31})},
        {"selectionWithoutADayFallsBack", DateComponents{2026, 1, std::nullopt, {}}, {2026, 3, 5}, 7, {2026, 3, 12},
         DateComponents::of({2026, 3, 12})},
    };
    for (const DayStepCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        f.root->change([&](RootState& s) {
            s.selected = c.selected;
            s.date = c.date;
        });
        EXPECT_TRUE(f.root->handleDayKeyPress(c.days));
        EXPECT_EQ(f.root->state().date, c.shown);
        EXPECT_EQ(f.root->state().selected, c.selectedAfter);
    }
}

TEST(RootController, menuDayStepsGoToTheCalendarWithAnEmptyStack)
{
    ShellFixture f;
    f.start();
    f.root->push(Push::page(Push::Page::moonPhases));
    f.root->change([](RootState& s) { s.tab = RootTab::schedule; });
    f.root->push(Push::page(Push::Page::reminders));
    f.root->showDayInCalendar(-1);
    EXPECT_EQ(f.root->state().tab, RootTab::calendar);
    EXPECT_TRUE(stackOf(*f.root, RootTab::calendar).empty());
    EXPECT_EQ(stackOf(*f.root, RootTab::schedule).size(), 1U);
    EXPECT_EQ(f.root->state().date, (CivilDate{2026, 3, 4}));
}

TEST(RootController, periodStepsMoveTheShownDateAndKeepTheSelection)
{
    struct PeriodCase {
        const char* name;
        Veltrane::CalendarViewMode mode;
        CivilDate from;
        std::int64_t periods;
        CivilDate to;
    };
    const PeriodCase cases[] = {
        {"weekForward", Veltrane::CalendarViewMode::week, {2026, 3, 5}, 1, {2026, 3, 12}},
        {"monthBackClamps", Veltrane::CalendarViewMode::month, {2026, 3, 31}, -1, {2026, 2, 28}},
        {"yearPastTheEnd", Veltrane::CalendarViewMode::year, {2100, 6, 1}, 1, {2100, 6, 1}},
    };
    for (const PeriodCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        f.root->change([&](RootState& s) {
            s.calendarViewMode = c.mode;
            s.date = c.from;
            s.selected = DateComponents::of({2026, 1, 1});
        });
        f.root->shiftPeriod(c.periods);
        EXPECT_EQ(f.root->state().date, c.to);
        EXPECT_EQ(f.root->state().selected, DateComponents::of({2026, 1, 1}));
    }
}

TEST(RootController, routesDeepLinks)
{
    struct LinkCase {
        const char* name;
        DeepLink link;
        RootTab tab;
        std::vector<Push> calendarStack;
        std::vector<Push> scheduleStack;
        CivilDate shown;
        std::optional<DateComponents> selected;
    };
    const Push moon = Push::page(Push::Page::moonPhases);
    const Push reminders = Push::page(Push::Page::reminders);
    const LinkCase cases[] = {
        {"dayShowsAndSelects", DeepLink::day({2027, 2, 6}), RootTab::calendar, {}, {reminders, moon},
         {2027, 2, 6}, DateComponents::of({2027, 2, 6})},
        {"dayOutOfRangeStillEmptiesTheCalendar", DeepLink::day({2101, 1, 1}), RootTab::calendar, {},
         {reminders, moon}, {2026, 3, 5}, std::nullopt},
        {"eventReplacesTheScheduleStack", DeepLink::event(meetingID, CivilDate{2026, 3, 9}), RootTab::schedule,
         {moon}, {Push::eventDetail(meetingID, CivilDate{2026, 3, 9})}, {2026, 3, 5}, std::nullopt},
        {"unknownEventStillOpensItsPage", DeepLink::event(otherID), RootTab::schedule, {moon},
         {Push::eventDetail(otherID, std::nullopt)}, {2026, 3, 5}, std::nullopt},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        f.root->change([&](RootState& s) {
            s.paths[RootTab::calendar] = {moon};
            s.paths[RootTab::schedule] = {reminders, moon};
            s.tab = RootTab::more;
        });
        EXPECT_EQ(f.root->openDeepLink(c.link), RootController::LinkRouting::routed);
        EXPECT_EQ(f.root->state().tab, c.tab);
        EXPECT_EQ(stackOf(*f.root, RootTab::calendar), c.calendarStack);
        EXPECT_EQ(stackOf(*f.root, RootTab::schedule), c.scheduleStack);
        EXPECT_EQ(f.root->state().date, c.shown);
        EXPECT_EQ(f.root->state().selected, c.selected);
    }
}

TEST(RootController, aLinkWaitsForAnEditorWithUnsavedChanges)
{
    struct EditorLinkCase {
        const char* name;
        bool unsaved;
        std::function<void(RootController&)> answer;   // what the user does after the link arrives
        bool routed;
        bool editorOpen;
        bool stillAsking;
    };
    const EditorLinkCase cases[] = {
        {"cleanEditorClosesAtOnce", false, [](RootController&) {}, true, false, false},
        {"unsavedEditorKeepsTheTyping", true, [](RootController&) {}, false, true, true},
        {"discardRoutes", true, [](RootController& r) { r.discardChangesAndContinue(); }, true, false, false},
        {"keepEditingDropsTheLink", true, [](RootController& r) { r.keepEditing(); }, false, true, false},
        {"cancelThenRoutes", true, [](RootController& r) { r.cancelEventEditing(); }, true, false, false},
        {"saveThenRoutes", true, [](RootController& r) { ASSERT_EQ(ShellTest::saveEvent(r, eventOn(meetingID, {2026, 3, 5}, "Typed")), VeltraneUI::SaveOutcome::saved); },
         true, false, false},
    };
    for (const EditorLinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        f.root->openEventEditor(eventOn(meetingID, {2026, 3, 5}, "Typed"));
        f.root->setEditorHasUnsavedChanges(c.unsaved);
        const auto routing = f.root->openDeepLink(DeepLink::day({2027, 2, 6}));
        EXPECT_EQ(routing, c.unsaved ? RootController::LinkRouting::waitingForEditor
                                     : RootController::LinkRouting::routed);
        EXPECT_EQ(f.root->state().discardChangesAsked, c.unsaved);
        c.answer(*f.root);
        EXPECT_EQ(f.root->state().date, (c.routed ? CivilDate{2027, 2, 6} : CivilDate{2026, 3, 5}));
        EXPECT_EQ(f.root->state().editingEvent.has_value(), c.editorOpen);
        EXPECT_EQ(f.root->state().discardChangesAsked, c.stillAsking);
    }
}

TEST(RootController, opensAppURLsOnTheNextTurnAndIgnoresOthers)
{
    ShellFixture f;
    f.start();
    EXPECT_FALSE(f.root->openURL("https://example.invalid/day/2027-02-06"));
    EXPECT_TRUE(f.root->openURL("veltrane://day/2027-02-06"));
    EXPECT_EQ(f.root->state().date, (CivilDate{2026, 3, 5}));
    QCoreApplication::processEvents();
    EXPECT_EQ(f.root->state().date, (CivilDate{2027, 2, 6}));

    // The same link twice routes twice: the second one undoes a step made in between.
    f.root->handleDayKeyPress(1);
    EXPECT_EQ(f.root->openDeepLink(DeepLink::day({2027, 2, 6})), RootController::LinkRouting::routed);
    EXPECT_EQ(f.root->state().date, (CivilDate{2027, 2, 6}));
}

TEST(RootController, agendaLinesOpenTheirPagesOrEditors)
{
    ShellFixture f;
    f.start();
    const ReminderRule rule = countdownRule(otherID, "Exam", {2026, 6, 1});
    ASSERT_TRUE(f.root->reminders().save(rule, 0));
    f.root->openAgendaEvent(meetingID, {2026, 3, 9});
    EXPECT_EQ(stackOf(*f.root, RootTab::calendar), (std::vector{Push::eventDetail(meetingID, CivilDate{2026, 3, 9})}));
    f.root->openAgendaReminder(otherID);
    ASSERT_TRUE(f.root->state().editing);
    EXPECT_EQ(f.root->state().editing->id, otherID);
    f.root->openAgendaReminder(meetingID);   // deleted meanwhile
    EXPECT_FALSE(f.root->state().editing);
}

TEST(RootController, buildsTheAlmanacRecordOfTheShownDayOnlyInRange)
{
    ShellFixture f;
    f.start();
    EXPECT_TRUE(f.root->selectedAlmanacDay());
    f.root->change([](RootState& s) { s.date = {2101, 1, 1}; });
    EXPECT_FALSE(f.root->selectedAlmanacDay());
}

TEST(RootController, deletesEventsAndRePlans)
{
    struct DeleteCase {
        const char* name;
        QUuid id;
        EventDeletion deletion;
        RootController::DeletionOutcome outcome;
        std::size_t eventsLeft;
        std::size_t replans;
    };
    const DeleteCase cases[] = {
        {"allRemovesTheRecord", meetingID, EventDeletion::all(), RootController::DeletionOutcome::removed, 0, 1},
        {"onlyThisKeepsTheSeries", meetingID, EventDeletion::onlyThis({2026, 3, 6}),
         RootController::DeletionOutcome::changed, 1, 1},
        {"unknownIdStartsNothing", otherID, EventDeletion::all(), RootController::DeletionOutcome::notFound, 1, 0},
    };
    for (const DeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        startWithDailyMeeting(f);
        f.root->change([](RootState& s) { s.paths[RootTab::calendar] = {Push::eventDetail(meetingID, std::nullopt)}; });
        EXPECT_EQ(ShellTest::deleteEventAndGoBack(*f.root, c.id, c.deletion), c.outcome);
        QCoreApplication::processEvents();
        EXPECT_EQ(f.root->events().events().size(), c.eventsLeft);
        EXPECT_EQ(f.plans->events.size(), c.replans);
        EXPECT_TRUE(stackOf(*f.root, RootTab::calendar).empty());
        EXPECT_FALSE(f.root->state().eventWriteFailed);
        if (c.outcome == RootController::DeletionOutcome::changed) {
            EXPECT_TRUE(f.root->events().events().front().excludedDates.contains({2026, 3, 6}));
        }
    }
}

TEST(RootController, aFailedDeletionShowsTheNoticeAndStaysOnThePage)
{
    struct FailedDeleteCase {
        const char* name;
        EventDeletion deletion;
    };
    const FailedDeleteCase cases[] = {
        {"wholeEvent", EventDeletion::all()},
        {"oneOccurrence", EventDeletion::onlyThis({2026, 3, 6})},
    };
    for (const FailedDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        startWithDailyMeeting(f);
        // A newer program wrote the file since: it must not be overwritten.
        std::ofstream(f.path() / "records" / "events.json", std::ios::trunc)
            << R"({"format": "veltrane.events", "version": 2, "records": []})";
        f.root->change([](RootState& s) { s.paths[RootTab::calendar] = {Push::eventDetail(meetingID, std::nullopt)}; });
        EXPECT_EQ(ShellTest::deleteEventAndGoBack(*f.root, meetingID, c.deletion), RootController::DeletionOutcome::writeFailed);
        EXPECT_TRUE(f.root->state().eventWriteFailed);
        EXPECT_EQ(stackOf(*f.root, RootTab::calendar).size(), 1U);
    }
}

TEST(RootController, countdownLinesAreAtMostThree)
{
    struct CountdownCase {
        const char* name;
        int reminders;
        bool showTermCountdown;
        std::size_t lines;
        bool endsWithTerm;
    };
    const CountdownCase cases[] = {
        {"nothingButTheNextTerm", 0, true, 1, true},
        {"nothingAndNoTerm", 0, false, 0, false},
        {"twoRemindersAndTheTerm", 2, true, 3, true},
        {"fiveReminders", 5, true, 3, false},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        for (int i = 0; i < c.reminders; ++i)
            ASSERT_TRUE(f.root->reminders().save(
                countdownRule(QUuid::createUuid(), "Day " + std::to_string(i), {2026, 3, 6 + i}), 0));
        VeltraneUI::AppPreferences prefs = f.root->settings().prefs();
        prefs.showTermCountdown = c.showTermCountdown;
        f.root->settings().setPrefs(prefs);
        const auto lines = f.root->countdownLines();
        EXPECT_EQ(lines.size(), c.lines);
        EXPECT_EQ(f.root->countdownTargets().size(), static_cast<std::size_t>(c.reminders));
        if (!lines.empty()) {
            EXPECT_EQ(lines.back().kind == VeltraneUI::Countdown::Target::Kind::solarTerm, c.endsWithTerm);
        }
    }
}

TEST(RootController, pinsCountdownsByTheirUuidText)
{
    ShellFixture f;
    f.start();
    ASSERT_TRUE(f.root->events().save(eventOn(meetingID, {2026, 3, 20}), 0));
    f.root->setCountdownPinned(meetingID, true);
    f.root->setCountdownPinned(meetingID, true);
    EXPECT_EQ(f.root->settings().countdownPins(), (std::set<std::string>{"6F1C2B3A-1111-4222-8333-444455556666"}));
    EXPECT_EQ(f.root->countdownTargets().size(), 1U);   // a single day has one occurrence
    f.root->setCountdownPinned(otherID, false);
    EXPECT_EQ(f.root->settings().countdownPins().size(), 1U);
    EXPECT_EQ(f.root->eventEditorArguments(eventOn(meetingID, {2026, 3, 20})).countdownPinned, true);
    f.root->setCountdownPinned(meetingID, false);
    EXPECT_TRUE(f.root->settings().countdownPins().empty());
}

} // namespace

// The month grid's counts and the day pane's agenda are kept between pages: after every change of the
// events, the reminders, the language or the day asked for, they must be what a fresh expansion of the
// stores gives, never what was kept from before.
TEST(RootController, keptCountsAndAgendasFollowEveryChange)
{
    ShellFixture f;
    f.start();
    const CivilDate day{2026, 3, 10};
    const auto window = VeltraneUI::EventExpansion::monthGridWindow(2026, 3);
    const QUuid reminderID = QUuid::fromString(QStringLiteral("7A1B2C3D-1111-4222-8333-444455556666"));
    EventItem meeting = eventOn(meetingID, day);
    struct KeptCase {
        const char* name;
        std::function<void()> change;
        VeltraneUI::Language language;
        CivilDate on;
        std::size_t lines;   // the agenda's lines after the change
    };
    const KeptCase cases[] = {
        {"nothingStored", [] {}, VeltraneUI::Language::en, day, 0},
        {"anEventSaved", [&] { ASSERT_TRUE(f.root->events().save(meeting, 1)); }, VeltraneUI::Language::en, day, 1},
        {"theEventRetitledAndAllDay", [&] {
             meeting.title = "Board";
             meeting.isAllDay = true;
             ASSERT_TRUE(f.root->events().save(meeting, 2));
         }, VeltraneUI::Language::en, day, 1},
        {"anotherLanguage", [] {}, VeltraneUI::Language::ja, day, 1},
        {"theEventMadeDaily", [&] {
             meeting.recurrence = EventItem::Recurrence::daily;
             ASSERT_TRUE(f.root->events().save(meeting, 3));
         }, VeltraneUI::Language::ja, day, 1},
        {"anotherDay", [] {}, VeltraneUI::Language::ja, {2026, 3, 20}, 1},
        {"aReminderSaved", [&] {
             ASSERT_TRUE(f.root->reminders().save(countdownRule(reminderID, "Exam", {2026, 3, 20}), 4));
         }, VeltraneUI::Language::ja, {2026, 3, 20}, 2},
        {"theEventDeleted", [&] { f.root->events().remove(meetingID); }, VeltraneUI::Language::ja, {2026, 3, 20}, 1},
        {"theReminderDeleted", [&] { f.root->reminders().remove(reminderID); }, VeltraneUI::Language::ja, {2026, 3, 20}, 0},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const auto kept = f.root->dayAgenda(c.on, c.language, 12);
        const auto fresh = VeltraneUI::DayAgendaItem::firstItems(c.on, f.root->shownEvents(), f.root->reminders().rules(),
                                                                 VeltraneUI::LunarLookup::shared(f.root->calendarBasis()),
                                                                 c.language, 12);
        EXPECT_EQ(kept.lines, fresh.lines);
        EXPECT_EQ(kept.lines.size(), c.lines);
        EXPECT_EQ(f.root->eventDensity(window.from, window.through),
                  VeltraneUI::EventExpansion::density(f.root->shownEvents(), window.from, window.through));
    }
    // With the meeting deleted nothing is counted.
    EXPECT_TRUE(f.root->eventDensity(window.from, window.through).empty());
}

// A timed end at 00:00 is the end of the day before: it takes no minute of its end day, so the month
// grid's counts, the day's agenda, the Events list and the widget's snapshot leave that day alone,
// for the user's events and mirrored ones alike. An all-day end day and an end at 00:01 are covered.
TEST(RootController, anEndAtMidnightDoesNotReachItsEndDay)
{
    const CivilDate today{2026, 12, 21};
    struct MidnightCase {
        const char* name;
        EventItem event;
        std::map<std::string, std::int64_t> counts;     // the grid's, 19 to 22 December
        std::vector<std::string> agenda20;               // the agenda's details on the 20th
        std::vector<std::string> agenda21;               // and on the 21st
        std::vector<std::string> listed;                 // the Events list's days, through the 22nd
        std::vector<std::string> upcoming;               // the widget's days, through the 22nd
    };
    const auto from = [](CivilDate start, std::int64_t startMinutes, CivilDate end, std::int64_t endMinutes) {
        EventItem item = eventOn(meetingID, start);
        item.startMinutes = startMinutes;
        item.end = end;
        item.endMinutes = endMinutes;
        return item;
    };
    EventItem allDay = from({2026, 12, 20}, 0, {2026, 12, 21}, 0);
    allDay.isAllDay = true;
    EventItem daily = from({2026, 12, 1}, 22 * 60, {2026, 12, 2}, 0);
    daily.recurrence = EventItem::Recurrence::daily;
    EventItem mirrored = from({2026, 12, 20}, 22 * 60, {2026, 12, 21}, 0);
    mirrored.source = EventItem::Source::system;
    const MidnightCase cases[] = {
        {"endsAtMidnight", from({2026, 12, 20}, 22 * 60, {2026, 12, 21}, 0),
         {{"2026-12-20", 1}}, {"22:00"}, {}, {"2026-12-20"}, {}},
        {"endsAtOneMinutePast", from({2026, 12, 20}, 22 * 60, {2026, 12, 21}, 1),
         {{"2026-12-20", 1}, {"2026-12-21", 1}}, {"22:00"}, {"22:00"}, {"2026-12-20"}, {}},
        {"allDayToItsEndDay", allDay,
         {{"2026-12-20", 1}, {"2026-12-21", 1}}, {"All day"}, {"All day"}, {"2026-12-20"}, {}},
        {"twoNightsEndingAtMidnight", from({2026, 12, 19}, 18 * 60, {2026, 12, 21}, 0),
         {{"2026-12-19", 1}, {"2026-12-20", 1}}, {"18:00"}, {}, {"2026-12-19"}, {}},
        {"dailySeriesEndingAtMidnight", daily,
         {{"2026-12-19", 1}, {"2026-12-20", 1}, {"2026-12-21", 1}, {"2026-12-22", 1}}, {"22:00"}, {"22:00"},
         {"2026-12-21", "2026-12-22"}, {"2026-12-21", "2026-12-22"}},
        {"mirroredEndingAtMidnight", mirrored, {{"2026-12-20", 1}}, {"22:00"}, {}, {"2026-12-20"}, {}},
    };
    for (const MidnightCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.clock = ShellTest::noonOf(today);
        f.start();
        if (c.event.source == EventItem::Source::system)
            f.services.mirror.push_back(c.event);
        else
            ASSERT_TRUE(f.root->events().save(c.event, 0));

        const auto window = VeltraneUI::EventExpansion::monthGridWindow(2026, 12);
        std::map<std::string, std::int64_t> counts;
        for (const auto& [day, count] : f.root->eventDensity(window.from, window.through))
            if (day >= CivilDate{2026, 12, 19} && day <= CivilDate{2026, 12, 22})
                counts[day.description()] = count;
        EXPECT_EQ(counts, c.counts) << "the month grid";

        const auto details = [&](const CivilDate& day) {
            std::vector<std::string> found;
            for (const VeltraneUI::DayAgendaItem& line : f.root->dayAgenda(day, VeltraneUI::Language::en, 12).lines)
                found.push_back(line.detail);
            return found;
        };
        EXPECT_EQ(details({2026, 12, 20}), c.agenda20) << "the agenda";
        EXPECT_EQ(details({2026, 12, 21}), c.agenda21) << "the agenda";

        std::vector<std::string> listed;
        for (const VeltraneUI::ScheduleListModel::Section& section : f.root->scheduleContent().sections)
            if (section.date <= CivilDate{2026, 12, 22} && !section.rows.empty())
                listed.push_back(section.date.description());
        EXPECT_EQ(listed, c.listed) << "the Events list";

        std::vector<std::string> upcoming;
        for (const auto& line : f.root->widgetSnapshot().upcoming)
            if (line.date <= "2026-12-22")
                upcoming.push_back(line.date);
        EXPECT_EQ(upcoming, c.upcoming) << "the widget";
    }
}

// The reminder plan the month grid counts is kept between pages; after a change of the reminders,
// the clock or the region's reckoning it must be what a fresh plan gives.
TEST(RootController, keptReminderPlanFollowsEveryChange)
{
    ShellFixture f;
    f.start();
    const auto fresh = [&] {
        return VeltraneUI::ReminderSchedulePlanner::plan(f.root->reminders().rules(),
                                                         Veltrane::ReferenceTime::unixSeconds(f.clock).value_or(0),
                                                         *Veltrane::currentZone(),
                                                         VeltraneUI::LunarLookup::shared(f.root->calendarBasis()), true);
    };
    const QUuid examID = QUuid::fromString(QStringLiteral("7A1B2C3D-2222-4222-8333-444455556666"));
    struct PlanCase {
        const char* name;
        std::function<void()> change;
        std::int64_t scheduled;
    };
    const PlanCase cases[] = {
        {"nothingStored", [] {}, 0},
        {"aCountdownSaved", [&] { ASSERT_TRUE(f.root->reminders().save(countdownRule(examID, "Exam", {2026, 3, 8}), 0)); }, 1},
        {"theClockPastItsAlert", [&] { f.clock = ShellTest::noonOf({2026, 3, 7}); }, 0},
        {"lunarFirstsAndLastsSaved", [&] {
             for (std::int64_t month = 1; month <= 12; ++month) {
                 for (const std::int64_t day : {1, 30}) {
                     ReminderRule rule;
                     rule.id = QUuid::createUuid();
                     rule.title = "Lunar " + std::to_string(month) + "-" + std::to_string(day);
                     rule.lunarMonth = month;
                     rule.lunarDay = day;
                     ASSERT_TRUE(f.root->reminders().save(rule, 0));
                 }
             }
         }, VeltraneUI::ReminderSchedulePlanner::capacity},
        {"japaneseReckoning", [&] { f.root->settings().setRegionCode(VeltraneUI::RegionCode::JP); },
         VeltraneUI::ReminderSchedulePlanner::capacity},
        {"theCountdownDeleted", [&] { f.root->reminders().remove(examID); }, VeltraneUI::ReminderSchedulePlanner::capacity},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.change();
        const VeltraneUI::ReminderSchedulePlanner::Plan expected = fresh();
        EXPECT_EQ(f.root->reminderPlan(), expected);
        EXPECT_EQ(static_cast<std::int64_t>(f.root->reminderPlan().scheduled.size()), c.scheduled);
    }
}

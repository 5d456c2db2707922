#include "Shell/RootController.h"

#include "support/ShellTestSupport.h"

#include "Stores/CurrentZone.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "testing/TestWaits.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <utility>
#include <vector>

namespace {

using ShellTest::ShellFixture;
using Veltrane::Push;
using Veltrane::RootController;
using Veltrane::RootState;
using Veltrane::RootTab;
using Veltrane::WidgetBridge::Publication;
using VeltraneUI::CivilDate;
using VeltraneUI::DateComponents;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;
using CalendarCore::CalendarBasis;

EventItem plannedEvent(const CivilDate& day, std::string title)
{
    EventItem event;
    event.id = QUuid::createUuid();
    event.title = std::move(title);
    event.start = event.end = day;
    event.startMinutes = 480;
    event.endMinutes = 540;
    event.timeZoneID = "UTC";
    return event;
}

TEST(RootControllerReplan, runsTheFourStepsInOrderWithTheRegionsBasis)
{
    struct ReplanCase {
        const char* name;
        VeltraneUI::RegionCode region;
        CalendarBasis basis;
    };
    const ReplanCase cases[] = {
        {"korea", VeltraneUI::RegionCode::KR, CalendarBasis::korea},
        {"japan", VeltraneUI::RegionCode::JP, CalendarBasis::japan},
        {"overseas", VeltraneUI::RegionCode::US, CalendarBasis::china},
    };
    for (const ReplanCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        f.root->settings().setRegionCode(c.region);
        bool finished = false;
        f.root->rescheduleNotifications({2026, 3, 5}, [&] { finished = true; });
        EXPECT_TRUE(finished);
        EXPECT_EQ(f.plans->steps, (std::vector<std::string>{"reminders", "astro", "solarTerms", "events"}));
        ASSERT_EQ(f.plans->reminders.size(), 1U);
        EXPECT_EQ(f.plans->reminders[0].basis, c.basis);
        EXPECT_EQ(f.plans->solarTerms[0].basis, c.basis);
        EXPECT_EQ(f.plans->solarTerms[0].today, (CivilDate{2026, 3, 5}));
        EXPECT_EQ(f.plans->astro[0].triggerTimeMinutes, f.root->settings().prefs().defaultTriggerTimeMinutes);
        EXPECT_EQ(f.plans->events[0].now, f.clock);
    }
}

TEST(RootControllerReplan, eachStepReadsTheStoresWhenItsTurnComesAndASecondPlanWaits)
{
    ShellFixture f;
    f.start();
    f.plans->holdCompletions = true;
    int finished = 0;
    f.root->rescheduleNotifications({2026, 3, 5}, [&] { ++finished; });
    f.root->rescheduleNotifications({2026, 3, 6}, [&] { ++finished; });
    EXPECT_EQ(f.plans->steps, (std::vector<std::string>{"reminders"}));

    // An event saved while the reminders are planned reaches the event step of the same plan.
    ASSERT_TRUE(f.root->events().save(plannedEvent({2026, 3, 9}, "Dentist"), 0));
    f.clock += 60;
    for (int i = 0; i < 3; ++i)
        ShellTest::releaseOne(*f.plans);
    ASSERT_EQ(f.plans->events.size(), 1U);
    EXPECT_EQ(f.plans->events[0].events.size(), 1U);
    EXPECT_EQ(f.plans->events[0].now, f.clock);
    EXPECT_EQ(finished, 0);
    EXPECT_TRUE(f.root->isReplanning());

    ShellTest::releaseOne(*f.plans);   // the first plan ends; the second starts only now
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(f.plans->steps.size(), 5U);
    EXPECT_EQ(f.plans->reminders.back().today, (CivilDate{2026, 3, 6}));
    for (int i = 0; i < 4; ++i)
        ShellTest::releaseOne(*f.plans);
    EXPECT_EQ(finished, 2);
    EXPECT_FALSE(f.root->isReplanning());
    EXPECT_EQ(f.plans->steps, (std::vector<std::string>{"reminders", "astro", "solarTerms", "events", "reminders",
                                                        "astro", "solarTerms", "events"}));
}

TEST(RootControllerWidget, fillsEverySnapshotField)
{
    ShellFixture f;
    f.start();
    f.root->settings().setRegionCode(VeltraneUI::RegionCode::KR);
    f.root->settings().setLanguage(VeltraneUI::Language::ko);
    f.root->settings().setThemeKey("ink");
    const EventItem dentist = plannedEvent({2026, 3, 9}, "  Dentist \n");
    ASSERT_TRUE(f.root->events().save(dentist, 0));
    f.root->setCountdownPinned(dentist.id, true);

    const VeltraneUI::WidgetSnapshot snapshot = f.root->widgetSnapshot();
    EXPECT_EQ(snapshot.language, "ko");
    EXPECT_EQ(snapshot.region, "korea");
    EXPECT_EQ(snapshot.themeKey, "ink");
    EXPECT_EQ(snapshot.timeZoneID, Veltrane::currentZoneID());
    ASSERT_EQ(snapshot.countdowns.size(), 1U);
    EXPECT_EQ(snapshot.countdowns[0].kind, VeltraneUI::Countdown::Target::Kind::event);
    EXPECT_TRUE(snapshot.includeNextTerm);
    ASSERT_EQ(snapshot.upcoming.size(), 1U);
    EXPECT_EQ(snapshot.upcoming[0], VeltraneUI::WidgetSnapshot::UpcomingEvent::make("Dentist", {2026, 3, 9}, 480, false));
    EXPECT_EQ(snapshot.writtenAt, f.clock);
}

TEST(RootControllerWidget, writesTheSharedSuiteOnlyWhenTheContentChanged)
{
    ShellFixture f;
    f.start();
    EXPECT_EQ(f.root->publishWidgetSnapshot(), Publication::written);
    ASSERT_TRUE(std::filesystem::exists(f.groupFile()));
    const auto firstWrite = std::filesystem::last_write_time(f.groupFile());
    const auto stored = Platform::Defaults(f.groupFile()).data("widget.snapshot.v1");
    ASSERT_TRUE(stored);

    f.clock += 3600;   // only the write time differs
    EXPECT_EQ(f.root->publishWidgetSnapshot(), Publication::unchanged);
    EXPECT_EQ(Platform::Defaults(f.groupFile()).data("widget.snapshot.v1"), stored);
    EXPECT_EQ(std::filesystem::last_write_time(f.groupFile()), firstWrite);

    f.root->settings().setThemeKey("paper");
    EXPECT_EQ(f.root->publishWidgetSnapshot(), Publication::written);
    const auto rewritten = Platform::Defaults(f.groupFile()).data("widget.snapshot.v1");
    ASSERT_TRUE(rewritten);
    const auto decoded = VeltraneUI::WidgetSnapshot::decode(std::string(rewritten->begin(), rewritten->end()));
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->themeKey, "paper");
}

TEST(RootControllerWidget, theSharedSuiteIsTheGroupDefaultsFile)
{
    ShellFixture f;
    f.start(true, [](Veltrane::RootEnvironment& environment) { environment.groupDefaults.reset(); });
    EXPECT_EQ(f.root->publishWidgetSnapshot(), Publication::written);
    EXPECT_TRUE(std::filesystem::exists(Platform::Defaults::groupContainer() / "group.defaults.json"));
    EXPECT_TRUE(Platform::Defaults::suite("group")->data("widget.snapshot.v1"));
}

TEST(RootControllerWidget, fiveQuickChangesGiveOneRefreshAfterTwoQuietSeconds)
{
    ShellFixture f;
    f.start();
    QSignalSpy refresh(f.root.get(), &RootController::widgetRefreshRequested);
    QElapsedTimer elapsed;
    elapsed.start();
    for (int i = 0; i < 5; ++i)
        ASSERT_TRUE(f.root->events().save(plannedEvent({2026, 3, 9 + i}, "Event"), 0));
    const qint64 lastChange = elapsed.elapsed();
    EXPECT_TRUE(refresh.wait(VeltraneTesting::answerLimitMs));
    EXPECT_EQ(refresh.count(), 1);
    EXPECT_GE(elapsed.elapsed() - lastChange, RootController::widgetRefreshDelayMilliseconds - 50);
    EXPECT_FALSE(refresh.wait(300));   // nothing changed since: no second refresh
    // The refresh published what changed.
    EXPECT_TRUE(Platform::Defaults(f.groupFile()).data("widget.snapshot.v1"));
}

TEST(RootControllerWidget, timersAreMadeOnceAndSyncPassesNeverOverlap)
{
    ShellFixture f;
    std::vector<std::function<void()>> running;
    f.start(true, [&](Veltrane::RootEnvironment& environment) {
        environment.syncPass = [&](std::function<void()> done) { running.push_back(std::move(done)); };
    });
    const auto timers = f.root->findChildren<QTimer*>().size();
    for (int i = 0; i < 3; ++i) {
        (void)f.root->commandActions();
        (void)f.root->widgetSnapshot();
        f.root->landJump(2026, 4, 1 + i);
        f.root->requestSyncPass();
    }
    EXPECT_EQ(f.root->findChildren<QTimer*>().size(), timers);
    ASSERT_EQ(running.size(), 1U);   // the second and third wait, folded into one more pass
    EXPECT_TRUE(f.root->isSyncing());
    const auto first = running[0];
    first();
    first();   // a pass that reports twice counts once
    ASSERT_EQ(running.size(), 2U);
    const auto second = running[1];
    second();
    EXPECT_FALSE(f.root->isSyncing());
    EXPECT_EQ(running.size(), 2U);
}

TEST(RootControllerJump, landsOnlyOnRealDaysAndHighlightsThemForAMoment)
{
    struct JumpCase {
        const char* name;
        CivilDate date;
        bool lands;
    };
    const JumpCase cases[] = {
        {"ordinaryDay", {2026, 9, 17}, true},
        {"afterTheRange", {2101, 1, 1}, false},
        {"impossibleDay", {2026, 2, 30}, false},
        {"monthZero", {2026, 0, 10}, false},
    };
    for (const JumpCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        EXPECT_EQ(f.root->landJump(c.date.year, c.date.month, c.date.day), c.lands);
        const std::optional<DateComponents> expected =
            c.lands ? std::optional(DateComponents::of(c.date)) : std::nullopt;
        EXPECT_EQ(f.root->state().date, (c.lands ? c.date : CivilDate{2026, 3, 5}));
        EXPECT_EQ(f.root->state().selected, expected);
        EXPECT_EQ(f.root->state().jumpPulse, expected);
    }
}

TEST(RootControllerJump, aSecondJumpKeepsItsHighlightForItsFullTime)
{
    ShellFixture f;
    f.start();
    // Every change of the highlight with the time it came, so the test reads the timeline afterwards
    // and a slow machine can only make the highlight end later, never fail the test.
    QElapsedTimer elapsed;
    elapsed.start();
    std::vector<std::pair<qint64, std::optional<DateComponents>>> pulses;
    QObject::connect(f.root.get(), &RootController::stateChanged, f.root.get(), [&] {
        if (pulses.empty() || pulses.back().second != f.root->state().jumpPulse)
            pulses.emplace_back(elapsed.elapsed(), f.root->state().jumpPulse);
    });
    ASSERT_TRUE(f.root->landJump(2026, 4, 1));
    const qint64 firstJump = elapsed.elapsed();
    // The second jump comes while the first one's highlight still runs.
    ASSERT_TRUE(QTest::qWaitFor([&] { return elapsed.elapsed() - firstJump >= RootController::jumpPulseMilliseconds / 4; },
                                VeltraneTesting::answerLimitMs));
    ASSERT_TRUE(f.root->state().jumpPulse);
    ASSERT_TRUE(f.root->landJump(2026, 5, 1));
    const qint64 secondJump = elapsed.elapsed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !f.root->state().jumpPulse; }, VeltraneTesting::answerLimitMs));
    const auto cleared = std::ranges::find(pulses, std::optional<DateComponents>{}, &decltype(pulses)::value_type::second);
    ASSERT_NE(cleared, pulses.end());
    EXPECT_GE(cleared->first - secondJump, RootController::jumpPulseMilliseconds - 50);
    EXPECT_EQ(std::prev(cleared)->second, DateComponents::of({2026, 5, 1}));   // the second day was lit till then
    EXPECT_EQ(f.root->state().selected, DateComponents::of({2026, 5, 1}));
}

TEST(RootControllerSheets, buildsTheEditorsArguments)
{
    struct EditorCase {
        const char* name;
        VeltraneUI::RegionCode region;
        bool saved;
        CalendarBasis basis;
    };
    const EditorCase cases[] = {
        {"newEventInJapan", VeltraneUI::RegionCode::JP, false, CalendarBasis::japan},
        {"storedEventInTheStates", VeltraneUI::RegionCode::US, true, CalendarBasis::china},
    };
    for (const EditorCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        f.root->settings().setRegionCode(c.region);
        const EventItem event = plannedEvent({2026, 3, 9}, "Dentist");
        ReminderRule rule;
        rule.id = QUuid::createUuid();
        rule.title = "Birthday";
        if (c.saved) {
            ASSERT_TRUE(f.root->events().save(event, 0));
            ASSERT_TRUE(f.root->reminders().save(rule, 0));
        }
        const auto eventArguments = f.root->eventEditorArguments(event);
        EXPECT_EQ(eventArguments.isEditing, c.saved);
        EXPECT_EQ(eventArguments.basis, c.basis);
        EXPECT_EQ(eventArguments.policy.language(), f.root->settings().language());
        EXPECT_EQ(eventArguments.countdownPinned, false);
        eventArguments.onCountdownPin(true);
        EXPECT_EQ(f.root->eventEditorArguments(event).countdownPinned, true);

        const auto reminderArguments = f.root->reminderEditorArguments(rule);
        EXPECT_EQ(reminderArguments.isEditing, c.saved);
        EXPECT_EQ(reminderArguments.basis, c.basis);
        EXPECT_EQ(reminderArguments.today, (CivilDate{2026, 3, 5}));
        reminderArguments.onCountdownPin(true);
        EXPECT_EQ(f.root->settings().countdownPins().size(), 2U);
    }
}

TEST(RootControllerSheets, savingClosesTheEditorAndRePlansWhileAFailedSaveKeepsItOpen)
{
    ShellFixture f;
    f.start();
    const EventItem event = plannedEvent({2026, 3, 9}, "Dentist");
    f.root->openEventEditor(event);
    EXPECT_EQ(ShellTest::saveEvent(*f.root, event), VeltraneUI::SaveOutcome::saved);
    EXPECT_FALSE(f.root->state().editingEvent);
    QCoreApplication::processEvents();
    EXPECT_EQ(f.plans->events.size(), 1U);

    f.root->openEventEditor(event);
    f.root->switchToLunarReminder();
    EXPECT_FALSE(f.root->state().editingEvent);
    EXPECT_EQ(f.root->state().paths.at(RootTab::schedule), (std::vector{Push::page(Push::Page::reminders)}));

    std::ofstream(f.path() / "records" / "events.json", std::ios::trunc)
        << R"({"format": "veltrane.events", "version": 2, "records": []})";
    f.root->openEventEditor(event);
    EXPECT_EQ(ShellTest::saveEvent(*f.root, event), VeltraneUI::SaveOutcome::failed);
    EXPECT_TRUE(f.root->state().editingEvent);
    EXPECT_TRUE(f.root->events().lastWriteFailed());
}

TEST(RootControllerSheets, finishingOnboardingStoresTheRegionAndClosesIt)
{
    ShellFixture f;
    f.start(false);
    EXPECT_TRUE(f.root->showsOnboarding());
    EXPECT_TRUE(f.root->isAnySheetOpen());
    const Veltrane::OnboardingArguments arguments = f.root->onboardingArguments();
    EXPECT_EQ(arguments.regionCode, VeltraneUI::RegionCode::TW);
    EXPECT_EQ(arguments.language, VeltraneUI::Language::zhHant);
    EXPECT_TRUE(arguments.regionSource);
    EXPECT_TRUE(arguments.languageIsSystemDerived);

    Platform::Defaults standard(f.path() / "defaults.json");
    EXPECT_FALSE(standard.string("settings.regionCode"));
    f.root->finishOnboarding();
    EXPECT_EQ(standard.string("settings.regionCode"), "TW");
    EXPECT_EQ(standard.boolean("settings.didFinishOnboarding"), true);
    EXPECT_FALSE(f.root->settings().regionSource());
    EXPECT_FALSE(f.root->showsOnboarding());
    EXPECT_FALSE(f.root->isAnySheetOpen());
}

TEST(RootControllerSheets, followsTheAppearanceChoice)
{
    ShellFixture f;
    f.start();
    using Mode = VeltraneUI::AppPreferences::AppearanceMode;
    const std::pair<Mode, std::optional<VeltraneUI::Appearance>> rows[] = {
        {Mode::system, std::nullopt},
        {Mode::light, VeltraneUI::Appearance::light},
        {Mode::dark, VeltraneUI::Appearance::dark},
    };
    for (const auto& [mode, scheme] : rows) {
        VeltraneUI::AppPreferences prefs = f.root->settings().prefs();
        prefs.appearanceMode = mode;
        f.root->settings().setPrefs(prefs);
        EXPECT_EQ(f.root->preferredScheme(), scheme);
    }
}

TEST(RootControllerMenu, actionsArePresentOnlyWhileNoSheetIsOpen)
{
    struct MenuStateCase {
        const char* name;
        std::function<void(RootState&)> open;
        bool enabled;
    };
    const MenuStateCase cases[] = {
        {"nothingOpen", [](RootState&) {}, true},
        {"goToDate", [](RootState& s) { s.showJump = true; }, false},
        {"eventEditor", [](RootState& s) { s.editingEvent = EventItem{}; }, false},
        {"reminderEditor", [](RootState& s) { s.editing = ReminderRule{}; }, false},
        {"export", [](RootState& s) { s.showingExport = true; }, false},
        {"import", [](RootState& s) { s.showingImport = true; }, false},
        {"cityPicker", [](RootState& s) { s.cityPicker = Veltrane::CityPickerMode::add; }, false},
        {"introTour", [](RootState& s) { s.showingIntroTour = true; }, false},
    };
    for (const MenuStateCase& c : cases) {
        SCOPED_TRACE(c.name);
        ShellFixture f;
        f.start();
        f.root->settings().setLanguage(VeltraneUI::Language::ko);
        f.root->change(c.open);
        const Veltrane::VeltraneCommandActions actions = f.root->commandActions();
        EXPECT_EQ(actions.language, VeltraneUI::Language::ko);
        for (const auto item : Veltrane::MenuCommands::allItems)
            EXPECT_EQ(Veltrane::MenuCommands::isEnabled(&actions, item), c.enabled);
    }
}

TEST(RootControllerMenu, actionsActOnTheStateWhenTheyRun)
{
    ShellFixture f;
    f.start();
    const Veltrane::VeltraneCommandActions actions = f.root->commandActions();
    f.root->change([](RootState& s) { s.date = {2026, 7, 1}; s.tab = RootTab::schedule; });
    actions.nextDay();
    EXPECT_EQ(f.root->state().date, (CivilDate{2026, 7, 2}));
    EXPECT_EQ(f.root->state().tab, RootTab::calendar);
    actions.today();
    EXPECT_EQ(f.root->state().date, (CivilDate{2026, 3, 5}));
    actions.search();
    EXPECT_EQ(f.root->state().paths.at(RootTab::calendar), (std::vector{Push::page(Push::Page::search)}));
    actions.jump();
    EXPECT_TRUE(f.root->state().showJump);
    EXPECT_FALSE(f.root->commandActions().today);
    f.root->change([](RootState& s) { s.showJump = false; });
    actions.newEvent();
    ASSERT_TRUE(f.root->state().editingEvent);
    EXPECT_EQ(f.root->state().editingEvent->start, (CivilDate{2026, 3, 5}));
    EXPECT_FALSE(f.root->eventEditorArguments(*f.root->state().editingEvent).isEditing);
}

} // namespace

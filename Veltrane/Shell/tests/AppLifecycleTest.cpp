#include "Shell/AppLifecycle.h"

#include "Shell/RootController.h"
#include "Stores/EventStore.h"
#include "Stores/SettingsStore.h"
#include "support/ManualTimers.h"
#include "support/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Services that answer at once and write down every call, in order.
class RecordingShellServices final : public Veltrane::ShellServices {
public:
    std::vector<std::string> log;
    bool accessGranted = true;
    bool authorized = false;
    bool undecided = false;
    std::vector<std::vector<VeltraneUI::EventItem>> written;   // the local events of each writer pass
    CalendarChanges edits;                                     // what the system side edited

    void refreshOnline(Done done) override { record("online", std::move(done)); }
    void syncAccount(std::function<void(std::optional<bool>)> done) override
    {
        log.emplace_back("account");
        done(false);
    }
    void refreshCalendarState() override { log.emplace_back("calendar.state"); }
    [[nodiscard]] bool calendarAccessGranted() const override { return accessGranted; }
    void loadCalendars() override { log.emplace_back("calendar.load"); }
    void refreshMirror() override { log.emplace_back("calendar.mirror"); }
    void reloadSystemCalendar() override { log.emplace_back("calendar.reload"); }
    void requestCalendarAccess(std::function<void(bool)> done) override
    {
        log.emplace_back("calendar.access");
        done(accessGranted);
    }
    CalendarChanges writeCalendar(const std::vector<VeltraneUI::EventItem>& local,
                                  const std::map<QUuid, Veltrane::ReferenceTime::Seconds>&) override
    {
        log.push_back("calendar.write " + std::to_string(local.size()));
        written.push_back(local);
        return std::exchange(edits, {});
    }
    CalendarChanges takeBackCalendarEdits(const std::vector<VeltraneUI::EventItem>&,
                                          const std::map<QUuid, Veltrane::ReferenceTime::Seconds>&) override
    {
        log.emplace_back("calendar.takeBack");
        return std::exchange(edits, {});
    }
    void removeCalendar() override { log.emplace_back("calendar.remove"); }
    void refreshAuthorization(Done done) override { record("notifications.authorization", std::move(done)); }
    [[nodiscard]] bool notificationsAuthorized() const override { return authorized; }
    [[nodiscard]] bool notificationsUndecided() const override { return undecided; }
    void requestAuthorization(Done done) override
    {
        authorized = true;
        undecided = false;
        record("notifications.request", std::move(done));
    }

private:
    void record(const char* step, Done done)
    {
        log.emplace_back(step);
        done();
    }
};

VeltraneUI::EventItem lifecycleEvent(const char* title, int day)
{
    VeltraneUI::EventItem event;
    event.id = QUuid::createUuid();
    event.title = title;
    event.start = event.end = {2026, 3, day};
    event.startMinutes = 9 * 60;
    event.endMinutes = 10 * 60;
    event.timeZoneID = "Asia/Taipei";
    return event;
}

// A controller on the manual timers, with calendar writing switched on before the start.
struct LifecycleFixture {
    ShellTest::ManualTimers timers;   // outlives the controller, whose timers it keeps
    ShellTest::ShellFixture shell;
    RecordingShellServices services;
    std::unique_ptr<Veltrane::AppLifecycle> lifecycle;

    explicit LifecycleFixture(bool writesCalendar = true)
    {
        shell.start(true, [this, writesCalendar](Veltrane::RootEnvironment& environment) {
            environment.timers = timers.factory();
            environment.syncPass = [this](std::function<void()> done) { lifecycle->syncPass(std::move(done)); };
            if (writesCalendar) {
                EXPECT_FALSE(environment.standardDefaults->setBoolean(
                    std::string(Veltrane::SettingsStore::writeSystemCalendarKey), true));
            }
        });
        lifecycle = std::make_unique<Veltrane::AppLifecycle>(*shell.root, services);
    }
    ~LifecycleFixture() { lifecycle.reset(); }
};

} // namespace

TEST(AppLifecycle, launchesInOrderThenWritesTheCalendarOnce15SecondsAfterThreeEdits)
{
    LifecycleFixture fixture;
    // The setting's value at the start starts no pass by itself.
    EXPECT_TRUE(fixture.services.log.empty());

    fixture.lifecycle->launch();
    EXPECT_EQ(fixture.services.log,
              (std::vector<std::string>{"online", "account", "calendar.access", "calendar.write 0", "calendar.state",
                                        "calendar.state", "calendar.load", "calendar.mirror",
                                        "notifications.authorization"}));
    EXPECT_EQ(fixture.shell.plans->steps, (std::vector<std::string>{"reminders", "astro", "solarTerms", "events"}));

    fixture.services.log.clear();
    Veltrane::EventStore& events = fixture.shell.root->events();
    ASSERT_TRUE(events.save(lifecycleEvent("one", 6), fixture.shell.clock));
    fixture.timers.advance(4'000);
    ASSERT_TRUE(events.save(lifecycleEvent("two", 7), fixture.shell.clock));
    fixture.timers.advance(4'000);
    ASSERT_TRUE(events.save(lifecycleEvent("three", 8), fixture.shell.clock));

    fixture.timers.advance(14'999);
    EXPECT_TRUE(fixture.services.log.empty()) << "no pass before 15 quiet seconds";
    fixture.timers.advance(1);
    EXPECT_EQ(fixture.services.log, (std::vector<std::string>{"account", "calendar.access", "calendar.write 3", "calendar.state"}));
    fixture.timers.advance(60'000);
    EXPECT_EQ(fixture.services.written.size(), 2U) << "one pass at launch, one after the edits";
}

TEST(AppLifecycle, onlyChangesOfSyncedRecordsPutOffTheSyncPass)
{
    LifecycleFixture fixture(false);
    fixture.lifecycle->launch();
    fixture.services.log.clear();
    Veltrane::SettingsStore& settings = fixture.shell.root->settings();
    const auto settingsChange = [&settings](int round) {
        settings.setThemeKey(round % 2 ? "ink" : "paper");
        auto prefs = settings.prefs();
        prefs.defaultTriggerTimeMinutes = 500 + round;
        settings.setPrefs(prefs);
        settings.setCountdownPins({"pin-" + std::to_string(round)});
    };
    // Settings alone start no pass.
    settingsChange(1);
    fixture.timers.advance(20'000);
    EXPECT_TRUE(fixture.services.log.empty());

    // An edit, then settings changes within the quiet time: the pass still comes 15 s after the edit.
    ASSERT_TRUE(fixture.shell.root->events().save(lifecycleEvent("one", 6), fixture.shell.clock));
    fixture.timers.advance(10'000);
    settingsChange(2);
    fixture.timers.advance(5'000);
    EXPECT_EQ(fixture.services.log, std::vector<std::string>{"account"});
}

TEST(AppLifecycle, eachEditTakenBackFromTheCalendarIsStampedWhenWritten)
{
    LifecycleFixture fixture;
    Veltrane::EventStore& events = fixture.shell.root->events();
    const VeltraneUI::EventItem first = lifecycleEvent("first", 6);
    const VeltraneUI::EventItem second = lifecycleEvent("second", 7);
    ASSERT_TRUE(events.save(first, fixture.shell.clock));
    ASSERT_TRUE(events.save(second, fixture.shell.clock));
    // Time moves on with every write.
    QObject::connect(&events, &Veltrane::EventStore::eventsChanged, [&fixture] { fixture.shell.clock += 1; });
    for (VeltraneUI::EventItem edited : {first, second}) {
        edited.title = "edited there";
        fixture.services.edits.push_back(edited);
    }
    fixture.timers.advance(Veltrane::RootController::syncQuietMilliseconds);
    ASSERT_EQ(fixture.services.log, (std::vector<std::string>{"account", "calendar.access", "calendar.write 2", "calendar.state"}));
    const auto stamps = events.updatedAtByID();
    ASSERT_TRUE(stamps);
    EXPECT_LT(stamps->at(first.id), stamps->at(second.id)) << "the later write has the later stamp";
}

TEST(AppLifecycle, writerPassesFollowTheSettingAndAccess)
{
    struct WriterCase {
        const char* name;
        bool writesAtStart;
        bool accessGranted;
        std::optional<bool> switchTo;   // none: a pass of the quiet timer instead
        std::vector<std::string> log;
        bool edited;                    // the system side edited one of the app's events
    };
    const std::vector<WriterCase> cases{
        {"switched on: a pass at once", false, true, true,
         {"account", "calendar.access", "calendar.write 1", "calendar.state"}, false},
        {"switched off: the edits come home, then the calendar goes", true, true, false,
         {"calendar.takeBack", "calendar.remove"}, true},
        {"no access: nothing written, the refusal read", true, false, std::nullopt,
         {"account", "calendar.access", "calendar.state"}, false},
        {"writing off: the pass writes nothing", false, true, std::nullopt, {"account"}, false},
    };
    for (const WriterCase& row : cases) {
        SCOPED_TRACE(row.name);
        LifecycleFixture fixture(row.writesAtStart);
        fixture.services.accessGranted = row.accessGranted;
        const VeltraneUI::EventItem event = lifecycleEvent("mine", 9);
        ASSERT_TRUE(fixture.shell.root->events().save(event, fixture.shell.clock));
        if (row.edited) {
            VeltraneUI::EventItem edited = event;
            edited.title = "edited there";
            fixture.services.edits.push_back(edited);
        }
        const std::size_t plansBefore = fixture.shell.plans->steps.size();
        if (row.switchTo)
            fixture.shell.root->settings().setWriteSystemCalendar(*row.switchTo);
        else
            fixture.timers.advance(Veltrane::RootController::syncQuietMilliseconds);
        EXPECT_EQ(fixture.services.log, row.log);
        ASSERT_EQ(fixture.shell.root->events().events().size(), 1U);
        EXPECT_EQ(fixture.shell.root->events().events().front().title, row.edited ? "edited there" : "mine");
        EXPECT_EQ(fixture.shell.plans->steps.size(), plansBefore + (row.edited ? 4 : 0)) << "a changed store re-plans";
    }
}

TEST(AppLifecycle, replansWhenItsInputsChange)
{
    struct ReplanCase {
        const char* name;
        std::function<void(LifecycleFixture&)> change;
        int replans;
        std::vector<std::string> log;
    };
    const auto withPrefs = [](const std::function<void(VeltraneUI::AppPreferences&)>& edit) {
        return [edit](LifecycleFixture& fixture) {
            auto prefs = fixture.shell.root->settings().prefs();
            edit(prefs);
            fixture.shell.root->settings().setPrefs(prefs);
        };
    };
    const std::vector<ReplanCase> cases{
        {"trigger time", withPrefs([](auto& prefs) { prefs.defaultTriggerTimeMinutes = 600; }), 1, {}},
        {"reminders off", withPrefs([](auto& prefs) { prefs.reminderNotificationsEnabled = false; }), 1, {}},
        {"text size only", withPrefs([](auto& prefs) { prefs.textSize = VeltraneUI::AppPreferences::TextSize::large; }), 0, {}},
        {"solar terms on, never asked: asks once, then plans",
         [withPrefs](LifecycleFixture& fixture) {
             fixture.services.undecided = true;
             withPrefs([](auto& prefs) { prefs.solarTermNotificationsEnabled = true; })(fixture);
         },
         1, {"notifications.authorization", "notifications.request"}},
        {"solar terms on, denied: only plans",
         withPrefs([](auto& prefs) { prefs.solarTermNotificationsEnabled = true; }), 1, {"notifications.authorization"}},
        {"region", [](LifecycleFixture& fixture) { fixture.shell.root->settings().setRegionCode(VeltraneUI::RegionCode::JP); }, 1, {}},
        {"sky alerts",
         [](LifecycleFixture& fixture) {
             auto alerts = fixture.shell.root->settings().astroAlerts();
             alerts.lead = VeltraneUI::AstroAlerts::Lead::threeDays;
             fixture.shell.root->settings().setAstroAlerts(alerts);
         },
         1, {}},
        {"clock set", [](LifecycleFixture& fixture) { fixture.lifecycle->clockChanged(); }, 1, {}},
        {"permission granted",
         [](LifecycleFixture& fixture) {
             fixture.services.authorized = true;
             fixture.lifecycle->authorizationChanged();
             fixture.lifecycle->authorizationChanged();
         },
         1, {}},
        {"permission still not granted",
         [](LifecycleFixture& fixture) { fixture.lifecycle->authorizationChanged(); }, 0, {}},
    };
    for (const ReplanCase& row : cases) {
        SCOPED_TRACE(row.name);
        LifecycleFixture fixture(false);
        row.change(fixture);
        EXPECT_EQ(fixture.lifecycle->replans(), row.replans);
        EXPECT_EQ(fixture.services.log, row.log);
    }
}

TEST(AppLifecycle, activationReloadsSyncsAsksAndReplansInOrder)
{
    LifecycleFixture fixture;
    fixture.lifecycle->activate();
    EXPECT_EQ(fixture.services.log,
              (std::vector<std::string>{"calendar.reload", "online", "account", "calendar.access", "calendar.write 0",
                                        "calendar.state", "notifications.authorization"}));
    EXPECT_EQ(fixture.lifecycle->replans(), 1);
    EXPECT_EQ(fixture.shell.plans->steps.size(), 4U);
}

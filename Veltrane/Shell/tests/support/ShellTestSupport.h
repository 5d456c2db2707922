#pragma once

#include "Shell/AppLifecycle.h"
#include "Shell/NotificationPlanning.h"
#include "Shell/RootController.h"
#include "Stores/EventStore.h"
#include "Stores/ReferenceTime.h"
#include "Stores/ReminderStore.h"
#include "testing/TestWaits.h"

#include <CalendarCore/CivilDate.h>

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace ShellTest {

// Noon UTC of a day, as the record files count instants.
inline Veltrane::ReferenceTime::Seconds noonOf(const CalendarCore::CivilDate& date)
{
    const auto dayNumber = date.dayNumber();
    EXPECT_TRUE(dayNumber);
    return Veltrane::ReferenceTime::fromUnixSeconds((dayNumber.value_or(CalendarCore::unixEpochDayNumber)
                                                     - CalendarCore::unixEpochDayNumber)
                                                        * 86400
                                                    + 43200);
}

// A one-hour event of `day` from 10:00 UTC.
inline VeltraneUI::EventItem eventOn(const QUuid& id, const CalendarCore::CivilDate& day, std::string title = "Meeting")
{
    VeltraneUI::EventItem event;
    event.id = id;
    event.title = std::move(title);
    event.start = event.end = day;
    event.startMinutes = 600;
    event.endMinutes = 660;
    event.timeZoneID = "UTC";
    return event;
}

// A countdown to a civil day.
inline VeltraneUI::ReminderRule countdownRule(const QUuid& id, std::string title, const CalendarCore::CivilDate& day)
{
    VeltraneUI::ReminderRule rule;
    rule.id = id;
    rule.kind = VeltraneUI::ReminderKind::countdown;
    rule.title = std::move(title);
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = day;
    return rule;
}

// Records every plan it is handed. Completes at once, or holds the completion until `release`.
class RecordingPlanning : public Veltrane::NotificationPlanning {
public:
    struct Log {
        std::vector<std::string> steps;   // "reminders", "astro", "solarTerms", "events"
        std::vector<Veltrane::ReminderPlanRequest> reminders;
        std::vector<Veltrane::AstroPlanRequest> astro;
        std::vector<Veltrane::SolarTermPlanRequest> solarTerms;
        std::vector<Veltrane::EventPlanRequest> events;
        std::vector<QUuid> cancelled;   // reminders whose pending notifications were withdrawn
        std::vector<Done> held;
        bool holdCompletions = false;
    };

    explicit RecordingPlanning(std::shared_ptr<Log> log) : m_log(std::move(log)) {}

    void planReminders(const Veltrane::ReminderPlanRequest& request, Done done) override
    {
        m_log->reminders.push_back(request);
        finish("reminders", std::move(done));
    }
    void planAstroAlerts(const Veltrane::AstroPlanRequest& request, Done done) override
    {
        m_log->astro.push_back(request);
        finish("astro", std::move(done));
    }
    void planSolarTermAlerts(const Veltrane::SolarTermPlanRequest& request, Done done) override
    {
        m_log->solarTerms.push_back(request);
        finish("solarTerms", std::move(done));
    }
    void planEventAlerts(const Veltrane::EventPlanRequest& request, Done done) override
    {
        m_log->events.push_back(request);
        finish("events", std::move(done));
    }

    void cancelReminder(const QUuid& id, Done done) override
    {
        m_log->cancelled.push_back(id);
        finish("cancel", std::move(done));
    }

private:
    void finish(const char* step, Done done)
    {
        m_log->steps.emplace_back(step);
        if (m_log->holdCompletions)
            m_log->held.push_back(std::move(done));
        else
            done();
    }

    std::shared_ptr<Log> m_log;
};

// Runs the oldest held completion.
inline void releaseOne(RecordingPlanning::Log& log)
{
    ASSERT_FALSE(log.held.empty());
    auto done = std::move(log.held.front());
    log.held.erase(log.held.begin());
    done();
}

// The notification permission as the desktop would answer it, the system calendar's access and its
// mirror. Counts the reads and the questions.
class PermissionServices : public Veltrane::ShellServices {
public:
    enum class Permission { notDetermined, authorized, denied };

    Permission permission = Permission::notDetermined;
    bool grantsWhenAsked = false;   // the user's answer to the question
    int refreshes = 0;
    int questions = 0;
    int questionsAgain = 0;
    VeltraneUI::CalendarAccess::State calendarState = VeltraneUI::CalendarAccess::State::notDetermined;
    std::vector<VeltraneUI::EventItem> mirror;

    void refreshAuthorization(Done done) override
    {
        ++refreshes;
        done();
    }
    [[nodiscard]] bool notificationsAuthorized() const override { return permission == Permission::authorized; }
    [[nodiscard]] bool notificationsUndecided() const override { return permission == Permission::notDetermined; }
    void requestAuthorization(Done done) override
    {
        ++questions;
        if (permission == Permission::notDetermined)
            permission = grantsWhenAsked ? Permission::authorized : Permission::denied;
        done();
    }
    void requestAuthorizationAgain(Done done) override
    {
        ++questionsAgain;
        permission = grantsWhenAsked ? Permission::authorized : Permission::denied;
        done();
    }
    [[nodiscard]] VeltraneUI::CalendarAccess::State calendarAccessState() const override { return calendarState; }
    [[nodiscard]] std::vector<VeltraneUI::EventItem> mirroredEvents() const override { return mirror; }
};

// Starts a save or deletion with `start(done)` and waits, within the one limit, for its outcome; none
// (a failure added) when it does not come.
template <class Outcome, class Start>
std::optional<Outcome> awaitOutcome(Start&& start)
{
    // Shared with the call back: it may come after a wait that gave up.
    auto outcome = std::make_shared<std::optional<Outcome>>();
    start([outcome](Outcome ended) { *outcome = ended; });
    if (!QTest::qWaitFor([&] { return outcome->has_value(); }, VeltraneTesting::answerLimitMs))
        ADD_FAILURE() << "the write did not end";
    return *outcome;
}

inline std::optional<VeltraneUI::SaveOutcome> saveEvent(Veltrane::RootController& root, const VeltraneUI::EventItem& edited)
{
    return awaitOutcome<VeltraneUI::SaveOutcome>([&](VeltraneUI::SaveDone done) { root.saveEditedEvent(edited, std::move(done)); });
}

inline std::optional<VeltraneUI::SaveOutcome> saveEvent(Veltrane::RootController& root, const VeltraneUI::EventItem& edited,
                                                        const VeltraneUI::EventDeletion& choice)
{
    return awaitOutcome<VeltraneUI::SaveOutcome>(
        [&](VeltraneUI::SaveDone done) { root.saveEditedEvent(edited, choice, std::move(done)); });
}

inline std::optional<VeltraneUI::SaveOutcome> saveReminder(Veltrane::RootController& root, const VeltraneUI::ReminderRule& edited)
{
    return awaitOutcome<VeltraneUI::SaveOutcome>([&](VeltraneUI::SaveDone done) { root.saveReminder(edited, std::move(done)); });
}

inline std::optional<Veltrane::DeletionOutcome> deleteEventAndGoBack(Veltrane::RootController& root, const QUuid& id,
                                                                      const VeltraneUI::EventDeletion& deletion)
{
    return awaitOutcome<Veltrane::DeletionOutcome>(
        [&](Veltrane::DeletionDone done) { root.deleteEventAndGoBack(id, deletion, std::move(done)); });
}

// Waits, within the one limit, until the writes the controller's stores were given have been published.
inline void waitForWrites(const Veltrane::RootController& root)
{
    ASSERT_TRUE(QTest::qWaitFor([&] { return !root.events().hasWorkUnderWay() && !root.reminders().hasWorkUnderWay(); },
                                VeltraneTesting::answerLimitMs));
}

// A controller over files in a folder of its own, a fixed clock and a recording planner.
struct ShellFixture {
    QTemporaryDir folder;
    std::shared_ptr<RecordingPlanning::Log> plans = std::make_shared<RecordingPlanning::Log>();
    Veltrane::ReferenceTime::Seconds clock = noonOf({2026, 3, 5});
    PermissionServices services;
    std::unique_ptr<Veltrane::RootController> root;

    [[nodiscard]] std::filesystem::path path() const { return folder.path().toStdString(); }
    [[nodiscard]] std::filesystem::path groupFile() const { return path() / "group.defaults.json"; }

    // Builds the controller; `onboarded` marks onboarding done first, as a returning user has it.
    void start(bool onboarded = true, std::function<void(Veltrane::RootEnvironment&)> adjust = {})
    {
        ASSERT_TRUE(folder.isValid());
        Platform::Defaults standard(path() / "defaults.json");
        if (onboarded) {
            ASSERT_FALSE(standard.setBoolean("settings.didFinishOnboarding", true));
        }
        Veltrane::RootEnvironment environment{
            .now = [this] { return clock; },
            .standardDefaults = standard,
            .groupDefaults = Platform::Defaults(groupFile()),
            .device = Veltrane::SettingsStore::Device{.regionCode = "TW", .timeZoneID = "Asia/Taipei",
                                                       .preferredLanguages = {"zh-Hant-TW"}},
            .recordDirectory = path() / "records",
            .holidayCacheFile = path() / "Holidays" / "holidays.json",
            .notifications = std::make_unique<RecordingPlanning>(plans),
            .syncPass = {},
            .timers = {},
            .onboarding = Veltrane::OnboardingPresentation::presented,
            .services = &services,
        };
        if (adjust)
            adjust(environment);
        root = std::make_unique<Veltrane::RootController>(std::move(environment));
    }
};

} // namespace ShellTest

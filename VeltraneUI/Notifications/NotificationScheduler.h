#pragma once

#include "Foundation/Language.h"
#include "Notifications/NotificationPayload.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"
#include "Schedule/ReminderSchedulePlanner.h"

#include <CalendarCore/CalendarBasis.h>

#include <QObject>
#include <QUuid>

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

namespace Platform {
class NotificationCentering;
}

namespace VeltraneUI {

class LunarLookup;

// Keeps the notification centre's pending requests equal to the app's plans. Each planning job owns
// the identifiers that begin with its prefix: it withdraws its requests that are no longer planned or
// whose fingerprint changed, and adds the planned ones that are missing, leaving the rest alone.
// Jobs queue: one runs at a time, each to its end, in the order asked. Main thread only; the
// completions run on the main thread once their job is done.
class NotificationScheduler : public QObject {
    Q_OBJECT
public:
    enum class Authorization { notDetermined, authorized, denied };

    // One planning job; it calls `finished` once when it is done.
    using Job = std::function<void(std::function<void()> finished)>;
    using Done = std::function<void()>;

    // Prefix of the sky-event alerts' identifiers.
    static constexpr std::string_view astronomyNamespace = "astro-";

    struct ReminderJob {
        std::vector<ReminderRule> rules;
        std::int64_t now = 0;                                     // seconds since 1970
        std::shared_ptr<const CalendarCore::TimeZone> deviceZone; // required
        LunarLookup* lookup = nullptr;                            // required; outlives the job
        bool enabled = true;
        Language language = Language::zhHant;
    };
    struct SolarTermJob {
        bool enabled = true;
        CivilDate today;
        CalendarCore::CalendarBasis basis = CalendarCore::CalendarBasis::china;
        Language language = Language::zhHant;
        std::int64_t triggerTimeMinutes = 540;
    };
    struct EventJob {
        std::vector<EventItem> events;
        std::int64_t now = 0;
        std::int64_t triggerTimeMinutes = 540;
        Language language = Language::zhHant;
        std::shared_ptr<const CalendarCore::TimeZone> deviceZone;   // required
    };
    // What the sky planner produced, as payloads with identifiers in `astronomyNamespace`.
    struct AstronomyJob {
        std::vector<NotificationPayload> payloads;
    };

    explicit NotificationScheduler(Platform::NotificationCentering& center, QObject* parent = nullptr);

    [[nodiscard]] Authorization authorization() const noexcept { return m_authorization; }
    // Whether the desktop's notification service ran, and the centre answered, at the last refresh.
    // Without it the user's answer stands and alerts are still planned: they show once a service is
    // there. A centre that did not answer leaves `authorization` as it was.
    [[nodiscard]] bool serviceRunning() const noexcept { return m_serviceRunning; }
    [[nodiscard]] const std::optional<ReminderSchedulePlanner::Plan>& lastPlan() const noexcept { return m_lastPlan; }
    // Jobs waiting or running.
    [[nodiscard]] std::size_t queuedJobs() const noexcept { return m_queue.size(); }

    // Reads the centre's status; observers hear of it even when it did not change.
    void refreshAuthorization(Done done = {});
    // Refreshes, and asks the user (alerts and sound) only while nothing is decided and the centre
    // answers; a failed request counts as a refusal.
    void requestAuthorizationIfNeeded(std::function<void(Authorization)> done = {});
    // Asks the user again whatever they answered before (the desktop has no setting for it).
    void requestAuthorizationAgain(std::function<void(Authorization)> done = {});
    // Withdraws every pending request of one reminder. Not queued.
    void cancelAll(const QUuid& reminderID, Done done = {});

    // Queues `job` behind the ones waiting; `done` runs when this job has finished.
    void reschedule(Job job, Done done = {});
    // The four planning jobs, queued in their order: reminders, sky events, solar terms, events.
    void replan(ReminderJob reminders, AstronomyJob astronomy, SolarTermJob solarTerms, EventJob events, Done done = {});

    // The job bodies, for reschedule().
    void runPlan(const ReminderJob& job, Done done);
    void scheduleAstroAlerts(const AstronomyJob& job, Done done);
    void scheduleSolarTermAlerts(const SolarTermJob& job, Done done);
    void scheduleEventAlerts(const EventJob& job, Done done);

    // Brings the pending requests that `owns` accepts in line with `payloads`; `done` receives the
    // identifiers whose addition failed.
    void reconcile(std::vector<NotificationPayload> payloads, std::function<bool(std::string_view)> owns,
                   std::function<void(std::set<std::string>)> done);

signals:
    void authorizationChanged();
    void lastPlanChanged();

private:
    void runNext();
    void setAuthorization(Authorization authorization);
    void setLastPlan(ReminderSchedulePlanner::Plan plan);
    void addFrom(std::shared_ptr<std::vector<NotificationPayload>> additions, std::size_t next,
                 std::shared_ptr<std::set<std::string>> failed, std::function<void(std::set<std::string>)> done);

    Platform::NotificationCentering& m_center;
    Authorization m_authorization = Authorization::notDetermined;
    bool m_serviceRunning = true;
    bool m_centerAnswered = true;
    std::optional<ReminderSchedulePlanner::Plan> m_lastPlan;
    std::deque<std::pair<Job, Done>> m_queue;   // front: the job running
};

} // namespace VeltraneUI

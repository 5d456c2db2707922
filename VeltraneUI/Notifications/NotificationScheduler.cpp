#include "Notifications/NotificationScheduler.h"

#include "Foundation/DeepLink.h"
#include "Schedule/EventAlerts.h"
#include "Schedule/ReminderCopy.h"
#include "Schedule/ReminderModel.h"
#include "Schedule/SolarTermAlerts.h"

#include <Platform/NotificationCentering.h>

#include <QPointer>

#include <algorithm>
#include <map>

namespace VeltraneUI {

namespace {

using Platform::NotificationAuthorizationStatus;

// Wraps a continuation so that it does nothing once the scheduler is gone.
template <class Function>
auto whileAlive(NotificationScheduler* scheduler, Function function)
{
    return [guard = QPointer<NotificationScheduler>(scheduler), function = std::move(function)](auto&&... arguments) mutable {
        if (guard)
            function(std::forward<decltype(arguments)>(arguments)...);
    };
}

std::function<bool(std::string_view)> prefixTest(std::string_view prefix)
{
    return [prefix = std::string(prefix)](std::string_view identifier) { return identifier.starts_with(prefix); };
}

} // namespace

NotificationScheduler::NotificationScheduler(Platform::NotificationCentering& center, QObject* parent)
    : QObject(parent), m_center(center)
{
}

void NotificationScheduler::setAuthorization(Authorization authorization)
{
    m_authorization = authorization;
    emit authorizationChanged();
}

void NotificationScheduler::setLastPlan(ReminderSchedulePlanner::Plan plan)
{
    m_lastPlan = std::move(plan);
    emit lastPlanChanged();
}

void NotificationScheduler::refreshAuthorization(Done done)
{
    // The service first, the answer last: the centre answers in the order asked, so an answer given
    // meanwhile (the user's, through requestAuthorization) is never overwritten by an older read.
    m_center.notificationServiceRunning(whileAlive(this, [this, done = std::move(done)](bool running) {
        m_center.authorizationStatus(whileAlive(this, [this, running, done](std::optional<NotificationAuthorizationStatus> status) {
            m_centerAnswered = status.has_value();
            m_serviceRunning = running && m_centerAnswered;
            if (!status) {
                // A centre that does not answer keeps the last answer read: nothing is refused for it.
                emit authorizationChanged();
                if (done)
                    done();
                return;
            }
            switch (*status) {
            case NotificationAuthorizationStatus::notDetermined: setAuthorization(Authorization::notDetermined); break;
            case NotificationAuthorizationStatus::denied: setAuthorization(Authorization::denied); break;
            default: setAuthorization(Authorization::authorized); break;   // provisional, ephemeral and any other
            }
            if (done)
                done();
        }));
    }));
}

void NotificationScheduler::requestAuthorizationIfNeeded(std::function<void(Authorization)> done)
{
    refreshAuthorization([this, done = std::move(done)] {
        // Without a centre to keep the answer the user is not asked.
        if (m_authorization != Authorization::notDetermined || !m_centerAnswered) {
            if (done)
                done(m_authorization);
            return;
        }
        m_center.requestAuthorization(Platform::notificationOptionsAlertAndSound,
                                      whileAlive(this, [this, done](std::optional<bool> granted) {
                                          if (granted) {
                                              setAuthorization(*granted ? Authorization::authorized : Authorization::denied);
                                              if (done)
                                                  done(m_authorization);
                                              return;
                                          }
                                          // A failed request is a refusal, unless the centre went away
                                          // meanwhile: then nobody was asked.
                                          refreshAuthorization([this, done] {
                                              if (m_centerAnswered && m_authorization == Authorization::notDetermined)
                                                  setAuthorization(Authorization::denied);
                                              if (done)
                                                  done(m_authorization);
                                          });
                                      }));
    });
}

void NotificationScheduler::requestAuthorizationAgain(std::function<void(Authorization)> done)
{
    m_center.requestAuthorizationAgain(Platform::notificationOptionsAlertAndSound,
                                       whileAlive(this, [this, done = std::move(done)](std::optional<bool> granted) {
                                           if (granted)
                                               setAuthorization(*granted ? Authorization::authorized
                                                                         : Authorization::denied);
                                           if (done)
                                               done(m_authorization);
                                       }));
}

void NotificationScheduler::cancelAll(const QUuid& reminderID, Done done)
{
    ReminderModel::Occurrence any;
    any.ruleID = reminderID;
    const std::string anyID = any.id();
    const std::string prefix = anyID.substr(0, anyID.find('#') + 1);   // "reminder:<UUID>#"
    m_center.pendingRequests(whileAlive(this, [this, prefix, done = std::move(done)](std::vector<Platform::NotificationRequest> pending) {
        std::vector<std::string> identifiers;
        for (const Platform::NotificationRequest& request : pending)
            if (request.identifier.starts_with(prefix))
                identifiers.push_back(request.identifier);
        m_center.removePendingNotificationRequests(identifiers);
        if (done)
            done();
    }));
}

void NotificationScheduler::reschedule(Job job, Done done)
{
    m_queue.emplace_back(std::move(job), std::move(done));
    if (m_queue.size() == 1)
        runNext();
}

void NotificationScheduler::runNext()
{
    if (m_queue.empty())
        return;
    // The job's own completion, once: the next job starts only after the caller has heard of this one.
    m_queue.front().first(whileAlive(this, [this, called = false]() mutable {
        if (called)
            return;
        called = true;
        Done done = std::move(m_queue.front().second);
        m_queue.pop_front();
        // Jobs queued behind this one wait for it; one queued by `done` into an empty queue has
        // started already and must not start twice.
        const bool waiting = !m_queue.empty();
        if (done)
            done();
        if (waiting)
            runNext();
    }));
}

void NotificationScheduler::replan(ReminderJob reminders, AstronomyJob astronomy, SolarTermJob solarTerms,
                                   EventJob events, Done done)
{
    reschedule([this, job = std::move(reminders)](Done finished) { runPlan(job, std::move(finished)); });
    reschedule([this, job = std::move(astronomy)](Done finished) { scheduleAstroAlerts(job, std::move(finished)); });
    reschedule([this, job = std::move(solarTerms)](Done finished) { scheduleSolarTermAlerts(job, std::move(finished)); });
    reschedule([this, job = std::move(events)](Done finished) { scheduleEventAlerts(job, std::move(finished)); },
               std::move(done));
}

void NotificationScheduler::runPlan(const ReminderJob& job, Done done)
{
    ReminderSchedulePlanner::Plan plan =
        ReminderSchedulePlanner::plan(job.rules, job.now, *job.deviceZone, *job.lookup, job.enabled);
    setLastPlan(plan);

    std::vector<NotificationPayload> payloads;
    std::map<std::string, QUuid> ruleOfPayload;
    for (const ReminderModel::Occurrence& occurrence : plan.scheduled) {
        const auto rule = std::ranges::find(job.rules, occurrence.ruleID, &ReminderRule::id);
        if (rule == job.rules.end())
            continue;
        payloads.push_back({
            .id = occurrence.id(),
            .title = rule->trimmedTitle(),
            .body = ReminderCopy::notificationBody(rule->effectiveLeadDays(), occurrence.target, job.language),
            .fire = occurrence.fireComponents(),
            .link = DeepLink::day(occurrence.target),
        });
        ruleOfPayload.emplace(payloads.back().id, rule->id);
    }
    reconcile(std::move(payloads), prefixTest(ReminderModel::Occurrence::notificationNamespace),
              whileAlive(this, [this, plan = std::move(plan), ruleOfPayload = std::move(ruleOfPayload),
                                done = std::move(done)](std::set<std::string> failed) {
                  if (!failed.empty()) {
                      // A reminder whose request could not be added is reported like one the budget left out.
                      std::set<QUuid> failedRules;
                      for (const std::string& identifier : failed)
                          failedRules.insert(ruleOfPayload.at(identifier));
                      ReminderSchedulePlanner::Plan kept = plan;
                      std::erase_if(kept.scheduled, [&](const ReminderModel::Occurrence& occurrence) {
                          return failedRules.contains(occurrence.ruleID);
                      });
                      kept.trimmedRuleIDs.insert(failedRules.begin(), failedRules.end());
                      setLastPlan(std::move(kept));
                  }
                  if (done)
                      done();
              }));
}

void NotificationScheduler::scheduleAstroAlerts(const AstronomyJob& job, Done done)
{
    reconcile(job.payloads, prefixTest(astronomyNamespace), [done = std::move(done)](std::set<std::string>) {
        if (done)
            done();
    });
}

void NotificationScheduler::scheduleSolarTermAlerts(const SolarTermJob& job, Done done)
{
    std::vector<NotificationPayload> payloads;
    for (const SolarTermAlerts::Scheduled& entry :
         SolarTermAlerts::plan(job.enabled, job.today, ReminderSchedulePlanner::solarTermCapacity, job.basis)) {
        NotificationText text = SolarTermAlerts::notificationText(entry, job.language);
        payloads.push_back({
            .id = entry.id(),
            .title = std::move(text.title),
            .body = std::move(text.body),
            .fire = FireComponents::at(entry.date, std::clamp<std::int64_t>(job.triggerTimeMinutes, 0, 1439)),
            .link = DeepLink::day(entry.date),
        });
    }
    reconcile(std::move(payloads), prefixTest(SolarTermAlerts::notificationNamespace),
              [done = std::move(done)](std::set<std::string>) {
                  if (done)
                      done();
              });
}

void NotificationScheduler::scheduleEventAlerts(const EventJob& job, Done done)
{
    std::vector<NotificationPayload> payloads;
    for (const EventAlerts::Planned& entry : EventAlerts::plan(job.events, job.now, job.triggerTimeMinutes,
                                                               ReminderSchedulePlanner::eventCapacity, *job.deviceZone)) {
        NotificationText text = EventAlerts::notificationText(entry, job.language);
        payloads.push_back({
            .id = entry.id(),
            .title = std::move(text.title),
            .body = std::move(text.body),
            .fire = entry.fire,
            .link = DeepLink::event(entry.eventID, entry.start),
        });
    }
    reconcile(std::move(payloads), prefixTest(EventAlerts::notificationNamespace),
              [done = std::move(done)](std::set<std::string>) {
                  if (done)
                      done();
              });
}

void NotificationScheduler::reconcile(std::vector<NotificationPayload> payloads, std::function<bool(std::string_view)> owns,
                                      std::function<void(std::set<std::string>)> done)
{
    auto shared = std::make_shared<std::vector<NotificationPayload>>(std::move(payloads));
    m_center.pendingRequests(whileAlive(this, [this, shared, owns = std::move(owns), done = std::move(done)](
                                                  std::vector<Platform::NotificationRequest> pending) mutable {
        std::map<std::string, const NotificationPayload*> wanted;
        for (const NotificationPayload& payload : *shared)
            wanted.insert_or_assign(payload.id, &payload);
        std::vector<std::string> stale;
        std::set<std::string> kept;
        for (const Platform::NotificationRequest& request : pending) {
            if (!owns(request.identifier))
                continue;
            const auto plan = wanted.find(request.identifier);
            const auto fingerprint = request.userInfo.find(std::string(NotificationPayload::fingerprintKey));
            const bool current = plan != wanted.end() && fingerprint != request.userInfo.end() &&
                                 fingerprint->is_string() && fingerprint->get<std::string>() == plan->second->fingerprint();
            if (current)
                kept.insert(request.identifier);
            else
                stale.push_back(request.identifier);
        }
        m_center.removePendingNotificationRequests(stale);
        refreshAuthorization([this, shared, kept = std::move(kept), done = std::move(done)]() mutable {
            // No centre answered: nothing could be added, and no reminder is reported as left out for it.
            if (m_authorization != Authorization::authorized || !m_centerAnswered) {
                done({});
                return;
            }
            std::erase_if(*shared, [&](const NotificationPayload& payload) { return kept.contains(payload.id); });
            addFrom(shared, 0, std::make_shared<std::set<std::string>>(), std::move(done));
        });
    }));
}

void NotificationScheduler::addFrom(std::shared_ptr<std::vector<NotificationPayload>> additions, std::size_t next,
                                    std::shared_ptr<std::set<std::string>> failed,
                                    std::function<void(std::set<std::string>)> done)
{
    if (next >= additions->size()) {
        done(std::move(*failed));
        return;
    }
    // One addition at a time, each waited for before the next.
    const NotificationPayload& payload = (*additions)[next];
    m_center.add(payload.request(),
                 whileAlive(this, [this, additions, next, failed, done = std::move(done)](
                                      std::optional<Platform::NotificationCenterError> error) mutable {
                     if (error)
                         failed->insert((*additions)[next].id);
                     addFrom(additions, next + 1, failed, std::move(done));
                 }));
}

} // namespace VeltraneUI

#include "Shell/SchedulerPlanning.h"

#include "Foundation/LunarLookup.h"
#include "Notifications/NotificationScheduler.h"
#include "Sky/AstroAlerts.h"
#include "Stores/CurrentZone.h"

#include <CalendarCore/SystemTimeZone.h>
#include <CalendarCore/TimeZone.h>

#include <memory>
#include <utility>

namespace Veltrane {

namespace {

std::shared_ptr<const CalendarCore::TimeZone> zoneOrDevice(const std::string& name)
{
    if (auto zone = CalendarCore::SystemTimeZone::named(name))
        return zone;
    return currentZone();
}

} // namespace

SchedulerPlanning::SchedulerPlanning(VeltraneUI::NotificationScheduler& scheduler,
                                     std::function<ReferenceTime::Seconds()> now)
    : m_scheduler(scheduler), m_now(std::move(now))
{
}

void SchedulerPlanning::planReminders(const ReminderPlanRequest& request, Done done)
{
    VeltraneUI::NotificationScheduler::ReminderJob job{
        .rules = request.rules,
        .now = ReferenceTime::unixSeconds(m_now()).value_or(0),
        .deviceZone = currentZone(),
        .lookup = &VeltraneUI::LunarLookup::shared(request.basis),
        .enabled = request.enabled,
        .language = request.language,
    };
    m_scheduler.reschedule([this, job = std::move(job)](Done finished) { m_scheduler.runPlan(job, std::move(finished)); },
                           std::move(done));
}

void SchedulerPlanning::planAstroAlerts(const AstroPlanRequest& request, Done done)
{
    const auto zone = zoneOrDevice(request.timeZoneID);
    VeltraneUI::NotificationScheduler::AstronomyJob job;
    if (zone) {
        for (const auto& alert : VeltraneUI::AstroAlerts::planPending(request.settings, request.today, *zone)) {
            auto text = VeltraneUI::AstroAlerts::notificationText(alert, request.language);
            job.payloads.push_back({
                .id = alert.id(),
                .title = std::move(text.title),
                .body = std::move(text.body),
                .fire = VeltraneUI::FireComponents::at(alert.fireDate, request.triggerTimeMinutes),
                .link = VeltraneUI::DeepLink::day({alert.event.year, alert.event.month, alert.event.day}),
            });
        }
    }
    m_scheduler.reschedule(
        [this, job = std::move(job)](Done finished) { m_scheduler.scheduleAstroAlerts(job, std::move(finished)); },
        std::move(done));
}

void SchedulerPlanning::planSolarTermAlerts(const SolarTermPlanRequest& request, Done done)
{
    VeltraneUI::NotificationScheduler::SolarTermJob job{
        .enabled = request.enabled,
        .today = request.today,
        .basis = request.basis,
        .language = request.language,
        .triggerTimeMinutes = request.triggerTimeMinutes,
    };
    m_scheduler.reschedule(
        [this, job = std::move(job)](Done finished) { m_scheduler.scheduleSolarTermAlerts(job, std::move(finished)); },
        std::move(done));
}

void SchedulerPlanning::planEventAlerts(const EventPlanRequest& request, Done done)
{
    VeltraneUI::NotificationScheduler::EventJob job{
        .events = request.events,
        .now = ReferenceTime::unixSeconds(request.now).value_or(0),
        .triggerTimeMinutes = request.triggerTimeMinutes,
        .language = request.language,
        .deviceZone = currentZone(),
    };
    m_scheduler.reschedule(
        [this, job = std::move(job)](Done finished) { m_scheduler.scheduleEventAlerts(job, std::move(finished)); },
        std::move(done));
}

void SchedulerPlanning::cancelReminder(const QUuid& id, Done done)
{
    m_scheduler.cancelAll(id, std::move(done));
}

} // namespace Veltrane

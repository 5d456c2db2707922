#pragma once

#include "Shell/NotificationPlanning.h"

#include <functional>

namespace VeltraneUI {
class NotificationScheduler;
}

namespace Veltrane {

// The controller's notification plans, handed to the scheduler over the desktop's notification
// centre: each kind becomes the scheduler's job for it, in the device's time zone as it is when the
// plan arrives, so a zone change followed by a re-plan moves every alert.
class SchedulerPlanning final : public NotificationPlanning {
public:
    SchedulerPlanning(VeltraneUI::NotificationScheduler& scheduler, std::function<ReferenceTime::Seconds()> now);

    void planReminders(const ReminderPlanRequest& request, Done done) override;
    void planAstroAlerts(const AstroPlanRequest& request, Done done) override;
    void planSolarTermAlerts(const SolarTermPlanRequest& request, Done done) override;
    void planEventAlerts(const EventPlanRequest& request, Done done) override;
    void cancelReminder(const QUuid& id, Done done) override;

private:
    VeltraneUI::NotificationScheduler& m_scheduler;
    std::function<ReferenceTime::Seconds()> m_now;
};

} // namespace Veltrane

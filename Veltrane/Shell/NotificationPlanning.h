#pragma once

#include "Stores/ReferenceTime.h"

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"
#include "Sky/AstroAlerts.h"

#include <CalendarCore/CalendarBasis.h>

#include <QUuid>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Veltrane {

// The four kinds of local notification the app plans, each from a copy of its inputs taken when its
// turn comes. The controller hands them over one at a time, in this order, and waits for each.
struct ReminderPlanRequest {
    std::vector<VeltraneUI::ReminderRule> rules;
    VeltraneUI::CivilDate today;
    CalendarCore::CalendarBasis basis = CalendarCore::CalendarBasis::china;   // of the lunar lookup
    bool enabled = true;
    VeltraneUI::Language language = VeltraneUI::Language::en;   // of the notification texts
};

struct AstroPlanRequest {
    VeltraneUI::AstroAlerts::Settings settings;
    VeltraneUI::CivilDate today;
    std::string timeZoneID;
    VeltraneUI::Language language = VeltraneUI::Language::en;
    std::int64_t triggerTimeMinutes = 540;
};

struct SolarTermPlanRequest {
    bool enabled = false;
    VeltraneUI::CivilDate today;
    CalendarCore::CalendarBasis basis = CalendarCore::CalendarBasis::china;
    VeltraneUI::Language language = VeltraneUI::Language::en;
    std::int64_t triggerTimeMinutes = 540;
};

struct EventPlanRequest {
    std::vector<VeltraneUI::EventItem> events;
    ReferenceTime::Seconds now = 0;
    std::int64_t triggerTimeMinutes = 540;
    VeltraneUI::Language language = VeltraneUI::Language::en;
};

// Where the planned requests go: the notification scheduler over the desktop's notification centre.
// Each call brings the pending requests of its kind in line with a new plan and calls `done` once
// when that is finished, on the main thread, possibly before it returns; failures stay inside.
class NotificationPlanning {
public:
    using Done = std::function<void()>;

    virtual ~NotificationPlanning() = default;

    virtual void planReminders(const ReminderPlanRequest& request, Done done) = 0;
    virtual void planAstroAlerts(const AstroPlanRequest& request, Done done) = 0;
    virtual void planSolarTermAlerts(const SolarTermPlanRequest& request, Done done) = 0;
    virtual void planEventAlerts(const EventPlanRequest& request, Done done) = 0;
    // Withdraws the pending notifications of one reminder, which is gone.
    virtual void cancelReminder(const QUuid& id, Done done) { (void)id; done(); }
};

} // namespace Veltrane

#include "Shell/ShellPlanning.h"

#include "Shell/AppLifecycle.h"
#include "Shell/OnceWhileAlive.h"
#include "Shell/RootController.h"
#include "Stores/CurrentZone.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include <QTimer>

#include <algorithm>

namespace Veltrane {

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;

} // namespace

ShellPlanning::ShellPlanning(RootController& root, std::unique_ptr<NotificationPlanning> notifications,
                             std::optional<Platform::Defaults> groupDefaults, ShellServices* services)
    : m_root(root),
      m_notifications(std::move(notifications)),
      m_groupDefaults(std::move(groupDefaults)),
      m_services(services),
      m_widgetRefresh(new QTimer(&root))
{
    // Precise: a coarse timer may fire up to 5 % early, and this time is promised.
    m_widgetRefresh->setTimerType(Qt::PreciseTimer);
    m_widgetRefresh->setSingleShot(true);
    m_widgetRefresh->setInterval(RootController::widgetRefreshDelayMilliseconds);
    QObject::connect(m_widgetRefresh, &QTimer::timeout, &root, [this] {
        emit m_root.widgetRefreshRequested();
        publishWidgetSnapshot();
    });
}

ShellPlanning::~ShellPlanning() = default;

void ShellPlanning::scheduleWidgetRefresh()
{
    // Restarting the running single-shot timer is the debounce: it fires once, after the last change.
    m_widgetRefresh->start();
}

void ShellPlanning::cancelReminder(const QUuid& id, std::function<void()> done)
{
    if (m_notifications)
        m_notifications->cancelReminder(id, std::move(done));
    else
        done();
}

void ShellPlanning::rescheduleNotifications(const CivilDate& today, std::function<void()> finished)
{
    m_replans.push_back({today, std::move(finished)});
    if (m_replans.size() == 1)
        runReplanStep(0);
}

void ShellPlanning::runReplanStep(int step)
{
    if (m_replans.empty())
        return;
    const CivilDate today = m_replans.front().today;
    const auto next = onceWhileAlive(&m_root, [this, step] { runReplanStep(step + 1); });
    const VeltraneUI::AppPreferences& prefs = m_root.settings().prefs();
    if (!m_notifications || step > 3) {
        std::function<void()> finished = std::move(m_replans.front().finished);
        m_replans.pop_front();
        if (finished)
            finished();
        if (!m_replans.empty())
            runReplanStep(0);
        return;
    }
    switch (step) {
    case 0:
        m_notifications->planReminders({m_root.reminders().rules(), today, m_root.calendarBasis(), prefs.reminderNotificationsEnabled,
                                        m_root.settings().language()},
                                       next);
        break;
    case 1:
        m_notifications->planAstroAlerts(
            {m_root.settings().astroAlerts(), today, currentZoneID(), m_root.settings().language(), prefs.defaultTriggerTimeMinutes},
            next);
        break;
    case 2:
        m_notifications->planSolarTermAlerts({prefs.solarTermNotificationsEnabled, today, m_root.calendarBasis(),
                                              m_root.settings().language(), prefs.defaultTriggerTimeMinutes},
                                             next);
        break;
    default:
        m_notifications->planEventAlerts(
            {m_root.events().events(), m_root.now(), prefs.defaultTriggerTimeMinutes, m_root.settings().language()}, next);
        break;
    }
}

VeltraneUI::WidgetSnapshot ShellPlanning::widgetSnapshot() const
{
    return VeltraneUI::WidgetSnapshot::make(
        m_root.settings().language(), m_root.settings().region(), m_root.settings().themeKey(), currentZoneID(), m_root.countdownTargets(),
        m_root.settings().prefs().showTermCountdown, WidgetBridge::upcomingEvents(m_root.events().events(), m_root.todayCivilDate()),
        m_root.now());
}

WidgetBridge::Publication ShellPlanning::publishWidgetSnapshot()
{
    return WidgetBridge::publish(widgetSnapshot(), m_groupDefaults
                                                       ? m_groupDefaults
                                                       : Platform::Defaults::suite(VeltraneUI::WidgetSnapshot::appGroup));
}

void ShellPlanning::settlePermission(std::function<void(bool denied)> then)
{
    m_services->refreshAuthorization(onceWhileAlive(&m_root, [this, then] {
        if (!m_services->notificationsUndecided()) {
            then(notificationsDenied());
            return;
        }
        m_services->requestAuthorization(onceWhileAlive(&m_root, [this, then] { then(notificationsDenied()); }));
    }));
}

bool ShellPlanning::notificationsDenied() const
{
    return m_services && !m_services->notificationsAuthorized() && !m_services->notificationsUndecided();
}

VeltraneUI::NotificationPermissionState ShellPlanning::notificationPermission() const
{
    using State = VeltraneUI::NotificationPermissionState;
    if (!m_services || m_services->notificationsUndecided())
        return State::notDetermined;
    return m_services->notificationsAuthorized() ? State::authorized : State::denied;
}

void ShellPlanning::askNotificationPermission(std::function<void()> answered)
{
    const auto then = onceWhileAlive(&m_root, [this, answered = std::move(answered)] {
        rescheduleNotifications(m_root.todayCivilDate());
        if (answered)
            answered();
    });
    if (!m_services) {
        then();
        return;
    }
    settlePermission([then](bool) { then(); });
}

void ShellPlanning::afterDataImport()
{
    const auto replan = [this] { rescheduleNotifications(m_root.todayCivilDate()); };
    const bool anyAlert = std::ranges::any_of(m_root.events().events(), [](const EventItem& e) { return e.alarmOffsetMinutes.has_value(); });
    if (!m_services || (m_root.reminders().rules().empty() && !anyAlert)) {
        replan();
        return;
    }
    settlePermission([replan](bool) { replan(); });
}

void ShellPlanning::allowNotificationsAgain(std::function<void()> answered)
{
    const auto then = onceWhileAlive(&m_root, [this, answered = std::move(answered)] {
        rescheduleNotifications(m_root.todayCivilDate());
        if (answered)
            answered();
    });
    if (m_services)
        m_services->requestAuthorizationAgain(then);
    else
        then();
}

} // namespace Veltrane

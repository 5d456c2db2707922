#pragma once

#include "Shell/NotificationPlanning.h"
#include "Shell/WidgetBridge.h"

#include "Foundation/EventAlerts.h"
#include "WidgetShared/WidgetSnapshot.h"

#include <Platform/Defaults.h>

#include <CalendarCore/CivilDate.h>

#include <QUuid>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QTimer;

namespace Veltrane {

class RootController;
class ShellServices;

// The root controller's planning: the notification re-plans (one kind after the other, never two at
// once), the notification permission they hang on, and the widget snapshot with its debounced refresh.
// The controller forwards its operations of the same names.
class ShellPlanning {
public:
    ShellPlanning(RootController& root, std::unique_ptr<NotificationPlanning> notifications,
                  std::optional<Platform::Defaults> groupDefaults, ShellServices* services);
    ~ShellPlanning();

    void rescheduleNotifications(const VeltraneUI::CivilDate& today, std::function<void()> finished = {});
    [[nodiscard]] bool isReplanning() const noexcept { return !m_replans.empty(); }
    // Withdraws a removed reminder's pending notifications, then `done`.
    void cancelReminder(const QUuid& id, std::function<void()> done);

    [[nodiscard]] VeltraneUI::WidgetSnapshot widgetSnapshot() const;
    WidgetBridge::Publication publishWidgetSnapshot();
    // Publishes the snapshot once the changes have rested for the refresh delay.
    void scheduleWidgetRefresh();

    // Reads the permission again and asks while it is undecided; `then` learns whether it is refused.
    void settlePermission(std::function<void(bool denied)> then);
    [[nodiscard]] bool notificationsDenied() const;
    [[nodiscard]] VeltraneUI::NotificationPermissionState notificationPermission() const;
    void askNotificationPermission(std::function<void()> answered);
    void allowNotificationsAgain(std::function<void()> answered);
    void afterDataImport();

private:
    struct Replan {
        VeltraneUI::CivilDate today;
        std::function<void()> finished;
    };

    void runReplanStep(int step);

    RootController& m_root;
    std::unique_ptr<NotificationPlanning> m_notifications;
    std::optional<Platform::Defaults> m_groupDefaults;
    ShellServices* const m_services;
    QTimer* const m_widgetRefresh;
    std::deque<Replan> m_replans;
};

} // namespace Veltrane

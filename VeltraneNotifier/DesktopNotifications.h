#pragma once

#include <Platform/NotificationCenter.h>
#include <Platform/NotificationRequest.h>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <deque>
#include <functional>
#include <string_view>
#include <utility>

class QDBusMessage;

namespace VeltraneNotifier {

// Shows requests through the desktop's notification server (org.freedesktop.Notifications) and
// reports clicks on them. The summary is the title; the body is escaped when the server reads
// markup in bodies, so no text of ours is ever read as markup; a default action is offered when the
// server shows actions, and the desktop-entry hint names the app.
class DesktopNotifications : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(const Platform::NotificationResponse&)>;

    DesktopNotifications(QDBusConnection connection, Listener activated, QObject* parent = nullptr);

    // Asks the server's capabilities, then shows the request; `done` is called once, with true when
    // the server took the notification (it answered Notify with an identifier).
    void deliver(const Platform::NotificationRequest& request, std::function<void(bool accepted)> done = {});

    // True when a notification server owns its name on the bus or the bus can start one.
    [[nodiscard]] bool serverPresent() const;

    // `text` with &, <, >, " and ' written as entities.
    [[nodiscard]] static QString escapedMarkup(std::string_view text);

    static constexpr std::string_view desktopEntry = "veltrane";
    static constexpr std::string_view appName = "Veltrane";

private slots:
    void actionInvoked(uint notificationID, const QString& actionKey);
    void notificationClosed(uint notificationID, uint reason);

private:
    void show(const Platform::NotificationRequest& request, const QStringList& capabilities,
              std::function<void(bool accepted)> done);

    QDBusConnection m_connection;
    Listener m_activated;
    // What each shown notification carried, newest last; bounded, as servers need not report closing.
    std::deque<std::pair<uint, Platform::NotificationResponse>> m_shown;
};

} // namespace VeltraneNotifier

#include "DesktopNotifications.h"

#include "Foundation/NotificationStrings.h"

#include <Platform/Defaults.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QVariantMap>

#include <algorithm>

namespace VeltraneNotifier {

namespace {

const QString serverService = QStringLiteral("org.freedesktop.Notifications");
const QString serverPath = QStringLiteral("/org/freedesktop/Notifications");
const QString serverInterface = QStringLiteral("org.freedesktop.Notifications");
constexpr int callTimeoutMilliseconds = 10'000;
constexpr std::size_t rememberedNotifications = 256;


QDBusMessage serverCall(const QString& method)
{
    return QDBusMessage::createMethodCall(serverService, serverPath, serverInterface, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(QDBusConnection connection, Listener activated, QObject* parent)
    : QObject(parent), m_connection(std::move(connection)), m_activated(std::move(activated))
{
    m_connection.connect(serverService, serverPath, serverInterface, QStringLiteral("ActionInvoked"), this,
                         SLOT(actionInvoked(uint, QString)));
    m_connection.connect(serverService, serverPath, serverInterface, QStringLiteral("NotificationClosed"), this,
                         SLOT(notificationClosed(uint, uint)));
}

QString DesktopNotifications::escapedMarkup(std::string_view text)
{
    return QString::fromUtf8(text).toHtmlEscaped().replace(QLatin1Char('\''), QStringLiteral("&#39;"));
}

bool DesktopNotifications::serverPresent() const
{
    QDBusConnectionInterface* bus = m_connection.interface();
    if (!bus)
        return false;
    // A blocking call on a connection that has just ended makes the bus library abort: look first.
    if (!m_connection.isConnected())
        return false;
    if (const QDBusReply<bool> owned = bus->isServiceRegistered(serverService); owned.isValid() && owned.value())
        return true;
    if (!m_connection.isConnected())
        return false;
    const QDBusReply<QStringList> activatable = bus->call(QStringLiteral("ListActivatableNames"));
    return activatable.isValid() && activatable.value().contains(serverService);
}

void DesktopNotifications::deliver(const Platform::NotificationRequest& request, std::function<void(bool accepted)> done)
{
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(serverCall(QStringLiteral("GetCapabilities")),
                                                                       callTimeoutMilliseconds),
                                                this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, request, done = std::move(done)]() mutable {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        QStringList capabilities;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
            capabilities = reply.arguments().constFirst().toStringList();
        show(request, capabilities, std::move(done));
    });
}

void DesktopNotifications::show(const Platform::NotificationRequest& request, const QStringList& capabilities,
                                std::function<void(bool accepted)> done)
{
    QStringList actions;
    if (capabilities.contains(QStringLiteral("actions")))
        actions << QStringLiteral("default")
                << QString::fromUtf8(VeltraneUI::NotificationStrings::openAction(
                       VeltraneUI::NotificationStrings::settingsLanguage(Platform::Defaults::standard())));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QString::fromUtf8(desktopEntry));
    if (capabilities.contains(QStringLiteral("sound")))
        hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    const QString body = capabilities.contains(QStringLiteral("body-markup")) ? escapedMarkup(request.body)
                                                                               : QString::fromUtf8(request.body);
    QDBusMessage notify = serverCall(QStringLiteral("Notify"));
    notify << QString::fromUtf8(appName) << 0U << QString::fromUtf8(desktopEntry) << QString::fromUtf8(request.title) << body << actions << hints
           << -1;
    auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(notify, callTimeoutMilliseconds), this);
    Platform::NotificationResponse response{.identifier = request.identifier, .userInfo = request.userInfo};
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, response = std::move(response), done = std::move(done)] {
        watcher->deleteLater();
        const QDBusMessage reply = watcher->reply();
        const bool accepted = reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty();
        if (accepted) {
            m_shown.emplace_back(reply.arguments().constFirst().toUInt(), response);
            if (m_shown.size() > rememberedNotifications)
                m_shown.pop_front();
        }
        if (done)
            done(accepted);
    });
}

void DesktopNotifications::actionInvoked(uint notificationID, const QString& actionKey)
{
    const auto shown = std::ranges::find(m_shown, notificationID, &std::pair<uint, Platform::NotificationResponse>::first);
    if (shown == m_shown.end() || actionKey != QStringLiteral("default"))
        return;
    const Platform::NotificationResponse response = shown->second;
    if (m_activated)
        m_activated(response);
}

void DesktopNotifications::notificationClosed(uint notificationID, uint /*reason*/)
{
    std::erase_if(m_shown, [&](const auto& shown) { return shown.first == notificationID; });
}

} // namespace VeltraneNotifier

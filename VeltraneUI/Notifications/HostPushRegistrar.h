#pragma once

#include <QObject>
#include <QByteArray>

#include <filesystem>
#include <functional>
#include <optional>

namespace VeltraneUI {

class NotificationScheduler;

// The inbox's way to ask for notification permission and push registration. There is no push
// service on this platform: permission is the notification centre's, registration does nothing.
class HostPushRegistrar {
public:
    explicit HostPushRegistrar(NotificationScheduler& notifier) : m_notifier(notifier) {}

    // Asks through the scheduler (the user is asked only while nothing is decided); `done` receives
    // true exactly when notifications are authorised.
    void requestPermission(std::function<void(bool allowed)> done);
    // Does nothing: no push service to register with.
    void registerForPushes() noexcept {}

private:
    NotificationScheduler& m_notifier;
};

// The push device token; none ever arrives on this platform, so it stays empty. One per process,
// made by the app's entry.
class PushTokenBox : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    [[nodiscard]] const std::optional<QByteArray>& token() const noexcept { return m_token; }
    void setToken(std::optional<QByteArray> token);

signals:
    void tokenChanged();

private:
    std::optional<QByteArray> m_token;
};

// "inbox.json" in the app's own data folder ($XDG_DATA_HOME/veltrane); not created here.
[[nodiscard]] std::optional<std::filesystem::path> inboxCacheFile();

} // namespace VeltraneUI

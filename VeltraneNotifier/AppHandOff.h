#pragma once

#include <Platform/NotificationCenter.h>

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace VeltraneNotifier {

// Hands what a notification carried to the app: over the bus while the app runs, else by starting
// the app with the notification's deep link as its one argument. The link is read with the app's
// own parser and passed in its canonical form; a text that is no link of the app is never passed on.
// Programs are started with an argument list, never through a shell.
class AppHandOff {
public:
    // Starts `program` with `arguments`, detached; false when it could not be started.
    using Launcher = std::function<bool(const QString& program, const QStringList& arguments)>;

    AppHandOff(QDBusConnection connection, QString appProgram, Launcher launcher = {});

    // A click: the app opens the link's destination.
    void activated(const Platform::NotificationResponse& response);
    // A notification was shown; the running app is told, a closed one is not started for it.
    void presented(const Platform::NotificationResponse& response);

    // The link a notification's user info carries, in canonical form, or an empty text.
    [[nodiscard]] static QString linkArgument(const nlohmann::json& userInfo);

private:
    void sendToApp(const QString& method, const Platform::NotificationResponse& response,
                   std::function<void()> whenNotRunning);

    QDBusConnection m_connection;
    QString m_appProgram;
    Launcher m_launcher;
    QObject m_context;
};

} // namespace VeltraneNotifier

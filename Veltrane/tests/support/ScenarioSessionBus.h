#pragma once

#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <optional>

namespace VeltraneScenario {

// A session bus of the test's own: a dbus-daemon with a configuration that lets anyone own any name
// and offers no services to start, so no real notification server or agent is ever woken. While it
// runs, processes started from the test (the notification agent among them) reach it as their session
// and system bus. Stopping it ends the agent that registered on it first.
class ScenarioSessionBus {
public:
    ScenarioSessionBus();
    ~ScenarioSessionBus();
    ScenarioSessionBus(const ScenarioSessionBus&) = delete;
    ScenarioSessionBus& operator=(const ScenarioSessionBus&) = delete;

    // Empty when no daemon could be started (the test then skips).
    [[nodiscard]] const QString& address() const noexcept { return m_address; }
    // Owns the desktop notification server's name, so that the agent finds a server there; nothing
    // answers its calls, so only requests that are not yet due may be planned. False when it failed.
    bool standInForNotificationServer();
    // Ends the process that owns `service` on this bus, if one does; it must be one the test started.
    void endOwnerOf(const QString& service);
    // Waits, within the tests' one limit, until a process owns `service` on this bus (an agent that a
    // loaded machine starts slowly); false when none came.
    [[nodiscard]] bool waitForOwnerOf(const QString& service);

private:
    QTemporaryDir m_folder;
    QProcess m_daemon;
    QString m_address;
    QString m_serverConnection;
    std::optional<QByteArray> m_sessionBefore;
    std::optional<QByteArray> m_systemBefore;
};

} // namespace VeltraneScenario

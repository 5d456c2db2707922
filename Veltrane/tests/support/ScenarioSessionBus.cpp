/*
 * Runs a private dbus-daemon for a test and points this process's bus environment variables at it,
 * so that programs started later join it. The constructor sets `m_address` only once the daemon
 * has printed its address, and the other methods take an empty address to mean there is no bus.
 * Each look-up opens a short-lived connection of its own. The destructor restores the environment
 * before it stops the daemon.
 */
#include "support/ScenarioSessionBus.h"

#include "testing/TestWaits.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QFile>
#include <QStandardPaths>
#include <QTest>
#include <QUuid>

#include "testing/PrivateBus.h"

#include <csignal>

#include <signal.h>

namespace VeltraneScenario {

namespace {

// Keeps an unset variable apart from one set to an empty value, which `qgetenv` alone returns
// alike.
std::optional<QByteArray> scenarioVariable(const char* name)
{
    return qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
}

void scenarioRestore(const char* name, const std::optional<QByteArray>& value)
{
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

} // namespace

ScenarioSessionBus::ScenarioSessionBus()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty() || !m_folder.isValid())
        return;
    const QString config = m_folder.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(VeltraneTesting::privateBusConfig(m_folder.path()));
    // Closing flushes the buffered text, so the daemon started next reads a complete
    // configuration.
    file.close();
    // With `--nofork` the daemon stays the process that `m_daemon` controls, so the destructor's
    // `terminate` reaches it; descriptor 1 is the standard output read below.
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(VeltraneTesting::answerLimitMs) || !m_daemon.waitForReadyRead(VeltraneTesting::answerLimitMs))
        return;
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        return;
    // This process keeps the buses it had: its shared connections are made before the addresses change,
    // so none of them is left on this bus when it stops.
    (void)QDBusConnection::sessionBus();
    (void)QDBusConnection::systemBus();
    // A program started from here (`startDetached` passes our environment on) finds this bus only.
    m_sessionBefore = scenarioVariable("DBUS_SESSION_BUS_ADDRESS");
    m_systemBefore = scenarioVariable("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8());
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", m_address.toUtf8());
}

ScenarioSessionBus::~ScenarioSessionBus()
{
    if (!m_serverConnection.isEmpty())
        QDBusConnection::disconnectFromBus(m_serverConnection);
    // Without an address nothing was saved, and restoring would unset variables that the
    // constructor never touched.
    if (!m_address.isEmpty()) {
        scenarioRestore("DBUS_SESSION_BUS_ADDRESS", m_sessionBefore);
        scenarioRestore("DBUS_SYSTEM_BUS_ADDRESS", m_systemBefore);
    }
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(VeltraneTesting::answerLimitMs);
    }
}

bool ScenarioSessionBus::standInForNotificationServer()
{
    if (m_address.isEmpty())
        return false;
    // `connectToBus` hands back an existing connection when the name is already in use, so each
    // name carries a fresh UUID.
    m_serverConnection = QStringLiteral("scenario-server-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, m_serverConnection);
    return bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

void ScenarioSessionBus::endOwnerOf(const QString& service)
{
    if (m_address.isEmpty())
        return;
    const QString name = QStringLiteral("scenario-watch-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, name);
        if (bus.isConnected() && bus.interface()->isServiceRegistered(service).value()) {
            const uint pid = bus.interface()->servicePid(service).value();
            // A failed pid query yields 0, and `kill` with 0 would signal the test's own process
            // group. The signal is sent without waiting for the process to exit.
            if (pid > 0)
                ::kill(static_cast<pid_t>(pid), SIGTERM);
        }
    }
    QDBusConnection::disconnectFromBus(name);
}

bool ScenarioSessionBus::waitForOwnerOf(const QString& service)
{
    if (m_address.isEmpty())
        return false;
    const QString name = QStringLiteral("scenario-owner-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool owned = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, name);
        // `qWaitFor` keeps the event loop turning between queries; a failed connection gives false
        // at once.
        owned = bus.isConnected()
            && QTest::qWaitFor([&bus, &service] { return bus.interface()->isServiceRegistered(service).value(); },
                               VeltraneTesting::answerLimitMs);
    }
    // The scope above has dropped its `bus` handle by now, so removing the name can really close
    // the connection.
    QDBusConnection::disconnectFromBus(name);
    return owned;
}

} // namespace VeltraneScenario

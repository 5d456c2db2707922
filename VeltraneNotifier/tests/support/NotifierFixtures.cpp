#include "support/NotifierFixtures.h"

#include "testing/TestWaits.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QFile>
#include <QStandardPaths>
#include <QUuid>

#include "testing/PrivateBus.h"

namespace NotifierTesting {

void PrivateSessionBusTest::SetUp()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to start a private bus";
    const QString config = m_configFolder.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no folder for the bus configuration";
    file.write(VeltraneTesting::privateBusConfig(m_configFolder.path()));
    file.close();
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"), QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(VeltraneTesting::answerLimitMs) || !m_daemon.waitForReadyRead(VeltraneTesting::answerLimitMs))
        GTEST_SKIP() << "the private bus did not start";
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        GTEST_SKIP() << "the private bus printed no address";
}

void PrivateSessionBusTest::TearDown()
{
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(VeltraneTesting::answerLimitMs);
    }
}

FakeNotificationServer::~FakeNotificationServer()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

bool FakeNotificationServer::publish(const QString& address)
{
    m_connectionName = QStringLiteral("fake-notifications-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
    return bus.isConnected() &&
           bus.registerObject(QStringLiteral("/org/freedesktop/Notifications"), this,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           bus.registerService(QStringLiteral("org.freedesktop.Notifications"));
}

void FakeNotificationServer::click(uint id)
{
    emit ActionInvoked(id, QStringLiteral("default"));
    emit NotificationClosed(id, 2);
}

QStringList FakeNotificationServer::GetCapabilities()
{
    return m_capabilities;
}

uint FakeNotificationServer::Notify(const QString& appName, uint /*replacesID*/, const QString& /*appIcon*/,
                                    const QString& summary, const QString& body, const QStringList& actions,
                                    const QVariantMap& hints, int /*expireTimeout*/)
{
    const uint id = static_cast<uint>(shown.size()) + 1;
    shown.push_back({.id = id, .appName = appName, .summary = summary, .body = body, .actions = actions, .hints = hints});
    return id;
}

void FakeNotificationServer::CloseNotification(uint id)
{
    emit NotificationClosed(id, 3);
}

QString FakeNotificationServer::GetServerInformation(QString& vendor, QString& version, QString& specVersion)
{
    vendor = QStringLiteral("test");
    version = QStringLiteral("1");
    specVersion = QStringLiteral("1.2");
    return QStringLiteral("fake");
}

bool FakeSystemServices::publish(const QString& address)
{
    m_connectionName = QStringLiteral("fake-system-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    QDBusConnection bus = QDBusConnection::connectToBus(address, m_connectionName);
    return bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.login1")) &&
           bus.registerService(QStringLiteral("org.freedesktop.timedate1"));
}

FakeSystemServices::~FakeSystemServices()
{
    if (!m_connectionName.isEmpty())
        QDBusConnection::disconnectFromBus(m_connectionName);
}

void FakeSystemServices::resumed()
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                     QStringLiteral("org.freedesktop.login1.Manager"),
                                                     QStringLiteral("PrepareForSleep"));
    signal << false;
    QDBusConnection(m_connectionName).send(signal);
}

void FakeSystemServices::zoneChanged(const QString& zone)
{
    QDBusMessage signal = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/timedate1"),
                                                     QStringLiteral("org.freedesktop.DBus.Properties"),
                                                     QStringLiteral("PropertiesChanged"));
    signal << QStringLiteral("org.freedesktop.timedate1") << QVariantMap{{QStringLiteral("Timezone"), zone}} << QStringList{};
    QDBusConnection(m_connectionName).send(signal);
}

} // namespace NotifierTesting

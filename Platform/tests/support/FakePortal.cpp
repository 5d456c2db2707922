/*
 * Plays a desktop settings portal that holds one value, on a D-Bus daemon started for the test.
 * SetUp launches the daemon and stores the address it prints, which publish needs to connect and
 * export a FakePortal. TearDown drops that connection before it stops the daemon.
 */
#include "FakePortal.h"

#include "testing/TestWaits.h"

#include <QDBusConnection>
#include <QFile>
#include <QStandardPaths>

#include "testing/PrivateBus.h"

namespace PlatformTesting {

FakePortal::FakePortal(QString settingNamespace, QString key, QVariant value)
    : m_namespace(std::move(settingNamespace)), m_key(std::move(key)), m_value(std::move(value))
{
}

void FakePortal::change(const QVariant& value)
{
    // Stored before the signal goes out, so a listener that answers it with Read gets the new
    // value.
    m_value = value;
    emit SettingChanged(m_namespace, m_key, QDBusVariant(value));
}

QDBusVariant FakePortal::Read(const QString& settingNamespace, const QString& key)
{
    if (settingNamespace != m_namespace || key != m_key)
        return QDBusVariant(QVariant());
    // Read nests the value in two variants while SettingChanged carries it in one, so a caller
    // unwraps one more layer here.
    return QDBusVariant(QVariant::fromValue(QDBusVariant(m_value)));
}

void PrivateBusTest::SetUp()
{
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        GTEST_SKIP() << "no dbus-daemon to start a private bus";
    // A configuration of its own: "--session" would name the machine's service folders, and an
    // installed portal would then be started on this bus.
    const QString config = m_configFolder.filePath(QStringLiteral("session.conf"));
    QFile file(config);
    if (!m_configFolder.isValid() || !file.open(QIODevice::WriteOnly))
        GTEST_SKIP() << "no folder for the bus configuration";
    file.write(VeltraneTesting::privateBusConfig(m_configFolder.path()));
    // Closing flushes the configuration to disk before the daemon reads it.
    file.close();
    // Without forking, the daemon stays the process m_daemon tracks, so TearDown can terminate it.
    // Descriptor 1 is standard output, where readLine picks up the address.
    m_daemon.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                            QStringLiteral("--print-address=1")});
    if (!m_daemon.waitForStarted(VeltraneTesting::answerLimitMs) || !m_daemon.waitForReadyRead(VeltraneTesting::answerLimitMs))
        GTEST_SKIP() << "the private bus did not start";
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    if (m_address.isEmpty())
        GTEST_SKIP() << "the private bus printed no address";
}

void PrivateBusTest::TearDown()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    // TearDown also runs after a skipped SetUp, when no daemon may have started.
    if (m_daemon.state() != QProcess::NotRunning) {
        m_daemon.terminate();
        m_daemon.waitForFinished(VeltraneTesting::answerLimitMs);
    }
}

bool PrivateBusTest::publish(FakePortal& portal)
{
    QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("fake-portal"));
    return bus.isConnected() && bus.registerService(QStringLiteral("org.freedesktop.portal.Desktop")) &&
           bus.registerObject(QStringLiteral("/org/freedesktop/portal/desktop"), &portal,
                              QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
}

} // namespace PlatformTesting

/*
 * Starts a D-Bus daemon and, on request, a keyring daemon as child processes, then lets a test
 * query and lock the keyring over the bus. The constructor does all the starting in order; a step
 * that fails leaves a reason in m_skip and returns early. Callers therefore check skipReason()
 * first and use the other methods only when it is null. The destructor ends both processes.
 */
#pragma once

#include "testing/TestWaits.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <cstdlib>

namespace VeltraneTesting {

// Serves both as the name the constructor waits for and as the destination of the calls below.
inline constexpr auto secretsName = "org.freedesktop.secrets";

// A private session bus that activates nothing, so only what the test starts answers on it; with
// `withKeyring`, a real gnome-keyring-daemon on it whose login collection is unlocked by a test
// password. The bus becomes this process's session bus before any secret call is made.
class PrivateKeyring {
public:
    explicit PrivateKeyring(bool withKeyring)
    {
        const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
        if (daemon.isEmpty() || !m_folder.isValid()) {
            m_skip = "no dbus-daemon";
            return;
        }
        const QString config = m_folder.filePath(QStringLiteral("bus.conf"));
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) {
            m_skip = "no bus configuration";
            return;
        }
        // No service directories are listed, which is why this bus activates nothing. The policy
        // lets any client own a name, as the keyring daemon needs to.
        file.write("<busconfig><type>session</type><listen>unix:tmpdir=/tmp</listen>"
                   "<policy context=\"default\"><allow send_destination=\"*\" eavesdrop=\"true\"/>"
                   "<allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>");
        // Closing flushes the text to disk before the daemon reads it.
        file.close();
        // Without forking the daemon remains a child that the destructor can terminate. It prints
        // its address on descriptor 1, the pipe read below.
        m_bus.start(daemon, {QStringLiteral("--config-file=") + config, QStringLiteral("--nofork"),
                             QStringLiteral("--print-address=1")});
        if (!m_bus.waitForStarted(VeltraneTesting::answerLimitMs) || !m_bus.waitForReadyRead(VeltraneTesting::answerLimitMs)) {
            m_skip = "the private bus did not start";
            return;
        }
        // The address line ends in a newline, which must not become part of the address.
        m_address = QString::fromUtf8(m_bus.readLine()).trimmed();
        ::setenv("DBUS_SESSION_BUS_ADDRESS", m_address.toUtf8().constData(), 1);
        // A bus without a keyring is complete here: m_skip stays null and nobody owns secretsName.
        if (!withKeyring)
            return;

        const QString keyring = QStandardPaths::findExecutable(QStringLiteral("gnome-keyring-daemon"));
        if (keyring.isEmpty()) {
            m_skip = "no gnome-keyring-daemon";
            return;
        }
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Points the daemon at the private bus, so that it claims its name there and not on the
        // user's session bus.
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        m_keyring.setProcessEnvironment(environment);
        m_keyring.start(keyring, {QStringLiteral("--foreground"), QStringLiteral("--unlock"),
                                  QStringLiteral("--components=secrets")});
        if (!m_keyring.waitForStarted(VeltraneTesting::answerLimitMs)) {
            m_skip = "gnome-keyring-daemon did not start";
            return;
        }
        // The password goes out only through the event loop unless waited for.
        m_keyring.write("test-password");
        m_keyring.waitForBytesWritten(VeltraneTesting::answerLimitMs);
        // The password has no newline; the daemon reads up to the end of input, so the channel
        // must be closed.
        m_keyring.closeWriteChannel();
        QDBusConnection bus = connection();
        const QDeadlineTimer deadline(VeltraneTesting::answerLimitMs);
        // A started process may not own its name yet, so this polls every 20 ms until the name
        // appears or the time is up.
        while (!bus.interface()->isServiceRegistered(QString::fromLatin1(secretsName)) && !deadline.hasExpired())
            QThread::msleep(20);
        if (!bus.interface()->isServiceRegistered(QString::fromLatin1(secretsName))) {
            m_skip = "the keyring did not take its name on the bus";
        }
    }

    ~PrivateKeyring()
    {
        QDBusConnection::disconnectFromBus(QStringLiteral("secret-test"));
        // The keyring goes before the bus it is connected to. A process that was never started is
        // passed over.
        for (QProcess* process : {&m_keyring, &m_bus}) {
            if (process->state() != QProcess::NotRunning) {
                process->terminate();
                process->waitForFinished(VeltraneTesting::answerLimitMs);
            }
        }
    }

    // Null when everything asked for is running. The reasons are string literals, so the pointer
    // outlives this object.
    [[nodiscard]] const char* skipReason() const { return m_skip; }

    QDBusConnection connection() const
    {
        // Qt returns the existing connection when the name is already in use, so repeated calls
        // share one. The destructor disconnects by the same name, which is process-wide, so
        // instances should not overlap.
        return QDBusConnection::connectToBus(m_address, QStringLiteral("secret-test"));
    }

    // How many items the keyring holds for the pair, asked over its own interface.
    int itemCount(const QString& service, const QString& account) const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(secretsName),
                                                           QStringLiteral("/org/freedesktop/secrets"),
                                                           QStringLiteral("org.freedesktop.Secret.Service"),
                                                           QStringLiteral("SearchItems"));
        // Qt must know the map type before it can send it as a D-Bus dictionary of strings;
        // registering again does no harm.
        qDBusRegisterMetaType<QMap<QString, QString>>();
        QMap<QString, QString> attributes{{QStringLiteral("service"), service}, {QStringLiteral("account"), account}};
        call << QVariant::fromValue(attributes);
        const QDBusMessage reply = connection().call(call);
        // -1 marks a failed call, as opposed to 0 for a keyring without a match.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 2)
            return -1;
        const auto unlocked = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(0));
        const auto locked = qdbus_cast<QList<QDBusObjectPath>>(reply.arguments().at(1));
        // The service lists unlocked and locked matches separately; one of each gives 2, so
        // locking does not change the count.
        return static_cast<int>(unlocked.size() + locked.size());
    }

    // Asks to lock the collection behind the default alias. True means the service replied without
    // an error; the contents of the reply are not examined.
    bool lockEverything() const
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QString::fromLatin1(secretsName),
                                                           QStringLiteral("/org/freedesktop/secrets"),
                                                           QStringLiteral("org.freedesktop.Secret.Service"),
                                                           QStringLiteral("Lock"));
        call << QVariant::fromValue(QList<QDBusObjectPath>{
            QDBusObjectPath(QStringLiteral("/org/freedesktop/secrets/aliases/default"))});
        return connection().call(call).type() == QDBusMessage::ReplyMessage;
    }

private:
    // Declared first and so destroyed last, which keeps the configuration file in place for as
    // long as the processes exist.
    QTemporaryDir m_folder;
    QProcess m_bus;
    QProcess m_keyring;
    QString m_address;
    const char* m_skip = nullptr;
};

} // namespace VeltraneTesting

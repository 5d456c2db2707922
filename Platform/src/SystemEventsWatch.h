#pragma once

#include "Platform/SystemEvents.h"

#include <CalendarCore/SystemTimeZone.h>

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QSocketNotifier>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariantMap>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

namespace Platform {

class SystemEvents::Watch : public QObject {
    Q_OBJECT
public:
    Watch(Listener listener, const std::string& systemBusAddress)
        : m_systemBus(systemBusAddress.empty()
                          ? QDBusConnection::systemBus()
                          : QDBusConnection::connectToBus(QString::fromStdString(systemBusAddress),
                                                          QStringLiteral("system-events-") +
                                                              QUuid::createUuid().toString(QUuid::WithoutBraces))),
          m_ownsConnection(!systemBusAddress.empty()),
          m_listener(std::move(listener))
    {
        m_systemBus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                            QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                            SLOT(prepareForSleep(bool)));
        m_systemBus.connect(QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
                            QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
                            SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        m_zoneFile.addPath(m_zoneSource);
        connect(&m_zoneFile, &QFileSystemWatcher::fileChanged, this, [this] {
            // Replacing the link drops it from the watch; watch the new one.
            if (!m_zoneFile.files().contains(m_zoneSource))
                m_zoneFile.addPath(m_zoneSource);
            zoneChanged();
        });
        armClockWatch();
    }

    ~Watch() override
    {
        if (m_clockFd >= 0)
            ::close(m_clockFd);
        if (m_ownsConnection)
            QDBusConnection::disconnectFromBus(m_systemBus.name());
    }

    [[nodiscard]] bool clockWatchArmed() const noexcept { return m_clockFd >= 0; }

private slots:
    void prepareForSleep(bool sleeping)
    {
        if (!sleeping && m_listener)
            m_listener(Change::resumed);
    }

    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
    {
        if (interface == QStringLiteral("org.freedesktop.timedate1") &&
            (changed.contains(QStringLiteral("Timezone")) || invalidated.contains(QStringLiteral("Timezone"))))
            zoneChanged();
    }

private:
    void armClockWatch()
    {
        m_clockFd = ::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC);
        if (m_clockFd < 0)
            return;
        // An absolute expiry far ahead: the timer exists only to be cancelled when the clock is set.
        itimerspec far{};
        far.it_value.tv_sec = std::time(nullptr) + 10LL * 365 * 86'400;
        if (::timerfd_settime(m_clockFd, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &far, nullptr) != 0) {
            ::close(m_clockFd);
            m_clockFd = -1;
            return;
        }
        m_clockNotifier = new QSocketNotifier(m_clockFd, QSocketNotifier::Read, this);
        connect(m_clockNotifier, &QSocketNotifier::activated, this, [this] { clockWatchReady(); });
    }

    void clockWatchReady()
    {
        std::uint64_t expirations = 0;
        const ssize_t got = ::read(m_clockFd, &expirations, sizeof expirations);
        const bool clockSet = got < 0 && errno == ECANCELED;
        // Cancelled or expired, the timer must be set again before it can report the next change.
        m_clockNotifier->setEnabled(false);
        m_clockNotifier->deleteLater();
        m_clockNotifier = nullptr;
        ::close(m_clockFd);
        m_clockFd = -1;
        armClockWatch();
        if (clockSet && m_listener)
            m_listener(Change::clockSet);
    }

    void zoneChanged()
    {
        ::tzset();   // the C library caches the zone it read first
        if (m_listener)
            m_listener(Change::zoneChanged);
    }

    QDBusConnection m_systemBus;
    bool m_ownsConnection = false;
    Listener m_listener;
    int m_clockFd = -1;
    QSocketNotifier* m_clockNotifier = nullptr;
    // The file the program's zone is read from: TZ's file, or /etc/localtime.
    QString m_zoneSource = QString::fromStdString(CalendarCore::SystemTimeZone::currentSourceFile());
    QFileSystemWatcher m_zoneFile;
};

} // namespace Platform

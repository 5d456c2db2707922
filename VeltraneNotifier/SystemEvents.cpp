#include "SystemEvents.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <ctime>

#include <sys/timerfd.h>
#include <unistd.h>

namespace VeltraneNotifier {

namespace {

const QString localtimeFile = QStringLiteral("/etc/localtime");

} // namespace

SystemEvents::SystemEvents(QDBusConnection systemBus, Listener listener, QObject* parent)
    : QObject(parent), m_systemBus(std::move(systemBus)), m_listener(std::move(listener))
{
    m_systemBus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                        QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                        SLOT(prepareForSleep(bool)));
    m_systemBus.connect(QStringLiteral("org.freedesktop.timedate1"), QStringLiteral("/org/freedesktop/timedate1"),
                        QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("PropertiesChanged"), this,
                        SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    m_zoneFile.addPath(localtimeFile);
    connect(&m_zoneFile, &QFileSystemWatcher::fileChanged, this, [this] {
        // Replacing the link drops it from the watch; watch the new one.
        if (!m_zoneFile.files().contains(localtimeFile))
            m_zoneFile.addPath(localtimeFile);
        zoneChanged();
    });
    armClockWatch();
}

SystemEvents::~SystemEvents()
{
    if (m_clockFd >= 0)
        ::close(m_clockFd);
}

void SystemEvents::armClockWatch()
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
    connect(m_clockNotifier, &QSocketNotifier::activated, this, &SystemEvents::clockWatchReady);
}

void SystemEvents::clockWatchReady()
{
    std::uint64_t expirations = 0;
    const ssize_t got = ::read(m_clockFd, &expirations, sizeof expirations);
    const bool clockSet = got < 0 && errno == ECANCELED;
    // Cancelled or expired, the timer must be set again before it can report the next change.
    delete m_clockNotifier;
    m_clockNotifier = nullptr;
    ::close(m_clockFd);
    m_clockFd = -1;
    armClockWatch();
    if (clockSet && m_listener)
        m_listener(Change::clockSet);
}

void SystemEvents::prepareForSleep(bool sleeping)
{
    if (!sleeping && m_listener)
        m_listener(Change::resumed);
}

void SystemEvents::propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated)
{
    if (interface == QStringLiteral("org.freedesktop.timedate1") &&
        (changed.contains(QStringLiteral("Timezone")) || invalidated.contains(QStringLiteral("Timezone"))))
        zoneChanged();
}

void SystemEvents::zoneChanged()
{
    ::tzset();   // the C library caches the zone it read first
    if (m_listener)
        m_listener(Change::zoneChanged);
}

} // namespace VeltraneNotifier

#pragma once

#include <QDBusConnection>
#include <QFileSystemWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>

class QSocketNotifier;

namespace VeltraneNotifier {

// What makes the agent look at its requests again: the wall clock was set (a timerfd armed with
// TFD_TIMER_CANCEL_ON_SET), the machine resumed from sleep (logind's PrepareForSleep(false)), or the
// time zone changed (timedated's Timezone property, or /etc/localtime replaced).
class SystemEvents : public QObject {
    Q_OBJECT
public:
    enum class Change { clockSet, resumed, zoneChanged };
    using Listener = std::function<void(Change)>;

    // Listens for sleep and zone signals on `systemBus` (the system bus; a private bus in tests).
    SystemEvents(QDBusConnection systemBus, Listener listener, QObject* parent = nullptr);
    ~SystemEvents() override;

    // True while the wall-clock watch is armed.
    [[nodiscard]] bool clockWatchArmed() const noexcept { return m_clockFd >= 0; }

private slots:
    void prepareForSleep(bool sleeping);
    void propertiesChanged(const QString& interface, const QVariantMap& changed, const QStringList& invalidated);

private:
    void armClockWatch();
    void clockWatchReady();
    void zoneChanged();

    QDBusConnection m_systemBus;
    Listener m_listener;
    int m_clockFd = -1;
    QSocketNotifier* m_clockNotifier = nullptr;
    QFileSystemWatcher m_zoneFile;
};

} // namespace VeltraneNotifier

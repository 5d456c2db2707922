#pragma once

#include "NotifierClock.h"

#include <CalendarCore/CivilDate.h>
#include <CalendarCore/FixedOffsetTimeZone.h>
#include <Platform/NotificationRequest.h>

#include <QDBusConnection>
#include <QObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace NotifierTesting {

// A session bus of the test's own, as dbus-run-session gives one: our own dbus-daemon with a
// configuration that lets the test own any name and offers no services to start, so no real
// notification server is ever woken. Skips the test when no daemon can be started.
class PrivateSessionBusTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QProcess m_daemon;
    QString m_address;

private:
    QTemporaryDir m_configFolder;
};

// The whole of a file, empty when it cannot be read.
inline std::string fileContents(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// A clock that moves only when the test moves it.
class FakeClock final : public VeltraneNotifier::NotifierClock {
public:
    std::int64_t seconds = 0;
    std::shared_ptr<const CalendarCore::TimeZone> zoneNow = std::make_shared<CalendarCore::FixedOffsetTimeZone>(8 * 3600);

    [[nodiscard]] std::int64_t now() const override { return seconds; }
    [[nodiscard]] std::shared_ptr<const CalendarCore::TimeZone> zone() const override { return zoneNow; }

    void setOffset(std::int64_t offsetSeconds) { zoneNow = std::make_shared<CalendarCore::FixedOffsetTimeZone>(offsetSeconds); }
};

// Seconds since 1970 of a wall time at `offsetSeconds` east of Greenwich.
inline std::int64_t wallInstant(const Platform::NotificationTrigger& wall, std::int64_t offsetSeconds)
{
    const CalendarCore::CivilDate date{wall.year, wall.month, wall.day};
    return (*date.dayNumber() - CalendarCore::unixEpochDayNumber) * 86'400 + wall.hour * 3'600 + wall.minute * 60 -
           offsetSeconds;
}

// The wall time `seconds` after 1970 at `offsetSeconds` east of Greenwich, to the minute.
inline Platform::NotificationTrigger wallTime(std::int64_t seconds, std::int64_t offsetSeconds)
{
    const std::int64_t local = seconds + offsetSeconds;
    const std::int64_t days = local >= 0 ? local / 86'400 : (local - 86'399) / 86'400;
    const CalendarCore::CivilDate date = *CalendarCore::CivilDate::fromDayNumber(CalendarCore::unixEpochDayNumber + days);
    const std::int64_t secondOfDay = local - days * 86'400;
    return {date.year, date.month, date.day, secondOfDay / 3'600, secondOfDay % 3'600 / 60};
}

inline Platform::NotificationRequest reminderRequest(const std::string& identifier, const Platform::NotificationTrigger& trigger,
                                                     const std::string& title = "Tea", const std::string& body = "就是今天 · 2026-01-29")
{
    Platform::NotificationRequest request{.identifier = identifier, .title = title, .body = body, .trigger = trigger};
    request.userInfo["fp"] = "fingerprint";
    request.userInfo["veltrane.link"] = "veltrane://day/2026-01-29";
    return request;
}

// A stand-in for the desktop's notification server, with the capabilities the test gives it.
class FakeNotificationServer : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")
public:
    struct Shown {
        uint id = 0;
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
    };

    explicit FakeNotificationServer(QStringList capabilities) : m_capabilities(std::move(capabilities)) {}
    ~FakeNotificationServer() override;

    // Takes the server's name on the bus at `address`.
    bool publish(const QString& address);
    // The user clicks the body of notification `id`.
    void click(uint id);

    std::vector<Shown> shown;

public slots:
    QStringList GetCapabilities();
    uint Notify(const QString& appName, uint replacesID, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QString GetServerInformation(QString& vendor, QString& version, QString& specVersion);

signals:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QStringList m_capabilities;
    QString m_connectionName;
};

// Emits what logind and timedated say on the system bus, from a connection that owns their names.
class FakeSystemServices {
public:
    bool publish(const QString& address);
    ~FakeSystemServices();

    void resumed();
    void zoneChanged(const QString& zone);

private:
    QString m_connectionName;
};

} // namespace NotifierTesting

#include "BusWatch.h"

#include <utility>

namespace VeltraneNotifier {

namespace {

constexpr int connectionCheckMilliseconds = 5'000;

} // namespace

BusWatch::BusWatch(QDBusConnection connection, std::function<void()> lost)
    : m_connection(std::move(connection)), m_lost(std::move(lost))
{
    m_connection.connect(QString(), QStringLiteral("/org/freedesktop/DBus/Local"), QStringLiteral("org.freedesktop.DBus.Local"),
                         QStringLiteral("Disconnected"), this, SLOT(disconnected()));
    connect(&m_check, &QTimer::timeout, this, [this] {
        if (!m_connection.isConnected())
            disconnected();
    });
    m_check.start(connectionCheckMilliseconds);
}

void BusWatch::disconnected()
{
    m_check.stop();
    if (auto lost = std::exchange(m_lost, {}))
        lost();
}

} // namespace VeltraneNotifier

#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QTimer>

#include <functional>

namespace VeltraneNotifier {

// Calls `lost` once when a bus connection ends: on the bus library's own word, or when a look every
// few seconds finds it closed.
class BusWatch final : public QObject {
    Q_OBJECT
public:
    BusWatch(QDBusConnection connection, std::function<void()> lost);

private slots:
    void disconnected();

private:
    QDBusConnection m_connection;
    std::function<void()> m_lost;
    QTimer m_check;
};

} // namespace VeltraneNotifier

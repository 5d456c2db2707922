#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <string>

class QDBusMessage;
class QDBusPendingCallWatcher;

namespace Platform {

// One setting of the XDG desktop portal's Settings interface, read once asynchronously and followed
// through SettingChanged. Values reach the listener unwrapped from their D-Bus variants. No bus or no
// portal is a normal outcome: the read settles without a value. Main thread only.
class PortalSetting : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(const QVariant&)>;

    // Reads from the session bus, or from the bus at `busAddress` when it is not empty.
    PortalSetting(QString settingNamespace, QString key, Listener listener, const std::string& busAddress);
    ~PortalSetting() override;

    // True once the first read has finished, with an answer or an error.
    [[nodiscard]] bool settled() const noexcept { return m_settled; }

private slots:
    void settingChanged(const QDBusMessage& message);

private:
    void readFinished(QDBusPendingCallWatcher* call);

    const QString m_namespace;
    const QString m_key;
    Listener m_listener;
    QDBusConnection m_connection;
    bool m_settled = false;
};

} // namespace Platform

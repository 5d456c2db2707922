#include "PortalSetting.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QUuid>

namespace Platform {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString privateConnectionPrefix = QStringLiteral("veltrane-portal-");

// Read() wraps the value in one variant more than SettingChanged does; unwrap whatever nesting
// arrives, within reason.
QVariant unwrapped(QVariant value)
{
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth)
        value = value.value<QDBusVariant>().variant();
    return value;
}

QDBusConnection connectionTo(const std::string& busAddress)
{
    if (busAddress.empty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(QString::fromStdString(busAddress),
                                         privateConnectionPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

} // namespace

PortalSetting::PortalSetting(QString settingNamespace, QString key, Listener listener, const std::string& busAddress)
    : m_namespace(std::move(settingNamespace)),
      m_key(std::move(key)),
      m_listener(std::move(listener)),
      m_connection(connectionTo(busAddress))
{
    if (!m_connection.isConnected()) {
        m_settled = true;
        return;
    }
    // QtDBus 6.4 connects bus signals only by slot signature; a slot that takes the whole message
    // is used because its check of slot parameters turned down a QDBusVariant one.
    m_connection.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), QStringLiteral("ssv"),
                         this, SLOT(settingChanged(QDBusMessage)));
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << m_namespace << m_key;
    auto* pending = new QDBusPendingCallWatcher(m_connection.asyncCall(read), this);
    connect(pending, &QDBusPendingCallWatcher::finished, this, &PortalSetting::readFinished);
}

PortalSetting::~PortalSetting()
{
    if (m_connection.name().startsWith(privateConnectionPrefix))
        QDBusConnection::disconnectFromBus(m_connection.name());
}

void PortalSetting::settingChanged(const QDBusMessage& message)
{
    const QVariantList arguments = message.arguments();
    if (arguments.size() == 3 && arguments[0].toString() == m_namespace && arguments[1].toString() == m_key && m_listener)
        m_listener(unwrapped(arguments[2]));
}

void PortalSetting::readFinished(QDBusPendingCallWatcher* call)
{
    call->deleteLater();
    const QDBusMessage reply = call->reply();
    m_settled = true;
    if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty() && m_listener)
        m_listener(unwrapped(reply.arguments().constFirst()));
}

} // namespace Platform

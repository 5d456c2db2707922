#include "Platform/DesktopColorScheme.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QObject>
#include <QUuid>

namespace Platform {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceNamespace = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

// Read() wraps the value in one variant more than SettingChanged does; unwrap whatever nesting
// arrives, within reason.
std::optional<ColorSchemePreference> preferenceOf(QVariant value)
{
    for (int depth = 0; depth < 3 && value.metaType() == QMetaType::fromType<QDBusVariant>(); ++depth) {
        value = value.value<QDBusVariant>().variant();
    }
    if (value.metaType() != QMetaType::fromType<uint>() && value.metaType() != QMetaType::fromType<int>()) {
        return std::nullopt;
    }
    return DesktopColorScheme::fromPortalValue(value.toLongLong());
}

} // namespace

class DesktopColorScheme::Watcher : public QObject {
    Q_OBJECT
public:
    Watcher(Listener listener, const std::string& busAddress)
        : m_listener(std::move(listener)),
          m_connection(busAddress.empty()
                           ? QDBusConnection::sessionBus()
                           : QDBusConnection::connectToBus(QString::fromStdString(busAddress),
                                                           QStringLiteral("veltrane-colorscheme-") + QUuid::createUuid().toString(QUuid::WithoutBraces)))
    {
        if (!m_connection.isConnected()) {
            m_settled = true;
            return;
        }
        start();
    }

    ~Watcher() override
    {
        if (m_connection.name().startsWith(QStringLiteral("veltrane-colorscheme-"))) {
            QDBusConnection::disconnectFromBus(m_connection.name());
        }
    }

    std::optional<ColorSchemePreference> m_current;
    bool m_settled = false;

private slots:
    void settingChanged(const QDBusMessage& message)
    {
        const QVariantList arguments = message.arguments();
        if (arguments.size() == 3 && arguments[0].toString() == appearanceNamespace && arguments[1].toString() == colorSchemeKey) {
            publish(preferenceOf(arguments[2]));
        }
    }

private:
    void start()
    {
        // QtDBus 6.4 connects bus signals only by slot signature; a slot that takes the whole message
        // is used because its check of slot parameters turned down a QDBusVariant one.
        m_connection.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), QStringLiteral("ssv"), this,
                             SLOT(settingChanged(QDBusMessage)));
        QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
        read << appearanceNamespace << colorSchemeKey;
        auto* pending = new QDBusPendingCallWatcher(m_connection.asyncCall(read), this);
        connect(pending, &QDBusPendingCallWatcher::finished, this, &Watcher::readFinished);
    }

    void readFinished(QDBusPendingCallWatcher* call)
    {
        call->deleteLater();
        const QDBusMessage reply = call->reply();
        m_settled = true;
        if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty()) {
            publish(preferenceOf(reply.arguments().constFirst()));
        }
    }

    void publish(std::optional<ColorSchemePreference> preference)
    {
        if (!preference || preference == m_current) {
            return;
        }
        m_current = preference;
        if (m_listener) {
            m_listener(*preference);
        }
    }

    Listener m_listener;
    QDBusConnection m_connection;
};

DesktopColorScheme::DesktopColorScheme(Listener listener, const std::string& busAddress)
    : m_watcher(std::make_unique<Watcher>(std::move(listener), busAddress))
{
}

DesktopColorScheme::~DesktopColorScheme() = default;

std::optional<ColorSchemePreference> DesktopColorScheme::current() const noexcept
{
    return m_watcher->m_current;
}

bool DesktopColorScheme::settled() const noexcept
{
    return m_watcher->m_settled;
}

std::optional<ColorSchemePreference> DesktopColorScheme::fromPortalValue(long long value) noexcept
{
    switch (value) {
    case 0: return ColorSchemePreference::noPreference;
    case 1: return ColorSchemePreference::preferDark;
    case 2: return ColorSchemePreference::preferLight;
    default: return std::nullopt;
    }
}

} // namespace Platform

#include "DesktopColorScheme.moc"

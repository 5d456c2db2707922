#include "Notifier.h"

#include <Platform/JsonBounds.h>

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QStringList>

namespace VeltraneNotifier {

namespace {

namespace Bus = Platform::NotifierBus;

constexpr qsizetype maxRequestCharacters = 64 * 1024;
constexpr qsizetype maxRemovedIdentifiers = 1024;


QString compactJson(const nlohmann::json& value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

} // namespace

// The centre's calls on the bus, answered from the agent.
class Notifier::Service final : public QDBusVirtualObject {
public:
    explicit Service(NotifierAgent& agent) : m_agent(agent) {}

    QString introspect(const QString& /*path*/) const override
    {
        return QStringLiteral("<interface name=\"%1\">"
                              "<method name=\"PendingRequests\"><arg type=\"s\" direction=\"out\"/></method>"
                              "<method name=\"Add\"><arg type=\"s\" direction=\"in\"/></method>"
                              "<method name=\"Remove\"><arg type=\"as\" direction=\"in\"/></method>"
                              "<method name=\"AuthorizationStatus\"><arg type=\"x\" direction=\"out\"/></method>"
                              "<method name=\"SetAuthorization\"><arg type=\"b\" direction=\"in\"/></method>"
                              "</interface>")
            .arg(QString::fromUtf8(Bus::interface));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != QString::fromUtf8(Bus::interface))
            return false;
        const QString member = message.member();
        const QString signature = message.signature();
        if (member == QStringLiteral("PendingRequests") && signature.isEmpty()) {
            nlohmann::json listing = nlohmann::json::array();
            for (const Platform::NotificationRequest& request : m_agent.pendingRequests())
                listing.push_back(Platform::toJson(request));
            return connection.send(message.createReply(compactJson(listing)));
        }
        if (member == QStringLiteral("Add") && signature == QStringLiteral("s")) {
            const auto request = parsedRequest(message.arguments().constFirst().toString());
            if (!request)
                return connection.send(message.createErrorReply(QString::fromUtf8(Bus::invalidRequestError),
                                                                QStringLiteral("not a notification request")));
            if (!m_agent.add(*request))
                return connection.send(message.createErrorReply(QStringLiteral("org.freedesktop.DBus.Error.IOError"),
                                                                QStringLiteral("the pending requests could not be saved")));
            return connection.send(message.createReply());
        }
        if (member == QStringLiteral("Remove") && signature == QStringLiteral("as")) {
            const QStringList identifiers = message.arguments().constFirst().toStringList();
            std::vector<std::string> removed;
            for (qsizetype i = 0; i < std::min(identifiers.size(), maxRemovedIdentifiers); ++i)
                removed.push_back(identifiers.at(i).toStdString());
            m_agent.remove(removed);
            return connection.send(message.createReply());
        }
        if (member == QStringLiteral("AuthorizationStatus") && signature.isEmpty())
            return connection.send(
                message.createReply(QVariant::fromValue(static_cast<qlonglong>(m_agent.authorizationStatus()))));
        if (member == QStringLiteral("SetAuthorization") && signature == QStringLiteral("b")) {
            m_agent.setAuthorization(message.arguments().constFirst().toBool());
            return connection.send(message.createReply());
        }
        return false;
    }

private:
    static std::optional<Platform::NotificationRequest> parsedRequest(const QString& text)
    {
        if (text.size() > maxRequestCharacters)
            return std::nullopt;
        try {
            return Platform::notificationRequestFromJson(Platform::parseBoundedJson(text.toStdString()));
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    NotifierAgent& m_agent;
};

Notifier::Notifier(Setup setup)
    : m_setup(std::move(setup)),
      m_desktop(m_setup.sessionBus, [this](const Platform::NotificationResponse& response) { m_handOff.activated(response); }),
      m_handOff(m_setup.sessionBus, m_setup.appProgram, m_setup.launcher)
{
}

Notifier::~Notifier()
{
    if (m_setup.sessionBus.isConnected()) {
        m_setup.sessionBus.unregisterService(QString::fromUtf8(Bus::service));
        m_setup.sessionBus.unregisterObject(QString::fromUtf8(Bus::path));
    }
}

bool Notifier::publish()
{
    // The name first: a second agent started by mistake leaves before it looks at the requests, so
    // no request can ring twice.
    if (!m_setup.sessionBus.isConnected() || !m_setup.sessionBus.registerService(QString::fromUtf8(Bus::service)))
        return false;
    m_agent = std::make_unique<NotifierAgent>(NotifierAgent::Parts{
        .storeFile = m_setup.storeFile,
        .clock = m_setup.clock,
        .deliver =
            [this](const Platform::NotificationRequest& request) {
                m_desktop.deliver(request);
                m_handOff.presented({.identifier = request.identifier, .userInfo = request.userInfo});
            },
        .serverPresent = [this] { return m_desktop.serverPresent(); },
    });
    m_systemEvents = std::make_unique<Platform::SystemEvents>([this](Platform::SystemEvents::Change) { m_agent->recheck(); },
                                                              m_setup.systemBusAddress);
    m_service = std::make_unique<Service>(*m_agent);
    return m_setup.sessionBus.registerVirtualObject(QString::fromUtf8(Bus::path), m_service.get(),
                                                    QDBusConnection::SingleNode);
}

} // namespace VeltraneNotifier

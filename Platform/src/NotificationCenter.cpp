#include "Platform/NotificationCenter.h"

#include "Platform/JsonBounds.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusVirtualObject>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QUuid>
#include <QVariant>

namespace Platform {

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString busInterface = QStringLiteral("org.freedesktop.DBus");
const QString notificationsConnectionPrefix = QStringLiteral("veltrane-notifications-");
constexpr int callTimeoutMilliseconds = 10'000;
constexpr qsizetype maxReplyBytes = 4 * 1024 * 1024;   // the agent lists a few dozen requests


QDBusConnection notificationsConnection(const std::string& busAddress)
{
    if (busAddress.empty())
        return QDBusConnection::sessionBus();
    return QDBusConnection::connectToBus(QString::fromStdString(busAddress),
                                         notificationsConnectionPrefix + QUuid::createUuid().toString(QUuid::WithoutBraces));
}

void releaseNotificationsConnection(const QDBusConnection& connection)
{
    if (connection.name().startsWith(notificationsConnectionPrefix))
        QDBusConnection::disconnectFromBus(connection.name());
}

bool isNotifierReply(const QDBusMessage& message)
{
    return message.type() == QDBusMessage::ReplyMessage;
}

// A JSON document from the bus, or none when it is too large, not JSON or too deep.
std::optional<nlohmann::json> notifierJson(const QString& text)
{
    if (text.size() > maxReplyBytes)
        return std::nullopt;
    try {
        return parseBoundedJson(text.toStdString());
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

class NotificationCenter::Link {
public:
    explicit Link(Options options) : m_options(std::move(options)), m_connection(notificationsConnection(m_options.busAddress)) {}
    ~Link() { releaseNotificationsConnection(m_connection); }

    // Calls `method` on the agent; `reply` receives the answer or the error, from the event loop.
    void call(const QString& method, const QVariantList& arguments, std::function<void(const QDBusMessage&)> reply)
    {
        call(QDBusMessage::createMethodCall(QString::fromUtf8(NotifierBus::service), QString::fromUtf8(NotifierBus::path),
                                            QString::fromUtf8(NotifierBus::interface), method),
             arguments, std::move(reply));
    }

    void call(QDBusMessage message, const QVariantList& arguments, std::function<void(const QDBusMessage&)> reply)
    {
        message.setArguments(arguments);
        // A call on a closed connection finishes at once with an error; the watcher still reports
        // from the event loop, so no completion runs before its call returns.
        auto* watcher = new QDBusPendingCallWatcher(m_connection.asyncCall(message, callTimeoutMilliseconds), &m_context);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, &m_context,
                         [watcher, reply = std::move(reply)] {
                             watcher->deleteLater();
                             if (reply)
                                 reply(watcher->reply());
                         });
    }

    void busCall(const QString& method, const QVariantList& arguments, std::function<void(const QDBusMessage&)> reply)
    {
        call(QDBusMessage::createMethodCall(busService, busPath, busInterface, method), arguments, std::move(reply));
    }

    const Options& options() const noexcept { return m_options; }
    QDBusConnection& connection() noexcept { return m_connection; }

private:
    Options m_options;
    QDBusConnection m_connection;
    QObject m_context;   // owns the watchers: none reports after the link is gone
};

NotificationCenter::NotificationCenter(Options options) : m_link(std::make_unique<Link>(std::move(options)))
{
    ensureAgent();
}

NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::ensureAgent()
{
    Link* link = m_link.get();
    link->busCall(QStringLiteral("NameHasOwner"), {QString::fromUtf8(NotifierBus::service)}, [link](const QDBusMessage& owned) {
        if (isNotifierReply(owned) && !owned.arguments().isEmpty() && owned.arguments().constFirst().toBool())
            return;
        link->busCall(QStringLiteral("StartServiceByName"), {QString::fromUtf8(NotifierBus::service), 0U},
                      [link](const QDBusMessage& started) {
                          if (isNotifierReply(started) || link->options().agentProgram.empty())
                              return;
                          // Started with its arguments as a list: no shell reads them.
                          QProcess::startDetached(QString::fromStdString(link->options().agentProgram.string()), {});
                      });
    });
}

void NotificationCenter::pendingRequests(PendingDone done)
{
    m_link->call(QStringLiteral("PendingRequests"), {}, [done = std::move(done)](const QDBusMessage& reply) {
        std::vector<NotificationRequest> requests;
        if (isNotifierReply(reply) && !reply.arguments().isEmpty()) {
            const auto listing = notifierJson(reply.arguments().constFirst().toString());
            if (listing && listing->is_array())
                for (const nlohmann::json& item : *listing)
                    if (auto request = notificationRequestFromJson(item))
                        requests.push_back(std::move(*request));
        }
        done(std::move(requests));
    });
}

void NotificationCenter::add(const NotificationRequest& request, AddDone done)
{
    m_link->call(QStringLiteral("Add"), {QString::fromStdString(toJson(request).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace))},
                 [done = std::move(done)](const QDBusMessage& reply) {
                     if (isNotifierReply(reply))
                         done(std::nullopt);
                     else if (reply.errorName() == QString::fromUtf8(NotifierBus::invalidRequestError)
                              || reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded")
                              || reply.errorName() == QStringLiteral("org.freedesktop.DBus.Error.AccessDenied"))
                         done(NotificationCenterError::refused);
                     else
                         done(NotificationCenterError::unreachable);
                 });
}

void NotificationCenter::removePendingNotificationRequests(const std::vector<std::string>& identifiers)
{
    QStringList list;
    for (const std::string& identifier : identifiers)
        list.append(QString::fromStdString(identifier));
    m_link->call(QStringLiteral("Remove"), {list}, {});
}

void NotificationCenter::authorizationStatus(StatusDone done)
{
    m_link->call(QStringLiteral("AuthorizationStatus"), {}, [done = std::move(done)](const QDBusMessage& reply) {
        auto status = NotificationAuthorizationStatus::denied;   // no agent: nothing would be shown
        if (isNotifierReply(reply) && !reply.arguments().isEmpty()) {
            bool ok = false;
            const qlonglong raw = reply.arguments().constFirst().toLongLong(&ok);
            if (ok && raw >= 0 && raw <= static_cast<qlonglong>(NotificationAuthorizationStatus::ephemeral))
                status = static_cast<NotificationAuthorizationStatus>(raw);
        }
        done(status);
    });
}

void NotificationCenter::notificationServiceRunning(ServiceDone done)
{
    m_link->call(QStringLiteral("NotificationServerPresent"), {}, [done = std::move(done)](const QDBusMessage& reply) {
        // An agent that cannot be reached or cannot tell (an older one) says nothing about the service.
        done(!isNotifierReply(reply) || reply.arguments().isEmpty() || reply.arguments().constFirst().toBool());
    });
}

// The user's answer to the prompt, handed to the agent, which keeps it.
void NotificationCenter::askAndKeep(Link& link, GrantDone done)
{
    if (!link.options().prompt) {
        done(std::nullopt);
        return;
    }
    Link* const kept = &link;
    link.options().prompt([kept, done = std::move(done)](bool allowed) {
        kept->call(QStringLiteral("SetAuthorization"), {allowed}, [allowed, done](const QDBusMessage& reply) {
            done(isNotifierReply(reply) ? std::optional<bool>(allowed) : std::nullopt);
        });
    });
}

void NotificationCenter::requestAuthorization(std::int64_t /*options: alerts and sound are all there is*/, GrantDone done)
{
    Link* link = m_link.get();
    authorizationStatus([link, done = std::move(done)](NotificationAuthorizationStatus status) mutable {
        if (status != NotificationAuthorizationStatus::notDetermined) {
            done(status != NotificationAuthorizationStatus::denied);
            return;
        }
        askAndKeep(*link, std::move(done));
    });
}

void NotificationCenter::requestAuthorizationAgain(std::int64_t /*options*/, GrantDone done)
{
    askAndKeep(*m_link, std::move(done));
}

class NotificationResponder::Endpoint final : public QDBusVirtualObject {
public:
    Endpoint(Handlers handlers, const std::string& busAddress)
        : m_handlers(std::move(handlers)), m_connection(notificationsConnection(busAddress))
    {
        m_listening = m_connection.isConnected() &&
                      m_connection.registerVirtualObject(QString::fromUtf8(NotifierBus::appPath), this, QDBusConnection::SingleNode) &&
                      m_connection.registerService(QString::fromUtf8(NotifierBus::appService));
    }

    ~Endpoint() override
    {
        if (m_connection.isConnected()) {
            m_connection.unregisterService(QString::fromUtf8(NotifierBus::appService));
            m_connection.unregisterObject(QString::fromUtf8(NotifierBus::appPath));
        }
        releaseNotificationsConnection(m_connection);
    }

    bool listening() const noexcept { return m_listening; }

    QString introspect(const QString& /*path*/) const override
    {
        return QStringLiteral("<interface name=\"%1\">"
                              "<method name=\"Activate\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/></method>"
                              "<method name=\"WillPresent\"><arg type=\"s\" direction=\"in\"/><arg type=\"s\" direction=\"in\"/></method>"
                              "</interface>")
            .arg(QString::fromUtf8(NotifierBus::appInterface));
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != QString::fromUtf8(NotifierBus::appInterface) || message.signature() != QStringLiteral("ss"))
            return false;
        const bool activate = message.member() == QStringLiteral("Activate");
        if (!activate && message.member() != QStringLiteral("WillPresent"))
            return false;
        NotificationResponse response;
        response.identifier = message.arguments().at(0).toString().toStdString();
        if (auto userInfo = notifierJson(message.arguments().at(1).toString()); userInfo && userInfo->is_object())
            response.userInfo = std::move(*userInfo);
        connection.send(message.createReply());
        const auto& handler = activate ? m_handlers.activated : m_handlers.willPresent;
        if (handler)
            handler(response);
        return true;
    }

private:
    Handlers m_handlers;
    QDBusConnection m_connection;
    bool m_listening = false;
};

NotificationResponder::NotificationResponder(Handlers handlers, const std::string& busAddress)
    : m_endpoint(std::make_unique<Endpoint>(std::move(handlers), busAddress))
{
}

NotificationResponder::~NotificationResponder() = default;

bool NotificationResponder::listening() const noexcept
{
    return m_endpoint->listening();
}

} // namespace Platform

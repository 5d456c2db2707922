#include "Platform/NotificationCenter.h"

#include "Platform/JsonBounds.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVirtualObject>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <QUuid>
#include <QVariant>

#include <utility>
#include <vector>

namespace Platform {

namespace {

const QString busService = QStringLiteral("org.freedesktop.DBus");
const QString busPath = QStringLiteral("/org/freedesktop/DBus");
const QString busInterface = QStringLiteral("org.freedesktop.DBus");
const QString notificationsConnectionPrefix = QStringLiteral("veltrane-notifications-");
constexpr int callTimeoutMilliseconds = 10'000;
// How long calls wait for an agent the app started to take its name: as long as the bus itself
// waits for a service it starts (dbus-daemon's service_start_timeout).
constexpr int agentStartLimitMilliseconds = 25'000;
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

// An error that says the agent is there but does not know the call (an older agent).
bool isUnknownMethod(const QDBusMessage& message)
{
    return message.errorName() == QStringLiteral("org.freedesktop.DBus.Error.UnknownMethod")
           || message.errorName() == QStringLiteral("org.freedesktop.DBus.Error.UnknownInterface");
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
    explicit Link(Options options)
        : m_options(std::move(options)),
          m_connection(notificationsConnection(m_options.busAddress)),
          m_agentWatch(QString::fromUtf8(NotifierBus::service), m_connection, QDBusServiceWatcher::WatchForRegistration)
    {
        m_startLimit.setSingleShot(true);
        m_startLimit.setInterval(agentStartLimitMilliseconds);
        QObject::connect(&m_agentWatch, &QDBusServiceWatcher::serviceRegistered, &m_context, [this] { agentSettled(); });
        QObject::connect(&m_startLimit, &QTimer::timeout, &m_context, [this] { agentSettled(); });
    }
    ~Link() { releaseNotificationsConnection(m_connection); }

    // Calls `method` on the agent; `reply` receives the answer or the error, from the event loop.
    // While the agent is being started, the call waits for it to take its name, so that a slow start
    // is not read as no agent; calls keep their order.
    void call(const QString& method, const QVariantList& arguments, std::function<void(const QDBusMessage&)> reply)
    {
        QDBusMessage message = QDBusMessage::createMethodCall(QString::fromUtf8(NotifierBus::service), QString::fromUtf8(NotifierBus::path),
                                                              QString::fromUtf8(NotifierBus::interface), method);
        if (m_agentStarting) {
            m_held.push_back([this, message = std::move(message), arguments, reply = std::move(reply)]() mutable {
                call(std::move(message), arguments, std::move(reply));
            });
            return;
        }
        call(std::move(message), arguments, std::move(reply));
    }

    // From now until the agent owns its name (or the start limit passes), calls wait.
    void agentStarting()
    {
        if (!m_connection.isConnected())
            return;   // no bus: no agent will come, and calls fail at once
        m_agentStarting = true;
        m_startLimit.start();
    }

    // The agent is there, or will not come: the waiting calls go, in order.
    void agentSettled()
    {
        if (!m_agentStarting)
            return;
        m_agentStarting = false;
        m_startLimit.stop();
        auto held = std::exchange(m_held, {});
        for (auto& send : held)
            send();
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
    QDBusServiceWatcher m_agentWatch;
    QTimer m_startLimit;
    bool m_agentStarting = false;
    std::vector<std::function<void()>> m_held;
};

NotificationCenter::NotificationCenter(Options options) : m_link(std::make_unique<Link>(std::move(options)))
{
    ensureAgent();
}

NotificationCenter::~NotificationCenter() = default;

void NotificationCenter::ensureAgent()
{
    Link* link = m_link.get();
    // Calls wait from here: one sent before the agent owns its name would find nobody.
    link->agentStarting();
    link->busCall(QStringLiteral("NameHasOwner"), {QString::fromUtf8(NotifierBus::service)}, [link](const QDBusMessage& owned) {
        if (isNotifierReply(owned) && !owned.arguments().isEmpty() && owned.arguments().constFirst().toBool()) {
            link->agentSettled();
            return;
        }
        link->busCall(QStringLiteral("StartServiceByName"), {QString::fromUtf8(NotifierBus::service), 0U},
                      [link](const QDBusMessage& started) {
                          // The bus answers once the service it started owns its name.
                          if (isNotifierReply(started) || link->options().agentProgram.empty()) {
                              link->agentSettled();
                              return;
                          }
                          // Started with its arguments as a list: no shell reads them. The watcher or
                          // the start limit lets the calls go.
                          if (!QProcess::startDetached(QString::fromStdString(link->options().agentProgram.string()), {}))
                              link->agentSettled();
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
        if (!isNotifierReply(reply)) {
            done(std::nullopt);   // no agent answered: that says nothing of the user's answer
            return;
        }
        auto status = NotificationAuthorizationStatus::denied;   // an answer the app cannot read
        if (!reply.arguments().isEmpty()) {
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
        // An agent that cannot tell (an older one) says nothing about the service; one that cannot be
        // reached leaves no service to show anything.
        if (!isNotifierReply(reply)) {
            done(isUnknownMethod(reply));
            return;
        }
        done(reply.arguments().isEmpty() || reply.arguments().constFirst().toBool());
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
    authorizationStatus([link, done = std::move(done)](std::optional<NotificationAuthorizationStatus> status) mutable {
        if (!status) {
            done(std::nullopt);   // no agent to keep an answer: the user is not asked
            return;
        }
        if (*status != NotificationAuthorizationStatus::notDetermined) {
            done(*status != NotificationAuthorizationStatus::denied);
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

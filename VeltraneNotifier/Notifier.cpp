#include "Notifier.h"

#include "BusWatch.h"

#include <CalendarCore/CivilDate.h>
#include <Platform/JsonBounds.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusReply>
#include <QDBusVirtualObject>
#include <QStringList>
#include <QTimer>

#include <map>
#include <system_error>
#include <utility>
#include <vector>

namespace VeltraneNotifier {

namespace {

namespace Bus = Platform::NotifierBus;

constexpr qsizetype maxRequestCharacters = 64 * 1024;
// Adds and removes waiting for one write; more are written at once.
constexpr std::size_t maxQueuedChanges = 256;

const QString accessDeniedError = QStringLiteral("org.freedesktop.DBus.Error.AccessDenied");
const QString ioError = QStringLiteral("org.freedesktop.DBus.Error.IOError");
const QString limitsError = QStringLiteral("org.freedesktop.DBus.Error.LimitsExceeded");

QString compactJson(const nlohmann::json& value)
{
    return QString::fromStdString(value.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

// The executable of a process; none when it cannot be told.
std::optional<std::filesystem::path> executableOf(uint pid)
{
    if (pid == 0)
        return std::nullopt;
    std::error_code error;
    std::string path = std::filesystem::read_symlink("/proc/" + std::to_string(pid) + "/exe", error).string();
    if (error || path.empty())
        return std::nullopt;
    // A program replaced by an update while it runs is still that program.
    constexpr std::string_view deleted = " (deleted)";
    if (path.ends_with(deleted))
        path.resize(path.size() - deleted.size());
    return std::filesystem::path(path);
}

// Callers remembered by their unique bus name; a bus never gives a name twice.
constexpr std::size_t rememberedCallers = 256;
// Calls of one caller held while the bus is asked who it is.
constexpr std::size_t maxHeldCalls = 1'024;

} // namespace

// The centre's calls on the bus, answered from the agent.
class Notifier::Service final : public QDBusVirtualObject {
public:
    Service(NotifierAgent& agent, std::filesystem::path appExecutable) : m_agent(agent), m_appExecutable(std::move(appExecutable))
    {
        m_flush.setSingleShot(true);
        QObject::connect(&m_flush, &QTimer::timeout, this, [this] { flush(); });
    }

    QString introspect(const QString& /*path*/) const override
    {
        return QStringLiteral("<interface name=\"%1\">"
                              "<method name=\"PendingRequests\"><arg type=\"s\" direction=\"out\"/></method>"
                              "<method name=\"Add\"><arg type=\"s\" direction=\"in\"/></method>"
                              "<method name=\"Remove\"><arg type=\"as\" direction=\"in\"/></method>"
                              "<method name=\"AuthorizationStatus\"><arg type=\"x\" direction=\"out\"/></method>"
                              "<method name=\"SetAuthorization\"><arg type=\"b\" direction=\"in\"/></method>"
                              "<method name=\"NotificationServerPresent\"><arg type=\"b\" direction=\"out\"/></method>"
                              "</interface>")
            .arg(QString::fromUtf8(Bus::interface));
    }

    // Writes the adds and removes waiting for the next write, and answers them.
    void flush()
    {
        m_flush.stop();
        if (m_queue.empty())
            return;
        writeQueued();
    }

    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != QString::fromUtf8(Bus::interface))
            return false;
        const QString member = message.member();
        const QString signature = message.signature();
        const bool known = (member == QStringLiteral("PendingRequests") && signature.isEmpty())
            || (member == QStringLiteral("Add") && signature == QStringLiteral("s"))
            || (member == QStringLiteral("Remove") && signature == QStringLiteral("as"))
            || (member == QStringLiteral("AuthorizationStatus") && signature.isEmpty())
            || (member == QStringLiteral("SetAuthorization") && signature == QStringLiteral("b"))
            || (member == QStringLiteral("NotificationServerPresent") && signature.isEmpty());
        if (!known)
            return false;
        if (member == QStringLiteral("NotificationServerPresent"))
            return connection.send(message.createReply(QVariant(m_agent.serverPresent())));
        if (member == QStringLiteral("AuthorizationStatus"))
            return connection.send(
                message.createReply(QVariant::fromValue(static_cast<qlonglong>(m_agent.authorizationStatus()))));

        // The caller is looked up without blocking: a blocking call here would stall the bus
        // connection while other calls wait to be handed over. Its calls are held meanwhile, in order.
        const QString sender = message.service();
        if (const auto caller = m_callers.find(sender); caller != m_callers.end() && !m_held.contains(sender)) {
            dispatch(message, connection, caller->second);
            return true;
        }
        auto& held = m_held[sender];
        if (held.size() >= maxHeldCalls)
            return connection.send(message.createErrorReply(limitsError, QStringLiteral("too many calls at once")));
        message.setDelayedReply(true);
        held.emplace_back(message, connection);
        if (held.size() == 1)
            lookUp(sender, connection);
        return true;
    }

private:
    struct Queued {
        QDBusMessage message;
        QDBusConnection connection;
        NotifierAgent::AddOutcome outcome;
        std::function<void(PendingState&)> step;
        bool isAdd;
    };

    // The app's requests have no owner; another program's carry its executable.
    std::optional<std::string> ownerOf(uint pid) const
    {
        const auto executable = executableOf(pid);
        if (!executable)
            return std::nullopt;
        std::error_code error;
        if (!m_appExecutable.empty() && std::filesystem::equivalent(*executable, m_appExecutable, error) && !error)
            return std::string();
        return executable->string();
    }

    void lookUp(const QString& sender, const QDBusConnection& connection)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"), QStringLiteral("/org/freedesktop/DBus"),
                                                           QStringLiteral("org.freedesktop.DBus"),
                                                           QStringLiteral("GetConnectionUnixProcessID"));
        call << sender;
        auto* watcher = new QDBusPendingCallWatcher(QDBusConnection(connection).asyncCall(call), this);
        QObject::connect(watcher, &QDBusPendingCallWatcher::finished, this, [this, watcher, sender] {
            watcher->deleteLater();
            const QDBusMessage reply = watcher->reply();
            std::optional<std::string> owner;
            if (reply.type() == QDBusMessage::ReplyMessage && !reply.arguments().isEmpty())
                owner = ownerOf(reply.arguments().constFirst().toUInt());
            if (m_callers.size() >= rememberedCallers)
                m_callers.clear();
            m_callers[sender] = owner;
            const auto held = m_held.extract(sender);
            if (held.empty())
                return;
            for (const auto& [message, connection] : held.mapped())
                dispatch(message, connection, owner);
        });
    }

    void dispatch(const QDBusMessage& message, const QDBusConnection& connection, const std::optional<std::string>& owner)
    {
        const QString member = message.member();
        if (!owner) {
            connection.send(message.createErrorReply(accessDeniedError, QStringLiteral("the caller cannot be told")));
            return;
        }
        if (member == QStringLiteral("PendingRequests")) {
            flush();   // a listing shows every change made before it
            nlohmann::json listing = nlohmann::json::array();
            for (const Platform::NotificationRequest& request : m_agent.pendingRequests(*owner))
                listing.push_back(Platform::toJson(request));
            connection.send(message.createReply(compactJson(listing)));
            return;
        }
        if (member == QStringLiteral("SetAuthorization")) {
            if (!owner->empty()) {
                connection.send(message.createErrorReply(accessDeniedError,
                                                         QStringLiteral("only the app may set the answer on notifications")));
                return;
            }
            flush();
            if (!m_agent.setAuthorization(message.arguments().constFirst().toBool()))
                connection.send(message.createErrorReply(ioError, QStringLiteral("the answer could not be saved")));
            else
                connection.send(message.createReply());
            return;
        }
        if (member == QStringLiteral("Add")) {
            const auto request = parsedRequest(message.arguments().constFirst().toString());
            if (!request) {
                connection.send(message.createErrorReply(QString::fromUtf8(Bus::invalidRequestError),
                                                         QStringLiteral("not a notification request")));
                return;
            }
            // Refused at once when nothing waits to be written before it (a queued remove could make
            // room): the full file is then neither read nor rewritten for it.
            if (m_queue.empty() && m_agent.refusesAsFull(*request)) {
                connection.send(message.createErrorReply(limitsError, QStringLiteral("too many pending requests")));
                return;
            }
            auto queued = std::make_unique<Queued>(Queued{message, connection, NotifierAgent::AddOutcome::added, {}, true});
            queued->step = m_agent.addStep(*request, *owner, queued->outcome);
            enqueue(std::move(queued));
            return;
        }
        // Remove
        const QStringList identifiers = message.arguments().constFirst().toStringList();
        std::vector<std::string> removed;
        removed.reserve(static_cast<std::size_t>(identifiers.size()));
        for (const QString& identifier : identifiers)
            removed.push_back(identifier.toStdString());
        enqueue(std::make_unique<Queued>(
            Queued{message, connection, NotifierAgent::AddOutcome::added, NotifierAgent::removeStep(removed, *owner), false}));
    }

    void enqueue(std::unique_ptr<Queued> queued)
    {
        queued->message.setDelayedReply(true);
        m_queue.push_back(std::move(queued));
        if (m_queue.size() >= maxQueuedChanges)
            flush();
        else if (!m_flush.isActive())
            m_flush.start(0);
    }

    void writeQueued()
    {
        std::vector<std::unique_ptr<Queued>> queue = std::exchange(m_queue, {});
        std::vector<std::function<void(PendingState&)>> steps;
        steps.reserve(queue.size());
        for (const auto& queued : queue)
            steps.push_back(queued->step);
        const bool written = m_agent.changes(steps);
        for (const auto& queued : queue) {
            const QDBusMessage& message = queued->message;
            if (!written)
                queued->connection.send(message.createErrorReply(ioError, QStringLiteral("the pending requests could not be saved")));
            else if (queued->isAdd && queued->outcome == NotifierAgent::AddOutcome::full)
                queued->connection.send(message.createErrorReply(limitsError, QStringLiteral("too many pending requests")));
            else if (queued->isAdd && queued->outcome == NotifierAgent::AddOutcome::ownedByAnother)
                queued->connection.send(message.createErrorReply(accessDeniedError,
                                                                 QStringLiteral("another program's request has this identifier")));
            else
                queued->connection.send(message.createReply());
        }
    }

    static std::optional<Platform::NotificationRequest> parsedRequest(const QString& text)
    {
        if (text.size() > maxRequestCharacters)
            return std::nullopt;
        std::optional<Platform::NotificationRequest> request;
        try {
            request = Platform::notificationRequestFromJson(Platform::parseBoundedJson(text.toStdString()));
        } catch (const std::exception&) {
            return std::nullopt;
        }
        // A day the month does not have (31 February) would never ring: refused, not dropped.
        if (request && !CalendarCore::CivilDate{request->trigger.year, request->trigger.month, request->trigger.day}.ok())
            return std::nullopt;
        return request;
    }

    NotifierAgent& m_agent;
    std::filesystem::path m_appExecutable;
    std::vector<std::unique_ptr<Queued>> m_queue;
    QTimer m_flush;
    std::map<QString, std::optional<std::string>> m_callers;   // by unique name; none: cannot be told
    std::map<QString, std::vector<std::pair<QDBusMessage, QDBusConnection>>> m_held;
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
    if (m_setup.busLost)
        m_busWatch = std::make_unique<BusWatch>(m_setup.sessionBus, [this] {
            if (m_service)
                m_service->flush();   // changes that arrived before the end are kept, though nobody hears the answer
            m_setup.busLost();
        });
    m_agent = std::make_unique<NotifierAgent>(NotifierAgent::Parts{
        .storeFile = m_setup.storeFile,
        .clock = m_setup.clock,
        .deliver =
            [this](const Platform::NotificationRequest& request, std::function<void(bool)> done) {
                m_desktop.deliver(request, [this, request, done = std::move(done)](bool accepted) {
                    if (accepted)
                        m_handOff.presented({.identifier = request.identifier, .userInfo = request.userInfo});
                    done(accepted);
                });
            },
        .serverPresent = [this] { return m_desktop.serverPresent(); },
    });
    m_systemEvents = std::make_unique<Platform::SystemEvents>([this](Platform::SystemEvents::Change) { m_agent->recheck(); },
                                                              m_setup.systemBusAddress);
    m_service = std::make_unique<Service>(*m_agent, m_setup.appExecutable);
    return m_setup.sessionBus.registerVirtualObject(QString::fromUtf8(Bus::path), m_service.get(),
                                                    QDBusConnection::SingleNode);
}

} // namespace VeltraneNotifier

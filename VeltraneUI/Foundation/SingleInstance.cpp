#include "Foundation/SingleInstance.h"

#include "Foundation/DeepLink.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <utility>
#include <variant>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace VeltraneUI {

namespace {

// The runtime folder qualifies when it is a real folder of this user that nobody else may enter.
bool isPrivateFolder(const QString& path)
{
    struct stat info {};
    if (path.isEmpty() || ::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return S_ISDIR(info.st_mode) && info.st_uid == ::getuid() && (info.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

// The peer of a local connection runs as this user.
bool peerIsSameUser(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t length = sizeof credentials;
    const auto descriptor = static_cast<int>(socket.socketDescriptor());
    if (descriptor < 0 || ::getsockopt(descriptor, SOL_SOCKET, SO_PEERCRED, &credentials, &length) != 0)
        return false;
    return credentials.uid == ::getuid();
}

bool isDayLink(const QString& text)
{
    const auto link = DeepLink::parse(text.toStdString());
    return link && std::holds_alternative<DeepLink::Day>(link->target);
}

constexpr char messageCountProperty[] = "veltrane.messageCount";
constexpr int retryPauseMilliseconds = 50;

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath))
{
    m_clock.start();
    m_passOn.setSingleShot(true);
    connect(&m_passOn, &QTimer::timeout, this, &SingleInstance::passOn);
}

SingleInstance::~SingleInstance()
{
    if (m_lock >= 0)
        ::close(m_lock);   // releases the lock
}

QString SingleInstance::defaultSocketPath(const QString& name)
{
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!isPrivateFolder(folder))
        return {};
    return QDir(folder).filePath(name);
}

SingleInstance::Role SingleInstance::start(const std::vector<std::string>& links)
{
    if (m_socketPath.isEmpty() || !isPrivateFolder(QFileInfo(m_socketPath).absolutePath()))
        return Role::alone;
    int lock;
    do {
        lock = ::open(QFile::encodeName(m_socketPath + QStringLiteral(".lock")).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    } while (lock < 0 && errno == EINTR);
    if (lock < 0)
        return handOver(links) ? Role::handedOver : Role::alone;
    int locked;
    do {
        locked = ::flock(lock, LOCK_EX | LOCK_NB);
    } while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        ::close(lock);
        // A live app holds the place; it may be busy for a moment (or still starting to listen).
        const QDeadlineTimer deadline(handOverMilliseconds);
        while (!deadline.hasExpired()) {
            if (handOver(links))
                return Role::handedOver;
            QThread::msleep(retryPauseMilliseconds);
        }
        return Role::ownerBusy;
    }
    m_lock = lock;
    // Nobody holds the lock: what is left is a socket of a process that ended.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        delete m_server;
        m_server = nullptr;
        ::close(std::exchange(m_lock, -1));
        return Role::alone;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return Role::primary;
}

bool SingleInstance::handOver(const std::vector<std::string>& links)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(handOverMilliseconds / 4))
        return false;
    if (!peerIsSameUser(socket))
        return false;
    std::vector<std::string> messages = links;
    if (messages.empty())
        messages.emplace_back();
    for (const std::string& link : messages) {
        // A line break inside a link would split it into two messages; such a link is no link of ours.
        if (link.find_first_of("\r\n") != std::string::npos || static_cast<qsizetype>(link.size()) >= maximumMessageBytes)
            continue;
        socket.write(QByteArray::fromStdString(link).append('\n'));
    }
    socket.flush();
    const bool written = socket.bytesToWrite() == 0 || socket.waitForBytesWritten(handOverMilliseconds / 4);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(handOverMilliseconds / 4);
    return written;
}

void SingleInstance::accept()
{
    while (QLocalSocket* socket = m_server->nextPendingConnection()) {
        if (!peerIsSameUser(*socket)) {
            socket->abort();
            socket->deleteLater();
            continue;
        }
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { read(socket); });
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        read(socket);
    }
}

void SingleInstance::read(QLocalSocket* socket)
{
    while (socket->canReadLine()) {
        QByteArray line = socket->readLine(maximumMessageBytes + 1);
        if (!line.endsWith('\n')) {
            // Longer than any message: the sender is not one of ours.
            socket->abort();
            return;
        }
        const int count = socket->property(messageCountProperty).toInt() + 1;
        if (count > maximumMessagesPerConnection) {
            // A start hands over its few links; a flood of them is nobody's intent.
            socket->abort();
            return;
        }
        socket->setProperty(messageCountProperty, count);
        line.chop(1);
        enqueue(QString::fromUtf8(line));
    }
    if (socket->bytesAvailable() > maximumMessageBytes)
        socket->abort();
}

void SingleInstance::enqueue(const QString& text)
{
    // Each day link would open a day only for the next to replace it: the last one stands for all.
    if (isDayLink(text))
        m_waiting.removeIf([](const QString& waiting) { return isDayLink(waiting); });
    else
        m_waiting.removeAll(text);
    m_waiting.append(text);
    while (m_waiting.size() > maximumWaitingMessages)
        m_waiting.removeFirst();
    passOn();
}

void SingleInstance::passOn()
{
    const qint64 now = m_clock.elapsed();
    while (!m_passedAt.empty() && now - m_passedAt.front() >= 1'000)
        m_passedAt.pop_front();
    while (!m_waiting.isEmpty() && std::ssize(m_passedAt) < maximumMessagesPerSecond) {
        m_passedAt.push_back(now);
        emit messageReceived(m_waiting.takeFirst());
    }
    if (!m_waiting.isEmpty() && !m_passOn.isActive())
        m_passOn.start(static_cast<int>(std::max<qint64>(1, m_passedAt.front() + 1'000 - now)));
}

} // namespace VeltraneUI

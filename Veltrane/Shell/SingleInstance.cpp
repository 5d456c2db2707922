#include "Shell/SingleInstance.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Veltrane {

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

} // namespace

SingleInstance::SingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(socketPath.isEmpty() ? defaultSocketPath() : std::move(socketPath))
{
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::defaultSocketPath()
{
    const QString folder = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!isPrivateFolder(folder))
        return {};
    return QDir(folder).filePath(QStringLiteral("veltrane.socket"));
}

SingleInstance::Role SingleInstance::start(const std::vector<std::string>& links)
{
    if (m_socketPath.isEmpty() || !isPrivateFolder(QFileInfo(m_socketPath).absolutePath()))
        return Role::alone;
    if (handOver(links))
        return Role::handedOver;
    // Nobody answered: what is left is a socket of a process that ended.
    QLocalServer::removeServer(m_socketPath);
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_socketPath)) {
        // Another start won the race in between: hand over to it after all.
        delete m_server;
        m_server = nullptr;
        return handOver(links) ? Role::handedOver : Role::alone;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::accept);
    return Role::primary;
}

bool SingleInstance::handOver(const std::vector<std::string>& links)
{
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(handOverMilliseconds))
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
    const bool written = socket.bytesToWrite() == 0 || socket.waitForBytesWritten(handOverMilliseconds);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(handOverMilliseconds);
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
        line.chop(1);
        emit messageReceived(QString::fromUtf8(line));
    }
    if (socket->bytesAvailable() > maximumMessageBytes)
        socket->abort();
}

} // namespace Veltrane

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace VeltraneUI {

// One running app (or widget) per user. The first start listens on a local socket in $XDG_RUNTIME_DIR, a folder
// only the user may enter, on a socket only the user may open; a later start hands its links to it
// and exits. A message is one line of at most `maximumMessageBytes`; an empty one only raises the
// window. Only connections of the same user are read.
//
// The app that listens holds a lock on the sibling "<socket>.lock" for as long as it runs, so a later
// start tells a live app that is busy (it keeps trying to connect for `handOverMilliseconds`) from a
// socket left by one that ended (removed). A live app's socket is never removed.
//
// A burst of messages cannot flood the app: a connection may carry `maximumMessagesPerConnection`
// (then it is closed), at most `maximumMessagesPerSecond` messages are passed on, and of those
// waiting only the last link to a day is kept (a repeated message is kept once, at its latest place).
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maximumMessageBytes = 4096;
    static constexpr int handOverMilliseconds = 10'000;
    static constexpr int maximumMessagesPerConnection = 8;
    static constexpr int maximumMessagesPerSecond = 4;
    static constexpr qsizetype maximumWaitingMessages = 16;

    enum class Role {
        primary,      // this process listens
        handedOver,   // a running app took the links; this process should exit
        alone,        // no safe place for the socket: this process runs without single instance
        ownerBusy,    // a running app holds the socket but took no links in time; this process should exit
    };

    // `socketPath` empty: no safe place, the process runs alone.
    explicit SingleInstance(QString socketPath = defaultSocketPath(), QObject* parent = nullptr);
    ~SingleInstance() override;

    // The place of the socket `name` (the widget has its own), empty when $XDG_RUNTIME_DIR is unset,
    // not ours or open to others; without a name, the app's.
    [[nodiscard]] static QString defaultSocketPath(const QString& name);
    [[nodiscard]] static QString defaultSocketPath() { return defaultSocketPath(QStringLiteral("veltrane.socket")); }

    // Hands `links` (one message each; none: an empty message) to a running app, or else listens.
    Role start(const std::vector<std::string>& links);
    [[nodiscard]] const QString& socketPath() const noexcept { return m_socketPath; }

signals:
    // A message arrived: the link text it carries (empty: just come forward). Not yet parsed.
    void messageReceived(const QString& text);

private:
    bool handOver(const std::vector<std::string>& links);
    void accept();
    void read(QLocalSocket* socket);
    void enqueue(const QString& text);
    void passOn();

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
    int m_lock = -1;                  // held while this process listens
    QStringList m_waiting;            // messages not passed on yet, oldest first
    std::deque<qint64> m_passedAt;    // when the last messages were passed on, on m_clock
    QElapsedTimer m_clock;
    QTimer m_passOn;
};

} // namespace VeltraneUI

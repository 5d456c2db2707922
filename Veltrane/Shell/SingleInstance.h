#pragma once

#include <QObject>
#include <QString>

#include <string>
#include <vector>

class QLocalServer;
class QLocalSocket;

namespace Veltrane {

// One running app per user. The first start listens on a local socket in $XDG_RUNTIME_DIR, a folder
// only the user may enter, on a socket only the user may open; a later start hands its links to it
// and exits. A message is one line of at most `maximumMessageBytes`; an empty one only raises the
// window. Only connections of the same user are read.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    static constexpr qsizetype maximumMessageBytes = 4096;
    static constexpr int handOverMilliseconds = 2000;

    enum class Role {
        primary,      // this process listens
        handedOver,   // a running app took the links; this process should exit
        alone,        // no safe place for the socket: this process runs without single instance
    };

    // `socketPath` empty: "veltrane.socket" in $XDG_RUNTIME_DIR.
    explicit SingleInstance(QString socketPath = {}, QObject* parent = nullptr);
    ~SingleInstance() override;

    // The socket's place, empty when $XDG_RUNTIME_DIR is unset, not ours or open to others.
    [[nodiscard]] static QString defaultSocketPath();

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

    QString m_socketPath;
    QLocalServer* m_server = nullptr;
};

} // namespace Veltrane

#pragma once

#include <QNetworkInformation>
#include <QObject>

#include <optional>

namespace Veltrane {

// Whether a network is usable, from the desktop's reachability reports (NetworkManager through Qt's
// network-information backend). Without a backend, or before its first report, availability is
// unknown, which readers must not take for a missing network. Watches only: it never connects
// anywhere. Main thread.
class NetworkMonitor : public QObject {
    Q_OBJECT
public:
    // Loads the default backend once per process when there is one; none is a normal outcome.
    explicit NetworkMonitor(QObject* parent = nullptr);

    // None while unknown; then whether the internet is reachable.
    [[nodiscard]] std::optional<bool> available() const noexcept { return m_available; }

    // What a reachability report says: online is available, disconnected or only a local network or
    // site is not, unknown says nothing.
    [[nodiscard]] static std::optional<bool> availability(QNetworkInformation::Reachability reachability) noexcept;

    // Takes one report; observers hear of every report that says something, also an unchanged one.
    void take(QNetworkInformation::Reachability reachability);

signals:
    void availableChanged();

private:
    std::optional<bool> m_available;
};

} // namespace Veltrane

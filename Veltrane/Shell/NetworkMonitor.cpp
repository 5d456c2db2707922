#include "Shell/NetworkMonitor.h"

namespace Veltrane {

NetworkMonitor::NetworkMonitor(QObject* parent) : QObject(parent)
{
    QNetworkInformation* information = QNetworkInformation::instance();
    if (!information && QNetworkInformation::loadDefaultBackend())
        information = QNetworkInformation::instance();
    if (!information)
        return;
    connect(information, &QNetworkInformation::reachabilityChanged, this, &NetworkMonitor::take);
    take(information->reachability());
}

std::optional<bool> NetworkMonitor::availability(QNetworkInformation::Reachability reachability) noexcept
{
    switch (reachability) {
    case QNetworkInformation::Reachability::Online: return true;
    case QNetworkInformation::Reachability::Disconnected:
    case QNetworkInformation::Reachability::Local:
    case QNetworkInformation::Reachability::Site: return false;
    case QNetworkInformation::Reachability::Unknown: return std::nullopt;
    }
    return std::nullopt;
}

void NetworkMonitor::take(QNetworkInformation::Reachability reachability)
{
    const auto available = availability(reachability);
    if (!available)
        return;
    m_available = available;
    emit availableChanged();
}

} // namespace Veltrane

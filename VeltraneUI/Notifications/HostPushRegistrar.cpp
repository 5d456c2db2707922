#include "Notifications/HostPushRegistrar.h"

#include "Notifications/NotificationScheduler.h"

#include <Platform/Defaults.h>

namespace VeltraneUI {

void HostPushRegistrar::requestPermission(std::function<void(bool allowed)> done)
{
    m_notifier.requestAuthorizationIfNeeded([done = std::move(done)](NotificationScheduler::Authorization authorization) {
        if (done)
            done(authorization == NotificationScheduler::Authorization::authorized);
    });
}

void PushTokenBox::setToken(std::optional<QByteArray> token)
{
    m_token = std::move(token);
    emit tokenChanged();
}

std::optional<std::filesystem::path> inboxCacheFile()
{
    const std::filesystem::path folder = Platform::Defaults::groupContainer();
    if (folder.empty())
        return std::nullopt;
    return folder / "inbox.json";
}

} // namespace VeltraneUI

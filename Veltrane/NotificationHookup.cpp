#include "NotificationHookup.h"

#include "Notifications/DeepLinkRouter.h"
#include "Notifications/NotificationScheduler.h"

#include <Platform/NotificationCenter.h>

#include "RootView/PermissionQuestion.h"

#include <QApplication>

namespace Veltrane {

NotificationHookup::NotificationHookup(QObject* parent)
    : QObject(parent), m_router(new VeltraneUI::DeepLinkRouter(this))
{
    m_center = std::make_unique<Platform::NotificationCenter>(Platform::NotificationCenter::Options{
        .prompt =
            [this](std::function<void(bool)> answer) {
                askNotificationPermission(m_language ? m_language() : VeltraneUI::deviceDefaultLanguage(), std::move(answer));
            },
        .busAddress = {},
        .agentProgram = (QCoreApplication::applicationDirPath() + QStringLiteral("/veltrane-notifier")).toStdString(),
    });
    m_responder = std::make_unique<Platform::NotificationResponder>(Platform::NotificationResponder::Handlers{
        .activated = [this](const Platform::NotificationResponse& response) { m_router->didReceive(response.userInfo); },
        .willPresent = [this](const Platform::NotificationResponse& response) { m_router->willPresent(response.userInfo); },
    });
    m_scheduler = new VeltraneUI::NotificationScheduler(*m_center, this);
    connect(m_router, &VeltraneUI::DeepLinkRouter::pendingChanged, this, &NotificationHookup::openPending);
}

NotificationHookup::~NotificationHookup()
{
    delete m_scheduler;   // before the centre it plans on
    m_scheduler = nullptr;
}

void NotificationHookup::setOpener(Opener opener)
{
    m_opener = std::move(opener);
    openPending();
}

void NotificationHookup::openPending()
{
    const std::optional<VeltraneUI::DeepLink> link = m_router->pending();
    if (!link || !m_opener)
        return;
    m_router->setPending(std::nullopt);   // taken before it is opened, so the same click again opens again
    m_opener(*link);
}

} // namespace Veltrane

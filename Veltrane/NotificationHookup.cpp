#include "NotificationHookup.h"

#include "MainWindow.h"

#include "Notifications/DeepLinkRouter.h"

#include <Platform/NotificationCenter.h>

#include <QCoreApplication>
#include <QMessageBox>

#include <string>
#include <vector>

namespace Veltrane {

NotificationHookup::NotificationHookup(MainWindow& window, const QStringList& arguments)
    : m_window(window), m_router(new VeltraneUI::DeepLinkRouter(this))
{
    m_center = std::make_unique<Platform::NotificationCenter>(Platform::NotificationCenter::Options{
        .prompt =
            [this](std::function<void(bool)> answer) {
                const auto choice = QMessageBox::question(&m_window, QStringLiteral("Veltrane"),
                                                          QStringLiteral("Allow notifications from Veltrane?"));
                answer(choice == QMessageBox::Yes);
            },
        .busAddress = {},
        .agentProgram = (QCoreApplication::applicationDirPath() + QStringLiteral("/veltrane-notifier")).toStdString(),
    });
    m_responder = std::make_unique<Platform::NotificationResponder>(Platform::NotificationResponder::Handlers{
        .activated = [this](const Platform::NotificationResponse& response) { m_router->didReceive(response.userInfo); },
        .willPresent = [this](const Platform::NotificationResponse& response) { m_router->willPresent(response.userInfo); },
    });
    connect(m_router, &VeltraneUI::DeepLinkRouter::pendingChanged, this, &NotificationHookup::openPending);

    std::vector<std::string> links;
    for (qsizetype i = 1; i < arguments.size(); ++i)
        links.push_back(arguments.at(i).toStdString());
    m_router->routeArguments(links);
}

NotificationHookup::~NotificationHookup() = default;

void NotificationHookup::openPending()
{
    const std::optional<VeltraneUI::DeepLink> link = m_router->pending();
    if (!link)
        return;
    m_router->setPending(std::nullopt);   // taken before it is opened
    if (const auto* day = std::get_if<VeltraneUI::DeepLink::Day>(&link->target))
        m_window.showDate(day->date);
    else if (const auto* event = std::get_if<VeltraneUI::DeepLink::Event>(&link->target); event && event->occurrence)
        m_window.showDate(*event->occurrence);
    m_window.raise();
    m_window.activateWindow();
}

} // namespace Veltrane

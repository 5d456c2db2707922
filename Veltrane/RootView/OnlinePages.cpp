#include "RootView/OnlinePages.h"

#include "OnlineTasks/OnlineTasks.h"

#include "Online/OnlineStrings.h"
#include "OnlineViews/InboxPage.h"
#include "OnlineViews/RemoteNotificationPage.h"
#include "OnlineViews/OnlineServicePage.h"

#include <QPointer>
#include <QTimer>

#include <memory>

namespace Veltrane {

void addOnlinePages(RootPages& pages, RootView& view, OnlineTasks& online)
{
    RootController& root = view.controller();
    const auto pushSettings = [&root](const char* destination) {
        return [&root, destination] { root.push(Push::settings(destination)); };
    };
    // The inbox refreshes, forced, each time it comes on screen; rebuilding it in place is no showing.
    QObject::connect(&root, &RootController::stateChanged, &online, [&root, &online, wasShown = std::make_shared<bool>(false)] {
        const RootState& state = root.state();
        const auto path = state.paths.find(RootTab::more);
        const bool shown = state.tab == RootTab::more && path != state.paths.end() && !path->second.empty()
                           && path->second.back() == Push::settings("inbox");
        if (shown && !*wasShown)
            online.refreshInbox(true);
        *wasShown = shown;
    });
    pages.inboxUnread = [&online] { return static_cast<std::int64_t>(online.inbox().unreadCount()); };
    pages.deviceCode = [&online] { return online.service().displayCode(); };
    pages.settingsPages["onlineService"] = [&view, &online](QWidget* parent) -> QWidget* {
        VeltraneUI::OnlineService& service = online.service();
        RootController& owner = view.controller();
        return new VeltraneUI::OnlineServicePage(
            view.context(),
            {.choice = owner.settings().onlineService(),
             .displayCode = service.displayCode(),
             .pendingDeletion = service.hasPendingDeletion(),
             .keyringUnavailable = service.credentialsUnavailable(),
             .domain = VeltraneUI::OnlineStrings::serviceDomain(service.baseURL())},
            [&owner](VeltraneUI::OnlineServiceChoice choice) {
                // After the switch's own signal: storing the choice rebuilds this page.
                QTimer::singleShot(0, &owner, [&owner, choice] { owner.settings().setOnlineService(choice); });
            },
            parent);
    };
    pages.settingsPages["inbox"] = [&view, &online, pushSettings](QWidget* parent) -> QWidget* {
        RootController& owner = view.controller();
        return new VeltraneUI::InboxPage(
            view.context(),
            {.items = online.inbox().visibleItems(), .onlineOn = online.onlineOn(), .loading = online.inbox().loading()},
            {.onOpen = [&owner](const VeltraneUI::InboxItem& item) { owner.push(Push::inboxMessage(item.nid)); },
             .onRefresh = [&online] { online.refreshInbox(true); },
             .onOpenOnlineService = pushSettings("onlineService")},
            parent);
    };
    pages.settingsPages["appNotifications"] = [&view, &online, pushSettings](QWidget* parent) -> QWidget* {
        return new VeltraneUI::RemoteNotificationPage(
            view.context(), online.onlineOn(), online.inbox().rows(view.context().language()),
            [&online](const std::string& key, bool on) {
                QTimer::singleShot(0, &online, [&online, key, on] { online.setTypeChoice(key, on); });
            },
            pushSettings("onlineService"), parent);
    };
    pages.inboxMessage = [&view, &online](std::int64_t nid, QWidget* parent) -> QWidget* {
        const auto item = online.inbox().item(nid);
        const auto link = item ? OnlineTasks::link(*item) : std::nullopt;
        if (item && !item->read) {
            // Marked once the page stands; the store's change rebuilds it read.
            QTimer::singleShot(0, &online, [&online, item = *item] { online.markRead(item); });
        }
        RootController& owner = view.controller();
        return new VeltraneUI::InboxMessagePage(view.context(), item, online.inbox().loading(), link.has_value(),
                                                [&owner, link] {
                                                    if (link)
                                                        owner.openDeepLink(*link);
                                                },
                                                parent);
    };
}

} // namespace Veltrane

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
        RootController& owner = view.controller();
        const auto content = [&online, &owner] {
            VeltraneUI::OnlineService& service = online.service();
            return VeltraneUI::OnlineServicePage::Content{.choice = owner.settings().onlineService(),
                                                          .displayCode = service.displayCode(),
                                                          .pendingDeletion = service.hasPendingDeletion(),
                                                          .keyringUnavailable = service.credentialsUnavailable(),
                                                          .domain = VeltraneUI::OnlineStrings::serviceDomain(service.baseURL())};
        };
        auto* page = new VeltraneUI::OnlineServicePage(
            view.context(), content(),
            [&owner](VeltraneUI::OnlineServiceChoice choice) {
                // After the switch's own signal: the page then shows what the choice brings.
                QTimer::singleShot(0, &owner, [&owner, choice] { owner.settings().setOnlineService(choice); });
            },
            parent);
        QObject::connect(&view, &RootView::shownDataChanged, page, [page, content] { page->setContent(content()); });
        return page;
    };
    pages.settingsPages["inbox"] = [&view, &online, pushSettings](QWidget* parent) -> QWidget* {
        RootController& owner = view.controller();
        const auto content = [&online] {
            return VeltraneUI::InboxPage::Content{
                .items = online.inbox().visibleItems(), .onlineOn = online.onlineOn(), .loading = online.inbox().loading()};
        };
        auto* page = new VeltraneUI::InboxPage(
            view.context(), content(),
            {.onOpen = [&owner](const VeltraneUI::InboxItem& item) { owner.push(Push::inboxMessage(item.nid)); },
             .onRefresh = [&online] { online.refreshInbox(true); },
             .onOpenOnlineService = pushSettings("onlineService")},
            parent);
        QObject::connect(&view, &RootView::shownDataChanged, page, [page, content] { page->setContent(content()); });
        return page;
    };
    pages.settingsPages["appNotifications"] = [&view, &online, pushSettings](QWidget* parent) -> QWidget* {
        auto* page = new VeltraneUI::RemoteNotificationPage(
            view.context(), online.onlineOn(), online.inbox().rows(view.context().language()),
            [&online](const std::string& key, bool on) {
                QTimer::singleShot(0, &online, [&online, key, on] { online.setTypeChoice(key, on); });
            },
            pushSettings("onlineService"), parent);
        QObject::connect(&view, &RootView::shownDataChanged, page, [&view, &online, page] {
            page->setContent(online.onlineOn(), online.inbox().rows(view.context().language()));
        });
        return page;
    };
    pages.inboxMessage = [&view, &online](std::int64_t nid, QWidget* parent) -> QWidget* {
        const auto item = online.inbox().item(nid);
        const bool loading = online.inbox().loading();
        const auto link = item ? OnlineTasks::link(*item) : std::nullopt;
        if (item && !item->read) {
            // Marked once the page stands.
            QTimer::singleShot(0, &online, [&online, item = *item] { online.markRead(item); });
        }
        RootController& owner = view.controller();
        auto* page = new VeltraneUI::InboxMessagePage(view.context(), item, loading, link.has_value(),
                                                      [&owner, link] {
                                                          if (link)
                                                              owner.openDeepLink(*link);
                                                      },
                                                      parent);
        // A message that arrives, goes or is read shows anew; the same message stays as it is.
        RootView::rebuildWhenStale(page, [&online, nid, item, loading] {
            auto now = online.inbox().item(nid);
            if (now && item)
                now->read = item->read;   // the page does not show it
            return now != item || (!item && online.inbox().loading() != loading);
        });
        return page;
    };
}

} // namespace Veltrane

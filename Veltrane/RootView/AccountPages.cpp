#include "RootView/AccountPages.h"

#include "Shell/AppLifecycle.h"
#include "Stores/SettingsStore.h"

#include "Account/AccountPageModel.h"
#include "AccountViews/AccountPage.h"
#include "AccountViews/AccountPageHost.h"
#include "Kit/PageContext.h"

#include <QPointer>

#include <memory>

namespace Veltrane {

namespace {

constexpr std::string_view accountDestination = "account";

QWidget* accountPage(RootView& view, VeltraneUI::AccountService& service, const ShellServices* services,
                     QWidget* parent)
{
    RootController& root = view.controller();
    SettingsStore& settings = root.settings();
    const QPointer<RootController> guard(&root);
    // The access as the page last drew it; read afresh each time the page draws.
    auto shownDenied = std::make_shared<bool>(false);
    const auto calendarDenied = [services] {
        using State = VeltraneUI::CalendarAccess::State;
        const State state = services ? services->calendarAccessState() : State::notDetermined;
        return state == State::denied || state == State::restricted;
    };
    VeltraneUI::AccountPageModel::Bindings bindings{
        .syncEnabled = [&settings] { return settings.cloudSyncEnabled(); },
        .setSyncEnabled = [&settings](bool on) { settings.setCloudSyncEnabled(on); },
        .writeCalendar = [&settings] { return settings.writeSystemCalendar(); },
        .setWriteCalendar = [&settings](bool on) { settings.setWriteSystemCalendar(on); },
        .calendarDenied =
            [calendarDenied, shownDenied] {
                *shownDenied = calendarDenied();
                return *shownDenied;
            },
        .syncNow =
            [guard] {
                if (guard)
                    guard->requestSyncPass();
            },
    };
    VeltraneUI::AccountPage* page = VeltraneUI::makeAccountPage(
        view.context(), service, std::move(bindings),
        [guard] {
            if (guard)
                guard->push(Push::page(Push::Page::calendarAccess));
        },
        parent);
    page->setObjectName(QStringLiteral("accountPage"));
    // Settings changed elsewhere (a sign-out seen by the sync hookup, the menu) show at once.
    VeltraneUI::AccountPageModel* model = VeltraneUI::accountPageModel(*page);
    for (auto signal : {&SettingsStore::cloudSyncEnabledChanged, &SettingsStore::writeSystemCalendarChanged})
        QObject::connect(&settings, signal, model, &VeltraneUI::AccountPageModel::changed);
    // So does an answer to the calendar question; the same answer draws nothing again under the user.
    QObject::connect(&view, &RootView::shownDataChanged, model, [model, calendarDenied, shownDenied] {
        if (calendarDenied() != *shownDenied)
            emit model->changed();
    });
    return page;
}

} // namespace

void addAccountPage(RootView& view, VeltraneUI::AccountService& service, const ShellServices* services)
{
    RootPages pages = view.pages();
    auto others = std::move(pages.settings);
    pages.settings = [&view, &service, services, others](const std::string& destination, QWidget* parent) -> QWidget* {
        if (destination == accountDestination)
            return accountPage(view, service, services, parent);
        return others ? others(destination, parent) : nullptr;
    };
    view.setPages(std::move(pages));
}

} // namespace Veltrane

#include "RootView/AccountPages.h"

#include "Shell/AppLifecycle.h"
#include "Stores/SettingsStore.h"

#include "Account/AccountPageModel.h"
#include "Account/AccountStrings.h"
#include "AccountViews/AccountPage.h"
#include "AccountViews/AccountPageHost.h"
#include "Kit/PageContext.h"
#include "Kit/ThemedListView.h"

#include <QPointer>
#include <QPushButton>

namespace Veltrane {

namespace {

constexpr std::string_view accountDestination = "account";

QWidget* accountPage(RootView& view, VeltraneUI::AccountService& service, const ShellServices* services,
                     QWidget* parent)
{
    RootController& root = view.controller();
    SettingsStore& settings = root.settings();
    const QPointer<RootController> guard(&root);
    VeltraneUI::AccountPageModel::Bindings bindings{
        .syncEnabled = [&settings] { return settings.cloudSyncEnabled(); },
        .setSyncEnabled = [&settings](bool on) { settings.setCloudSyncEnabled(on); },
        .writeCalendar = [&settings] { return settings.writeSystemCalendar(); },
        .setWriteCalendar = [&settings](bool on) { settings.setWriteSystemCalendar(on); },
        .calendarDenied =
            [services] {
                using State = VeltraneUI::CalendarAccess::State;
                const State state = services ? services->calendarAccessState() : State::notDetermined;
                return state == State::denied || state == State::restricted;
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
    return page;
}

// The More section's root while no settings index stands there: one row to the account page.
QWidget* accountEntry(RootView& view)
{
    RootController& root = view.controller();
    auto* list = new VeltraneUI::ThemedListView(view.context());
    list->setObjectName(QStringLiteral("moreAccountEntry"));
    const VeltraneUI::AccountStrings strings(root.settings().language());
    auto* row = new QPushButton(QString::fromUtf8(strings.title().data(), static_cast<qsizetype>(strings.title().size())));
    row->setObjectName(QStringLiteral("more.account"));
    row->setFlat(true);
    const QPointer<RootController> guard(&root);
    QObject::connect(row, &QPushButton::clicked, list, [guard] {
        if (guard)
            guard->push(Push::settings(std::string(accountDestination)));
    });
    list->addRow(row);
    return list;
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
    if (!pages.more)
        pages.more = [&view](QWidget*) { return accountEntry(view); };
    view.setPages(std::move(pages));
}

} // namespace Veltrane

#include "RootView/SettingsPages.h"

#include "RootView/InformationPages.h"
#include "Shell/AppLifecycle.h"
#include "Stores/SettingsStore.h"

#include "Foundation/Language.h"
#include "Kit/FileDialogs.h"
#include "Kit/PageContext.h"
#include "Online/NotificationStrings.h"
#include "Settings/SettingsCopy.h"
#include "SettingsViews/SettingsPages.h"

#include <Platform/SystemCalendarStore.h>

#include <QDir>
#include <QPointer>

#include <filesystem>
#include <memory>
#include <vector>
#include <system_error>

namespace Veltrane {

namespace {

using VeltraneUI::CalendarAccess::State;
using Destination = VeltraneUI::SettingsIndexModel::Destination;

VeltraneUI::SettingBinding<VeltraneUI::AppPreferences> prefsBinding(SettingsStore& settings)
{
    return {[&settings] { return settings.prefs(); },
            [&settings](const VeltraneUI::AppPreferences& prefs) { settings.setPrefs(prefs); }};
}

State accessState(const RootController& root)
{
    return root.services() ? root.services()->calendarAccessState() : State::notDetermined;
}

// Where the folder chooser starts: the configured calendar folder or the nearest folder above it that
// exists, else the home folder.
QString calendarFolderStart(const SettingsStore& settings)
{
    std::error_code error;
    for (std::filesystem::path folder = Platform::SystemCalendarStore::configuredRoot(settings.defaults());
         folder.is_absolute() && !folder.empty(); folder = folder.parent_path()) {
        if (std::filesystem::is_directory(folder, error))
            return QString::fromStdString(folder.string());
        if (folder == folder.parent_path())
            break;
    }
    return QDir::homePath();
}

// A page filled in after its callbacks were made, so that they can refresh it.
using PageSlot = std::shared_ptr<QPointer<VeltraneUI::SettingsListPage>>;

void refresh(const PageSlot& slot)
{
    if (*slot)
        (*slot)->refresh();
}

// The access page's buttons. A second tap while one of them runs is ignored.
QWidget* calendarAccessPage(RootView& view, QWidget* parent)
{
    RootController& root = view.controller();
    const QPointer<RootView> guard(&view);
    auto slot = std::make_shared<QPointer<VeltraneUI::SettingsListPage>>();
    auto busy = std::make_shared<bool>(false);
    // After the access setting or the folder changed: the picker once allowed, else the page again.
    const auto settle = [guard, slot](bool leaveWhenRefused) {
        if (!guard)
            return;
        RootController& owner = guard->controller();
        const State state = accessState(owner);
        guard->refreshStores();
        if (state == State::authorized) {
            owner.replaceTopPush(Push::page(Push::Page::calendarPicker));
        } else if (state == State::restricted || !leaveWhenRefused) {
            refresh(slot);   // the folder is missing: the page offers to choose it
        } else {
            owner.popPush();
            owner.change([&](RootState& s) {
                s.calendarNotice = std::string(VeltraneUI::CalendarCopy::declinedNotice(owner.settings().language()));
            });
        }
    };
    const auto allow = [guard, busy, settle] {
        if (!guard || std::exchange(*busy, true))
            return;
        if (ShellServices* services = guard->controller().services())
            services->setCalendarAccessAllowed(true);
        *busy = false;
        settle(true);
    };
    // The state the page was last drawn in: an answer given on another page (the privacy centre's
    // access row, the other section's copy of this page) draws it again; the same state does not.
    auto shown = std::make_shared<State>(accessState(root));
    auto* page = new VeltraneUI::CalendarAccessPage(
        view.context(),
        [&root, shown] {
            *shown = accessState(root);
            return *shown;
        },
        {.onRequestAccess = allow,
         .onOpenSettings = allow,
         .onChooseFolder = [guard, busy, settle] {
             if (!guard || std::exchange(*busy, true))
                 return;
             const auto folder = VeltraneUI::FileDialogs::ask(
                 guard->window(), {.kind = VeltraneUI::FileDialogs::Question::Kind::folder,
                                   .start = calendarFolderStart(guard->controller().settings())});
             if (guard && folder && !folder->isEmpty())
                 if (ShellServices* services = guard->controller().services())
                     services->setCalendarRoot(folder->toStdString());
             *busy = false;
             settle(false);
         },
         .onPickCalendars = [guard] {
             if (guard)
                 guard->controller().replaceTopPush(Push::page(Push::Page::calendarPicker));
         },
         .onNotNow = [guard] {
             if (guard)
                 guard->controller().popPush();
         }},
        parent);
    *slot = page;
    QObject::connect(&view, &RootView::shownDataChanged, page, [&root, slot, shown] {
        if (accessState(root) != *shown)
            refresh(slot);
    });
    return page;
}

QWidget* settingsPage(RootView& view, const std::string& raw, QWidget* parent)
{
    const auto destination = VeltraneUI::SettingsIndexModel::destination(raw);
    if (!destination)
        return nullptr;
    RootController& root = view.controller();
    SettingsStore& settings = root.settings();
    VeltraneUI::PageContext& context = view.context();
    const QPointer<RootController> guard(&root);
    const auto push = [guard](Push target) {
        return [guard, target] {
            if (guard)
                guard->push(target);
        };
    };
    switch (*destination) {
    case Destination::general: return new VeltraneUI::GeneralSettingsPage(context, prefsBinding(settings), parent);
    case Destination::calendarSettings:
        return new VeltraneUI::CalendarSettingsPage(context, prefsBinding(settings), push(Push::settings("dataNotes")), parent);
    case Destination::notifications: {
        auto slot = std::make_shared<QPointer<VeltraneUI::SettingsListPage>>();
        auto busy = std::make_shared<bool>(false);
        auto shownDenied = std::make_shared<bool>(false);
        const QPointer<RootView> viewGuard(&view);
        auto* page = new VeltraneUI::NotificationSettingsPage(
            context, prefsBinding(settings),
            [&root, shownDenied] {
                *shownDenied = root.notificationsDenied();
                return *shownDenied;
            },
            [guard, viewGuard, slot, busy] {
                // The question is asked again; a tap while it is up does nothing.
                if (!guard || std::exchange(*busy, true))
                    return;
                guard->allowNotificationsAgain([viewGuard, slot, busy] {
                    *busy = false;
                    refresh(slot);
                    if (viewGuard)
                        viewGuard->refreshStores();
                });
            },
            push(Push::page(Push::Page::astroAlerts)), parent);
        if (view.hasSettingsPage("appNotifications"))
            page->setAppNotificationsLink(std::string(VeltraneUI::NotificationStrings::sectionTitle(context.language())),
                                          push(Push::settings("appNotifications")));
        *slot = page;
        // An answer given elsewhere (a reminder's Open Settings, saving an event with an alert) shows
        // here at once; the same answer does not draw the page again under the user.
        const auto followAnswer = [&root, slot, shownDenied] {
            if (root.notificationsDenied() != *shownDenied)
                refresh(slot);
        };
        QObject::connect(&view, &RootView::shownDataChanged, page, followAnswer);
        QObject::connect(&root, &RootController::stateChanged, page, followAnswer);
        return page;
    }
    case Destination::appearance:
        return new VeltraneUI::AppearanceSettingsPage(context, prefsBinding(settings), push(Push::page(Push::Page::themes)), parent);
    case Destination::region:
        return new VeltraneUI::RegionSettingsPage(
            context,
            {[&settings] { return settings.region(); },
             [&settings](const VeltraneUI::Region& region) {
                 settings.setRegionCode(VeltraneUI::codeForRegion(region, settings.regionCode()));
             }},
            [&settings]() -> std::optional<std::string> {
                const auto name = VeltraneUI::SettingsCopy::overseasCountryName(settings.regionCode(), settings.language());
                return name ? std::optional<std::string>(*name) : std::nullopt;
            },
            push(Push::page(Push::Page::country)), parent);
    case Destination::language:
        return new VeltraneUI::LanguageSettingsPage(
            context,
            {[&settings] { return settings.language(); },
             [&settings](const VeltraneUI::Language& language) { settings.setLanguage(language); }},
            {[&settings] { return settings.followsSystemLanguage(); },
             [&settings](const bool& follows) { settings.setFollowsSystemLanguage(follows); }},
            [] { return VeltraneUI::deviceDefaultLanguage(); }, parent);
    case Destination::systemCalendar:
        // There is no system settings application to send the user to: the access page itself.
        return calendarAccessPage(view, parent);
    default: return nullptr;
    }
}

} // namespace

void addSettingsPages(RootPages& pages, RootView& view)
{
    pages.more = [&view](QWidget* parent) -> QWidget* {
        RootController& root = view.controller();
        const QPointer<RootController> guard(&root);
        const auto rows = [&root, &view] {
            const SettingsStore& settings = root.settings();
            const VeltraneUI::Language language = settings.language();
            return VeltraneUI::SettingsIndexModel::rows(
                VeltraneUI::CalendarAccess::showsDegradedRow(accessState(root)),
                VeltraneUI::SettingsCopy::regionName(settings.region(), language),
                VeltraneUI::SettingsCopy::languageName(language, language),
                VeltraneUI::SettingsIndexModel::allDestinations(), language, view.inboxUnread(),
                accessState(root) == State::restricted);
        };
        // What the rows were last drawn from: the same rows are not drawn again under the user.
        auto shown = std::make_shared<std::vector<VeltraneUI::SettingsIndexModel::Row>>();
        auto* index = new VeltraneUI::SettingsIndexView(
            view.context(),
            [rows, shown] {
                *shown = rows();
                return *shown;
            },
            [guard, viewGuard = QPointer<RootView>(&view)](Destination destination) {
                if (!guard)
                    return;
                if (destination == Destination::reportError) {
                    if (viewGuard)
                        reportDayProblem(*viewGuard);
                } else if (destination == Destination::systemCalendar)
                    guard->push(Push::page(Push::Page::calendarAccess));
                else
                    guard->push(Push::settings(std::string(VeltraneUI::SettingsIndexModel::rawValue(destination))));
            },
            parent);
        index->setObjectName("settingsIndex");
        // The inbox's count and the access row follow the data in place.
        QObject::connect(&view, &RootView::shownDataChanged, index, [index, rows, shown] {
            if (rows() != *shown)
                index->refresh();
        });
        // Its rows follow the settings and the access state whenever the section comes up.
        QObject::connect(&root, &RootController::stateChanged, index, [&root, index] {
            const RootState& state = root.state();
            const auto path = state.paths.find(RootTab::more);
            if (state.tab == RootTab::more && (path == state.paths.end() || path->second.empty()))
                index->refresh();
        });
        return index;
    };
    pages.settings = [&view](const std::string& destination, QWidget* parent) {
        return settingsPage(view, destination, parent);
    };
    pages.pages[Push::Page::themes] = [&view](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        SettingsStore& settings = view.controller().settings();
        return new VeltraneUI::ThemeGalleryPage(view.context(), VeltraneUI::ThemeGallery::Kind::themes,
                                                {[&settings] { return settings.themeKey(); },
                                                 [&settings](const std::string& key) { settings.setThemeKey(key); }},
                                                parent);
    };
    pages.pages[Push::Page::country] = [&view](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        SettingsStore& settings = view.controller().settings();
        return new VeltraneUI::CountrySettingsPage(
            view.context(),
            {[&settings] { return settings.regionCode(); },
             [&settings](const VeltraneUI::RegionCode& code) { settings.setRegionCode(code); }},
            parent);
    };
    pages.pages[Push::Page::calendarAccess] = [&view](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        return calendarAccessPage(view, parent);
    };
    pages.pages[Push::Page::calendarPicker] = [&view](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        RootController& root = view.controller();
        const QPointer<RootView> guard(&view);
        const auto calendars = [&root] {
            return root.services() ? root.services()->pickerCalendars() : std::vector<VeltraneUI::PickerCalendar>{};
        };
        auto shown = std::make_shared<std::vector<VeltraneUI::PickerCalendar>>();
        auto* page = new VeltraneUI::CalendarPickerPage(
            view.context(),
            [calendars, shown] {
                *shown = calendars();
                return *shown;
            },
            {[&root] { return root.services() ? root.services()->selectedCalendarIDs() : std::set<std::string>{}; },
             [guard](const std::set<std::string>& ids) {
                 if (!guard || !guard->controller().services())
                     return;
                 guard->controller().services()->setSelectedCalendarIDs(ids);
                 guard->refreshStores();   // the mirrored events show at once
             }},
            [guard] {
                if (guard)
                    guard->controller().popPush();
            },
            parent);
        // Calendars that come or go in the folder show; the same list is not drawn again under the user.
        QObject::connect(&view, &RootView::shownDataChanged, page, [page, calendars, shown] {
            if (calendars() != *shown)
                page->refresh();
        });
        return page;
    };
}

} // namespace Veltrane

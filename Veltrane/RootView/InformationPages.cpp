#include "RootView/InformationPages.h"

#include "RootView/DayPane.h"
#include "RootView/SkyEntry.h"
#include "Stores/CityStore.h"
#include "Stores/EventStore.h"
#include "Stores/LocationService.h"
#include "Stores/ReminderStore.h"
#include "Shell/VersionTexts.h"
#include "Stores/SettingsStore.h"

#include "Information/LocalDataInventory.h"
#include "Information/PrivacyCopy.h"
#include "Information/SourceCopy.h"
#include "InformationViews/InformationListView.h"
#include "InformationViews/LocalDataInventoryPage.h"
#include "InformationViews/OpenSourceLicencesPage.h"
#include "InformationViews/PrivacyCentrePage.h"
#include "InformationViews/SourcePage.h"
#include "InformationViews/StaticInfoPage.h"
#include "Kit/QtText.h"
#include "Today/FeedbackComposer.h"

#include <Platform/Defaults.h>
#include <Platform/SystemCalendarStore.h>

#include <QDesktopServices>

#include <algorithm>

namespace Veltrane {

namespace {

using Permission = VeltraneUI::PrivacyCentre::PermissionState;

Permission notificationPermission(VeltraneUI::NotificationPermissionState state)
{
    switch (state) {
    case VeltraneUI::NotificationPermissionState::notDetermined: return Permission::notRequested;
    case VeltraneUI::NotificationPermissionState::authorized: return Permission::allowed;
    case VeltraneUI::NotificationPermissionState::denied: return Permission::denied;
    }
    return Permission::notRequested;
}

Permission calendarPermission(VeltraneUI::CalendarAccess::State state)
{
    switch (state) {
    case VeltraneUI::CalendarAccess::State::notDetermined: return Permission::notRequested;
    case VeltraneUI::CalendarAccess::State::authorized: return Permission::allowed;
    case VeltraneUI::CalendarAccess::State::denied: return Permission::denied;
    case VeltraneUI::CalendarAccess::State::restricted: return Permission::restricted;
    }
    return Permission::notRequested;
}

// GeoClue through Qt Positioning: a refused request is an access error (denied); no position source
// at all leaves the service restricted, which this desktop calls unavailable.
Permission locationPermission(const LocationService* location)
{
    if (location == nullptr)
        return Permission::unavailable;
    switch (location->state()) {
    case VeltraneUI::LocationAccess::State::notDetermined: return Permission::notRequested;
    case VeltraneUI::LocationAccess::State::authorized: return Permission::allowed;
    case VeltraneUI::LocationAccess::State::denied: return Permission::denied;
    case VeltraneUI::LocationAccess::State::restricted: return Permission::unavailable;
    }
    return Permission::unavailable;
}

std::vector<VeltraneUI::LocalDataInventory::StoredFile> storedFiles()
{
    return VeltraneUI::LocalDataInventory::storedFiles(Platform::Defaults::groupContainer(),
                                                       Platform::Defaults::standard().file().parent_path());
}

std::function<void()> problemReport(RootView& view)
{
    return [&view] { reportDayProblem(view); };
}

} // namespace

void reportDayProblem(RootView& view)
{
    RootController& root = view.controller();
    DayPane::reportProblem(root.state().date, root.settings().regionCode(), view.context().language(), view.window(),
                           &DayPane::openMail);
}

void addInformationPages(RootPages& pages, RootView& view, SkyEntry& sky, LinkOpener open)
{
    if (!open)
        open = [](const QUrl& url) { return QDesktopServices::openUrl(url); };
    RootController& root = view.controller();
    pages.settingsPages["privacy"] = [&view, &root, &sky, open](QWidget* parent) -> QWidget* {
        VeltraneUI::PrivacyCentre::Permissions permissions{
            .notification = notificationPermission(root.notificationPermission()),
            .location = locationPermission(sky.location()),
            .calendar = calendarPermission(root.scheduleContent().calendarState),
            .calendarFolder = Platform::SystemCalendarStore::configuredRoot(Platform::Defaults::standard()).string(),
            .notificationServiceMissing = root.notificationServiceMissing(),
        };
        VeltraneUI::PrivacyCentreActions actions{
            .onDataInventory = [&root] { root.push(Push::page(Push::Page::dataInventory)); },
            .onLicences = [&root] { root.push(Push::page(Push::Page::licences)); },
            .onExport = [&root] { root.change([](RootState& s) { s.showingExport = true; }); },
            .onImport = [&root] { root.change([](RootState& s) { s.showingImport = true; }); },
            // Where the notification answer is changed: the system's settings when the app has a way
            // there, else the app's own notification settings, which ask the question again.
            .onNotificationSettings = view.pages().openSystemSettings
                                          ? view.pages().openSystemSettings
                                          : std::function<void()>([&root] { root.push(Push::settings("notifications")); }),
            .onCalendarAccess = [&root] { root.push(Push::page(Push::Page::calendarAccess)); },
            .onOpenLink = [open](const std::string& url) { open(QUrl(QString::fromStdString(url))); },
        };
        return new VeltraneUI::PrivacyCentrePage(view.context(), std::move(permissions), std::move(actions), parent);
    };
    pages.settingsPages["sources"] = [&view](QWidget* parent) -> QWidget* {
        return new VeltraneUI::SourcePage(view.context(), std::string(VeltraneUI::FeedbackComposer::recipient),
                                          problemReport(view), parent);
    };
    for (const auto kind : {VeltraneUI::StaticInfoPage::Kind::about, VeltraneUI::StaticInfoPage::Kind::dataNotes}) {
        const char* destination = kind == VeltraneUI::StaticInfoPage::Kind::about ? "about" : "dataNotes";
        pages.settingsPages[destination] = [&view, &root, kind](QWidget* parent) -> QWidget* {
            VeltraneUI::StaticInfoActions actions{
                .onSources = [&root] { root.push(Push::settings("sources")); },
                .onReportError = problemReport(view),
                .onLicences = [&root] { root.push(Push::page(Push::Page::licences)); },
                .onIntroTour = [&root] { root.change([](RootState& s) { s.showingIntroTour = true; }); },
            };
            const auto& deviceCode = view.pages().deviceCode;
            VeltraneUI::InfoCopy::DeviceCode device{
                .code = deviceCode ? deviceCode() : std::nullopt,
                .onlineServiceOn = root.settings().onlineService() == VeltraneUI::OnlineServiceChoice::on,
            };
            return new VeltraneUI::StaticInfoPage(view.context(), kind, VersionTexts::currentAppVersion(),
                                                  std::move(device), std::move(actions), parent);
        };
    }
    pages.pages[Push::Page::dataInventory] = [&view, &root](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        const std::vector<VeltraneUI::EventItem> shown = root.shownEvents();
        const auto mirrored = std::ranges::count(shown, VeltraneUI::EventItem::Source::system, &VeltraneUI::EventItem::source);
        const bool authorized = root.scheduleContent().calendarState == VeltraneUI::CalendarAccess::State::authorized;
        if (!root.events().isLoaded())
            root.events().reload();
        // The counts are what the stores hold: a file a store cannot read has no count, whatever it holds.
        const auto counted = [](const RecordStore& store, std::int64_t count) -> std::optional<std::int64_t> {
            return store.loadFailed() ? std::nullopt : std::optional<std::int64_t>(count);
        };
        const auto local = std::ranges::count(root.events().events(), VeltraneUI::EventItem::Source::local,
                                              &VeltraneUI::EventItem::source);
        const VeltraneUI::LocalDataInventory::Counts counts{
            counted(root.events(), local), counted(root.reminders(), std::ssize(root.reminders().rules())),
            counted(root.cities(), std::ssize(root.cities().cities())), mirrored, authorized};
        auto files = storedFiles();
        return new VeltraneUI::LocalDataInventoryPage(view.context(), counts, std::move(files), parent);
    };
    pages.pages[Push::Page::licences] = [&view](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        return new VeltraneUI::OpenSourceLicencesPage(view.context(), parent);
    };
}

} // namespace Veltrane

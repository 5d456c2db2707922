#include "RootView/InformationPages.h"

#include "RootView/DayPane.h"
#include "RootView/SkyEntry.h"
#include "Stores/CityStore.h"
#include "Stores/EventStore.h"
#include "Stores/LocationService.h"
#include "Stores/ReminderStore.h"
#include "Shell/VersionTexts.h"
#include "Stores/SettingsStore.h"

#include "DayFinder/LatestJob.h"
#include "Information/LocalDataInventory.h"
#include "Information/PrivacyCopy.h"
#include "Information/SourceCopy.h"
#include "InformationViews/InformationListView.h"
#include "InformationViews/LocalDataInventoryPage.h"
#include "InformationViews/OpenSourceLicencesPage.h"
#include "InformationViews/PrivacyCentrePage.h"
#include "InformationViews/SourcePage.h"
#include "InformationViews/StaticInfoPage.h"
#include "Kit/LinkOpening.h"
#include "Kit/QtText.h"
#include "Today/FeedbackComposer.h"

#include <Platform/Defaults.h>
#include <Platform/SystemCalendarStore.h>

#include <QMessageBox>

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
                           &VeltraneUI::LinkOpening::openWithDesktop);
}

void addInformationPages(RootPages& pages, RootView& view, SkyEntry& sky, VeltraneUI::UrlOpener open)
{
    if (!open)
        open = &VeltraneUI::LinkOpening::openWithDesktop;
    RootController& root = view.controller();
    pages.settingsPages["privacy"] = [&view, &root, &sky, open](QWidget* parent) -> QWidget* {
        const auto currentPermissions = [&root, &sky] {
            return VeltraneUI::PrivacyCentre::Permissions{
                notificationPermission(root.notificationPermission()),
                locationPermission(sky.location()),
                calendarPermission(root.scheduleContent().calendarState),
                Platform::SystemCalendarStore::configuredRoot(Platform::Defaults::standard()).string(),
                root.notificationServiceMissing(),
            };
        };
        VeltraneUI::PrivacyCentre::Permissions permissions = currentPermissions();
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
            .onOpenLink = [open, &view](const std::string& url) {
                const QString address = QString::fromStdString(url);
                if (open(QUrl(address)))
                    return;
                const VeltraneUI::Language language = view.context().language();
                QMessageBox* notice = VeltraneUI::LinkOpening::addressNotice(
                    address, VeltraneUI::qText(VeltraneUI::PrivacyCopy::noBrowser(language)),
                    VeltraneUI::qText(VeltraneUI::PrivacyCopy::copyLink(language)), view.window());
                notice->setObjectName(QStringLiteral("linkFallback"));
                notice->open();
            },
        };
        auto* page = new VeltraneUI::PrivacyCentrePage(view.context(), permissions, std::move(actions), parent);
        RootView::rebuildWhenStale(page, [currentPermissions, permissions] { return currentPermissions() != permissions; });
        return page;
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
            const auto currentDevice = [&view, &root] {
                const auto& deviceCode = view.pages().deviceCode;
                return VeltraneUI::InfoCopy::DeviceCode{
                    .code = deviceCode ? deviceCode() : std::nullopt,
                    .onlineServiceOn = root.settings().onlineService() == VeltraneUI::OnlineServiceChoice::on,
                };
            };
            const VeltraneUI::InfoCopy::DeviceCode device = currentDevice();
            auto* page = new VeltraneUI::StaticInfoPage(view.context(), kind, VersionTexts::currentAppVersion(), device,
                                                        std::move(actions), parent);
            RootView::rebuildWhenStale(page, [currentDevice, device] {
                const VeltraneUI::InfoCopy::DeviceCode now = currentDevice();
                return now.code != device.code || now.onlineServiceOn != device.onlineServiceOn;
            });
            return page;
        };
    }
    pages.pages[Push::Page::dataInventory] = [&view, &root](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        if (!root.events().isLoaded())
            root.events().reload();
        const auto currentCounts = [&root] {
            const std::vector<VeltraneUI::EventItem> shown = root.shownEvents();
            const auto mirrored = std::ranges::count(shown, VeltraneUI::EventItem::Source::system, &VeltraneUI::EventItem::source);
            const bool authorized = root.scheduleContent().calendarState == VeltraneUI::CalendarAccess::State::authorized;
            // The counts are what the stores hold: a file a store cannot read has no count, whatever it holds.
            const auto counted = [](const RecordStore& store, std::int64_t count) -> std::optional<std::int64_t> {
                return store.loadFailed() ? std::nullopt : std::optional<std::int64_t>(count);
            };
            const auto local = std::ranges::count(root.events().events(), VeltraneUI::EventItem::Source::local,
                                                  &VeltraneUI::EventItem::source);
            return VeltraneUI::LocalDataInventory::Counts{
                counted(root.events(), local), counted(root.reminders(), std::ssize(root.reminders().rules())),
                counted(root.cities(), std::ssize(root.cities().cities())), mirrored, authorized};
        };
        auto* page = new VeltraneUI::LocalDataInventoryPage(view.context(), currentCounts(), storedFiles(), parent);
        // The files come and go with the data (the inbox's file with the online service, the sync's
        // with a round): after each change they are read again off the window's thread, and the page
        // lists them as they are then.
        auto* reading = new VeltraneUI::LatestJob(page);
        QObject::connect(&view, &RootView::shownDataChanged, page, [page, currentCounts, reading] {
            reading->start([page, counts = currentCounts()](const VeltraneUI::LatestJob::Handle&) -> std::function<void()> {
                return [page, counts, files = storedFiles()]() mutable { page->setContent(counts, std::move(files)); };
            });
        });
        return page;
    };
    pages.pages[Push::Page::licences] = [&view](const VeltraneUI::CivilDate&, QWidget* parent) -> QWidget* {
        return new VeltraneUI::OpenSourceLicencesPage(view.context(), parent);
    };
}

} // namespace Veltrane

#include "RootView/SkyEntry.h"

#include "Stores/CityStore.h"
#include "Stores/CurrentZone.h"
#include "Stores/LocationService.h"
#include "Stores/SettingsStore.h"

#include "Kit/PageContext.h"
#include "Sky/CityLibrary.h"
#include "Sky/LocationAccess.h"

#include "Shell/AppCopy.h"

#include "Kit/QtText.h"

#include <QMessageBox>
#include <QProcess>
#include <QStandardPaths>
#include <QWidget>

namespace Veltrane {

namespace {

constexpr int skyMoonForecastDays = 14;
constexpr QSize skyPageSize{520, 720};

} // namespace

SkyEntry::SkyEntry(VeltraneUI::PageContext& context, Services services, QWidget* host)
    : QObject(host), m_context(context), m_services(std::move(services)), m_host(host)
{
    // The one place a settings change leads to a new plan: the page only writes the settings.
    connect(&m_services.settings, &SettingsStore::astroAlertsChanged, this, &SkyEntry::astroAlertsReplanRequested);
    connect(&m_services.cities, &CityStore::citiesChanged, this, &SkyEntry::refreshSunTimes);
    connect(&m_services.cities, &CityStore::primaryCityKeyChanged, this, &SkyEntry::refreshSunTimes);
    connect(&m_services.cities, &CityStore::usesCurrentLocationChanged, this, &SkyEntry::refreshSunTimes);
    if (m_services.location != nullptr) {
        connect(m_services.location, &LocationService::stateChanged, this, &SkyEntry::refreshSunTimes);
        connect(m_services.location, &LocationService::fixChanged, this, &SkyEntry::refreshSunTimes);
    }
}

void SkyEntry::pageWindow(QWidget* page)
{
    page->setParent(m_host, Qt::Window);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(skyPageSize);
    page->show();
    page->raise();
}

VeltraneUI::City SkyEntry::primaryCity() const
{
    if (auto city = VeltraneUI::CityLibrary::city(m_services.cities.primaryCityKey()))
        return *city;
    return VeltraneUI::LocationAccess::fallbackCity(m_services.settings.regionCode());
}

VeltraneUI::LocationAccess::State SkyEntry::locationState() const
{
    if (m_services.location == nullptr || !m_services.location->hasBackend())
        return VeltraneUI::LocationAccess::State::denied;
    return m_services.location->state();
}

VeltraneUI::TodayScreen::SunPlace SkyEntry::sunPlace() const
{
    using VeltraneUI::LocationAccess::PrimarySource;
    using VeltraneUI::LocationAccess::State;
    VeltraneUI::TodayScreen::SunPlace place{.city = primaryCity(), .access = locationState()};
    const bool wantsLive = m_services.cities.usesCurrentLocation();
    const auto coordinate = m_services.location ? m_services.location->coordinate() : std::nullopt;
    if (wantsLive && place.access == State::authorized && coordinate) {
        place.city->latitude = coordinate->latitude;
        place.city->longitude = coordinate->longitude;
        place.city->timeZoneID = currentZoneID();
        place.source = PrimarySource::currentLocation;
    }
    place.fixFailed = wantsLive && m_services.location && m_services.location->fix().failed;
    return place;
}

void SkyEntry::useCurrentLocation(QWidget* over)
{
    using VeltraneUI::LocationAccess::State;
    m_services.cities.setUsesCurrentLocation(true);
    switch (locationState()) {
    case State::denied:
    case State::restricted: openLocationSettings(over); break;
    case State::authorized: m_services.location->requestFix(); break;
    case State::notDetermined: m_services.location->requestAuthorization(); break;
    }
}

void SkyEntry::openLocationSettings(QWidget* over)
{
    const VeltraneUI::Language language = m_context.language();
    const bool hasService = m_services.location != nullptr && m_services.location->hasBackend();
    if (hasService) {
        // The desktops that have a page for location access: GNOME's privacy page, KDE's.
        struct SettingsApp {
            const char* program;
            QStringList arguments;
        };
        for (const SettingsApp& app : {SettingsApp{"gnome-control-center", {QStringLiteral("location")}},
                                       SettingsApp{"systemsettings", {QStringLiteral("kcm_location")}}}) {
            const QString program = QStandardPaths::findExecutable(QString::fromLatin1(app.program));
            if (!program.isEmpty() && QProcess::startDetached(program, app.arguments))
                return;
        }
    }
    auto* notice = new QMessageBox(over ? over->window() : m_host);
    notice->setObjectName(QStringLiteral("locationSettingsNotice"));
    notice->setAttribute(Qt::WA_DeleteOnClose);
    notice->setIcon(QMessageBox::Information);
    notice->setTextFormat(Qt::PlainText);
    notice->setText(VeltraneUI::qText(hasService ? AppCopy::locationSettingsHelp(language) : AppCopy::noLocationService(language)));
    notice->addButton(QMessageBox::Ok);
    notice->setWindowModality(Qt::WindowModal);
    notice->open();
}

VeltraneUI::SunTimesPageInputs SkyEntry::sunTimesInputs() const
{
    using VeltraneUI::LocationAccess::PrimarySource;
    VeltraneUI::SunTimesPageInputs inputs{
        .date = m_services.today(),
        .primaryCity = primaryCity(),
        .primarySource = m_services.cities.usesCurrentLocation() ? PrimarySource::currentLocation : PrimarySource::pickedCity,
        .savedCities = m_services.cities.cities(),
        .clockStyle = m_services.settings.prefs().clockStyle,
    };
    inputs.locationState = locationState();
    if (m_services.location != nullptr) {
        inputs.locationFixFailed = m_services.location->fix().failed;
        if (const auto coordinate = m_services.location->coordinate())
            inputs.liveCoordinate = VeltraneUI::LiveCoordinate{coordinate->latitude, coordinate->longitude, currentZoneID()};
    }
    return inputs;
}

void SkyEntry::refreshSunTimes()
{
    if (m_sunTimes)
        m_sunTimes->setInputs(sunTimesInputs());
}

void SkyEntry::follow(Push::Page page)
{
    if (m_links.open) {
        m_links.open(page);
        return;
    }
    if (page == Push::Page::astroAlerts)
        showAstroAlerts();
}

void SkyEntry::pickCity(VeltraneUI::CityPickerMode mode)
{
    if (m_links.pickCity)
        m_links.pickCity(mode);
    else
        openCityPicker(mode);
}

VeltraneUI::SunTimesPage* SkyEntry::sunTimesPage(const VeltraneUI::CivilDate& date, QWidget* parent)
{
    VeltraneUI::SunTimesPage* page = buildSunTimesPage(date, parent);
    // The page shows the places as they are now: a city picked or added, the current location asked
    // for, a new fix or answer, the clock style, each while it stays open.
    const auto follow = [this, page, date] {
        VeltraneUI::SunTimesPageInputs inputs = sunTimesInputs();
        inputs.date = date;
        page->setInputs(std::move(inputs));
    };
    for (auto signal : {&CityStore::citiesChanged, &CityStore::primaryCityKeyChanged, &CityStore::usesCurrentLocationChanged})
        connect(&m_services.cities, signal, page, follow);
    connect(&m_services.settings, &SettingsStore::prefsChanged, page, follow);
    if (m_services.location != nullptr) {
        connect(m_services.location, &LocationService::stateChanged, page, follow);
        connect(m_services.location, &LocationService::fixChanged, page, follow);
    }
    return page;
}

VeltraneUI::SunTimesPage* SkyEntry::buildSunTimesPage(const VeltraneUI::CivilDate& date, QWidget* parent)
{
    VeltraneUI::SunTimesPageActions actions{
        .onUseCurrentLocation = [this] { useCurrentLocation(m_host); },
        .onOpenSystemSettings = [this] { openLocationSettings(m_host); },
        .onAddCity = [this] { pickCity(VeltraneUI::CityPickerMode::add); },
        .onRemoveCity = [this](const std::string& key) { m_services.cities.remove(key); },
        .onPickCity = [this] { pickCity(VeltraneUI::CityPickerMode::primary); },
        .onAstronomyAlerts = [this] { follow(Push::Page::astroAlerts); },
    };
    VeltraneUI::SunTimesPageInputs inputs = sunTimesInputs();
    inputs.date = date;
    return new VeltraneUI::SunTimesPage(m_context, std::move(inputs), std::move(actions), parent);
}

void SkyEntry::refreshAstroAlerts(VeltraneUI::AstroAlertsPage& page) const
{
    // The same values draw nothing again under the user.
    if (m_services.permission && m_services.permission() != page.permission())
        page.setPermission(m_services.permission());
    if (m_services.today && m_services.today() != page.today())
        page.setToday(m_services.today());
}

void SkyEntry::refreshMoonPhases(VeltraneUI::MoonPhasePage& page) const
{
    VeltraneUI::MoonPhasePageInputs inputs = page.inputs();
    const bool isToday = !m_services.today || m_services.today() == inputs.today;
    if (isToday == inputs.isToday)
        return;
    inputs.isToday = isToday;
    page.setInputs(inputs);
}

VeltraneUI::MoonPhasePage* SkyEntry::moonPhasesPage(const VeltraneUI::CivilDate& date, QWidget* parent)
{
    const bool isToday = !m_services.today || m_services.today() == date;
    return new VeltraneUI::MoonPhasePage(m_context, {.today = date, .forecastDays = skyMoonForecastDays, .isToday = isToday},
                                         [this] { follow(Push::Page::astroAlerts); }, parent);
}

VeltraneUI::AstroAlertsPage* SkyEntry::astroAlertsPage(QWidget* parent)
{
    VeltraneUI::AstroAlertsBinding binding{
        .get = [this] { return m_services.settings.astroAlerts(); },
        .set = [this](const VeltraneUI::AstroAlerts::Settings& settings) { m_services.settings.setAstroAlerts(settings); },
    };
    const auto permission = m_services.permission ? m_services.permission()
                                                  : VeltraneUI::NotificationPermissionState::notDetermined;
    // Turning an alert on asks for notifications (the desktop keeps no setting for them, so "Open
    // Settings" asks again too); the page then shows the answer.
    auto shown = std::make_shared<QPointer<VeltraneUI::AstroAlertsPage>>();
    const auto settle = [this, shown] {
        if (!m_services.askPermission)
            return;
        m_services.askPermission([this, shown] {
            if (*shown && m_services.permission)
                (*shown)->setPermission(m_services.permission());
        });
    };
    auto* page = new VeltraneUI::AstroAlertsPage(m_context, std::move(binding), m_services.today(), permission,
                                                 {.onOpenSystemSettings = settle, .onRequestPermission = settle}, parent);
    *shown = page;
    return page;
}

VeltraneUI::SunTimesPage* SkyEntry::showSunTimes()
{
    if (m_sunTimes) {
        m_sunTimes->raise();
        return m_sunTimes;
    }
    m_sunTimes = buildSunTimesPage(m_services.today());
    pageWindow(m_sunTimes);
    return m_sunTimes;
}

VeltraneUI::MoonPhasePage* SkyEntry::showMoonPhases()
{
    if (m_moon) {
        m_moon->raise();
        return m_moon;
    }
    m_moon = moonPhasesPage(m_services.today());
    pageWindow(m_moon);
    return m_moon;
}

VeltraneUI::AstroAlertsPage* SkyEntry::showAstroAlerts()
{
    if (m_alerts) {
        m_alerts->raise();
        return m_alerts;
    }
    m_alerts = astroAlertsPage();
    pageWindow(m_alerts);
    return m_alerts;
}

VeltraneUI::CityPickerSheet* SkyEntry::cityPickerSheet(VeltraneUI::CityPickerMode mode, QWidget* parent,
                                                       VeltraneUI::CityPickerActions actions)
{
    VeltraneUI::CityPickerChoice choice{.mode = mode, .regionCode = m_services.settings.regionCode()};
    for (const auto& city : m_services.cities.cities())
        choice.takenKeys.insert(city.key);
    choice.primaryCityKey = primaryCity().key;
    return new VeltraneUI::CityPickerSheet(m_context, std::move(choice), std::move(actions), parent);
}

VeltraneUI::CityPickerSheet* SkyEntry::openCityPicker(VeltraneUI::CityPickerMode mode)
{
    if (m_picker)
        return m_picker;
    QWidget* over = m_sunTimes ? static_cast<QWidget*>(m_sunTimes) : m_host;
    m_picker = cityPickerSheet(mode, over,
                               {.onPick = [this, mode](const VeltraneUI::City& city) { applyCityPick(mode, city); },
                                .onCancel = [this] { m_picker->reject(); }});
    m_picker->setAttribute(Qt::WA_DeleteOnClose);
    m_picker->open();
    return m_picker;
}

void SkyEntry::applyCityPick(VeltraneUI::CityPickerMode mode, const VeltraneUI::City& city)
{
    if (mode == VeltraneUI::CityPickerMode::add) {
        (void)m_services.cities.add(city);   // refused at the limit; the picker shows why beforehand
    } else {
        m_services.cities.setPrimaryCityKey(city.key);
        m_services.cities.setUsesCurrentLocation(false);
    }
    if (m_picker)
        m_picker->accept();
}

} // namespace Veltrane

#include "SkyEntry.h"

#include "Stores/CityStore.h"
#include "Stores/CurrentZone.h"
#include "Stores/LocationService.h"
#include "Stores/SettingsStore.h"

#include "Kit/PageContext.h"
#include "Sky/CityLibrary.h"
#include "Sky/LocationAccess.h"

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

QWidget* SkyEntry::pageWindow(QWidget* page)
{
    page->setParent(m_host, Qt::Window);
    page->setAttribute(Qt::WA_DeleteOnClose);
    page->resize(skyPageSize);
    page->show();
    page->raise();
    return page;
}

VeltraneUI::City SkyEntry::primaryCity() const
{
    if (auto city = VeltraneUI::CityLibrary::city(m_services.cities.primaryCityKey()))
        return *city;
    return VeltraneUI::LocationAccess::fallbackCity(m_services.settings.regionCode());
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
    if (m_services.location != nullptr) {
        inputs.locationState = m_services.location->state();
        inputs.locationFixFailed = m_services.location->fix().failed;
        if (const auto coordinate = m_services.location->coordinate())
            inputs.liveCoordinate = VeltraneUI::LiveCoordinate{coordinate->latitude, coordinate->longitude, currentZoneID()};
    } else {
        inputs.locationState = VeltraneUI::LocationAccess::State::restricted;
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
    VeltraneUI::SunTimesPageActions actions{
        .onUseCurrentLocation =
            [this] {
                m_services.cities.setUsesCurrentLocation(true);
                if (m_services.location == nullptr)
                    return;
                if (m_services.location->state() == VeltraneUI::LocationAccess::State::notDetermined)
                    m_services.location->requestAuthorization();
                else
                    m_services.location->requestFix();
            },
        // The desktop has no one settings page for location; the desktop's own settings app is the user's.
        .onOpenSystemSettings = [] {},
        .onAddCity = [this] { pickCity(VeltraneUI::CityPickerMode::add); },
        .onRemoveCity = [this](const std::string& key) { m_services.cities.remove(key); },
        .onPickCity = [this] { pickCity(VeltraneUI::CityPickerMode::primary); },
        .onAstronomyAlerts = [this] { follow(Push::Page::astroAlerts); },
    };
    VeltraneUI::SunTimesPageInputs inputs = sunTimesInputs();
    inputs.date = date;
    return new VeltraneUI::SunTimesPage(m_context, std::move(inputs), std::move(actions), parent);
}

VeltraneUI::MoonPhasePage* SkyEntry::moonPhasesPage(const VeltraneUI::CivilDate& date, QWidget* parent)
{
    return new VeltraneUI::MoonPhasePage(m_context, {.today = date, .forecastDays = skyMoonForecastDays},
                                         [this] { follow(Push::Page::astroAlerts); }, parent);
}

VeltraneUI::AstroAlertsPage* SkyEntry::astroAlertsPage(QWidget* parent)
{
    VeltraneUI::AstroAlertsBinding binding{
        .get = [this] { return m_services.settings.astroAlerts(); },
        .set = [this](const VeltraneUI::AstroAlerts::Settings& settings) { m_services.settings.setAstroAlerts(settings); },
    };
    // The notification permission is the scheduler's to read; until it lands the page shows the
    // state in which nothing has been asked yet.
    return new VeltraneUI::AstroAlertsPage(m_context, std::move(binding), m_services.today(),
                                           VeltraneUI::NotificationPermissionState::notDetermined, {}, parent);
}

VeltraneUI::SunTimesPage* SkyEntry::showSunTimes()
{
    if (m_sunTimes) {
        m_sunTimes->raise();
        return m_sunTimes;
    }
    m_sunTimes = sunTimesPage(m_services.today());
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

#pragma once

#include <QObject>
#include <QPointer>

#ifndef Q_MOC_RUN
#include "SkyPages/AstroAlertsPage.h"
#include "SkyPages/CityPickerSheet.h"
#include "SkyPages/MoonPhasePage.h"
#include "SkyPages/SunTimesPage.h"
#include "Today/TodayScreen.h"
#endif

#include "Shell/RootNavigation.h"

#include <functional>

namespace Veltrane {

class CityStore;
class LocationService;
class SettingsStore;

// The sun-times, moon-phase and sky-alert pages and the city picker, opened from the window until its
// root view has navigation: each page is built from the stores, its requests go back to them, and a
// change of the sky-alert settings asks once for a new notification plan.
class SkyEntry : public QObject {
    Q_OBJECT
public:
    struct Services {
        CityStore& cities;
        SettingsStore& settings;
        LocationService* location = nullptr;   // none: no positioning on this desktop
        std::function<VeltraneUI::CivilDate()> today;
        // The notification permission the sky-alert page shows, and the question when an alert is
        // turned on; none: undecided, and nothing is asked.
        std::function<VeltraneUI::NotificationPermissionState()> permission;
        std::function<void(std::function<void()> answered)> askPermission;
    };

    // Where the pages' links lead while the pages live on the root view's stacks; unset, they open
    // the pages in windows of their own.
    struct Links {
        std::function<void(Push::Page)> open;                        // sun times, moon phases, sky alerts
        std::function<void(VeltraneUI::CityPickerMode)> pickCity;   // the picker as a sheet of the window
    };

    SkyEntry(VeltraneUI::PageContext& context, Services services, QWidget* host);

    void setLinks(Links links) { m_links = std::move(links); }
    // The pages themselves, for a day, without a window of their own. The sun-times page follows the
    // cities, the location and the clock style while it lives.
    [[nodiscard]] VeltraneUI::SunTimesPage* sunTimesPage(const VeltraneUI::CivilDate& date, QWidget* parent = nullptr);
    [[nodiscard]] VeltraneUI::MoonPhasePage* moonPhasesPage(const VeltraneUI::CivilDate& date, QWidget* parent = nullptr);
    [[nodiscard]] VeltraneUI::AstroAlertsPage* astroAlertsPage(QWidget* parent = nullptr);
    // A page built here takes the answer on notifications and today as they are now: the answer may
    // have come from elsewhere, and midnight may have passed since it was built.
    void refreshAstroAlerts(VeltraneUI::AstroAlertsPage& page) const;
    void refreshMoonPhases(VeltraneUI::MoonPhasePage& page) const;
    // The picker over `parent`; `onPick` stores the pick, and the caller closes the sheet.
    [[nodiscard]] VeltraneUI::CityPickerSheet* cityPickerSheet(VeltraneUI::CityPickerMode mode, QWidget* parent,
                                                             VeltraneUI::CityPickerActions actions);

    // Each opens its page in a window of its own over the host (or raises the one already open).
    VeltraneUI::SunTimesPage* showSunTimes();
    VeltraneUI::MoonPhasePage* showMoonPhases();
    VeltraneUI::AstroAlertsPage* showAstroAlerts();
    // Window-modal over the sun-times page (or the host); a pick is stored and closes it.
    VeltraneUI::CityPickerSheet* openCityPicker(VeltraneUI::CityPickerMode mode);

    [[nodiscard]] VeltraneUI::SunTimesPageInputs sunTimesInputs() const;
    [[nodiscard]] VeltraneUI::City primaryCity() const;
    // The today screen's sun card: the chosen city (the live fix in its place while that is used),
    // where it came from and what the desktop allows.
    [[nodiscard]] VeltraneUI::TodayScreen::SunPlace sunPlace() const;
    // The location access shown: a desktop without a positioning service reads as access turned off,
    // never as a restriction the user did not set.
    [[nodiscard]] VeltraneUI::LocationAccess::State locationState() const;
    // "Use current location": asks, reads or sends the user to the settings, after the state; the
    // wish is kept in every case.
    void useCurrentLocation(QWidget* over);
    // "Open Settings" for location: the desktop's location settings when one can be started, else a
    // notice over `over` that says what to turn on.
    void openLocationSettings(QWidget* over);
    [[nodiscard]] VeltraneUI::CityPickerSheet* cityPicker() const { return m_picker; }
    [[nodiscard]] LocationService* location() const noexcept { return m_services.location; }

signals:
    // The sky-alert settings changed: the notification planner re-plans.
    void astroAlertsReplanRequested();

private:
    void refreshSunTimes();
    [[nodiscard]] VeltraneUI::SunTimesPage* buildSunTimesPage(const VeltraneUI::CivilDate& date, QWidget* parent = nullptr);
    void applyCityPick(VeltraneUI::CityPickerMode mode, const VeltraneUI::City& city);
    void pageWindow(QWidget* page);
    void follow(Push::Page page);
    void pickCity(VeltraneUI::CityPickerMode mode);

    VeltraneUI::PageContext& m_context;
    Services m_services;
    QWidget* const m_host;
    QPointer<VeltraneUI::SunTimesPage> m_sunTimes;
    QPointer<VeltraneUI::MoonPhasePage> m_moon;
    QPointer<VeltraneUI::AstroAlertsPage> m_alerts;
    QPointer<VeltraneUI::CityPickerSheet> m_picker;
    Links m_links;
};

} // namespace Veltrane

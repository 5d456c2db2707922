#pragma once

#include <QObject>
#include <QPointer>

#ifndef Q_MOC_RUN
#include "SkyPages/AstroAlertsPage.h"
#include "SkyPages/CityPickerSheet.h"
#include "SkyPages/MoonPhasePage.h"
#include "SkyPages/SunTimesPage.h"
#endif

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
    };

    SkyEntry(VeltraneUI::PageContext& context, Services services, QWidget* host);

    // Each opens its page in a window of its own over the host (or raises the one already open).
    VeltraneUI::SunTimesPage* showSunTimes();
    VeltraneUI::MoonPhasePage* showMoonPhases();
    VeltraneUI::AstroAlertsPage* showAstroAlerts();
    // Window-modal over the sun-times page (or the host); a pick is stored and closes it.
    VeltraneUI::CityPickerSheet* openCityPicker(VeltraneUI::CityPickerMode mode);

    [[nodiscard]] VeltraneUI::SunTimesPageInputs sunTimesInputs() const;
    [[nodiscard]] VeltraneUI::City primaryCity() const;
    [[nodiscard]] VeltraneUI::CityPickerSheet* cityPicker() const { return m_picker; }

signals:
    // The sky-alert settings changed: the notification planner re-plans.
    void astroAlertsReplanRequested();

private:
    void refreshSunTimes();
    void applyCityPick(VeltraneUI::CityPickerMode mode, const VeltraneUI::City& city);
    [[nodiscard]] QWidget* pageWindow(QWidget* page);

    VeltraneUI::PageContext& m_context;
    Services m_services;
    QWidget* const m_host;
    QPointer<VeltraneUI::SunTimesPage> m_sunTimes;
    QPointer<VeltraneUI::MoonPhasePage> m_moon;
    QPointer<VeltraneUI::AstroAlertsPage> m_alerts;
    QPointer<VeltraneUI::CityPickerSheet> m_picker;
};

} // namespace Veltrane

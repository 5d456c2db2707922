#pragma once

#include "SkyPages/SkyListPage.h"

#include "Foundation/Language.h"
#include "Sky/AstroAlerts.h"

#include <functional>
#include <string_view>

namespace VeltraneUI {

// The stored sky-alert settings as the page reads and writes them: the owner's setter stores them and
// starts a new notification plan.
struct AstroAlertsBinding {
    std::function<AstroAlerts::Settings()> get;
    std::function<void(const AstroAlerts::Settings&)> set;
};

struct AstroAlertsPageActions {
    std::function<void()> onOpenSystemSettings;
    std::function<void()> onRequestPermission;
};

// The settings of the sky alerts: the three kinds switched on and off, one lead for all, and the
// notes on permission, capacity and how permission is asked for. It stores nothing itself; every
// render reads the binding anew.
class AstroAlertsPage : public SkyListPage {
    Q_OBJECT
public:
    AstroAlertsPage(PageContext& context, AstroAlertsBinding settings, CivilDate today,
                    NotificationPermissionState permission, AstroAlertsPageActions actions, QWidget* parent = nullptr);

    void setPermission(NotificationPermissionState permission);
    void setToday(const CivilDate& today);
    [[nodiscard]] NotificationPermissionState permission() const noexcept { return m_permission; }
    [[nodiscard]] const CivilDate& today() const noexcept { return m_today; }
    // The row taps: switch a kind, choose a lead.
    void toggle(CalendarCore::AstronomicalEvent::Kind kind);
    void chooseLead(AstroAlerts::Lead lead);

    [[nodiscard]] static std::string_view titleText(Language language);
    [[nodiscard]] static std::string_view eventsHeader(Language language);
    [[nodiscard]] static std::string_view leadHeader(Language language);
    [[nodiscard]] static std::string_view stateWord(bool on, Language language);
    [[nodiscard]] static std::string_view leadLabel(AstroAlerts::Lead lead, Language language);
    [[nodiscard]] static std::string_view openSettingsText(Language language);
    // The notes as stored, with their hard line breaks; shown reflowed.
    [[nodiscard]] static std::string_view deniedNote(Language language);
    [[nodiscard]] static std::string_view leadNote(Language language);
    [[nodiscard]] static std::string_view rollingNote(Language language);
    [[nodiscard]] static std::string_view localNotificationNote(Language language);

protected:
    void build(ThemedListView& list) override;

private:
    AstroAlertsBinding m_settings;
    CivilDate m_today;
    NotificationPermissionState m_permission;
    AstroAlertsPageActions m_actions;
};

} // namespace VeltraneUI

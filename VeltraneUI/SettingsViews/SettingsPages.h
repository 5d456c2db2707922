#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/Region.h"
#include "Foundation/RegionCode.h"
#include "Settings/CalendarAccess.h"
#include "Settings/SettingsIndexModel.h"
#include "Settings/ThemeGallery.h"
#include "SkyPages/SkyListPage.h"

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VeltraneUI {

// A value the page reads when it draws and writes when the user chooses; the owner stores it.
template <class T>
struct SettingBinding {
    std::function<T()> get;
    std::function<void(const T&)> set;
};

// A settings page: a titled themed list built anew from its bindings at every render. The page
// renders after each of its own writes; `refresh` is for changes made elsewhere.
class SettingsListPage : public SkyListPage {
    Q_OBJECT
public:
    using SkyListPage::SkyListPage;
    void refresh() { render(); }

protected:
    // Sets the title in the current language and renders now and whenever the context changes.
    void start(std::function<std::string_view(Language)> title);
};

// The root of the More section: the index rows in their groups, a row click reported.
class SettingsIndexView : public SettingsListPage {
    Q_OBJECT
public:
    SettingsIndexView(PageContext& context, std::function<std::vector<SettingsIndexModel::Row>()> rows,
                      std::function<void(SettingsIndexModel::Destination)> onSelect, QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    std::function<std::vector<SettingsIndexModel::Row>()> m_rows;
    std::function<void(SettingsIndexModel::Destination)> m_onSelect;
};

class RegionSettingsPage : public SettingsListPage {
    Q_OBJECT
public:
    RegionSettingsPage(PageContext& context, SettingBinding<Region> region,
                       std::function<std::optional<std::string>()> overseasCountryName, std::function<void()> onPickCountry,
                       QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    SettingBinding<Region> m_region;
    std::function<std::optional<std::string>()> m_countryName;
    std::function<void()> m_onPickCountry;
};

class LanguageSettingsPage : public SettingsListPage {
    Q_OBJECT
public:
    LanguageSettingsPage(PageContext& context, SettingBinding<Language> language, SettingBinding<bool> followsSystem,
                         std::function<Language()> deviceDefault, QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    SettingBinding<Language> m_language;
    SettingBinding<bool> m_follows;
    std::function<Language()> m_deviceDefault;
};

class GeneralSettingsPage : public SettingsListPage {
    Q_OBJECT
public:
    GeneralSettingsPage(PageContext& context, SettingBinding<AppPreferences> prefs, QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    SettingBinding<AppPreferences> m_prefs;
};

class CalendarSettingsPage : public SettingsListPage {
    Q_OBJECT
public:
    CalendarSettingsPage(PageContext& context, SettingBinding<AppPreferences> prefs, std::function<void()> onDataNotes,
                         QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    SettingBinding<AppPreferences> m_prefs;
    std::function<void()> m_onDataNotes;
};

class NotificationSettingsPage : public SettingsListPage {
    Q_OBJECT
public:
    // The default-time choices: every half hour of the day.
    [[nodiscard]] static std::vector<std::int64_t> triggerTimeChoices();
    static constexpr std::array<std::int64_t, 6> leadDayChoices{0, 1, 3, 7, 14, 30};

    // `permissionDenied`: the app's notification question was answered no. `onAllowNotifications`
    // asks it again.
    NotificationSettingsPage(PageContext& context, SettingBinding<AppPreferences> prefs,
                             std::function<bool()> permissionDenied, std::function<void()> onAllowNotifications,
                             std::function<void()> onAstronomy, QWidget* parent = nullptr);

    // A last row that opens the notices of the online service, titled `title`; none without it.
    void setAppNotificationsLink(std::string title, std::function<void()> open);

private:
    void build(ThemedListView& list) override;
    SettingBinding<AppPreferences> m_prefs;
    std::function<bool()> m_denied;
    std::function<void()> m_onAllow;
    std::function<void()> m_onAstronomy;
    std::string m_appNotificationsTitle;
    std::function<void()> m_onAppNotifications;
};

class AppearanceSettingsPage : public SettingsListPage {
    Q_OBJECT
public:
    AppearanceSettingsPage(PageContext& context, SettingBinding<AppPreferences> prefs, std::function<void()> onThemes,
                           QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    SettingBinding<AppPreferences> m_prefs;
    std::function<void()> m_onThemes;
};

class CountrySettingsPage : public SettingsListPage {
    Q_OBJECT
public:
    CountrySettingsPage(PageContext& context, SettingBinding<RegionCode> code, QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    SettingBinding<RegionCode> m_code;
};

struct CalendarAccessActions {
    std::function<void()> onRequestAccess;   // "Continue": the consent itself
    std::function<void()> onOpenSettings;    // denied: turns the app's access setting on
    std::function<void()> onChooseFolder;    // restricted: picks the calendar folder
    std::function<void()> onPickCalendars;
    std::function<void()> onNotNow;
};

class CalendarAccessPage : public SettingsListPage {
    Q_OBJECT
public:
    CalendarAccessPage(PageContext& context, std::function<CalendarAccess::State()> state, CalendarAccessActions actions,
                       QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    std::function<CalendarAccess::State()> m_state;
    CalendarAccessActions m_actions;
};

class CalendarPickerPage : public SettingsListPage {
    Q_OBJECT
public:
    CalendarPickerPage(PageContext& context, std::function<std::vector<PickerCalendar>()> calendars,
                       SettingBinding<std::set<std::string>> selected, std::function<void()> onDone,
                       QWidget* parent = nullptr);

private:
    void build(ThemedListView& list) override;
    std::function<std::vector<PickerCalendar>()> m_calendars;
    SettingBinding<std::set<std::string>> m_selected;
    std::function<void()> m_onDone;
    QToolButton* m_done = nullptr;
};

// The gallery of theme cards (or icon cards); choosing a card writes its key.
class ThemeGalleryPage : public SettingsListPage {
    Q_OBJECT
public:
    ThemeGalleryPage(PageContext& context, ThemeGallery::Kind kind, SettingBinding<std::string> selection,
                     QWidget* parent = nullptr);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void build(ThemedListView& list) override;
    ThemeGallery::Kind m_kind;
    SettingBinding<std::string> m_selection;
    int m_columns = 0;
};

} // namespace VeltraneUI

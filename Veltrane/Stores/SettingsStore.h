#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/RegionCode.h"
#include "Online/OnlineServiceChoice.h"
#include "Onboarding/OnboardingModel.h"
#include "Sky/AstroAlerts.h"

#include <Platform/Defaults.h>

#include <QObject>

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace Veltrane {

// The user's settings for the whole app, each kept in the user defaults under its own key and written
// whenever it is assigned (also with an unchanged value; a signal only when it changed). Creating the
// store only reads: what is not stored yet is guessed from the desktop at every start until the user
// sets it. A missing, mistyped or unknown stored value reads as its default; nothing here fails.
// Lives on the main thread.
//
// Every write changes only what the setter changed in the file as it stands under the lock: the
// preferences entry by entry, the pins and alert kinds element by element, so values another process
// stored meanwhile survive. While the file exists but cannot be read, the store holds the guesses
// and writes nothing; the first setter after the file becomes readable reads it all again (with a
// signal for each value that differs) and then writes its change.
class SettingsStore : public QObject {
    Q_OBJECT
public:
    static constexpr std::string_view regionCodeKey = "settings.regionCode";
    static constexpr std::string_view themeKeyKey = "settings.theme";
    static constexpr std::string_view appIconKeyKey = "settings.appIcon";
    static constexpr std::string_view languageKey = "settings.language";
    static constexpr std::string_view followsSystemLanguageKey = "settings.followSystemLanguage";
    static constexpr std::string_view didFinishOnboardingKey = "settings.didFinishOnboarding";
    static constexpr std::string_view onlineServiceKey = "settings.onlineService";
    static constexpr std::string_view cloudSyncEnabledKey = "settings.cloudSync";
    static constexpr std::string_view writeSystemCalendarKey = "settings.writeSystemCalendar";
    static constexpr std::string_view countdownPinsKey = "settings.countdownPins";
    static constexpr std::string_view astroAlertKindsKey = "settings.astroAlertKinds";
    static constexpr std::string_view astroAlertLeadKey = "settings.astroAlertLead";
    static constexpr std::string_view deviceKeyKey = "account.deviceKey";

    // What the first-run guesses read from the desktop.
    struct Device {
        std::optional<std::string> regionCode;   // the locale's territory; none for "C"
        std::optional<std::string> timeZoneID;   // IANA identifier
        std::vector<std::string> preferredLanguages;

        // The desktop's locale (DesktopLocale) and the system zone ("UTC" when unset).
        [[nodiscard]] static Device current();
    };

    SettingsStore(Platform::Defaults defaults, Device device, QObject* parent = nullptr);
    // The standard suite and the current desktop.
    explicit SettingsStore(QObject* parent = nullptr);

    [[nodiscard]] VeltraneUI::RegionCode regionCode() const noexcept { return m_regionCode; }
    [[nodiscard]] const VeltraneUI::AppPreferences& prefs() const noexcept { return m_prefs; }
    [[nodiscard]] const std::string& themeKey() const noexcept { return m_themeKey; }
    [[nodiscard]] const std::string& appIconKey() const noexcept { return m_appIconKey; }
    [[nodiscard]] VeltraneUI::Language language() const noexcept { return m_language; }
    [[nodiscard]] bool followsSystemLanguage() const noexcept { return m_followsSystemLanguage; }
    [[nodiscard]] bool didFinishOnboarding() const noexcept { return m_didFinishOnboarding; }
    [[nodiscard]] std::optional<VeltraneUI::OnlineServiceChoice> onlineService() const noexcept { return m_onlineService; }
    [[nodiscard]] bool cloudSyncEnabled() const noexcept { return m_cloudSyncEnabled; }
    [[nodiscard]] bool writeSystemCalendar() const noexcept { return m_writeSystemCalendar; }
    // UUID texts of the events and reminders pinned as countdowns.
    [[nodiscard]] const std::set<std::string>& countdownPins() const noexcept { return m_countdownPins; }
    [[nodiscard]] const VeltraneUI::AstroAlerts::Settings& astroAlerts() const noexcept { return m_astroAlerts; }
    // How the region was guessed; none when it was stored or onboarding finished. Never stored.
    [[nodiscard]] std::optional<VeltraneUI::OnboardingModel::RegionSource> regionSource() const noexcept
    {
        return m_regionSource;
    }
    // The language came from the desktop's languages or region because none was stored. Never stored.
    [[nodiscard]] bool languageIsSystemDerived() const noexcept { return m_languageIsSystemDerived; }

    void setRegionCode(VeltraneUI::RegionCode code);
    void setPrefs(const VeltraneUI::AppPreferences& prefs);
    void setThemeKey(const std::string& key);
    void setAppIconKey(const std::string& key);
    void setLanguage(VeltraneUI::Language language);
    void setFollowsSystemLanguage(bool follows);
    void setDidFinishOnboarding(bool finished);
    // None removes the stored choice.
    void setOnlineService(std::optional<VeltraneUI::OnlineServiceChoice> choice);
    void setCloudSyncEnabled(bool enabled);
    void setWriteSystemCalendar(bool enabled);
    void setCountdownPins(const std::set<std::string>& pins);
    void setAstroAlerts(const VeltraneUI::AstroAlerts::Settings& settings);

    // Stores the region as it stands (guessed or not), forgets how it was guessed, then marks
    // onboarding done.
    void finishOnboarding();

    // The user defaults the settings live in; other values of the app's own (the poster cache) go there too.
    [[nodiscard]] const Platform::Defaults& defaults() const noexcept { return m_defaults; }

    // The product region of regionCode().
    [[nodiscard]] VeltraneUI::Region region() const noexcept { return VeltraneUI::region(m_regionCode); }
    // Built anew on each call, in the system's current zone.
    [[nodiscard]] VeltraneUI::PresentationPolicy policy() const;

    // The key the account service sends at every sign-in: the stored text as it is, or on first use a
    // new random UUID (from the system's cryptographic generator) in lower case, stored then.
    [[nodiscard]] static std::string deviceKey(Platform::Defaults defaults = Platform::Defaults::standard());

signals:
    void regionCodeChanged();
    void prefsChanged();
    void themeKeyChanged();
    void appIconKeyChanged();
    void languageChanged();
    void followsSystemLanguageChanged();
    void didFinishOnboardingChanged();
    void onlineServiceChanged();
    void cloudSyncEnabledChanged();
    void writeSystemCalendarChanged();
    void countdownPinsChanged();
    void astroAlertsChanged();

private:
    // Assigns `value`, runs `write` to store it once the file has been read, and emits `changed` when
    // the value differed.
    template <class T, class Write>
    void change(T& field, const T& value, Write&& write, void (SettingsStore::*changed)());
    // Reads every value; guesses from `m_device` what is not stored.
    void readAll();
    // True once the file has been read; reads it now when it has become readable.
    bool hasRead();

    Platform::Defaults m_defaults;
    Device m_device;
    bool m_hasRead = false;
    VeltraneUI::RegionCode m_regionCode = VeltraneUI::RegionCode::US;
    VeltraneUI::AppPreferences m_prefs;
    std::string m_themeKey = "system";
    std::string m_appIconKey = "default";
    VeltraneUI::Language m_language = VeltraneUI::Language::en;
    bool m_followsSystemLanguage = true;
    bool m_didFinishOnboarding = false;
    std::optional<VeltraneUI::OnlineServiceChoice> m_onlineService;
    bool m_cloudSyncEnabled = false;
    bool m_writeSystemCalendar = false;
    std::set<std::string> m_countdownPins;
    std::optional<VeltraneUI::OnboardingModel::RegionSource> m_regionSource;
    bool m_languageIsSystemDerived = false;
    VeltraneUI::AstroAlerts::Settings m_astroAlerts;
};

} // namespace Veltrane

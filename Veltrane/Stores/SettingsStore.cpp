#include "Stores/SettingsStore.h"

#include "Stores/CurrentZone.h"

#include "Foundation/DesktopLocale.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QUuid>

#include <array>

namespace Veltrane {

namespace {

using nlohmann::json;
using VeltraneUI::AstroAlerts::Lead;
namespace Astro = CalendarCore::AstronomicalEvent;

std::set<std::string> readPins(const Platform::Defaults& defaults)
{
    std::set<std::string> pins;
    const auto array = defaults.array(SettingsStore::countdownPinsKey);
    if (!array)
        return pins;
    for (const json& element : *array) {
        if (!element.is_string())
            return {};   // not an array of texts
        pins.insert(element.get<std::string>());
    }
    return pins;
}

VeltraneUI::AstroAlerts::Settings readAstroAlerts(const Platform::Defaults& defaults)
{
    VeltraneUI::AstroAlerts::Settings settings;
    if (const auto array = defaults.array(SettingsStore::astroAlertKindsKey))
        for (const json& element : *array)
            if (element.is_string())
                if (const auto kind = CalendarCore::fromRawValue<Astro::Kind>(element.get<std::string>()))
                    settings.kinds.insert(*kind);
    if (const auto days = defaults.integer(SettingsStore::astroAlertLeadKey))
        settings.lead = VeltraneUI::AstroAlerts::leadOfDays(*days).value_or(Lead::oneDay);
    return settings;
}

} // namespace

SettingsStore::Device SettingsStore::Device::current()
{
    const VeltraneUI::DesktopLocale locale = VeltraneUI::DesktopLocale::current();
    return {locale.regionCode, currentZoneID(), locale.preferredLanguages};
}

SettingsStore::SettingsStore(QObject* parent)
    : SettingsStore(Platform::Defaults::standard(), Device::current(), parent)
{
}

SettingsStore::SettingsStore(Platform::Defaults defaults, Device device, QObject* parent)
    : QObject(parent), m_defaults(std::move(defaults))
{
    using namespace VeltraneUI;
    const auto stored = m_defaults.string(regionCodeKey);
    const auto storedCode = stored ? CalendarCore::fromRawValue<RegionCode>(*stored) : std::nullopt;
    if (storedCode) {
        m_regionCode = *storedCode;
    } else {
        const auto guess = OnboardingModel::preselectedRegion(device.regionCode, device.timeZoneID);
        m_regionCode = guess.code;
        m_regionSource = guess.source;
    }

    m_prefs = AppPreferences::load(m_defaults).value_or(AppPreferences::defaults(region()));

    const auto storedLanguage = m_defaults.string(languageKey);
    const auto language = storedLanguage ? CalendarCore::fromRawValue<Language>(*storedLanguage) : std::nullopt;
    if (language) {
        m_language = *language;
    } else {
        const LanguageChoice derived = systemDefaultLanguage(device.preferredLanguages, device.regionCode);
        m_language = derived.language;
        m_languageIsSystemDerived = derived.matched;
    }

    m_didFinishOnboarding = m_defaults.boolean(didFinishOnboardingKey).value_or(false);
    const auto online = m_defaults.string(onlineServiceKey);
    m_onlineService = online ? CalendarCore::fromRawValue<OnlineServiceChoice>(*online) : std::nullopt;
    m_cloudSyncEnabled = m_defaults.boolean(cloudSyncEnabledKey).value_or(false);
    m_writeSystemCalendar = m_defaults.boolean(writeSystemCalendarKey).value_or(false);
    m_countdownPins = readPins(m_defaults);
    m_astroAlerts = readAstroAlerts(m_defaults);
    m_followsSystemLanguage = m_defaults.boolean(followsSystemLanguageKey).value_or(true);
    m_themeKey = m_defaults.string(themeKeyKey).value_or("system");
    m_appIconKey = m_defaults.string(appIconKeyKey).value_or("default");
}

void SettingsStore::setRegionCode(VeltraneUI::RegionCode code)
{
    change(m_regionCode, code, [&] { (void)m_defaults.setString(regionCodeKey, rawValue(code)); }, &SettingsStore::regionCodeChanged);
}

void SettingsStore::setPrefs(const VeltraneUI::AppPreferences& prefs)
{
    change(m_prefs, prefs, [&] { (void)prefs.save(m_defaults); }, &SettingsStore::prefsChanged);
}

void SettingsStore::setThemeKey(const std::string& key)
{
    change(m_themeKey, key, [&] { (void)m_defaults.setString(themeKeyKey, key); }, &SettingsStore::themeKeyChanged);
}

void SettingsStore::setAppIconKey(const std::string& key)
{
    change(m_appIconKey, key, [&] { (void)m_defaults.setString(appIconKeyKey, key); }, &SettingsStore::appIconKeyChanged);
}

void SettingsStore::setLanguage(VeltraneUI::Language language)
{
    change(m_language, language, [&] { (void)m_defaults.setString(languageKey, rawValue(language)); }, &SettingsStore::languageChanged);
}

void SettingsStore::setFollowsSystemLanguage(bool follows)
{
    change(m_followsSystemLanguage, follows, [&] { (void)m_defaults.setBoolean(followsSystemLanguageKey, follows); }, &SettingsStore::followsSystemLanguageChanged);
}

void SettingsStore::setDidFinishOnboarding(bool finished)
{
    change(m_didFinishOnboarding, finished, [&] { (void)m_defaults.setBoolean(didFinishOnboardingKey, finished); }, &SettingsStore::didFinishOnboardingChanged);
}

void SettingsStore::setOnlineService(std::optional<VeltraneUI::OnlineServiceChoice> choice)
{
    change(m_onlineService, choice, [&] {
        if (choice)
            (void)m_defaults.setString(onlineServiceKey, rawValue(*choice));
        else
            (void)m_defaults.remove(onlineServiceKey);
    }, &SettingsStore::onlineServiceChanged);
}

void SettingsStore::setCloudSyncEnabled(bool enabled)
{
    change(m_cloudSyncEnabled, enabled, [&] { (void)m_defaults.setBoolean(cloudSyncEnabledKey, enabled); }, &SettingsStore::cloudSyncEnabledChanged);
}

void SettingsStore::setWriteSystemCalendar(bool enabled)
{
    change(m_writeSystemCalendar, enabled, [&] { (void)m_defaults.setBoolean(writeSystemCalendarKey, enabled); }, &SettingsStore::writeSystemCalendarChanged);
}

void SettingsStore::setCountdownPins(const std::set<std::string>& pins)
{
    // A std::set iterates in byte order: the array is stored sorted.
    change(m_countdownPins, pins, [&] { (void)m_defaults.setArray(countdownPinsKey, json(pins)); },
           &SettingsStore::countdownPinsChanged);
}

void SettingsStore::setAstroAlerts(const VeltraneUI::AstroAlerts::Settings& settings)
{
    change(m_astroAlerts, settings, [&] {
        std::set<std::string> names;
        for (const Astro::Kind kind : settings.kinds)
            names.emplace(CalendarCore::rawValue(kind));
        (void)m_defaults.setArray(astroAlertKindsKey, json(names));
        (void)m_defaults.setInteger(astroAlertLeadKey, VeltraneUI::AstroAlerts::days(settings.lead));
    }, &SettingsStore::astroAlertsChanged);
}

template <class T, class Write>
void SettingsStore::change(T& field, const T& value, Write&& write, void (SettingsStore::*changed)())
{
    const bool differs = field != value;
    field = value;
    write();   // also for an unchanged value: the stored value always equals the last assigned one
    if (differs)
        emit (this->*changed)();
}

void SettingsStore::finishOnboarding()
{
    (void)m_defaults.setString(regionCodeKey, rawValue(m_regionCode));
    m_regionSource.reset();
    setDidFinishOnboarding(true);
}

VeltraneUI::PresentationPolicy SettingsStore::policy() const
{
    return VeltraneUI::PresentationPolicy({
        .language = m_language,
        .productRegion = region(),
        .themeKey = m_themeKey,
        .timeZone = currentZone(),
    });
}

std::string SettingsStore::deviceKey(Platform::Defaults defaults)
{
    if (auto stored = defaults.string(deviceKeyKey))
        return std::move(*stored);
    // A version 4 UUID from the system's cryptographic generator, not a general-purpose one.
    std::array<quint32, 4> words{};
    QRandomGenerator::system()->fillRange(words.data(), words.size());
    QByteArray bytes(reinterpret_cast<const char*>(words.data()), sizeof(words));
    bytes[6] = static_cast<char>((bytes[6] & 0x0F) | 0x40);   // version 4
    bytes[8] = static_cast<char>((bytes[8] & 0x3F) | 0x80);   // RFC 4122 variant
    const std::string key = QUuid::fromRfc4122(bytes).toString(QUuid::WithoutBraces).toLower().toStdString();
    (void)defaults.setString(deviceKeyKey, key);
    return key;
}

} // namespace Veltrane

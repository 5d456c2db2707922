#include "Stores/SettingsStore.h"

#include "Stores/CurrentZone.h"

#include "Foundation/DesktopLocale.h"

#include <QByteArray>
#include <QRandomGenerator>
#include <QUuid>

#include <algorithm>
#include <array>
#include <iterator>

namespace Veltrane {

namespace {

using nlohmann::json;
using VeltraneUI::AstroAlerts::Lead;
namespace Astro = CalendarCore::AstronomicalEvent;

std::set<std::string> pinsOf(const json& array)
{
    std::set<std::string> pins;
    for (const json& element : array) {
        if (!element.is_string())
            return {};   // not an array of texts
        pins.insert(element.get<std::string>());
    }
    return pins;
}

std::set<std::string> readPins(const Platform::Defaults& defaults)
{
    const auto array = defaults.array(SettingsStore::countdownPinsKey);
    return array ? pinsOf(*array) : std::set<std::string>{};
}

// What one assignment to a set added and took away, to be replayed on the set as stored now.
template <class T>
struct SetChange {
    std::set<T> added;
    std::set<T> removed;

    static SetChange between(const std::set<T>& before, const std::set<T>& after)
    {
        SetChange change;
        std::ranges::set_difference(after, before, std::inserter(change.added, change.added.end()));
        std::ranges::set_difference(before, after, std::inserter(change.removed, change.removed.end()));
        return change;
    }

    [[nodiscard]] std::set<T> appliedTo(std::set<T> values) const
    {
        for (const T& value : removed)
            values.erase(value);
        values.insert(added.begin(), added.end());
        return values;
    }
};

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
    : QObject(parent), m_defaults(std::move(defaults)), m_device(std::move(device))
{
    m_hasRead = m_defaults.readable();
    readAll();
}

void SettingsStore::readAll()
{
    using namespace VeltraneUI;
    const auto stored = m_defaults.string(regionCodeKey);
    const auto storedCode = stored ? CalendarCore::fromRawValue<RegionCode>(*stored) : std::nullopt;
    m_regionSource.reset();
    if (storedCode) {
        m_regionCode = *storedCode;
    } else {
        const auto guess = OnboardingModel::preselectedRegion(m_device.regionCode, m_device.timeZoneID);
        m_regionCode = guess.code;
        m_regionSource = guess.source;
    }

    m_prefs = AppPreferences::load(m_defaults).value_or(AppPreferences::defaults(region()));

    const auto storedLanguage = m_defaults.string(languageKey);
    const auto language = storedLanguage ? CalendarCore::fromRawValue<Language>(*storedLanguage) : std::nullopt;
    m_languageIsSystemDerived = false;
    if (language) {
        m_language = *language;
    } else {
        const LanguageChoice derived = systemDefaultLanguage(m_device.preferredLanguages, m_device.regionCode);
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

bool SettingsStore::hasRead()
{
    if (m_hasRead)
        return true;
    if (!m_defaults.readable())
        return false;
    m_hasRead = true;
    const auto regionCode = m_regionCode;
    const auto prefs = m_prefs;
    const auto themeKey = m_themeKey;
    const auto appIconKey = m_appIconKey;
    const auto language = m_language;
    const auto followsSystemLanguage = m_followsSystemLanguage;
    const auto didFinishOnboarding = m_didFinishOnboarding;
    const auto onlineService = m_onlineService;
    const auto cloudSyncEnabled = m_cloudSyncEnabled;
    const auto writeSystemCalendar = m_writeSystemCalendar;
    const auto countdownPins = m_countdownPins;
    const auto astroAlerts = m_astroAlerts;
    readAll();
    const auto announce = [this](bool differs, void (SettingsStore::*changed)()) {
        if (differs)
            emit (this->*changed)();
    };
    announce(regionCode != m_regionCode, &SettingsStore::regionCodeChanged);
    announce(prefs != m_prefs, &SettingsStore::prefsChanged);
    announce(themeKey != m_themeKey, &SettingsStore::themeKeyChanged);
    announce(appIconKey != m_appIconKey, &SettingsStore::appIconKeyChanged);
    announce(language != m_language, &SettingsStore::languageChanged);
    announce(followsSystemLanguage != m_followsSystemLanguage, &SettingsStore::followsSystemLanguageChanged);
    announce(didFinishOnboarding != m_didFinishOnboarding, &SettingsStore::didFinishOnboardingChanged);
    announce(onlineService != m_onlineService, &SettingsStore::onlineServiceChanged);
    announce(cloudSyncEnabled != m_cloudSyncEnabled, &SettingsStore::cloudSyncEnabledChanged);
    announce(writeSystemCalendar != m_writeSystemCalendar, &SettingsStore::writeSystemCalendarChanged);
    announce(countdownPins != m_countdownPins, &SettingsStore::countdownPinsChanged);
    announce(astroAlerts != m_astroAlerts, &SettingsStore::astroAlertsChanged);
    return true;
}

void SettingsStore::setRegionCode(VeltraneUI::RegionCode code)
{
    change(m_regionCode, code, [&] { (void)m_defaults.setString(regionCodeKey, rawValue(code)); }, &SettingsStore::regionCodeChanged);
}

void SettingsStore::setPrefs(const VeltraneUI::AppPreferences& prefs)
{
    // The entries this call changes, against what the store held: only they are written.
    const json before = m_prefs.stored();
    const json after = prefs.stored();
    json changedEntries = json::object();
    for (const auto& [key, value] : after.items())
        if (before.value(key, json()) != value)
            changedEntries[key] = value;
    if (!hasRead()) {
        change(m_prefs, prefs, [] {}, &SettingsStore::prefsChanged);
        return;
    }
    VeltraneUI::AppPreferences merged = m_prefs;
    const auto error = m_defaults.updateDictionary(VeltraneUI::AppPreferences::storageKey, [&](json& stored) {
        if (stored.empty())
            stored = m_prefs.stored();
        for (const auto& [key, value] : changedEntries.items())
            stored[key] = value;
        // Written whole and as read back, so that the file holds what the store now holds.
        merged = VeltraneUI::AppPreferences::fromStored(stored);
        stored = merged.stored();
    });
    if (error) {   // not stored: the change holds for this run
        json entries = m_prefs.stored();
        entries.update(changedEntries);
        merged = VeltraneUI::AppPreferences::fromStored(entries);
    }
    change(m_prefs, merged, [] {}, &SettingsStore::prefsChanged);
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
    const SetChange<std::string> edit = SetChange<std::string>::between(m_countdownPins, pins);
    if (!hasRead()) {
        change(m_countdownPins, pins, [] {}, &SettingsStore::countdownPinsChanged);
        return;
    }
    std::set<std::string> merged = edit.appliedTo(m_countdownPins);
    // A std::set iterates in byte order: the array is stored sorted.
    (void)m_defaults.updateArray(countdownPinsKey, [&](json& stored) {
        merged = edit.appliedTo(pinsOf(stored));
        stored = json(merged);
    });
    change(m_countdownPins, merged, [] {}, &SettingsStore::countdownPinsChanged);
}

void SettingsStore::setAstroAlerts(const VeltraneUI::AstroAlerts::Settings& settings)
{
    const auto namesOf = [](const std::set<Astro::Kind>& kinds) {
        std::set<std::string> names;
        for (const Astro::Kind kind : kinds)
            names.emplace(CalendarCore::rawValue(kind));
        return names;
    };
    const SetChange<std::string> edit = SetChange<std::string>::between(namesOf(m_astroAlerts.kinds), namesOf(settings.kinds));
    if (!hasRead()) {
        change(m_astroAlerts, settings, [] {}, &SettingsStore::astroAlertsChanged);
        return;
    }
    (void)m_defaults.updateArray(astroAlertKindsKey, [&](json& stored) {
        std::set<std::string> names;
        for (const json& element : stored)
            if (element.is_string())
                names.insert(element.get<std::string>());
        stored = json(edit.appliedTo(names));
    });
    (void)m_defaults.setInteger(astroAlertLeadKey, VeltraneUI::AstroAlerts::days(settings.lead));
    change(m_astroAlerts, readAstroAlerts(m_defaults), [] {}, &SettingsStore::astroAlertsChanged);
}

template <class T, class Write>
void SettingsStore::change(T& field, const T& value, Write&& write, void (SettingsStore::*changed)())
{
    const bool canWrite = hasRead();   // may read the file anew and move `field`
    const bool differs = field != value;
    field = value;
    if (canWrite)
        write();   // also for an unchanged value: the stored value always equals the last assigned one
    if (differs)
        emit (this->*changed)();
}

void SettingsStore::finishOnboarding()
{
    if (hasRead())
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

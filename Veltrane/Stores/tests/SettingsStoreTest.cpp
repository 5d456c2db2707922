#include "Stores/SettingsStore.h"

#include "support/StoreTestSupport.h"

#include <QSignalSpy>

#include <regex>
#include <set>

#include <sys/stat.h>

namespace {

using namespace StoreTest;
using Veltrane::SettingsStore;
using VeltraneUI::Language;
using VeltraneUI::RegionCode;
using VeltraneUI::OnboardingModel::RegionSource;
using nlohmann::json;
using Device = SettingsStore::Device;

TEST(SettingsStore, guessesTheRegionOnTheFirstRunAndStoresNothing)
{
    struct Case {
        std::string_view name;
        Device device;
        RegionCode code;
        RegionSource source;
        bool showLunarDay;
        Language language;
        bool languageDerived;
    };
    const Case cases[] = {
        {"koreanLocale", {"KR", "Asia/Seoul", {"ko-KR"}}, RegionCode::KR, RegionSource::deviceRegion, true,
         Language::ko, true},
        {"noTerritoryInBerlin", {std::nullopt, "Europe/Berlin", {"de-DE"}}, RegionCode::DE, RegionSource::timeZone,
         false, Language::en, false},
        {"unsupportedTerritory", {"AU", "Asia/Tokyo", {"en-AU"}}, RegionCode::US, RegionSource::fallback, false,
         Language::en, true},
        {"territoryInAnyCase", {" tw ", "UTC", {"fr"}}, RegionCode::TW, RegionSource::deviceRegion, true,
         Language::en, false},
        {"nothingKnown", {std::nullopt, "UTC", {}}, RegionCode::US, RegionSource::fallback, false, Language::en,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const SettingsStore store(Platform::Defaults(folder.file("defaults.json")), c.device);
        EXPECT_EQ(store.regionCode(), c.code);
        EXPECT_EQ(store.regionSource(), c.source);
        EXPECT_EQ(store.prefs().showLunarDay, c.showLunarDay);
        EXPECT_EQ(store.language(), c.language);
        EXPECT_EQ(store.languageIsSystemDerived(), c.languageDerived);
        EXPECT_EQ(store.themeKey(), "system");
        EXPECT_EQ(store.appIconKey(), "default");
        EXPECT_TRUE(store.followsSystemLanguage());
        EXPECT_FALSE(store.onlineService());
        EXPECT_EQ(store.astroAlerts().lead, VeltraneUI::AstroAlerts::Lead::oneDay);
        EXPECT_FALSE(fs::exists(folder.file("defaults.json")));
    }
}

TEST(SettingsStore, readsStoredValuesByTheirRules)
{
    struct Case {
        std::string_view name;
        std::function<void(Platform::Defaults&)> store;
        std::function<void(const SettingsStore&)> check;
    };
    const Case cases[] = {
        {"lowerCaseRegionIsMissing", [](auto& d) { (void)d.setString("settings.regionCode", "tw"); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.regionCode(), RegionCode::KR);
             EXPECT_EQ(s.regionSource(), RegionSource::deviceRegion);
         }},
        {"storedRegionHasNoSource", [](auto& d) { (void)d.setString("settings.regionCode", "GB"); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.regionCode(), RegionCode::GB);
             EXPECT_FALSE(s.regionSource());
             EXPECT_FALSE(s.prefs().showLunarDay);
         }},
        {"dictionaryWithoutLunarDayShowsItOverseas",
         [](auto& d) {
             (void)d.setString("settings.regionCode", "US");
             (void)d.setDictionary("settings.preferences", json{{"clockStyle", "twelve"}});
         },
         [](const SettingsStore& s) { EXPECT_TRUE(s.prefs().showLunarDay); }},
        {"oldSpellingsOfWeekNumberAndTextSize",
         [](auto& d) { (void)d.setDictionary("settings.preferences", json{{"weekNumbering", "none"}, {"textSize", "small"}}); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.prefs().weekNumbering, VeltraneUI::AppPreferences::WeekNumbering::hidden);
             EXPECT_EQ(s.prefs().textSize, VeltraneUI::AppPreferences::TextSize::standard);
         }},
        {"triggerTimeOutOfRange",
         [](auto& d) { (void)d.setDictionary("settings.preferences", json{{"defaultTriggerTimeMinutes", 2000}, {"defaultLeadDays", -1}}); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.prefs().defaultTriggerTimeMinutes, 540);
             EXPECT_EQ(s.prefs().defaultLeadDays, 1);
         }},
        {"leadOfTwoDaysIsOneDay", [](auto& d) { (void)d.setInteger("settings.astroAlertLead", 2); },
         [](const SettingsStore& s) { EXPECT_EQ(s.astroAlerts().lead, VeltraneUI::AstroAlerts::Lead::oneDay); }},
        {"leadOfSevenDays", [](auto& d) { (void)d.setInteger("settings.astroAlertLead", 7); },
         [](const SettingsStore& s) { EXPECT_EQ(s.astroAlerts().lead, VeltraneUI::AstroAlerts::Lead::sevenDays); }},
        {"unknownKindsSkipped",
         [](auto& d) { (void)d.setArray("settings.astroAlertKinds", json{"supermoon", "eclipse", 3}); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.astroAlerts().kinds,
                       CalendarCore::AstronomicalEvent::Kinds{CalendarCore::AstronomicalEvent::Kind::supermoon});
         }},
        {"onlineChoiceOfOtherText", [](auto& d) { (void)d.setString("settings.onlineService", "ON"); },
         [](const SettingsStore& s) { EXPECT_FALSE(s.onlineService()); }},
        {"onlineChoiceOff", [](auto& d) { (void)d.setString("settings.onlineService", "off"); },
         [](const SettingsStore& s) { EXPECT_EQ(s.onlineService(), VeltraneUI::OnlineServiceChoice::off); }},
        {"pinsNotAllTexts", [](auto& d) { (void)d.setArray("settings.countdownPins", json{"a", 1}); },
         [](const SettingsStore& s) { EXPECT_TRUE(s.countdownPins().empty()); }},
        {"unknownLanguageIsDerived", [](auto& d) { (void)d.setString("settings.language", "fr"); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.language(), Language::ko);
             EXPECT_TRUE(s.languageIsSystemDerived());
         }},
        {"storedLanguageIsNotDerived", [](auto& d) { (void)d.setString("settings.language", "zh-HK"); },
         [](const SettingsStore& s) {
             EXPECT_EQ(s.language(), Language::zhHK);
             EXPECT_FALSE(s.languageIsSystemDerived());
         }},
        {"followsLanguageNotABoolean", [](auto& d) { (void)d.setString("settings.followSystemLanguage", "no"); },
         [](const SettingsStore& s) { EXPECT_TRUE(s.followsSystemLanguage()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        Platform::Defaults defaults(folder.file("defaults.json"));
        c.store(defaults);
        const SettingsStore store(defaults, Device{"KR", "Asia/Seoul", {"ko"}});
        c.check(store);
    }
}

TEST(SettingsStore, writesEachSettingWhenAssigned)
{
    Folder folder;
    Platform::Defaults defaults(folder.file("defaults.json"));
    (void)defaults.setDictionary("settings.preferences", json{{"weekNumbering", "none"}, {"textSize", "small"}});
    (void)defaults.setInteger("settings.astroAlertLead", 2);
    SettingsStore store(defaults, Device{"KR", "Asia/Seoul", {"ko"}});

    QSignalSpy prefsSpy(&store, &SettingsStore::prefsChanged);
    store.setPrefs(store.prefs());   // unchanged: written, not signalled
    EXPECT_EQ(prefsSpy.count(), 0);
    const json prefs = *defaults.dictionary("settings.preferences");
    EXPECT_EQ(prefs.size(), 16U);
    EXPECT_EQ(prefs["weekNumbering"], "hidden");
    EXPECT_EQ(prefs["textSize"], "standard");

    store.setAstroAlerts(store.astroAlerts());
    EXPECT_EQ(defaults.integer("settings.astroAlertLead"), 1);
    EXPECT_EQ(defaults.array("settings.astroAlertKinds"), json::array());

    store.setCountdownPins({"b", "a"});
    EXPECT_EQ(defaults.array("settings.countdownPins"), (json{"a", "b"}));

    store.setOnlineService(VeltraneUI::OnlineServiceChoice::on);
    EXPECT_EQ(defaults.string("settings.onlineService"), "on");
    store.setOnlineService(std::nullopt);
    EXPECT_FALSE(defaults.contains("settings.onlineService"));

    QSignalSpy regionSpy(&store, &SettingsStore::regionCodeChanged);
    store.setRegionCode(RegionCode::JP);
    EXPECT_EQ(regionSpy.count(), 1);
    EXPECT_EQ(defaults.string("settings.regionCode"), "JP");
    store.setLanguage(Language::ja);
    EXPECT_EQ(defaults.string("settings.language"), "ja");
    store.setCloudSyncEnabled(true);
    store.setWriteSystemCalendar(true);
    store.setThemeKey("ink");
    store.setAppIconKey("moon");
    store.setFollowsSystemLanguage(false);
    const SettingsStore again(defaults, Device{std::nullopt, "UTC", {}});
    EXPECT_EQ(again.regionCode(), RegionCode::JP);
    EXPECT_EQ(again.language(), Language::ja);
    EXPECT_TRUE(again.cloudSyncEnabled());
    EXPECT_TRUE(again.writeSystemCalendar());
    EXPECT_EQ(again.themeKey(), "ink");
    EXPECT_EQ(again.appIconKey(), "moon");
    EXPECT_FALSE(again.followsSystemLanguage());
    EXPECT_EQ(again.policy().language(), Language::ja);
    EXPECT_EQ(again.policy().productRegion(), VeltraneUI::Region::japan);
}

// The store is made while the file cannot be read (a FIFO stands in its place) and the file comes
// back later: the guesses it held never overwrite what the user stored.
TEST(SettingsStore, aStoreThatCouldNotReadWritesNothingUntilItHasRead)
{
    Folder folder;
    const fs::path file = folder.file("defaults.json");
    Platform::Defaults other(file);
    (void)other.setDictionary("settings.preferences",
                              json{{"defaultLeadDays", 7}, {"defaultTriggerTimeMinutes", 1200}, {"textSize", "large"}});
    (void)other.setArray("settings.countdownPins", json{"a", "b"});
    (void)other.setString("settings.language", "ja");
    const fs::path real = folder.file("real.json");
    fs::rename(file, real);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);

    SettingsStore store(Platform::Defaults(file), Device{"KR", "Asia/Seoul", {"ko"}});
    EXPECT_EQ(store.prefs().defaultLeadDays, 1);   // guessed
    EXPECT_TRUE(store.countdownPins().empty());
    store.setCountdownPins({"c"});
    store.setThemeKey("ink");
    EXPECT_EQ(store.countdownPins(), (std::set<std::string>{"c"}));   // held for this run only
    EXPECT_TRUE(fs::is_fifo(file));

    fs::rename(real, file);
    QSignalSpy pinsSpy(&store, &SettingsStore::countdownPinsChanged);
    QSignalSpy languageSpy(&store, &SettingsStore::languageChanged);
    auto prefs = store.prefs();
    prefs.solarTermNotificationsEnabled = !prefs.solarTermNotificationsEnabled;
    store.setPrefs(prefs);
    EXPECT_EQ(languageSpy.count(), 1);   // read again first
    EXPECT_EQ(store.language(), Language::ja);
    EXPECT_EQ(store.prefs().defaultLeadDays, 7);
    EXPECT_EQ(store.prefs().defaultTriggerTimeMinutes, 1200);
    EXPECT_EQ(store.prefs().solarTermNotificationsEnabled, prefs.solarTermNotificationsEnabled);
    const json stored = *other.dictionary("settings.preferences");
    EXPECT_EQ(stored["defaultLeadDays"], 7);
    EXPECT_EQ(stored["defaultTriggerTimeMinutes"], 1200);
    EXPECT_EQ(stored["textSize"], "large");
    EXPECT_EQ(stored["solarTermNotificationsEnabled"], prefs.solarTermNotificationsEnabled);
    EXPECT_EQ(store.countdownPins(), (std::set<std::string>{"a", "b"}));
    EXPECT_GE(pinsSpy.count(), 1);
    EXPECT_EQ(other.string("settings.theme"), std::nullopt);

    auto pins = store.countdownPins();
    pins.insert("c");
    store.setCountdownPins(pins);
    EXPECT_EQ(other.array("settings.countdownPins"), (json{"a", "b", "c"}));
}

// Two stores (the app and another window of it) each change one entry: neither undoes the other.
TEST(SettingsStore, everyWriteChangesOnlyWhatTheSetterChanged)
{
    Folder folder;
    const fs::path file = folder.file("defaults.json");
    SettingsStore first(Platform::Defaults(file), Device{"KR", "Asia/Seoul", {"ko"}});
    SettingsStore second(Platform::Defaults(file), Device{"KR", "Asia/Seoul", {"ko"}});
    first.setCountdownPins({"a"});
    second.setCountdownPins({"b"});   // it held no pins: adds b, removes nothing
    EXPECT_EQ(second.countdownPins(), (std::set<std::string>{"a", "b"}));
    first.setCountdownPins({});       // first held {a}: removes a
    EXPECT_EQ(Platform::Defaults(file).array("settings.countdownPins"), (json{"b"}));

    auto prefs = first.prefs();
    prefs.defaultLeadDays = 7;
    first.setPrefs(prefs);
    auto otherPrefs = second.prefs();
    otherPrefs.defaultTriggerTimeMinutes = 1200;
    second.setPrefs(otherPrefs);
    EXPECT_EQ(second.prefs().defaultLeadDays, 7);
    const json stored = *Platform::Defaults(file).dictionary("settings.preferences");
    EXPECT_EQ(stored["defaultLeadDays"], 7);
    EXPECT_EQ(stored["defaultTriggerTimeMinutes"], 1200);
    EXPECT_EQ(stored.size(), 16U);

    auto alerts = first.astroAlerts();
    alerts.kinds.insert(CalendarCore::AstronomicalEvent::Kind::supermoon);
    first.setAstroAlerts(alerts);
    auto otherAlerts = second.astroAlerts();
    otherAlerts.kinds.insert(CalendarCore::AstronomicalEvent::Kind::newAndFullMoon);
    second.setAstroAlerts(otherAlerts);
    EXPECT_EQ(second.astroAlerts().kinds.size(), 2U);
}

TEST(SettingsStore, finishingOnboardingStoresTheGuessedRegion)
{
    Folder folder;
    Platform::Defaults defaults(folder.file("defaults.json"));
    SettingsStore store(defaults, Device{std::nullopt, "Europe/Berlin", {}});
    ASSERT_EQ(store.regionSource(), RegionSource::timeZone);
    store.finishOnboarding();
    EXPECT_FALSE(store.regionSource());
    EXPECT_TRUE(store.didFinishOnboarding());
    EXPECT_EQ(defaults.string("settings.regionCode"), "DE");
    EXPECT_EQ(defaults.boolean("settings.didFinishOnboarding"), true);
}

TEST(SettingsStore, makesTheDeviceKeyOnceFromTheSecureGenerator)
{
    Folder folder;
    const Platform::Defaults defaults(folder.file("defaults.json"));
    const std::string key = SettingsStore::deviceKey(defaults);
    EXPECT_TRUE(std::regex_match(key, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
        << key;
    EXPECT_EQ(SettingsStore::deviceKey(defaults), key);
    EXPECT_EQ(defaults.string("account.deviceKey"), key);
    EXPECT_NE(SettingsStore::deviceKey(Platform::Defaults(folder.file("other.json"))), key);

    Platform::Defaults upper(folder.file("upper.json"));
    (void)upper.setString("account.deviceKey", "ABC-UPPER");
    EXPECT_EQ(SettingsStore::deviceKey(upper), "ABC-UPPER");
}

} // namespace

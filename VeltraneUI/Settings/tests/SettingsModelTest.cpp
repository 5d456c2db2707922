#include "Settings/CalendarAccess.h"
#include "Settings/SettingsCopy.h"
#include "Settings/SettingsIndexModel.h"
#include "Settings/ThemeGallery.h"

#include <CalendarCore/EnumTraits.h>

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace VeltraneUI;
using D = SettingsIndexModel::Destination;
using State = CalendarAccess::State;

constexpr std::array allLanguages{Language::zhHant, Language::zhHK, Language::zhHans, Language::en, Language::ja, Language::ko};

std::vector<std::string> ids(const std::vector<SettingsIndexModel::Row>& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.emplace_back(row.id());
    return out;
}

TEST(SettingsIndexModel, buildsTheRowsForEachCase)
{
    struct Case {
        const char* name;
        bool denied;
        std::set<D> available;
        std::int64_t unread;
        std::vector<std::string> expected;
    };
    const std::set<D> all = SettingsIndexModel::allDestinations();
    const std::vector<std::string> allowed{"account", "inbox", "general", "calendarSettings", "notifications",
                                           "appearance", "region", "language", "sources", "dataNotes", "privacy",
                                           "onlineService", "reportError", "about"};
    std::vector<std::string> denied = allowed;
    denied.insert(denied.begin() + 8, "systemCalendar");
    std::set<D> withoutCalendar = all;
    withoutCalendar.erase(D::systemCalendar);
    const std::vector<Case> cases{
        {"allowed", false, all, 0, allowed},
        {"denied", true, all, 0, denied},
        {"deniedButUnavailable", true, withoutCalendar, 0, allowed},
        {"empty", true, {}, 3, {}},
        {"regionOnly", false, {D::region}, 0, {"region"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ids(SettingsIndexModel::rows(c.denied, "R", "L", c.available, Language::en, c.unread)), c.expected);
    }
}

TEST(SettingsIndexModel, valuesAndBadges)
{
    struct Case {
        std::int64_t unread;
        std::int64_t badge;
    };
    for (const Case c : {Case{5, 5}, Case{0, 0}, Case{-2, 0}}) {
        const auto rows = SettingsIndexModel::rows(false, "", "English", SettingsIndexModel::allDestinations(), Language::en, c.unread);
        for (const auto& row : rows) {
            EXPECT_EQ(row.badge, row.destination == D::inbox ? c.badge : 0) << row.id();
            const bool valued = row.destination == D::region || row.destination == D::language;
            EXPECT_EQ(row.value.has_value(), valued) << row.id();
        }
        EXPECT_EQ(rows[6].value, std::optional<std::string>(""));
    }
    const auto ja = SettingsIndexModel::rows(false, "", "", {D::about}, Language::ja, 0);
    EXPECT_EQ(ja.front().title, "このアプリについて");
    EXPECT_EQ(SettingsIndexModel::destination("calendarSettings"), D::calendarSettings);
    EXPECT_FALSE(SettingsIndexModel::destination("Inbox"));
}

// The system-calendar row says what its page offers: access refused, or the folder to choose.
TEST(SettingsIndexModel, systemCalendarRowOffersWhatItsPageDoes)
{
    const auto title = [](bool folderMissing) {
        const auto rows = SettingsIndexModel::rows(true, "", "", {D::systemCalendar}, Language::en, 0, folderMissing);
        return rows.empty() ? std::string() : rows.front().title;
    };
    EXPECT_EQ(title(false), SettingsCopy::systemCalendarDeniedTitle(Language::en));
    EXPECT_EQ(title(true), SettingsCopy::systemCalendarFolderMissingTitle(Language::en));
    EXPECT_NE(title(true).find("Choose folder"), std::string::npos);
}

TEST(CalendarAccess, decisionsForEveryState)
{
    struct Case {
        State state;
        CalendarAccess::PrimaryAction action;
        bool importCard;
        bool degraded;
    };
    using A = CalendarAccess::PrimaryAction;
    for (const Case c : {Case{State::notDetermined, A::requestAccess, true, false}, Case{State::authorized, A::pickCalendars, false, false},
                         Case{State::denied, A::openSystemSettings, false, true},
                         Case{State::restricted, A::openSystemSettings, false, true}}) {
        SCOPED_TRACE(std::string(CalendarAccess::rawValue(c.state)));
        EXPECT_EQ(CalendarAccess::primaryAction(c.state), c.action);
        EXPECT_EQ(CalendarAccess::showsImportCard(c.state, false), c.importCard);
        EXPECT_FALSE(CalendarAccess::showsImportCard(c.state, true));
        EXPECT_EQ(CalendarAccess::showsDegradedRow(c.state), c.degraded);
        EXPECT_EQ(CalendarAccess::isReadOnlyExplanation(c.state), c.degraded);
    }
    EXPECT_FALSE(CalendarCore::fromRawValue<State>("Authorized"));
    EXPECT_EQ(CalendarCore::fromRawValue<State>("restricted"), State::restricted);
}

TEST(CalendarAccess, stateFromTheSettingAndTheFolder)
{
    using F = CalendarAccess::FolderState;
    struct Case {
        std::optional<bool> setting;
        F folder;
        bool forWriting;
        State expected;
    };
    const std::vector<Case> cases{
        {std::nullopt, F::missing, false, State::notDetermined},
        {std::nullopt, F::writable, false, State::notDetermined},
        {false, F::writable, false, State::denied},
        {false, F::missing, false, State::denied},
        {true, F::missing, false, State::restricted},
        {true, F::unreadable, false, State::restricted},
        {true, F::readable, false, State::authorized},
        {true, F::writable, false, State::authorized},
        {true, F::readable, true, State::restricted},
        {true, F::writable, true, State::authorized},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CalendarAccess::state(c.setting, c.folder, c.forWriting), c.expected)
            << static_cast<int>(c.folder) << " " << c.setting.value_or(false);
}

TEST(CalendarAccess, readsTheFolderOnDisk)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::filesystem::path root = dir.path().toStdString();
    EXPECT_EQ(CalendarAccess::folderState(root / "gone"), CalendarAccess::FolderState::missing);
    EXPECT_EQ(CalendarAccess::folderState(root), CalendarAccess::FolderState::writable);
    std::ofstream(root / "file") << "x";
    EXPECT_EQ(CalendarAccess::folderState(root / "file"), CalendarAccess::FolderState::unreadable);
    if (::geteuid() != 0) {   // root reads everything
        std::filesystem::create_directory(root / "locked");
        ::chmod((root / "locked").c_str(), 0);
        EXPECT_EQ(CalendarAccess::folderState(root / "locked"), CalendarAccess::FolderState::unreadable);
        ::chmod((root / "locked").c_str(), 0500);
        EXPECT_EQ(CalendarAccess::folderState(root / "locked"), CalendarAccess::FolderState::readable);
        ::chmod((root / "locked").c_str(), 0700);
    }
}

TEST(CalendarPicker, groupsByAccountInByteOrder)
{
    const std::vector<PickerCalendar> calendars{
        {"mail/work", "Work", "Mail", std::nullopt},
        {"mail/birthdays", "Birthdays", "Mail", "FF0000"},
        {"cloud/holidays", "Holidays", "Cloud", std::nullopt},
        // "e" + combining acute sorts as the precomposed letter.
        {"cloud/cafe", "Cafe\u0301", "Cloud", std::nullopt},
        {"cloud/cafe2", "Caf\u00e9", "Cloud", std::nullopt},
    };
    const auto groups = CalendarPicker::groups(calendars);
    ASSERT_EQ(groups.size(), 2U);
    EXPECT_EQ(groups[0].account, "Cloud");
    ASSERT_EQ(groups[0].calendars.size(), 3U);
    EXPECT_EQ(groups[0].calendars[0].id, "cloud/cafe");   // equal after NFC: input order kept
    EXPECT_EQ(groups[0].calendars[1].id, "cloud/cafe2");
    EXPECT_EQ(groups[0].calendars[2].id, "cloud/holidays");
    EXPECT_EQ(groups[1].calendars[0].title, "Birthdays");
    EXPECT_TRUE(CalendarPicker::groups({}).empty());

    struct Color {
        const char* hex;
        std::uint32_t rgba;
    };
    for (const Color c : {Color{"FF0000", 0xFF0000FFU}, Color{"#FF0000", 0xFF0000FFU}, Color{"11223344", 0x11223344U},
                          Color{"zz", 0x000000FFU}, Color{"", 0x000000FFU}})
        EXPECT_EQ(CalendarPicker::dotColor(c.hex), c.rgba) << c.hex;
}

TEST(ThemeGallery, cardsNamesAndIcons)
{
    const auto themes = ThemeGallery::themeItems(Language::en);
    ASSERT_EQ(themes.size(), 4U);
    EXPECT_EQ(themes[0].key, "system");
    EXPECT_EQ(themes[1].name, "Ink & Paper");
    const auto icons = ThemeGallery::iconItems(Language::zhHans);
    EXPECT_EQ(icons[0].key, "default");
    EXPECT_EQ(icons[0].paper, DesignTokens::themeSystem.paper);
    EXPECT_EQ(icons[3].name, "夜航");
    for (const Language language : allLanguages) {
        EXPECT_EQ(ThemeGallery::themeName("default", language), "default");
        EXPECT_EQ(ThemeGallery::iconName("system", language), "system");
    }
    EXPECT_EQ(ThemeGallery::accessibleLabel(themes[1], true, Language::en), "Ink & Paper，In use");
    EXPECT_EQ(ThemeGallery::columns(252), 2);
    EXPECT_EQ(ThemeGallery::columns(251), 1);
    EXPECT_FALSE(AppIconCatalog::resolved("default"));
    EXPECT_FALSE(AppIconCatalog::resolved("nope"));
    EXPECT_EQ(AppIconCatalog::resolved("almanac"), std::optional<std::string_view>("AppIcon-Almanac"));
    EXPECT_FALSE(AppIconCatalog::needsChange(std::nullopt, std::nullopt));
    EXPECT_TRUE(AppIconCatalog::needsChange(std::nullopt, "AppIcon-Almanac"));
    EXPECT_FALSE(AppIconCatalog::needsChange("AppIcon-Almanac", "AppIcon-Almanac"));
}

TEST(SettingsCopy, namesAndNotes)
{
    EXPECT_EQ(SettingsCopy::countryName(RegionCode::JP, Language::en), "");
    EXPECT_FALSE(SettingsCopy::overseasCountryName(RegionCode::JP, Language::en));
    EXPECT_EQ(SettingsCopy::overseasCountryName(RegionCode::GB, Language::ko), std::optional<std::string_view>("영국"));
    for (const Language language : allLanguages) {
        EXPECT_EQ(SettingsCopy::languageName(Language::zhHK, language), "繁體中文（香港）");
        EXPECT_EQ(SettingsCopy::weekNumberingName(AppPreferences::WeekNumbering::us, language), "US");
    }
    EXPECT_EQ(SettingsCopy::regionName(Region::korea, Language::en), "South Korea");
    EXPECT_EQ(SettingsCopy::regionName(Region::mainland, Language::ja), "中国本土");
    EXPECT_EQ(SettingsCopy::countryPageTitle(Language::ja), "海外 · 国");
    EXPECT_NE(SettingsCopy::subslotNote(Language::en).find("items compete"), std::string::npos);
    EXPECT_EQ(SettingsCopy::subslotNote(Language::zhHant).find('\n'), std::string::npos);
    EXPECT_EQ(SettingsCopy::textSizeNote(Language::en), "The text size applies to every screen.");
}

// Every text in every language: filled, and Hong Kong reads Traditional Chinese.
TEST(SettingsCopy, everyTextInEveryLanguage)
{
    using Text = std::string_view (*)(Language) noexcept;
    const std::vector<std::pair<const char*, Text>> texts{
        {"dataNotesTitle", SettingsCopy::dataNotesTitle}, {"systemCalendarDeniedTitle", SettingsCopy::systemCalendarDeniedTitle},
        {"systemCalendarFolderMissingTitle", SettingsCopy::systemCalendarFolderMissingTitle},
        {"reportErrorTitle", SettingsCopy::reportErrorTitle}, {"subslotTitle", SettingsCopy::subslotTitle},
        {"showSolarTermMomentTitle", SettingsCopy::showSolarTermMomentTitle},
        {"expandAdvancedDrawerTitle", SettingsCopy::expandAdvancedDrawerTitle},
        {"computedOnDevice", SettingsCopy::computedOnDevice}, {"notificationsOffTitle", SettingsCopy::notificationsOffTitle},
        {"notificationsOffNote", SettingsCopy::notificationsOffNote}, {"defaultTimeTitle", SettingsCopy::defaultTimeTitle},
        {"defaultLeadTitle", SettingsCopy::defaultLeadTitle}, {"reminderDefaultsNote", SettingsCopy::reminderDefaultsNote},
        {"solarTermAlertsTitle", SettingsCopy::solarTermAlertsTitle}, {"astroAlertsTitle", SettingsCopy::astroAlertsTitle},
        {"textSizeNote", SettingsCopy::textSizeNote}, {"changeAnytimeNote", SettingsCopy::changeAnytimeNote},
        {"countryPageTitle", SettingsCopy::countryPageTitle}, {"languageNote", SettingsCopy::languageNote},
        {"moreTitle", SettingsCopy::moreTitle}, {"accountTitle", SettingsCopy::accountTitle},
        {"inboxTitle", SettingsCopy::inboxTitle}, {"generalTitle", SettingsCopy::generalTitle},
        {"calendarSettingsTitle", SettingsCopy::calendarSettingsTitle}, {"notificationsTitle", SettingsCopy::notificationsTitle},
        {"appearanceTitle", SettingsCopy::appearanceTitle}, {"regionTitle", SettingsCopy::regionTitle},
        {"languageTitle", SettingsCopy::languageTitle}, {"sourcesTitle", SettingsCopy::sourcesTitle},
        {"privacyTitle", SettingsCopy::privacyTitle}, {"onlineServiceTitle", SettingsCopy::onlineServiceTitle},
        {"aboutTitle", SettingsCopy::aboutTitle}, {"followSystem", SettingsCopy::followSystem},
        {"firstWeekdayHeader", SettingsCopy::firstWeekdayHeader}, {"timeFormatHeader", SettingsCopy::timeFormatHeader},
        {"weekNumbersHeader", SettingsCopy::weekNumbersHeader}, {"solarTermNameLabel", SettingsCopy::solarTermNameLabel},
        {"festivalLabel", SettingsCopy::festivalLabel}, {"lunarDayLabel", SettingsCopy::lunarDayLabel},
        {"dayDetailHeader", SettingsCopy::dayDetailHeader}, {"monthCommandLabel", SettingsCopy::monthCommandLabel},
        {"reminderNotificationsTitle", SettingsCopy::reminderNotificationsTitle},
        {"allowNotifications", SettingsCopy::allowNotifications}, {"sameDay", SettingsCopy::sameDay},
        {"appearanceHeader", SettingsCopy::appearanceHeader}, {"textSizeHeader", SettingsCopy::textSizeHeader},
        {"themesEntry", SettingsCopy::themesEntry}, {"introTitle", CalendarCopy::introTitle},
        {"introSubtitle", CalendarCopy::introSubtitle}, {"openSettings", CalendarCopy::openSettings},
        {"chooseFolder", CalendarCopy::chooseFolder}, {"calendarsToShow", CalendarCopy::calendarsToShow},
        {"readOnlyNote", CalendarCopy::readOnlyNote}, {"deselectAllNote", CalendarCopy::deselectAllNote},
        {"declinedNotice", CalendarCopy::declinedNotice}, {"restrictedNotice", CalendarCopy::restrictedNotice},
        {"continueTitle", CalendarCopy::continueTitle}, {"notNowTitle", CalendarCopy::notNowTitle},
        {"selectAll", CalendarCopy::selectAll}, {"deselectAll", CalendarCopy::deselectAll}, {"done", CalendarCopy::done},
        {"inUse", ThemeGallery::inUse}, {"available", ThemeGallery::available},
    };
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        for (const Language language : allLanguages)
            EXPECT_FALSE(text(language).empty()) << static_cast<int>(language);
        EXPECT_EQ(text(Language::zhHK), text(Language::zhHant));
        EXPECT_NE(text(Language::en), text(Language::ja));
    }
    for (const Language language : allLanguages) {
        EXPECT_FALSE(SettingsCopy::regionNote(language).empty());
        for (const auto& item : CalendarCopy::explanations(language)) {
            EXPECT_FALSE(item.title.empty());
            EXPECT_FALSE(item.body.empty());
        }
        for (const Region region : CalendarCore::allCases<Region>)
            EXPECT_FALSE(SettingsCopy::regionName(region, language).empty());
        for (const RegionCode code : overseasCountries)
            EXPECT_FALSE(SettingsCopy::countryName(code, language).empty());
        for (const auto value : CalendarCore::allCases<AppPreferences::TextSize>)
            EXPECT_FALSE(SettingsCopy::textSizeName(value, language).empty());
        for (const auto value : CalendarCore::allCases<AppPreferences::AppearanceMode>)
            EXPECT_FALSE(SettingsCopy::appearanceModeName(value, language).empty());
        for (const auto value : CalendarCore::allCases<AppPreferences::FirstWeekday>)
            EXPECT_FALSE(SettingsCopy::firstWeekdayName(value, language).empty());
        for (const auto value : CalendarCore::allCases<AppPreferences::ClockStyle>)
            EXPECT_FALSE(SettingsCopy::clockStyleName(value, language).empty());
        EXPECT_EQ(ThemeGallery::title(ThemeGallery::Kind::themes, language), SettingsCopy::themesEntry(language));
    }
}

} // namespace

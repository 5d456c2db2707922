#include "Information/LocalDataInventory.h"
#include "Information/ObservatoryComparison.h"
#include "Information/OpenSourceLicences.h"
#include "Information/PrivacyCentre.h"
#include "Information/PrivacyCopy.h"
#include "Information/SourceCopy.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <string>

namespace {

namespace fs = std::filesystem;
namespace Inventory = VeltraneUI::LocalDataInventory;
namespace Licences = VeltraneUI::OpenSourceLicences;
using VeltraneUI::Language;
using Kind = Inventory::Kind;
using State = Inventory::StoredFile::State;

constexpr Language allLanguages[]{Language::zhHant, Language::zhHK, Language::zhHans, Language::en, Language::ja,
                                  Language::ko};

void write(const fs::path& file, const std::string& text)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

TEST(LocalDataInventory, ItemsFollowTheCounts)
{
    struct Case {
        const char* name;
        Inventory::Counts counts;
        std::vector<Inventory::Item> expected;
    };
    const Case cases[]{
        {"nothing readable, no access",
         {std::nullopt, std::nullopt, std::nullopt, std::nullopt, false},
         {{Kind::events, 0, true, true}, {Kind::reminders, 0, true, true}, {Kind::savedCities, 0, true, true},
          {Kind::preferences, std::nullopt, true, false}, {Kind::systemCalendarMirror, 0, false, false}}},
        {"mirror without access reads 0",
         {3, 0, 9, 12, false},
         {{Kind::events, 3, true, false}, {Kind::reminders, 0, true, false}, {Kind::savedCities, 9, true, false},
          {Kind::preferences, std::nullopt, true, false}, {Kind::systemCalendarMirror, 0, false, false}}},
        {"mirror with access",
         {1, 2, 3, 12, true},
         {{Kind::events, 1, true, false}, {Kind::reminders, 2, true, false}, {Kind::savedCities, 3, true, false},
          {Kind::preferences, std::nullopt, true, false}, {Kind::systemCalendarMirror, 12, false, false}}},
        {"access, no mirror count",
         {1, std::nullopt, 3, std::nullopt, true},
         {{Kind::events, 1, true, false}, {Kind::reminders, 0, true, true}, {Kind::savedCities, 3, true, false},
          {Kind::preferences, std::nullopt, true, false}, {Kind::systemCalendarMirror, 0, false, false}}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Inventory::items(c.counts), c.expected) << c.name;
}

TEST(LocalDataInventory, KindsAndExclusionsInOrder)
{
    std::vector<std::string_view> kinds;
    for (const Kind kind : CalendarCore::allCases<Kind>)
        kinds.push_back(rawValue(kind));
    EXPECT_EQ(kinds, (std::vector<std::string_view>{"events", "reminders", "savedCities", "preferences",
                                                    "systemCalendarMirror"}));
    std::vector<std::string_view> excluded;
    for (const Inventory::Excluded item : CalendarCore::allCases<Inventory::Excluded>)
        excluded.push_back(rawValue(item));
    EXPECT_EQ(excluded, (std::vector<std::string_view>{"locationHistory", "contacts", "behaviourLog", "advertisingID"}));
}

// A profile with files present, absent and unreadable (a folder in a file's place, a record file
// that does not parse), read through the real file system.
TEST(LocalDataInventory, FilesOfAFixtureProfile)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const fs::path data = fs::path(profile.path().toStdString()) / "data" / "veltrane";
    const fs::path config = fs::path(profile.path().toStdString()) / "config" / "veltrane";
    write(data / "events.json", R"({"format":"veltrane.events","version":1,"records":[{"id":"a"},{"id":"b"}]})");
    write(data / "reminders.json", "{ not json");
    fs::create_directories(data / "cities.json");   // a folder where the file should be
    write(data / "notifications.json", "[]");
    write(data / "Holidays" / "holidays.json", std::string(2048, ' '));
    write(data / "inbox.json", "{}");
    write(config / "defaults.json", R"({"settings.language":"en"})");

    const auto files = Inventory::storedFiles(data, config);
    struct Expected {
        const char* name;
        State state;
        std::uintmax_t bytes;
        std::optional<std::int64_t> records;
    };
    const Expected expected[]{
        {"events.json", State::present, fs::file_size(data / "events.json"), 2},
        {"reminders.json", State::unreadable, 10, std::nullopt},
        {"cities.json", State::unreadable, 0, std::nullopt},
        {"notifications.json", State::present, 2, std::nullopt},
        {"group.defaults.json", State::absent, 0, std::nullopt},
        {"Holidays/holidays.json", State::present, 2048, std::nullopt},
        {"inbox.json", State::present, 2, std::nullopt},   // the sync shadow is absent, so not listed
        {"defaults.json", State::present, fs::file_size(config / "defaults.json"), std::nullopt},
    };
    ASSERT_EQ(files.size(), std::size(expected));
    for (std::size_t i = 0; i < files.size(); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(files[i].name, expected[i].name);
        EXPECT_EQ(files[i].state, expected[i].state);
        EXPECT_EQ(files[i].bytes, expected[i].bytes);
        EXPECT_EQ(files[i].records, expected[i].records);
    }
    EXPECT_EQ(files.back().path, config / "defaults.json");
}

TEST(LocalDataInventory, AnEmptyProfileCountsNothingAndFailsNothing)
{
    QTemporaryDir profile;
    const fs::path root(profile.path().toStdString());
    const auto files = Inventory::storedFiles(root / "none", root / "none-either");
    EXPECT_EQ(files.size(), 7u);
    for (const auto& file : files)
        EXPECT_EQ(file.state, State::absent) << file.name;
}

TEST(OpenSourceLicences, TheCreditedSourcesComeFirstAndUnchanged)
{
    const auto& entries = Licences::entries();
    ASSERT_GE(entries.size(), 3u);
    EXPECT_EQ(entries[0], (Licences::Entry{"cnlunar", "cnlunar 0.2.4", "MIT", "Copyright (c) 2025 OPN48", "cnlunar"}));
    EXPECT_EQ(entries[0].copyright->size(), 24u);
    EXPECT_EQ(entries[1], (Licences::Entry{"xieji", "《欽定協紀辨方書》", std::nullopt, std::nullopt, "xieji"}));
    EXPECT_EQ(entries[2], (Licences::Entry{"hko", "香港天文台", std::nullopt, std::nullopt, "hko"}));
    EXPECT_EQ(entries[0].kind(), Licences::Kind::licensed);
    EXPECT_EQ(entries[1].kind(), Licences::Kind::publicDomain);
    EXPECT_EQ(entries[2].kind(), Licences::Kind::authority);
}

TEST(OpenSourceLicences, EveryLibraryHasItsLicenceAndFullText)
{
    struct Case {
        const char* id;
        const char* licence;
        std::vector<const char*> inText;   // what the full text must hold
    };
    const Case cases[]{
        {"cnlunar", "MIT", {"MIT License\n\nCopyright (c) 2025 OPN48\n\nPermission is hereby granted"}},
        {"qt6", "LGPL-3.0", {"GNU LESSER GENERAL PUBLIC LICENSE", "Version 3, 29 June 2007", "GNU GENERAL PUBLIC LICENSE"}},
        {"libical", "MPL-2.0 or LGPL-2.1", {"Mozilla Public License Version 2.0", "Version 2.1, February 1999"}},
        {"libqrencode", "LGPL-2.1", {"Version 2.1, February 1999"}},
        {"libsecret", "LGPL-2.1", {"Version 2.1, February 1999"}},
        {"glib", "LGPL-2.1", {"Version 2.1, February 1999"}},
        {"nlohmann-json", "MIT", {"MIT License\n\nCopyright 2013-2022 Niels Lohmann\n\n"}},
        {"date", "MIT", {"MIT License\n\nCopyright 2015 Howard Hinnant\n\n"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        const auto& entries = Licences::entries();
        const auto found = std::ranges::find(entries, std::string(c.id), &Licences::Entry::id);
        ASSERT_NE(found, entries.end());
        EXPECT_EQ(found->licence, std::optional<std::string>(c.licence));
        EXPECT_TRUE(found->copyright && !found->copyright->empty());
        EXPECT_EQ(found->kind(), Licences::Kind::licensed);
        const auto text = Licences::fullText(*found);
        ASSERT_TRUE(text);
        for (const char* part : c.inText)
            EXPECT_NE(text->find(part), std::string::npos) << part;
        // Each library has a usage text of its own, not the solar-term fallback.
        EXPECT_EQ(VeltraneUI::PrivacyCopy::usage(found->usageKey, Language::en).find("solar-term"), std::string::npos);
    }
}

TEST(OpenSourceLicences, FullTextRules)
{
    EXPECT_EQ(Licences::mitTerms().size(), 1022u);
    EXPECT_FALSE(Licences::fullText({"x", "X", std::nullopt, std::nullopt, "x"}));
    EXPECT_FALSE(Licences::fullText({"x", "X", "mit", "c", "x"}));
    EXPECT_FALSE(Licences::fullText({"x", "X", "Apache-2.0", "c", "x"}));
    EXPECT_EQ(Licences::fullText({"x", "X", "MIT", std::nullopt, "x"}),
              "MIT License\n\n" + std::string(Licences::mitTerms()));
    EXPECT_EQ((Licences::Entry{"hko", "H", "MIT", std::nullopt, "hko"}).kind(), Licences::Kind::licensed);
    EXPECT_GT(Licences::lgpl21Text().size(), 20000u);
    EXPECT_GT(Licences::mpl20Text().size(), 15000u);
}

TEST(OpenSourceLicences, LibrariesByFileName)
{
    EXPECT_EQ(Licences::entryForLibrary("libQt6Widgets.so.6"), "qt6");
    EXPECT_EQ(Licences::entryForLibrary("libical.so.3"), "libical");
    EXPECT_EQ(Licences::entryForLibrary("libsecret-1.so.0"), "libsecret");
    EXPECT_EQ(Licences::entryForLibrary("libdate-tz.so.3"), "date");
    EXPECT_EQ(Licences::entryForLibrary("libgio-2.0.so.0"), "glib");
    EXPECT_EQ(Licences::entryForLibrary("libc.so.6"), std::nullopt);
}

TEST(PrivacyCopy, UsageTextsByKey)
{
    using VeltraneUI::PrivacyCopy::usage;
    EXPECT_EQ(usage("hko", Language::en),
              "The solar-term dates shown follow the values published by the Hong Kong Observatory. This app computes "
              "them itself, and adopts the observatory's value for the 6 dates where the two differ.");
    EXPECT_EQ(usage("", Language::en), usage("hko", Language::en));
    EXPECT_EQ(usage("CNLUNAR", Language::en), usage("hko", Language::en));
    EXPECT_NE(usage("hko", Language::ko).find("6개의"), std::string::npos);
    EXPECT_NE(usage("hko", Language::ja).find("6件"), std::string::npos);
    EXPECT_NE(usage("hko", Language::zhHant).find(" 6 個"), std::string::npos);
    EXPECT_NE(usage("hko", Language::zhHans).find(" 6 个"), std::string::npos);
}

// The statements that would be untrue of this desktop build stay out, in every language.
TEST(PrivacyCopy, TruthfulOnThisDesktop)
{
    for (const Language language : allLanguages) {
        SCOPED_TRACE(static_cast<int>(language));
        const std::string summary(VeltraneUI::PrivacyCopy::summary(language));
        const std::string intro(VeltraneUI::PrivacyCopy::licencesIntro(language));
        for (const char* untrue : {"SDK", "push", "推播", "推送", "プッシュ", "푸시", "once a day", "每天最多一次"})
            EXPECT_EQ(summary.find(untrue), std::string::npos) << untrue;
        EXPECT_NE(summary.find("20"), std::string::npos);
        for (const char* untrue : {"no third-party library", "沒有任何第三方程式庫", "没有任何第三方程序库", "依存していません",
                                   "의존하지 않습니다"})
            EXPECT_EQ(intro.find(untrue), std::string::npos) << untrue;
    }
}

TEST(PrivacyCopy, EveryTextInEveryLanguage)
{
    using namespace VeltraneUI::PrivacyCopy;
    const VeltraneUI::LocalizedText* shortTexts[]{
        &centreTitle, &permissionsHeader, &notificationsLabel, &locationLabel, &systemCalendarLabel,
        &stateNotRequested, &stateAllowed, &stateDenied, &stateRestricted, &stateUnavailable, &inventoryTitle,
        &exportData, &importData, &privacyPolicy, &accessibilityStatement, &storedHeader, &neverStoredHeader,
        &unreadable, &present, &licencesTitle, &licenceLabel, &copyrightLabel, &fullTextLabel, &filesHeader,
        &fileAbsent, &fileUnreadable, &calendarFolderLabel, &calendarFolderNone, &locationNote, &openNotifications,
        &openCalendarAccess, &permissionsNote};
    for (const Language language : allLanguages) {
        for (const auto* text : shortTexts)
            EXPECT_FALSE((*text)(language).empty());
        EXPECT_FALSE(summary(language).empty());
        EXPECT_FALSE(licencesIntro(language).empty());
        for (const Kind kind : CalendarCore::allCases<Kind>) {
            EXPECT_FALSE(kindTitle(kind, language).empty());
            EXPECT_EQ(kindNote(kind, language).empty(), kind != Kind::systemCalendarMirror);
        }
        for (const auto excluded : CalendarCore::allCases<Inventory::Excluded>)
            EXPECT_FALSE(excludedTitle(excluded, language).empty());
        for (const auto& entry : Licences::entries())
            EXPECT_FALSE(usage(entry.usageKey, language).empty());
        // Hong Kong reads the Traditional Chinese texts.
        EXPECT_EQ(summary(Language::zhHK), summary(Language::zhHant));
    }
    EXPECT_EQ(centreTitle(Language::en), "Privacy");
    EXPECT_EQ(unreadable(Language::zhHant), "暫時讀不到");
    EXPECT_EQ(notificationsLabel(Language::ja), "通知");
}

TEST(PrivacyCentre, StateTexts)
{
    using VeltraneUI::PrivacyCentre::PermissionState;
    using VeltraneUI::PrivacyCentre::stateText;
    EXPECT_EQ(stateText(PermissionState::denied, Language::en), "Denied");
    EXPECT_EQ(stateText(PermissionState::restricted, Language::en), "Restricted");
    EXPECT_EQ(stateText(PermissionState::notRequested, Language::en), "Not requested");
    EXPECT_EQ(stateText(PermissionState::allowed, Language::zhHans), "已授权");
    EXPECT_EQ(stateText(PermissionState::unavailable, Language::en), "Unavailable");
}

TEST(ObservatoryComparison, CountsComeFromTheEngine)
{
    namespace Comparison = VeltraneUI::ObservatoryComparison;
    EXPECT_EQ(Comparison::comparedDayCount(), 73049);
    EXPECT_EQ(Comparison::groupedNumber(73049), "73,049");
    EXPECT_EQ(Comparison::groupedNumber(4800), "4,800");
    EXPECT_EQ(Comparison::groupedNumber(999), "999");
    EXPECT_EQ(Comparison::groupedNumber(1234567), "1,234,567");
    EXPECT_EQ(Comparison::groupedNumber(0), "0");
    EXPECT_EQ(Comparison::groupedNumber(-1234), "-1,234");
    EXPECT_EQ(Comparison::groupedNumber(std::numeric_limits<std::int64_t>::min()), "-9,223,372,036,854,775,808");
    EXPECT_EQ(Comparison::comparisonSummary(Language::en),
              "During development we compared against the Hong Kong Observatory's day-by-day tables for 1901\u20132100: "
              "73,049 lunar dates and 4,800 solar-term dates, all matching. For 3 new-moon days and 6 solar-term "
              "dates, this app's own computation differs from the Observatory's, and the Observatory's value is used.");
    EXPECT_NE(Comparison::comparisonSummary(Language::ja).find("73,049日分"), std::string::npos);
    const std::string en = Comparison::summaryWithUncomparedNote(Language::en);
    EXPECT_NE(en.find("is used. "), std::string::npos);
    const std::string zh = Comparison::summaryWithUncomparedNote(Language::zhHant);
    EXPECT_NE(zh.find("的值。"), std::string::npos);
    EXPECT_EQ(zh.find("的值。 "), std::string::npos);
}

TEST(SourceCopy, ReportNoteEndsWithTheAddress)
{
    using VeltraneUI::SourceCopy::reportNote;
    EXPECT_TRUE(reportNote(Language::en, "help@example.org").ends_with("Write to help@example.org"));
    EXPECT_TRUE(reportNote(Language::zhHant, "help@example.org").ends_with("help@example.org。"));
    EXPECT_TRUE(reportNote(Language::zhHans, "help@example.org").ends_with("help@example.org。"));
    EXPECT_TRUE(reportNote(Language::ja, "help@example.org").ends_with("：help@example.org"));
    EXPECT_TRUE(reportNote(Language::ko, "help@example.org").ends_with("help@example.org"));
    EXPECT_NE(VeltraneUI::SourceCopy::differenceCallout(Language::zhHK),
              VeltraneUI::SourceCopy::differenceCallout(Language::zhHant));
    EXPECT_EQ(VeltraneUI::SourceCopy::title(Language::zhHK), VeltraneUI::SourceCopy::title(Language::zhHant));
}

} // namespace

#include "WidgetShared/WidgetSnapshot.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::Region;
using VeltraneUI::WidgetSnapshot;
namespace Countdown = VeltraneUI::Countdown;

WidgetSnapshot sampleSnapshot()
{
    return WidgetSnapshot::make(
        Language::ko, Region::korea, "ink", "Asia/Seoul",
        {Countdown::Target::make("Exam", {2026, 3, 7}, Countdown::Target::Kind::reminder)}, false,
        {WidgetSnapshot::UpcomingEvent::make("Meeting", {2026, 3, 7}, 570, false)}, 794'000'000.25);
}

TEST(WidgetSnapshot, encodesEveryFieldAndReadsItBack)
{
    const WidgetSnapshot snapshot = sampleSnapshot();
    const auto value = nlohmann::json::parse(snapshot.encoded());
    EXPECT_EQ(value["language"], "ko");
    EXPECT_EQ(value["region"], "korea");
    EXPECT_EQ(value["themeKey"], "ink");
    EXPECT_EQ(value["timeZoneID"], "Asia/Seoul");
    EXPECT_EQ(value["countdowns"][0]["kind"], "reminder");
    EXPECT_EQ(value["countdowns"][0]["date"], "2026-03-07");
    EXPECT_EQ(value["includeNextTerm"], false);
    EXPECT_EQ(value["upcoming"][0]["startMinutes"], 570);
    EXPECT_EQ(value["upcoming"][0]["isAllDay"], false);
    EXPECT_EQ(value["writtenAt"].get<double>(), 794'000'000.25);
    EXPECT_EQ(WidgetSnapshot::decode(snapshot.encoded()), snapshot);
}

TEST(WidgetSnapshot, refusesAValueWithAMissingOrMistypedKey)
{
    struct SnapshotDecodeCase {
        const char* name;
        const char* key;
        nlohmann::json replacement;   // null: the key is removed
    };
    const SnapshotDecodeCase cases[] = {
        {"noUpcoming", "upcoming", nullptr},
        {"noWrittenAt", "writtenAt", nullptr},
        {"languageNotText", "language", 3},
        {"includeNextTermText", "includeNextTerm", "yes"},
        {"unknownCountdownKind", "countdowns",
         nlohmann::json::array({{{"title", "A"}, {"date", "2026-01-01"}, {"kind", "birthday"}}})},
        {"upcomingWithoutTitle", "upcoming",
         nlohmann::json::array({{{"date", "2026-01-01"}, {"startMinutes", 0}, {"isAllDay", true}}})},
        {"startMinutesFraction", "upcoming",
         nlohmann::json::array({{{"title", "A"}, {"date", "2026-01-01"}, {"startMinutes", 1.5}, {"isAllDay", true}}})},
    };
    for (const SnapshotDecodeCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto value = nlohmann::json::parse(sampleSnapshot().encoded());
        if (c.replacement.is_null())
            value.erase(c.key);
        else
            value[c.key] = c.replacement;
        EXPECT_FALSE(WidgetSnapshot::decode(value.dump()));
    }
    EXPECT_FALSE(WidgetSnapshot::decode(std::nullopt));
    EXPECT_FALSE(WidgetSnapshot::decode("not json"));
    // Another process writes the file: nesting past the project's JSON depth bound is refused
    // before anything is built, even in a member the reader would ignore.
    std::string nested = sampleSnapshot().encoded();
    nested.pop_back();
    nested += ",\"later\":" + std::string(1024 * 1024, '[') + std::string(1024 * 1024, ']') + "}";
    EXPECT_FALSE(WidgetSnapshot::decode(nested));

    auto extra = nlohmann::json::parse(sampleSnapshot().encoded());
    extra["later"] = 1;
    extra["language"] = "fr";   // decodes; the reader maps it later
    const auto decoded = WidgetSnapshot::decode(extra.dump());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->language, "fr");
}

TEST(WidgetSnapshot, writesDaysWithFourDigitYears)
{
    EXPECT_EQ(WidgetSnapshot::UpcomingEvent::make("A", {2026, 3, 7}, 0, true).date, "2026-03-07");
    EXPECT_EQ(WidgetSnapshot::UpcomingEvent::make("A", {812, 3, 7}, 0, true).date, "0812-03-07");
}

TEST(WidgetSnapshot, fallsBackToTheFirstKnownPreferredLanguage)
{
    struct FallbackLanguageCase {
        const char* name;
        std::vector<std::string> preferred;
        std::string language;
    };
    const FallbackLanguageCase cases[] = {
        {"traditionalHongKongScript", {"zh-Hant-HK"}, "zh-Hant"},
        {"hongKong", {"zh-HK"}, "zh-HK"},
        {"macau", {"zh-MO"}, "zh-HK"},
        {"singapore", {"zh-SG"}, "zh-Hans"},
        {"cantoneseThenFrench", {"yue-HK", "fr-FR"}, "en"},
        {"frenchThenJapanese", {"fr-FR", "ja-JP"}, "ja"},
        {"upperCaseEnglish", {"EN-gb"}, "en"},
        {"empty", {}, "en"},
    };
    for (const FallbackLanguageCase& c : cases) {
        SCOPED_TRACE(c.name);
        const WidgetSnapshot snapshot = WidgetSnapshot::fallback(c.preferred, "Asia/Tokyo", 5);
        EXPECT_EQ(snapshot.language, c.language);
        EXPECT_EQ(snapshot.region, "overseas");
        EXPECT_EQ(snapshot.themeKey, "system");
        EXPECT_EQ(snapshot.timeZoneID, "Asia/Tokyo");
        EXPECT_TRUE(snapshot.countdowns.empty());
        EXPECT_TRUE(snapshot.upcoming.empty());
        EXPECT_TRUE(snapshot.includeNextTerm);
        EXPECT_EQ(snapshot.writtenAt, 5);
    }
}

TEST(WidgetSnapshot, contentComparisonIgnoresOnlyTheWriteTime)
{
    WidgetSnapshot later = sampleSnapshot();
    later.writtenAt += 60;
    EXPECT_NE(later, sampleSnapshot());
    EXPECT_TRUE(later.sameContent(sampleSnapshot()));
    later.themeKey = "paper";
    EXPECT_FALSE(later.sameContent(sampleSnapshot()));
}

} // namespace

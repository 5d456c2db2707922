#include "Onboarding/IntroPosters.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>

namespace {

using VeltraneUI::IntroPoster;
using VeltraneUI::IntroPosterCache;
using VeltraneUI::IntroPosterSet;
using VeltraneUI::Language;

IntroPoster posterIn(std::string code, std::string visual = "value1")
{
    return {std::move(visual), {{code, "Title " + code}}, {{code, "Body " + code}}};
}

IntroPosterSet setOf(std::int64_t version, std::size_t count, std::string code = "ja")
{
    IntroPosterSet set{.version = version, .posters = {}};
    for (std::size_t i = 0; i < count; ++i)
        set.posters.push_back(posterIn(code));
    return set;
}

class IntroPosterCacheTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    Platform::Defaults defaults{std::filesystem::path(dir.path().toStdString()) / "defaults.json"};
    IntroPosterCache cache{defaults};
};

TEST_F(IntroPosterCacheTest, showsACachedSetOnlyWhenNewerAndUsable)
{
    const IntroPosterSet& bundled = IntroPosterSet::bundled();
    struct Case {
        const char* name;
        std::optional<IntroPosterSet> stored;
        bool shown;
    };
    const Case cases[] = {
        {"nothingStored", std::nullopt, false},
        {"newer", setOf(2, 3), true},
        {"sameVersion", setOf(1, 3), false},
        {"older", setOf(0, 3), false},
        {"newerWithoutJapanese", setOf(5, 2, "en"), false},
        {"newerButEmpty", setOf(5, 0), false},
        {"newerWithSixPosters", setOf(5, 6), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_FALSE(defaults.remove(IntroPosterCache::key));
        if (c.stored) {
            ASSERT_TRUE(cache.save(*c.stored));
        }
        const IntroPosterSet shown = cache.display(Language::ja, bundled);
        EXPECT_EQ(shown, c.shown ? *c.stored : bundled);
    }
}

TEST_F(IntroPosterCacheTest, corruptOrOversizedValuesReadAsNothingAndStay)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"garbage", "\x01not json"},
        {"noVersion", R"({"posters":[]})"},
        {"titleNotAMap", R"({"version":9,"posters":[{"visual":"value1","title":"x","body":{}}]})"},
        {"oversized", R"({"version":9,"posters":[],"pad":")" + std::string(IntroPosterCache::sizeLimitBytes, 'x') + "\"}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Platform::Defaults::Data data(c.bytes.begin(), c.bytes.end());
        ASSERT_FALSE(defaults.setData(IntroPosterCache::key, data));
        EXPECT_FALSE(cache.load().has_value());
        EXPECT_EQ(cache.display(Language::en, IntroPosterSet::bundled()), IntroPosterSet::bundled());
        EXPECT_EQ(defaults.data(IntroPosterCache::key), data) << "the stored value is left as it is";
    }
    EXPECT_FALSE(cache.save(setOf(3, 1, std::string(IntroPosterCache::sizeLimitBytes, 'k'))))
        << "a set beyond the limit is not stored";
}

TEST_F(IntroPosterCacheTest, saveThenLoadGivesTheSameSet)
{
    const IntroPosterSet set = setOf(4, 2, "zh-Hant");
    ASSERT_TRUE(cache.save(set));
    EXPECT_EQ(cache.load(), set);
}

TEST_F(IntroPosterCacheTest, aRefreshStoresOnlyUsableSetsThatAreNotOlder)
{
    const IntroPosterSet& bundled = IntroPosterSet::bundled();
    EXPECT_EQ(cache.refresh(setOf(5, 3), Language::ja, bundled), setOf(5, 3)) << "no cache: stored and shown";
    EXPECT_EQ(cache.refresh(setOf(3, 1), Language::ja, bundled), setOf(5, 3)) << "older than the cache: dropped";
    EXPECT_EQ(cache.refresh(setOf(9, 2, "en"), Language::ja, bundled), setOf(5, 3)) << "unusable: dropped";
    EXPECT_EQ(cache.load(), setOf(5, 3));
    ASSERT_FALSE(defaults.remove(IntroPosterCache::key));
    EXPECT_EQ(cache.refresh(setOf(1, 2), Language::ja, bundled), bundled) << "stored, but not above the built-in set";
    EXPECT_EQ(cache.load(), setOf(1, 2));
    EXPECT_EQ(cache.refresh(std::nullopt, Language::ja, bundled), bundled);
}

TEST(IntroPosterSet, builtInSetAndTexts)
{
    const IntroPosterSet& bundled = IntroPosterSet::bundled();
    for (const Language language : CalendarCore::EnumTraits<Language>::allCases)
        EXPECT_TRUE(bundled.isUsable(language));
    ASSERT_EQ(bundled.posters.size(), 2U);
    EXPECT_EQ(bundled.posters[0].titleIn(Language::zhHK), "無廣告・無追蹤・不登入也能用");
    EXPECT_EQ(bundled.posters[0].artworkIndex(), 1);
    EXPECT_EQ(bundled.posters[1].artworkIndex(), 2);
    EXPECT_EQ((IntroPoster{"VALUE1", {}, {}}).artworkIndex(), 3);

    const IntroPoster hantOnly{"", {{"zh-Hant", "標題"}}, {{"zh-Hant", "內文"}}};
    EXPECT_TRUE((IntroPosterSet{2, {hantOnly}}).isUsable(Language::zhHK));
    EXPECT_EQ(hantOnly.titleIn(Language::zhHK), "標題");
    const IntroPoster hkOnly{"", {{"zh-HK", "標題"}}, {{"zh-HK", "內文"}}};
    EXPECT_FALSE((IntroPosterSet{2, {hkOnly}}).isUsable(Language::zhHant));
    const IntroPoster blank{"", {{"en", " \n"}}, {{"en", "Body"}}};
    EXPECT_FALSE((IntroPosterSet{2, {blank}}).isUsable(Language::en));
    EXPECT_EQ(blank.titleIn(Language::en), " \n");
    EXPECT_EQ(posterIn("en").titleIn(Language::ja), "Title en");
    EXPECT_EQ(posterIn("de").titleIn(Language::ja), "");
}

TEST(IntroPosterSet, aBlankTextGivesWayToTheNextLanguage)
{
    const IntroPoster poster{"",
                             {{"ja", " \n\t"}, {"zh-HK", "  "}, {"zh-Hant", "標題"}, {"en", "Title"}},
                             {{"ja", ""}, {"zh-HK", "\r\n"}, {"zh-Hant", " 內文 "}, {"en", "Body"}}};
    EXPECT_EQ(poster.titleIn(Language::ja), "Title");
    EXPECT_EQ(poster.bodyIn(Language::ja), "Body");
    EXPECT_EQ(poster.titleIn(Language::zhHK), "標題");
    EXPECT_EQ(poster.bodyIn(Language::zhHK), " 內文 ");   // a text with something in it stays as written
    EXPECT_EQ(poster.titleIn(Language::zhHant), "標題");
}

TEST(IntroPosterSet, aDownloadSortsByPositionAndKeepsTies)
{
    const auto response = VeltraneUI::decodedPosterResponse(
        R"({"version":7,"lang":"ja","posters":[{"position":5,"visual":"a","title":"A","body":"a"},)"
        R"({"position":1,"visual":"b","title":"B","body":"b"},{"position":1,"visual":"c","title":"C","body":"c"},)"
        R"({"position":3,"visual":"d","title":"D","body":"d"}]})");
    ASSERT_TRUE(response.has_value());
    const IntroPosterSet set = IntroPosterSet::fromResponse(*response);
    ASSERT_EQ(set.posters.size(), 4U);
    EXPECT_EQ(set.version, 7);
    EXPECT_EQ(set.posters[0].visual, "b");
    EXPECT_EQ(set.posters[1].visual, "c");
    EXPECT_EQ(set.posters[2].visual, "d");
    EXPECT_EQ(set.posters[3].visual, "a");
    EXPECT_EQ(set.posters[0].titleIn(Language::ja), "B");
    EXPECT_FALSE(VeltraneUI::decodedPosterResponse(R"({"version":7,"posters":[]})").has_value());
}

} // namespace

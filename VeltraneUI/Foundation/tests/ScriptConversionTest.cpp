#include "Foundation/ScriptConversion.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

using namespace VeltraneUI;

namespace {

TEST(ScriptConversion, examples)
{
    struct Case { std::string_view text; std::string_view expected; };
    constexpr Case cases[] = {
        {"臘月", "腊月"},   {"閏四月", "闰四月"}, {"後天", "后天"},       {"複復", "复复"},
        {"歷注", "歷注"},   {"乾坤", "干坤"},     {"", ""},               {"Abc 123, ok!", "Abc 123, ok!"},
        {"諸事不宜", "诸事不宜"},                 {"開市、納財", "开市、纳财"},
        {"龍\r\n馬", "龙\r\n马"},                 {"😀東", "😀东"},
        {"\xEF\xBB\xBF東馬", "\xEF\xBB\xBF东马"},   // a leading byte-order mark is kept, and so is the last character
        {"\xEF\xBB\xBF" "ab", "\xEF\xBB\xBF" "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(ScriptConversion::simplified(c.text), c.expected);
    }
}

TEST(ScriptConversion, everyPairAppliesToItsOwnCharacterOnly)
{
    const std::string combining = "\xCC\x81";        // U+0301 combining acute accent
    const std::string variation = "\xEF\xB8\x80";    // U+FE00 variation selector-1
    std::set<std::string_view> values;
    std::string allKeys;
    std::string allValues;
    for (const auto& [from, to] : ScriptConversion::simplifiedPairs) {
        SCOPED_TRACE(std::string(from));
        EXPECT_EQ(ScriptConversion::simplified(from), to);
        EXPECT_EQ(ScriptConversion::simplified("「" + std::string(from) + "」"), "「" + std::string(to) + "」");
        // A key followed by a mark is another cluster, and so no key.
        EXPECT_EQ(ScriptConversion::simplified(std::string(from) + combining), std::string(from) + combining);
        EXPECT_EQ(ScriptConversion::simplified(std::string(from) + variation), std::string(from) + variation);
        values.insert(to);
        allKeys += from;
        allValues += to;
    }
    EXPECT_EQ(ScriptConversion::simplified(allKeys), allValues);
    EXPECT_EQ(values.size(), 129u);   // 復 and 複 share 复
}

TEST(ScriptConversion, textThatIsNotUtf8ComesBackUnchanged)
{
    const std::string broken = "東\xff馬";
    EXPECT_EQ(ScriptConversion::simplified(broken), broken);
}

TEST(ScriptConversion, otherTablesUseTheSameWalk)
{
    static constexpr std::array<ScriptConversion::CharacterPair, 2> pairs{{{"子", "자"}, {"e\xCC\x81", "é"}}};
    const ScriptConversion::CharacterTable table = ScriptConversion::characterTable(pairs);
    EXPECT_EQ(ScriptConversion::replacingCharacters("子e\xCC\x81x", table), "자éx");
}

} // namespace

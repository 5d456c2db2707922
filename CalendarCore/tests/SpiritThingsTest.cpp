#include "CalendarCore/SpiritThings.h"

#include "CalendarCore/ExtraSpirits.h"
#include "CalendarCore/YongshiVocabulary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

using namespace CalendarCore;
using SpiritThings::Things;
using SpiritThings::Words;

namespace {

const SpiritThings::Table* const allTables[] = {&SpiritThings::bySpirit(), &SpiritThings::byOfficer(),
                                                &SpiritThings::byDayPillarChar()};

struct SideCounts {
    int auspiciousOnly = 0;
    int inauspiciousOnly = 0;
    int both = 0;
    int neither = 0;
    friend bool operator==(const SideCounts&, const SideCounts&) = default;
};

SideCounts sideCounts(const SpiritThings::Table& table)
{
    SideCounts counts;
    for (const auto& [key, things] : table) {
        const bool good = !things.auspicious.empty();
        const bool bad = !things.inauspicious.empty();
        (good ? (bad ? counts.both : counts.auspiciousOnly) : (bad ? counts.inauspiciousOnly : counts.neither))++;
    }
    return counts;
}

void PrintTo(const SideCounts& c, std::ostream* os)
{
    *os << c.auspiciousOnly << " good only, " << c.inauspiciousOnly << " bad only, " << c.both << " both, "
        << c.neither << " neither";
}

} // namespace

TEST(SpiritThingsTest, TableShapes)
{
    EXPECT_EQ(SpiritThings::bySpirit().size(), 168U);
    EXPECT_EQ(SpiritThings::byOfficer().size(), 12U);
    EXPECT_EQ(SpiritThings::byDayPillarChar().size(), 16U);
    EXPECT_EQ(sideCounts(SpiritThings::bySpirit()), (SideCounts{51, 78, 8, 31}));
    EXPECT_EQ(sideCounts(SpiritThings::byOfficer()), (SideCounts{8, 0, 4, 0}));
    for (const auto officer : {"滿", "平", "收", "閉"}) {
        const Things& things = SpiritThings::byOfficer().at(officer);
        EXPECT_FALSE(things.auspicious.empty() || things.inauspicious.empty()) << officer;
    }
    for (const auto character : {"丙", "戊", "己", "癸", "辰", "戌"}) {
        EXPECT_FALSE(SpiritThings::byDayPillarChar().contains(character)) << character;
    }
}

// Every word is a vocabulary term, every term is used somewhere, and no entry both allows and forbids a word.
TEST(SpiritThingsTest, WordsAreTheVocabulary)
{
    std::set<std::string, std::less<>> used;
    for (const auto* table : allTables) {
        for (const auto& [key, things] : *table) {
            SCOPED_TRACE(key);
            for (const auto& word : things.auspicious) {
                EXPECT_TRUE(YongshiVocabulary::term(word).has_value()) << word;
                EXPECT_FALSE(things.inauspicious.contains(word)) << word;
                used.insert(word);
            }
            for (const auto& word : things.inauspicious) {
                EXPECT_TRUE(YongshiVocabulary::term(word).has_value()) << word;
                used.insert(word);
            }
        }
    }
    for (const auto& term : YongshiVocabulary::terms) {
        EXPECT_TRUE(used.contains(term.zhHant)) << term.zhHant;
    }
    EXPECT_EQ(used.size(), YongshiVocabulary::terms.size());
}

TEST(SpiritThingsTest, Lookups)
{
    struct Case {
        const char* name;
        std::optional<Things> expected;
    };
    const Case cases[] = {
        {"八風", std::nullopt},
        {"觸水龍", std::nullopt},
        {"月忌日", std::nullopt},
        {"", std::nullopt},
        {"八風觸水龍", Things{{}, {"乘船渡水", "取魚"}}},
        {"月忌", Things{{}, {"乘船渡水", "出行"}}},
        {"金堂", Things{}},
        {"鳴吠對", Things{{"啟攢", "破土"}, {}}},   // 啟攢 although the vocabulary marks it inauspicious only
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SpiritThings::things(c.name), c.expected);
    }
    for (const auto name : SpiritThings::withoutMapping) {
        EXPECT_FALSE(SpiritThings::bySpirit().contains(name)) << name;
    }
    for (const auto name : ExtraSpirits::allNames) {
        EXPECT_TRUE(SpiritThings::bySpirit().contains(name)) << name;
    }
}

TEST(SpiritThingsTest, KnownEntries)
{
    const auto& officers = SpiritThings::byOfficer();
    EXPECT_EQ(officers.at("平").auspicious.size(), 2U);
    EXPECT_EQ(officers.at("平").inauspicious.size(), 51U);
    EXPECT_EQ(officers.at("開").auspicious.size(), 34U);
    EXPECT_TRUE(officers.at("開").inauspicious.empty());
    EXPECT_EQ(officers.at("執"), (Things{{"捕捉"}, {}}));

    const auto& chars = SpiritThings::byDayPillarChar();
    EXPECT_EQ(chars.at("子"), (Things{{"沐浴"}, {}}));
    EXPECT_EQ(chars.at("亥"), (Things{{"沐浴"}, {"嫁娶"}}));
    EXPECT_EQ(chars.at("壬"), (Things{{}, {"穿井", "開渠"}}));

    const auto& spirits = SpiritThings::bySpirit();
    const auto largest = std::ranges::max_element(spirits, {}, [](const auto& entry) {
        return entry.second.auspicious.size() + entry.second.inauspicious.size();
    });
    EXPECT_EQ(largest->first, "月厭");
    EXPECT_EQ(largest->second.inauspicious.size(), 62U);
    EXPECT_EQ(spirits.at("劫煞").inauspicious.size(), 59U);
    EXPECT_EQ(spirits.at("月刑"), spirits.at("劫煞"));
    EXPECT_EQ(spirits.at("災煞"), spirits.at("劫煞"));
    EXPECT_EQ(spirits.at("天德").inauspicious, (Words{"取魚", "畋獵"}));
    EXPECT_EQ(spirits.at("天德").auspicious.size(), 37U);
}

TEST(SpiritThingsTest, EqualityIgnoresOrder)
{
    Things inOrder;
    inOrder.auspicious = {"出行", "嫁娶"};
    inOrder.inauspicious = {"安葬"};
    Things reversed;
    reversed.inauspicious.insert("安葬");
    reversed.auspicious.insert("嫁娶");
    reversed.auspicious.insert("出行");
    EXPECT_EQ(reversed, inOrder);
    EXPECT_EQ(std::hash<Things>{}(reversed), std::hash<Things>{}(inOrder));

    const Things swapped{inOrder.inauspicious, inOrder.auspicious};
    EXPECT_NE(swapped, inOrder);
    EXPECT_NE(std::hash<Things>{}(swapped), std::hash<Things>{}(inOrder));
}

#include "CalendarCore/ExtraSpirits.h"

#include "CalendarCore/DeterministicSystems.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <set>
#include <string_view>
#include <vector>

using namespace CalendarCore;
using Names = std::vector<std::string_view>;

namespace {

// Pillar index of a stem and a branch of the same parity (甲 = 0, 子 = 0).
constexpr int pillar(int stem, int branch)
{
    for (int i = 0; i < 60; ++i) {
        if (i % 10 == stem && i % 12 == branch) {
            return i;
        }
    }
    return -1;
}

bool has(const Names& names, std::string_view name)
{
    return std::ranges::find(names, name) != names.end();
}

int season(int monthBranch)   // spring 0 (寅 卯 辰), summer 1, autumn 2, winter 3
{
    return ((monthBranch + 10) % 12) / 3;
}

} // namespace

TEST(ExtraSpiritsTest, DaysFromTheAlmanac)
{
    struct Case {
        const char* name;
        std::int64_t monthBranch;
        std::int64_t daySexagenary;
        Names expected;
    };
    const Names yinJiaZi{"兵吉", "天恩", "天火", "天狗下食", "天獄", "天貴", "披麻", "明星", "生氣", "義日", "重喪"};
    const Case cases[] = {
        {"寅 month, 甲子 day", 2, 0, yinJiaZi},
        {"negative indices wrap", -10, -60, yinJiaZi},
        {"indices past the cycle wrap", 14, 60, yinJiaZi},
        {"子 month, 癸亥 day", 0, 59, {"天貴", "天醫", "專日", "朱雀", "福厚", "重喪", "重複"}},
        {"fewest names: 申 month, 丁丑 day", 8, 13, {"五鬼", "受死", "寶日"}},
        {"most names: 酉 month, 甲申 day", 9, 20,
         {"不守塚", "不將", "五富", "伐日", "兵吉", "吉慶", "大葬", "天棒", "天瘟", "天醫", "天馬", "月空", "殃敗",
          "白虎", "福厚", "除神", "雷公", "鳴吠"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ExtraSpirits::spirits(c.monthBranch, c.daySexagenary), c.expected);
    }
}

TEST(ExtraSpiritsTest, AllNames)
{
    const auto& names = ExtraSpirits::allNames;
    EXPECT_EQ(names.size(), 82U);
    EXPECT_EQ(names.front(), "五合");
    EXPECT_EQ(names.back(), "陰錯");
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), names.size());
}

// Every day of every month: 3 to 18 names, sorted, each name once and one of allNames.
TEST(ExtraSpiritsTest, EveryMonthAndDay)
{
    const std::set<std::string_view> known(ExtraSpirits::allNames.begin(), ExtraSpirits::allNames.end());
    std::set<std::string_view> seen;
    for (int m = 0; m < 12; ++m) {
        for (int d = 0; d < 60; ++d) {
            SCOPED_TRACE(testing::Message() << "month " << m << " day " << d);
            const Names names = ExtraSpirits::spirits(m, d);
            EXPECT_GE(names.size(), 3U);
            EXPECT_LE(names.size(), 18U);
            EXPECT_TRUE(std::ranges::adjacent_find(names, std::greater_equal<>{}) == names.end());
            for (const auto name : names) {
                EXPECT_TRUE(known.contains(name)) << name;
                seen.insert(name);
            }
        }
    }
    EXPECT_EQ(seen, known);   // no spirit is unreachable
}

// Placements stated as rules, checked against the tables on all 720 month-day pairs.
TEST(ExtraSpiritsTest, RulesHoldOnEveryDay)
{
    using Rule = std::function<bool(int m, int d)>;
    struct Case {
        std::string_view name;
        Rule fallsOn;
    };
    const auto branchIs = [](auto branchOfMonth) {
        return [branchOfMonth](int m, int d) { return d % 12 == (branchOfMonth(m) % 12 + 12) % 12; };
    };
    const int seasonalStem[4][2] = {{0, 1}, {2, 3}, {6, 7}, {8, 9}};
    const Case cases[] = {
        {"五合", [](int, int d) { return d % 12 == 2 || d % 12 == 3; }},
        {"天貴", [&](int m, int d) { return d % 10 == seasonalStem[season(m)][0] || d % 10 == seasonalStem[season(m)][1]; }},
        {"月空", [](int m, int d) { return d % 10 == std::array{2, 0, 8, 6}[m % 4]; }},
        {"五富", branchIs([](int m) { return 3 * m + 5; })},
        {"六儀", branchIs([](int m) { return 6 - m; })},
        {"咸池", branchIs([](int m) { return 9 - 3 * m; })},
        {"妨擇", branchIs([](int m) { return 2 * (m / 2) + 4; })},
        {"兵吉", [](int m, int d) { return ((d % 12) + m + 10) % 12 <= 3; }},   // (2 − m) ... (5 − m)
        {"四擊", branchIs([](int m) { return std::array{10, 1, 4, 7}[season(m)]; })},
        // spring 巳 酉 丑, summer 申 子 辰, autumn 亥 卯 未, winter 寅 午 戌: one branch class mod 4
        {"荒蕪", [](int m, int d) { return (d % 12) % 4 == std::array{1, 0, 3, 2}[season(m)]; }},
        {"月財", branchIs([](int m) { return std::array{9, 11, 6, 5, 5, 7}[m % 6]; })},
        {"雷公", branchIs([](int m) { return std::array{5, 8, 2, 11}[m % 4]; })},
        {"黃沙", branchIs([](int m) { return std::array{2, 0, 6}[m % 3]; })},
        {"九空", branchIs([](int m) { return std::array{8, 5, 4, 1, 10, 7, 3, 0, 9, 6, 2, 11}[m]; })},
        {"陰錯", [](int m, int d) { return d == pillar(std::array{8, 9, 6, 7, 6, 3, 2, 3, 0, 1, 0, 9}[m], m); }},
        {"五墓", [](int m, int d) {
             if (m % 3 == 1) {
                 return d == pillar(4, 4);   // 戊辰 in 丑 辰 未 戌
             }
             return d == std::array{pillar(1, 7), pillar(2, 10), pillar(7, 1), pillar(8, 4)}[season(m)];
         }},
        {"八風觸水龍", [](int m, int d) {
             const int pillars[4][2] = {{pillar(3, 1), pillar(5, 9)}, {pillar(0, 8), pillar(0, 4)},
                                        {pillar(7, 7), pillar(3, 7)}, {pillar(0, 10), pillar(0, 2)}};
             return d == pillars[season(m)][0] || d == pillars[season(m)][1];
         }},
        {"明星", [](int m, int d) {
             return m % 6 == 2 ? d % 10 == 0 : d % 12 == std::array{4, 6, 0, 10, 0, 2}[m % 6];
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int mismatches = 0;
        for (int m = 0; m < 12; ++m) {
            for (int d = 0; d < 60; ++d) {
                mismatches += has(ExtraSpirits::spirits(m, d), c.name) != c.fallsOn(m, d) ? 1 : 0;
            }
        }
        EXPECT_EQ(mismatches, 0);
    }
}

TEST(ExtraSpiritsTest, BuJiangCells)
{
    struct Case {
        const char* name;
        int monthBranch;
        int daySexagenary;
        bool present;
    };
    const Case cases[] = {
        {"子 month 丁卯", 0, pillar(3, 3), true},
        {"子 month 丙寅 is not listed", 0, pillar(2, 2), false},
        {"丑 month 丙辰, its last pillar", 1, pillar(2, 4), true},
        {"亥 month 戊午", 11, pillar(4, 6), true},
        {"亥 month 甲子", 11, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(has(ExtraSpirits::spirits(c.monthBranch, c.daySexagenary), "不將"), c.present);
    }
    int total = 0;
    for (int m = 0; m < 12; ++m) {
        for (int d = 0; d < 60; ++d) {
            total += has(ExtraSpirits::spirits(m, d), "不將") ? 1 : 0;
        }
    }
    EXPECT_EQ(total, 6 * 12 + 6 * 13);
}

// Spirits with identical placements always come together.
TEST(ExtraSpiritsTest, SharedPlacements)
{
    const std::vector<std::vector<std::string_view>> groups = {
        {"九空", "枯魚"}, {"咸池", "大敗"}, {"天火", "天獄"}, {"天棒", "天馬", "白虎"}, {"兵寶", "吉期"},
        {"天富", "天狗", "祿庫", "福德"}, {"大耗", "官符"}, {"天喜", "神號"}, {"兵福", "小時"}, {"天狗下食", "生氣"},
    };
    for (const auto& group : groups) {
        SCOPED_TRACE(group.front());
        for (int m = 0; m < 12; ++m) {
            for (int d = 0; d < 60; ++d) {
                const Names names = ExtraSpirits::spirits(m, d);
                const bool first = has(names, group.front());
                for (const auto name : group) {
                    EXPECT_EQ(has(names, name), first) << name << " month " << m << " day " << d;
                }
            }
        }
    }
}

// 白虎, 朱雀, 玄武 and 勾陳 are also day gods of the twelve-god cycle and must fall on the same days.
TEST(ExtraSpiritsTest, AgreesWithTheTwelveGods)
{
    for (const std::string_view name : {"白虎", "朱雀", "玄武", "勾陳"}) {
        SCOPED_TRACE(name);
        for (int m = 0; m < 12; ++m) {
            for (int d = 0; d < 60; ++d) {
                const auto god = DeterministicSystems::twelveGods[static_cast<std::size_t>(
                    DeterministicSystems::godIndex(m, d % 12))];
                EXPECT_EQ(has(ExtraSpirits::spirits(m, d), name), god == name) << "month " << m << " day " << d;
            }
        }
    }
}

#include "DayCycleSpirits.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/SexagenaryCycle.h>

#include "support/GridText.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::DayCycleSpirits {

namespace {

// The season rules as printed: spring, summer, autumn, winter; the last column says how.
constexpr std::string_view seasonGrid = R"(
| 八風 (`baFengIndices`) | 丁丑 13, 丁巳 53 | 甲辰 40, 甲申 20 | 丁未 43, 丁亥 23 | 甲戌 10, 甲寅 50 | stem 丁 for even s, 甲 for odd s, with the branches (3s + 1) mod 12 and (3s + 5) mod 12, in that order |
| 四廢 (`siFeiIndices`) | 庚申 56, 辛酉 57 | 癸亥 59, 壬子 48 | 甲寅 50, 乙卯 51 | 丁巳 53, 丙午 42 | branches (3s + 8) mod 12 and (3s + 9) mod 12, in that order, each with the stem 2 × its element + (branch mod 2) |
| 四忌 (`siJiIndex`) | 甲子 0 | 丙子 12 | 庚子 36 | 壬子 48 | stem 2 × season element with 子 |
| 四窮 (`siQiongIndex`) | 乙亥 11 | 丁亥 23 | 辛亥 47 | 癸亥 59 | stem 2 × season element + 1 with 亥 |
| 四耗 (`siHaoIndex`) | 壬子 48 | 乙卯 51 | 戊午 54 | 辛酉 57 | 3s + 48 |
| 天轉 (`tianZhuanIndex`) | 乙卯 51 | 丙午 42 | 辛酉 57 | 壬子 48 | `tianZhuanStems` at s with `prosperousBranch(season:)` |
| 地轉 (`diZhuanIndex`) | 辛卯 27 | 戊午 54 | 癸酉 9 | 丙子 12 | `diZhuanStems` at s with `prosperousBranch(season:)` |
)";

std::vector<int> listed(std::optional<int> index)
{
    return index ? std::vector<int>{*index} : std::vector<int>{};
}

std::vector<int> listed(const IndexList& indices)
{
    return {indices.begin(), indices.end()};
}

} // namespace

TEST(DayCycleSpiritsTest, seasonRulesRebuildThePrintedGrid)
{
    const std::map<std::string, std::function<std::vector<int>(int)>> rules{
        {"八風", [](int s) { return listed(baFengIndices(s)); }},
        {"四廢", [](int s) { return listed(siFeiIndices(s)); }},
        {"四忌", [](int s) { return listed(siJiIndex(s)); }},
        {"四窮", [](int s) { return listed(siQiongIndex(s)); }},
        {"四耗", [](int s) { return listed(siHaoIndex(s)); }},
        {"天轉", [](int s) { return listed(tianZhuanIndex(s)); }},
        {"地轉", [](int s) { return listed(diZhuanIndex(s)); }},
    };
    const auto rows = GridText::rows(seasonGrid);
    ASSERT_EQ(rows.size(), rules.size());
    for (const std::string_view row : rows) {
        const auto cells = GridText::cells(row);
        ASSERT_EQ(cells.size(), 6u);
        const std::string name = GridText::names(cells[0]).front();
        ASSERT_TRUE(rules.contains(name)) << name;
        for (int season = 0; season < 4; ++season) {
            SCOPED_TRACE(name + " in season " + std::to_string(season));
            const std::string text = GridText::join(rules.at(name)(season), [](int i) {
                return GridText::pillar(i) + " " + std::to_string(i);
            }, ", ");
            EXPECT_EQ(text, cells[season + 1]);
        }
    }
}

TEST(DayCycleSpiritsTest, seasonMarksOfARenZiDay)
{
    // 壬子 (48): only 四耗 in spring, only 四廢 in summer, 四忌 and 天轉 in winter.
    const auto marks = [](int month) {
        std::vector<std::string> out;
        if (isSiFei(month, 48)) out.push_back("四廢");
        if (isSiJi(month, 48)) out.push_back("四忌");
        if (isSiQiong(month, 48)) out.push_back("四窮");
        if (isSiHao(month, 48)) out.push_back("四耗");
        if (isTianZhuan(month, 48)) out.push_back("天轉");
        if (isDiZhuan(month, 48)) out.push_back("地轉");
        return out;
    };
    EXPECT_EQ(marks(2), std::vector<std::string>{"四耗"});
    EXPECT_EQ(marks(5), std::vector<std::string>{"四廢"});
    EXPECT_EQ(marks(11), (std::vector<std::string>{"四忌", "天轉"}));
    EXPECT_TRUE(isFuRi(11, 8));   // the principal stem of 亥 is 壬
    EXPECT_FALSE(isFuRi(0, 8));
    EXPECT_TRUE(isDiZhuan(0, 12));   // 丙子 in a winter month
    EXPECT_TRUE(isChuShuiLong(12));
    EXPECT_TRUE(isChuShuiLong(-48));
}

TEST(DayCycleSpiritsTest, singleDayTests)
{
    EXPECT_TRUE(isChongRi(5));
    EXPECT_TRUE(isChongRi(-1));
    EXPECT_FALSE(isChongRi(6));
    EXPECT_TRUE(isWuLi(8));
    EXPECT_TRUE(isWuLi(21));
    for (int d = 1; d <= 30; ++d) {
        EXPECT_EQ(isYueJiRi(d), d == 5 || d == 14 || d == 23) << d;
        EXPECT_EQ(isSanNiangSha(d), d == 3 || d == 7 || d == 13 || d == 18 || d == 22 || d == 27) << d;
    }
    EXPECT_FALSE(isSanNiangSha(INT64_MAX));
    EXPECT_TRUE(isBaFeng(2, 13));
    EXPECT_TRUE(isBaFeng(-10, 73));
}

TEST(DayCycleSpiritsTest, elementsStemsAndMansions)
{
    EXPECT_EQ(GridText::stems(std::array{sameQiStem(2), sameQiStem(3), sameQiStem(5), sameQiStem(6), sameQiStem(8),
                                         sameQiStem(9), sameQiStem(11), sameQiStem(0), sameQiStem(1), sameQiStem(4)}),
              "甲 乙 丁 丙 庚 辛 癸 壬 己 戊");
    EXPECT_EQ(GridText::stems(std::array{principalStem(0), principalStem(3), principalStem(6), principalStem(9)}),
              "癸 乙 丁 辛");
    EXPECT_EQ(elementOfBranch(10), 2);
    EXPECT_EQ(elementOfBranch(-1), 4);
    EXPECT_EQ(elementOfStem(-1), 4);
    EXPECT_EQ(threeMeetingBranches(3), (std::array{11, 0, 1}));
    EXPECT_EQ(prosperousBranch(2), 9);
    EXPECT_EQ(prosperousStems(2), (StemPair{6, 7}));
    EXPECT_EQ(luminary(0), "木");
    EXPECT_EQ(luminary(3), "日");
    EXPECT_EQ(luminary(7), "木");
    EXPECT_EQ(luminary(27), "水");
    EXPECT_EQ(luminary(-1), "水");
    EXPECT_EQ(GridText::join(inauspiciousMansions(), [](std::string_view m) { return std::string(m); }, ""),
              "亢氐心牛女虛危奎昴觜鬼柳星翼");
}

TEST(DayCycleSpiritsTest, marksOfADate)
{
    using Marks = std::vector<std::string_view>;
    EXPECT_EQ(spirits({2000, 1, 1}, std::nullopt), Marks{});
    EXPECT_EQ(spirits({2000, 1, 1}, 14), Marks{"月忌日"});
    EXPECT_EQ(spirits({2000, 1, 1}, 13), Marks{"三娘煞"});
    EXPECT_EQ(spirits({2000, 1, 1}, 5), Marks{"月忌日"});
    // The eve of a term comes after the lunar-day marks and before the day-pillar marks.
    EXPECT_EQ(spirits({2024, 12, 20}, 20), Marks{"四離"});                   // 戊午, eve of the winter solstice
    EXPECT_EQ(spirits({2024, 12, 20}, 23), (Marks{"月忌日", "四離"}));
    EXPECT_EQ(spirits({2024, 2, 3}, std::nullopt), (Marks{"四絕", "五離"}));  // 丁酉, eve of the start of spring
    ASSERT_EQ(SexagenaryCycle::dayName(*CivilDate{2025, 1, 7}.dayNumber()), "丙子");
    EXPECT_EQ(spirits({2025, 1, 7}, std::nullopt), (Marks{"觸水龍", "地轉"}));  // in the 丑 month
    EXPECT_THROW((void)spirits({1900, 6, 1}, std::nullopt), CalendarCoreError);
}

TEST(DayCycleSpiritsTest, mansionLuckOfADate)
{
    EXPECT_EQ(mansionLuck({1999, 12, 31}), "吉");   // 婁
    EXPECT_TRUE(isAuspiciousMansion({2000, 1, 1}));  // 胃
    EXPECT_EQ(mansionLuck({1999, 12, 30}), "凶");   // 奎
    EXPECT_EQ(separationOrTermination({2024, 12, 20}), "四離");
}

} // namespace CalendarCore::DayCycleSpirits

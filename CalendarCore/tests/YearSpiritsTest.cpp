#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/TextTables.h>
#include "YearSpirits.h"

#include "support/GridText.h"

#include <gtest/gtest.h>

#include <string>

using namespace CalendarCore;

namespace {

// By year branch: Tai Sui palace, Sui Po, the three shas, Fu Bing, Da Huo, the Fu Bing chain.
constexpr std::string_view branchGrid = R"(
| 子 | 坎 | 午 | 巳 | 午 | 未 | 丙 | 丁 | 11, 12, 13, 14, 15 |
| 丑 | 艮 | 未 | 寅 | 卯 | 辰 | 甲 | 乙 | 5, 6, 7, 8, 9 |
| 寅 | 艮 | 申 | 亥 | 子 | 丑 | 壬 | 癸 | 23, 0, 1, 2, 3 |
| 卯 | 震 | 酉 | 申 | 酉 | 戌 | 庚 | 辛 | 17, 18, 19, 20, 21 |
| 辰 | 巽 | 戌 | 巳 | 午 | 未 | 丙 | 丁 | 11, 12, 13, 14, 15 |
| 巳 | 巽 | 亥 | 寅 | 卯 | 辰 | 甲 | 乙 | 5, 6, 7, 8, 9 |
| 午 | 離 | 子 | 亥 | 子 | 丑 | 壬 | 癸 | 23, 0, 1, 2, 3 |
| 未 | 坤 | 丑 | 申 | 酉 | 戌 | 庚 | 辛 | 17, 18, 19, 20, 21 |
| 申 | 坤 | 寅 | 巳 | 午 | 未 | 丙 | 丁 | 11, 12, 13, 14, 15 |
| 酉 | 兌 | 卯 | 寅 | 卯 | 辰 | 甲 | 乙 | 5, 6, 7, 8, 9 |
| 戌 | 乾 | 辰 | 亥 | 子 | 丑 | 壬 | 癸 | 23, 0, 1, 2, 3 |
| 亥 | 乾 | 巳 | 申 | 酉 | 戌 | 庚 | 辛 | 17, 18, 19, 20, 21 |
)";

// By year stem: Sui De, its mountain, Sui De He, its mountain.
constexpr std::string_view yearStemGrid = R"(
| 甲, 己 | 甲 | "甲" | 己 | absent |
| 乙, 庚 | 庚 | "庚" | 乙 | "乙" |
| 丙, 辛 | 丙 | "丙" | 辛 | "辛" |
| 丁, 壬 | 壬 | "壬" | 丁 | "丁" |
| 戊, 癸 | 戊 | absent | 癸 | "癸" |
)";

std::string quotedOrAbsent(std::optional<std::string_view> mountain)
{
    return mountain ? "\"" + std::string(*mountain) + "\"" : "absent";
}

} // namespace

TEST(YearSpiritsTest, branchRulesRebuildThePrintedGrid)
{
    const auto rows = GridText::rows(branchGrid);
    ASSERT_EQ(rows.size(), 12u);
    for (int b = 0; b < 12; ++b) {
        const auto cells = GridText::cells(rows[b]);
        ASSERT_EQ(cells.size(), 9u);
        SCOPED_TRACE(cells[0]);
        EXPECT_EQ(GridText::branch(b), cells[0]);
        const YearSpirits::ThreeShas shas = YearSpirits::threeShas(b);
        EXPECT_EQ(std::string(YearSpirits::taiSuiPalace(b)), cells[1]);
        EXPECT_EQ(GridText::branch(YearSpirits::suiPoBranch(b)), cells[2]);
        EXPECT_EQ(GridText::branches(shas.branches()), cells[3] + " " + cells[4] + " " + cells[5]);
        EXPECT_EQ(GridText::stem(YearSpirits::fuBingStem(b)), cells[6]);
        EXPECT_EQ(GridText::stem(YearSpirits::daHuoStem(b)), cells[7]);
        EXPECT_EQ(GridText::join(YearSpirits::fuBingChainMountainIndices(b), [](int i) { return std::to_string(i); },
                                 ", "),
                  cells[8]);
        // The mountains agree with the stems and branches they stand for.
        EXPECT_EQ(std::string(YearSpirits::fuBingMountain(b)), cells[6]);
        EXPECT_EQ(std::string(YearSpirits::daHuoMountain(b)), cells[7]);
        EXPECT_EQ(std::string(YearSpirits::suiPoMountain(b)), cells[2]);
        EXPECT_EQ(std::string(YearSpirits::taiSuiMountain(b)), GridText::branch(b));
    }
}

TEST(YearSpiritsTest, stemRulesRebuildThePrintedGrid)
{
    const auto rows = GridText::rows(yearStemGrid);
    ASSERT_EQ(rows.size(), 5u);
    for (const std::string_view row : rows) {
        const auto cells = GridText::cells(row);
        ASSERT_EQ(cells.size(), 5u);
        for (const std::string& stemText : GridText::names(cells[0])) {
            SCOPED_TRACE(stemText);
            const int s = *TextTables::indexOf(SexagenaryCycle::stems, stemText);
            EXPECT_EQ(GridText::stem(YearSpirits::suiDeStem(s)), cells[1]);
            EXPECT_EQ(quotedOrAbsent(YearSpirits::suiDeMountain(s)), cells[2]);
            EXPECT_EQ(GridText::stem(YearSpirits::suiDeHeStem(s)), cells[3]);
            EXPECT_EQ(quotedOrAbsent(YearSpirits::suiDeHeMountain(s)), cells[4]);
        }
    }
}

TEST(YearSpiritsTest, recordOfAYearIndex)
{
    const YearSpirits::YearSpiritSet jiaZi = YearSpirits::spirits(0);
    EXPECT_EQ(jiaZi.taiSuiBranch, 0);
    EXPECT_EQ(jiaZi.taiSuiMountain, "子");
    EXPECT_EQ(jiaZi.taiSuiPalace, "坎");
    EXPECT_EQ(jiaZi.suiPoBranch, 6);
    EXPECT_EQ(jiaZi.suiPoMountain, "午");
    EXPECT_EQ(jiaZi.suiDeStem, 0);
    EXPECT_EQ(jiaZi.suiDeMountain, "甲");
    EXPECT_EQ(jiaZi.suiDeHeStem, 5);
    EXPECT_EQ(jiaZi.suiDeHeMountain, std::nullopt);
    EXPECT_EQ(jiaZi.threeShas, (YearSpirits::ThreeShas{5, 6, 7}));
    EXPECT_EQ(jiaZi.fuBingMountain, "丙");
    EXPECT_EQ(jiaZi.daHuoMountain, "丁");

    const YearSpirits::YearSpiritSet jiMao = YearSpirits::spirits(15);   // the year of 2000-01-01
    EXPECT_EQ(jiMao.yearStem, 5);
    EXPECT_EQ(jiMao.yearBranch, 3);
    EXPECT_EQ(jiMao.taiSuiPalace, "震");
    EXPECT_EQ(jiMao.suiPoBranch, 9);
    EXPECT_EQ(jiMao.suiDeStem, 0);
    EXPECT_EQ(jiMao.suiDeHeStem, 5);
    EXPECT_EQ(jiMao.threeShas, (YearSpirits::ThreeShas{8, 9, 10}));
    EXPECT_EQ(jiMao.fuBingStem, 6);
    EXPECT_EQ(jiMao.daHuoStem, 7);

    const YearSpirits::YearSpiritSet wu = YearSpirits::spirits(4);   // 戊辰
    EXPECT_EQ(wu.suiDeMountain, std::nullopt);
    EXPECT_EQ(wu.suiDeHeMountain, "癸");

    EXPECT_EQ(YearSpirits::spirits(-1), YearSpirits::spirits(59));
    EXPECT_EQ(YearSpirits::spirits(60), jiaZi);
    EXPECT_EQ(YearSpirits::spirits(INT64_MIN), YearSpirits::spirits(floorMod(INT64_MIN, 60)));
}

TEST(YearSpiritsTest, dayTestsAndReductions)
{
    EXPECT_TRUE(YearSpirits::isSuiPoDay(6, 0));
    EXPECT_TRUE(YearSpirits::isSuiPoDay(-6, 12));
    EXPECT_FALSE(YearSpirits::isSuiPoDay(0, 0));
    EXPECT_TRUE(YearSpirits::isSuiDeDay(10, 5));     // 甲 day in a 己 year
    EXPECT_TRUE(YearSpirits::isSuiDeHeDay(-5, 0));   // 己 day in a 甲 year
    EXPECT_TRUE(YearSpirits::threeShas(0).contains(17));
    EXPECT_FALSE(YearSpirits::threeShas(0).contains(4));
    EXPECT_EQ(YearSpirits::threeShas(-10), YearSpirits::threeShas(2));
}

TEST(YearSpiritsTest, recordOfADateFollowsTheStartOfSpring)
{
    EXPECT_EQ(YearSpirits::spirits({2000, 1, 1}), YearSpirits::spirits(15));   // still 己卯
    EXPECT_EQ(YearSpirits::spirits({2024, 2, 3}), YearSpirits::spirits(39));   // 癸卯
    EXPECT_EQ(YearSpirits::spirits({2024, 2, 4}), YearSpirits::spirits(40));   // 甲辰 from the start-of-spring day
    EXPECT_EQ(YearSpirits::spirits({1901, 1, 1}), YearSpirits::spirits(36));   // the 1900 year, no error
    try {
        (void)YearSpirits::spirits({2101, 3, 1});
        ADD_FAILURE() << "no error";
    } catch (const CalendarCoreError& error) {
        EXPECT_EQ(error.kind(), CalendarCoreError::Kind::yearOutOfRange);
        EXPECT_EQ(error.requested(), 2101);
    }
}

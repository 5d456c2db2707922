#include <CalendarCore/PositionHourSpirits.h>

#include "support/GridText.h"

#include <gtest/gtest.h>

#include <string>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::PositionHourSpirits {

namespace {

// By stem: joy, wealth, fortune, fortune of the first school, yang and yin noble branches and
// their octants.
constexpr std::string_view stemGrid = R"(
| 0 甲 | 1 東北 | 1 東北 | 0 正北 | 3 東南 | 未 | 丑 | 5 西南 | 1 東北 |
| 1 乙 | 7 西北 | 1 東北 | 5 西南 | 3 東南 | 申 | 子 | 5 西南 | 0 正北 |
| 2 丙 | 5 西南 | 5 西南 | 7 西北 | 2 正東 | 酉 | 亥 | 6 正西 | 7 西北 |
| 3 丁 | 4 正南 | 5 西南 | 3 東南 | 2 正東 | 亥 | 酉 | 7 西北 | 6 正西 |
| 4 戊 | 3 東南 | 0 正北 | 1 東北 | 0 正北 | 丑 | 未 | 1 東北 | 5 西南 |
| 5 己 | 1 東北 | 0 正北 | 0 正北 | 4 正南 | 子 | 申 | 0 正北 | 5 西南 |
| 6 庚 | 7 西北 | 2 正東 | 5 西南 | 5 西南 | 午 | 寅 | 4 正南 | 1 東北 |
| 7 辛 | 5 西南 | 2 正東 | 7 西北 | 5 西南 | 寅 | 午 | 1 東北 | 4 正南 |
| 8 壬 | 4 正南 | 4 正南 | 3 東南 | 7 西北 | 卯 | 巳 | 2 正東 | 3 東南 |
| 9 癸 | 3 東南 | 4 正南 | 1 東北 | 6 正西 | 巳 | 卯 | 3 東南 | 2 正東 |
)";

std::string octantText(int octant)
{
    return std::to_string(octant) + " " + std::string(octantNames[octant]);
}

} // namespace

TEST(PositionHourSpiritsTest, stemRulesRebuildThePrintedGrid)
{
    const auto rows = GridText::rows(stemGrid);
    ASSERT_EQ(rows.size(), 10u);
    for (int s = 0; s < 10; ++s) {
        const auto cells = GridText::cells(rows[s]);
        ASSERT_EQ(cells.size(), 9u);
        SCOPED_TRACE(cells[0]);
        EXPECT_EQ(std::to_string(s) + " " + GridText::stem(s), cells[0]);
        EXPECT_EQ(octantText(xiOctant(s)), cells[1]);
        EXPECT_EQ(octantText(caiOctant(s)), cells[2]);
        EXPECT_EQ(octantText(fuOctant(s)), cells[3]);
        EXPECT_EQ(octantText(fuOctantSect1(s)), cells[4]);
        EXPECT_EQ(GridText::branch(yangGuiBranch(s)), cells[5]);
        EXPECT_EQ(GridText::branch(yinGuiBranch(s)), cells[6]);
        EXPECT_EQ(octantText(yangGuiOctant(s)), cells[7]);
        EXPECT_EQ(octantText(yinGuiOctant(s)), cells[8]);
        EXPECT_EQ(floorMod(yangGuiBranch(s) + yinGuiBranch(s), 12), 8);
    }
}

TEST(PositionHourSpiritsTest, stemsAndBranchesAreReduced)
{
    for (int s = 0; s < 10; ++s) {
        SCOPED_TRACE(s);
        EXPECT_EQ(xiOctant(s - 10), xiOctant(s));
        EXPECT_EQ(caiOctant(s + 10), caiOctant(s));
        EXPECT_EQ(fuOctantSect1(s - 10), fuOctantSect1(s));
        EXPECT_EQ(yinGuiOctant(s + 10), yinGuiOctant(s));
        EXPECT_EQ(clashStem(s - 10), clashStem(s));
    }
    EXPECT_EQ(clashStem(-1), clashStem(9));
    EXPECT_EQ(clashBranch(12), 6);
    EXPECT_EQ(octant(12), 0);
    EXPECT_EQ(octant(-1), 7);
    EXPECT_EQ(xunKongBranches(-10, -12), (BranchPair{10, 11}));
    EXPECT_EQ(xunIndex(0, 0), 0);
    EXPECT_EQ(xunIndex(0, 10), 1);   // 甲戌
    EXPECT_EQ(xunIndex(0, 2), 5);    // 甲寅
    EXPECT_EQ(yinGuiOctant(1), 0);
    struct HourCase {
        std::string_view name;
        std::int64_t hour;
        std::int64_t branch;
    };
    constexpr HourCase hourCases[] = {
        {"midnight opens 子", 0, 0},
        {"23:00 already 子", 23, 0},
        {"21:00 opens 亥", 21, 11},
        {"22:00 still 亥", 22, 11},
        {"24 not reduced", 24, 12},
        {"largest hour, no overflow", INT64_MAX, INT64_MAX / 2 + 1},
    };
    for (const HourCase& c : hourCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hourBranch(c.hour), c.branch);
    }
}

TEST(PositionHourSpiritsTest, hoursOfADay)
{
    struct Case {
        std::string_view name;
        int year, month, day, hour;
        int pillarIndex;
        std::string_view pillar, god;
        bool yellow;
        std::string_view clash;
        BranchPair xunKong;
        std::string_view evil;
    };
    const Case cases[] = {
        {"2000-01-01 0h", 2000, 1, 1, 0, 48, "壬子", "金匱", true, "沖(丙午)馬", {2, 3}, "南"},
        {"2000-01-01 12h", 2000, 1, 1, 12, 54, "戊午", "司命", true, "沖(壬子)鼠", {0, 1}, "北"},
        {"2000-01-01 22h", 2000, 1, 1, 22, 59, "癸亥", "朱雀", false, "沖(丁巳)蛇", {0, 1}, "西"},
        {"2000-01-01 23h is the next day", 2000, 1, 1, 23, 0, "甲子", "天刑", false, "沖(戊午)馬", {10, 11}, "南"},
        {"2024-02-10 1h", 2024, 2, 10, 1, 1, "乙丑", "玄武", false, "沖(己未)羊", {10, 11}, "東"},
        {"2024-02-10 23h", 2024, 2, 10, 23, 12, "丙子", "白虎", false, "沖(庚午)馬", {8, 9}, "南"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(hourPillarIndex({c.year, c.month, c.day}, c.hour), c.pillarIndex);
        EXPECT_EQ(hourPillarName({c.year, c.month, c.day}, c.hour), c.pillar);
        EXPECT_EQ(hourGod({c.year, c.month, c.day}, c.hour), c.god);
        EXPECT_EQ(isHourYellowPath({c.year, c.month, c.day}, c.hour), c.yellow);
        EXPECT_EQ(hourClashText({c.year, c.month, c.day}, c.hour), c.clash);
        EXPECT_EQ(hourXunKong({c.year, c.month, c.day}, c.hour), c.xunKong);
        EXPECT_EQ(hourEvilDirection(c.hour), c.evil);
    }
    EXPECT_EQ(hourGodIndex({2000, 1, 1}, 0), 4);
    EXPECT_EQ(dayStemForHourPillar({2000, 1, 1}, 23), 5);   // 己未
    EXPECT_EQ(dayStemForHourPillar({2000, 1, 1}, 22), 4);   // 戊午
    const int xun = xunIndex(hourStem({2000, 1, 1}, 12), 6);
    EXPECT_EQ(xun, 5);
    EXPECT_EQ(hourFuOctant({2000, 1, 1}, 0), fuOctant(8));    // 壬 hour
    EXPECT_EQ(hourXiOctant({2000, 1, 1}, 0), 4);
    EXPECT_EQ(hourCaiOctant({2000, 1, 1}, 0), 4);
    EXPECT_EQ(hourYangGuiOctant({2000, 1, 1}, 0), 2);
    EXPECT_EQ(hourYinGuiOctant({2000, 1, 1}, 0), 3);
}

TEST(PositionHourSpiritsTest, lateRatHourOfTheLastDayOfTheCycleWraps)
{
    // 1949-09-30 is 癸亥 (59): its 23 h belongs to 甲子, whose 子 hour is 甲子.
    EXPECT_EQ(dayStemForHourPillar({1949, 9, 30}, 23), 0);
    EXPECT_EQ(hourPillarName({1949, 9, 30}, 23), "甲子");
    EXPECT_EQ(hourPillarName({1949, 9, 30}, 0), "壬子");
}

} // namespace CalendarCore::PositionHourSpirits

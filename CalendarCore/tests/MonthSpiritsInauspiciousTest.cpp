#include "MonthSpiritsInauspicious.h"

#include <CalendarCore/CalendarCoreError.h>

#include "support/GridText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::MonthSpiritsInauspicious {

namespace {

// Hits by month as printed in the almanac tables: columns 寅 to 丑; branches unless marked. The
// last three rows hold the spirits that hit the same days in every month.
constexpr std::string_view printedInauspiciousGrid = R"(
| 月建, 土府 | 寅 | 卯 | 辰 | 巳 | 午 | 未 | 申 | 酉 | 戌 | 亥 | 子 | 丑 |
| 月破 | 申 | 酉 | 戌 | 亥 | 子 | 丑 | 寅 | 卯 | 辰 | 巳 | 午 | 未 |
| 月厭 | 戌 | 酉 | 申 | 未 | 午 | 巳 | 辰 | 卯 | 寅 | 丑 | 子 | 亥 |
| 厭對, 招搖 | 辰 | 卯 | 寅 | 丑 | 子 | 亥 | 戌 | 酉 | 申 | 未 | 午 | 巳 |
| 月刑 | 巳 | 子 | 辰 | 申 | 午 | 丑 | 寅 | 酉 | 未 | 亥 | 卯 | 戌 |
| 月害, 獨火 | 巳 | 辰 | 卯 | 寅 | 丑 | 子 | 亥 | 戌 | 酉 | 申 | 未 | 午 |
| 劫煞 | 亥 | 申 | 巳 | 寅 | 亥 | 申 | 巳 | 寅 | 亥 | 申 | 巳 | 寅 |
| 災煞 | 子 | 酉 | 午 | 卯 | 子 | 酉 | 午 | 卯 | 子 | 酉 | 午 | 卯 |
| 月煞, 月虛 | 丑 | 戌 | 未 | 辰 | 丑 | 戌 | 未 | 辰 | 丑 | 戌 | 未 | 辰 |
| 大時 | 卯 | 子 | 酉 | 午 | 卯 | 子 | 酉 | 午 | 卯 | 子 | 酉 | 午 |
| 天吏 | 酉 | 午 | 卯 | 子 | 酉 | 午 | 卯 | 子 | 酉 | 午 | 卯 | 子 |
| 死氣 | 午 | 未 | 申 | 酉 | 戌 | 亥 | 子 | 丑 | 寅 | 卯 | 辰 | 巳 |
| 死神 | 巳 | 午 | 未 | 申 | 酉 | 戌 | 亥 | 子 | 丑 | 寅 | 卯 | 辰 |
| 天罡 | 巳 | 子 | 未 | 寅 | 酉 | 辰 | 亥 | 午 | 丑 | 申 | 卯 | 戌 |
| 河魁 | 亥 | 午 | 丑 | 申 | 卯 | 戌 | 巳 | 子 | 未 | 寅 | 酉 | 辰 |
| 大煞 | 戌 | 巳 | 午 | 未 | 寅 | 卯 | 辰 | 亥 | 子 | 丑 | 申 | 酉 |
| 遊禍 | 巳 | 寅 | 亥 | 申 | 巳 | 寅 | 亥 | 申 | 巳 | 寅 | 亥 | 申 |
| 往亡 | 寅 | 巳 | 申 | 亥 | 卯 | 午 | 酉 | 子 | 辰 | 未 | 戌 | 丑 |
| 歸忌 | 丑 | 寅 | 子 | 丑 | 寅 | 子 | 丑 | 寅 | 子 | 丑 | 寅 | 子 |
| 血忌 | 丑 | 未 | 寅 | 申 | 卯 | 酉 | 辰 | 戌 | 巳 | 亥 | 午 | 子 |
| 血支 | 丑 | 寅 | 卯 | 辰 | 巳 | 午 | 未 | 申 | 酉 | 戌 | 亥 | 子 |
| 九坎, 九焦 | 辰 | 丑 | 戌 | 未 | 卯 | 子 | 酉 | 午 | 寅 | 亥 | 申 | 巳 |
| 土符 | 丑 | 巳 | 酉 | 寅 | 午 | 戌 | 卯 | 未 | 亥 | 辰 | 申 | 子 |
| 地囊 (days) | 庚子 庚午 | 癸未 癸丑 | 甲子 甲寅 | 己卯 己丑 | 戊辰 戊午 | 癸未 癸巳 | 丙寅 丙申 | 丁卯 丁巳 | 戊辰 戊子 | 庚戌 庚子 | 辛未 辛酉 | 乙酉 乙未 |
| 五虛 | 巳 酉 丑 | 巳 酉 丑 | 巳 酉 丑 | 申 子 辰 | 申 子 辰 | 申 子 辰 | 亥 卯 未 | 亥 卯 未 | 亥 卯 未 | 寅 午 戌 | 寅 午 戌 | 寅 午 戌 |
| 八風 (days) | 丁丑 丁巳 | 丁丑 丁巳 | 丁丑 丁巳 | 甲辰 甲申 | 甲辰 甲申 | 甲辰 甲申 | 丁未 丁亥 | 丁未 丁亥 | 丁未 丁亥 | 甲戌 甲寅 | 甲戌 甲寅 | 甲戌 甲寅 |
| 復日 (stem) | 甲 | 乙 | 戊 | 丙 | 丁 | 己 | 庚 | 辛 | 戊 | 壬 | 癸 | 己 |
| 天賊 | 丑 | 子 | 亥 | 戌 | 酉 | 申 | 未 | 午 | 巳 | 辰 | 卯 | 寅 |
| 觸水龍 (days) | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 | 丙子 癸未 癸丑 |
| 五離 | 申 酉 | 申 酉 | 申 酉 | 申 酉 | 申 酉 | 申 酉 | 申 酉 | 申 酉 | 申 酉 | 申 酉 | 申 酉 | 申 酉 |
| 重日 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 | 巳 亥 |
)";

// A judgment in the printed form: branches, a stem, stem-branch days or days, in list order.
std::string describe(const Judgment& judgment)
{
    if (const auto* j = std::get_if<Judgment::Branches>(&judgment.value))
        return GridText::branches(j->branches);
    if (const auto* j = std::get_if<Judgment::Stem>(&judgment.value))
        return GridText::stem(j->stem);
    if (const auto* j = std::get_if<Judgment::StemWithBranches>(&judgment.value))
        return GridText::join(j->branches, [&](int b) { return GridText::stem(j->stem) + GridText::branch(b); });
    return GridText::pillars(std::get<Judgment::Sexagenary>(judgment.value).indices);
}

// Days the judgment selects, counted through isHit: each branch hits 5 days, a stem 6.
int expectedHitCount(const Judgment& judgment)
{
    if (const auto* j = std::get_if<Judgment::Branches>(&judgment.value))
        return 5 * int(j->branches.size());
    if (std::holds_alternative<Judgment::Stem>(judgment.value))
        return 6;
    if (const auto* j = std::get_if<Judgment::StemWithBranches>(&judgment.value))
        return int(j->branches.size());
    return int(std::get<Judgment::Sexagenary>(judgment.value).indices.size());
}

} // namespace

TEST(MonthSpiritsInauspiciousTest, judgmentsRebuildThePrintedGrid)
{
    GridText::checkMonthGrid<Spirit>(printedInauspiciousGrid, [](Spirit spirit, int month, const std::string& cell) {
        const Judgment j = judgment(spirit, month);
        EXPECT_EQ(describe(j), cell);
        int hits = 0;
        for (int d = 0; d < 60; ++d)
            hits += isHit(spirit, month, d) ? 1 : 0;
        EXPECT_EQ(hits, expectedHitCount(j));
    });
}

TEST(MonthSpiritsInauspiciousTest, spiritsOfADayComeInCaseOrder)
{
    EXPECT_EQ(spirits(0, 54), (std::vector{Spirit::monthBreaker, Spirit::loathingOpposite, Spirit::beckoningSway,
                                            Spirit::disasterSha, Spirit::bloodTaboo, Spirit::fiveEmptiness}));
    const auto yinDayInYinMonth = spirits(2, 50);   // 甲寅
    EXPECT_EQ(yinDayInYinMonth.front(), Spirit::monthEstablish);
    EXPECT_NE(std::find(yinDayInYinMonth.begin(), yinDayInYinMonth.end(), Spirit::earthOffice), yinDayInYinMonth.end());
    const auto shenDay = spirits(2, 44);   // 戊申
    EXPECT_NE(std::find(shenDay.begin(), shenDay.end(), Spirit::monthBreaker), shenDay.end());
    EXPECT_EQ(spirits(14, 114), spirits(2, 54));   // oversized month and day
}

TEST(MonthSpiritsInauspiciousTest, edgeRules)
{
    EXPECT_TRUE(isHit(Spirit::bloodTaboo, 1, 0));        // 丑 month: 11 / 2 + 1 + 6 wraps to 子
    EXPECT_TRUE(isHit(Spirit::eightWinds, 2, 13));       // 丁丑
    EXPECT_TRUE(isHit(Spirit::eightWinds, 2, 53));       // 丁巳
    EXPECT_FALSE(isHit(Spirit::eightWinds, 2, 1));       // 乙丑
    EXPECT_TRUE(isHit(Spirit::repeatedDay, 4, 34));      // 戊戌 in 辰
    for (const int day : {12, 19, 49})
        EXPECT_TRUE(isHit(Spirit::waterDragon, 7, day)) << day;
    EXPECT_TRUE(isHit(Spirit::waterDragon, 7, 12 - 60));
}

TEST(MonthSpiritsInauspiciousTest, targetBranchesOnlyForBranchJudgments)
{
    for (const Spirit spirit : allCases<Spirit>) {
        SCOPED_TRACE(std::string(rawValue(spirit)));
        const bool listed = spirit == Spirit::earthSack || spirit == Spirit::eightWinds
            || spirit == Spirit::waterDragon || spirit == Spirit::repeatedDay;
        EXPECT_EQ(targetBranches(spirit, 2).has_value(), !listed);
    }
    EXPECT_EQ(targetBranches(Spirit::fiveEmptiness, 2), (IndexList{5, 9, 1}));
}

TEST(MonthSpiritsInauspiciousTest, monthsAreReduced)
{
    for (const Spirit spirit : allCases<Spirit>) {
        SCOPED_TRACE(std::string(rawValue(spirit)));
        EXPECT_EQ(judgment(spirit, 14), judgment(spirit, 2));
        EXPECT_EQ(judgment(spirit, -1), judgment(spirit, 11));
    }
    EXPECT_EQ(tianGangBranch(-1), tianGangBranch(11));
    EXPECT_EQ(seasonTriad(0), (std::array{2, 6, 10}));   // winter: 寅 午 戌
    EXPECT_EQ(monthOrdinal(1), 12);
    EXPECT_EQ(seasonIndex(5), 1);
    EXPECT_EQ(principalStem(-12), 9);                    // 子: 癸
}

TEST(MonthSpiritsInauspiciousTest, rawValues)
{
    EXPECT_EQ(fromRawValue<Spirit>("觸水龍"), Spirit::waterDragon);
    EXPECT_EQ(fromRawValue<Spirit>("触水龙"), std::nullopt);
    EXPECT_EQ(fromRawValue<Spirit>(""), std::nullopt);
    for (const Spirit s : allCases<Spirit>)
        EXPECT_EQ(fromRawValue<Spirit>(rawValue(s)), s);
}

TEST(MonthSpiritsInauspiciousTest, spiritsOfADate)
{
    EXPECT_EQ(spirits({2000, 1, 1}), spirits(0, 54));
    EXPECT_EQ(spirits({2024, 2, 4}), spirits(2, SexagenaryCycle::dayIndex(*CivilDate{2024, 2, 4}.dayNumber())));
    EXPECT_THROW((void)spirits({1900, 6, 1}), CalendarCoreError);
}

} // namespace CalendarCore::MonthSpiritsInauspicious

#include "MonthSpiritsAuspicious.h"

#include <CalendarCore/CalendarCoreError.h>

#include "support/GridText.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::MonthSpiritsAuspicious {

namespace {

// Targets by month as printed in the almanac tables: columns 寅 to 丑; a stem is a stem rule, a
// branch a branch rule, two characters one day, "-" never active.
constexpr std::string_view printedAuspiciousGrid = R"(
| 天德 | 丁 | 申 | 壬 | 辛 | 亥 | 甲 | 癸 | 寅 | 丙 | 乙 | 巳 | 庚 |
| 月德 | 丙 | 甲 | 壬 | 庚 | 丙 | 甲 | 壬 | 庚 | 丙 | 甲 | 壬 | 庚 |
| 天德合 | 壬 | - | 丁 | 丙 | - | 己 | 戊 | - | 辛 | 庚 | - | 乙 |
| 月德合 | 辛 | 己 | 丁 | 乙 | 辛 | 己 | 丁 | 乙 | 辛 | 己 | 丁 | 乙 |
| 天願 | 乙亥 | 甲戌 | 乙酉 | 丙申 | 丁未 | 戊午 | 己巳 | 庚辰 | 辛卯 | 壬寅 | 癸丑 | 甲子 |
| 月恩 | 丙 | 丁 | 庚 | 己 | 戊 | 辛 | 壬 | 癸 | 庚 | 乙 | 甲 | 辛 |
| 四相 | 丙 丁 | 丙 丁 | 丙 丁 | 戊 己 | 戊 己 | 戊 己 | 壬 癸 | 壬 癸 | 壬 癸 | 甲 乙 | 甲 乙 | 甲 乙 |
| 時德 | 午 | 午 | 午 | 辰 | 辰 | 辰 | 子 | 子 | 子 | 寅 | 寅 | 寅 |
| 天赦 | 戊寅 | 戊寅 | 戊寅 | 甲午 | 甲午 | 甲午 | 戊申 | 戊申 | 戊申 | 甲子 | 甲子 | 甲子 |
| 三合 | 午 戌 | 未 亥 | 子 申 | 丑 酉 | 寅 戌 | 卯 亥 | 子 辰 | 丑 巳 | 寅 午 | 卯 未 | 辰 申 | 巳 酉 |
| 六合 | 亥 | 戌 | 酉 | 申 | 未 | 午 | 巳 | 辰 | 卯 | 寅 | 丑 | 子 |
| 臨日 | 午 | 亥 | 申 | 丑 | 戌 | 卯 | 子 | 巳 | 寅 | 未 | 辰 | 酉 |
| 驛馬, 天后 | 申 | 巳 | 寅 | 亥 | 申 | 巳 | 寅 | 亥 | 申 | 巳 | 寅 | 亥 |
| 天巫 | 辰 | 巳 | 午 | 未 | 申 | 酉 | 戌 | 亥 | 子 | 丑 | 寅 | 卯 |
| 天倉 | 寅 | 丑 | 子 | 亥 | 戌 | 酉 | 申 | 未 | 午 | 巳 | 辰 | 卯 |
| 要安 | 寅 | 申 | 卯 | 酉 | 辰 | 戌 | 巳 | 亥 | 午 | 子 | 未 | 丑 |
| 玉宇 | 卯 | 酉 | 辰 | 戌 | 巳 | 亥 | 午 | 子 | 未 | 丑 | 申 | 寅 |
| 金堂 | 辰 | 戌 | 巳 | 亥 | 午 | 子 | 未 | 丑 | 申 | 寅 | 酉 | 卯 |
| 敬安 | 未 | 丑 | 申 | 寅 | 酉 | 卯 | 戌 | 辰 | 亥 | 巳 | 子 | 午 |
| 普護 | 申 | 寅 | 酉 | 卯 | 戌 | 辰 | 亥 | 巳 | 子 | 午 | 丑 | 未 |
| 福生 | 酉 | 卯 | 戌 | 辰 | 亥 | 巳 | 子 | 午 | 丑 | 未 | 寅 | 申 |
| 聖心 | 亥 | 巳 | 子 | 午 | 丑 | 未 | 寅 | 申 | 卯 | 酉 | 辰 | 戌 |
| 益後 | 子 | 午 | 丑 | 未 | 寅 | 申 | 卯 | 酉 | 辰 | 戌 | 巳 | 亥 |
| 續世 | 丑 | 未 | 寅 | 申 | 卯 | 酉 | 辰 | 戌 | 巳 | 亥 | 午 | 子 |
| 母倉 | 子 亥 | 子 亥 | 子 亥 | 寅 卯 | 寅 卯 | 寅 卯 | 丑 辰 未 戌 | 丑 辰 未 戌 | 丑 辰 未 戌 | 申 酉 | 申 酉 | 申 酉 |
| 陽德 | 戌 | 子 | 寅 | 辰 | 午 | 申 | 戌 | 子 | 寅 | 辰 | 午 | 申 |
| 陰德 | 酉 | 未 | 巳 | 卯 | 丑 | 亥 | 酉 | 未 | 巳 | 卯 | 丑 | 亥 |
| 王日 | 寅 | 寅 | 寅 | 巳 | 巳 | 巳 | 申 | 申 | 申 | 亥 | 亥 | 亥 |
| 官日 | 卯 | 卯 | 卯 | 午 | 午 | 午 | 酉 | 酉 | 酉 | 子 | 子 | 子 |
| 守日 | 辰 | 辰 | 辰 | 未 | 未 | 未 | 戌 | 戌 | 戌 | 丑 | 丑 | 丑 |
| 相日 | 巳 | 巳 | 巳 | 申 | 申 | 申 | 亥 | 亥 | 亥 | 寅 | 寅 | 寅 |
| 民日 | 午 | 午 | 午 | 酉 | 酉 | 酉 | 子 | 子 | 子 | 卯 | 卯 | 卯 |
)";

// The days on which a spirit is active in one month, described as the almanac prints them: the
// stems or the branches that select exactly those days, else the days themselves.
std::string describeActiveDays(Spirit spirit, int monthBranch)
{
    std::vector<int> days;
    for (int d = 0; d < 60; ++d) {
        if (isActive(spirit, monthBranch, d))
            days.push_back(d);
    }
    if (days.empty())
        return "-";
    const auto selects = [&days](int cycle) {
        std::vector<int> keys;
        for (const int d : days) {
            if (std::find(keys.begin(), keys.end(), d % cycle) == keys.end())
                keys.push_back(d % cycle);
        }
        std::sort(keys.begin(), keys.end());
        return keys.size() * (60 / cycle) == days.size() ? keys : std::vector<int>{};
    };
    if (const auto stems = selects(10); !stems.empty())
        return GridText::stems(stems);
    if (const auto branches = selects(12); !branches.empty())
        return GridText::branches(branches);
    return GridText::pillars(days);
}

} // namespace

TEST(MonthSpiritsAuspiciousTest, rulesRebuildThePrintedGrid)
{
    GridText::checkMonthGrid<Spirit>(printedAuspiciousGrid, [](Spirit spirit, int month, const std::string& cell) {
        EXPECT_EQ(describeActiveDays(spirit, month), cell);
    });
}

TEST(MonthSpiritsAuspiciousTest, spiritsOfADayComeInCaseOrder)
{
    struct Case {
        std::string_view name;
        int monthBranch;
        int day;
        std::vector<Spirit> expected;
    };
    const Case cases[] = {
        {"戊寅 in 寅", 2, 14, {Spirit::tianShe, Spirit::tianCang, Spirit::yaoAn, Spirit::wangRi}},
        {"甲子 in 寅", 2, 0, {Spirit::yiHou, Spirit::muCang}},
        {"甲午 in 午", 6, 30, {Spirit::tianShe, Spirit::jinTang, Spirit::yangDe, Spirit::guanRi}},
        {"戊午 in 子 (2000-01-01)", 0, 54, {Spirit::xuShi, Spirit::yangDe}},
        {"month 14 is 寅", 14, 14, {Spirit::tianShe, Spirit::tianCang, Spirit::yaoAn, Spirit::wangRi}},
        {"day 74 is 戊寅", 2, 74, {Spirit::tianShe, Spirit::tianCang, Spirit::yaoAn, Spirit::wangRi}},
        {"day 60 is 甲子", -10, 60, {Spirit::yiHou, Spirit::muCang}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spirits(c.monthBranch, c.day), c.expected);
    }
}

TEST(MonthSpiritsAuspiciousTest, countsOverTheGrid)
{
    // Days of the 12 × 60 grid of month branch and day pillar on which each spirit falls.
    struct Case {
        Spirit spirit;
        int days;
    };
    constexpr Case cases[] = {
        {Spirit::tianDe, 68},   {Spirit::yueDe, 72},    {Spirit::yueDeHe, 72}, {Spirit::yueEn, 72},
        {Spirit::tianDeHe, 48}, {Spirit::tianYuan, 12}, {Spirit::tianShe, 12}, {Spirit::siXiang, 144},
        {Spirit::sanHe, 120},   {Spirit::muCang, 150},  {Spirit::liuHe, 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.spirit));
        EXPECT_EQ(gridCount(c.spirit), c.days);
    }
    EXPECT_EQ(perMonthCount(Spirit::tianDe, 3), 5);
    EXPECT_EQ(perMonthCount(Spirit::tianDe, 2), 6);
    for (const int month : {8, 9, 10})
        EXPECT_EQ(perMonthCount(Spirit::muCang, month), 20) << month;
    EXPECT_EQ(perMonthCount(Spirit::muCang, 2), 10);
}

TEST(MonthSpiritsAuspiciousTest, singleRulesAndTheirReductions)
{
    EXPECT_EQ(tianDeTarget(3), Target::branch(8));   // 卯 month: 申
    EXPECT_EQ(tianDeHeStem(3), std::nullopt);
    EXPECT_EQ(tianDeTarget(2), Target::stem(3));     // 寅 month: 丁, its partner 壬
    EXPECT_EQ(tianDeHeStem(2), 8);
    EXPECT_EQ(tianDeTarget(-10), tianDeTarget(2));
    EXPECT_EQ(alternativeTianHouBranch(2), 5);
    EXPECT_EQ(yaoAnFamilyBranch(Spirit::tianDe, 2), std::nullopt);
    EXPECT_EQ(wangRiSeriesBranch(Spirit::yaoAn, 2), std::nullopt);
    EXPECT_EQ(monthOrdinal(2), 1);
    EXPECT_EQ(monthOrdinal(1), 12);
    EXPECT_EQ(season(-1), 3);                 // 亥
    EXPECT_EQ(seasonPeakBranch(2), 3);        // 卯
    EXPECT_EQ(tripleHarmonyGroup(-1), (std::array{3, 7, 11}));
    EXPECT_EQ(sexagenaryIndex(0, 0), 0);
    EXPECT_EQ(sexagenaryIndex(9, 11), 59);
    EXPECT_EQ(sexagenaryIndex(0, 1), std::nullopt);
    EXPECT_EQ(sexagenaryIndex(-1, -1), 59);
}

TEST(MonthSpiritsAuspiciousTest, elementsAndRawValues)
{
    EXPECT_EQ(generates(Element::water), Element::wood);
    EXPECT_EQ(generatedBy(Element::wood), Element::water);
    for (const Element e : allCases<Element>)
        EXPECT_EQ(generatedBy(generates(e)), e);
    EXPECT_EQ(elementOfBranch(1), Element::earth);
    EXPECT_EQ(elementOfStem(-1), Element::water);
    EXPECT_EQ(stemOfElement(Element::metal, false), 7);
    EXPECT_EQ(fromRawValue<Element>(4), Element::water);
    EXPECT_EQ(fromRawValue<Element>(5), std::nullopt);
    EXPECT_EQ(fromRawValue<Element>(-1), std::nullopt);
    EXPECT_EQ(fromRawValue<Spirit>("天德合"), Spirit::tianDeHe);
    EXPECT_EQ(fromRawValue<Spirit>("天德合 "), std::nullopt);
    for (const Spirit s : allCases<Spirit>)
        EXPECT_EQ(fromRawValue<Spirit>(rawValue(s)), s);
}

TEST(MonthSpiritsAuspiciousTest, spiritsOfADate)
{
    EXPECT_EQ(spirits({2000, 1, 1}), (std::vector{Spirit::xuShi, Spirit::yangDe}));
    EXPECT_EQ(spirits({2024, 2, 4}),
              spirits(2, SexagenaryCycle::dayIndex(*CivilDate{2024, 2, 4}.dayNumber())));   // start of spring: 寅
    EXPECT_EQ(spirits({2024, 2, 3}), spirits(1, SexagenaryCycle::dayIndex(*CivilDate{2024, 2, 3}.dayNumber())));
    EXPECT_THROW((void)spirits({1900, 12, 31}), CalendarCoreError);
    EXPECT_THROW((void)spirits({2101, 1, 1}), CalendarCoreError);
}

} // namespace CalendarCore::MonthSpiritsAuspicious

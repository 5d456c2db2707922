#include "CalendarCore/AlmanacGrading.h"

#include "CalendarCore/SexagenaryCycle.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string_view>
#include <vector>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::AlmanacGrading {
using Names = std::vector<std::string_view>;
using RuleTrace::Rule;

namespace {

int branch(std::string_view character)
{
    for (int b = 0; b < 12; ++b) {
        if (SexagenaryCycle::branches[static_cast<std::size_t>(b)] == character)
            return b;
    }
    return -1;
}

} // namespace

TEST(AlmanacGradingTest, TodayLevel)
{
    struct Case {
        std::string_view name;
        Names good;
        Names bad;
        std::string_view officer;
        std::string_view month;
        std::int64_t level;
    };
    const Case cases[] = {
        {"noEntryApplies", {"天德"}, {"天罡"}, "建", "寅", -1},
        {"pingInHaiWithShiDe", {"時德"}, {}, "平", "亥", 0},
        {"yueXingAddsNoHaiEntryWithoutJian", {"時德"}, {"月刑"}, "平", "亥", 0},
        {"tianLiInMao", {}, {"天吏"}, "平", "卯", 3},
        {"tianLiInWu", {}, {"天吏"}, "平", "午", 3},
        {"tianLiOutsideItsMonths", {}, {"天吏"}, "平", "辰", -1},
        {"pingInMaoWithoutTianLi", {}, {"月煞"}, "平", "卯", -1},
        {"largestOfTwoEntriesWins", {}, {"月害", "月煞"}, "危", "子", 3},
        {"grades2And4Give4", {}, {"月害", "大時", "月煞"}, "平", "丑", 4},
        {"grade2Alone", {}, {"月害", "大時"}, "建", "丑", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(todayLevel(c.good, c.bad, c.officer, branch(c.month)), c.level);
    }
    EXPECT_EQ(todayLevel(Names{"時德"}, Names{}, "平", 11 + 120), 0);
    EXPECT_EQ(levelNames().at(-1), "無");
    EXPECT_EQ(levelNames().size(), 7u);
}

// Each row of the grading table met alone: its key (the officer, or an inauspicious spirit), one of its
// companions and one of its months give exactly its level, and no other row reaches that level, so a
// row that stops applying or changes its level fails its own case. Rows that mirror another row (平日
// with 天吏 and 天吏 with 平日, ...) share their cases with it.
TEST(AlmanacGradingTest, EachGradingRowGradesAlone)
{
    struct Case {
        std::string_view row;   // key, month, companion
        Names good;
        Names bad;
        std::string_view officer;
        std::string_view month;
        std::int64_t level;
    };
    const Case cases[] = {
        {"平日 亥月 相日", {"相日"}, {}, "平", "亥", 0},
        {"平日 巳月 相日", {"相日"}, {}, "平", "巳", 1},
        {"平日 申月 相日", {"相日"}, {}, "平", "申", 2},
        {"平日 寅月 相日", {"相日"}, {}, "平", "寅", 3},
        {"平日 卯月 天吏", {"天吏"}, {}, "平", "卯", 3},   // as its mirror row
        {"平日 辰月 月煞", {"月煞"}, {}, "平", "辰", 4},
        {"平日 子月 天吏", {"天吏"}, {}, "平", "子", 4},   // as its mirror row
        {"收日 寅月 長生", {"長生"}, {}, "收", "寅", 0},
        {"收日 巳月 長生", {"長生"}, {}, "收", "巳", 2},
        {"收日 辰月 月害", {"月害"}, {}, "收", "辰", 2},
        {"收日 子月 大時", {"大時"}, {}, "收", "子", 3},   // as its mirror row
        {"收日 丑月 月刑", {"月刑"}, {}, "收", "丑", 3},
        {"收日 卯月 大時", {"大時"}, {}, "收", "卯", 4},   // as its mirror row
        {"閉日 子月 王日", {"王日"}, {}, "閉", "子", 3},
        {"閉日 辰月 官日", {"官日"}, {}, "閉", "辰", 3},
        {"閉日 寅月 月煞", {"月煞"}, {}, "閉", "寅", 4},
        {"劫煞 寅月 長生", {"長生"}, {"劫煞"}, "破", "寅", 0},
        {"劫煞 辰月 除日", {}, {"劫煞"}, "除", "辰", 1},
        {"劫煞 巳月 長生", {"長生"}, {"劫煞"}, "破", "巳", 2},
        {"劫煞 子月 執日", {}, {"劫煞"}, "執", "子", 3},
        {"災煞 寅月 開日", {}, {"災煞"}, "開", "寅", 1},
        {"災煞 辰月 滿日", {}, {"災煞"}, "滿", "辰", 2},
        {"災煞 子月 月破", {"月破"}, {"災煞"}, "破", "子", 4},
        {"災煞 卯月 月破", {"月破"}, {"災煞"}, "破", "卯", 5},
        {"月煞 卯月 六合", {"六合"}, {"月煞"}, "破", "卯", 1},
        {"月煞 子月 危日", {}, {"月煞"}, "危", "子", 3},
        {"月刑 巳月 六合", {"六合"}, {"月刑"}, "破", "巳", 1},
        {"月刑 寅月 相日", {"相日"}, {"月刑"}, "破", "寅", 3},
        {"月刑 辰月 建日", {}, {"月刑"}, "建", "辰", 3},
        {"月刑 子月 平日", {}, {"月刑"}, "平", "子", 4},   // as its mirror row
        {"月刑 卯月 收日", {}, {"月刑"}, "收", "卯", 4},
        {"月刑 未月 月破", {"月破"}, {"月刑"}, "破", "未", 4},
        {"月刑 午月 月建", {"月建"}, {"月刑"}, "破", "午", 4},
        {"月害 卯月 守日", {"守日"}, {"月害"}, "破", "卯", 2},
        {"月害 丑月 執日", {}, {"月害"}, "執", "丑", 2},
        {"月害 巳月 長生", {"長生"}, {"月害"}, "破", "巳", 2},
        {"月害 申月 相日", {"相日"}, {"月害"}, "破", "申", 2},
        {"月害 子月 月煞", {"月煞"}, {"月害"}, "破", "子", 3},   // as its mirror row
        {"月害 辰月 官日", {"官日"}, {"月害"}, "破", "辰", 3},
        {"月害 寅月 相日", {"相日"}, {"月害"}, "破", "寅", 3},
        {"月厭 寅月 成日", {}, {"月厭"}, "成", "寅", 2},
        {"月厭 丑月 開日", {}, {"月厭"}, "開", "丑", 2},
        {"月厭 辰月 定日", {}, {"月厭"}, "定", "辰", 3},
        {"月厭 巳月 滿日", {}, {"月厭"}, "滿", "巳", 3},
        {"月厭 子月 月建", {"月建"}, {"月厭"}, "破", "子", 4},
        {"月厭 午月 月建", {"月建"}, {"月厭"}, "破", "午", 4},
        {"月厭 卯月 月破", {"月破"}, {"月厭"}, "破", "卯", 5},
        {"大時 寅月 除日", {}, {"大時"}, "除", "寅", 0},
        {"大時 辰月 執日", {}, {"大時"}, "執", "辰", 0},
        {"大時 丑月 執日", {}, {"大時"}, "執", "丑", 2},
        {"大時 子月 收日", {}, {"大時"}, "收", "子", 3},   // as its mirror row
        {"大時 卯月 收日", {}, {"大時"}, "收", "卯", 4},   // as its mirror row
        {"天吏 寅月 危日", {}, {"天吏"}, "危", "寅", 2},
        {"天吏 辰月 閉日", {}, {"天吏"}, "閉", "辰", 3},   // as its mirror row
        {"天吏 卯月 平日", {}, {"天吏"}, "平", "卯", 3},   // as its mirror row
        {"天吏 子月 平日", {}, {"天吏"}, "平", "子", 4},   // as its mirror row
    };
    static_assert(std::size(cases) == gradingTable.size());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        EXPECT_EQ(todayLevel(c.good, c.bad, c.officer, branch(c.month)), c.level);
    }
}

// 歲德 and 歲德合 count as virtue spirits only with the year's gods; the four others always count.
TEST(AlmanacGradingTest, VirtueSpiritsWithAndWithoutTheYearGods)
{
    struct Case {
        std::string_view name;
        Names good;
        YearGods yearGods;
        bool isDe;
    };
    const Case cases[] = {
        {"suiDeCounted", {"歲德"}, YearGods::counted, true},
        {"suiDeIgnored", {"歲德"}, YearGods::ignored, false},
        {"suiDeHeCounted", {"歲德合"}, YearGods::counted, true},
        {"suiDeHeIgnored", {"歲德合"}, YearGods::ignored, false},
        {"bothYearGodsIgnored", {"歲德", "歲德合", "天願"}, YearGods::ignored, false},
        {"yueDeIgnoringYearGods", {"月德"}, YearGods::ignored, true},
        {"yueDeHeIgnoringYearGods", {"月德合"}, YearGods::ignored, true},
        {"tianDeIgnoringYearGods", {"天德"}, YearGods::ignored, true},
        {"tianDeHeIgnoringYearGods", {"天德合"}, YearGods::ignored, true},
        {"noVirtueSpirit", {"天願", "月恩"}, YearGods::counted, false},
        {"none", {}, YearGods::counted, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(isDe(c.good, c.yearGods), c.isDe);
        EXPECT_EQ(isDe(WordSet(c.good.begin(), c.good.end()), c.yearGods), c.isDe);
    }
}

TEST(AlmanacGradingTest, VirtueAndDisposition)
{
    EXPECT_TRUE(isDe(Names{"歲德"}, YearGods::counted));
    EXPECT_FALSE(isDe(Names{"歲德"}, YearGods::ignored));
    EXPECT_TRUE(isDe(Names{"月德合"}, YearGods::ignored));
    EXPECT_FALSE(isDe(Names{"天願"}, YearGods::counted));

    EXPECT_EQ(disposition(3, false), Disposition::followBadNotGood);
    EXPECT_EQ(disposition(3, true), Disposition::followBoth);
    EXPECT_EQ(disposition(-1, true), Disposition::followBoth);
    EXPECT_EQ(disposition(4, false), Disposition::allInauspicious);
    EXPECT_EQ(disposition(5, true), Disposition::allInauspicious);
    EXPECT_EQ(disposition(9, false), Disposition::followBoth);
    EXPECT_EQ(name(Disposition::followBoth), "從宜亦從忌");
    EXPECT_EQ(fromRawValue<Disposition>(4), std::nullopt);
}

TEST(AlmanacGradingTest, FollowBothDropsTheCommonWordsFromBothSides)
{
    for (const bool enabled : {true, false}) {
        WordSet good{"祭祀", "嫁娶"};
        WordSet bad{"嫁娶", "安葬"};
        RuleTrace::Recorder trace{.enabled = enabled, .steps = {}};
        apply(Disposition::followBoth, good, bad, trace);
        EXPECT_EQ(good, (WordSet{"祭祀"}));
        EXPECT_EQ(bad, (WordSet{"安葬"}));
        if (!enabled) {
            EXPECT_TRUE(trace.steps.empty());
            continue;
        }
        const RuleTrace::Subject subject{RuleTrace::Subject::Kind::disposition, "從宜亦從忌"};
        EXPECT_EQ(trace.steps, (std::vector<RuleTrace::Step>{
                                   {Rule::gradeFollowBoth, subject, RuleTrace::Effect::outOfAuspicious, {"嫁娶"}},
                                   {Rule::gradeFollowBoth, subject, RuleTrace::Effect::outOfInauspicious, {"嫁娶"}},
                               }));
    }
}

TEST(AlmanacGradingTest, OneSidedDispositions)
{
    WordSet good{"祭祀", "嫁娶"};
    WordSet bad{"嫁娶", "安葬"};
    apply(Disposition::followGoodNotBad, good, bad);
    EXPECT_EQ(good, (WordSet{"祭祀", "嫁娶"}));
    EXPECT_EQ(bad, (WordSet{"安葬"}));

    good = {"祭祀", "嫁娶"};
    bad = {"嫁娶", "安葬"};
    apply(Disposition::followBadNotGood, good, bad);
    EXPECT_EQ(good, (WordSet{"祭祀"}));
    EXPECT_EQ(bad, (WordSet{"嫁娶", "安葬"}));
}

TEST(AlmanacGradingTest, AllInauspiciousReplacesBothSidesOnce)
{
    WordSet good;
    WordSet bad{"嫁娶", "安葬"};
    RuleTrace::Recorder trace{.enabled = true, .steps = {}};
    apply(Disposition::allInauspicious, good, bad, trace);
    EXPECT_EQ(good, (WordSet{"諸事不宜"}));
    EXPECT_EQ(bad, (WordSet{"諸事不宜"}));
    using RuleTrace::Effect;
    std::vector<std::pair<Effect, std::vector<std::string>>> moves;
    for (const auto& step : trace.steps)
        moves.emplace_back(step.effect, step.words);
    EXPECT_EQ(moves, (std::vector<std::pair<Effect, std::vector<std::string>>>{
                         {Effect::intoAuspicious, {"諸事不宜"}},
                         {Effect::outOfInauspicious, {"嫁娶", "安葬"}},
                         {Effect::intoInauspicious, {"諸事不宜"}},
                     }));

    trace.steps.clear();
    apply(Disposition::allInauspicious, good, bad, trace);
    EXPECT_TRUE(trace.steps.empty());
    EXPECT_EQ(good, (WordSet{"諸事不宜"}));
}

} // namespace CalendarCore::AlmanacGrading

#include "CalendarCore/AlmanacGrading.h"

#include "CalendarCore/SexagenaryCycle.h"

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace CalendarCore;
using namespace CalendarCore::AlmanacGrading;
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

#include "CalendarCore/PostingRules.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::PostingRules {
using AlmanacGrading::Disposition;
using RuleTrace::Rule;
using Key = TriggerKey;

namespace {

// A day on which no rule acts unless a test gives it something: an officer without 開, a pillar
// without a taboo character, a grade that triggers no offsets.
Context quietDay()
{
    Context context;
    context.dayPillar = "甲子";
    context.lunarMonth = 1;
    context.officer = "建";
    context.level = 2;
    context.disposition = Disposition::followBadNotGood;
    return context;
}

struct Outcome {
    WordSet good;
    WordSet bad;
    std::vector<RuleTrace::Step> steps;
};

Outcome run(const Context& context, WordSet good, WordSet bad, Key key = Key::semantic)
{
    RuleTrace::Recorder trace{.enabled = true, .steps = {}};
    WordSet quietGood = good;
    WordSet quietBad = bad;
    apply(context, good, bad, key, YearGods::counted, trace);
    apply(context, quietGood, quietBad, key, YearGods::counted);
    EXPECT_EQ(quietGood, good);   // the recorder changes nothing
    EXPECT_EQ(quietBad, bad);
    return {std::move(good), std::move(bad), std::move(trace.steps)};
}

std::vector<Rule> rules(const std::vector<RuleTrace::Step>& steps)
{
    std::vector<Rule> out;
    for (const auto& step : steps)
        out.push_back(step.rule);
    return out;
}

} // namespace

TEST(PostingRulesTest, WordsFollowTheKey)
{
    const Words compat(Key::cnlunarCompat);
    const Words semantic(Key::semantic);
    EXPECT_EQ(compat.yingJian, "營建宮室");
    EXPECT_EQ(semantic.qiFu, "祈福");
    EXPECT_EQ(compat.naCai, "納采問名");
    int differing = 0;
    for (const auto& [a, b] : std::vector<std::pair<std::string_view, std::string_view>>{
             {compat.yingJian, semantic.yingJian}, {compat.qiFu, semantic.qiFu}, {compat.qiuSi, semantic.qiuSi},
             {compat.zhaoMing, semantic.zhaoMing}, {compat.kaiCang, semantic.kaiCang},
             {compat.chuHuoCai, semantic.chuHuoCai}, {compat.shangHe, semantic.shangHe},
             {compat.qianShi, semantic.qianShi}, {compat.zhuDiFang, semantic.zhuDiFang}, {compat.naCai, semantic.naCai}})
        differing += a != b;
    EXPECT_EQ(differing + 1, 7);   // and the wall-and-hole set
    EXPECT_EQ(deadWords().size(), 11u);
    EXPECT_EQ(maxPower(YearGods::ignored).size(), 7u);
    EXPECT_TRUE(maxPower(YearGods::counted).contains("歲德合"));
}

TEST(PostingRulesTest, AllInauspiciousDaysGetOnlyTheFinalPass)
{
    Context context = quietDay();
    context.disposition = Disposition::allInauspicious;
    context.level = 1;
    context.dayPillar = "丙寅";
    context.goodGods = {"天赦"};
    const auto out = run(context, {"諸事不宜"}, {"諸事不宜"}, Key::cnlunarCompat);
    EXPECT_EQ(out.good, (WordSet{"諸事不宜"}));
    EXPECT_EQ(out.bad, (WordSet{"諸事不宜"}));
    EXPECT_TRUE(out.steps.empty());
}

TEST(PostingRulesTest, Overlaps)
{
    EXPECT_EQ(run(quietDay(), {"宣政事", "布政事"}, {"安葬"}).good, (WordSet{"宣政事"}));
    EXPECT_EQ(run(quietDay(), {"布政事"}, {"安葬"}).good, (WordSet{"布政事"}));
    EXPECT_EQ(run(quietDay(), {"營建", "修宮室"}, {"安葬"}).good, (WordSet{"營建"}));
    EXPECT_EQ(run(quietDay(), {"營建", "修宮室"}, {"安葬"}, Key::cnlunarCompat).good, (WordSet{"營建", "修宮室"}));
}

TEST(PostingRulesTest, VirtueUnban)
{
    Context context = quietDay();
    context.goodGods = {"天赦"};
    context.disposition = Disposition::followBoth;
    context.level = 3;
    auto out = run(context, {"祭祀"}, {"開市", "安葬"}, Key::cnlunarCompat);
    EXPECT_EQ(out.bad, (WordSet{"安葬"}));
    ASSERT_FALSE(out.steps.empty());
    EXPECT_EQ(out.steps[0].rule, Rule::virtueUnban);
    EXPECT_EQ(out.steps[0].subject, (RuleTrace::Subject{RuleTrace::Subject::Kind::spirit, "天赦"}));

    context.disposition = Disposition::followBadNotGood;
    EXPECT_EQ(run(context, {"祭祀"}, {"開市", "安葬"}, Key::cnlunarCompat).bad, (WordSet{"開市", "安葬"}));

    context.disposition = Disposition::followBoth;
    context.goodGods = {"歲德合"};
    WordSet good{"祭祀"};
    WordSet bad{"開市"};
    apply(context, good, bad, Key::cnlunarCompat, YearGods::ignored);
    EXPECT_EQ(bad, (WordSet{"開市"}));
    apply(context, good, bad, Key::cnlunarCompat, YearGods::counted);
    EXPECT_EQ(bad, (WordSet{"諸事不忌"}));
}

TEST(PostingRulesTest, VirtueTaboos)
{
    Context context = quietDay();
    context.goodGods = {"天德"};
    EXPECT_TRUE(virtueTaboos(context).empty());
    context.isDe = true;
    const WordSet taboos = virtueTaboos(context);
    EXPECT_TRUE(taboos.contains("取魚"));
    EXPECT_TRUE(taboos.contains("畋獵"));
    context.goodGods = {"歲德", "歲德合"};
    EXPECT_TRUE(virtueTaboos(context).empty());
}

TEST(PostingRulesTest, DayPillarTaboos)
{
    Context context = quietDay();
    context.dayPillar = "丙寅";
    auto out = run(context, {"祭祀", "祈福", "求嗣", "嫁娶"}, {"安葬"});
    EXPECT_EQ(out.good, (WordSet{"嫁娶"}));
    EXPECT_EQ(out.bad, (WordSet{"安葬", "祭祀"}));
    ASSERT_EQ(out.steps.size(), 2u);
    EXPECT_EQ(out.steps[0].effect, RuleTrace::Effect::intoInauspicious);
    EXPECT_EQ(out.steps[1].words, (std::vector<std::string>{"求嗣", "祈福", "祭祀"}));
    EXPECT_EQ(out.steps[1].subject, (RuleTrace::Subject{RuleTrace::Subject::Kind::dayPillar, "寅"}));

    // cnlunar's spellings meet no vocabulary word, so only 祭祀 leaves.
    out = run(context, {"祭祀", "祈福", "求嗣", "嫁娶"}, {"安葬"}, Key::cnlunarCompat);
    EXPECT_EQ(out.good, (WordSet{"祈福", "求嗣", "嫁娶"}));

    context.badGods = {"天狗"};
    out = run(context, {"祭祀"}, {"安葬"});
    ASSERT_FALSE(out.steps.empty());
    EXPECT_EQ(out.steps[0].subject, (RuleTrace::Subject{RuleTrace::Subject::Kind::spirit, "天狗"}));

    context = quietDay();
    context.dayPillar = "丁卯";
    EXPECT_EQ(rules(run(context, {"嫁娶"}, {}).steps),
              (std::vector{Rule::tabooWell, Rule::tabooHaircut}));
    context.dayPillar = "壬寅";
    EXPECT_EQ(rules(run(context, {"嫁娶"}, {}).steps), (std::vector{Rule::tabooSacrifice, Rule::tabooDitch}));
}

TEST(PostingRulesTest, MutualOffsetTrigger)
{
    Context context = quietDay();
    context.level = 1;
    context.disposition = Disposition::followGoodNotBad;
    EXPECT_TRUE(triggersMutualOffset(context, Key::cnlunarCompat));
    EXPECT_FALSE(triggersMutualOffset(context, Key::semantic));
    context.level = 3;
    context.disposition = Disposition::followBoth;
    EXPECT_FALSE(triggersMutualOffset(context, Key::cnlunarCompat));
    EXPECT_TRUE(triggersMutualOffset(context, Key::semantic));
}

TEST(PostingRulesTest, MarriageOffsetsOpenTheWayForEachOther)
{
    Context context = quietDay();
    context.disposition = Disposition::followBoth;
    auto out = run(context, {"祭祀"}, {"冠帶", "嫁娶", "結婚姻", "進人口"});
    EXPECT_EQ(out.bad, (WordSet{"冠帶", "嫁娶", "結婚姻", "進人口"}));
    EXPECT_TRUE(out.steps.empty());

    out = run(context, {"祭祀"}, {"冠帶", "嫁娶", "進人口", "搬移"});
    EXPECT_EQ(out.bad, (WordSet{"諸事不忌"}));
    EXPECT_EQ(rules(out.steps), (std::vector{Rule::offsetBetrothal, Rule::offsetWedding, Rule::emptyInauspicious}));
    EXPECT_EQ(out.steps[0].words, (std::vector<std::string>{"冠帶", "嫁娶", "進人口"}));
    EXPECT_EQ(out.steps[1].words, (std::vector<std::string>{"搬移"}));
}

// On an offset day the wedding (嫁娶) offset clears the words a wedding also covers, unless 嫁娶 itself is
// forbidden, the day is a 德 day or 不將 is among the day's spirits.
TEST(PostingRulesTest, WeddingOffsetAndWhatBlocksIt)
{
    struct Case {
        std::string_view name;
        WordSet goodGods;
        bool isDe;
        WordSet bad;
        WordSet expected;
        bool offsets;   // an offsetWedding step
    };
    const Case cases[] = {
        {"clearsTheWeddingWords", {}, false, {"結婚姻", "搬移", "安床", "安葬"}, {"安葬"}, true},
        {"forbiddenWeddingBlocksIt", {}, false, {"嫁娶", "結婚姻", "搬移", "安床", "安葬"},
         {"嫁娶", "結婚姻", "搬移", "安床", "安葬"}, false},
        {"deDayBlocksIt", {}, true, {"結婚姻", "搬移", "安床", "安葬"}, {"結婚姻", "搬移", "安床", "安葬"}, false},
        {"buJiangBlocksIt", {"不將"}, false, {"結婚姻", "搬移", "安床", "安葬"}, {"結婚姻", "搬移", "安床", "安葬"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context context = quietDay();
        context.disposition = Disposition::followBoth;
        context.goodGods = c.goodGods;
        context.isDe = c.isDe;
        const auto out = run(context, {"祭祀"}, c.bad);
        EXPECT_EQ(out.bad, c.expected);
        EXPECT_EQ(std::ranges::count(rules(out.steps), Rule::offsetWedding), c.offsets ? 1 : 0);
    }
}

// The repairs offset clears the repair words unless both 修造 and 豎柱上樑 are forbidden; 德 days keep
// them.
TEST(PostingRulesTest, RepairsOffsetNeedsBothBuildingWordsToBeBlocked)
{
    struct Case {
        std::string_view name;
        bool isDe;
        WordSet bad;
        WordSet expected;
    };
    const Case cases[] = {
        {"neitherBuildingWord", false, {"修宮室", "鼓鑄", "安葬"}, {"安葬"}},
        {"onlyXiuZao", false, {"修造", "修宮室", "鼓鑄", "安葬"}, {"修造", "安葬"}},
        {"onlyShuZhuShangLiang", false, {"豎柱上樑", "修宮室", "鼓鑄", "安葬"}, {"豎柱上樑", "安葬"}},
        {"bothBuildingWords", false, {"修造", "豎柱上樑", "修宮室", "鼓鑄", "安葬"}, {"修造", "豎柱上樑", "修宮室", "鼓鑄", "安葬"}},
        {"deDay", true, {"修宮室", "鼓鑄", "安葬"}, {"修宮室", "鼓鑄", "安葬"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context context = quietDay();
        context.disposition = Disposition::followBoth;
        context.isDe = c.isDe;
        const auto out = run(context, {"祭祀"}, c.bad);
        EXPECT_EQ(out.bad, c.expected);
        EXPECT_EQ(std::ranges::count(rules(out.steps), Rule::offsetRepairs), c.expected.contains("修宮室") ? 0 : 1);
    }
}

TEST(PostingRulesTest, RepairOffsetsFollowTheSpelling)
{
    Context context = quietDay();
    context.disposition = Disposition::followBoth;
    context.level = 1;
    const WordSet bad{"補垣", "塞穴", "補垣塞穴", "築堤防", "築提", "安葬"};
    EXPECT_EQ(run(context, {"祭祀"}, bad, Key::semantic).bad, (WordSet{"補垣塞穴", "築提", "安葬"}));
    EXPECT_EQ(run(context, {"祭祀"}, bad, Key::cnlunarCompat).bad, (WordSet{"補垣", "塞穴", "築堤防", "安葬"}));
}

TEST(PostingRulesTest, PigDayWeddingComesAfterTheOffsets)
{
    Context context = quietDay();
    context.dayPillar = "乙亥";
    context.disposition = Disposition::followBoth;
    auto out = run(context, {"祭祀"}, {"安葬"});
    EXPECT_TRUE(out.bad.contains("嫁娶"));
    context.disposition = Disposition::followBadNotGood;
    EXPECT_TRUE(run(context, {"祭祀"}, {"安葬"}).bad.contains("嫁娶"));
}

TEST(PostingRulesTest, FinalPass)
{
    auto out = run(quietDay(), {"諸事不宜"}, {"諸事不宜"});
    EXPECT_EQ(out.good, (WordSet{"諸事不宜"}));
    EXPECT_TRUE(out.steps.empty());

    out = run(quietDay(), {"嫁娶", "諸事不宜"}, {"嫁娶", "諸事不宜"});
    EXPECT_EQ(out.good, (WordSet{"諸事不宜"}));
    EXPECT_EQ(rules(out.steps), (std::vector{Rule::dedupe, Rule::emptyAuspicious}));

    out = run(quietDay(), {}, {});
    EXPECT_EQ(out.good, (WordSet{"諸事不宜"}));
    EXPECT_EQ(out.bad, (WordSet{"諸事不忌"}));
    EXPECT_EQ(rules(out.steps), (std::vector{Rule::emptyInauspicious, Rule::emptyAuspicious}));
}

TEST(PostingRulesTest, Policies)
{
    struct Case {
        std::string_view name;
        WordSet goodGods;
        WordSet badGods;
        std::string dayPillar;
        std::int64_t lunarMonth;
        std::string officer;
        Key key;
        WordSet good;
        WordSet bad;
        WordSet expectedGood;
        WordSet expectedBad;
        std::vector<Rule> rules;
    };
    const std::vector<Case> cases{
        {"edictBlocksFavourOnly", {}, {}, "甲子", 1, "建", Key::semantic, {"施恩", "舉正直", "招賢"}, {"招賢"},
         {"諸事不宜"}, {"招賢"}, {Rule::edictBlocksFavour, Rule::dedupe, Rule::emptyAuspicious}},
        {"wangwang", {}, {"往亡"}, "甲子", 1, "建", Key::semantic, {"宣政事"}, {"安葬"}, {"布政事"}, {"安葬"},
         {Rule::wangwangPolicy, Rule::wangwangPolicy}},
        {"wangwangThenYueyan", {}, {"往亡", "月厭"}, "甲子", 1, "建", Key::semantic, {"宣政事"}, {"安葬"},
         {"布政事"}, {"安葬", "補垣"}, {Rule::wangwangPolicy, Rule::wangwangPolicy, Rule::yueyanWallRepair}},
        {"yueyanSealHole", {}, {"月厭", "土符", "土府"}, "甲子", 1, "建", Key::cnlunarCompat, {"塞穴", "布政事"},
         {"補垣"}, {"布政事"}, {"補垣"}, {Rule::yueyanSealHole}},
        {"openOfficer", {}, {}, "甲子", 1, "開", Key::semantic, {"破土", "安葬", "啟攢", "祭祀"}, {"嫁娶"},
         {"祭祀"}, {"嫁娶"}, {Rule::openOfficerBurial}},
        {"mingfeiSemantic", {"鳴吠"}, {}, "甲子", 1, "建", Key::semantic, {"破土", "祭祀"}, {"嫁娶"},
         {"破土", "祭祀"}, {"嫁娶"}, {}},
        {"mingfeiCompat", {"鳴吠"}, {}, "甲子", 1, "建", Key::cnlunarCompat, {"破土", "祭祀"}, {"嫁娶"},
         {"祭祀"}, {"嫁娶"}, {Rule::mingfeiGroundbreaking}},
        {"fourTaboosBeforeMingfei", {"鳴吠"}, {"四忌"}, "甲子", 1, "建", Key::cnlunarCompat, {"破土", "祭祀"},
         {"嫁娶"}, {"祭祀"}, {"嫁娶", "安葬"}, {Rule::fourTaboosBurial, Rule::fourTaboosBurial}},
        {"allClearDay", {}, {}, "甲子", 6, "建", Key::semantic, {"祭祀"}, {"嫁娶", "安葬"}, {"祭祀"},
         {"諸事不忌"}, {Rule::allClearDay, Rule::allClearDay}},
        {"noAllClearInMonthOne", {}, {}, "甲子", 1, "建", Key::semantic, {"祭祀"}, {"嫁娶"}, {"祭祀"}, {"嫁娶"}, {}},
        {"monthClampedToTwelve", {}, {}, "甲子", 40, "建", Key::semantic, {"祭祀"}, {"嫁娶"}, {"祭祀"},
         {"諸事不忌"}, {Rule::allClearDay, Rule::allClearDay}},
        {"alreadyClear", {}, {}, "甲子", 6, "建", Key::semantic, {"祭祀"}, {"諸事不忌"}, {"祭祀"}, {"諸事不忌"}, {}},
        {"virtuePair", {"天德合", "天願"}, {}, "甲子", 1, "建", Key::semantic, {"祭祀"}, {"嫁娶"}, {"祭祀"},
         {"諸事不忌"}, {Rule::virtuePairAllClear, Rule::virtuePairAllClear}},
        {"virtuePairNeedsBothGroups", {"天德合", "月德合"}, {}, "甲子", 1, "建", Key::semantic, {"祭祀"}, {"嫁娶"},
         {"祭祀"}, {"嫁娶"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Context context = quietDay();
        context.goodGods = c.goodGods;
        context.badGods = c.badGods;
        context.dayPillar = c.dayPillar;
        context.lunarMonth = c.lunarMonth;
        context.officer = c.officer;
        const auto out = run(context, c.good, c.bad, c.key);
        EXPECT_EQ(out.good, c.expectedGood);
        EXPECT_EQ(out.bad, c.expectedBad);
        EXPECT_EQ(rules(out.steps), c.rules);
    }
}

TEST(PostingRulesTest, PolicySubjectsJoinNames)
{
    Context context = quietDay();
    context.badGods = {"月厭", "土符", "土府"};
    auto out = run(context, {"塞穴", "布政事"}, {"補垣"});
    ASSERT_EQ(out.steps.size(), 1u);
    EXPECT_EQ(out.steps[0].subject->text, "土府、土符");

    context = quietDay();
    context.goodGods = {"天願", "天德合"};
    out = run(context, {"祭祀"}, {"嫁娶", "安葬"});
    ASSERT_EQ(out.steps.size(), 2u);
    EXPECT_EQ(out.steps[0].subject->text, "天德合、天願");
    EXPECT_EQ(out.steps[0].words, (std::vector<std::string>{"嫁娶", "安葬"}));
    EXPECT_EQ(out.steps[1].words, (std::vector<std::string>{"諸事不忌"}));
}

} // namespace CalendarCore::PostingRules

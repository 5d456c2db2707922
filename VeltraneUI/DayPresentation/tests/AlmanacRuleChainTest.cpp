#include "DayPresentation/AlmanacRuleChain.h"

#include "DayPresentation/RuleChainCopy.h"
#include "Foundation/Labels.h"

#include <CalendarCore/CalendarCoreError.h>

#include <gtest/gtest.h>

using namespace VeltraneUI;
using CalendarCore::WordSet;
using CalendarCore::Almanac::Day;
using CalendarCore::RuleTrace::Effect;
using CalendarCore::RuleTrace::Rule;
using CalendarCore::RuleTrace::Step;
using CalendarCore::RuleTrace::Subject;
using Kind = Subject::Kind;
using Verdict = AlmanacRuleChain::Verdict;

namespace {

PresentationPolicy policy(Language language, ObsoleteWordPolicy obsolete = ObsoleteWordPolicy::hide,
                          std::optional<Region> region = std::nullopt,
                          std::optional<SpiritNamePolicy> spirits = std::nullopt)
{
    return PresentationPolicy({
        .language = language,
        .productRegion = region,
        .spiritNames = spirits,
        .obsoleteWords = obsolete,
        .themeKey = "system",
    });
}

Day ruleChainDayWith(WordSet auspicious, WordSet inauspicious)
{
    Day day;
    day.auspicious = std::move(auspicious);
    day.inauspicious = std::move(inauspicious);
    return day;
}

const Step wedding{Rule::seedSpirit, Subject{Kind::spirit, "天喜"}, Effect::intoAuspicious, {"嫁娶"}};
const Step weddingBanned{Rule::pigDayWedding, Subject{Kind::dayPillar, "亥"}, Effect::intoInauspicious, {"嫁娶"}};
const Step other{Rule::seedOfficer, Subject{Kind::officer, "建"}, Effect::intoAuspicious, {"出行"}};

} // namespace

namespace VeltraneUI::AlmanacRuleChain {
void PrintTo(const Step& step, std::ostream* out)
{
    *out << step.index << " | " << step.originLabel << " | " << step.ruleText << " | " << step.effectLine;
}
} // namespace VeltraneUI::AlmanacRuleChain

TEST(AlmanacRuleChainTest, verdictFollowsTheListsAndTheKeptSteps)
{
    struct Case {
        const char* name;
        Day day;
        std::vector<Step> trace;
        Verdict verdict;
        std::optional<std::string_view> note;
        std::size_t steps;
    };
    const Case cases[] = {
        {"notToday", ruleChainDayWith({"祭祀"}, {"出行"}), {other}, Verdict::notToday, RuleChainCopy::notTodayNote(Language::zhHant), 0},
        {"auspiciousWithoutAStep", ruleChainDayWith({"嫁娶"}, {}), {other}, Verdict::auspicious, std::nullopt, 0},
        {"inauspicious", ruleChainDayWith({"祭祀"}, {"嫁娶"}), {wedding, weddingBanned}, Verdict::inauspicious, std::nullopt, 2},
        {"neither", ruleChainDayWith({"祭祀"}, {"出行"}), {wedding, other}, Verdict::neither,
         RuleChainCopy::neitherNote(Language::zhHant), 1},
        {"allInauspiciousDay", ruleChainDayWith({"諸事不宜"}, {"諸事不宜"}), {wedding, other}, Verdict::allInauspiciousDay,
         RuleChainCopy::allInauspiciousNote(Language::zhHant), 1},
        {"markerOnTheFavourableListAloneIsNoGrade", ruleChainDayWith({"諸事不宜"}, {"嫁娶"}), {}, Verdict::inauspicious,
         std::nullopt, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entry = AlmanacRuleChain::entry("嫁娶", c.day, c.trace, policy(Language::zhHant));
        ASSERT_TRUE(entry);
        EXPECT_EQ(entry->verdict, c.verdict);
        EXPECT_EQ(entry->verdictNote, c.note ? std::optional<std::string>(*c.note) : std::nullopt);
        EXPECT_EQ(entry->steps.size(), c.steps);
        EXPECT_EQ(entry->word, "嫁娶");
        EXPECT_EQ(entry->title, "嫁娶");
    }
}

TEST(AlmanacRuleChainTest, onlyKeptStepsAreNumbered)
{
    std::vector<Step> trace(12, other);
    trace[2] = wedding;
    trace[6] = Step{Rule::gradeFollowBoth, Subject{Kind::disposition, "從宜亦從忌"}, Effect::outOfAuspicious,
                    {"嫁娶", "納采", "出行"}};
    trace[11] = weddingBanned;
    const auto entry = AlmanacRuleChain::entry("嫁娶", ruleChainDayWith({}, {"嫁娶"}), trace, policy(Language::en));
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->steps.size(), 3U);
    const std::string shown = AlmanacRuleChain::displayWord("嫁娶", Language::en);
    const AlmanacRuleChain::Step expected[] = {
        {1, "What each spirit favours", std::string(RuleChainCopy::ruleText(Rule::seedSpirit, Language::en)),
         shown + " — added to the favourable list"},   // English hides spirit names by default
        {2, "Posting rules — the day's rating and what it keeps",
         std::string(RuleChainCopy::ruleText(Rule::gradeFollowBoth, Language::en)),
         "從宜亦從忌: " + shown + " (3 items in this step) — removed from the favourable list"},
        {3, "Posting rules", std::string(RuleChainCopy::ruleText(Rule::pigDayWedding, Language::en)),
         "a 亥 day: " + shown + " — added to the unfavourable list"},
    };
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_EQ(entry->steps[i], expected[i]);
    EXPECT_EQ(std::hash<AlmanacRuleChain::Step>{}(entry->steps[0]), std::hash<AlmanacRuleChain::Step>{}(expected[0]));
}

TEST(AlmanacRuleChainTest, hiddenSpiritNamesLeaveTheCauseOut)
{
    const auto entry = AlmanacRuleChain::entry("嫁娶", ruleChainDayWith({"嫁娶"}, {}), std::vector{wedding},
                                               policy(Language::zhHant, ObsoleteWordPolicy::hide, std::nullopt,
                                                      SpiritNamePolicy::hideNames));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->steps.at(0).effectLine, "注宜：嫁娶");
}

TEST(AlmanacRuleChainTest, notesFollowCategoryAndLanguage)
{
    const Day day = ruleChainDayWith({}, {});
    for (const Language language : CalendarCore::allCases<Language>) {
        SCOPED_TRACE(std::string(rawValue(language)));
        const auto medical = AlmanacRuleChain::entry("求醫療病", day, {}, policy(language));
        const auto wedding = AlmanacRuleChain::entry("嫁娶", day, {}, policy(language));
        ASSERT_TRUE(medical && wedding);
        EXPECT_EQ(medical->medicalDisclaimer, std::string(RuleChainCopy::medicalDisclaimer(language)));
        EXPECT_FALSE(wedding->medicalDisclaimer);
        EXPECT_EQ(wedding->editorialNotice.has_value(), language == Language::en || language == Language::ko);
        EXPECT_EQ(wedding->expectationNote, Labels{.language = language}.referenceNote());
        EXPECT_FALSE(wedding->plain.empty());
    }
}

TEST(AlmanacRuleChainTest, hongKongChineseReadsAsTraditionalButForTheReferenceNote)
{
    const Day day = ruleChainDayWith({}, {"嫁娶"});
    auto hant = AlmanacRuleChain::entry("嫁娶", day, std::vector{wedding, weddingBanned}, policy(Language::zhHant)).value();
    auto hk = AlmanacRuleChain::entry("嫁娶", day, std::vector{wedding, weddingBanned}, policy(Language::zhHK)).value();
    EXPECT_EQ(hk.expectationNote, Labels{.language = Language::zhHK}.referenceNote());
    hk.expectationNote = hant.expectationNote;
    hk.regionalNames = hant.regionalNames;   // both default to the Hong Kong region
    EXPECT_EQ(hk, hant);
}

TEST(AlmanacRuleChainTest, regionalNamesComeFromTheProductRegion)
{
    const auto entry = AlmanacRuleChain::entry("入宅", ruleChainDayWith({}, {}), {},
                                               policy(Language::zhHans, ObsoleteWordPolicy::hide, Region::taiwan));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->regionalNames, (std::vector<std::string>{"入宅", "入厝", "安神位", "谢土"}));
    EXPECT_EQ(entry->title, "入宅");
}

TEST(AlmanacRuleChainTest, unknownAndHiddenObsoleteWordsGiveNoEntry)
{
    const Day day = ruleChainDayWith({"頒詔"}, {});
    EXPECT_FALSE(AlmanacRuleChain::entry("頒詔", day, {}, policy(Language::zhHant)));
    const auto shown = AlmanacRuleChain::entry("頒詔", day, {}, policy(Language::zhHant, ObsoleteWordPolicy::showWithMarker));
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->verdict, Verdict::auspicious);
    EXPECT_FALSE(AlmanacRuleChain::entry("諸事不宜", day, {}, policy(Language::zhHant)));
    // The day is not computed for a word without an entry: an impossible date does not throw.
    EXPECT_FALSE(AlmanacRuleChain::entry("頒詔", 1900, 2, 30, policy(Language::zhHant)));
}

TEST(AlmanacRuleChainTest, computedDayKeepsItsOwnWordsAndPassesEngineErrorsOn)
{
    const auto entry = AlmanacRuleChain::entry("祭祀", 2024, 2, 10, policy(Language::en));
    ASSERT_TRUE(entry);
    const auto day = CalendarCore::Almanac::day({2024, 2, 10}, CalendarCore::PostingRules::TriggerKey::semantic);
    EXPECT_EQ(entry->verdict == Verdict::auspicious, day.auspicious.contains("祭祀"));
    for (std::size_t i = 0; i < entry->steps.size(); ++i)
        EXPECT_EQ(entry->steps[i].index, static_cast<std::int64_t>(i) + 1);
    EXPECT_THROW((void)AlmanacRuleChain::entry("祭祀", 2101, 1, 1, policy(Language::en)), CalendarCore::CalendarCoreError);
}

TEST(AlmanacRuleChainTest, displayWords)
{
    EXPECT_EQ(AlmanacRuleChain::displayWord("上冊", Language::zhHans), "上册");
    EXPECT_EQ(AlmanacRuleChain::displayWord("嫁娶", Language::zhHK), "嫁娶");
    EXPECT_EQ(AlmanacRuleChain::displayWord("諸事不宜", Language::zhHans), "诸事不宜");
    EXPECT_EQ(AlmanacRuleChain::displayWord("諸事不宜", Language::en), "諸事不宜");
    EXPECT_EQ(AlmanacRuleChain::displayWord("諸事不宜", Language::ko), "諸事不宜");
}

TEST(AlmanacRuleChainTest, verdictRawValues)
{
    EXPECT_EQ(CalendarCore::fromRawValue<Verdict>("allInauspiciousDay"), Verdict::allInauspiciousDay);
    EXPECT_EQ(CalendarCore::fromRawValue<Verdict>("NotToday"), std::nullopt);
    EXPECT_EQ(CalendarCore::allCases<Verdict>.size(), 5U);
}

#include "DayPresentation/RuleChainCopy.h"

#include "DayPresentation/AlmanacRuleChain.h"

#include <gtest/gtest.h>

#include <set>

using namespace VeltraneUI;
using CalendarCore::RuleTrace::Effect;
using CalendarCore::RuleTrace::Origin;
using CalendarCore::RuleTrace::Rule;
using Kind = CalendarCore::RuleTrace::Subject::Kind;

TEST(RuleChainCopyTest, everyRuleAndFamilyHasItsOwnTextInEveryLanguage)
{
    for (const Language language : CalendarCore::allCases<Language>) {
        SCOPED_TRACE(std::string(rawValue(language)));
        std::set<std::string_view> sentences;
        for (const Rule rule : CalendarCore::allCases<Rule>) {
            const std::string_view text = RuleChainCopy::ruleText(rule, language);
            EXPECT_FALSE(text.empty()) << CalendarCore::rawValue(rule);
            EXPECT_TRUE(sentences.insert(text).second) << CalendarCore::rawValue(rule);
        }
        for (const Origin origin : CalendarCore::allCases<Origin>)
            EXPECT_FALSE(RuleChainCopy::originLabel(origin, language).empty());
        for (const auto verdict : CalendarCore::allCases<AlmanacRuleChain::Verdict>)
            EXPECT_FALSE(RuleChainCopy::verdictLabel(verdict, language).empty());
        for (const auto note : {RuleChainCopy::allInauspiciousNote, RuleChainCopy::neitherNote, RuleChainCopy::notTodayNote,
                                RuleChainCopy::medicalDisclaimer, RuleChainCopy::editorialNotice,
                                RuleChainCopy::verdictHeading, RuleChainCopy::referenceLine, RuleChainCopy::stepsIntro})
            EXPECT_FALSE(note(language).empty());
    }
    for (const Rule rule : CalendarCore::allCases<Rule>)
        EXPECT_EQ(RuleChainCopy::ruleText(rule, Language::zhHK), RuleChainCopy::ruleText(rule, Language::zhHant));
}

TEST(RuleChainCopyTest, rulesInTheirLanguages)
{
    EXPECT_EQ(RuleChainCopy::ruleText(Rule::seedOfficer, Language::ja),
              "建除十二神にはそれぞれ宜と忌があり、まずその日の値神に従って初期値を取ります。");
    EXPECT_EQ(RuleChainCopy::ruleText(Rule::virtueUnban, Language::zhHant),
              "凡德合、赦願、月恩、四相、時德等日，不注忌進人口、安床、經絡、醞釀、開市、立券交易、納財、開倉、出貨財。");
    EXPECT_EQ(RuleChainCopy::ruleText(Rule::emptyAuspicious, Language::en),
              "With nothing left to post as favourable, the day is marked as having nothing favourable.");
    EXPECT_EQ(RuleChainCopy::ruleText(Rule::gradeAllInauspicious, Language::zhHans), "凶叠大凶，诸事皆忌。");
    EXPECT_EQ(RuleChainCopy::originLabel(Origin::grading, Language::zhHans), "铺注条例 · 等第与取舍");
    EXPECT_EQ(RuleChainCopy::originLabel(Origin::chapter10, Language::ko), "포주(鋪注) 조례");
}

TEST(RuleChainCopyTest, subjectLabels)
{
    struct Case {
        const char* name;
        Kind kind;
        std::string text;
        bool hide;
        Language language;
        std::optional<std::string> label;
    };
    const Case cases[] = {
        {"spiritShown", Kind::spirit, "天德", false, Language::en, "天德"},
        {"spiritHidden", Kind::spirit, "天德", true, Language::zhHant, std::nullopt},
        {"spiritSimplified", Kind::spirit, "歲德合", false, Language::zhHans, "岁德合"},
        {"pillarEnglish", Kind::dayPillar, "亥", true, Language::en, "a 亥 day"},
        {"pillarKorean", Kind::dayPillar, "寅", false, Language::ko, "寅일"},
        {"officerEnglish", Kind::officer, "建", false, Language::en, "the 建 officer"},
        {"officerKeepsItsFormInSimplified", Kind::officer, "滿", false, Language::zhHans, "滿日"},
        {"officerJapanese", Kind::officer, "開", false, Language::ja, "開の日"},
        {"lunarDayTraditional", Kind::lunarDay, "15", false, Language::zhHant, "農曆十五"},
        {"lunarDaySimplified", Kind::lunarDay, "21", false, Language::zhHans, "农历廿一"},
        {"lunarDayEnglish", Kind::lunarDay, "15", false, Language::en, "lunar day 15"},
        {"lunarDayJapanese", Kind::lunarDay, "15", false, Language::ja, "旧暦十五日"},
        {"lunarDayKorean", Kind::lunarDay, "15", false, Language::ko, "음력 15일"},
        {"lunarDayNotANumberChinese", Kind::lunarDay, "x", false, Language::zhHK, "農曆初一"},
        {"lunarDayNotANumberJapanese", Kind::lunarDay, "x", false, Language::ja, "旧暦0日"},
        {"lunarDayNotANumberEnglish", Kind::lunarDay, "-3", false, Language::en, "lunar day 0"},
        {"moonEnglish", Kind::moonPhase, "望", false, Language::en, "full moon"},
        {"moonJapanese", Kind::moonPhase, "望", false, Language::ja, "満月"},
        {"moonChinese", Kind::moonPhase, "上弦", false, Language::zhHant, "上弦"},
        {"moonUnknown", Kind::moonPhase, "晦", false, Language::ko, "晦"},
        {"dispositionEnglishStaysChinese", Kind::disposition, "從宜不從忌", false, Language::en, "從宜不從忌"},
        {"dispositionSimplified", Kind::disposition, "從宜不從忌", false, Language::zhHans, "从宜不从忌"},
        {"dispositionKorean", Kind::disposition, "諸事皆忌", false, Language::ko, "모든 일이 흉함(諸事皆忌)"},
        {"dispositionJapanese", Kind::disposition, "從忌不從宜", false, Language::ja, "従忌不従宜"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RuleChainCopy::subjectLabel({c.kind, c.text}, c.hide, c.language), c.label);
    }
}

TEST(RuleChainCopyTest, effectLines)
{
    struct Case {
        const char* name;
        std::optional<std::string> subject;
        Effect effect;
        std::int64_t count;
        Language language;
        std::string line;
    };
    const Case cases[] = {
        {"chineseWithSubject", "天德", Effect::intoAuspicious, 1, Language::zhHant, "因「天德」，注宜：嫁娶"},
        {"chineseWithoutSubject", std::nullopt, Effect::intoAuspicious, 1, Language::zhHant, "注宜：嫁娶"},
        {"emptySubjectIsNone", std::string(), Effect::outOfInauspicious, 0, Language::zhHans, "撤出忌列：嫁娶"},
        {"englishOfficer", "the 建 officer", Effect::intoInauspicious, 1, Language::en,
         "the 建 officer: 嫁娶 — added to the unfavourable list"},
        {"englishCount", std::nullopt, Effect::outOfAuspicious, 3, Language::en,
         "嫁娶 (3 items in this step) — removed from the favourable list"},
        {"traditionalCount", std::nullopt, Effect::intoInauspicious, 2, Language::zhHK, "注忌：嫁娶（本步共 2 項）"},
        {"simplifiedCount", std::nullopt, Effect::intoInauspicious, 2, Language::zhHans, "注忌：嫁娶（本步共 2 项）"},
        {"japanese", "亥の日", Effect::intoInauspicious, 4, Language::ja, "「亥の日」により忌に記載：嫁娶（このステップで計4項目）"},
        {"koreanSubject", "亥일", Effect::outOfAuspicious, 1, Language::ko, "「亥일」에 따라 길(宜) 목록에서 제외: 嫁娶"},
        {"koreanPlain", std::nullopt, Effect::intoAuspicious, 5, Language::ko, "길(宜)로 표기: 嫁娶(이 단계에서 총 5개)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RuleChainCopy::effectLine("嫁娶", c.subject, c.effect, c.count, c.language), c.line);
    }
}

TEST(RuleChainCopyTest, stepLabels)
{
    EXPECT_EQ(RuleChainCopy::stepLabel(3, Language::en), "Step 3");
    EXPECT_EQ(RuleChainCopy::stepLabel(3, Language::zhHK), "步驟 3");
    EXPECT_EQ(RuleChainCopy::stepLabel(3, Language::zhHans), "步骤 3");
    EXPECT_EQ(RuleChainCopy::stepLabel(12, Language::ja), "ステップ12");
    EXPECT_EQ(RuleChainCopy::stepLabel(2, Language::ko), "2단계");
}

#include "CalendarCore/RuleTrace.h"

#include <gtest/gtest.h>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::RuleTrace {

TEST(RuleTraceTest, RawValuesRoundTripExactly)
{
    EXPECT_EQ(fromRawValue<Rule>("seedOfficer"), Rule::seedOfficer);
    EXPECT_EQ(fromRawValue<Rule>("SeedOfficer"), std::nullopt);
    EXPECT_EQ(fromRawValue<Rule>(""), std::nullopt);
    EXPECT_EQ(fromRawValue<Phase>(4), std::nullopt);
    EXPECT_EQ(fromRawValue<Phase>(3), Phase::chapter10);
    EXPECT_EQ(fromRawValue<Subject::Kind>("disposition"), Subject::Kind::disposition);
    EXPECT_EQ(rawValue(Origin::chapter11), "chapter11");
    EXPECT_EQ(rawValue(Effect::outOfInauspicious), "outOfInauspicious");
    EXPECT_EQ(allCases<Rule>.size(), 55u);
    for (const Rule rule : allCases<Rule>)
        EXPECT_EQ(fromRawValue<Rule>(rawValue(rule)), rule) << rawValue(rule);
}

TEST(RuleTraceTest, CatalogueFacts)
{
    for (const Rule rule : {Rule::seedOfficer, Rule::seedDayPillar, Rule::seedSpirit, Rule::gradeAllInauspicious,
                            Rule::gradeFollowBadNotGood, Rule::gradeFollowBoth, Rule::gradeFollowGoodNotBad})
        EXPECT_EQ(sourceLine(rule), std::nullopt) << rawValue(rule);
    EXPECT_EQ(sourceLine(Rule::c11Fishing), 683);
    EXPECT_EQ(sourceLine(Rule::emptyAuspicious), 1271);
    EXPECT_EQ(sourceLine(Rule::yueyanPolicy), sourceLine(Rule::yueyanBroadPolicy));
    EXPECT_EQ(phase(Rule::c11Medicine), Phase::chapter11);
    EXPECT_EQ(origin(Rule::seedDayPillar), Origin::dayPillarTable);
    EXPECT_EQ(origin(Rule::gradeFollowBoth), Origin::grading);

    std::vector<Rule> locked;
    for (const Rule rule : allCases<Rule>) {
        if (mayUseLockedConclusion(rule))
            locked.push_back(rule);
    }
    EXPECT_EQ(locked, (std::vector{Rule::seedOfficer, Rule::c11Fishing, Rule::c11Hunting, Rule::c11Felling,
                                   Rule::openOfficerBurial}));
}

TEST(RuleTraceTest, EffectsAndSubjects)
{
    EXPECT_FALSE(isAuspiciousSide(Effect::outOfInauspicious));
    EXPECT_FALSE(isEntering(Effect::outOfInauspicious));
    EXPECT_FALSE(isAuspiciousSide(Effect::intoInauspicious));
    EXPECT_TRUE(isEntering(Effect::intoInauspicious));
    EXPECT_TRUE(isAuspiciousSide(Effect::outOfAuspicious));

    const Step wholeDay{Rule::dedupe, std::nullopt, Effect::outOfAuspicious, {"嫁娶"}};
    const Step officer{Rule::seedOfficer, Subject{Subject::Kind::officer, "建"}, Effect::intoAuspicious, {"出行"}};
    EXPECT_FALSE(wholeDay.subjectIsLocked());
    EXPECT_TRUE(officer.subjectIsLocked());

    const Step ab{Rule::dedupe, std::nullopt, Effect::outOfAuspicious, {"嫁娶", "祭祀"}};
    const Step ba{Rule::dedupe, std::nullopt, Effect::outOfAuspicious, {"祭祀", "嫁娶"}};
    EXPECT_NE(ab, ba);
}

TEST(RuleTraceTest, NeverObservedIsFiveChapterTenRules)
{
    const auto& rules = neverObserved();
    EXPECT_EQ(rules.size(), 5u);
    EXPECT_FALSE(rules.contains(Rule::dedupe));
    for (const Rule rule : rules)
        EXPECT_EQ(phase(rule), Phase::chapter10) << rawValue(rule);
}

} // namespace CalendarCore::RuleTrace

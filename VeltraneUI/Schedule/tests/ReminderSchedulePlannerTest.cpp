#include "Schedule/ReminderSchedulePlanner.h"

#include "Foundation/LunarLookup.h"
#include "Schedule/EventAlerts.h"
#include "Schedule/ReminderRule.h"
#include "support/ScheduleFixtures.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

using VeltraneUI::CivilDate;
using VeltraneUI::LunarLookup;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;
using VeltraneUI::ScheduleFixtures::instant;
namespace Planner = VeltraneUI::ReminderSchedulePlanner;
namespace EventAlerts = VeltraneUI::EventAlerts;

using VeltraneUI::ScheduleFixtures::chinaLookup;

namespace {

constexpr std::int64_t taipeiOffset = 8 * 3600;
const CalendarCore::FixedOffsetTimeZone plannerTaipei(taipeiOffset);

// A yearly civil reminder on the given month and day, rung at 09:00 on the day itself.
ReminderRule birthday(const CivilDate& anchor, std::int64_t leadDays = 0)
{
    ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.kind = ReminderKind::birthday;
    rule.title = "Birthday";
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = anchor;
    rule.leadDays = leadDays;
    rule.triggerTimeMinutes = 540;
    return rule;
}

// `count` birthdays on consecutive days from 2 January.
std::vector<ReminderRule> consecutiveBirthdays(int count)
{
    std::vector<ReminderRule> rules;
    for (int i = 0; i < count; ++i)
        rules.push_back(birthday(EventAlerts::addingDays(i, {2000, 1, 2})));
    return rules;
}

const std::int64_t newYearsMorning = instant({2026, 1, 1}, 8, 0, taipeiOffset);

std::map<QUuid, int> perRule(const Planner::Plan& plan)
{
    std::map<QUuid, int> counts;
    for (const auto& occurrence : plan.scheduled)
        ++counts[occurrence.ruleID];
    return counts;
}

void expectPlanOrder(const Planner::Plan& plan)
{
    for (std::size_t i = 1; i < plan.scheduled.size(); ++i) {
        const auto& a = plan.scheduled[i - 1];
        const auto& b = plan.scheduled[i];
        EXPECT_TRUE(a.fireDate < b.fireDate || (a.fireDate == b.fireDate && a.id() < b.id())) << i;
    }
}

TEST(ReminderSchedulePlanner, twentyRulesFillTheBudgetWithLaterAlerts)
{
    const auto rules = consecutiveBirthdays(20);
    const auto plan = Planner::plan(rules, newYearsMorning, plannerTaipei, chinaLookup(), true);
    EXPECT_EQ(static_cast<std::int64_t>(plan.scheduled.size()), Planner::capacity);
    EXPECT_FALSE(plan.didTrim());
    EXPECT_TRUE(plan.exhaustedRuleIDs.empty());
    EXPECT_EQ(perRule(plan).size(), 20u);   // every rule has its first alert
    // 20 first alerts in 2026, the 20 of 2027, and the four earliest of 2028.
    const auto in2028 = std::ranges::count_if(plan.scheduled, [](const auto& o) { return o.target.year == 2028; });
    EXPECT_EQ(in2028, 4);
    expectPlanOrder(plan);
}

TEST(ReminderSchedulePlanner, fiftyRulesOnePerRuleSixTrimmed)
{
    const auto rules = consecutiveBirthdays(50);
    const auto plan = Planner::plan(rules, newYearsMorning, plannerTaipei, chinaLookup(), true);
    EXPECT_EQ(plan.scheduled.size(), 44u);
    const auto counts = perRule(plan);
    EXPECT_EQ(counts.size(), 44u);
    EXPECT_TRUE(std::ranges::all_of(counts, [](const auto& entry) { return entry.second == 1; }));
    std::set<QUuid> latestSix;
    for (std::size_t i = 44; i < 50; ++i)
        latestSix.insert(rules[i].id);
    EXPECT_EQ(plan.trimmedRuleIDs, latestSix);
    EXPECT_TRUE(plan.didTrim());
    expectPlanOrder(plan);
}

TEST(ReminderSchedulePlanner, tieForTheLastSlotGoesToTheSmallerId)
{
    auto rules = consecutiveBirthdays(43);
    ReminderRule low = birthday({2000, 6, 1});
    low.id = QUuid::fromString(QStringLiteral("{00000000-0000-4000-8000-000000000000}"));
    ReminderRule high = birthday({2000, 6, 1});
    high.id = QUuid::fromString(QStringLiteral("{FFFFFFFF-0000-4000-8000-000000000000}"));
    rules.push_back(high);
    rules.push_back(low);
    const auto plan = Planner::plan(rules, newYearsMorning, plannerTaipei, chinaLookup(), true);
    EXPECT_EQ(plan.scheduled.size(), 44u);
    EXPECT_EQ(plan.scheduled.back().ruleID, low.id);
    EXPECT_EQ(plan.trimmedRuleIDs, std::set<QUuid>{high.id});
}

TEST(ReminderSchedulePlanner, whoTakesPart)
{
    ReminderRule disabled = birthday({2000, 3, 1});
    disabled.isEnabled = false;
    ReminderRule pastCountdown = birthday({2025, 12, 1});
    pastCountdown.kind = ReminderKind::countdown;
    ReminderRule neverLands;
    neverLands.id = QUuid::createUuid();
    neverLands.lunarMonth = 13;
    neverLands.lunarDay = 1;
    const ReminderRule ordinary = birthday({2000, 3, 1});
    const std::vector rules{disabled, pastCountdown, neverLands, ordinary};

    const auto plan = Planner::plan(rules, newYearsMorning, plannerTaipei, chinaLookup(), true);
    EXPECT_EQ(plan.scheduled.size(), 3u);
    EXPECT_EQ(perRule(plan), (std::map<QUuid, int>{{ordinary.id, 3}}));
    EXPECT_EQ(plan.exhaustedRuleIDs, (std::set<QUuid>{pastCountdown.id, neverLands.id}));
    EXPECT_TRUE(plan.trimmedRuleIDs.empty());

    const auto off = Planner::plan(rules, newYearsMorning, plannerTaipei, chinaLookup(), false);
    EXPECT_EQ(off, Planner::Plan{});
    EXPECT_FALSE(off.didTrim());
}

// A re-plan on the fire day keeps an alert that has not rung yet; once it has rung the next year's
// alert takes its place.
TEST(ReminderSchedulePlanner, fireDayAlertStaysUntilItRings)
{
    const ReminderRule rule = birthday({2000, 3, 10});   // rings 09:00 on 10 March
    struct Case { std::string_view name; std::int64_t now; CivilDate firstTarget; };
    const Case cases[] = {
        {"dayBefore",          instant({2026, 3, 9}, 12, 0, taipeiOffset),  {2026, 3, 10}},
        {"fireDayAt0830",      instant({2026, 3, 10}, 8, 30, taipeiOffset), {2026, 3, 10}},
        {"fireDayAt0859",      instant({2026, 3, 10}, 8, 59, taipeiOffset), {2026, 3, 10}},
        {"fireDayAt0900Rung",  instant({2026, 3, 10}, 9, 0, taipeiOffset),  {2027, 3, 10}},
        {"fireDayEvening",     instant({2026, 3, 10}, 20, 0, taipeiOffset), {2027, 3, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto plan = Planner::plan(std::vector{rule}, c.now, plannerTaipei, chinaLookup(), true);
        ASSERT_EQ(plan.scheduled.size(), 3u);
        EXPECT_EQ(plan.scheduled.front().target, c.firstTarget);
    }
    // The device's zone decides: 08:30 in Taipei is 09:30 in Tokyo, after the alert.
    const CalendarCore::FixedOffsetTimeZone tokyo(9 * 3600);
    const auto inTokyo = Planner::plan(std::vector{rule}, instant({2026, 3, 10}, 8, 30, taipeiOffset), tokyo,
                                       chinaLookup(), true);
    EXPECT_EQ(inTokyo.scheduled.front().target, (CivilDate{2027, 3, 10}));
}

TEST(NotificationBudget, sharesAndIdentifierPrefixes)
{
    EXPECT_EQ(Planner::capacity + Planner::eventCapacity + Planner::solarTermCapacity + Planner::astronomyCapacity,
              Planner::systemCapacity);
    EXPECT_EQ(VeltraneUI::ReminderModel::Occurrence::notificationNamespace, "reminder:");
    EXPECT_EQ(VeltraneUI::EventAlerts::notificationNamespace, "event-");
}

} // namespace

#include "Schedule/ReminderModel.h"

#include "Foundation/LunarLookup.h"
#include "Schedule/ReminderRule.h"
#include "support/ScheduleFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

using VeltraneUI::CivilDate;
using VeltraneUI::FireComponents;
using VeltraneUI::LeapFallback;
using VeltraneUI::LunarLookup;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;
using VeltraneUI::ShortMonthFallback;
namespace ReminderModel = VeltraneUI::ReminderModel;
using Landing = ReminderModel::Landing;
using Skip = Landing::Skip;

using VeltraneUI::ScheduleFixtures::chinaLookup;

namespace {

const QUuid ruleID = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));

ReminderRule lunar(std::int64_t month, std::int64_t day, bool leap = false,
                   LeapFallback leapFallback = LeapFallback::sameDayInNormalMonth,
                   ShortMonthFallback shortFallback = ShortMonthFallback::lastDayOfMonth)
{
    ReminderRule rule;
    rule.id = ruleID;
    rule.title = "Tea";
    rule.lunarMonth = month;
    rule.lunarDay = day;
    rule.isLeapMonth = leap;
    rule.leapFallback = leapFallback;
    rule.shortMonthFallback = shortFallback;
    return rule;
}

ReminderRule reminderCivil(ReminderKind kind, const CivilDate& anchor, std::int64_t leadDays)
{
    ReminderRule rule;
    rule.id = ruleID;
    rule.kind = kind;
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = anchor;
    rule.leadDays = leadDays;
    return rule;
}

Landing landed(std::int64_t year, CivilDate date, bool monthFellBack = false, bool dayFellBack = false)
{
    return {year, date, monthFellBack, dayFellBack, std::nullopt};
}

Landing skipped(std::int64_t year, Skip reason)
{
    return {year, std::nullopt, false, false, reason};
}

constexpr auto skipYear = LeapFallback::skipYear;
constexpr auto skipShort = ShortMonthFallback::skipYear;
constexpr auto lastDay = ShortMonthFallback::lastDayOfMonth;
constexpr auto sameDay = LeapFallback::sameDayInNormalMonth;

// 2020 has leap month 4 (a 29-day month), 2025 leap month 6 (ordinary month 4 has 29 days), 2033 leap
// month 11, 2024 none.
TEST(ReminderLanding, leapMonthsAndFallbacks)
{
    struct Case { std::string_view name; ReminderRule rule; std::int64_t year; Landing expected; };
    const Case cases[] = {
        {"leap4InLeap4Year",            lunar(4, 15, true),  2020, landed(2020, {2020, 6, 6})},
        {"ordinary4InLeap4Year",        lunar(4, 15),        2020, landed(2020, {2020, 5, 7})},
        {"leap4InLeap6YearFallsBack",   lunar(4, 15, true),  2025, landed(2025, {2025, 5, 12}, true)},
        {"leap4NoLeapYearFallsBack",    lunar(4, 15, true),  2024, landed(2024, {2024, 5, 22}, true)},
        {"leap4InLeap6YearSkipped",     lunar(4, 15, true, skipYear), 2025, skipped(2025, Skip::noLeapMonth)},
        {"leap4SkipRuleInLeap4Year",    lunar(4, 15, true, skipYear), 2020, landed(2020, {2020, 6, 6})},
        {"leap6InLeap6Year",            lunar(6, 15, true),  2025, landed(2025, {2025, 8, 8})},
        {"ordinary6InLeap6Year",        lunar(6, 15),        2025, landed(2025, {2025, 7, 9})},
        {"leap11InLeap11Year",          lunar(11, 15, true), 2033, landed(2033, {2034, 1, 5})},
        {"ordinary11InLeap11Year",      lunar(11, 15),       2033, landed(2033, {2033, 12, 6})},
        {"day30In29DayMonthLastDay",    lunar(4, 30),        2025, landed(2025, {2025, 5, 26}, false, true)},
        {"day30In29DayMonthSkipped",    lunar(4, 30, false, sameDay, skipShort), 2025, skipped(2025, Skip::shortMonth)},
        {"day30In30DayMonth",           lunar(4, 30),        2020, landed(2020, {2020, 5, 22})},
        {"day30InLeap4OfTwentyNine",    lunar(4, 30, true),  2020, landed(2020, {2020, 6, 20}, false, true)},
        {"bothFallBack",                lunar(4, 30, true, sameDay, lastDay), 2025,
                                        landed(2025, {2025, 5, 26}, true, true)},
        {"fallBackThenShortSkipped",    lunar(4, 30, true, sameDay, skipShort), 2025, skipped(2025, Skip::shortMonth)},
        {"year1900",                    lunar(4, 15),        1900, skipped(1900, Skip::outOfSupportedRange)},
        {"year2100",                    lunar(4, 15),        2100, skipped(2100, Skip::outOfSupportedRange)},
        {"month13",                     lunar(13, 1),        2024, skipped(2024, Skip::outOfSupportedRange)},
        {"day31",                       lunar(1, 31),        2024, skipped(2024, Skip::outOfSupportedRange)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReminderModel::landing(c.rule, c.year, chinaLookup()), c.expected);
    }
    ReminderRule noMonth = lunar(4, 15);
    noMonth.lunarMonth.reset();
    EXPECT_EQ(ReminderModel::landing(noMonth, 2024, chinaLookup()), skipped(2024, Skip::outOfSupportedRange));
}

TEST(ReminderLanding, preview)
{
    // Lunar new year 2026 is 17 February: 10 January still belongs to lunar 2025.
    const auto beforeNewYear = ReminderModel::preview(lunar(1, 1), {2026, 1, 10}, 5, chinaLookup());
    ASSERT_EQ(beforeNewYear.size(), 5u);
    EXPECT_EQ(beforeNewYear.front().lunarYear, 2025);
    EXPECT_EQ(beforeNewYear.front().date, (CivilDate{2025, 1, 29}));
    EXPECT_EQ(beforeNewYear[1].date, (CivilDate{2026, 2, 17}));

    const auto atTheEnd = ReminderModel::preview(lunar(1, 1), {2097, 6, 1}, 5, chinaLookup());
    ASSERT_EQ(atTheEnd.size(), 5u);
    EXPECT_TRUE(atTheEnd[2].date.has_value());
    EXPECT_EQ(atTheEnd[3], skipped(2100, Skip::outOfSupportedRange));
    EXPECT_EQ(atTheEnd[4], skipped(2101, Skip::outOfSupportedRange));

    EXPECT_TRUE(ReminderModel::preview(lunar(1, 1), {2026, 3, 1}, 0, chinaLookup()).empty());
    EXPECT_TRUE(ReminderModel::preview(lunar(1, 1), {1850, 3, 1}, 5, chinaLookup()).empty());
    const auto absurd = ReminderModel::preview(lunar(1, 1), {2026, 3, 1}, std::numeric_limits<std::int64_t>::max(),
                                               chinaLookup());
    EXPECT_EQ(static_cast<std::int64_t>(absurd.size()), ReminderModel::maxPreviewYears);
}

TEST(ReminderOccurrences, occurrencesAndTargets)
{
    using Targets = std::vector<CivilDate>;
    struct Case {
        std::string_view name;
        ReminderRule rule;
        CivilDate day;
        Targets occurrenceTargets;   // occurrences after `day`, limit 3
        Targets upcoming;            // upcoming targets from `day`, count 3
    };
    ReminderRule lead10 = reminderCivil(ReminderKind::birthday, {1990, 1, 5}, 10);
    const Case cases[] = {
        {"leadZeroOnTargetDay", reminderCivil(ReminderKind::anniversary, {2020, 3, 7}, 0), {2026, 3, 7},
         {{2027, 3, 7}, {2028, 3, 7}, {2029, 3, 7}}, {{2026, 3, 7}, {2027, 3, 7}, {2028, 3, 7}}},
        {"leadTenAcrossNewYear", lead10, {2025, 12, 30},
         {{2027, 1, 5}, {2028, 1, 5}, {2029, 1, 5}}, {{2026, 1, 5}, {2027, 1, 5}, {2028, 1, 5}}},
        {"leapDayBirthday", reminderCivil(ReminderKind::birthday, {2000, 2, 29}, 0), {2026, 1, 1},
         {{2026, 2, 28}, {2027, 2, 28}, {2028, 2, 29}}, {{2026, 2, 28}, {2027, 2, 28}, {2028, 2, 29}}},
        {"birthdayBeforeAnchorYear", reminderCivil(ReminderKind::birthday, {2030, 6, 1}, 0), {2026, 1, 1},
         {{2026, 6, 1}, {2027, 6, 1}, {2028, 6, 1}}, {{2026, 6, 1}, {2027, 6, 1}, {2028, 6, 1}}},
        {"endsIn2100", reminderCivil(ReminderKind::birthday, {2000, 6, 1}, 0), {2100, 1, 1},
         {{2100, 6, 1}}, {{2100, 6, 1}}},
        {"countdownAhead", reminderCivil(ReminderKind::countdown, {2026, 3, 10}, 3), {2026, 3, 6},
         {{2026, 3, 10}}, {{2026, 3, 10}}},
        {"countdownFirePassed", reminderCivil(ReminderKind::countdown, {2026, 3, 10}, 3), {2026, 3, 7},
         {}, {{2026, 3, 10}}},
        {"countdownDayPassed", reminderCivil(ReminderKind::countdown, {2026, 3, 10}, 0), {2026, 3, 11}, {}, {}},
        {"lunarYearly", lunar(1, 1), {2026, 1, 1},
         {{2026, 2, 17}, {2027, 2, 6}, {2028, 1, 26}}, {{2026, 2, 17}, {2027, 2, 6}, {2028, 1, 26}}},
        {"anchorMonthThirteen", reminderCivil(ReminderKind::birthday, {2000, 13, 1}, 0), {2026, 1, 1}, {}, {}},
        {"countdownFarBeyond", reminderCivil(ReminderKind::countdown, {5'000'000, 1, 1}, 0), {2026, 1, 1}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Targets targets;
        for (const auto& occurrence : ReminderModel::occurrences(c.rule, c.day, 3, chinaLookup())) {
            targets.push_back(occurrence.target);
            EXPECT_EQ(occurrence.fireDate, VeltraneUI::EventAlerts::addingDays(-c.rule.leadDays, occurrence.target));
        }
        EXPECT_EQ(targets, c.occurrenceTargets);
        EXPECT_EQ(ReminderModel::upcomingTargets(c.rule, c.day, 3, chinaLookup()), c.upcoming);
    }
}

TEST(ReminderOccurrences, leadAndTriggerFromFilesAreClamped)
{
    ReminderRule rule = reminderCivil(ReminderKind::birthday, {2000, 6, 1}, std::numeric_limits<std::int64_t>::max());
    rule.triggerTimeMinutes = -5;
    const auto found = ReminderModel::occurrences(rule, {2026, 1, 1}, 1, chinaLookup());
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().target, (CivilDate{2027, 6, 1}));   // 365 days ahead: the 2026 alert rang in 2025
    EXPECT_EQ(found.front().fireDate, (CivilDate{2026, 6, 1}));
    EXPECT_EQ(found.front().triggerTimeMinutes, 0);
}

TEST(ReminderOccurrences, identifierAndFireComponents)
{
    const ReminderModel::Occurrence occurrence{ruleID, {2026, 3, 7}, {2026, 3, 4}, 570};
    EXPECT_EQ(occurrence.id(), "reminder:6F9619FF-8B86-D011-B42D-00C04FC964FF#2026-3-7");
    EXPECT_EQ(occurrence.fireComponents(), (FireComponents{2026, 3, 4, 9, 30}));
}

} // namespace

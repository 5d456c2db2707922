#include "Editing/ReminderListModel.h"

#include "Foundation/LunarLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ListModel = VeltraneUI::ReminderListModel;
using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::LeapFallback;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;
using VeltraneUI::ShortMonthFallback;
using ListPlan = VeltraneUI::ReminderSchedulePlanner::Plan;

namespace {

constexpr CivilDate listToday{2026, 3, 10};
const QUuid listRuleID = QUuid::fromString(QStringLiteral("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}"));

ReminderRule listRule(ReminderKind kind, bool lunar)
{
    ReminderRule rule;
    rule.id = listRuleID;
    rule.kind = kind;
    rule.title = "  Grandma's day \n";
    rule.usesLunarCalendar = lunar;
    return rule;
}

ReminderRule listLunar(std::int64_t month, std::int64_t day, ReminderKind kind = ReminderKind::lunarRecurring)
{
    ReminderRule rule = listRule(kind, true);
    rule.lunarMonth = month;
    rule.lunarDay = day;
    return rule;
}

ReminderRule listCountdown(std::optional<CivilDate> anchor, std::int64_t lead)
{
    ReminderRule rule = listRule(ReminderKind::countdown, false);
    rule.gregorianAnchor = anchor;
    rule.leadDays = lead;
    return rule;
}

VeltraneUI::ReminderModel::Occurrence plannedOn(const CivilDate& target)
{
    return {.ruleID = listRuleID, .target = target, .fireDate = target, .triggerTimeMinutes = 540};
}

ListPlan listPlan(std::vector<VeltraneUI::ReminderModel::Occurrence> scheduled, bool trimmed, bool exhausted)
{
    ListPlan plan;
    plan.scheduled = std::move(scheduled);
    if (trimmed)
        plan.trimmedRuleIDs.insert(listRuleID);
    if (exhausted)
        plan.exhaustedRuleIDs.insert(listRuleID);
    return plan;
}

} // namespace

TEST(ReminderListModel, nextDatesAndNotes)
{
    struct ListRowCase {
        std::string_view name;
        ReminderRule rule;
        ListPlan plan;
        std::optional<CivilDate> next;
        std::optional<std::string> note;
    };
    const std::string noFurther = "No further dates (supported through lunar year 2099)";
    ReminderRule leapSkip = listLunar(1, 1);
    leapSkip.isLeapMonth = true;
    leapSkip.leapFallback = LeapFallback::skipYear;
    ReminderRule paused = listLunar(8, 15);
    paused.isEnabled = false;
    const std::vector<ListRowCase> cases{
        {"earliest planned target wins", listLunar(8, 15),
         listPlan({plannedOn({2026, 5, 1}), plannedOn({2026, 4, 20})}, false, false), CivilDate{2026, 4, 20},
         std::nullopt},
        {"planned and exhausted", listLunar(8, 15),
         listPlan({plannedOn({2026, 5, 1})}, false, true), CivilDate{2026, 5, 1},
         noFurther},
        {"exhausted by the plan is trusted", listLunar(8, 15), listPlan({}, false, true),
         std::nullopt, noFurther},
        {"exhausted countdown gets its own note", listCountdown(CivilDate{2026, 6, 1}, 1),
         listPlan({}, false, true), std::nullopt, "Reminder already sent; target date 2026-06-01"},
        {"searched: mid-autumn", listLunar(8, 15), ListPlan{}, CivilDate{2026, 9, 25}, std::nullopt},
        {"switched off rule is still searched", paused, ListPlan{}, CivilDate{2026, 9, 25}, std::nullopt},
        {"countdown past", listCountdown(CivilDate{2026, 3, 1}, 1), ListPlan{}, std::nullopt,
         "Target date has passed (2026-03-01)"},
        {"countdown inside its lead", listCountdown(CivilDate{2026, 3, 12}, 5), ListPlan{}, std::nullopt,
         "Reminder already sent; target date 2026-03-12"},
        {"countdown ahead", listCountdown(CivilDate{2026, 3, 20}, 1), ListPlan{}, CivilDate{2026, 3, 20},
         std::nullopt},
        {"countdown without anchor", listCountdown(std::nullopt, 1), ListPlan{}, std::nullopt, std::nullopt},
        {"leap month that never returns", leapSkip, ListPlan{}, std::nullopt, noFurther},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReminderRule> rules{c.rule};
        const auto rows = ListModel::rows(
            rules, {.plan = c.plan, .notificationsDenied = false, .language = Language::en,
                    .lookup = VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china), .today = listToday});
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].next, c.next);
        EXPECT_EQ(rows[0].exhaustedNote, c.note);
        EXPECT_EQ(rows[0].title, "Grandma's day");
        EXPECT_EQ(rows[0].isPaused, !c.rule.isEnabled);
    }
}

TEST(ReminderListModel, phrasesNotesAndMarks)
{
    struct ListMarkCase {
        std::string_view name;
        ReminderRule rule;
        bool denied;
        ListModel::Group group;
        std::optional<std::string> lunarPhrase;
        std::optional<std::string> gregorianPhrase;
        std::optional<std::string> leapNote;
        std::optional<std::string> shortMonthNote;
        bool silent;
    };
    ReminderRule dayThirtySkip = listLunar(11, 30);
    dayThirtySkip.shortMonthFallback = ShortMonthFallback::skipYear;
    ReminderRule pausedDenied = listLunar(3, 3);
    pausedDenied.isEnabled = false;
    ReminderRule gregorianBirthday = listRule(ReminderKind::birthday, false);
    gregorianBirthday.gregorianAnchor = CivilDate{1990, 2, 28};
    const std::vector<ListMarkCase> cases{
        {"lunar recurring day 30", dayThirtySkip, false, ListModel::Group::lunarRecurring,
         "Lunar month 11, day 30", std::nullopt, "No leap month: use the same day of the normal month",
         "29-day month: skip that year", false},
        {"lunar recurring day 29 has no short-month note", listLunar(11, 29), true, ListModel::Group::lunarRecurring,
         "Lunar month 11, day 29", std::nullopt, "No leap month: use the same day of the normal month", std::nullopt,
         true},
        {"lunar birthday has neither note", listLunar(11, 30, ReminderKind::birthday), false,
         ListModel::Group::dated, "Lunar month 11, day 30", std::nullopt, std::nullopt, std::nullopt, false},
        {"paused is never silent", pausedDenied, true, ListModel::Group::lunarRecurring, "Lunar month 3, day 3",
         std::nullopt, "No leap month: use the same day of the normal month", std::nullopt, false},
        {"gregorian birthday", gregorianBirthday, false, ListModel::Group::dated, std::nullopt,
         "Every year on 28 Feb", std::nullopt, std::nullopt, false},
    };
    const ListPlan plan = listPlan({}, true, false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<ReminderRule> rules{c.rule};
        const auto rows = ListModel::rows(
            rules, {.plan = plan, .notificationsDenied = c.denied, .language = Language::en,
                    .lookup = VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china), .today = listToday});
        ASSERT_EQ(rows.size(), 1U);
        EXPECT_EQ(rows[0].group, c.group);
        EXPECT_EQ(rows[0].lunarPhrase, c.lunarPhrase);
        EXPECT_EQ(rows[0].gregorianPhrase, c.gregorianPhrase);
        EXPECT_EQ(rows[0].leapNote, c.leapNote);
        EXPECT_EQ(rows[0].shortMonthNote, c.shortMonthNote);
        EXPECT_EQ(rows[0].isSilent, c.silent);
        EXPECT_TRUE(rows[0].wasTrimmed);
    }
}

TEST(ReminderListModel, oneRowPerRuleInOrder)
{
    ReminderRule first = listLunar(1, 1);
    ReminderRule second = listLunar(1, 1);
    second.id = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000002}"));
    const std::vector<ReminderRule> rules{first, second, first};
    const ListPlan plan;
    const ListModel::RowInputs inputs{.plan = plan, .notificationsDenied = false, .language = Language::en,
                                      .lookup = VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china),
                                      .today = listToday};
    const auto rows = ListModel::rows(rules, inputs);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[0].id, first.id);
    EXPECT_EQ(rows[1].id, second.id);
    EXPECT_EQ(rows[2], rows[0]);
    EXPECT_TRUE(ListModel::rows({}, inputs).empty());
    EXPECT_EQ(CalendarCore::fromRawValue<ListModel::Group>("dated"), ListModel::Group::dated);
    EXPECT_EQ(CalendarCore::fromRawValue<ListModel::Group>("Dated"), std::nullopt);
}

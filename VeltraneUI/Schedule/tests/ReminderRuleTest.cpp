#include "Schedule/ReminderRule.h"

#include "support/ScheduleFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

using VeltraneUI::CivilDate;
using VeltraneUI::LeapFallback;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;
using VeltraneUI::ShortMonthFallback;
using CalendarCore::fromRawValue;

namespace {

std::string repeated(std::string_view piece, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += piece;
    return text;
}

TEST(ReminderRule, savableTitles)
{
    struct Case { std::string_view name; std::string title; bool savable; };
    const Case cases[] = {
        {"blanksTabsBreaks",       " \t\n\r\n ",                            false},
        {"sixtyLetters",           repeated("a", 60),                       true},
        {"sixtyOneLetters",        repeated("a", 61),                       false},
        {"sixtyWithBlanksAround",  "  \n" + repeated("a", 60) + " \t",      true},
        {"sixtyChinese",           repeated("\u58FD", 60),                  true},
        {"sixtyOneChinese",        repeated("\u58FD", 61),                  false},
        {"sixtyFamilyEmoji",       repeated("\U0001F468\u200D\U0001F469\u200D\U0001F467", 60), true},
        {"sixtyDecomposed",        repeated("e\u0301", 60),                 true},
        {"sixtyOneDecomposed",     repeated("e\u0301", 61),                 false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderRule rule;
        rule.title = c.title;
        EXPECT_EQ(rule.isSavable(), c.savable);
        EXPECT_EQ(rule.title, c.title);   // stored as typed
    }
}

TEST(ReminderRule, rawValues)
{
    EXPECT_EQ(CalendarCore::fromRawValue<ReminderKind>("countdown"), ReminderKind::countdown);
    EXPECT_EQ(CalendarCore::fromRawValue<ReminderKind>("Birthday"), std::nullopt);
    EXPECT_EQ(CalendarCore::fromRawValue<LeapFallback>("skipyear"), std::nullopt);
    EXPECT_EQ(CalendarCore::fromRawValue<LeapFallback>("sameDayInNormalMonth"), LeapFallback::sameDayInNormalMonth);
    EXPECT_EQ(CalendarCore::fromRawValue<ShortMonthFallback>("lastDayOfMonth"), ShortMonthFallback::lastDayOfMonth);
    EXPECT_EQ(CalendarCore::fromRawValue<ShortMonthFallback>("skipYear"), ShortMonthFallback::skipYear);
}

TEST(ReminderRule, equalityAndHash)
{
    ReminderRule base;
    base.id = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    base.title = "Caf\u00E9";
    base.lunarMonth = 13;   // kept as given
    base.leadDays = -4;

    ReminderRule decomposed = base;
    decomposed.title = "Cafe\u0301";
    EXPECT_EQ(decomposed, base);
    EXPECT_EQ(std::hash<ReminderRule>{}(decomposed), std::hash<ReminderRule>{}(base));
    EXPECT_EQ(decomposed.title, "Cafe\u0301");
    EXPECT_EQ((std::unordered_set<ReminderRule>{base, decomposed}.size()), 1u);

    ReminderRule disabled = base;
    disabled.isEnabled = false;
    ReminderRule anchored = base;
    anchored.gregorianAnchor = CivilDate{2026, 1, 1};
    EXPECT_NE(disabled, base);
    EXPECT_NE(anchored, base);
    EXPECT_NE(std::hash<ReminderRule>{}(anchored), std::hash<ReminderRule>{}(base));
    EXPECT_EQ(base.lunarMonth, 13);
    EXPECT_EQ(base.leadDays, -4);
}

TEST(ReminderRule, storedValuesOutsideTheEditorsChoicesAreClamped)
{
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    struct Case { std::string_view name; std::int64_t lead; std::int64_t trigger; std::int64_t lead2; std::int64_t trigger2; };
    constexpr Case cases[] = {
        {"ordinary",        3,     540,   3,   540},
        {"negative",        -1,    -30,   0,   0},
        {"huge",            huge,  huge,  365, 1439},
        {"hugeNegative",    -huge, -huge, 0,   0},
        {"editorLimits",    365,   1439,  365, 1439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderRule rule;
        rule.leadDays = c.lead;
        rule.triggerTimeMinutes = c.trigger;
        EXPECT_EQ(rule.effectiveLeadDays(), c.lead2);
        EXPECT_EQ(rule.effectiveTriggerTimeMinutes(), c.trigger2);
    }
}

// An editor's save over a reminder changed elsewhere meanwhile, one row per field: the user's change
// of that field wins, every other field keeps what the store holds now.
TEST(ReminderRule, withEditsOfTakesTheUsersFieldsOnly)
{
    using Field = VeltraneUI::ScheduleFixtures::FieldEdit<ReminderRule>;
    const Field fields[] = {
        {"kind",        [](ReminderRule& r) { r.kind = ReminderKind::birthday; },  [](ReminderRule& r) { r.kind = ReminderKind::anniversary; }},
        {"title",       [](ReminderRule& r) { r.title = "Grandma"; },              [](ReminderRule& r) { r.title = "Grandma's 90th"; }},
        {"lunar",       [](ReminderRule& r) { r.usesLunarCalendar = false; },      [](ReminderRule& r) { r.usesLunarCalendar = false; }},
        {"lunarMonth",  [](ReminderRule& r) { r.lunarMonth = 8; },                 [](ReminderRule& r) { r.lunarMonth = 9; }},
        {"lunarDay",    [](ReminderRule& r) { r.lunarDay = 15; },                  [](ReminderRule& r) { r.lunarDay.reset(); }},
        {"leapMonth",   [](ReminderRule& r) { r.isLeapMonth = true; },             [](ReminderRule& r) { r.isLeapMonth = true; }},
        {"leapFallback",[](ReminderRule& r) { r.leapFallback = LeapFallback::skipYear; },
                        [](ReminderRule& r) { r.leapFallback = LeapFallback::skipYear; }},
        {"shortMonth",  [](ReminderRule& r) { r.shortMonthFallback = ShortMonthFallback::skipYear; },
                        [](ReminderRule& r) { r.shortMonthFallback = ShortMonthFallback::skipYear; }},
        {"anchor",      [](ReminderRule& r) { r.gregorianAnchor = CivilDate{2026, 9, 1}; },
                        [](ReminderRule& r) { r.gregorianAnchor = CivilDate{2026, 10, 1}; }},
        {"leadDays",    [](ReminderRule& r) { r.leadDays = 7; },                   [](ReminderRule& r) { r.leadDays = 3; }},
        {"time",        [](ReminderRule& r) { r.triggerTimeMinutes = 480; },       [](ReminderRule& r) { r.triggerTimeMinutes = 600; }},
        {"enabled",     [](ReminderRule& r) { r.isEnabled = false; },              [](ReminderRule& r) { r.isEnabled = false; }},
    };
    ReminderRule baseline;
    baseline.id = QUuid::fromString(QStringLiteral("{6F1E0A4C-9D2B-4E5A-8C3F-1A2B3C4D5E6F}"));
    baseline.title = "Grandma's birthday";
    baseline.lunarMonth = 7;
    baseline.lunarDay = 11;
    VeltraneUI::ScheduleFixtures::expectEditsTakenFieldByField<ReminderRule>(baseline, fields);
    ReminderRule otherID = baseline;
    otherID.id = QUuid::createUuid();
    EXPECT_EQ(baseline.withEditsOf(baseline, otherID).id, baseline.id);
}

} // namespace

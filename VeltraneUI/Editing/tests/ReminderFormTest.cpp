#include "Editing/ReminderForm.h"

#include "Foundation/LunarLookup.h"
#include "Schedule/ReminderRule.h"
#include "support/ReminderRuleFixtures.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Form = VeltraneUI::ReminderForm;
using VeltraneUI::CivilDate;
using VeltraneUI::LeapFallback;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;
using VeltraneUI::ShortMonthFallback;

namespace {

constexpr CivilDate formToday{2026, 3, 10};

VeltraneUI::LunarLookup& formLookup()
{
    return VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

ReminderRule formLunar(std::optional<std::int64_t> month, std::optional<std::int64_t> day,
                       ReminderKind kind = ReminderKind::lunarRecurring)
{
    return ReminderRuleFixtures::lunar(month, day, kind);
}

ReminderRule formCivil(ReminderKind kind, std::optional<CivilDate> anchor, std::int64_t leadDays = 1)
{
    return ReminderRuleFixtures::civil(kind, anchor, leadDays);
}

Form::DateFields lunarFields(std::int64_t month, std::int64_t day, std::optional<CivilDate> anchor = std::nullopt)
{
    Form::DateFields fields;
    fields.lunarMonth = month;
    fields.lunarDay = day;
    fields.gregorianAnchor = anchor;
    return fields;
}

Form::DateFields civilFields(std::optional<CivilDate> anchor)
{
    Form::DateFields fields;
    fields.usesLunarCalendar = false;
    fields.gregorianAnchor = anchor;
    return fields;
}

std::string repeated(std::string_view piece, int times)
{
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

} // namespace

TEST(ReminderForm, fillsMissingDates)
{
    struct FillCase {
        std::string_view name;
        ReminderRule rule;
        Form::DateFields expected;
    };
    const std::vector<FillCase> cases{
        {"countdown lead 0", formCivil(ReminderKind::countdown, std::nullopt, 0),
         civilFields(CivilDate{2026, 4, 9})},
        {"countdown lead 7", formCivil(ReminderKind::countdown, std::nullopt, 7),
         civilFields(CivilDate{2026, 4, 9})},
        {"countdown lead 45", formCivil(ReminderKind::countdown, std::nullopt, 45),
         civilFields(CivilDate{2026, 4, 25})},
        {"countdown in the past stays", formCivil(ReminderKind::countdown, CivilDate{2020, 1, 1}),
         civilFields(CivilDate{2020, 1, 1})},
        {"lunar birthday", formLunar(std::nullopt, std::nullopt, ReminderKind::birthday),
         lunarFields(7, 11)},
        {"lunar keeps its month", formLunar(3, std::nullopt), lunarFields(3, 11)},
        {"gregorian birthday", formCivil(ReminderKind::birthday, std::nullopt),
         civilFields(formToday)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ReminderRule filled = Form::filledForEditing(c.rule, formToday);
        EXPECT_EQ(Form::DateFields::of(filled), c.expected);
        EXPECT_EQ(filled.title, c.rule.title);
        EXPECT_EQ(filled.leadDays, c.rule.leadDays);
    }
}

TEST(ReminderForm, switchingToCountdownSettlesTheAnchor)
{
    struct CountdownSwitchCase {
        std::string_view name;
        std::optional<CivilDate> anchor;
        std::int64_t leadDays = 1;
        std::optional<CivilDate> expected;
    };
    const std::vector<CountdownSwitchCase> cases{
        {"after the lead period stays", CivilDate{2026, 3, 20}, 5, CivilDate{2026, 3, 20}},
        {"in the past", CivilDate{2026, 3, 1}, 1, CivilDate{2026, 4, 9}},
        {"today", formToday, 0, CivilDate{2026, 4, 9}},
        {"within the lead period", CivilDate{2026, 3, 14}, 4, CivilDate{2026, 4, 9}},
        {"beyond the covered years", CivilDate{2101, 1, 1}, 1, CivilDate{2026, 4, 9}},
        {"long lead", std::nullopt, 60, CivilDate{2026, 5, 10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderRule rule = formCivil(ReminderKind::birthday, c.anchor, c.leadDays);
        rule.usesLunarCalendar = true;
        rule.lunarMonth = 8;
        rule.lunarDay = 15;
        const ReminderRule switched = Form::switching(rule, ReminderKind::countdown, formToday);
        EXPECT_EQ(switched.kind, ReminderKind::countdown);
        EXPECT_FALSE(switched.usesLunarCalendar);
        EXPECT_EQ(switched.gregorianAnchor, c.expected);
        EXPECT_EQ(switched.lunarMonth, 8);   // the lunar side is kept, not converted
        EXPECT_EQ(switched.lunarDay, 15);
    }
}

TEST(ReminderForm, kindMemoryRestoresUntouchedDatesAndCarriesEditedOnes)
{
    const ReminderRule fresh = Form::filledForEditing(formLunar(std::nullopt, std::nullopt, ReminderKind::birthday),
                                                      formToday);
    ASSERT_EQ(fresh.lunarMonth, 7);

    {
        SCOPED_TRACE("there and back without edits");
        Form::KindMemory memory;
        const ReminderRule away = Form::switching(fresh, ReminderKind::countdown, formToday, memory);
        EXPECT_FALSE(away.usesLunarCalendar);
        const ReminderRule back = Form::switching(away, ReminderKind::birthday, formToday, memory);
        EXPECT_EQ(Form::DateFields::of(back), Form::DateFields::of(fresh));
        EXPECT_EQ(memory.enteredWith, Form::DateFields::of(back));
    }
    {
        SCOPED_TRACE("a picked countdown date carries over");
        Form::KindMemory memory;
        ReminderRule away = Form::switching(fresh, ReminderKind::countdown, formToday, memory);
        away.gregorianAnchor = CivilDate{2026, 6, 1};
        const ReminderRule birthday = Form::switching(away, ReminderKind::birthday, formToday, memory);
        EXPECT_FALSE(birthday.usesLunarCalendar);
        EXPECT_EQ(birthday.gregorianAnchor, (CivilDate{2026, 6, 1}));
        EXPECT_EQ(memory.dates.at(ReminderKind::countdown).gregorianAnchor, (CivilDate{2026, 6, 1}));
    }
    {
        SCOPED_TRACE("an untouched switch keeps the stored entry");
        Form::KindMemory memory;
        ReminderRule away = Form::switching(fresh, ReminderKind::countdown, formToday, memory);
        const Form::DateFields stored = memory.dates.at(ReminderKind::birthday);
        away = Form::switching(away, ReminderKind::anniversary, formToday, memory);
        away = Form::switching(away, ReminderKind::birthday, formToday, memory);
        EXPECT_EQ(memory.dates.at(ReminderKind::birthday), stored);
        EXPECT_EQ(Form::DateFields::of(away), stored);
    }
}

TEST(ReminderForm, usingCalendarOnlyMovesBirthdaysAndAnniversaries)
{
    struct CalendarEntryCase {
        std::string_view name;
        ReminderRule rule;
        Form::Entry entry;
        Form::DateFields expected;
    };
    ReminderRule oldBirthday = formCivil(ReminderKind::birthday, CivilDate{1850, 5, 1});
    ReminderRule keptBirthday = formCivil(ReminderKind::anniversary, CivilDate{1990, 5, 1});
    keptBirthday.lunarMonth = 4;
    const std::vector<CalendarEntryCase> cases{
        {"lunar recurring unchanged", formLunar(2, 3), Form::Entry::gregorian, lunarFields(2, 3)},
        {"countdown unchanged", formCivil(ReminderKind::countdown, CivilDate{2026, 5, 1}), Form::Entry::lunar,
         civilFields(CivilDate{2026, 5, 1})},
        {"anchor before 1901 becomes today", oldBirthday, Form::Entry::gregorian,
         civilFields(formToday)},
        {"to lunar fills only what is missing", keptBirthday, Form::Entry::lunar,
         lunarFields(4, 11, CivilDate{1990, 5, 1})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Form::DateFields::of(Form::usingCalendar(c.rule, c.entry, formToday)), c.expected);
    }
}

TEST(ReminderForm, issues)
{
    struct FormIssueCase {
        std::string_view name;
        ReminderRule rule;
        std::optional<Form::Issue> expected;
        std::optional<ReminderRule> original = std::nullopt;
    };
    const auto titled = [](ReminderRule rule, std::string title) {
        rule.title = std::move(title);
        return rule;
    };
    const auto leap = [](ReminderRule rule, LeapFallback fallback) {
        rule.isLeapMonth = true;
        rule.leapFallback = fallback;
        return rule;
    };
    const auto shortSkip = [](ReminderRule rule) {
        rule.shortMonthFallback = ShortMonthFallback::skipYear;
        return rule;
    };
    const ReminderRule passedCountdown = formCivil(ReminderKind::countdown, CivilDate{2026, 3, 1});
    ReminderRule renamedCountdown = passedCountdown;
    renamedCountdown.title = "Tea at noon";
    ReminderRule relead = passedCountdown;
    relead.leadDays = 0;
    const std::string flag = "\xF0\x9F\x87\xB9\xF0\x9F\x87\xBC";   // one regional-indicator pair
    const std::string accented = "e\xCC\x81";                      // e with a combining acute

    const std::vector<FormIssueCase> cases{
        {"plain lunar", formLunar(8, 15), std::nullopt},
        {"empty title", titled(formLunar(8, 15), ""), Form::Issue::emptyTitle},
        {"spaces and line breaks", titled(formLunar(8, 15), " \n\t\xE3\x80\x80\r\n "), Form::Issue::emptyTitle},
        {"60 letters after trimming", titled(formLunar(8, 15), "  " + repeated("a", 60) + "\n"), std::nullopt},
        {"61 letters", titled(formLunar(8, 15), repeated("a", 61)), Form::Issue::titleTooLong},
        {"60 flags", titled(formLunar(8, 15), repeated(flag, 60)), std::nullopt},
        {"61 flags", titled(formLunar(8, 15), repeated(flag, 61)), Form::Issue::titleTooLong},
        {"60 combined accents", titled(formLunar(8, 15), repeated(accented, 60)), std::nullopt},
        {"60 Han characters", titled(formLunar(8, 15), repeated("\xE8\x8C\xB6", 60)), std::nullopt},
        {"empty title before missing date", titled(formLunar(std::nullopt, std::nullopt), " "),
         Form::Issue::emptyTitle},
        {"no lunar day", formLunar(8, std::nullopt), Form::Issue::missingDate},
        {"lunar month 13", formLunar(13, 1), Form::Issue::missingDate},
        {"lunar day 31", formLunar(1, 31), Form::Issue::missingDate},
        {"lunar month 0", formLunar(0, 1), Form::Issue::missingDate},
        {"day 30 falls back in short months", formLunar(12, 30), std::nullopt},
        {"day 30 skipping short months still comes", shortSkip(formLunar(11, 30)), std::nullopt},
        {"leap month that falls back", leap(formLunar(1, 1), LeapFallback::sameDayInNormalMonth), std::nullopt},
        {"leap 1st month never comes again", leap(formLunar(1, 1), LeapFallback::skipYear),
         Form::Issue::noUpcomingDate},
        {"leap 6th month still to come", leap(formLunar(6, 1), LeapFallback::skipYear), std::nullopt},
        {"no gregorian anchor", formCivil(ReminderKind::birthday, std::nullopt), Form::Issue::missingDate},
        {"anchor in 1900", formCivil(ReminderKind::birthday, CivilDate{1900, 5, 1}), Form::Issue::outOfRange},
        {"anchor in 2101", formCivil(ReminderKind::anniversary, CivilDate{2101, 5, 1}), Form::Issue::outOfRange},
        {"birthday long ago", formCivil(ReminderKind::birthday, CivilDate{1950, 5, 1}), std::nullopt},
        {"countdown ignores lunar entry",
         [] {
             ReminderRule rule = formCivil(ReminderKind::countdown, CivilDate{2026, 4, 1});
             rule.usesLunarCalendar = true;
             return rule;
         }(),
         std::nullopt},
        {"countdown today", formCivil(ReminderKind::countdown, formToday, 0), Form::Issue::countdownNotInFuture},
        {"countdown in the past", passedCountdown, Form::Issue::countdownNotInFuture},
        {"countdown tomorrow with one lead day", formCivil(ReminderKind::countdown, CivilDate{2026, 3, 11}, 1),
         Form::Issue::leadPassesToday},
        {"countdown in two days with one lead day", formCivil(ReminderKind::countdown, CivilDate{2026, 3, 12}, 1),
         std::nullopt},
        {"countdown on the last covered day", formCivil(ReminderKind::countdown, CivilDate{2100, 12, 31}, 0),
         std::nullopt},
        {"passed countdown renamed", renamedCountdown, std::nullopt, passedCountdown},
        {"passed countdown with new lead", relead, Form::Issue::countdownNotInFuture, passedCountdown},
        {"unchanged edit still needs a title", titled(passedCountdown, ""), Form::Issue::emptyTitle, passedCountdown},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Form::issue(c.rule, formToday, formLookup(), c.original), c.expected);
    }
}

TEST(ReminderForm, issueRawValues)
{
    for (const Form::Issue value : CalendarCore::allCases<Form::Issue>) {
        const std::string_view raw = rawValue(value);
        SCOPED_TRACE(raw);
        EXPECT_EQ(CalendarCore::fromRawValue<Form::Issue>(raw), value);
    }
    EXPECT_EQ(CalendarCore::fromRawValue<Form::Issue>("EmptyTitle"), std::nullopt);
    EXPECT_EQ(CalendarCore::fromRawValue<Form::Issue>(""), std::nullopt);
}

TEST(ReminderForm, pickerRangeNeverInverts)
{
    const CalendarCore::FixedOffsetTimeZone taipei(8 * 3600);
    struct PickerCase {
        std::string_view name;
        ReminderKind kind;
        CivilDate today;
        CivilDate lower;
    };
    const std::vector<PickerCase> cases{
        {"countdown from tomorrow", ReminderKind::countdown, formToday, {2026, 3, 11}},
        {"birthday from 1901", ReminderKind::birthday, formToday, {1901, 1, 1}},
        {"countdown on the last day", ReminderKind::countdown, {2100, 12, 31}, {2100, 12, 31}},
        {"countdown after the covered years", ReminderKind::countdown, {2105, 6, 1}, {2100, 12, 31}},
        {"countdown on the day before the end", ReminderKind::countdown, {2100, 12, 30}, {2100, 12, 31}},
        {"countdown before the covered years", ReminderKind::countdown, {1800, 1, 1}, {1901, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The days the picker offers, and the same days as instants at noon.
        EXPECT_EQ(Form::pickerDays(c.kind, c.today), (Form::DayRange{c.lower, {2100, 12, 31}}));
        const Form::InstantRange range = Form::pickerRange(c.kind, c.today, taipei);
        EXPECT_LE(range.lower, range.upper);
        EXPECT_EQ(range.lower, Form::instantOf(c.lower, taipei));
        EXPECT_EQ(Form::civilOf(range.lower, taipei), c.lower);
        EXPECT_EQ(Form::civilOf(range.upper, taipei), (CivilDate{2100, 12, 31}));
    }
}

TEST(ReminderForm, civilDatesAndInstants)
{
    struct NoonCase {
        std::string_view name;
        CivilDate date;
        std::int64_t offsetSeconds;
        std::int64_t instant;
    };
    const std::vector<NoonCase> cases{
        {"noon in Taipei", {2026, 3, 10}, 8 * 3600, 1773115200},
        {"noon in UTC", {1970, 1, 1}, 0, 43200},
        {"noon west of Greenwich", {1970, 1, 1}, -10 * 3600, 43200 + 36000},
        {"not a day", {2026, 2, 30}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarCore::FixedOffsetTimeZone zone(c.offsetSeconds);
        EXPECT_EQ(Form::instantOf(c.date, zone), c.instant);
        if (c.date.ok()) {
            EXPECT_EQ(Form::civilOf(c.instant, zone), c.date);
        }
    }
    // Midnight in Taipei still reads as that Taipei day, not the previous UTC day.
    const CalendarCore::FixedOffsetTimeZone taipei(8 * 3600);
    EXPECT_EQ(Form::civilOf(1773072000, taipei), (CivilDate{2026, 3, 10}));
}

/*
 * Checks the functions behind the reminder editor: which date sections a rule shows, the labels
 * and notes beside them, the previews of coming dates, and the limits on lead time and title.
 * Small helpers build a rule, a test hands it to the model with a fixed date for today, and the
 * result is compared with literals or with the lunar lookup. Because today is passed in, no
 * expectation depends on the clock. Most tests walk a table of named cases, and the trace name
 * tells which row failed.
 */
#include "Editing/ReminderEditorModel.h"

#include "Foundation/LunarLookup.h"
#include "support/ReminderRuleFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Editor = VeltraneUI::ReminderEditorModel;
using EditorSection = VeltraneUI::ReminderEditorModel::DateSection;
using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::LeapFallback;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;
using VeltraneUI::ShortMonthFallback;

namespace {

// The date must lie after lunar new year, 2026-02-17. A date in January 2026 would still belong to
// lunar 2025, which has a leap sixth month, and the caption and preview expectations would no
// longer hold.
constexpr CivilDate editorToday{2026, 3, 10};   // lunar year 2026, which has no leap month

// Every test that needs lunar data goes through this one lookup on the Chinese calendar basis, so
// expected dates and model results rest on the same tables.
VeltraneUI::LunarLookup& editorLookup()
{
    return VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

// Passing std::nullopt leaves the month or day unset. The fixture takes kind before leap; the
// order is turned round here so that a leap rule can be written without naming its kind.
ReminderRule editorLunar(std::optional<std::int64_t> month, std::optional<std::int64_t> day, bool leap = false,
                         ReminderKind kind = ReminderKind::lunarRecurring)
{
    return ReminderRuleFixtures::lunar(month, day, kind, leap);
}

// Cases that are not about lead time leave it at one day. An empty anchor stands for a rule whose
// date has not been picked yet.
ReminderRule editorCivil(ReminderKind kind, std::optional<CivilDate> anchor, std::int64_t leadDays = 1)
{
    return ReminderRuleFixtures::civil(kind, anchor, leadDays);
}

// Shifts by whole days, so month ends are handled by CivilDate. The result is dereferenced
// directly, so callers must stay within dates that can be shifted; here that is at most ten days
// from editorToday.
CivilDate daysAfter(const CivilDate& date, std::int64_t days)
{
    return *CivilDate::shifted(date.year, date.month, date.day, days);
}

} // namespace

TEST(ReminderEditorModel, sectionsFollowKindCalendarAndDay)
{
    // The section lists are compared as whole vectors, so a section in the wrong place fails just
    // as a missing or extra one does.
    struct SectionCase {
        std::string_view name;
        ReminderRule rule;
        std::vector<EditorSection> sections;
    };
    // For the lunarRecurring kind the calendar flag has no say: with the flag off the expected
    // sections are the same as with it on.
    ReminderRule lunarFlagOff = editorLunar(3, 5);
    lunarFlagOff.usesLunarCalendar = false;
    // Lunar months have 29 or 30 days, so only day 30 can be missing and need the short-month
    // choice; day 29 is the nearest value that must not show it. Birthdays and anniversaries can
    // use either calendar and so get the calendar choice first. A countdown shows its preview for
    // 2026-04-01, which is ahead of today, but not for 2026-01-01 or without an anchor.
    const std::vector<SectionCase> cases{
        {"lunar recurring", editorLunar(3, 5),
         {EditorSection::lunarDate, EditorSection::leapFallback, EditorSection::lunarPreview}},
        {"lunar recurring whatever its flag", lunarFlagOff,
         {EditorSection::lunarDate, EditorSection::leapFallback, EditorSection::lunarPreview}},
        {"day 30 adds the short-month choice", editorLunar(3, 30),
         {EditorSection::lunarDate, EditorSection::leapFallback, EditorSection::shortMonthFallback,
          EditorSection::lunarPreview}},
        {"day 29 has none", editorLunar(3, 29),
         {EditorSection::lunarDate, EditorSection::leapFallback, EditorSection::lunarPreview}},
        {"lunar birthday", editorLunar(8, 15, false, ReminderKind::birthday),
         {EditorSection::calendarChoice, EditorSection::lunarDate, EditorSection::leapFallback,
          EditorSection::lunarPreview}},
        {"Gregorian anniversary", editorCivil(ReminderKind::anniversary, CivilDate{2020, 5, 1}),
         {EditorSection::calendarChoice, EditorSection::gregorianDate, EditorSection::gregorianPreview}},
        {"countdown ahead", editorCivil(ReminderKind::countdown, CivilDate{2026, 4, 1}),
         {EditorSection::gregorianDate, EditorSection::countdownPreview}},
        {"countdown in the past", editorCivil(ReminderKind::countdown, CivilDate{2026, 1, 1}),
         {EditorSection::gregorianDate}},
        {"countdown without anchor", editorCivil(ReminderKind::countdown, std::nullopt), {EditorSection::gregorianDate}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor::dateSections(c.rule, editorToday), c.sections);
    }
}

TEST(ReminderEditorModel, missingMonthAndDayShowDefaultsWithoutWriting)
{
    // The model has to supply month 7 and day 11 itself when the rule holds neither.
    const ReminderRule rule = editorLunar(std::nullopt, std::nullopt);
    EXPECT_EQ(Editor::shownMonth(rule), 7);
    EXPECT_EQ(Editor::shownDay(rule), 11);
    // The rule's month is still empty after being shown, so a default on screen is not mistaken
    // for a choice that was made.
    EXPECT_EQ(rule.lunarMonth, std::nullopt);
    // Stored values win over the defaults, checked at the top of both ranges.
    EXPECT_EQ(Editor::shownMonth(editorLunar(12, 30)), 12);
    EXPECT_EQ(Editor::shownDay(editorLunar(12, 30)), 30);
}

TEST(ReminderEditorModel, monthAndDayChoiceLabels)
{
    struct LabelCase {
        std::string_view name;
        Language language;
        std::int64_t value;
        std::string month;
        std::string day;
    };
    // One number serves as both month and day, which shows that the two are worded differently: in
    // Traditional Chinese 12 is 臘月 as a month but 十二 as a day. The first, eleventh and twelfth
    // months have names of their own in Chinese, while Japanese and Korean count them plainly.
    const std::vector<LabelCase> cases{
        {"en first", Language::en, 1, "M1", "1"},
        {"en last", Language::en, 12, "M12", "12"},
        {"ja", Language::ja, 12, "十二月", "十二日"},
        {"ko", Language::ko, 5, "5월", "5일"},
        {"zh-Hant first", Language::zhHant, 1, "正月", "初一"},
        {"zh-Hant twelfth", Language::zhHant, 12, "臘月", "十二"},
        {"zh-HK as zh-Hant", Language::zhHK, 12, "臘月", "十二"},
        {"zh-Hans twelfth", Language::zhHans, 12, "腊月", "十二"},
        {"zh-Hans eleventh", Language::zhHans, 11, "冬月", "十一"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor::monthChoiceLabel(c.value, c.language), c.month);
        EXPECT_EQ(Editor::dayChoiceLabel(c.value, c.language), c.day);
    }
    // Day 30 is checked apart from the table because there is no month 30 to pair it with.
    EXPECT_EQ(Editor::dayChoiceLabel(30, Language::ja), "三十日");
    EXPECT_EQ(Editor::dayChoiceLabel(30, Language::zhHant), "三十");
    EXPECT_EQ(Editor::dayChoiceLabel(30, Language::ko), "30일");
}

TEST(ReminderEditorModel, landingNoteNamesTheSexagenaryDay)
{
    // Lunar new year 2026 is 2026-02-17, a 壬戌 day.
    const ReminderRule newYear = editorLunar(1, 1);
    struct NoteCase {
        std::string_view name;
        Language language;
        std::string note;
    };
    // The expected date, 2026-02-17, is already behind editorToday, so the note reports where the
    // rule lands in the current lunar year and not its next occurrence. Chinese and Japanese use
    // full-width brackets with no space before them; English and Korean use a space and plain
    // brackets.
    const std::vector<NoteCase> cases{
        {"zh-Hant", Language::zhHant, "2026-02-17（壬戌日）"},
        {"zh-HK", Language::zhHK, "2026-02-17（壬戌日）"},
        {"zh-Hans", Language::zhHans, "2026-02-17（壬戌日）"},
        {"ja", Language::ja, "2026-02-17（壬戌日）"},
        {"en keeps the characters", Language::en, "2026-02-17 (壬戌)"},
        {"ko in hangul", Language::ko, "2026-02-17 (임술일)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor::landingNote(newYear, editorToday, editorLookup(), c.language), c.note);
    }
    // A leap-month rule that skips years without it is skipped this year.
    ReminderRule skipped = editorLunar(6, 1, true);
    // Lunar 2026 has no leap month, so with this fallback the rule has no landing date and the
    // note says so in words.
    skipped.leapFallback = LeapFallback::skipYear;
    EXPECT_EQ(Editor::landingNote(skipped, editorToday, editorLookup(), Language::en), "Skipped that year");
    // Outside the covered years there is no lunar year and so no note.
    EXPECT_EQ(Editor::landingNote(newYear, {1899, 6, 1}, editorLookup(), Language::en), std::nullopt);
}

TEST(ReminderEditorModel, leapCaptionOnlyWhenThisYearLacksTheLeapMonth)
{
    // Lunar 2025 has a leap sixth month (from 2025-07-25); lunar 2026 has none.
    constexpr CivilDate inLeapYear{2025, 8, 1};
    // The premises are asserted first. If the lookup disagreed about either leap month, the
    // captions below would fail for a reason that has nothing to do with their wording.
    ASSERT_EQ(editorLookup().leapMonth(2025), 6);
    ASSERT_EQ(editorLookup().leapMonth(2026), std::nullopt);
    // The false argument asks for the ordinary sixth month, the one a leap rule falls back to. The
    // value is dereferenced while the table is built, so its presence has to be asserted before
    // that.
    const auto normalSixth = editorLookup().gregorian(2026, 6, false, 15);
    ASSERT_TRUE(normalSixth.has_value());

    // The fallback is left as the fixture sets it, and the first case expects that to mean moving
    // to the ordinary month.
    ReminderRule sameDay = editorLunar(6, 15, true);
    ReminderRule skipYear = sameDay;
    skipYear.leapFallback = LeapFallback::skipYear;
    // Month and day stay at 6 and 15 and only the leap flag goes, so a missing leap month no
    // longer concerns the rule.
    ReminderRule switchOff = sameDay;
    switchOff.isLeapMonth = false;
    struct CaptionCase {
        std::string_view name;
        ReminderRule rule;
        CivilDate today;
        std::optional<std::string> caption;
    };
    // A caption needs three things at once: a leap rule, a lunar year for today, and no such leap
    // month in that year. Each of the last three rows removes one of them and expects no caption.
    const std::vector<CaptionCase> cases{
        {"falls back to the normal month", sameDay, editorToday,
         "This year has no such leap month, so it falls on " + normalSixth->description() + " instead."},
        {"skips the year", skipYear, editorToday, "This year has no such leap month, so there is no reminder this year."},
        {"the year has that leap month", sameDay, inLeapYear, std::nullopt},
        {"leap switch off", switchOff, editorToday, std::nullopt},
        {"no lunar year for today", sameDay, {1899, 6, 1}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor::leapCaption(c.rule, c.today, editorLookup(), Language::en), c.caption);
    }
    EXPECT_EQ(Editor::leapCaption(sameDay, editorToday, editorLookup(), Language::zhHant),
              "今年沒有這個閏月，改在 " + normalSixth->description() + " 提醒。");
}

TEST(ReminderEditorModel, lunarPreviewMarksFallbacks)
{
    // A leap sixth month, day 30: lunar 2026-2030 have no leap sixth month, so every year falls back
    // to the normal month, and a 29-day sixth month also moves the day.
    ReminderRule rule = editorLunar(6, 30, true);
    const auto lines = Editor::lunarPreview(rule, editorToday, editorLookup(), Language::en);
    // Asserted, not just expected, because the loop reads the lines by index and builds the year
    // from it: index 0 is 2026 and index 4 is 2030.
    ASSERT_EQ(lines.size(), 5U);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::int64_t year = 2026 + static_cast<std::int64_t>(i);
        SCOPED_TRACE(year);
        EXPECT_EQ(lines[i].lunarYear, year);
        EXPECT_FALSE(lines[i].skipped);
        // Only a 29-day month forces day 30 to move, so the expected note and date are derived
        // from the lookup instead of being fixed for each year.
        const bool shortMonth = editorLookup().monthLength(year, 6, false) == 29;
        // When both fallbacks apply, both are named, the month first and then the day.
        EXPECT_EQ(lines[i].note, shortMonth ? "normal month · last day" : "normal month");
        EXPECT_EQ(lines[i].date, editorLookup().gregorian(year, 6, false, shortMonth ? 29 : 30)->description());
    }
    // Skipping on a missing leap month takes the whole year out, so day 30 is never moved. The
    // date field then carries the skip text and the note stays empty.
    rule.leapFallback = LeapFallback::skipYear;
    for (const auto& line : Editor::lunarPreview(rule, editorToday, editorLookup(), Language::zhHant)) {
        SCOPED_TRACE(line.lunarYear);
        EXPECT_TRUE(line.skipped);
        EXPECT_EQ(line.date, "該年跳過");
        EXPECT_EQ(line.note, "");
    }
    // An ordinary day-30 rule that skips short months.
    ReminderRule thirtieth = editorLunar(1, 30);
    // This rule is not a leap rule, so a short first month is the only reason left to skip. A year
    // with 30 days in that month must be kept.
    thirtieth.shortMonthFallback = ShortMonthFallback::skipYear;
    for (const auto& line : Editor::lunarPreview(thirtieth, editorToday, editorLookup(), Language::en)) {
        SCOPED_TRACE(line.lunarYear);
        EXPECT_EQ(line.skipped, editorLookup().monthLength(line.lunarYear, 1, false) == 29);
    }
}

TEST(ReminderEditorModel, gregorianPreviewAndLeapDayNote)
{
    const ReminderRule leapDay = editorCivil(ReminderKind::birthday, CivilDate{2000, 2, 29});
    // Only 2028 is a leap year in this span, so it alone keeps 29 February and the others use the
    // 28th. Today is 1 January, so the 2026 date is still ahead and opens the list.
    const std::vector<CivilDate> expected{{2026, 2, 28}, {2027, 2, 28}, {2028, 2, 29}, {2029, 2, 28}, {2030, 2, 28}};
    EXPECT_EQ(Editor::gregorianPreview(leapDay, {2026, 1, 1}, editorLookup()), expected);
    EXPECT_TRUE(Editor::showsLeapDayNote(leapDay));
    // A countdown has a single target date, so the note about yearly repeats stays off even on 29
    // February.
    EXPECT_FALSE(Editor::showsLeapDayNote(editorCivil(ReminderKind::countdown, CivilDate{2028, 2, 29})));
    EXPECT_FALSE(Editor::showsLeapDayNote(editorCivil(ReminderKind::birthday, CivilDate{2000, 2, 28})));
}

TEST(ReminderEditorModel, countdownRingDay)
{
    struct RingCase {
        std::string_view name;
        std::optional<CivilDate> anchor;
        std::int64_t leadDays;
        std::optional<CivilDate> ringDay;
    };
    // The ring day is the anchor less the lead days: 20 March less 3 gives 17 March. It must fall
    // after today, so 20 March less 10, which is 10 March itself, gives nothing, as does an anchor
    // of today with no lead.
    const std::vector<RingCase> cases{
        {"ten days ahead, three days notice", daysAfter(editorToday, 10), 3, daysAfter(editorToday, 7)},
        {"ten days notice rings today", daysAfter(editorToday, 10), 10, std::nullopt},
        {"tomorrow on the day", daysAfter(editorToday, 1), 0, daysAfter(editorToday, 1)},
        {"in the past", CivilDate{2025, 12, 31}, 0, std::nullopt},
        {"today", editorToday, 0, std::nullopt},
        {"no anchor", std::nullopt, 0, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor::countdownRingDay(editorCivil(ReminderKind::countdown, c.anchor, c.leadDays), editorToday),
                  c.ringDay);
    }
}

TEST(ReminderEditorModel, leadAndTimeChoices)
{
    struct LeadCase {
        std::string_view name;
        std::int64_t leadDays;
        std::optional<std::size_t> preset;
        std::int64_t afterCustom;
    };
    // The presets are 0, 1, 3 and 7 days, at indexes 0 to 3. Choosing custom from a preset moves
    // the value to 14, which is not one of them; 5 and 20 are custom already and must be kept.
    const std::vector<LeadCase> cases{
        {"on the day", 0, 0, 14}, {"one day", 1, 1, 14}, {"three days", 3, 2, 14},
        {"a week", 7, 3, 14},     {"five is custom", 5, std::nullopt, 5}, {"twenty stays", 20, std::nullopt, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor::leadPresetIndex(c.leadDays), c.preset);
        EXPECT_EQ(Editor::leadDaysChoosingCustom(c.leadDays), c.afterCustom);
    }
    const auto times = Editor::timeChoices();
    // Times are minutes after midnight in half-hour steps: 1440 / 30 gives 48 choices, and the
    // last is 47 * 30 = 1410, or 23:30.
    ASSERT_EQ(times.size(), 48U);
    EXPECT_EQ(times.front(), 0);
    EXPECT_EQ(times.back(), 1410);
    // 540 / 30 = 18, which is 09:00. The next three have no index: 545 lies between steps, while
    // 1440 and -30 are multiples of 30 but outside the day, so a remainder check alone would not
    // be enough.
    EXPECT_EQ(Editor::timeChoiceIndex(540), 18U);
    EXPECT_EQ(Editor::timeChoiceIndex(545), std::nullopt);
    EXPECT_EQ(Editor::timeChoiceIndex(1440), std::nullopt);
    EXPECT_EQ(Editor::timeChoiceIndex(-30), std::nullopt);
}

TEST(ReminderEditorModel, titleLimitCountsCharacters)
{
    // In UTF-8 this is 18 bytes, three emoji of 4 and two joiners of 3. Sixty of them make 300
    // code points, so a limit that counted bytes or code points would cut far too early, possibly
    // inside a sequence.
    const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";   // one character of 5 code points
    std::string families;
    for (int i = 0; i < 61; ++i)
        families += family;
    std::string sixtyFamilies;
    for (int i = 0; i < 60; ++i)
        sixtyFamilies += family;
    const std::string sixty(60, 'a');
    const std::string sixtyOne(61, 'a');
    // The trailing space makes this 61 characters. It is cut because the limit looks at the text
    // as typed, not as it would be after trimming.
    const std::string sixtyAndSpace = sixty + " ";
    // Each of these characters takes three bytes in UTF-8, so 180 bytes must still pass as sixty
    // characters.
    std::string sixtyChinese;
    for (int i = 0; i < 60; ++i)
        sixtyChinese += "農";
    struct TitleCase {
        std::string_view name;
        std::string title;
        // Empty means the title fits and needs no change; a value is the shortened title to use in
        // its place.
        std::optional<std::string> limited;
    };
    const std::vector<TitleCase> cases{
        {"sixty letters stay", sixty, std::nullopt},
        {"sixty-one letters are cut", sixtyOne, sixty},
        {"spaces count before trimming", sixtyAndSpace, sixty},
        {"emoji sequences count once", families, sixtyFamilies},
        {"sixty Chinese characters stay", sixtyChinese, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Editor::limitedTitle(c.title), c.limited);
    }
}

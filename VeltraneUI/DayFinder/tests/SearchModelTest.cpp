/*
 * Runs search queries against small fixed lists of events and reminders and compares the whole
 * answer, order included, with the lines expected. The fixtures are built once and shared, today
 * is pinned to one day, and searchFor joins them into one call of the search. searchLines then
 * flattens the output to text, so that a failing row prints as readable lines, while groupRuns
 * keeps just the order of the groups. The later tests cover years out of range, impossible days,
 * and the folding and trimming of text on their own.
 */
#include "DayFinder/SearchModel.h"
#include "DayFinder/SearchText.h"

#include "Foundation/LunarLookup.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace SM = VeltraneUI::SearchModel;
using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::Language;
using VeltraneUI::ReminderRule;
using CalendarCore::CalendarBasis;

// Expected dates hang on this day. On 10 March 2026 the 立春 of 2026-02-04 has passed and is still
// expected, next to that of 2027, so terms and festivals are listed for the year of today and the
// next one, past days included. Moving this day to another year changes most of the tables below.
constexpr CivilDate searchToday{2026, 3, 10};

// Makes a one-day event: start and end are the same day, and fields not set here, such as the
// recurrence, keep their defaults.
EventItem searchEvent(const char* uuid, std::string title, CivilDate start)
{
    EventItem event;
    // QUuid::fromString gives a null id for malformed text instead of failing, so a mistyped id
    // goes unnoticed until two events turn out to share it.
    event.id = QUuid::fromString(QString::fromLatin1(uuid));
    event.title = std::move(title);
    event.start = start;
    event.end = start;
    return event;
}

// Makes a yearly reminder on a Gregorian day. The anchor is the original date, so a result shows a
// later day: the anchor 1960-04-20 is listed as 2026-04-20, the next one after the fixed today.
ReminderRule searchReminder(const char* uuid, std::string title, CivilDate anchor)
{
    ReminderRule rule;
    rule.id = QUuid::fromString(QString::fromLatin1(uuid));
    rule.kind = VeltraneUI::ReminderKind::birthday;
    rule.title = std::move(title);
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = anchor;
    return rule;
}

const std::vector<EventItem>& searchEvents()
{
    // Results are expected in the order given here. The titles are chosen for their edges: spaces
    // around the first, decomposed jamo, fullwidth letters, a year inside the text, and two events
    // that differ in nothing but their id.
    static const std::vector<EventItem> events{
        searchEvent("00000000-0000-0000-0000-000000000001", "  Dentist Appointment ", {2026, 4, 2}),
        searchEvent("00000000-0000-0000-0000-000000000002", "家族聚餐", {2026, 5, 1}),
        searchEvent("00000000-0000-0000-0000-000000000003", "カラオケ大会", {2026, 6, 1}),
        // A hangul title as decomposed jamo (as some files carry it).
        searchEvent("00000000-0000-0000-0000-000000000004",
                    QStringLiteral("생일 파티").normalized(QString::NormalizationForm_D).toStdString(), {2026, 7, 1}),
        searchEvent("00000000-0000-0000-0000-000000000005", "Report 2026", {2026, 8, 1}),
        searchEvent("00000000-0000-0000-0000-000000000006", "Report 2026", {2026, 8, 1}),
        searchEvent("00000000-0000-0000-0000-000000000007", "ＦＵＬＬＷＩＤＴＨ Meeting", {2026, 9, 1}),
        searchEvent("00000000-0000-0000-0000-000000000008", "Plan for 2101", {2026, 10, 1}),
    };
    return events;
}

const std::vector<ReminderRule>& searchReminders()
{
    static const std::vector<ReminderRule> reminders{
        searchReminder("00000000-0000-0000-0000-0000000000a1", "Mum's birthday", {1960, 4, 20}),
    };
    return reminders;
}

// The basis is China's whatever the language, so a row in Korean or Japanese still expects dates
// of the Chinese calendar. Tests of another basis call the search directly.
SM::Output searchFor(const char* query, Language language = Language::en, bool withLookup = true)
{
    static const SM::Corpus corpus(searchEvents(), searchReminders());
    // A null lookup stands for lunar data that is not at hand; the last check of
    // eventsAndRemindersMatchFoldedText depends on it.
    VeltraneUI::LunarLookup* lookup = withLookup ? &VeltraneUI::LunarLookup::shared(CalendarBasis::china) : nullptr;
    return SM::search(QString::fromUtf8(query), corpus, searchToday, language, CalendarBasis::china, lookup);
}

// "group title date" of each result, in order.
std::vector<std::string> searchLines(const SM::Output& output)
{
    // The result's own title is printed, not its folded form. A date jump has the date as its
    // title, which is why its lines show the date twice, and a result without a date ends in "-".
    std::vector<std::string> lines;
    for (const SM::Result& result : output.results)
        lines.push_back(std::string(SM::rawValue(result.group)) + " " + result.title + " " +
                        (result.date ? result.date->description() : std::string("-")));
    return lines;
}

// Each row is compared as a complete list, so an extra result fails as surely as a missing one.
TEST(SearchModel, datesYearsTermsAndFestivals)
{
    struct QueryCase {
        const char* query;
        Language language;
        std::vector<std::string> lines;
    };
    // A date is read as far as it makes sense: month 13 leaves just the year, so "2026-13-05"
    // jumps to 2026-01-01, while 31 February is kept as typed. Eight digits in a row are neither a
    // date nor a year. Titles are matched on the whole query, so "2026" finds "Report 2026" and
    // "2026年" does not. A year before a name narrows it to that year: "2026 中秋" gives one festival
    // day instead of two. 除夕 goes by lunar year, so its two days fall in 2027 and 2028.
    const std::vector<QueryCase> cases{
        {"", Language::en, {}},
        {"   ", Language::en, {}},
        {"\u3000\t ", Language::en, {}},
        // The jump, then the events whose title holds the year.
        {"2026", Language::en,
         {"dateJump 2026-01-01 2026-01-01", "event Report 2026 2026-08-01", "event Report 2026 2026-08-01"}},
        {"2026年", Language::en, {"dateJump 2026-01-01 2026-01-01"}},
        {"2026 년", Language::ko, {"dateJump 2026-01-01 2026-01-01"}},
        {"2026-3-5", Language::en, {"dateJump 2026-03-05 2026-03-05"}},
        {"2026/03/05", Language::en, {"dateJump 2026-03-05 2026-03-05"}},
        {"2026.3.5", Language::en, {"dateJump 2026-03-05 2026-03-05"}},
        {"2026 3 5", Language::en, {"dateJump 2026-03-05 2026-03-05"}},
        {"2026-13-05", Language::en, {"dateJump 2026-01-01 2026-01-01"}},
        {"2026-02-31", Language::en, {"dateJump 2026-02-31 2026-02-31"}},
        {"20260305", Language::en, {}},
        {"立春", Language::zhHant, {"solarTerm 立春 2026-02-04", "solarTerm 立春 2027-02-04"}},
        // Any name finds a term; English lists it under its traditional Chinese name.
        {"START OF SPRING", Language::en, {"solarTerm 立春 2026-02-04", "solarTerm 立春 2027-02-04"}},
        {"start of spring", Language::zhHans, {"solarTerm 立春 2026-02-04", "solarTerm 立春 2027-02-04"}},
        {"Winter Solstice", Language::en, {"solarTerm 冬至 2026-12-22", "solarTerm 冬至 2027-12-22"}},
        {"冬至", Language::en, {"solarTerm 冬至 2026-12-22", "solarTerm 冬至 2027-12-22"}},
        {"冬至", Language::ja, {"solarTerm 冬至 2026-12-22", "solarTerm 冬至 2027-12-22"}},
        {"小満", Language::ko, {"solarTerm 소만 2026-05-21", "solarTerm 소만 2027-05-21"}},
        // A whole name only: part of one finds no term.
        {"Winter Sol", Language::en, {}},
        {"2027 立春", Language::zhHans, {"dateJump 2027-01-01 2027-01-01", "solarTerm 立春 2027-02-04"}},
        {"경칩", Language::ko, {"solarTerm 경칩 2026-03-05", "solarTerm 경칩 2027-03-06"}},
        {"春", Language::ja, {"festival 春節 2026-02-17", "festival 春節 2027-02-06"}},
        // Festival by festival, each one's years ascending: not by date.
        {"節", Language::ja,
         {"festival 春節 2026-02-17", "festival 春節 2027-02-06", "festival 元宵節 2026-03-03", "festival 元宵節 2027-02-20"}},
        {"除夕", Language::ja, {"festival 除夕 2027-02-05", "festival 除夕 2028-01-25"}},
        {"mid-autumn", Language::en, {"festival Mid-Autumn 2026-09-25", "festival Mid-Autumn 2027-09-15"}},
        {"2026 中秋", Language::zhHant, {"dateJump 2026-01-01 2026-01-01", "festival 中秋 2026-09-25"}},
    };
    for (const QueryCase& row : cases)
        EXPECT_EQ(searchLines(searchFor(row.query, row.language)), row.lines) << row.query;
}

// The festivals are the twelve traditional ones, found by their name in the interface language; no
// regional day, public holiday or day note is a festival or a result of its own, and a term's day is
// listed once, as the term.
TEST(SearchModel, onlyTheTermsAndTheTwelveFestivalsAreFound)
{
    struct NameCase {
        const char* query;
        Language language;
        CalendarBasis basis;
        std::vector<std::string> lines;
    };
    // Each row brings its own basis, since the rows that expect nothing name days of one region
    // and must stay empty even under that region's calendar. 동지 is both a term and a festive day,
    // and is expected once, as the term.
    const std::vector<NameCase> cases{
        {"추석", Language::ko, CalendarBasis::korea, {}},
        {"설날", Language::ko, CalendarBasis::korea, {}},
        {"초복", Language::ko, CalendarBasis::korea, {}},
        {"節分", Language::ja, CalendarBasis::japan, {}},
        {"彼岸", Language::ja, CalendarBasis::japan, {}},
        {"大安", Language::ja, CalendarBasis::japan, {}},
        {"一粒万倍日", Language::ja, CalendarBasis::japan, {}},
        {"taian", Language::en, CalendarBasis::japan, {}},
        {"손 없는 날", Language::ko, CalendarBasis::korea, {}},
        {"spring festival", Language::en, CalendarBasis::china, {}},
        {"lunar new year", Language::en, CalendarBasis::china, {"festival Lunar New Year 2026-02-17", "festival Lunar New Year 2027-02-06"}},
        {"春节", Language::zhHans, CalendarBasis::china, {"festival 春节 2026-02-17", "festival 春节 2027-02-06"}},
        {"동지", Language::ko, CalendarBasis::korea, {"solarTerm 동지 2026-12-22", "solarTerm 동지 2027-12-22"}},
        {"단오", Language::ko, CalendarBasis::korea, {"festival 단오 2026-06-19", "festival 단오 2027-06-09"}},
        // Only the name in the interface language: the Chinese one is not looked at in Korean.
        {"中秋", Language::ko, CalendarBasis::china, {}},
        {"七夕", Language::ja, CalendarBasis::japan, {"festival 七夕 2026-08-19", "festival 七夕 2027-08-08"}},
    };
    // The empty corpus leaves terms, festivals and jumps as the possible results. The basis and
    // the lookup must be of the same calendar, so both come from the row.
    for (const NameCase& row : cases)
        EXPECT_EQ(searchLines(SM::search(QString::fromUtf8(row.query), SM::Corpus(), searchToday, row.language, row.basis,
                                         &VeltraneUI::LunarLookup::shared(row.basis))),
                  row.lines)
            << row.query;
}

// The groups of an output in the order they stand, one entry for each run of results of a group.
std::vector<std::string_view> groupRuns(const SM::Output& output)
{
    // A group that is interrupted appears twice: festival, event, festival gives three entries, so
    // mixed groups fail the comparison. The entries are views, which needs rawValue to hand out
    // text that outlives the call.
    std::vector<std::string_view> runs;
    for (const SM::Result& result : output.results)
        if (runs.empty() || runs.back() != SM::rawValue(result.group))
            runs.push_back(SM::rawValue(result.group));
    return runs;
}

// The five groups in their order, each in the order found: festival by festival, the events as given.
TEST(SearchModel, groupsStandInOrderAndNothingIsSortedOrMerged)
{
    // The later event is given first and both have the same title, so sorting by date or merging
    // equal titles would change the expected lines.
    const SM::Corpus corpus({searchEvent("00000000-0000-0000-0000-000000000009", "절 방문", {2026, 1, 2}),
                             searchEvent("00000000-0000-0000-0000-000000000010", "절 방문", {2025, 1, 2})},
                            {searchReminder("00000000-0000-0000-0000-0000000000a2", "명절 인사", {1990, 1, 2})});
    const SM::Output output = SM::search(QStringLiteral("절"), corpus, searchToday, Language::ko, CalendarBasis::korea,
                                         &VeltraneUI::LunarLookup::shared(CalendarBasis::korea));
    // Under the Korean basis 춘절 of 2027 is on 7 February, a day after the Chinese date in the
    // first table. The reminder's day, 2 January, has passed by 10 March 2026, so its next one is
    // in 2027.
    EXPECT_EQ(searchLines(output),
              (std::vector<std::string>{"festival 춘절 2026-02-17", "festival 춘절 2027-02-07", "festival 원소절 2026-03-03",
                                        "festival 원소절 2027-02-21", "event 절 방문 2026-01-02", "event 절 방문 2025-01-02",
                                        "reminder 명절 인사 2027-01-02"}));
    EXPECT_EQ(groupRuns(output), (std::vector<std::string_view>{"festival", "event", "reminder"}));
    // A date and a term stand before the events and reminders (no line finds both a term and a festival).
    const SM::Corpus dated({searchEvent("00000000-0000-0000-0000-000000000011", "2026 立春 hike", {2026, 2, 4})},
                           {searchReminder("00000000-0000-0000-0000-0000000000a3", "2026 立春 note", {1990, 2, 4})});
    // Both titles in this corpus hold the full text "2026 立春", so one query brings out four groups
    // at once.
    const SM::Output jumpAndTerm = SM::search(QStringLiteral("2026 立春"), dated, searchToday, Language::zhHans,
                                              CalendarBasis::china, &VeltraneUI::LunarLookup::shared(CalendarBasis::china));
    EXPECT_EQ(groupRuns(jumpAndTerm), (std::vector<std::string_view>{"dateJump", "solarTerm", "event", "reminder"}));
}

TEST(SearchModel, eventsAndRemindersMatchFoldedText)
{
    struct TitleCase {
        const char* name;
        const char* query;
        std::vector<std::string> lines;
    };
    // Folding serves the comparison alone: the fullwidth and the decomposed titles come back as
    // they were stored. The spaces around "  Dentist Appointment " are gone from its result,
    // though.
    const std::vector<TitleCase> cases{
        {"Latin case", "dentist", {"event Dentist Appointment 2026-04-02"}},
        {"Latin upper case", "APPOINTMENT", {"event Dentist Appointment 2026-04-02"}},
        {"fullwidth query", "ｄｅｎｔｉｓｔ", {"event Dentist Appointment 2026-04-02"}},
        {"fullwidth title", "fullwidth", {"event ＦＵＬＬＷＩＤＴＨ Meeting 2026-09-01"}},
        {"CJK", "聚餐", {"event 家族聚餐 2026-05-01"}},
        {"halfwidth kana", "ｶﾗｵｹ", {"event カラオケ大会 2026-06-01"}},
        {"hiragana is not katakana", "からおけ", {}},
        {"hangul of decomposed jamo", "파티", {"event " + QStringLiteral("생일 파티").normalized(QString::NormalizationForm_D).toStdString() + " 2026-07-01"}},
        {"a reminder with its next day", "birthday", {"reminder Mum's birthday 2026-04-20"}},
        {"two equal events stay two", "report", {"event Report 2026 2026-08-01", "event Report 2026 2026-08-01"}},
    };
    // A repeating event is listed once, on its first day, even one long past.
    EventItem weekly = searchEvent("00000000-0000-0000-0000-00000000000b", "Choir", {2020, 1, 7});
    weekly.recurrence = EventItem::Recurrence::weekly;
    // Events are found without a lookup, since their day comes from the event itself.
    EXPECT_EQ(searchLines(SM::search(QStringLiteral("choir"), SM::Corpus({weekly}, {}), searchToday, Language::en,
                                     CalendarBasis::china, nullptr)),
              (std::vector<std::string>{"event Choir 2020-01-07"}));
    for (const TitleCase& row : cases)
        EXPECT_EQ(searchLines(searchFor(row.query)), row.lines) << row.name;
    const SM::Output twice = searchFor("report");
    // Stops the test here if the size is wrong, before the results are indexed.
    ASSERT_EQ(twice.results.size(), 2u);
    // id() does not tell two equal events apart; eventID does. Code that must pick the right event
    // needs eventID.
    EXPECT_EQ(twice.results[0].id(), twice.results[1].id());
    EXPECT_NE(twice.results[0].eventID, twice.results[1].eventID);
    // Without a lookup the reminder is still found, but no next day is given.
    EXPECT_EQ(searchLines(searchFor("birthday", Language::en, false)), (std::vector<std::string>{"reminder Mum's birthday -"}));
}

TEST(SearchModel, yearsOutsideTheRangeAreReportedAndEventsStillFound)
{
    const SM::Output far = searchFor("2150");
    // The year is reported beside the results, not in place of them: here nothing is found, while
    // 2101 below has both a reported year and an event.
    EXPECT_EQ(far.outOfRangeYear, 2150);
    EXPECT_TRUE(far.isEmpty());
    const SM::Output early = searchFor("1900");
    EXPECT_EQ(early.outOfRangeYear, 1900);
    // No date, term or festival for such a year, but the events that hold the text.
    const SM::Output later = searchFor("2101");
    EXPECT_EQ(later.outOfRangeYear, 2101);
    EXPECT_EQ(searchLines(later), (std::vector<std::string>{"event Plan for 2101 2026-10-01"}));
    EXPECT_TRUE(searchFor("2101 立春").inGroup(SM::Group::solarTerm).empty());
    // Fullwidth digits are four digits but no year: nothing to jump to, and no range note.
    const SM::Output wide = searchFor("２０２６");
    // Events are not checked for this query, just the missing jump and range note.
    EXPECT_FALSE(wide.outOfRangeYear);
    EXPECT_TRUE(wide.inGroup(SM::Group::dateJump).empty());
}

TEST(SearchModel, aTypedImpossibleDayIsNotOpened)
{
    const SM::Output output = searchFor("2026-02-31");
    // The size is asserted first because the lines below index the result.
    ASSERT_EQ(output.results.size(), 1u);
    EXPECT_EQ(output.results[0].date, (CivilDate{2026, 2, 31}));
    // The result keeps the day as typed, and openableDate is what refuses it, so callers must ask
    // it before opening a day instead of using the date field.
    EXPECT_FALSE(SM::openableDate(output.results[0]));
    EXPECT_EQ(SM::openableDate(searchFor("2026-02-28").results.at(0)), (CivilDate{2026, 2, 28}));
}

TEST(SearchText, foldsCaseWidthAndComposition)
{
    using VeltraneUI::SearchText::folded;
    EXPECT_EQ(folded(QStringLiteral("ＡＢＣ")), QStringLiteral("abc"));
    EXPECT_EQ(folded(QStringLiteral("ｶﾅ")), QStringLiteral("カナ"));
    // Covers two steps in one text: Greek capitals become small letters, and the single character
    // Ⅻ is first spread into three letters and then lowered to "xii".
    EXPECT_EQ(folded(QStringLiteral("ΣΟΦΙΑ Ⅻ")), QStringLiteral("σοφια xii"));
    EXPECT_EQ(VeltraneUI::SearchText::trimmedOfSpaces(QStringLiteral("\u3000 a b\t")), QStringLiteral("a b"));
    // A line break is not trimmed, unlike the space after the letter, the tab and the ideographic
    // space above.
    EXPECT_EQ(VeltraneUI::SearchText::trimmedOfSpaces(QStringLiteral("\na ")), QStringLiteral("\na"));
}

} // namespace

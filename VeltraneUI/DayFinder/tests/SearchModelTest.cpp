#include "DayFinder/SearchModel.h"
#include "DayFinder/SearchText.h"

#include "Foundation/LocalAlmanac.h"
#include "Foundation/LocalAlmanacCache.h"
#include "Foundation/LunarLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace SM = VeltraneUI::SearchModel;
using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::Language;
using VeltraneUI::ReminderRule;
using CalendarCore::CalendarBasis;

constexpr CivilDate searchToday{2026, 3, 10};

EventItem searchEvent(const char* uuid, std::string title, CivilDate start)
{
    EventItem event;
    event.id = QUuid::fromString(QString::fromLatin1(uuid));
    event.title = std::move(title);
    event.start = start;
    event.end = start;
    return event;
}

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

SM::Output searchFor(const char* query, Language language = Language::en, bool withLookup = true)
{
    static const SM::Corpus corpus(searchEvents(), searchReminders());
    VeltraneUI::LunarLookup* lookup = withLookup ? &VeltraneUI::LunarLookup::shared(CalendarBasis::china) : nullptr;
    return SM::search(QString::fromUtf8(query), corpus, searchToday, language, CalendarBasis::china, lookup);
}

// "group title date" of each result, in order.
std::vector<std::string> searchLines(const SM::Output& output)
{
    std::vector<std::string> lines;
    for (const SM::Result& result : output.results)
        lines.push_back(std::string(SM::rawValue(result.group)) + " " + result.title + " " +
                        (result.date ? result.date->description() : std::string("-")));
    return lines;
}

TEST(SearchModel, datesYearsTermsAndFestivals)
{
    struct QueryCase {
        const char* query;
        Language language;
        std::vector<std::string> lines;
    };
    const std::vector<QueryCase> cases{
        {"", Language::en, {}},
        {"   ", Language::en, {}},
        {"2026年", Language::en, {"dateJump 2026-01-01 2026-01-01"}},
        {"2026 년", Language::ko, {"dateJump 2026-01-01 2026-01-01"}},
        {"2026-3-5", Language::en, {"dateJump 2026-03-05 2026-03-05"}},
        {"2026/03/05", Language::en, {"dateJump 2026-03-05 2026-03-05"}},
        {"2026.3.5", Language::en, {"dateJump 2026-03-05 2026-03-05"}},
        {"2026 3 5", Language::en, {"dateJump 2026-03-05 2026-03-05"}},
        {"2026-13-05", Language::en, {"dateJump 2026-01-01 2026-01-01"}},
        {"20260305", Language::en, {}},
        {"立春", Language::zhHant, {"solarTerm 立春 2026-02-04", "solarTerm 立春 2027-02-04"}},
        {"START OF SPRING", Language::en, {"solarTerm Start of Spring 2026-02-04", "solarTerm Start of Spring 2027-02-04"}},
        {"2027 立春", Language::zhHans, {"dateJump 2027-01-01 2027-01-01", "solarTerm 立春 2027-02-04"}},
        {"경칩", Language::ko, {"solarTerm 경칩 2026-03-05", "solarTerm 경칩 2027-03-06"}},
        {"春", Language::ja, {"festival 春節 2026-02-17", "festival 春節 2027-02-06"}},
        {"除夕", Language::ja, {"festival 除夕 2027-02-05", "festival 除夕 2028-01-25"}},
        {"mid-autumn", Language::en, {"festival Mid-Autumn 2026-09-25", "festival Mid-Autumn 2027-09-15"}},
        {"2026 中秋", Language::zhHant, {"dateJump 2026-01-01 2026-01-01", "festival 中秋 2026-09-25"}},
    };
    for (const QueryCase& row : cases)
        EXPECT_EQ(searchLines(searchFor(row.query, row.language)), row.lines) << row.query;
}

// A holiday lookup like the holiday store's for the mainland: eight days of Spring Festival with a
// make-up workday before them.
VeltraneUI::HolidayCalendar::Lookup springFestivalHolidays()
{
    return [](const CivilDate& day) -> std::optional<VeltraneUI::HolidayMark> {
        VeltraneUI::HolidayMark mark;
        mark.names = {{"en", "Spring Festival"}, {"zh-Hans", "春节"}, {"zh-Hant", "春節"}};
        if (day == CivilDate{2026, 2, 14}) {
            mark.kind = VeltraneUI::HolidayMark::Kind::work;
            return mark;
        }
        if (day < CivilDate{2026, 2, 15} || day > CivilDate{2026, 2, 22})
            return std::nullopt;
        mark.dayIndex = day.day - 14;
        mark.dayCount = 8;
        return mark;
    };
}

// The names the app shows are found in the interface language and region, and listed in that
// language: the Korean and Japanese regional days, the holiday note's names, the festival names the
// grid prints, and the English names of the terms.
TEST(SearchModel, everyDayNameTheAppShowsIsFound)
{
    struct NameCase {
        const char* query;
        Language language;
        CalendarBasis basis;
        std::vector<std::string> lines;
    };
    const std::vector<NameCase> cases{
        {"추석", Language::ko, CalendarBasis::korea, {"festival 추석 2026-09-25", "festival 추석 2027-09-15"}},
        {"설날", Language::ko, CalendarBasis::korea, {"festival 설날 2026-02-17", "festival 설날 2027-02-07"}},
        {"節分", Language::ja, CalendarBasis::japan, {"festival 節分 2026-02-03", "festival 節分 2027-02-03"}},
        {"spring festival", Language::en, CalendarBasis::china, {"holiday Spring Festival 2026-02-15"}},
        // The holiday under its own heading, apart from the festival of the same name.
        {"春节", Language::zhHans, CalendarBasis::china,
         {"festival 春节 2026-02-17", "festival 春节 2027-02-06", "holiday 春节 2026-02-15"}},
        // The Korean festival of the solar term's day is that day once, as the term.
        {"동지", Language::ko, CalendarBasis::korea, {"solarTerm 동지 2026-12-22", "solarTerm 동지 2027-12-22"}},
        {"단오", Language::ko, CalendarBasis::korea, {"festival 단오 2026-06-19", "festival 단오 2027-06-09"}},
        {"Winter Solstice", Language::en, CalendarBasis::china,
         {"solarTerm Winter Solstice 2026-12-22", "solarTerm Winter Solstice 2027-12-22"}},
        // The grid prints the Chinese name in every language.
        {"中秋", Language::ko, CalendarBasis::china, {"festival 중추 2026-09-25", "festival 중추 2027-09-15"}},
        // The festival list has the one reckoning, lunar 7/7, in every region.
        {"七夕", Language::ja, CalendarBasis::japan, {"festival 七夕 2026-08-19", "festival 七夕 2027-08-08"}},
    };
    const SM::Corpus corpus({}, {}, springFestivalHolidays());
    for (const NameCase& row : cases)
        EXPECT_EQ(searchLines(SM::search(QString::fromUtf8(row.query), corpus, searchToday, row.language, row.basis,
                                         &VeltraneUI::LunarLookup::shared(row.basis))),
                  row.lines)
            << row.query;
}

// The notes the grid and the day pane give a day, the rokuyo and the Japanese lucky days or the Korean
// son-eomneun nal, are found as day notes: each one's every day of this year and the next, by date.
TEST(SearchModel, dayNotesAreFoundByDate)
{
    using VeltraneUI::LocalAlmanacCache;
    namespace LocalAlmanac = VeltraneUI::LocalAlmanac;
    struct NoteCase {
        const char* query;
        Language language;
        CalendarBasis basis;
        std::string title;
        std::function<bool(const CivilDate&)> isNoted;   // the days the day pane notes it on
    };
    LocalAlmanacCache& cache = LocalAlmanacCache::shared();
    const auto rokuyoIs = [&cache](CalendarCore::JapaneseAlmanac::Rokuyo rokuyo) {
        return [&cache, rokuyo](const CivilDate& day) { return LocalAlmanac::rokuyoOn(day, cache) == rokuyo; };
    };
    const std::vector<NoteCase> cases{
        {"大安", Language::ja, CalendarBasis::japan, "大安", rokuyoIs(CalendarCore::JapaneseAlmanac::Rokuyo::taian)},
        {"仏滅", Language::ja, CalendarBasis::japan, "仏滅", rokuyoIs(CalendarCore::JapaneseAlmanac::Rokuyo::butsumetsu)},
        {"taian", Language::en, CalendarBasis::japan, "Taian", rokuyoIs(CalendarCore::JapaneseAlmanac::Rokuyo::taian)},
        {"一粒万倍日", Language::ja, CalendarBasis::japan, "一粒万倍日",
         [&cache](const CivilDate& day) {
             const auto items = cache.kichijitsu(day.year, day.month, day.day);
             return std::ranges::find(items, CalendarCore::JapaneseAlmanac::Kichijitsu::ichiryuManbai) != items.end();
         }},
        {"손 없는 날", Language::ko, CalendarBasis::korea, "손 없는 날(이사하기 좋은 날)",
         [&cache](const CivilDate& day) { return LocalAlmanac::isSonEomneunNal(day, cache); }},
    };
    for (const NoteCase& row : cases) {
        SCOPED_TRACE(row.query);
        const SM::Output output = SM::search(QString::fromUtf8(row.query), SM::Corpus(), searchToday, row.language,
                                             row.basis, &VeltraneUI::LunarLookup::shared(row.basis));
        std::vector<CivilDate> expected;
        for (auto number = *CivilDate{2026, 1, 1}.dayNumber(); number <= *CivilDate{2027, 12, 31}.dayNumber(); ++number)
            if (const CivilDate day = *CivilDate::fromDayNumber(number); row.isNoted(day))
                expected.push_back(day);
        ASSERT_GT(expected.size(), 100u);
        std::vector<CivilDate> found;
        for (const SM::Result& result : output.inGroup(SM::Group::dayNote)) {
            EXPECT_EQ(result.title, row.title);
            found.push_back(*result.date);
        }
        EXPECT_EQ(found, expected);
    }
    // Not in other regions: the notes belong to the region's own reckoning.
    EXPECT_TRUE(SM::search(QStringLiteral("大安"), SM::Corpus(), searchToday, Language::ja, CalendarBasis::china,
                           &VeltraneUI::LunarLookup::shared(CalendarBasis::china))
                    .isEmpty());
}

// Each group stands together in the order the headings show them, and the holidays and day notes
// of a query that names several run by date.
TEST(SearchModel, groupsStandInOrderAndRunByDate)
{
    const auto holidays = [](const CivilDate& day) -> std::optional<VeltraneUI::HolidayMark> {
        // Two holidays whose names share a word, the later one first in the lookup's own table.
        VeltraneUI::HolidayMark mark;
        mark.dayIndex = 1;
        mark.dayCount = 1;
        if (day.month == 8 && day.day == 15)
            mark.names = {{"ko", "광복절"}};
        else if (day.month == 3 && day.day == 1)
            mark.names = {{"ko", "삼일절"}};
        else
            return std::nullopt;
        return mark;
    };
    const SM::Corpus corpus({searchEvent("00000000-0000-0000-0000-000000000009", "절 방문", {2026, 1, 2})}, {}, holidays);
    const SM::Output output = SM::search(QStringLiteral("절"), corpus, searchToday, Language::ko, CalendarBasis::korea,
                                         &VeltraneUI::LunarLookup::shared(CalendarBasis::korea));
    EXPECT_EQ(searchLines(SM::Output{output.inGroup(SM::Group::holiday), std::nullopt}),
              (std::vector<std::string>{"holiday 삼일절 2026-03-01", "holiday 광복절 2026-08-15", "holiday 삼일절 2027-03-01",
                                        "holiday 광복절 2027-08-15"}));
    std::vector<SM::Group> order;
    for (const SM::Result& result : output.results)
        if (order.empty() || order.back() != result.group)
            order.push_back(result.group);
    EXPECT_EQ(order, (std::vector<SM::Group>{SM::Group::festival, SM::Group::holiday, SM::Group::event}));
}

TEST(SearchModel, eventsAndRemindersMatchFoldedText)
{
    struct TitleCase {
        const char* name;
        const char* query;
        std::vector<std::string> lines;
    };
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
    for (const TitleCase& row : cases)
        EXPECT_EQ(searchLines(searchFor(row.query)), row.lines) << row.name;
    const SM::Output twice = searchFor("report");
    ASSERT_EQ(twice.results.size(), 2u);
    EXPECT_EQ(twice.results[0].id(), twice.results[1].id());
    EXPECT_NE(twice.results[0].eventID, twice.results[1].eventID);
    EXPECT_EQ(searchLines(searchFor("birthday", Language::en, false)), (std::vector<std::string>{"reminder Mum's birthday -"}));
    // A year in a title: the jump comes first, then the events.
    EXPECT_EQ(searchFor("2026").results.size(), 3u);
}

TEST(SearchModel, yearsOutsideTheRangeAreReportedAndEventsStillFound)
{
    const SM::Output far = searchFor("2150");
    EXPECT_EQ(far.outOfRangeYear, 2150);
    EXPECT_TRUE(far.isEmpty());
    const SM::Output early = searchFor("1900");
    EXPECT_EQ(early.outOfRangeYear, 1900);
    // Fullwidth digits are four digits but no year: nothing to jump to, and no range note.
    const SM::Output wide = searchFor("２０２６");
    EXPECT_FALSE(wide.outOfRangeYear);
    EXPECT_TRUE(wide.inGroup(SM::Group::dateJump).empty());
}

TEST(SearchModel, aTypedImpossibleDayIsNotOpened)
{
    const SM::Output output = searchFor("2026-02-31");
    ASSERT_EQ(output.results.size(), 1u);
    EXPECT_EQ(output.results[0].date, (CivilDate{2026, 2, 31}));
    EXPECT_FALSE(SM::openableDate(output.results[0]));
    EXPECT_EQ(SM::openableDate(searchFor("2026-02-28").results.at(0)), (CivilDate{2026, 2, 28}));
}

TEST(SearchText, foldsCaseWidthAndComposition)
{
    using VeltraneUI::SearchText::folded;
    EXPECT_EQ(folded(QStringLiteral("ＡＢＣ")), QStringLiteral("abc"));
    EXPECT_EQ(folded(QStringLiteral("ｶﾅ")), QStringLiteral("カナ"));
    EXPECT_EQ(folded(QStringLiteral("ΣΟΦΙΑ Ⅻ")), QStringLiteral("σοφια xii"));
    EXPECT_EQ(VeltraneUI::SearchText::trimmedOfSpaces(QStringLiteral("\u3000 a b\t")), QStringLiteral("a b"));
    EXPECT_EQ(VeltraneUI::SearchText::trimmedOfSpaces(QStringLiteral("\na ")), QStringLiteral("\na"));
}

} // namespace

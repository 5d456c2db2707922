#include "DayFinder/SearchModel.h"

#include "DayFinder/SearchText.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/SolarTermNames.h"
#include "Schedule/ReminderModel.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/LunarCalendar.h>
#include <CalendarCore/SolarTermCalculator.h>
#include <CalendarCore/TraditionalFestival.h>

#include <QRegularExpression>

#include <charconv>
#include <cstdio>
#include <utility>

namespace VeltraneUI::SearchModel {

namespace {

using CalendarCore::SolarTerm;
using CalendarCore::TraditionalFestival;

constexpr std::int64_t firstYear = 1901;
constexpr std::int64_t lastYear = 2100;
// A festival lies within this many days of its lunar year's first day.
constexpr int festivalWalkDays = 400;

struct FestivalLocalName {
    std::string_view ja;
    std::string_view ko;
};

// By festival, in their order.
constexpr std::array<FestivalLocalName, 12> festivalLocalNames{{
    {"除夕", "섣달그믐"}, {"春節", "춘절"}, {"元宵節", "원소절"}, {"竜抬頭", "용대두"},
    {"上巳", "상사"},     {"端午", "단오"}, {"七夕", "칠석"},     {"中元", "중원"},
    {"中秋", "중추"},     {"重陽", "중양"}, {"下元", "하원"},     {"臘八", "납팔"},
}};

std::string_view festivalName(TraditionalFestival festival, Language language) noexcept
{
    const FestivalLocalName& local = festivalLocalNames[static_cast<std::size_t>(festival)];
    switch (language) {
    case Language::zhHans: return CalendarCore::nameHans(festival);
    case Language::en: return CalendarCore::nameEnglish(festival);
    case Language::ja: return local.ja;
    case Language::ko: return local.ko;
    case Language::zhHant:
    case Language::zhHK: break;
    }
    return CalendarCore::nameHant(festival);
}

// English finds a term by its English name but lists it under the traditional Chinese one.
std::string_view termDisplayName(SolarTerm term, Language language) noexcept
{
    return language == Language::en ? CalendarCore::nameHant(term) : solarTermName(term, language);
}

std::string dayText(const CivilDate& date)
{
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));
    return text;
}

bool inRange(std::int64_t year) noexcept { return year >= firstYear && year <= lastYear; }

const QRegularExpression& yearPattern()
{
    // Four digits touching no other digit, then an optional 年 or 년.
    static const QRegularExpression pattern(QStringLiteral("(?<!\\d)\\d{4}(?!\\d)\\s*[年년]?"),
                                            QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

// The year of a matched text from its ASCII digits; none when a digit is of another script.
std::optional<std::int64_t> yearOf(const QString& matched)
{
    std::int64_t year = 0;
    int digits = 0;
    for (const QChar c : matched) {
        if (!c.isDigit())
            continue;
        if (c.unicode() < u'0' || c.unicode() > u'9')
            return std::nullopt;
        year = year * 10 + (c.unicode() - u'0');
        ++digits;
    }
    return digits == 4 ? std::optional(year) : std::nullopt;
}

// Year, month and day of a query such as "2026-3-5", "2026/03/05", "2026.3.5" or "2026 3 5".
std::optional<CivilDate> fullDate(const QString& query)
{
    static const QRegularExpression separators(QStringLiteral("[-/. ]"));
    std::vector<std::int64_t> numbers;
    for (const QString& piece : query.split(separators, Qt::SkipEmptyParts)) {
        const std::string text = piece.toStdString();
        std::int64_t value = 0;
        const char* const end = text.data() + text.size();
        const auto [stop, error] = std::from_chars(text.data(), end, value);
        if (error == std::errc() && stop == end)
            numbers.push_back(value);
    }
    if (numbers.size() != 3 || numbers[1] < 1 || numbers[1] > 12 || numbers[2] < 1 || numbers[2] > 31)
        return std::nullopt;
    return CivilDate{numbers[0], numbers[1], numbers[2]};
}

std::optional<SolarTerm> termNamed(const QString& rest)
{
    if (rest.isEmpty())
        return std::nullopt;
    for (const SolarTerm term : CalendarCore::EnumTraits<SolarTerm>::allCases)
        for (const std::string_view name : {CalendarCore::nameHant(term), CalendarCore::nameHans(term),
                                            CalendarCore::nameEnglish(term), CalendarCore::nameJapanese(term),
                                            CalendarCore::nameKorean(term)})
            if (!name.empty() && SearchText::equalsIgnoringCase(name, rest))
                return term;
    return std::nullopt;
}

std::optional<CivilDate> termDay(std::int64_t year, SolarTerm term, CalendarCore::CalendarBasis basis)
{
    try {
        return CalendarCore::SolarTermCalculator::date(year, term, basis);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<CivilDate> lunarNewYear(std::int64_t lunarYear, CalendarCore::CalendarBasis basis)
{
    try {
        return CalendarCore::LunarCalendar::gregorianDate(lunarYear, 1, false, 1, basis);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool isFestival(const CivilDate& day, TraditionalFestival festival, CalendarCore::CalendarBasis basis)
{
    return CalendarCore::traditionalFestivalOn(day, false, basis) == festival;
}

// The first day from lunar year Y's first day on that is the festival; the festival's lunar date
// is tried first, which is that day whenever the year has it.
std::optional<CivilDate> festivalDay(TraditionalFestival festival, std::int64_t lunarYear, CalendarCore::CalendarBasis basis)
{
    const auto start = lunarNewYear(lunarYear, basis);
    if (!start)
        return std::nullopt;
    const std::int64_t first = *start->dayNumber();
    std::optional<CivilDate> likely;
    if (festival == TraditionalFestival::chineseNewYearEve) {
        if (const auto next = lunarNewYear(lunarYear + 1, basis))
            likely = CivilDate::fromDayNumber(*next->dayNumber() - 1);
    } else {
        static constexpr std::array<std::pair<int, int>, 12> lunarDays{{
            {12, 30}, {1, 1}, {1, 15}, {2, 2}, {3, 3}, {5, 5}, {7, 7}, {7, 15}, {8, 15}, {9, 9}, {10, 15}, {12, 8},
        }};
        const auto [month, day] = lunarDays[static_cast<std::size_t>(festival)];
        try {
            likely = CalendarCore::LunarCalendar::gregorianDate(lunarYear, month, false, day, basis);
        } catch (const std::exception&) {
            likely.reset();
        }
    }
    if (likely && *likely->dayNumber() >= first && *likely->dayNumber() < first + festivalWalkDays
        && isFestival(*likely, festival, basis)) {
        // No earlier day of the walk can be it: a festival comes once in a lunar year.
        return likely;
    }
    for (int offset = 0; offset < festivalWalkDays; ++offset) {
        const CivilDate day = *CivilDate::fromDayNumber(first + offset);
        if (isFestival(day, festival, basis))
            return day;
    }
    return std::nullopt;
}

// The years a term or festival is listed for: the typed one, or this year and the next.
std::vector<std::int64_t> listedYears(std::optional<std::int64_t> typed, const CivilDate& today)
{
    std::vector<std::int64_t> years = typed ? std::vector<std::int64_t>{*typed} : std::vector<std::int64_t>{today.year, today.year + 1};
    std::erase_if(years, [](std::int64_t year) { return !inRange(year); });
    return years;
}

// The places in `entries` whose folded title holds `foldedQuery`.
std::vector<std::uint32_t> matchingEntries(const std::vector<Corpus::Entry>& entries, const QString& foldedQuery)
{
    std::vector<std::uint32_t> matches;
    matches.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        if (SearchText::contains(entries[i].folded, foldedQuery))
            matches.push_back(static_cast<std::uint32_t>(i));
    return matches;
}

void addEventsAndReminders(std::vector<Result>& results, const QString& foldedQuery, const Corpus& corpus,
                           const CivilDate& today, LunarLookup* lookup)
{
    // Matched first, so that every title matching a short query is copied once into a vector that grows once.
    const std::vector<std::uint32_t> events = matchingEntries(corpus.eventEntries(), foldedQuery);
    const std::vector<std::uint32_t> reminders = matchingEntries(corpus.reminderEntries(), foldedQuery);
    results.reserve(results.size() + events.size() + reminders.size());
    const std::vector<Result>& eventResults = corpus.eventResults();
    for (const std::uint32_t i : events)
        results.push_back(eventResults[i]);
    const auto& rules = corpus.reminders();
    const auto& reminderEntries = corpus.reminderEntries();
    for (const std::uint32_t i : reminders) {
        std::optional<CivilDate> next;
        if (lookup) {
            const std::vector<CivilDate> targets = ReminderModel::upcomingTargets(rules[i], today, 1, *lookup);
            if (!targets.empty())
                next = targets.front();
        }
        results.push_back({.group = Group::reminder, .title = reminderEntries[i].title, .date = next,
                           .eventID = std::nullopt, .reminderID = rules[i].id});
    }
}

} // namespace

std::string_view rawValue(Group group) noexcept
{
    switch (group) {
    case Group::dateJump: return "dateJump";
    case Group::solarTerm: return "solarTerm";
    case Group::festival: return "festival";
    case Group::event: return "event";
    case Group::reminder: return "reminder";
    }
    return "dateJump";
}

std::string Result::id() const
{
    return std::string(rawValue(group)) + ":" + title + ":" + (date ? dayText(*date) : std::string());
}

std::vector<Result> Output::inGroup(Group group) const
{
    std::vector<Result> inGroup;
    for (const Result& result : results)
        if (result.group == group)
            inGroup.push_back(result);
    return inGroup;
}

Corpus::Corpus(std::vector<EventItem> events, std::vector<ReminderRule> reminders)
    : m_events(std::move(events)), m_reminders(std::move(reminders))
{
    m_eventEntries.reserve(m_events.size());
    m_eventResults.reserve(m_events.size());
    for (const EventItem& event : m_events) {
        std::string title = event.trimmedTitle();
        QString folded = SearchText::folded(title);
        m_eventResults.push_back({.group = Group::event, .title = title, .date = event.start, .eventID = event.id,
                                  .reminderID = std::nullopt});
        m_eventEntries.push_back({std::move(title), std::move(folded)});
    }
    m_reminderEntries.reserve(m_reminders.size());
    for (const ReminderRule& rule : m_reminders) {
        std::string title = rule.trimmedTitle();
        QString folded = SearchText::folded(title);
        m_reminderEntries.push_back({std::move(title), std::move(folded)});
    }
}

Output search(const QString& query, const Corpus& corpus, const CivilDate& today, Language language,
              CalendarCore::CalendarBasis basis, LunarLookup* lookup)
{
    Output output;
    const QString q = SearchText::trimmedOfSpaces(query);
    if (q.isEmpty())
        return output;

    std::optional<std::int64_t> year;
    bool yearMatched = false;
    QString rest = q;
    if (const QRegularExpressionMatch match = yearPattern().match(q); match.hasMatch()) {
        yearMatched = true;
        year = yearOf(match.captured(0));
        rest = SearchText::trimmedOfSpaces(QString(q).remove(match.capturedStart(0), match.capturedLength(0)));
    }
    const std::optional<SolarTerm> term = termNamed(rest);
    const QString foldedQuery = SearchText::folded(q);

    if (year && !inRange(*year)) {
        addEventsAndReminders(output.results, foldedQuery, corpus, today, lookup);
        output.outOfRangeYear = year;
        return output;
    }

    const std::optional<CivilDate> typedDate = fullDate(q);
    const std::optional<std::int64_t> jumpYear = typedDate ? std::optional(typedDate->year) : year;
    if ((typedDate || (yearMatched && year)) && jumpYear && inRange(*jumpYear)) {
        const CivilDate jump = typedDate ? *typedDate : CivilDate{*jumpYear, 1, 1};
        output.results.push_back({.group = Group::dateJump, .title = dayText(jump), .date = jump,
                                  .eventID = std::nullopt, .reminderID = std::nullopt});
    }

    if (term)
        for (const std::int64_t y : listedYears(year, today))
            if (const auto day = termDay(y, *term, basis))
                output.results.push_back({.group = Group::solarTerm, .title = std::string(termDisplayName(*term, language)),
                                          .date = *day, .eventID = std::nullopt, .reminderID = std::nullopt});

    if (!rest.isEmpty()) {
        const QString foldedRest = SearchText::folded(rest);
        for (const TraditionalFestival festival : CalendarCore::EnumTraits<TraditionalFestival>::allCases) {
            const std::string_view name = festivalName(festival, language);
            if (!SearchText::contains(SearchText::folded(name), foldedRest))
                continue;
            for (const std::int64_t y : listedYears(year, today))
                if (const auto day = festivalDay(festival, y, basis))
                    output.results.push_back({.group = Group::festival, .title = std::string(name), .date = *day,
                                              .eventID = std::nullopt, .reminderID = std::nullopt});
        }
    }

    addEventsAndReminders(output.results, foldedQuery, corpus, today, lookup);
    return output;
}

Output search(const QString& query, const std::vector<EventItem>& events, const CivilDate& today, Language language,
              CalendarCore::CalendarBasis basis, const std::vector<ReminderRule>& reminders, LunarLookup* lookup)
{
    return search(query, Corpus(events, reminders), today, language, basis, lookup);
}

std::optional<CivilDate> openableDate(const Result& result)
{
    if (!result.date || !result.date->ok() || !inRange(result.date->year))
        return std::nullopt;
    return result.date;
}

} // namespace VeltraneUI::SearchModel

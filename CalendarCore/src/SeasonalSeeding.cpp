#include "SeasonalSeeding.h"

#include "CalendarCore/CalendarBasis.h"
#include "CalendarCore/ClosedRange.h"
#include "CalendarCore/SolarTermCalculator.h"

#include "PerYearMemo.h"
#include "WordMoves.h"

#include <cmath>
#include <string>

namespace CalendarCore::SeasonalSeeding {

namespace {

namespace Moves = CalendarCore::Detail;

constexpr ClosedRange termYears{1901, 2100};

struct TermDay {
    std::int64_t dayNumber = 0;
    CivilMoment civil;   // at UTC+8
};

using YearTerms = std::array<TermDay, 24>;

YearTerms computeYearTerms(std::int64_t year)
{
    YearTerms terms{};
    for (const SolarTerm term : allCases<SolarTerm>) {
        const CivilMoment civil = SolarTermCalculator::civilInstant(year, term, CalendarBasis::china);   // UTC+8
        terms[static_cast<std::size_t>(rawValue(term))] = {*civil.date().dayNumber(), civil};   // a day of 1900...2101
    }
    return terms;
}

// The searches run for every almanac day, and each would take 24 or 48 term days: each year's are
// worked out once per process.
const YearTerms& yearTerms(std::int64_t year)   // year in termYears
{
    static CalendarCore::Detail::PerYearMemo<YearTerms, termYears.lowerBound, termYears.upperBound> memo;
    return memo.get(year, computeYearTerms);
}

struct Found {
    SolarTerm term;
    const TermDay* day;
};

// The candidate with the smallest day number over the date's year and the next, terms scanned in
// raw-value order; the first scanned stays on a tie. A candidate lies after the date (or on it, with
// onOrAfter).
template <std::size_t N>
std::optional<Found> search(CivilDate date,
                            const std::array<SolarTerm, N>& terms, bool onOrAfter) noexcept
{
    const auto [year, month, day] = date;
    // Dates far outside the term years meet no term; the bounds also keep the day arithmetic finite.
    if (year < termYears.lowerBound - 1 || year > termYears.upperBound || month < -1200 || month > 1200 ||
        day < -100000 || day > 100000)
        return std::nullopt;
    const std::int64_t dayNumber = *date.dayNumber();   // components bounded above
    std::optional<Found> best;
    for (const std::int64_t y : {year, year + 1}) {
        if (!termYears.contains(y))
            continue;
        const YearTerms& days = yearTerms(y);
        for (const SolarTerm term : terms) {
            const TermDay& candidate = days[static_cast<std::size_t>(rawValue(term))];
            const bool after = onOrAfter ? candidate.dayNumber >= dayNumber : candidate.dayNumber > dayNumber;
            if (after && (!best || candidate.dayNumber < best->day->dayNumber))
                best = Found{term, &candidate};
        }
    }
    return best;
}

} // namespace

std::int64_t daysToNextSeasonStart(CivilDate date) noexcept
{
    const auto found = search(date, seasonStartTerms, true);
    return found ? found->day->dayNumber - *date.dayNumber() : 99;   // a date near a term year
}

std::int64_t nextSolarTermIndex(CivilDate date) noexcept
{
    const auto found = search(date, allCases<SolarTerm>, false);
    return found ? rawValue(found->term) : 0;
}

std::optional<TermMoment> nextSolarTerm(CivilDate date) noexcept
{
    const auto found = search(date, allCases<SolarTerm>, false);
    if (!found)
        return std::nullopt;
    const CivilMoment& civil = found->day->civil;
    return TermMoment{found->term, civil.year, civil.month, civil.day, civil.hour};
}

void apply(std::string_view officer, std::string_view dayBranch, std::int64_t lunarDay, LunarMonthLength length,
           std::int64_t nextTerm, WordSet& good, WordSet& bad, TriggerKey key, RuleTrace::Recorder& trace)
{
    using RuleTrace::Rule;
    using Kind = RuleTrace::Subject::Kind;
    const bool hunts = Detail::holds(huntingOfficers, officer);
    const Moves::SubjectRef officerSubject{Kind::officer, officer};
    const auto favour = [&](std::initializer_list<std::string_view> words, Rule rule, Moves::SubjectRef subject) {
        Moves::addWords(good, RuleTrace::Side::auspicious, words, rule, subject, trace);
    };
    const auto forbid = [&](std::initializer_list<std::string_view> words, Rule rule, Moves::SubjectRef subject) {
        Moves::addWords(bad, RuleTrace::Side::inauspicious, words, rule, subject, trace);
    };

    if (hunts && nextTerm >= 4 && nextTerm <= 8)   // awakening of insects ... start of summer
        favour({"取魚"}, Rule::c11Fishing, officerSubject);
    const bool winter = nextTerm >= 20 || (nextTerm >= 0 && nextTerm <= 2);   // start of winter ... start of spring
    if (hunts && winter && nextTerm <= 23)
        favour({"畋獵"}, Rule::c11Hunting, officerSubject);
    const bool fellingSeason = (nextTerm >= 21 && nextTerm <= 23) || (nextTerm >= 0 && nextTerm <= 2);
    if (fellingSeason) {
        if (officer == "危")
            favour({"伐木"}, Rule::c11Felling, {Kind::officer, "危"});
        else if (key != TriggerKey::cnlunarCompat && (dayBranch == "午" || dayBranch == "申"))
            favour({"伐木"}, Rule::c11Felling, {Kind::dayPillar, dayBranch});
    }

    // The lunar day's text is built only for a step.
    const std::string dayText = trace.enabled ? std::to_string(lunarDay) : std::string();
    const Moves::SubjectRef daySubject{Kind::lunarDay, dayText};
    if (Detail::holds(nailDays, lunarDay))
        forbid({"整手足甲"}, Rule::c11Nails, daySubject);
    if (Detail::holds(groomingDays, lunarDay))
        forbid({"整容", "剃頭"}, Rule::c11Grooming, daySubject);
    if (const auto phase = moonPhase(lunarDay, length))
        forbid({"求醫療病"}, Rule::c11Medicine, {Kind::moonPhase, rawValue(*phase)});
    else if (lunarDay == 15)
        forbid({"求醫療病"}, Rule::c11Medicine, {Kind::lunarDay, "15"});
}

void apply(std::string_view officer, std::string_view dayBranch, std::int64_t lunarDay, LunarMonthLength length,
           std::int64_t nextTerm, WordSet& good, WordSet& bad, TriggerKey key)
{
    RuleTrace::Recorder trace{.enabled = false, .steps = {}};
    apply(officer, dayBranch, lunarDay, length, nextTerm, good, bad, key, trace);
}

} // namespace CalendarCore::SeasonalSeeding

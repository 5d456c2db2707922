#include "SeasonalSeeding.h"

#include "CalendarCore/ClosedRange.h"
#include "CalendarCore/SolarTermCalculator.h"

#include "WordMoves.h"

#include <cmath>
#include <mutex>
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

std::int64_t dayNumberOf(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    return static_cast<std::int64_t>(std::floor(SolarTermCalculator::julianDay(year, month, static_cast<double>(day)) + 0.5));
}

YearTerms computeYearTerms(std::int64_t year) noexcept
{
    YearTerms terms{};
    for (const SolarTerm term : allCases<SolarTerm>) {
        const auto t = rawValue(term);
        const double longitude = static_cast<double>((15 * t + 285) % 360);   // t in [0, 23]
        const double jde = SolarTermCalculator::termJDE(year, longitude);
        const CivilMoment tt = SolarTermCalculator::gregorian(jde);
        const double local = jde - SolarTermCalculator::deltaT(tt.year, tt.month) / 86400.0 + 1.0 / 3.0;   // UTC+8
        const CivilMoment civil = SolarTermCalculator::gregorian(local);
        terms[static_cast<std::size_t>(t)] = {dayNumberOf(civil.year, civil.month, civil.day), civil};
    }
    return terms;
}

// The searches run for every almanac day, and each would take 24 or 48 term instants: each year's
// are computed once per process. A filled year never changes.
const YearTerms& yearTerms(std::int64_t year) noexcept   // year in termYears
{
    static constexpr auto count = static_cast<std::size_t>(termYears.upperBound - termYears.lowerBound + 1);
    static std::array<std::once_flag, count> once;
    static std::array<YearTerms, count> terms;
    const auto slot = static_cast<std::size_t>(year - termYears.lowerBound);
    std::call_once(once[slot], [&] { terms[slot] = computeYearTerms(year); });
    return terms[slot];
}

struct Found {
    SolarTerm term;
    const TermDay* day;
};

// The candidate with the smallest day number over the date's year and the next, terms scanned in
// raw-value order; the first scanned stays on a tie. A candidate lies after the date (or on it, with
// onOrAfter).
template <std::size_t N>
std::optional<Found> search(std::int64_t year, std::int64_t month, std::int64_t day,
                            const std::array<SolarTerm, N>& terms, bool onOrAfter) noexcept
{
    // Dates far outside the term years meet no term; the bounds also keep the day arithmetic finite.
    if (year < termYears.lowerBound - 1 || year > termYears.upperBound || month < -1200 || month > 1200 ||
        day < -100000 || day > 100000)
        return std::nullopt;
    const std::int64_t date = dayNumberOf(year, month, day);
    std::optional<Found> best;
    for (const std::int64_t y : {year, year + 1}) {
        if (!termYears.contains(y))
            continue;
        const YearTerms& days = yearTerms(y);
        for (const SolarTerm term : terms) {
            const TermDay& candidate = days[static_cast<std::size_t>(rawValue(term))];
            const bool after = onOrAfter ? candidate.dayNumber >= date : candidate.dayNumber > date;
            if (after && (!best || candidate.dayNumber < best->day->dayNumber))
                best = Found{term, &candidate};
        }
    }
    return best;
}

} // namespace

std::int64_t daysToNextSeasonStart(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    const auto found = search(year, month, day, seasonStartTerms, true);
    return found ? found->day->dayNumber - dayNumberOf(year, month, day) : 99;
}

std::int64_t nextSolarTermIndex(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    const auto found = search(year, month, day, allCases<SolarTerm>, false);
    return found ? rawValue(found->term) : 0;
}

std::optional<TermMoment> nextSolarTerm(std::int64_t year, std::int64_t month, std::int64_t day) noexcept
{
    const auto found = search(year, month, day, allCases<SolarTerm>, false);
    if (!found)
        return std::nullopt;
    const CivilMoment& civil = found->day->civil;
    return TermMoment{found->term, civil.year, civil.month, civil.day, civil.hour};
}

void apply(std::string_view officer, std::string_view dayBranch, std::int64_t lunarDay, bool isLongMonth,
           std::int64_t nextTerm, WordSet& good, WordSet& bad, bool compat,
           RuleTrace::Recorder& trace)
{
    using RuleTrace::Rule;
    using Kind = RuleTrace::Subject::Kind;
    const bool hunts = Detail::holds(huntingOfficers, officer);
    const Moves::SubjectRef officerSubject{Kind::officer, officer};
    const auto add = [&](WordSet& side, bool auspicious, std::initializer_list<std::string_view> words,
                         Rule rule, Moves::SubjectRef subject) {
        Moves::addWords(side, auspicious, words, rule, subject, trace);
    };

    if (hunts && nextTerm >= 4 && nextTerm <= 8)   // awakening of insects ... start of summer
        add(good, true, {"取魚"}, Rule::c11Fishing, officerSubject);
    const bool winter = nextTerm >= 20 || (nextTerm >= 0 && nextTerm <= 2);   // start of winter ... start of spring
    if (hunts && winter && nextTerm <= 23)
        add(good, true, {"畋獵"}, Rule::c11Hunting, officerSubject);
    const bool fellingSeason = (nextTerm >= 21 && nextTerm <= 23) || (nextTerm >= 0 && nextTerm <= 2);
    if (fellingSeason) {
        if (officer == "危")
            add(good, true, {"伐木"}, Rule::c11Felling, {Kind::officer, "危"});
        else if (!compat && (dayBranch == "午" || dayBranch == "申"))
            add(good, true, {"伐木"}, Rule::c11Felling, {Kind::dayPillar, dayBranch});
    }

    // The lunar day's text is built only for a step.
    const std::string dayText = trace.enabled ? std::to_string(lunarDay) : std::string();
    const Moves::SubjectRef daySubject{Kind::lunarDay, dayText};
    if (Detail::holds(nailDays, lunarDay))
        add(bad, false, {"整手足甲"}, Rule::c11Nails, daySubject);
    if (Detail::holds(groomingDays, lunarDay))
        add(bad, false, {"整容", "剃頭"}, Rule::c11Grooming, daySubject);
    if (const auto phase = moonPhase(lunarDay, isLongMonth))
        add(bad, false, {"求醫療病"}, Rule::c11Medicine, {Kind::moonPhase, rawValue(*phase)});
    else if (lunarDay == 15)
        add(bad, false, {"求醫療病"}, Rule::c11Medicine, {Kind::lunarDay, "15"});
}

void apply(std::string_view officer, std::string_view dayBranch, std::int64_t lunarDay, bool isLongMonth,
           std::int64_t nextTerm, WordSet& good, WordSet& bad, bool compat)
{
    RuleTrace::Recorder trace{.enabled = false, .steps = {}};
    apply(officer, dayBranch, lunarDay, isLongMonth, nextTerm, good, bad, compat, trace);
}

} // namespace CalendarCore::SeasonalSeeding

#include "CalendarCore/AstronomicalEvent.h"

#include "CalendarCore/HashCombine.h"
#include "CalendarCore/CivilTime.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CalendarCore/TimeZone.h"

#include <algorithm>
#include <optional>

namespace CalendarCore::AstronomicalEvent {

namespace {

void appendSeasons(std::int64_t year, std::vector<Occurrence>& list)
{
    for (const auto& [term, detail] : seasonTerms) {
        const CivilDate date = SolarTermCalculator::date(year, term, CalendarBasis::china);
        list.push_back({Kind::solsticesAndEquinoxes, date.year, date.month, date.day, detail});
    }
}

void appendMoons(std::int64_t year, const Kinds& kinds, const TimeZone& timeZone, std::vector<Occurrence>& list)
{
    const bool wantsSupermoons = kinds.contains(Kind::supermoon);
    const bool wantsPhases = kinds.contains(Kind::newAndFullMoon);
    // A day either side of the year in TT, so that every zone's civil year is covered.
    const double start = SolarTermCalculator::julianDay(year, 1, 1.0) + SolarTermCalculator::deltaT(year, 1) / 86400.0 - 1.0;
    const double end =
        SolarTermCalculator::julianDay(year + 1, 1, 1.0) + SolarTermCalculator::deltaT(year + 1, 1) / 86400.0 + 1.0;
    for (const auto& [phase, detail] : moonPhases) {
        for (double t = LunarPhaseAngle::next(phase, start); t < end; t = LunarPhaseAngle::next(phase, t)) {
            const std::optional<CivilDate> local = CivilTime::civil(t, timeZone);
            if (!local || local->year != year)
                continue;
            if (phase == LunarPhaseAngle::Phase::fullMoon && wantsSupermoons && LunarPhaseAngle::isSupermoon(t))
                list.push_back({Kind::supermoon, year, local->month, local->day, Detail::supermoon});
            else if (wantsPhases)
                list.push_back({Kind::newAndFullMoon, year, local->month, local->day, detail});
        }
    }
}

} // namespace

std::string Occurrence::id() const
{
    return std::string(rawValue(kind)) + "-" + std::to_string(year) + "-" + std::to_string(month) + "-" +
           std::to_string(day) + "-" + std::string(rawValue(detail));
}

bool occurrenceOrder(const Occurrence& a, const Occurrence& b) noexcept
{
    if (a.year != b.year)
        return a.year < b.year;
    if (a.month != b.month)
        return a.month < b.month;
    if (a.day != b.day)
        return a.day < b.day;
    return rawValue(a.detail) < rawValue(b.detail);
}

std::vector<Occurrence> occurrences(std::int64_t year, const Kinds& kinds, const TimeZone& timeZone)
{
    std::vector<Occurrence> list;
    if (!SolarTermCalculator::supportedYears.contains(year))
        return list;
    if (kinds.contains(Kind::solsticesAndEquinoxes))
        appendSeasons(year, list);
    if (kinds.contains(Kind::newAndFullMoon) || kinds.contains(Kind::supermoon))
        appendMoons(year, kinds, timeZone, list);
    std::ranges::sort(list, occurrenceOrder);
    return list;
}

} // namespace CalendarCore::AstronomicalEvent

std::size_t std::hash<CalendarCore::AstronomicalEvent::Occurrence>::operator()(
    const CalendarCore::AstronomicalEvent::Occurrence& occurrence) const noexcept
{
    using CalendarCore::hashCombine;
    std::size_t seed = 0;
    hashCombine(seed, std::hash<std::string_view>{}(CalendarCore::rawValue(occurrence.kind)));
    hashCombine(seed, std::hash<std::int64_t>{}(occurrence.year));
    hashCombine(seed, std::hash<std::int64_t>{}(occurrence.month));
    hashCombine(seed, std::hash<std::int64_t>{}(occurrence.day));
    hashCombine(seed, std::hash<std::string_view>{}(CalendarCore::rawValue(occurrence.detail)));
    return seed;
}

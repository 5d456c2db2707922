#include "CalendarCore/AstronomicalEvent.h"

#include "CivilTime.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "CalendarCore/TimeZone.h"
#include "HashCombine.h"

#include <algorithm>
#include <charconv>
#include <optional>

namespace CalendarCore::AstronomicalEvent {

namespace {

// The integers of a "YYYY-MM-DD" text: pieces between dashes, empty ones dropped, unreadable
// ones skipped; a date only when exactly three remain.
[[nodiscard]] std::optional<std::array<std::int64_t, 3>> dateParts(std::string_view text)
{
    std::vector<std::int64_t> numbers;
    while (!text.empty()) {
        const std::size_t dash = text.find('-');
        const std::string_view piece = text.substr(0, dash);
        std::int64_t value = 0;
        const auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
        if (!piece.empty() && error == std::errc{} && end == piece.data() + piece.size())
            numbers.push_back(value);
        text = dash == std::string_view::npos ? std::string_view{} : text.substr(dash + 1);
    }
    if (numbers.size() != 3)
        return std::nullopt;
    return std::array{numbers[0], numbers[1], numbers[2]};
}

void appendSeasons(std::int64_t year, std::vector<Occurrence>& list)
{
    for (const auto& [term, detail] : seasonTerms) {
        if (const auto parts = dateParts(SolarTermCalculator::date(year, term, CalendarBasis::china)))
            list.push_back({Kind::solsticesAndEquinoxes, (*parts)[0], (*parts)[1], (*parts)[2], detail});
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
            const std::optional<YearMonthDay> local = CivilTime::civil(t, timeZone);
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

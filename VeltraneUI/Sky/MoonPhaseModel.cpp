#include "Sky/MoonPhaseModel.h"

#include "Foundation/LocalizedText.h"

#include <CalendarCore/CivilTime.h>
#include <CalendarCore/HashCombine.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <tuple>

namespace VeltraneUI {

namespace {

namespace Moon = CalendarCore::LunarPhaseAngle;

// LunarPhaseAngle::next looks beyond its argument by this much.
constexpr double searchLeadDays = 0.05;

bool listedYear(const CalendarCore::CivilDate& date) noexcept
{
    return CalendarCore::SolarTermCalculator::supportedYears.contains(date.year);
}

double noonElongation(const CalendarCore::CivilDate& date, const CalendarCore::TimeZone& timeZone)
{
    return Moon::elongation(CalendarCore::CivilTime::ttNoon(date, timeZone));
}

std::int64_t forecastLength(std::int64_t days) noexcept
{
    return days >= 2 ? days : 1;
}

} // namespace

std::string MoonPhaseModel::DayPhase::id() const
{
    return date.description();
}

std::string MoonPhaseModel::NextPhase::id() const
{
    return std::to_string(CalendarCore::rawValue(phase));
}

double MoonPhaseModel::roundedAge(double ageDays) noexcept
{
    return std::round(ageDays * 10) / 10;
}

MoonPhaseModel::Shape MoonPhaseModel::shape(const CivilDate& date, const CalendarCore::TimeZone& timeZone,
                                            double elongationDegrees)
{
    // The nearest principal phase; the earlier one wins a tie.
    Phase nearest = Phase::newMoon;
    double nearestDistance = 360;
    for (const Phase candidate : CalendarCore::allCases<Phase>) {
        double distance = std::fabs(elongationDegrees - Moon::degrees(candidate));
        if (distance > 180)
            distance = 360 - distance;
        if (distance < nearestDistance) {
            nearest = candidate;
            nearestDistance = distance;
        }
    }
    if (nearestDistance <= principalWindowDegrees) {
        // From 0.05 day before the local start of the day: an instant just before midnight is found
        // and then dated to the day before, so it cannot be missed or misdated.
        const double start = CalendarCore::CivilTime::ttStartOfDay(date, timeZone) - 2 * searchLeadDays;
        const auto local = CalendarCore::CivilTime::civil(Moon::next(nearest, start), timeZone);
        if (local && local->year == date.year && local->month == date.month && local->day == date.day) {
            switch (nearest) {
            case Phase::newMoon: return Shape::newMoon;
            case Phase::firstQuarter: return Shape::firstQuarter;
            case Phase::fullMoon: return Shape::fullMoon;
            case Phase::lastQuarter: return Shape::lastQuarter;
            }
        }
    }
    if (elongationDegrees < 90)
        return Shape::waxingCrescent;
    if (elongationDegrees < 180)
        return Shape::waxingGibbous;
    if (elongationDegrees < 270)
        return Shape::waningGibbous;
    return Shape::waningCrescent;
}

MoonPhaseModel::DayPhase MoonPhaseModel::phase(const CivilDate& date, const CalendarCore::TimeZone& timeZone)
{
    const double elongationDegrees = noonElongation(date, timeZone);
    const auto lit = Moon::ageAndIlluminationAtElongation(elongationDegrees);
    return {
        .date = date,
        .shape = shape(date, timeZone, elongationDegrees),
        .age = roundedAge(lit.age),
        .illumination = lit.illumination,
    };
}

std::vector<MoonPhaseModel::NextPhase> MoonPhaseModel::nextPhases(const CivilDate& date,
                                                                  const CalendarCore::TimeZone& timeZone)
{
    // From the local start of the day, so that a phase at any hour of the day is the one listed,
    // as the day's own shape shows it.
    const double start = CalendarCore::CivilTime::ttStartOfDay(date, timeZone) - searchLeadDays;
    std::vector<NextPhase> list;
    for (const Phase candidate : CalendarCore::allCases<Phase>) {
        const auto local = CalendarCore::CivilTime::civil(Moon::next(candidate, start), timeZone);
        if (local && listedYear(*local))
            list.push_back({candidate, *local});
    }
    std::ranges::stable_sort(list, [](const NextPhase& a, const NextPhase& b) {
        return std::tie(a.date.year, a.date.month, a.date.day) < std::tie(b.date.year, b.date.month, b.date.day);
    });
    return list;
}

std::vector<CalendarCore::CivilDate> MoonPhaseModel::forecastDates(const CivilDate& start, std::int64_t days)
{
    std::vector<CivilDate> dates;
    const std::int64_t count = forecastLength(days);
    for (std::int64_t i = 1; i <= count; ++i) {
        const auto date = CivilDate::shifted(start.year, start.month, start.day, i);
        if (!date || !listedYear(*date))
            break;   // days only move on: once past 2100, every later one is too
        dates.push_back(*date);
    }
    return dates;
}

std::vector<MoonPhaseModel::DayPhase> MoonPhaseModel::forecast(const CivilDate& start, std::int64_t days,
                                                               const CalendarCore::TimeZone& timeZone)
{
    std::vector<DayPhase> list;
    for (const CivilDate& date : forecastDates(start, days))
        list.push_back(phase(date, timeZone));
    return list;
}

} // namespace VeltraneUI

std::size_t std::hash<VeltraneUI::MoonPhaseModel::DayPhase>::operator()(
    const VeltraneUI::MoonPhaseModel::DayPhase& day) const noexcept
{
    std::size_t seed = std::hash<CalendarCore::CivilDate>{}(day.date);
    CalendarCore::hashCombine(seed, std::hash<std::string_view>{}(CalendarCore::rawValue(day.shape)));
    CalendarCore::hashCombine(seed, std::hash<double>{}(day.age));
    CalendarCore::hashCombine(seed, std::hash<double>{}(day.illumination));
    return seed;
}

std::size_t std::hash<VeltraneUI::MoonPhaseModel::NextPhase>::operator()(
    const VeltraneUI::MoonPhaseModel::NextPhase& next) const noexcept
{
    std::size_t seed = std::hash<std::int64_t>{}(CalendarCore::rawValue(next.phase));
    CalendarCore::hashCombine(seed, std::hash<CalendarCore::CivilDate>{}(next.date));
    return seed;
}

namespace VeltraneUI::MoonPhaseModel {

namespace {

constexpr std::array<LocalizedText, 8> moonShapeNames{{
    {"朔（新月）", {}, "朔（新月）", "New moon", "新月", "삭(신월)"},
    {"蛾眉月", {}, "蛾眉月", "Waxing crescent", "三日月", "초승달"},
    {"上弦", {}, "上弦", "First quarter", "上弦", "상현"},
    {"盈凸月", {}, "盈凸月", "Waxing gibbous", "十三夜月", "상현망간의 달"},
    {"望（滿月）", {}, "望（满月）", "Full moon", "満月", "망(보름달)"},
    {"虧凸月", {}, "亏凸月", "Waning gibbous", "寝待月", "하현망간의 달"},
    {"下弦", {}, "下弦", "Last quarter", "下弦", "하현"},
    {"殘月", {}, "残月", "Waning crescent", "有明月", "그믐달"},
}};

constexpr LocalizedText moonPhaseNew{"朔", {}, "朔", "New moon", "新月", "삭"};
constexpr LocalizedText moonPhaseFirst{"上弦", {}, "上弦", "First quarter", "上弦", "상현"};
constexpr LocalizedText moonPhaseFull{"望", {}, "望", "Full moon", "満月", "망"};
constexpr LocalizedText moonPhaseLast{"下弦", {}, "下弦", "Last quarter", "下弦", "하현"};

} // namespace

std::string_view shapeName(Shape shape, Language language)
{
    return moonShapeNames[static_cast<std::size_t>(shape)](language);
}

std::string_view principalPhaseName(Phase phase, Language language)
{
    switch (phase) {
    case Phase::newMoon: return moonPhaseNew(language);
    case Phase::firstQuarter: return moonPhaseFirst(language);
    case Phase::fullMoon: return moonPhaseFull(language);
    case Phase::lastQuarter: return moonPhaseLast(language);
    }
    return moonPhaseNew(language);
}

} // namespace VeltraneUI::MoonPhaseModel

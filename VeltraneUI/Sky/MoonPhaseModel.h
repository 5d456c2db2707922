#pragma once

#include "Foundation/Language.h"

#include <CalendarCore/CivilDate.h>
#include <CalendarCore/EnumTraits.h>
#include <CalendarCore/LunarPhaseAngle.h>

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

// The Moon of a civil date seen from a time zone: its shape, age and lit fraction, the next
// principal phases and the days that follow. Pure functions; the astronomy is CalendarCore's.
// A day is judged at its local noon.
namespace VeltraneUI::MoonPhaseModel {

using CalendarCore::CivilDate;
using Phase = CalendarCore::LunarPhaseAngle::Phase;

// The eight shapes. A principal shape belongs to the local date of the phase's instant; every
// other day takes the quadrant of its noon elongation.
enum class Shape {
    newMoon,
    waxingCrescent,
    firstQuarter,
    waxingGibbous,
    fullMoon,
    waningGibbous,
    lastQuarter,
    waningCrescent,
};

struct DayPhase {
    CivilDate date;
    Shape shape = Shape::newMoon;
    double age = 0;            // days since new moon in tenths: 0.0...29.5
    double illumination = 0;   // lit fraction of the disc, 0...1, unrounded

    // "YYYY-MM-DD".
    [[nodiscard]] std::string id() const;

    friend bool operator==(const DayPhase&, const DayPhase&) = default;
};

struct NextPhase {
    Phase phase = Phase::newMoon;
    CivilDate date;   // the local date of the phase's instant

    // The phase's elongation in degrees as text: "0", "90", "180" or "270".
    [[nodiscard]] std::string id() const;

    friend bool operator==(const NextPhase&, const NextPhase&) = default;
};

// Within this many degrees of a principal phase, the day is checked for the phase's instant.
inline constexpr double principalWindowDegrees = 10.0;

// The Moon on `date`. No range check on the date.
[[nodiscard]] DayPhase phase(const CivilDate& date, const CalendarCore::TimeZone& timeZone);

// The next new moon, first quarter, full moon and last quarter from the local start of `date` on,
// each with its local date, ascending; a phase at any time of `date` itself is listed with `date`.
// Phases whose dates fall outside 1901...2100 are left out, so the list may be shorter than four.
[[nodiscard]] std::vector<NextPhase> nextPhases(const CivilDate& date, const CalendarCore::TimeZone& timeZone);

// The Moon on each of the `days` days after `start` (at least one day; `start` itself never),
// stopping at the end of 2100.
[[nodiscard]] std::vector<DayPhase> forecast(const CivilDate& start, std::int64_t days,
                                             const CalendarCore::TimeZone& timeZone);
// The dates of that forecast.
[[nodiscard]] std::vector<CivilDate> forecastDates(const CivilDate& start, std::int64_t days);

// An age in days to the tenth, halves away from zero: 12.25 is 12.3.
[[nodiscard]] double roundedAge(double ageDays) noexcept;

// The shape of `date` given its noon elongation in degrees, [0, 360).
[[nodiscard]] Shape shape(const CivilDate& date, const CalendarCore::TimeZone& timeZone, double elongationDegrees);

// The names the pages show for a shape and for a principal phase, in `language`.
[[nodiscard]] std::string_view shapeName(Shape shape, Language language);
[[nodiscard]] std::string_view principalPhaseName(Phase phase, Language language);

} // namespace VeltraneUI::MoonPhaseModel

template <>
struct CalendarCore::EnumTraits<VeltraneUI::MoonPhaseModel::Shape> {
    using Raw = std::string_view;
    using Shape = VeltraneUI::MoonPhaseModel::Shape;
    static constexpr std::array allCases{Shape::newMoon,       Shape::waxingCrescent, Shape::firstQuarter,
                                         Shape::waxingGibbous, Shape::fullMoon,       Shape::waningGibbous,
                                         Shape::lastQuarter,   Shape::waningCrescent};
    static constexpr Raw rawValue(Shape shape) noexcept
    {
        constexpr std::array<Raw, 8> names{"newMoon",       "waxingCrescent", "firstQuarter", "waxingGibbous",
                                           "fullMoon",      "waningGibbous",  "lastQuarter",  "waningCrescent"};
        return names[static_cast<std::size_t>(shape)];
    }
};
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::MoonPhaseModel::Shape>());

// Field by field, the shape by its raw value.
template <>
struct std::hash<VeltraneUI::MoonPhaseModel::DayPhase> {
    std::size_t operator()(const VeltraneUI::MoonPhaseModel::DayPhase& day) const noexcept;
};

template <>
struct std::hash<VeltraneUI::MoonPhaseModel::NextPhase> {
    std::size_t operator()(const VeltraneUI::MoonPhaseModel::NextPhase& next) const noexcept;
};

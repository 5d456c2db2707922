#pragma once

#include "CalendarCore/CivilDate.h"
#include "CalendarCore/EnumTraits.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <type_traits>

namespace CalendarCore {

// Sunrise, sunset and solar noon on a local clock by the classic hour-angle method, refined once
// per event, with the Sun's position of SolarTermCalculator.
namespace SunTimes {

// Altitude of the Sun's centre, in degrees, at which it rises and sets (refraction and radius).
inline constexpr double horizonAltitude = -0.8333;
// Its sine, which the computation uses.
inline constexpr double sinHorizonAltitude = -0.014543315936696236;

struct Times {
    enum class PolarState {
        normal,
        midnightSun,   // the Sun stays above the horizon altitude all day
        polarNight,    // the Sun stays below it
    };

    // Minutes after local midnight of the date, rounded half away from zero; below 0 or from 1440
    // on when the event falls on the previous or next local day. Absent unless polarState is normal.
    std::optional<std::int64_t> sunrise;
    std::optional<std::int64_t> sunset;
    std::int64_t solarNoon = 0;
    std::int64_t daylightMinutes = 0;   // 1440 for midnight sun, 0 for polar night
    PolarState polarState = PolarState::normal;

    friend constexpr bool operator==(const Times&, const Times&) = default;
};
static_assert(std::is_trivially_copyable_v<Times>);

// The day's times at a place. latitude in [-90, 90] and longitude in [-180, 180] degrees (north
// and east positive), utcOffsetMinutes the local clock's offset east of Greenwich on that date,
// within a day either way. The date is read leniently (days run on into the next month).
// Returns std::nullopt for coordinates or an offset that are out of range or not finite, and for a
// day outside SolarTermCalculator::deltaTYears, whose clock times the delta T model cannot give.
// Never throws.
[[nodiscard]] std::optional<Times> times(CivilDate date, double latitude,
                                         double longitude, std::int64_t utcOffsetMinutes) noexcept;

// Equation of time in minutes (apparent minus mean solar time) at a JDE, from the Sun's apparent
// longitude, the true obliquity and the Sun's mean longitude.
[[nodiscard]] double equationOfTimeMinutes(double julianDayTT) noexcept;

// True obliquity of the ecliptic in degrees at a JDE: Laskar's mean obliquity (Meeus 22.3) plus
// the four-term nutation in obliquity.
[[nodiscard]] double obliquity(double julianDayTT) noexcept;

} // namespace SunTimes

template <>
struct EnumTraits<SunTimes::Times::PolarState> {
    using Raw = std::string_view;
    using PolarState = SunTimes::Times::PolarState;
    static constexpr std::array allCases{PolarState::normal, PolarState::midnightSun, PolarState::polarNight};
    static constexpr Raw rawValue(PolarState state) noexcept
    {
        switch (state) {
        case PolarState::normal: return "normal";
        case PolarState::midnightSun: return "midnightSun";
        case PolarState::polarNight: return "polarNight";
        }
        return "normal";
    }
};
static_assert(rawValuesAreUnique<SunTimes::Times::PolarState>());

} // namespace CalendarCore

// Each optional as a presence flag and its value, then the integers, then the state's raw value.
template <>
struct std::hash<CalendarCore::SunTimes::Times> {
    std::size_t operator()(const CalendarCore::SunTimes::Times& times) const noexcept;
};

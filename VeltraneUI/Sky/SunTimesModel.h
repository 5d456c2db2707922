#pragma once

#include "Sky/City.h"

#include "Foundation/SunTimesText.h"

#include <CalendarCore/SunTimes.h>

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

// A city and a civil date to the record every sun display shows. Pure functions; the astronomy is
// CalendarCore::SunTimes, the clock arithmetic is in Foundation/SunTimesText.h.
namespace VeltraneUI::SunTimesModel {

using PolarState = CalendarCore::SunTimes::Times::PolarState;

// Times of one city on one date, in minutes after local midnight of `date` in the city's zone; not
// clamped, so a time on the day before is negative and one on the day after is 1440 or more.
struct CityTimes {
    std::string cityKey;
    CivilDate date;
    std::optional<std::int64_t> sunrise;   // none on a polar day or night
    std::optional<std::int64_t> sunset;
    std::int64_t solarNoon = 0;
    std::int64_t daylightMinutes = 0;      // 1440 on a polar day, 0 on a polar night
    PolarState polarState = PolarState::normal;
    std::int64_t utcOffsetMinutes = 0;     // the city's offset east of UTC at local noon of `date`

    [[nodiscard]] const std::string& id() const noexcept { return cityKey; }

    friend bool operator==(const CityTimes&, const CityTimes&) = default;
};

// The primary city's times on `date`. A date outside the years the sun model covers gives times
// without sunrise or sunset, polarState normal and daylight 0.
[[nodiscard]] CityTimes primary(const City& city, const CivilDate& date);

// The times of the first addedCityLimit cities, in list order; later cities are ignored.
[[nodiscard]] std::vector<CityTimes> additional(std::span<const City> cities, const CivilDate& date);

// Whether one more city may be added to `savedCount` saved ones.
[[nodiscard]] constexpr bool canAdd(std::size_t savedCount) noexcept { return savedCount < addedCityLimit; }

[[nodiscard]] std::int64_t utcOffsetMinutes(const City& city, const CivilDate& date);
// The city's offset minus the viewer's: positive when the city's clock is ahead.
[[nodiscard]] std::int64_t offsetDelta(const City& city, const CivilDate& date, std::int64_t viewerOffsetMinutes);

// Whether a polar day or night is among the records.
[[nodiscard]] bool showsPolarNote(std::span<const CityTimes> times) noexcept;

} // namespace VeltraneUI::SunTimesModel

// Every field, in declaration order.
template <>
struct std::hash<VeltraneUI::SunTimesModel::CityTimes> {
    std::size_t operator()(const VeltraneUI::SunTimesModel::CityTimes& times) const noexcept;
};

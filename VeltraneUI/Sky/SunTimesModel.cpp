#include "Sky/SunTimesModel.h"

#include <CalendarCore/HashCombine.h>

#include <algorithm>

namespace VeltraneUI {

SunTimesModel::CityTimes SunTimesModel::primary(const City& city, const CivilDate& date)
{
    const std::int64_t offset = utcOffsetMinutes(city, date);
    CityTimes record;
    record.cityKey = city.key;
    record.date = date;
    record.utcOffsetMinutes = offset;
    if (const auto times = CalendarCore::SunTimes::times(date, city.latitude, city.longitude, offset)) {
        record.sunrise = times->sunrise;
        record.sunset = times->sunset;
        record.solarNoon = times->solarNoon;
        record.daylightMinutes = times->daylightMinutes;
        record.polarState = times->polarState;
    }
    return record;
}

std::vector<SunTimesModel::CityTimes> SunTimesModel::additional(std::span<const City> cities, const CivilDate& date)
{
    std::vector<CityTimes> list;
    for (const City& city : cities.first(std::min(cities.size(), addedCityLimit)))
        list.push_back(primary(city, date));
    return list;
}

std::int64_t SunTimesModel::utcOffsetMinutes(const City& city, const CivilDate& date)
{
    return utcOffsetMinutes(city.timeZoneID, date);
}

std::int64_t SunTimesModel::offsetDelta(const City& city, const CivilDate& date, std::int64_t viewerOffsetMinutes)
{
    return utcOffsetMinutes(city, date) - viewerOffsetMinutes;
}

bool SunTimesModel::showsPolarNote(std::span<const CityTimes> times) noexcept
{
    return std::ranges::any_of(times, [](const CityTimes& record) { return record.polarState != PolarState::normal; });
}

} // namespace VeltraneUI

std::size_t std::hash<VeltraneUI::SunTimesModel::CityTimes>::operator()(
    const VeltraneUI::SunTimesModel::CityTimes& times) const noexcept
{
    std::size_t seed = std::hash<std::string>{}(times.cityKey);
    CalendarCore::hashCombine(seed, std::hash<CalendarCore::CivilDate>{}(times.date));
    CalendarCore::hashCombine(seed, std::hash<std::optional<std::int64_t>>{}(times.sunrise));
    CalendarCore::hashCombine(seed, std::hash<std::optional<std::int64_t>>{}(times.sunset));
    CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(times.solarNoon));
    CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(times.daylightMinutes));
    CalendarCore::hashCombine(seed, static_cast<std::size_t>(times.polarState));
    CalendarCore::hashCombine(seed, std::hash<std::int64_t>{}(times.utcOffsetMinutes));
    return seed;
}

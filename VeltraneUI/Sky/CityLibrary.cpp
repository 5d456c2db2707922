#include "Sky/CityLibrary.h"

#include <algorithm>
#include <cstddef>

namespace VeltraneUI {

namespace {

// The default city's key of each region code, in the codes' declared order.
constexpr std::array<std::string_view, 15> regionDefaultKeys{
    "taipei", "hongkong", "macau", "beijing", "singapore", "kualalumpur", "tokyo", "seoul",   // TW ... KR
    "newyork", "toronto", "london", "berlin", "paris", "madrid", "lisbon",                   // US ... PT
};
static_assert(regionDefaultKeys.size() == CalendarCore::allCases<RegionCode>.size());

} // namespace

const std::array<City, 21>& CityLibrary::all()
{
    // key, latitude and longitude (degrees north and east), IANA zone.
    static const std::array<City, 21> cities{{
        {"taipei",      25.033, 121.565,  "Asia/Taipei"},
        {"kaohsiung",   22.627, 120.302,  "Asia/Taipei"},
        {"hongkong",    22.302, 114.177,  "Asia/Hong_Kong"},
        {"macau",       22.199, 113.544,  "Asia/Macau"},
        {"singapore",    1.352, 103.82,   "Asia/Singapore"},
        {"kualalumpur",  3.139, 101.687,  "Asia/Kuala_Lumpur"},
        {"beijing",     39.904, 116.407,  "Asia/Shanghai"},
        {"shanghai",    31.23,  121.474,  "Asia/Shanghai"},
        {"tokyo",       35.682, 139.692,  "Asia/Tokyo"},
        {"osaka",       34.694, 135.502,  "Asia/Tokyo"},
        {"seoul",       37.566, 126.978,  "Asia/Seoul"},
        {"busan",       35.18,  129.075,  "Asia/Seoul"},
        {"newyork",     40.713, -74.006,  "America/New_York"},
        {"losangeles",  34.052, -118.244, "America/Los_Angeles"},
        {"toronto",     43.653, -79.383,  "America/Toronto"},
        {"vancouver",   49.283, -123.121, "America/Vancouver"},
        {"london",      51.507, -0.128,   "Europe/London"},
        {"berlin",      52.52,  13.405,   "Europe/Berlin"},
        {"paris",       48.857, 2.352,    "Europe/Paris"},
        {"madrid",      40.417, -3.704,   "Europe/Madrid"},
        {"lisbon",      38.722, -9.139,   "Europe/Lisbon"},
    }};
    return cities;
}

std::optional<City> CityLibrary::city(std::string_view key)
{
    const auto& cities = all();
    const auto found = std::ranges::find(cities, key, &City::key);
    if (found == cities.end())
        return std::nullopt;
    return *found;
}

City CityLibrary::defaultCity(RegionCode region)
{
    const auto index = static_cast<std::size_t>(region);
    if (index < regionDefaultKeys.size())
        if (auto found = city(regionDefaultKeys[index]))
            return *std::move(found);
    return {"taipei", 25.033, 121.565, "Asia/Taipei"};
}

std::vector<City> CityLibrary::suggested(RegionCode region)
{
    std::vector<City> list{defaultCity(region)};
    for (const City& entry : all())
        if (entry.key != list.front().key)
            list.push_back(entry);
    return list;
}

} // namespace VeltraneUI

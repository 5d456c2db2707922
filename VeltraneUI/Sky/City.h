#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace VeltraneUI {

// A city of the built-in library: its key is its identity; the place and zone are what sun times need.
struct City {
    std::string key;
    double latitude = 0;    // degrees north
    double longitude = 0;   // degrees east
    std::string timeZoneID;

    // The key, which saved-city records and the primary-city setting store.
    [[nodiscard]] const std::string& id() const noexcept { return key; }

    friend bool operator==(const City&, const City&) = default;
};

// How many cities the user may add besides the primary city: the sun-times lists, the city picker and
// the city store all stop here.
inline constexpr std::size_t addedCityLimit = 9;

} // namespace VeltraneUI

// Feeds the key, the coordinates and the zone, in that order.
template <>
struct std::hash<VeltraneUI::City> {
    std::size_t operator()(const VeltraneUI::City& city) const noexcept;
};

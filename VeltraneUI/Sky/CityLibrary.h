#pragma once

#include "Sky/City.h"

#include "Foundation/RegionCode.h"

#include <array>
#include <optional>
#include <string_view>
#include <vector>

// The built-in cities that every sun-times feature offers. Pure functions over constant data.
namespace VeltraneUI::CityLibrary {

// The 21 cities, in the order the picker lists them for Taiwan.
[[nodiscard]] const std::array<City, 21>& all();

// The city whose key equals `key` exactly (case-sensitive); none for any other text.
[[nodiscard]] std::optional<City> city(std::string_view key);

// The city that stands for a region when nothing else is chosen; always a city.
[[nodiscard]] City defaultCity(RegionCode region);

// The region's default city first, then every other city in table order: all 21, each once.
[[nodiscard]] std::vector<City> suggested(RegionCode region);

} // namespace VeltraneUI::CityLibrary

#pragma once

#include "Foundation/Language.h"
#include "Foundation/Region.h"

#include <string>
#include <string_view>
#include <vector>

namespace VeltraneUI::RegionalYongshi {

// One folk name of an activity in both Chinese scripts.
struct Alias {
    std::string_view hant;
    std::string_view hans;
    friend constexpr bool operator==(const Alias&, const Alias&) = default;
};

// The folk names of one activity in the Cantonese- and Hokkien-speaking regions.
struct Names {
    std::vector<Alias> cantonese;
    std::vector<Alias> hokkien;
};

// The names for a traditional-Chinese activity word, in table order, in the script of the language;
// only Chinese readers in a Cantonese or Hokkien region get any. Never fails.
[[nodiscard]] std::vector<std::string> names(std::string_view word, RegionConvention convention, Language language);

} // namespace VeltraneUI::RegionalYongshi

#pragma once

#include "DayPresentation/DayPresentation.h"
#include "Foundation/Language.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// The day's twelve double-hours as tiles, in day order from the one that starts at 23:00, the running
// one marked on the current day.
struct HourChips {
    struct Chip {
        std::string branch;
        bool auspicious = false;   // green tint and word; red otherwise
        std::string word;          // the luck word
        bool current = false;      // accent border and the now word
        std::string accessibleLabel;
        friend bool operator==(const Chip&, const Chip&) = default;
    };

    std::vector<Chip> chips;
    std::string nowWord;

    static constexpr int columns = 6;

    // `current`: the running double-hour's index into `hours`, none when none of them runs.
    [[nodiscard]] static HourChips make(const std::vector<HourLuck>& hours, std::optional<int> current, Language language);
};

} // namespace VeltraneUI

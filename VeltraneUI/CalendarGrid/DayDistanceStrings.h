#pragma once

#include "Foundation/Language.h"

#include <cstdint>
#include <optional>
#include <string>

namespace VeltraneUI {

// A day count phrased relative to today ("In 3 days", "3 days ago") in one language.
struct DayDistanceStrings {
    Language language = Language::en;

    // None for 0: callers word today themselves. Positive counts lie ahead, negative ones behind.
    [[nodiscard]] std::optional<std::string> text(std::int64_t days) const;
};

} // namespace VeltraneUI

#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace VeltraneUI {

// The weekday, week and day-of-year line over a day screen.
struct DateHeader {
    std::int64_t weekdayIndex = 0;              // 0 = Sunday to 6 = Saturday
    std::optional<std::int64_t> weekNumber{};   // in the user's numbering; none when week numbers are hidden
    std::int64_t dayOfYear = 1;                 // 1 for 1 January
    std::string text{};                         // weekday · week · day of year

    friend bool operator==(const DateHeader&, const DateHeader&) = default;
};

} // namespace VeltraneUI

template <>
struct std::hash<VeltraneUI::DateHeader> {
    std::size_t operator()(const VeltraneUI::DateHeader& header) const noexcept;
};

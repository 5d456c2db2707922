#pragma once

#include "Foundation/EventAlerts.h"

#include <cstdint>
#include <optional>
#include <string>

namespace VeltraneUI {

// A date as a caller holds a selection: any of year, month and day may be missing, and the value
// may carry more than a date (a calendar identifier). Two values are equal only when every part is.
struct DateComponents {
    std::optional<std::int64_t> year;
    std::optional<std::int64_t> month;
    std::optional<std::int64_t> day;
    std::optional<std::string> calendar;

    [[nodiscard]] static DateComponents of(const CivilDate& date) { return {date.year, date.month, date.day, {}}; }

    // True when year, month and day are all present and name this date; other parts are not looked at.
    [[nodiscard]] bool names(std::int64_t y, std::int64_t m, std::int64_t d) const noexcept
    {
        return year == y && month == m && day == d;
    }

    friend bool operator==(const DateComponents&, const DateComponents&) = default;
};

} // namespace VeltraneUI

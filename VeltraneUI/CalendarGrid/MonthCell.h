#pragma once

#include "Holidays/HolidayMark.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace VeltraneUI {

// One day of a month, week, year or widget grid: the date and what the cell shows besides its number.
// Built only by MonthGrid::makeCell, so that a day looks the same in every grid.
struct MonthCell {
    // Which candidate text became the sub-line.
    enum class SecondaryKind { solarTerm, festival, lunarMonth, lunarDay };
    // The kind of the day's public-holiday mark: a day off or a make-up workday.
    using BadgeKind = HolidayMark::Kind;

    std::int64_t year = 1970;
    std::int64_t month = 1;   // 1-12
    std::int64_t day = 1;     // 1-31
    bool inMonth = false;     // false for the leading and trailing days of neighbouring months
    std::optional<std::string> secondary{};
    bool secondaryIsTerm = false;   // `secondary` is the day's solar-term name
    std::optional<SecondaryKind> secondaryKind{};   // absent exactly when `secondary` is
    std::optional<std::string> badge{};             // "休", "Work" ...
    std::optional<BadgeKind> badgeKind{};
    std::optional<std::string> badgeNote{};         // the mark's full line
    std::int64_t eventCount = 0;

    // "2026-3-7": plain decimal, no padding; the same date has the same id in every grid.
    [[nodiscard]] std::string id() const;
    // The day number as drawn.
    [[nodiscard]] std::string primary() const { return std::to_string(day); }
    // Saturday or Sunday, whatever the grid's first weekday.
    [[nodiscard]] bool isWeekend() const noexcept;
    // How many event dots the cell draws: the count clamped to 0...3.
    [[nodiscard]] int eventDots() const noexcept;

    friend bool operator==(const MonthCell&, const MonthCell&) = default;
};

} // namespace VeltraneUI

template <>
struct std::hash<VeltraneUI::MonthCell> {
    std::size_t operator()(const VeltraneUI::MonthCell& cell) const noexcept;
};

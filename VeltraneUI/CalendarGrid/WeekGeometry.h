#pragma once

#include "CalendarGrid/WeekModel.h"
#include "Foundation/EventAlerts.h"

#include <cstdint>
#include <optional>
#include <span>

// Where the week view's hour grid puts things, in points from the grid's top-left corner. The grid is
// a time gutter of 68 points and seven equal day columns; an hour is 44 points high.
namespace VeltraneUI::WeekGeometry {

inline constexpr double hourHeight = 44;
inline constexpr double gridHeight = 24 * hourHeight;
inline constexpr double timeGutter = 68;
inline constexpr double minimumBlockHeight = 16;
inline constexpr double columnGap = 2;   // free on the right of each block

struct Frame {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    friend bool operator==(const Frame&, const Frame&) = default;
};

// Width of one day column in a grid `gridWidth` wide; never negative.
[[nodiscard]] double columnWidth(double gridWidth) noexcept;

// The block of a timed slot: in its day's column, from its start, as long as it lasts but at least
// 16 points (also when it ends before it starts). None when its day is not in the week.
[[nodiscard]] std::optional<Frame> block(const WeekModel::Slot& slot, std::span<const CivilDate> week,
                                         double gridWidth) noexcept;

// The top of the current-time line for a minute of the day.
[[nodiscard]] constexpr double nowLineY(std::int64_t minutes) noexcept { return minutes / 60.0 * hourHeight; }

// The top of the row of the hour that holds `minutes`.
[[nodiscard]] constexpr double hourRowY(std::int64_t minutes) noexcept
{
    return static_cast<double>(minutes / 60) * hourHeight;
}

// What a tap on the hour grid asks for: the day of the tapped column (the anchor for a tap in the
// time gutter) and the first minute of the tapped hour (0-1380).
struct NewEventTarget {
    CivilDate day;
    std::int64_t minutes = 0;
    friend bool operator==(const NewEventTarget&, const NewEventTarget&) = default;
};
[[nodiscard]] NewEventTarget newEventTarget(double x, double y, double gridWidth, std::span<const CivilDate> week,
                                            const CivilDate& anchor) noexcept;

} // namespace VeltraneUI::WeekGeometry

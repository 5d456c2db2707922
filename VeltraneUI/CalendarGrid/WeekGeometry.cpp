#include "CalendarGrid/WeekGeometry.h"

#include <algorithm>
#include <cmath>

namespace VeltraneUI::WeekGeometry {

double columnWidth(double gridWidth) noexcept
{
    return std::max(0.0, (gridWidth - timeGutter) / 7);
}

std::optional<Frame> block(const WeekModel::Slot& slot, std::span<const CivilDate> week, double gridWidth) noexcept
{
    const auto found = std::ranges::find(week, slot.day);
    if (found == week.end())
        return std::nullopt;
    const double w = columnWidth(gridWidth);
    const auto column = static_cast<double>(found - week.begin());
    const double length = static_cast<double>(slot.endMinutes - slot.startMinutes) / 60 * hourHeight;
    return Frame{timeGutter + column * w, static_cast<double>(slot.startMinutes) / 60 * hourHeight,
                 std::max(0.0, w - columnGap), std::max(length, minimumBlockHeight)};
}

NewEventTarget newEventTarget(double x, double y, double gridWidth, std::span<const CivilDate> week,
                              const CivilDate& anchor) noexcept
{
    const double hour = std::isfinite(y) ? std::clamp(std::floor(y / hourHeight), 0.0, 23.0) : 0.0;
    NewEventTarget target{anchor, static_cast<std::int64_t>(hour) * 60};
    const double w = columnWidth(gridWidth);
    if (!std::isfinite(x) || x < timeGutter || w <= 0 || week.empty())
        return target;
    const double column = std::min(std::floor((x - timeGutter) / w), static_cast<double>(week.size() - 1));
    target.day = week[static_cast<std::size_t>(column)];
    return target;
}

} // namespace VeltraneUI::WeekGeometry

#include "CalendarGrid/MonthCell.h"

#include "Foundation/EventAlerts.h"

#include <CalendarCore/Arithmetic.h>
#include <CalendarCore/HashCombine.h>

#include <algorithm>

namespace VeltraneUI {

std::string MonthCell::id() const
{
    return std::to_string(year) + "-" + std::to_string(month) + "-" + std::to_string(day);
}

bool MonthCell::isWeekend() const noexcept
{
    const std::optional<int> weekday = CivilDate{year, month, day}.weekday();   // 0 = Sunday
    return weekday == 0 || weekday == 6;
}

int MonthCell::eventDots() const noexcept
{
    return static_cast<int>(std::clamp<std::int64_t>(eventCount, 0, 3));
}

} // namespace VeltraneUI

std::size_t std::hash<VeltraneUI::MonthCell>::operator()(const VeltraneUI::MonthCell& cell) const noexcept
{
    // Every field, absent optionals distinct from present ones.
    std::size_t seed = 0;
    const auto mix = [&seed](std::size_t value) { CalendarCore::hashCombine(seed, value); };
    const auto mixText = [&mix](const std::optional<std::string>& text) {
        mix(text ? std::hash<std::string>{}(*text) : 0x5bd1e995U);
        mix(text.has_value());
    };
    const auto mixEnum = [&mix](const auto& value) { mix(value ? static_cast<std::size_t>(*value) + 1 : 0); };
    for (const std::int64_t field : {cell.year, cell.month, cell.day, cell.eventCount})
        mix(std::hash<std::int64_t>{}(field));
    mix(cell.inMonth);
    mix(cell.secondaryIsTerm);
    mixText(cell.secondary);
    mixText(cell.badge);
    mixText(cell.badgeNote);
    mixEnum(cell.secondaryKind);
    mixEnum(cell.badgeKind);
    return seed;
}

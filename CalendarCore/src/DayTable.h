#pragma once

// Year tables keyed by day number, as the regional almanacs build them. Library-internal.

#include "CalendarCore/SolarTermCalculator.h"
#include "DayNumber.h"

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

namespace CalendarCore::Detail {

// Appends an item to its day's list; an absent day adds nothing.
template <class Item>
void addOn(std::map<std::int64_t, std::vector<Item>>& table, std::optional<std::int64_t> dayNumber, Item item)
{
    if (dayNumber)
        table[*dayNumber].push_back(item);
}

// The items of one date from its year's table, built by `buildYear(year)`; empty outside
// 1901...2100 and for components beyond the formable range.
template <class Item, class BuildYear>
[[nodiscard]] std::vector<Item> itemsOn(std::int64_t year, std::int64_t month, std::int64_t day, BuildYear buildYear)
{
    if (!SolarTermCalculator::supportedYears.contains(year) || !isFormable(year, month, day))
        return {};
    const std::map<std::int64_t, std::vector<Item>> table = buildYear(year);
    const auto found = table.find(dayNumber(year, month, day));
    return found == table.end() ? std::vector<Item>{} : found->second;
}

} // namespace CalendarCore::Detail

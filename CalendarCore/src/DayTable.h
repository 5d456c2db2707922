#pragma once

// Year tables keyed by day number, as the regional almanacs build them. Library-internal.

#include "CalendarCore/CivilDate.h"
#include "CalendarCore/SolarTermCalculator.h"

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
[[nodiscard]] std::vector<Item> itemsOn(CivilDate date, BuildYear buildYear)
{
    const std::optional<std::int64_t> dayNumber = date.dayNumber();
    if (!SolarTermCalculator::supportedYears.contains(date.year) || !dayNumber)
        return {};
    const std::map<std::int64_t, std::vector<Item>> table = buildYear(date.year);
    const auto found = table.find(*dayNumber);
    return found == table.end() ? std::vector<Item>{} : found->second;
}

} // namespace CalendarCore::Detail

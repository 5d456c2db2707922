#pragma once

// The spirits of the month system on each of the 12 x 60 (month branch, day of the cycle) cells, judged
// once: both month-spirit families are asked for every almanac day.

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/EnumTraits.h"

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace CalendarCore::Detail {

template <class Spirit>
class MonthDayCells {
public:
    static_assert(allCases<Spirit>.size() <= 64);

    // hits(spirit, monthBranch, daySexagenary) for monthBranch 0-11 and daySexagenary 0-59.
    template <class Hits>
    explicit MonthDayCells(Hits hits)
    {
        for (int month = 0; month < 12; ++month) {
            for (int day = 0; day < 60; ++day) {
                for (std::size_t i = 0; i < allCases<Spirit>.size(); ++i) {
                    if (hits(allCases<Spirit>[i], month, day))
                        m_cells[static_cast<std::size_t>(month * 60 + day)] |= std::uint64_t{1} << i;
                }
            }
        }
    }

    // The spirits of a cell in case order; any values are reduced with a non-negative remainder.
    [[nodiscard]] std::vector<Spirit> spirits(std::int64_t monthBranch, std::int64_t daySexagenary) const
    {
        std::uint64_t cell = m_cells[static_cast<std::size_t>(floorMod(monthBranch, 12) * 60 + floorMod(daySexagenary, 60))];
        std::vector<Spirit> out;
        out.reserve(static_cast<std::size_t>(std::popcount(cell)));
        for (; cell != 0; cell &= cell - 1)
            out.push_back(allCases<Spirit>[static_cast<std::size_t>(std::countr_zero(cell))]);
        return out;
    }

private:
    std::array<std::uint64_t, 12 * 60> m_cells{};   // bit i: allCases[i] falls on the cell
};

} // namespace CalendarCore::Detail

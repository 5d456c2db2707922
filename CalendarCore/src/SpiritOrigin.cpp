/*
 * Finds what a named spirit arises from: the day branch, the day pillar, the lunar day, the season
 * and so on. Two separate lookups do this, a map of exceptions built from a short constant list
 * and a sorted list folded from the extra-spirit tables. Neither consults the other. Each
 * container is built on first use and does not change afterwards.
 */
#include "CalendarCore/SpiritOrigin.h"

#include "CalendarCore/TextTables.h"
#include "ExtraSpiritTables.h"

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace CalendarCore {

namespace {

// Spirits of other families whose origin is not their family's default.
inline constexpr std::array<std::pair<std::string_view, SpiritOrigin>, 15> overrideRows{{
    {"復日", SpiritOrigin::monthAndDayStem},
    {"重日", SpiritOrigin::dayBranch},
    {"月忌日", SpiritOrigin::lunarDay},
    {"三娘煞", SpiritOrigin::lunarDay},
    {"四離", SpiritOrigin::eveOfSolarTerm},
    {"四絕", SpiritOrigin::eveOfSolarTerm},
    {"觸水龍", SpiritOrigin::dayPillar},
    {"八風", SpiritOrigin::seasonAndDayPillar},
    {"五離", SpiritOrigin::dayBranch},
    {"四廢", SpiritOrigin::seasonAndDayPillar},
    {"四忌", SpiritOrigin::seasonAndDayPillar},
    {"四窮", SpiritOrigin::seasonAndDayPillar},
    {"四耗", SpiritOrigin::seasonAndDayPillar},
    {"天轉", SpiritOrigin::seasonAndDayPillar},
    {"地轉", SpiritOrigin::seasonAndDayPillar},
}};

constexpr auto overrideNames()
{
    std::array<std::string_view, overrideRows.size()> names;
    std::ranges::transform(overrideRows, names.begin(), [](const auto& row) { return row.first; });
    return names;
}
// The map below holds one entry per name and would silently drop a repeated row, so a duplicate
// has to stop the build here.
static_assert(TextTables::allDistinct(overrideNames()), "a spirit has two overriding origins");

} // namespace

const std::map<std::string_view, SpiritOrigin, std::less<>>& spiritOriginOverrides()
{
    static const std::map<std::string_view, SpiritOrigin, std::less<>> overrides(overrideRows.begin(),
                                                                                 overrideRows.end());
    return overrides;
}

std::optional<SpiritOrigin> spiritOriginForExtraSpirit(std::string_view name) noexcept
{
    using namespace ExtraSpiritTables;
    using Row = std::pair<std::string_view, SpiritOrigin>;
    // Asked for every extra spirit of every almanac day: the tables are folded once into one sorted
    // list, and a name held by two tables keeps the origin of the first, as a scan in this order would.
    static const std::vector<Row> rows = [] {
        std::vector<Row> all;
        const auto add = [&](const auto& table, SpiritOrigin origin) {
            for (const auto& row : table)
                all.emplace_back(row.name, origin);
        };
        // The order of these calls is the precedence: a name in both byDayBranch and byDayPillar
        // comes out as dayBranch.
        add(byDayBranch, SpiritOrigin::dayBranch);
        add(byDayPillar, SpiritOrigin::dayPillar);
        add(byMonthAndDayStem, SpiritOrigin::monthAndDayStem);
        add(byMonthAndDayBranch, SpiritOrigin::monthAndDayBranch);
        add(byMonthAndDayPillar, SpiritOrigin::monthAndDayPillar);
        // Only names are compared, so equal names must keep the order they were added in; unique
        // below then retains the row of the earliest table.
        std::ranges::stable_sort(all, {}, &Row::first);
        all.erase(std::unique(all.begin(), all.end(), [](const Row& a, const Row& b) { return a.first == b.first; }),
                  all.end());
        return all;
    }();
    // The search gives the first row not less than the name, which can be the end or another name,
    // hence both tests.
    const auto found = std::ranges::lower_bound(rows, name, {}, &Row::first);
    if (found == rows.end() || found->first != name)
        return std::nullopt;
    return found->second;
}

} // namespace CalendarCore

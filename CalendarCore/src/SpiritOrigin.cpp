#include "CalendarCore/SpiritOrigin.h"

#include "CalendarCore/TextTables.h"
#include "ExtraSpiritTables.h"

#include <algorithm>
#include <cstddef>
#include <utility>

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
static_assert(TextTables::allDistinct(overrideNames()), "a spirit has two overriding origins");

constexpr bool holds(const auto& rows, std::string_view name) noexcept
{
    return std::ranges::any_of(rows, [name](const auto& row) { return row.name == name; });
}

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
    if (holds(byDayBranch, name)) {
        return SpiritOrigin::dayBranch;
    }
    if (holds(byDayPillar, name)) {
        return SpiritOrigin::dayPillar;
    }
    if (holds(byMonthAndDayStem, name)) {
        return SpiritOrigin::monthAndDayStem;
    }
    if (holds(byMonthAndDayBranch, name)) {
        return SpiritOrigin::monthAndDayBranch;
    }
    if (holds(byMonthAndDayPillar, name)) {
        return SpiritOrigin::monthAndDayPillar;
    }
    return std::nullopt;
}

} // namespace CalendarCore

#include "CalendarCore/ExtraSpirits.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/TextTables.h"
#include "ExtraSpiritTables.h"

#include <algorithm>
#include <cstddef>

namespace CalendarCore::ExtraSpirits {

namespace {

using namespace ExtraSpiritTables;

constexpr bool masksWithin(const auto& rows, int indexCount)
{
    const std::uint64_t outside = ~((std::uint64_t{1} << indexCount) - 1);
    return std::ranges::all_of(rows, [&](const auto& row) {
        if constexpr (requires { row.days[0]; }) {
            return std::ranges::none_of(row.days, [&](std::uint64_t set) { return (set & outside) != 0; });
        } else {
            return (row.days & outside) == 0;
        }
    });
}

static_assert(masksWithin(byDayBranch, 12));
static_assert(masksWithin(byDayPillar, 60));
static_assert(masksWithin(byMonthAndDayStem, 10));
static_assert(masksWithin(byMonthAndDayBranch, 12));
static_assert(masksWithin(byMonthAndDayPillar, 60));
static_assert(byDayBranch.size() + byDayPillar.size() + byMonthAndDayStem.size() + byMonthAndDayBranch.size()
                  + byMonthAndDayPillar.size()
              == ExtraSpiritTables::allNames.size());

// Each name is the key of exactly one row of one table, and the list of all names follows the tables.
constexpr bool namesFollowTables()
{
    std::size_t i = 0;
    const auto follows = [&](const auto& rows) {
        return std::ranges::all_of(rows, [&](const auto& row) { return row.name == ExtraSpiritTables::allNames[i++]; });
    };
    return follows(byDayBranch) && follows(byDayPillar) && follows(byMonthAndDayStem)
        && follows(byMonthAndDayBranch) && follows(byMonthAndDayPillar);
}
static_assert(namesFollowTables());

static_assert(TextTables::allDistinct(ExtraSpiritTables::allNames), "an extra spirit is listed twice");

constexpr bool contains(std::uint64_t set, int index) noexcept
{
    return ((set >> index) & 1U) != 0;
}

} // namespace

constexpr std::array<std::string_view, 82> allNames = ExtraSpiritTables::allNames;

std::vector<std::string_view> spirits(std::int64_t monthBranch, std::int64_t daySexagenary)
{
    const int m = floorMod(monthBranch, 12);      // 0-11
    const int d = floorMod(daySexagenary, 60);    // 0-59
    const int dayBranch = d % 12;                 // 0-11
    const int dayStem = d % 10;                   // 0-9

    std::vector<std::string_view> names;
    const auto collect = [&](const auto& rows, auto setOf, int index) {
        for (const auto& row : rows) {
            if (contains(setOf(row), index)) {
                names.push_back(row.name);
            }
        }
    };
    const auto always = [](const DayRow& row) { return row.days; };
    const auto ofMonth = [m](const MonthRow& row) { return row.days[static_cast<std::size_t>(m)]; };
    collect(byDayBranch, always, dayBranch);
    collect(byDayPillar, always, d);
    collect(byMonthAndDayStem, ofMonth, dayStem);
    collect(byMonthAndDayBranch, ofMonth, dayBranch);
    collect(byMonthAndDayPillar, ofMonth, d);
    std::ranges::sort(names);   // string_view order is byte order, which is code-point order in UTF-8
    return names;
}

} // namespace CalendarCore::ExtraSpirits

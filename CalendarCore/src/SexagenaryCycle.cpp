#include "CalendarCore/SexagenaryCycle.h"

namespace CalendarCore::SexagenaryCycle {
namespace {

// A repeated character would make two indices share a name; check the tables once, here.
template <class Table>
constexpr bool allDistinct(const Table& table) noexcept
{
    for (std::size_t i = 0; i < table.size(); ++i) {
        for (std::size_t j = i + 1; j < table.size(); ++j) {
            if (table[i] == table[j]) {
                return false;
            }
        }
    }
    return true;
}

constexpr std::array<std::string_view, 60> allNames() noexcept
{
    std::array<std::string_view, 60> names{};
    for (int i = 0; i < 60; ++i) {
        names[static_cast<std::size_t>(i)] = name(i);
    }
    return names;
}

static_assert(allDistinct(stems) && allDistinct(branches) && allDistinct(zodiac));
static_assert(allDistinct(allNames()));

// Each index is the one pair of its stem and branch.
constexpr bool indicesRoundTrip() noexcept
{
    for (int i = 0; i < 60; ++i) {
        if (indexOf(i % 10, i % 12) != i) {
            return false;
        }
    }
    return true;
}
static_assert(indicesRoundTrip());

} // namespace
} // namespace CalendarCore::SexagenaryCycle

#pragma once

#include <cstddef>

namespace CalendarCore {

// Folds one more hash into a running seed (the golden-ratio mix of boost::hash_combine). The one
// combiner of the project: every std::hash specialisation of a record feeds its fields through it.
constexpr void hashCombine(std::size_t& seed, std::size_t value) noexcept
{
    seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

} // namespace CalendarCore

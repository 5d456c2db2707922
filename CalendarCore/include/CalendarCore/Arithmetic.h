#pragma once

#include <cstdint>

namespace CalendarCore {

// Floored division and remainder: table indexes need [0, n) whatever the sign of the input.
// Preconditions: n > 0.
constexpr std::int64_t floorDiv(std::int64_t a, std::int64_t n) noexcept
{
    const std::int64_t q = a / n;
    return (a % n != 0 && ((a < 0) != (n < 0))) ? q - 1 : q;
}

constexpr int floorMod(std::int64_t a, int n) noexcept
{
    const auto r = static_cast<int>(a % n);
    return r < 0 ? r + n : r;   // % truncates toward zero
}

static_assert(floorMod(-1, 12) == 11);
static_assert(floorMod(-12, 12) == 0);
static_assert(floorMod(INT64_MIN, 60) >= 0);
static_assert(floorDiv(-1, 60) == -1);
static_assert(floorDiv(59, 60) == 0);
static_assert(floorDiv(-60, 60) == -1);

} // namespace CalendarCore

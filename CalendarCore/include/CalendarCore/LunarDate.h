#pragma once

#include <cstdint>
#include <type_traits>

namespace CalendarCore {

// A day of the lunisolar calendar within its year: month 1...12, the leap flag (the leap month
// follows the regular month of the same number) and day 1...30.
struct LunarDate {
    std::int64_t month = 1;
    bool isLeap = false;
    std::int64_t day = 1;
    friend constexpr bool operator==(const LunarDate&, const LunarDate&) = default;
};

static_assert(std::is_trivially_copyable_v<LunarDate>);

} // namespace CalendarCore

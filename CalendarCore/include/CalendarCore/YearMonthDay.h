#pragma once

#include <cstdint>
#include <type_traits>

namespace CalendarCore {

// A Gregorian civil date as three integers. Not validated: holders state whether it is.
struct YearMonthDay {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;

    friend constexpr auto operator<=>(const YearMonthDay&, const YearMonthDay&) = default;
};
static_assert(std::is_trivially_copyable_v<YearMonthDay>);

} // namespace CalendarCore

#pragma once

#include "CalendarCore/CivilDate.h"

#include <cstdint>
#include <type_traits>

namespace CalendarCore {

// A Gregorian date with the hour of that day on some clock, 0 <= hour < 24 (fraction included).
struct CivilMoment {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;
    double hour = 0.0;

    [[nodiscard]] constexpr CivilDate date() const noexcept { return {year, month, day}; }

    friend constexpr bool operator==(const CivilMoment&, const CivilMoment&) = default;
};
static_assert(std::is_trivially_copyable_v<CivilMoment>);

} // namespace CalendarCore

#pragma once

#include "Foundation/CivilDate.h"

#include <cstdint>
#include <type_traits>

namespace VeltraneUI {

// When a local notification is delivered: a floating wall-clock time with no zone attached, so it
// rings at that time in whatever zone the device is in then.
struct FireComponents {
    std::int64_t year = 1970;
    std::int64_t month = 1;
    std::int64_t day = 1;
    std::int64_t hour = 0;     // 0-23
    std::int64_t minute = 0;   // 0-59

    // The day at `minutesAfterMidnight` (0-1439).
    [[nodiscard]] static constexpr FireComponents at(const CivilDate& date, std::int64_t minutesAfterMidnight) noexcept
    {
        return {date.year, date.month, date.day, minutesAfterMidnight / 60, minutesAfterMidnight % 60};
    }

    friend constexpr bool operator==(const FireComponents&, const FireComponents&) = default;
};

static_assert(std::is_trivially_copyable_v<FireComponents>);
static_assert(FireComponents::at({2026, 3, 7}, 570) == FireComponents{2026, 3, 7, 9, 30});

} // namespace VeltraneUI

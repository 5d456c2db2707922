#pragma once

#include <cstdint>
#include <type_traits>

namespace CalendarCore {

// A closed range of integers, lowerBound...upperBound, both included.
struct ClosedRange {
    std::int64_t lowerBound = 0;
    std::int64_t upperBound = 0;

    [[nodiscard]] constexpr bool contains(std::int64_t value) const noexcept
    {
        return lowerBound <= value && value <= upperBound;
    }

    friend constexpr bool operator==(const ClosedRange&, const ClosedRange&) = default;
};
static_assert(std::is_trivially_copyable_v<ClosedRange>);

} // namespace CalendarCore

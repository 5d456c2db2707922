#pragma once

#include "CalendarCore/TimeZone.h"

#include <cstdint>

namespace CalendarCore {

// A zone whose clock keeps one offset from Greenwich forever: no gaps, no overlaps.
class FixedOffsetTimeZone final : public TimeZone {
public:
    // Preconditions: |offsetSeconds| <= 86400.
    explicit FixedOffsetTimeZone(std::int64_t offsetSeconds) noexcept;

    [[nodiscard]] std::int64_t offsetSeconds(std::int64_t secondsSince1970) const override;
    // Wall times within a day of the ends of std::int64_t saturate there.
    [[nodiscard]] LocalTime localTime(std::int64_t localSecondsSince1970) const override;

private:
    std::int64_t m_offsetSeconds;
};

} // namespace CalendarCore

#include "CalendarCore/FixedOffsetTimeZone.h"

#include <limits>

namespace CalendarCore {

FixedOffsetTimeZone::FixedOffsetTimeZone(std::int64_t offsetSeconds) noexcept
    : m_offsetSeconds(offsetSeconds)
{
}

std::int64_t FixedOffsetTimeZone::offsetSeconds(std::int64_t) const
{
    return m_offsetSeconds;
}

TimeZone::LocalTime FixedOffsetTimeZone::localTime(std::int64_t localSecondsSince1970) const
{
    // Wall times within a day of the type's ends saturate there instead of wrapping around.
    std::int64_t instant = 0;
    if (__builtin_sub_overflow(localSecondsSince1970, m_offsetSeconds, &instant))
        instant = m_offsetSeconds < 0 ? std::numeric_limits<std::int64_t>::max() : std::numeric_limits<std::int64_t>::min();
    return {LocalTime::Kind::unique, instant, instant};
}

} // namespace CalendarCore

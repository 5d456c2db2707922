#include "CalendarCore/FixedOffsetTimeZone.h"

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
    const std::int64_t instant = localSecondsSince1970 - m_offsetSeconds;
    return {LocalTime::Kind::unique, instant, instant};
}

} // namespace CalendarCore

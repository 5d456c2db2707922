#include "CalendarCore/CalendarCoreError.h"

#include <utility>

namespace CalendarCore {

CalendarCoreError::CalendarCoreError(Kind kind, std::string description)
    : m_kind(kind), m_description(std::move(description))
{
}

CalendarCoreError CalendarCoreError::yearOutOfRange(std::int64_t requested, ClosedRange supported)
{
    CalendarCoreError error(Kind::yearOutOfRange,
                            "year " + std::to_string(requested) + " is out of range [" +
                                std::to_string(supported.lowerBound) + ", " +
                                std::to_string(supported.upperBound) + "]");
    error.m_first = requested;
    error.m_supported = supported;
    return error;
}

CalendarCoreError CalendarCoreError::internalInconsistency(std::string text)
{
    CalendarCoreError error(Kind::internalInconsistency, "internal inconsistency: " + text);
    error.m_text = std::move(text);
    return error;
}

CalendarCoreError CalendarCoreError::invalidGregorianDate(const CivilDate& date)
{
    const auto [year, month, day] = date;
    CalendarCoreError error(Kind::invalidGregorianDate,
                            "invalid Gregorian date " + std::to_string(year) + "-" +
                                std::to_string(month) + "-" + std::to_string(day));
    error.m_first = year;
    error.m_second = month;
    error.m_third = day;
    return error;
}

CalendarCoreError CalendarCoreError::valueOutOfRange(std::string_view what, std::int64_t requested,
                                                     ClosedRange supported)
{
    CalendarCoreError error(Kind::valueOutOfRange,
                            std::string(what) + " " + std::to_string(requested) + " is out of range [" +
                                std::to_string(supported.lowerBound) + ", " +
                                std::to_string(supported.upperBound) + "]");
    error.m_first = requested;
    error.m_supported = supported;
    return error;
}

CalendarCoreError CalendarCoreError::leapMonthNotFound(std::int64_t suiYear)
{
    return internalInconsistency("岁 " + std::to_string(suiYear) + "：13 个农历月却找不到无中气月");
}

bool operator==(const CalendarCoreError& a, const CalendarCoreError& b) noexcept
{
    return a.m_kind == b.m_kind && a.m_first == b.m_first && a.m_second == b.m_second &&
           a.m_third == b.m_third && a.m_supported == b.m_supported && a.m_text == b.m_text;
}

} // namespace CalendarCore

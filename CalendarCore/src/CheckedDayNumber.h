#pragma once

#include "CalendarCore/CalendarCoreError.h"
#include "CalendarCore/CivilDate.h"

#include <cstdint>

namespace CalendarCore {

// The day number of a date handed in from outside, read leniently (CivilDate::dayNumber).
// Throws CalendarCoreError::invalidGregorianDate when a field lies beyond the covered span.
[[nodiscard]] inline std::int64_t checkedDayNumber(const CivilDate& date)
{
    if (const auto dayNumber = date.dayNumber())
        return *dayNumber;
    throw CalendarCoreError::invalidGregorianDate(date);
}

} // namespace CalendarCore

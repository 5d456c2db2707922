#pragma once

#include "Foundation/EventAlerts.h"

#include <CalendarCore/TimeZone.h>

#include <cstdint>

// Which civil day it is, and how many whole days lie between two civil days.
namespace VeltraneUI::DayDistance {

// The Gregorian day in `timeZone` of an instant given in seconds since 1970-01-01T00:00:00Z.
[[nodiscard]] CivilDate today(std::int64_t secondsSince1970, const CalendarCore::TimeZone& timeZone);

// Whole days from `from` to `to`: positive when `to` is later, 0 for the same day.
[[nodiscard]] std::int64_t days(const CivilDate& from, const CivilDate& to) noexcept;

} // namespace VeltraneUI::DayDistance

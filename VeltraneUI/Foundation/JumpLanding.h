#pragma once

#include "Foundation/EventAlerts.h"

#include <cstdint>
#include <optional>

namespace VeltraneUI::JumpLanding {

// Days of a Gregorian month (28 to 31). The month is read leniently, as a calendar forms a date
// (month 13 is January of the next year); 31 when no date can be formed from the two. Never fails.
[[nodiscard]] int daysInMonth(std::int64_t year, std::int64_t month) noexcept;

// The day a jump lands on: only a real day of 1901-2100. A month outside 1-12 or a day the month
// lacks is refused, so that a wrong date never reaches a grid's selection.
[[nodiscard]] std::optional<CivilDate> selection(std::int64_t year, std::int64_t month, std::int64_t day) noexcept;

// Today's date in the device's time zone (UTC when it cannot be determined), whatever zone a
// presentation uses.
[[nodiscard]] CivilDate today();

} // namespace VeltraneUI::JumpLanding

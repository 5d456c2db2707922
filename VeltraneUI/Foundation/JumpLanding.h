#pragma once

#include <cstdint>

namespace VeltraneUI::JumpLanding {

// Days of a Gregorian month (28 to 31). The month is read leniently, as a calendar forms a date
// (month 13 is January of the next year); 31 when no date can be formed from the two. Never fails.
[[nodiscard]] int daysInMonth(std::int64_t year, std::int64_t month) noexcept;

} // namespace VeltraneUI::JumpLanding

#pragma once

#include <string_view>

namespace VeltraneUI {

// The UTF-8 text of the holiday document the program carries (resources/holidays.json), compiled
// into the library by the build.
[[nodiscard]] std::string_view bundledHolidayDocument() noexcept;

} // namespace VeltraneUI

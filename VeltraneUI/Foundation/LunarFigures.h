#pragma once

#include "Foundation/Language.h"

#include <cstdint>
#include <string>

namespace VeltraneUI {

// A lunar month or day as each language counts it, for the words of a text table to stand around:
// the calendar's own names in Chinese ("正月", "臘月"; "初三"), Chinese numerals in Japanese ("十二",
// "三"), decimal digits in English and Korean.
[[nodiscard]] std::string lunarMonthFigure(std::int64_t month, Language language);
[[nodiscard]] std::string lunarDayFigure(std::int64_t day, Language language);

} // namespace VeltraneUI

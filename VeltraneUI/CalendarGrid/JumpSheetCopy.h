#pragma once

#include "Foundation/Language.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VeltraneUI::JumpSheetCopy {

// The jump sheet's fixed texts: its title, buttons and the two calendars' names.
enum class Text { title, cancel, done, gregorian, lunar, leapMonth, today, firstOfMonth, nextSolarTerm };

[[nodiscard]] std::string_view text(Text which, Language language) noexcept;

// The lunar wheels' rows: "M3" in English, the month's and the day's Chinese names elsewhere
// (Japanese days "十五日", Korean "15일").
[[nodiscard]] std::string lunarMonthText(std::int64_t month, Language language);
[[nodiscard]] std::string lunarDayText(std::int64_t day, Language language);

} // namespace VeltraneUI::JumpSheetCopy

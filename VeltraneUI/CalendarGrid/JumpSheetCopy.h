#pragma once

#include "Foundation/Language.h"

#include <string_view>

namespace VeltraneUI::JumpSheetCopy {

// The jump sheet's fixed texts: its title, buttons and the two calendars' names.
enum class Text { title, cancel, done, gregorian, lunar, leapMonth, today, firstOfMonth, nextSolarTerm };

[[nodiscard]] std::string_view text(Text which, Language language) noexcept;

} // namespace VeltraneUI::JumpSheetCopy

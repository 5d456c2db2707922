#pragma once

#include "Foundation/Language.h"

#include <cstdint>
#include <string>

// Texts of the schedule side that the event alerts share with the event editor.
namespace VeltraneUI::ScheduleCopy {

// When an alert rings relative to the event's start: 0, 60 and 1440 minutes have wordings of their
// own; any other N is written as N minutes with its plain digits (120 is "120 min before", not two
// hours; a negative N keeps its minus sign). Never fails.
[[nodiscard]] std::string alertText(std::int64_t offsetMinutes, Language language);

} // namespace VeltraneUI::ScheduleCopy

#pragma once

#include "Foundation/Language.h"

#include <string>
#include <string_view>

namespace VeltraneUI::InboxDates {

// A message's time as an absolute date and time in the device's time zone, worded for `language`;
// empty when the time stamp cannot be read.
[[nodiscard]] std::string dateText(std::string_view at, Language language);

} // namespace VeltraneUI::InboxDates

#pragma once

#include "Foundation/Language.h"

#include <cstdint>
#include <string>

namespace VeltraneUI {

// A time of day in the short time style of the interface language's locale: "9:00 AM" (en_US),
// "9:00" (ja_JP), "오전 9:00" (ko_KR), "上午9:00" (zh_Hant_TW, for every Chinese language). The minutes
// are reduced to one day first; the user's clock-style setting plays no part.
[[nodiscard]] std::string clockText(std::int64_t minutes, Language language);

} // namespace VeltraneUI

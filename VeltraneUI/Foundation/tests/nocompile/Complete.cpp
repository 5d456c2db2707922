// Builds: every language has its text, Hong Kong falls back to zhHant.
#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

constexpr LocalizedText completeText{.zhHant = "今天", .zhHans = "今天", .en = "Today", .ja = "今日", .ko = "오늘"};
static_assert(completeText(Language::zhHK) == "今天");

} // namespace VeltraneUI

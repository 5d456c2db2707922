// Must not build: the Korean text is left out.
#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

constexpr LocalizedText missingKorean{.zhHant = "今天", .zhHans = "今天", .en = "Today", .ja = "今日"};

} // namespace VeltraneUI

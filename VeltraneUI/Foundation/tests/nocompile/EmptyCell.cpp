// Must not build: the English text is empty.
#include "Foundation/LocalizedText.h"

namespace VeltraneUI {

constexpr LocalizedText emptyEnglish{"今天", {}, "今天", "", "今日", "오늘"};

} // namespace VeltraneUI

#pragma once

#include "Foundation/Language.h"

#include <string_view>

namespace VeltraneUI {

// The one sentence the provenance sheet and the data notes quote: which computed values were not
// compared with the Hong Kong Observatory's tables. Never fails.
[[nodiscard]] std::string_view uncomparedNote(Language language) noexcept;

} // namespace VeltraneUI

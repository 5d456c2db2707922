#pragma once

#include "Foundation/PresentationPolicy.h"

#include <optional>

namespace VeltraneUI::Testing {

// A policy with the given language and product region and the other choices at their derived defaults,
// except the spirit names (shown in Chinese unless said otherwise) and obsolete words (hidden).
[[nodiscard]] PresentationPolicy policy(Language language, std::optional<Region> productRegion = std::nullopt,
                                        SpiritNamePolicy spiritNames = SpiritNamePolicy::showChinese,
                                        ObsoleteWordPolicy obsoleteWords = ObsoleteWordPolicy::hide);

} // namespace VeltraneUI::Testing

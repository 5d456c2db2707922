#include "support/Policies.h"

namespace VeltraneUI {

PresentationPolicy Testing::policy(Language language, std::optional<Region> productRegion,
                                   SpiritNamePolicy spiritNames, ObsoleteWordPolicy obsoleteWords)
{
    return PresentationPolicy({
        .language = language,
        .productRegion = productRegion,
        .spiritNames = spiritNames,
        .obsoleteWords = obsoleteWords,
    });
}

} // namespace VeltraneUI

#include "Foundation/PresentationPolicy.h"

#include "Foundation/Theme.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

namespace VeltraneUI {

namespace {

Region productRegionOf(Language language) noexcept
{
    switch (language) {
    case Language::en: return Region::overseas;
    case Language::ja: return Region::japan;
    case Language::ko: return Region::korea;
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return Region::hongKong;   // all three Chinese languages, not taiwan or mainland
}

} // namespace

PresentationPolicy::PresentationPolicy(const Choices& choices)
    : m_timeZone(choices.timeZone ? choices.timeZone : std::make_shared<const CalendarCore::FixedOffsetTimeZone>(0))
    , m_theme(Theme::paletteForKey(choices.themeKey))
    , m_language(choices.language)
    , m_productRegion(choices.productRegion.value_or(productRegionOf(choices.language)))
    , m_region(choices.region.value_or(m_productRegion == Region::overseas ? DesignTokens::Region::intl
                                                                           : DesignTokens::Region::cn))
    , m_spiritNames(choices.spiritNames.value_or(choices.language == Language::en || choices.language == Language::ko
                                                     ? SpiritNamePolicy::hideNames
                                                     : SpiritNamePolicy::showChinese))
    , m_obsoleteWords(choices.obsoleteWords)
{
}

} // namespace VeltraneUI

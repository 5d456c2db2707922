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
    default: return Region::hongKong;   // all three Chinese languages, not taiwan or mainland
    }
}

} // namespace

PresentationPolicy::PresentationPolicy(Language language, std::optional<DesignTokens::Region> region,
                                       std::optional<Region> productRegion,
                                       std::optional<SpiritNamePolicy> spiritNames, ObsoleteWordPolicy obsoleteWords,
                                       std::string_view themeKey,
                                       std::shared_ptr<const CalendarCore::TimeZone> timeZone)
    : m_timeZone(timeZone ? std::move(timeZone) : std::make_shared<const CalendarCore::FixedOffsetTimeZone>(0))
    , m_theme(Theme::paletteForKey(themeKey))
    , m_language(language)
    , m_productRegion(productRegion.value_or(productRegionOf(language)))
    , m_region(region.value_or(m_productRegion == Region::overseas ? DesignTokens::Region::intl
                                                                   : DesignTokens::Region::cn))
    , m_spiritNames(spiritNames.value_or(language == Language::en || language == Language::ko
                                             ? SpiritNamePolicy::hideNames
                                             : SpiritNamePolicy::showChinese))
    , m_obsoleteWords(obsoleteWords)
{
}

} // namespace VeltraneUI

#pragma once

#include "Foundation/DesignTokens.h"
#include "Foundation/Language.h"
#include "Foundation/Region.h"

#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/TimeZone.h>

#include <memory>
#include <optional>
#include <string_view>

namespace VeltraneUI {

// How the names of almanac spirits are shown. Never stored.
enum class SpiritNamePolicy { hideNames, romanizeWithGloss, showChinese };

// How almanac words marked obsolete are shown.
enum class ObsoleteWordPolicy { hide, showWithMarker };

// The choices every text and computation of a screen depends on, gathered once and passed by value.
// Immutable: a screen that needs other choices receives a new policy.
class PresentationPolicy {
public:
    // What a policy is made from. Unset choices are derived: the product region from the language
    // (every Chinese language gives hongKong, en overseas, ja japan, ko korea); the design region from
    // the product region (intl for overseas, else cn); spirit names hidden for en and ko, shown in
    // Chinese otherwise. A theme key that names no palette gives the default palette. A null zone is
    // read as UTC.
    struct Choices {
        Language language = Language::en;
        std::optional<DesignTokens::Region> region{};
        std::optional<Region> productRegion{};
        std::optional<SpiritNamePolicy> spiritNames{};
        ObsoleteWordPolicy obsoleteWords = ObsoleteWordPolicy::hide;
        std::string_view themeKey{};   // read while the policy is made, not kept
        std::shared_ptr<const CalendarCore::TimeZone> timeZone{};
    };

    // Never fails.
    explicit PresentationPolicy(const Choices& choices);

    [[nodiscard]] Language language() const noexcept { return m_language; }
    [[nodiscard]] DesignTokens::Region region() const noexcept { return m_region; }
    [[nodiscard]] Region productRegion() const noexcept { return m_productRegion; }
    [[nodiscard]] SpiritNamePolicy spiritNames() const noexcept { return m_spiritNames; }
    [[nodiscard]] ObsoleteWordPolicy obsoleteWords() const noexcept { return m_obsoleteWords; }
    // The resolved palette, not its key.
    [[nodiscard]] const DesignTokens::ThemePalette& theme() const noexcept { return m_theme; }
    // The zone in which the current day, day boundaries and clock times are reckoned.
    [[nodiscard]] const CalendarCore::TimeZone& timeZone() const noexcept { return *m_timeZone; }
    [[nodiscard]] const std::shared_ptr<const CalendarCore::TimeZone>& sharedTimeZone() const noexcept
    {
        return m_timeZone;
    }

    // japan for the product region japan, korea for korea, china for every other region.
    [[nodiscard]] CalendarCore::CalendarBasis calendarBasis() const noexcept
    {
        return VeltraneUI::calendarBasis(m_productRegion);
    }

private:
    std::shared_ptr<const CalendarCore::TimeZone> m_timeZone;
    DesignTokens::ThemePalette m_theme;
    Language m_language;
    Region m_productRegion;
    DesignTokens::Region m_region;
    SpiritNamePolicy m_spiritNames;
    ObsoleteWordPolicy m_obsoleteWords;
};

} // namespace VeltraneUI

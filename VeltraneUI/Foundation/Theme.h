#pragma once

#include "Foundation/DesignTokens.h"
#include "Foundation/DynamicColor.h"

#include <optional>
#include <string_view>
#include <type_traits>

namespace VeltraneUI {

class PresentationPolicy;

// What a view draws with: an accent family and a palette. Every colour is derived, never stored, and
// follows the light or dark appearance in force. The default theme (red accent family, system palette)
// is what a view outside any themed tree draws with.
struct Theme {
    DesignTokens::Region region = DesignTokens::Region::cn;
    DesignTokens::ThemePalette palette = DesignTokens::themeSystem;

    constexpr Theme() noexcept = default;
    constexpr Theme(DesignTokens::Region region, DesignTokens::ThemePalette palette) noexcept
        : region(region), palette(palette)
    {
    }
    constexpr Theme(DesignTokens::Region region, std::string_view themeKey) noexcept
        : region(region), palette(paletteForKey(themeKey))
    {
    }
    // The policy's accent family and palette.
    explicit Theme(const PresentationPolicy& policy) noexcept;

    friend constexpr bool operator==(const Theme&, const Theme&) = default;

    // The palette whose key equals `key` exactly (case-sensitive); the system palette when none does.
    [[nodiscard]] static constexpr DesignTokens::ThemePalette paletteForKey(std::string_view key) noexcept;

    // With the system palette the desktop's own colours stay in place. Only the key is compared.
    [[nodiscard]] constexpr bool usesSystemPalette() const noexcept { return palette.key == "system"; }

    [[nodiscard]] constexpr DesignTokens::ColorPair accentPair() const noexcept;
    [[nodiscard]] constexpr DynamicColor accent() const noexcept { return DynamicColor(accentPair()); }
    [[nodiscard]] constexpr DynamicColor accentFill() const noexcept { return DynamicColor(accentPair()); }

    // Text and symbols drawn on the accent fill.
    [[nodiscard]] constexpr DesignTokens::ColorPair onAccentPair() const noexcept;
    [[nodiscard]] constexpr DynamicColor onAccent() const noexcept { return DynamicColor(onAccentPair()); }

    // None: the desktop's own text and window colours.
    [[nodiscard]] constexpr std::optional<DynamicColor> ink() const noexcept;
    [[nodiscard]] constexpr std::optional<DynamicColor> paper() const noexcept;

    // Cards and grouped backgrounds; the desktop's control background where the palette has none.
    [[nodiscard]] constexpr DynamicColor surface() const noexcept;

    // Grouped lists sit on the surface with paper rows in the light appearance, and on the paper
    // with surface rows in the dark. None with the system palette.
    [[nodiscard]] constexpr std::optional<DesignTokens::ColorPair> groupedBackgroundPair() const noexcept;
    [[nodiscard]] constexpr std::optional<DynamicColor> groupedBackground() const noexcept;
    [[nodiscard]] constexpr std::optional<DesignTokens::ColorPair> rowBackgroundPair() const noexcept;
    [[nodiscard]] constexpr std::optional<DynamicColor> rowBackground() const noexcept;
};
static_assert(std::is_trivially_copyable_v<Theme>);

// Implementation

namespace ThemeDetail {
constexpr std::optional<DynamicColor> colorOf(const std::optional<DesignTokens::ColorPair>& pair) noexcept
{
    return pair ? std::optional(DynamicColor(*pair)) : std::nullopt;
}
} // namespace ThemeDetail

constexpr DesignTokens::ThemePalette Theme::paletteForKey(std::string_view key) noexcept
{
    for (const DesignTokens::ThemePalette& candidate : DesignTokens::allThemes) {
        if (candidate.key == key) {
            return candidate;
        }
    }
    return DesignTokens::themeSystem;
}

constexpr DesignTokens::ColorPair Theme::accentPair() const noexcept
{
    return usesSystemPalette() ? DesignTokens::accentFill(region) : palette.accent;
}

constexpr DesignTokens::ColorPair Theme::onAccentPair() const noexcept
{
    return usesSystemPalette() ? DesignTokens::ColorPair{"#FFFFFF", "#000000"} : palette.paper;
}

constexpr std::optional<DynamicColor> Theme::ink() const noexcept
{
    return usesSystemPalette() ? std::nullopt : std::optional(DynamicColor(palette.ink));
}

constexpr std::optional<DynamicColor> Theme::paper() const noexcept
{
    return usesSystemPalette() ? std::nullopt : std::optional(DynamicColor(palette.paper));
}

constexpr DynamicColor Theme::surface() const noexcept
{
    if (!usesSystemPalette() && palette.surface) {
        return DynamicColor(*palette.surface);
    }
    return DynamicColor(DynamicColor::PlatformColor::controlBackground);
}

constexpr std::optional<DesignTokens::ColorPair> Theme::groupedBackgroundPair() const noexcept
{
    if (usesSystemPalette()) {
        return std::nullopt;
    }
    return DesignTokens::ColorPair{palette.surface ? palette.surface->light : palette.paper.light, palette.paper.dark};
}

constexpr std::optional<DynamicColor> Theme::groupedBackground() const noexcept
{
    return ThemeDetail::colorOf(groupedBackgroundPair());
}

constexpr std::optional<DesignTokens::ColorPair> Theme::rowBackgroundPair() const noexcept
{
    if (usesSystemPalette()) {
        return std::nullopt;
    }
    return DesignTokens::ColorPair{palette.paper.light, palette.surface ? palette.surface->dark : palette.paper.dark};
}

constexpr std::optional<DynamicColor> Theme::rowBackground() const noexcept
{
    return ThemeDetail::colorOf(rowBackgroundPair());
}

} // namespace VeltraneUI

#pragma once

#include "Foundation/Appearance.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/SrgbColor.h"

#include <optional>
#include <type_traits>

namespace VeltraneUI {

// A colour that follows the appearance in force: either a token pair, parsed each time it is resolved,
// or one of the desktop's own colours, which only a view can resolve (from its palette).
class DynamicColor {
public:
    enum class PlatformColor { controlBackground };

    constexpr explicit DynamicColor(DesignTokens::ColorPair pair) noexcept : m_pair(pair) {}
    constexpr explicit DynamicColor(PlatformColor platformColor) noexcept : m_platformColor(platformColor) {}

    // Secondary text, palette-independent ("#3C3C43BF" / "#EBEBF599").
    [[nodiscard]] static constexpr DynamicColor labelSecondary() noexcept
    {
        return DynamicColor(DesignTokens::labelSecondary);
    }

    // Error text, the colours of the semantic error colour.
    [[nodiscard]] static constexpr DynamicColor errorText() noexcept
    {
        return DynamicColor(DesignTokens::semanticError.colors);
    }

    // The token pair, or none for a desktop colour.
    [[nodiscard]] constexpr std::optional<DesignTokens::ColorPair> pair() const noexcept
    {
        return m_platformColor ? std::nullopt : std::optional(m_pair);
    }

    [[nodiscard]] constexpr std::optional<PlatformColor> platformColor() const noexcept { return m_platformColor; }

    // The concrete colour of a token pair in the appearance; none for a desktop colour.
    [[nodiscard]] std::optional<SrgbColor> resolved(Appearance appearance) const noexcept;

    friend constexpr bool operator==(const DynamicColor&, const DynamicColor&) = default;

private:
    DesignTokens::ColorPair m_pair;
    std::optional<PlatformColor> m_platformColor;
};
static_assert(std::is_trivially_copyable_v<DynamicColor>);

} // namespace VeltraneUI

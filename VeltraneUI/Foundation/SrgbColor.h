#pragma once

#include <type_traits>

namespace VeltraneUI {

// A concrete colour in the sRGB space, every component in [0, 1].
struct SrgbColor {
    double red = 0;
    double green = 0;
    double blue = 0;
    double alpha = 1;

    friend constexpr bool operator==(const SrgbColor&, const SrgbColor&) = default;

    // This colour painted over an opaque background (the background's alpha is ignored).
    [[nodiscard]] SrgbColor over(const SrgbColor& background) const noexcept;

    // WCAG 2 relative luminance of the colour's red, green and blue (alpha ignored), in [0, 1].
    [[nodiscard]] double relativeLuminance() const noexcept;

    // WCAG 2 contrast ratio of two opaque colours, in [1, 21]; the order of the two does not matter.
    [[nodiscard]] static double contrastRatio(const SrgbColor& first, const SrgbColor& second) noexcept;
};
static_assert(std::is_trivially_copyable_v<SrgbColor>);

} // namespace VeltraneUI

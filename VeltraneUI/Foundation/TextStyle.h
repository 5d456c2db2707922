#pragma once

#include "Foundation/FontWeight.h"

#include <array>
#include <string_view>

namespace VeltraneUI {

// The desktop's text styles. Sizes are those of the macOS styles at the default text size; the
// user's text size scales them (see DynamicTypeSize).
enum class TextStyle {
    largeTitle,
    title,
    title2,
    title3,
    headline,
    body,
    callout,
    subheadline,
    footnote,
    caption,
    caption2,
};

struct TextStyleMetrics {
    TextStyle style;
    double pointSize;     // points at the default text size
    FontWeight weight;    // the style's own weight
};

// Rows in declaration order of TextStyle.
inline constexpr std::array<TextStyleMetrics, 11> textStyleMetrics{{
    {TextStyle::largeTitle,  26, FontWeight::regular},
    {TextStyle::title,       22, FontWeight::regular},
    {TextStyle::title2,      17, FontWeight::regular},
    {TextStyle::title3,      15, FontWeight::regular},
    {TextStyle::headline,    13, FontWeight::semibold},
    {TextStyle::body,        13, FontWeight::regular},
    {TextStyle::callout,     12, FontWeight::regular},
    {TextStyle::subheadline, 11, FontWeight::regular},
    {TextStyle::footnote,    10, FontWeight::regular},
    {TextStyle::caption,     10, FontWeight::regular},
    {TextStyle::caption2,    10, FontWeight::regular},
}};

[[nodiscard]] constexpr const TextStyleMetrics& metrics(TextStyle style) noexcept
{
    return textStyleMetrics[static_cast<std::size_t>(style)];
}

// Implementation

namespace TextStyleChecks {
constexpr bool rowsInOrder()
{
    for (std::size_t i = 0; i < textStyleMetrics.size(); ++i) {
        if (static_cast<std::size_t>(textStyleMetrics[i].style) != i) {
            return false;
        }
    }
    return true;
}
static_assert(rowsInOrder(), "textStyleMetrics rows follow the TextStyle declaration order");
} // namespace TextStyleChecks

} // namespace VeltraneUI

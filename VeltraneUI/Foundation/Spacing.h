#pragma once

#include "Foundation/DesignTokens.h"

// Spacing tokens as typed values, points. Each is looked up in the token table with the table's own
// value as fallback, so a table edit reaches every view.
namespace VeltraneUI::Spacing {

inline constexpr double xs = DesignTokens::metric(DesignTokens::spacing, "xs", 4);
inline constexpr double sm = DesignTokens::metric(DesignTokens::spacing, "sm", 8);
inline constexpr double md = DesignTokens::metric(DesignTokens::spacing, "md", 12);
inline constexpr double lg = DesignTokens::metric(DesignTokens::spacing, "lg", 16);
inline constexpr double xl = DesignTokens::metric(DesignTokens::spacing, "xl", 24);
inline constexpr double xxl = DesignTokens::metric(DesignTokens::spacing, "xxl", 32);
inline constexpr double screen = DesignTokens::metric(DesignTokens::spacing, "screenMargin", 16);
inline constexpr double card = DesignTokens::metric(DesignTokens::spacing, "cardPadding", 12);

} // namespace VeltraneUI::Spacing

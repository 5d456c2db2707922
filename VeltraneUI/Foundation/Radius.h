#pragma once

#include "Foundation/DesignTokens.h"

// Corner radius tokens as typed values, points.
namespace VeltraneUI::Radius {

inline constexpr double sm = DesignTokens::metric(DesignTokens::radius, "sm", 6);
inline constexpr double md = DesignTokens::metric(DesignTokens::radius, "md", 10);
inline constexpr double card = DesignTokens::metric(DesignTokens::radius, "card", 12);

} // namespace VeltraneUI::Radius

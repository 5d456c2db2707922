#pragma once

#include "Foundation/DesignTokens.h"

// Month-grid tokens as typed values: lengths in points, tints and opacities as factors.
namespace VeltraneUI::MonthGridMetrics {

namespace Detail {
constexpr double value(std::string_view key, double fallback) noexcept
{
    return DesignTokens::metric(DesignTokens::monthGrid, key, fallback);
}
} // namespace Detail

inline constexpr double cellHeight = Detail::value("cellHeight", 64);
inline constexpr double cellHeightCompact = Detail::value("cellHeightCompact", 48);
inline constexpr double ring = Detail::value("ring", 38);
inline constexpr double ringStroke = Detail::value("ringStroke", 2.5);
inline constexpr double selectedTint = Detail::value("selectedTint", 0.14);
inline constexpr double tagTint = Detail::value("tagTint", 0.12);
inline constexpr double weekendTint = Detail::value("weekendTint", 0.05);
inline constexpr double separator = Detail::value("separator", 0.5);
inline constexpr double separatorOpacity = Detail::value("separatorOpacity", 0.25);
inline constexpr double eventDot = Detail::value("eventDot", 5);
inline constexpr double pulseScale = Detail::value("pulseScale", 1.18);
inline constexpr double pulseSeconds = Detail::value("pulseSeconds", 0.6);   // seconds

} // namespace VeltraneUI::MonthGridMetrics

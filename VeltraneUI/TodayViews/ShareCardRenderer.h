#pragma once

#include "Today/ShareCards.h"

#include <QByteArray>
#include <QImage>

#include <optional>

// Draws the share cards off screen: 360 points wide at three pixels a point, so every card is 1080
// pixels wide and as tall as its content. Main thread only (fonts).
namespace VeltraneUI::ShareCardRenderer {

inline constexpr double cardWidth = 360;
inline constexpr int pixelsPerPoint = 3;

// Null when the picture cannot be made.
[[nodiscard]] QImage dayCard(const DayShareCard& card);
[[nodiscard]] QImage finderCard(const DayFinderShareCard& card);

// The picture as PNG bytes; none for a null picture or a failed encoding.
[[nodiscard]] std::optional<QByteArray> png(const QImage& picture);

} // namespace VeltraneUI::ShareCardRenderer

#pragma once

#include "Foundation/Appearance.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/SrgbColor.h"
#include "Foundation/Theme.h"

#include <QColor>

#include <vector>
#include <QPalette>

// Token colours as Qt colours and palettes. The desktop's palette stands in for the platform colours
// (the control background is its Base).
namespace VeltraneUI::ThemeColors {

[[nodiscard]] QColor toQColor(const SrgbColor& color);

// The colour in the appearance; a desktop colour comes from `desktop`.
[[nodiscard]] QColor resolve(const DynamicColor& color, Appearance appearance, const QPalette& desktop);

// `color` with its alpha scaled by `opacity` (0...1).
[[nodiscard]] QColor withOpacity(QColor color, double opacity);

// The contrast ratio of two colours (1...21), as the accessibility guidelines define it.
[[nodiscard]] double contrast(const QColor& a, const QColor& b);

// `color` moved towards black or white, away from the backgrounds, until it stands against each of them
// at `ratio` (a contrast ratio, 1...21) or can go no further.
[[nodiscard]] QColor legible(const QColor& color, const std::vector<QColor>& backgrounds, double ratio);

// True when the palette's window is darker than its text.
[[nodiscard]] bool isDark(const QPalette& palette);

// The palette a themed page draws with. With the system palette the desktop's own colours stay when
// they already match the appearance; only the accent roles take the theme's accent.
[[nodiscard]] QPalette palette(const Theme& theme, Appearance appearance, const QPalette& desktop);

} // namespace VeltraneUI::ThemeColors

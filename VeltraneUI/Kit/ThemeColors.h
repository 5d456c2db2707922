#pragma once

#include "Foundation/Appearance.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/SrgbColor.h"
#include "Foundation/Theme.h"

#include <QColor>
#include <QString>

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

// `color` as a text of the palette: made opaque on its page, then moved until it stands at 4.5:1
// against the page, the rows and the buttons (a themed card's surface).
[[nodiscard]] QColor readableText(const QColor& color, const QPalette& palette);

// True when the palette's window is darker than its text.
[[nodiscard]] bool isDark(const QPalette& palette);

// The style-sheet rule for a filled button (`selector`) that is off: it drops its fill for the palette's
// button face and disabled text, as a plain button that is off does, so that its title stays readable.
[[nodiscard]] QString disabledButtonRule(const QPalette& palette, const QString& selector = QStringLiteral("QPushButton"));

// The palette a themed page draws with. With the system palette the desktop's own colours stay when
// they already match the appearance; only the accent roles take the theme's accent. Its muted texts
// (disabled, placeholders) stand at 4.5:1 against its backgrounds either way.
[[nodiscard]] QPalette palette(const Theme& theme, Appearance appearance, const QPalette& desktop);

} // namespace VeltraneUI::ThemeColors

#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

#include <string_view>

// Symbols by their SF Symbol names, drawn from the desktop's freedesktop icon theme where it has the
// matching icon, else from our own drawings.
namespace VeltraneUI::SymbolIcons {

// The freedesktop icon name standing for a symbol, or empty when there is none.
[[nodiscard]] QString themeIconName(std::string_view systemImage);

// True when we carry a drawing of the symbol.
[[nodiscard]] bool hasDrawing(std::string_view systemImage);

// The desktop theme's icon when it has one, else our drawing in `color`; a symbol we know nothing of
// gives the drawing of a question mark.
[[nodiscard]] QIcon icon(std::string_view systemImage, const QColor& color);

// Our drawing in `color`, so that the symbol takes a tint; a symbol we have no drawing of gives the
// question mark.
[[nodiscard]] QIcon tintedIcon(std::string_view systemImage, const QColor& color);

// Our drawing struck through from corner to corner, as the ".slash" variants of the symbols are
// ("bell" gives the muted bell).
[[nodiscard]] QIcon struckIcon(std::string_view systemImage, const QColor& color);

} // namespace VeltraneUI::SymbolIcons

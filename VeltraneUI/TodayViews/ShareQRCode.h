#pragma once

#include "Foundation/Language.h"

#include <QImage>

#include <string_view>

// The QR code on the share cards: black modules of whole pixels on white, with a quiet zone of two
// modules (the card's paper carries the rest of the margin). Pure; any thread.
namespace VeltraneUI::ShareQRCode {

inline constexpr int quietModules = 2;
inline constexpr int siteModulePixels = 12;

// The code of `text` at error-correction level M, every module `modulePixels` square; a null image
// when the text cannot be encoded or `modulePixels` is not positive.
[[nodiscard]] QImage image(std::string_view text, int modulePixels);
// The code of the web site's home page in `language`, 12 pixels a module.
[[nodiscard]] QImage siteImage(Language language);

} // namespace VeltraneUI::ShareQRCode

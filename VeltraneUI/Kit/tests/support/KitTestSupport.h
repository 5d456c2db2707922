#pragma once

#include "Foundation/Appearance.h"
#include "Foundation/DesignTokens.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <string>

namespace VeltraneUI::KitTest {

// The colour of one token string, opaque.
inline QColor tokenColor(std::string_view hex)
{
    const SrgbColor c = DesignTokens::colorFromHex(hex);
    return QColor::fromRgbF(static_cast<float>(c.red), static_cast<float>(c.green), static_cast<float>(c.blue));
}

// The widget drawn into an image at one device pixel per logical pixel.
inline QImage rendered(QWidget& widget)
{
    return widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Writes the image for a person to look at; returns whether it was written.
inline bool saveForReview(const QImage& image, const std::string& name)
{
    return image.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + QString::fromStdString(name) + QStringLiteral(".png"));
}

inline std::string caseName(const DesignTokens::ThemePalette& palette, Appearance appearance)
{
    return std::string(palette.key) + "-" + std::string(rawValue(appearance));
}

} // namespace VeltraneUI::KitTest

#include "Kit/SymbolIcons.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

// True when some pixel of the icon is close to `color` and opaque.
bool drawnIn(const QIcon& icon, const QColor& color)
{
    const QImage image = icon.pixmap(48, 48).toImage();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            if (pixel.alpha() == 255 && std::abs(pixel.red() - color.red()) < 8 && std::abs(pixel.green() - color.green()) < 8 &&
                std::abs(pixel.blue() - color.blue()) < 8) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

TEST(SymbolIconsTest, drawingsTakeTheTint)
{
    const QColor tint(0xA8, 0x2A, 0x22);
    EXPECT_TRUE(drawnIn(SymbolIcons::tintedIcon("calendar", tint), tint));
    EXPECT_TRUE(drawnIn(SymbolIcons::tintedIcon("no.such.symbol", tint), tint));   // the question mark
    EXPECT_FALSE(SymbolIcons::hasDrawing("no.such.symbol"));
}

TEST(SymbolIconsTest, desktopThemeNameOrOurDrawing)
{
    EXPECT_EQ(SymbolIcons::themeIconName("magnifyingglass"), QStringLiteral("edit-find"));
    EXPECT_TRUE(SymbolIcons::themeIconName("no.such.symbol").isEmpty());
    QIcon::setThemeName(QStringLiteral("veltrane-test-no-theme"));
    EXPECT_TRUE(drawnIn(SymbolIcons::icon("trash", QColor(0, 0x80, 0)), QColor(0, 0x80, 0)));
}

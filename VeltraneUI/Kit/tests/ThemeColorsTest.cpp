#include "Kit/ThemeColors.h"

#include <gtest/gtest.h>

using namespace VeltraneUI;

TEST(ThemeColorsTest, tokenAlphaIsTheLastByte)
{
    const QColor color = ThemeColors::toQColor(DesignTokens::labelSecondary.resolved(Appearance::light));
    EXPECT_EQ(color, QColor(60, 60, 67, 191));
}

TEST(ThemeColorsTest, palettedThemeColoursEveryRole)
{
    const QPalette desktop;
    const QPalette palette = ThemeColors::palette(Theme(DesignTokens::Region::cn, "almanac"), Appearance::dark, desktop);
    EXPECT_EQ(palette.color(QPalette::Window), QColor(0x24, 0x1A, 0x0C));
    EXPECT_EQ(palette.color(QPalette::WindowText), QColor(0xF5, 0xE6, 0xC8));
    EXPECT_EQ(palette.color(QPalette::Base), QColor(0x33, 0x27, 0x15));
    EXPECT_EQ(palette.color(QPalette::Highlight), QColor(0xF2, 0x93, 0x8C));
    EXPECT_EQ(palette.color(QPalette::HighlightedText), QColor(0x24, 0x1A, 0x0C));
}

TEST(ThemeColorsTest, systemPaletteKeepsAMatchingDesktopPalette)
{
    QPalette desktop;
    desktop.setColor(QPalette::Window, QColor(0xEE, 0xEE, 0xEE));
    desktop.setColor(QPalette::WindowText, Qt::black);
    desktop.setColor(QPalette::Base, QColor(0xFA, 0xFA, 0xFA));
    const QPalette light = ThemeColors::palette(Theme(), Appearance::light, desktop);
    EXPECT_EQ(light.color(QPalette::Window), QColor(0xEE, 0xEE, 0xEE));
    EXPECT_EQ(light.color(QPalette::Highlight), QColor(0xA8, 0x2A, 0x22));
    EXPECT_EQ(ThemeColors::resolve(Theme().surface(), Appearance::light, desktop), QColor(0xFA, 0xFA, 0xFA));
    const QPalette dark = ThemeColors::palette(Theme(), Appearance::dark, desktop);
    EXPECT_EQ(dark.color(QPalette::Window), QColor(0, 0, 0));
    EXPECT_EQ(dark.color(QPalette::WindowText), QColor(0xFF, 0xFF, 0xFF));
}

#include "Kit/ThemeColors.h"

#include "support/KitTestSupport.h"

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

// A faint shade or an accent is moved just far enough to stand against every background it sits on;
// one that already stands is kept.
TEST(ThemeColorsTest, legibleColoursStandAgainstTheirBackgrounds)
{
    struct LegibleCase {
        const char* name;
        QColor color;
        std::vector<QColor> backgrounds;
        double ratio;
        bool kept;
    };
    const LegibleCase cases[] = {
        {"faint box edge on a light page and row", QColor(0xE0, 0xE0, 0xE0), {QColor(0xFF, 0xFF, 0xFF), QColor(0xF2, 0xF2, 0xF7)}, 3.0, false},
        {"faint box edge on a near-black card", QColor(0x1A, 0x1A, 0x1A), {QColor(0x0F, 0x0F, 0x0F), QColor(0x00, 0x00, 0x00)}, 3.0, false},
        {"accent text on a grey menu face", QColor(0xA8, 0x2A, 0x22).lighter(140), {QColor(0xF2, 0xED, 0xE4), QColor(0xFA, 0xF7, 0xF2)}, 4.5, false},
        {"light accent on a dark page", QColor(0x0E, 0x6E, 0x7A), {QColor(0x0B, 0x12, 0x20)}, 4.5, false},
        {"black ink already stands", QColor(Qt::black), {QColor(Qt::white)}, 4.5, true},
    };
    for (const LegibleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QColor moved = ThemeColors::legible(c.color, c.backgrounds, c.ratio);
        EXPECT_EQ(moved == c.color, c.kept);
        for (const QColor& background : c.backgrounds)
            EXPECT_GE(ThemeColors::contrast(moved, background), c.ratio);
    }
}

namespace {

// A desktop palette as Qt makes it from a window colour: its disabled texts are greys and its
// placeholder is the text at half alpha.
QPalette desktopPalette(const QColor& window)
{
    QPalette desktop(window, window);
    desktop.setColor(QPalette::PlaceholderText, ThemeColors::withOpacity(desktop.color(QPalette::Text), 0.5));
    return desktop;
}

} // namespace

// A field's placeholder and the text of a control that is off stand at 4.5:1 against the page, the rows
// and the buttons, in every palette and look, on a light or a dark desktop.
TEST(ThemeColorsTest, mutedTextsStandAgainstEveryBackground)
{
    const QPalette desktops[] = {desktopPalette(QColor(0xEF, 0xEF, 0xEF)), desktopPalette(QColor(0x2A, 0x2A, 0x2A))};
    for (const DesignTokens::ThemePalette& themePalette : DesignTokens::allThemes)
        for (const Appearance appearance : {Appearance::light, Appearance::dark})
            for (const QPalette& desktop : desktops) {
                SCOPED_TRACE(KitTest::caseName(themePalette, appearance) + (ThemeColors::isDark(desktop) ? " on a dark desktop" : ""));
                const QPalette palette = ThemeColors::palette(Theme(DesignTokens::Region::cn, themePalette), appearance, desktop);
                const std::pair<QPalette::ColorGroup, QPalette::ColorRole> muted[] = {
                    {QPalette::Disabled, QPalette::ButtonText}, {QPalette::Disabled, QPalette::Text},
                    {QPalette::Disabled, QPalette::WindowText}, {QPalette::Active, QPalette::PlaceholderText},
                    {QPalette::Inactive, QPalette::PlaceholderText}, {QPalette::Disabled, QPalette::PlaceholderText}};
                for (const auto& [group, role] : muted)
                    for (const QPalette::ColorRole background : {QPalette::Window, QPalette::Base, QPalette::Button}) {
                        EXPECT_EQ(palette.color(group, role).alpha(), 255) << group << " " << role;
                        EXPECT_GE(ThemeColors::contrast(palette.color(group, role), palette.color(group, background)), 4.5)
                            << group << " " << role << " on " << background;
                    }
            }
}

// A filled button that is off takes the palette's button face and its disabled text.
TEST(ThemeColorsTest, disabledButtonRuleNamesTheFaceAndItsText)
{
    const QPalette palette = ThemeColors::palette(Theme(DesignTokens::Region::cn, "inkwash"), Appearance::dark, QPalette());
    const QString rule = ThemeColors::disabledButtonRule(palette, QStringLiteral("QToolButton"));
    EXPECT_TRUE(rule.startsWith(QStringLiteral("QToolButton:disabled {"))) << rule.toStdString();
    EXPECT_TRUE(rule.contains(palette.color(QPalette::Disabled, QPalette::Button).name(QColor::HexArgb))) << rule.toStdString();
    EXPECT_TRUE(rule.contains(palette.color(QPalette::Disabled, QPalette::ButtonText).name(QColor::HexArgb))) << rule.toStdString();
}

#include "Foundation/Theme.h"

#include "Foundation/PresentationPolicy.h"

#include <gtest/gtest.h>

using namespace VeltraneUI;
using DesignTokens::ColorPair;
using AccentRegion = DesignTokens::Region;

TEST(ThemeTest, paletteLookupIsExact)
{
    EXPECT_EQ(Theme::paletteForKey("inkwash").key, "inkwash");
    EXPECT_EQ(Theme::paletteForKey("nightflight"), DesignTokens::themeNightflight);
    EXPECT_EQ(Theme::paletteForKey("Inkwash").key, "system");
    EXPECT_EQ(Theme::paletteForKey("").key, "system");
    EXPECT_EQ(Theme(AccentRegion::intl, "almanac").palette, DesignTokens::themeAlmanac);
}

TEST(ThemeTest, defaultIsRedAccentOnSystemColours)
{
    const Theme theme;
    EXPECT_EQ(theme.region, AccentRegion::cn);
    EXPECT_TRUE(theme.usesSystemPalette());
}

TEST(ThemeTest, systemPaletteTakesAccentFromFamily)
{
    EXPECT_EQ(Theme(AccentRegion::cn, DesignTokens::themeSystem).accentPair(), (ColorPair{"#A82A22", "#EE8B82"}));
    EXPECT_EQ(Theme(AccentRegion::intl, DesignTokens::themeSystem).accent(), DynamicColor(ColorPair{"#0B5BB5", "#6FB3F2"}));
    EXPECT_EQ(Theme(AccentRegion::intl, DesignTokens::themeInkwash).accentFill(), DynamicColor(DesignTokens::themeInkwash.accent));
}

TEST(ThemeTest, systemPaletteLeavesDesktopColours)
{
    const Theme theme(AccentRegion::cn, "system");
    EXPECT_EQ(theme.ink(), std::nullopt);
    EXPECT_EQ(theme.paper(), std::nullopt);
    EXPECT_EQ(theme.groupedBackground(), std::nullopt);
    EXPECT_EQ(theme.rowBackground(), std::nullopt);
    EXPECT_EQ(theme.onAccentPair(), (ColorPair{"#FFFFFF", "#000000"}));
    EXPECT_EQ(theme.surface().platformColor(), DynamicColor::PlatformColor::controlBackground);
    EXPECT_EQ(theme.surface().resolved(Appearance::light), std::nullopt);
}

TEST(ThemeTest, groupedAndRowBackgroundsSwapSurfaceAndPaper)
{
    const Theme almanac(AccentRegion::cn, "almanac");
    EXPECT_EQ(almanac.groupedBackgroundPair(), (ColorPair{"#F4E4C4", "#241A0C"}));
    EXPECT_EQ(almanac.rowBackgroundPair(), (ColorPair{"#FBF0D9", "#332715"}));
    EXPECT_EQ(almanac.onAccentPair(), (ColorPair{"#FBF0D9", "#241A0C"}));
    EXPECT_EQ(almanac.ink(), DynamicColor(DesignTokens::themeAlmanac.ink));

    // A palette without a surface falls back to paper on both sides.
    DesignTokens::ThemePalette bare = DesignTokens::themeInkwash;
    bare.key = "bare";
    bare.surface = std::nullopt;
    const Theme plain(AccentRegion::cn, bare);
    EXPECT_EQ(plain.groupedBackgroundPair(), bare.paper);
    EXPECT_EQ(plain.rowBackgroundPair(), bare.paper);
    EXPECT_EQ(plain.surface().platformColor(), DynamicColor::PlatformColor::controlBackground);
}

TEST(ThemeTest, independentColours)
{
    EXPECT_EQ(DynamicColor::labelSecondary().pair(), DesignTokens::labelSecondary);
    EXPECT_EQ(DynamicColor::errorText().pair(), (ColorPair{"#9E2B25", "#EE8B82"}));
}

TEST(ThemeTest, builtFromThePolicy)
{
    const auto policy = [](Language language, std::string_view key) {
        return PresentationPolicy({.language = language, .obsoleteWords = ObsoleteWordPolicy::hide, .themeKey = key});
    };
    EXPECT_EQ(Theme(policy(Language::ja, "almanac")), Theme(AccentRegion::cn, DesignTokens::themeAlmanac));
    EXPECT_EQ(Theme(policy(Language::en, "")), Theme(AccentRegion::intl, DesignTokens::themeSystem));
}

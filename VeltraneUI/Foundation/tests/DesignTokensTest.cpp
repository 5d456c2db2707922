#include "Foundation/DesignTokens.h"
#include "Foundation/MonthGridMetrics.h"
#include "Foundation/Radius.h"
#include "Foundation/Spacing.h"

#include <gtest/gtest.h>

#include <string>
#include <unordered_set>

using namespace VeltraneUI;
using DesignTokens::ColorPair;

namespace {

void expectColor(const SrgbColor& actual, int red, int green, int blue, int alpha)
{
    EXPECT_DOUBLE_EQ(actual.red, red / 255.0);
    EXPECT_DOUBLE_EQ(actual.green, green / 255.0);
    EXPECT_DOUBLE_EQ(actual.blue, blue / 255.0);
    EXPECT_DOUBLE_EQ(actual.alpha, alpha / 255.0);
}

} // namespace

TEST(DesignTokensTest, hexTextParsesWithAlphaLast)
{
    struct Case {
        std::string_view name;
        std::string_view text;
        int red, green, blue, alpha;
    };
    constexpr Case cases[] = {
        {"sixDigits", "#A82A22", 0xA8, 0x2A, 0x22, 255},
        {"eightDigitsAlphaLast", "#3C3C43BF", 60, 60, 67, 191},
        {"withoutNumberSign", "3C3C43", 60, 60, 67, 255},
        {"lowerCase", "#ebebf599", 0xEB, 0xEB, 0xF5, 0x99},
        {"empty", "", 0, 0, 0, 255},
        {"numberSignOnly", "#", 0, 0, 0, 255},
        {"sixNonHex", "#GGHHII", 0, 0, 0, 255},
        {"eightNonHex", "#GGHHIIJJ", 0, 0, 0, 0},
        {"signIsNoDigit", "#+FFFFF", 0, 0, 0, 255},
        {"tooLargeFor64Bits", "#FFFFFFFFFFFFFFFFF", 0, 0, 0, 255},
        {"shortTextIsOneNumber", "#FFF", 0, 0x0F, 0xFF, 255},
        {"onlyOneNumberSignDropped", "##FFFFFF", 0, 0, 0, 255},
        {"eightWideCharactersAreTransparent", "#ＡＢＣＤＥＦ１２", 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name));
        expectColor(DesignTokens::colorFromHex(c.text), c.red, c.green, c.blue, c.alpha);
    }
}

TEST(DesignTokensTest, pairResolvesByAppearance)
{
    expectColor(DesignTokens::labelSecondary.resolved(Appearance::light), 60, 60, 67, 191);
    expectColor(DesignTokens::labelSecondary.resolved(Appearance::dark), 0xEB, 0xEB, 0xF5, 0x99);
    EXPECT_EQ(DesignTokens::labelSecondary.dynamicColor().resolved(Appearance::dark),
              std::optional(DesignTokens::labelSecondary.resolved(Appearance::dark)));
}

TEST(DesignTokensTest, pairsCompareAndHashBothStrings)
{
    const ColorPair a{"#000000", "#FFFFFF"};
    const ColorPair sameLight{"#000000", "#EEEEEE"};
    EXPECT_EQ(a, (ColorPair{"#000000", "#FFFFFF"}));
    EXPECT_NE(a, sameLight);
    const std::unordered_set<ColorPair> set{a, sameLight, ColorPair{"#000000", "#FFFFFF"}};
    EXPECT_EQ(set.size(), 2u);
}

TEST(DesignTokensTest, rawValuesMatchExactly)
{
    EXPECT_EQ(fromRawValue<DesignTokens::Region>("cn"), DesignTokens::Region::cn);
    EXPECT_EQ(fromRawValue<DesignTokens::Region>("intl"), DesignTokens::Region::intl);
    EXPECT_EQ(fromRawValue<DesignTokens::Region>("CN"), std::nullopt);
    EXPECT_EQ(fromRawValue<DesignTokens::Region>("INTL"), std::nullopt);
    EXPECT_EQ(fromRawValue<DesignTokens::Region>(""), std::nullopt);
    EXPECT_EQ(allCases<DesignTokens::Region>.front(), DesignTokens::Region::intl);

    EXPECT_EQ(fromRawValue<DesignTokens::TypeRole>("dayNumberLarge"), allCases<DesignTokens::TypeRole>.front());
    EXPECT_EQ(fromRawValue<DesignTokens::TypeRole>("badge"), allCases<DesignTokens::TypeRole>.back());
    EXPECT_EQ(fromRawValue<DesignTokens::TypeRole>("headline"), std::nullopt);
    for (std::size_t i = 0; i < allCases<DesignTokens::TypeRole>.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(allCases<DesignTokens::TypeRole>[i]), i);
    }

    EXPECT_EQ(fromRawValue<DesignTokens::ContentKind>("interpretive"), DesignTokens::ContentKind::interpretive);
    EXPECT_EQ(DesignTokens::decoration(DesignTokens::ContentKind::interpretive), "leadingRule 2pt accent-30%");
    EXPECT_EQ(DesignTokens::decoration(DesignTokens::ContentKind::astronomical), "none");
    EXPECT_EQ(DesignTokens::container(DesignTokens::ContentKind::interpretive), "secondarySystemBackground");
    EXPECT_TRUE(DesignTokens::needsProvenanceAffordance(DesignTokens::ContentKind::interpretive));
    EXPECT_FALSE(DesignTokens::needsProvenanceAffordance(DesignTokens::ContentKind::astronomical));
}

TEST(DesignTokensTest, accentFamilies)
{
    EXPECT_EQ(DesignTokens::accentText(DesignTokens::Region::cn), DesignTokens::accentFill(DesignTokens::Region::cn));
    EXPECT_EQ(DesignTokens::accentFill(DesignTokens::Region::cn), (ColorPair{"#A82A22", "#EE8B82"}));
    EXPECT_EQ(DesignTokens::accentText(DesignTokens::Region::intl), (ColorPair{"#0B5BB5", "#6FB3F2"}));
}

TEST(DesignTokensTest, metricsReadTheirKeys)
{
    EXPECT_EQ(Spacing::screen, 16);
    EXPECT_EQ(Spacing::card, 12);
    EXPECT_EQ(Spacing::xxl, 32);
    EXPECT_EQ(DesignTokens::metric(DesignTokens::spacing, "listRowVertical", 0), 11);
    EXPECT_EQ(Radius::card, 12);
    EXPECT_EQ(DesignTokens::metric(DesignTokens::radius, "sheet", 0), 20);
    EXPECT_EQ(MonthGridMetrics::pulseSeconds, 0.6);
    EXPECT_EQ(MonthGridMetrics::separatorOpacity, 0.25);
    EXPECT_EQ(MonthGridMetrics::ringStroke, 2.5);
    EXPECT_EQ(DesignTokens::metric(DesignTokens::monthGrid, "missing", 7), 7);
    EXPECT_EQ(DesignTokens::minimumHitTarget, 44);
}

TEST(DesignTokensTest, typeRoleStyles)
{
    const auto& cellPrimary = DesignTokens::style(DesignTokens::TypeRole::cellPrimary);
    EXPECT_EQ(cellPrimary.textStyle, TextStyle::title3);
    EXPECT_EQ(cellPrimary.weight, FontWeight::medium);
    EXPECT_TRUE(cellPrimary.monospacedDigits);
    const auto& disclaimer = DesignTokens::style(DesignTokens::TypeRole::disclaimer);
    EXPECT_EQ(disclaimer.textStyle, TextStyle::caption);
    EXPECT_EQ(disclaimer.weight, std::nullopt);
    EXPECT_FALSE(disclaimer.monospacedDigits);
    EXPECT_EQ(DesignTokens::weight(DesignTokens::TypeRole::sectionTitle), FontWeight::semibold);   // headline's own
    EXPECT_EQ(DesignTokens::weight(DesignTokens::TypeRole::dayNumberLarge), FontWeight::bold);
    int monospaced = 0;
    for (const auto& row : DesignTokens::typeRoleStyles) {
        monospaced += row.monospacedDigits ? 1 : 0;
    }
    EXPECT_EQ(monospaced, 2);
}

// Secondary text must stay readable (WCAG AA, 4.5:1) on every palette's paper and surface in both
// appearances; a mistyped token digit shows up here.
TEST(DesignTokensTest, secondaryTextContrastOnEveryPalette)
{
    for (const auto& palette : DesignTokens::allThemes) {
        for (const Appearance appearance : allAppearances) {
            SCOPED_TRACE(std::string(palette.key) + " " + std::string(rawValue(appearance)));
            std::vector<ColorPair> backgrounds{palette.paper};
            if (palette.surface) {
                backgrounds.push_back(*palette.surface);
            }
            for (const ColorPair& background : backgrounds) {
                const SrgbColor ground = background.resolved(appearance);
                const SrgbColor text = DesignTokens::labelSecondary.resolved(appearance).over(ground);
                EXPECT_GE(SrgbColor::contrastRatio(text, ground), 4.5) << background.hex(appearance);
                const SrgbColor ink = palette.ink.resolved(appearance);
                EXPECT_GE(SrgbColor::contrastRatio(ink, ground), 7.0) << background.hex(appearance);
            }
        }
    }
}

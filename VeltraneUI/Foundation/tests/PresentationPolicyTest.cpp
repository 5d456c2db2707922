/*
 * Checks how a presentation policy fills in the choices its caller leaves open. One test runs a
 * table of languages and optional overrides through the constructor and compares what the getters
 * report. The other covers the lookup of themes by key, the defaults for omitted members, and
 * copying.
 */
#include "Foundation/PresentationPolicy.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <gtest/gtest.h>

#include <memory>
#include <string_view>

using namespace VeltraneUI;
using CalendarCore::CalendarBasis;
using DesignRegion = DesignTokens::Region;

namespace {

TEST(PresentationPolicy, derivedChoices)
{
    // The optional members are inputs, and an empty one asks the policy to derive that value; the
    // expected members are what it must then report.
    struct Case {
        std::string_view name;
        Language language;
        std::optional<DesignRegion> region;
        std::optional<Region> productRegion;
        std::optional<SpiritNamePolicy> spiritNames;
        // Without a given product region the language decides, and the design region and calendar
        // basis follow the result. English alone gives overseas, intl and the Chinese basis;
        // English with Korea given becomes korea, cn and the Korean basis.
        Region expectedProductRegion;
        DesignRegion expectedRegion;
        // Follows the language rather than the region: Traditional Chinese set to overseas still
        // shows Chinese names, and English set to Korea still hides them.
        SpiritNamePolicy expectedSpiritNames;
        CalendarBasis expectedBasis;
    };
    constexpr Case cases[] = {
        {"japanese", Language::ja, {}, {}, {}, Region::japan, DesignRegion::cn, SpiritNamePolicy::showChinese, CalendarBasis::japan},
        {"english", Language::en, {}, {}, {}, Region::overseas, DesignRegion::intl, SpiritNamePolicy::hideNames, CalendarBasis::china},
        {"korean", Language::ko, {}, {}, {}, Region::korea, DesignRegion::cn, SpiritNamePolicy::hideNames, CalendarBasis::korea},
        {"simplified", Language::zhHans, {}, {}, {}, Region::hongKong, DesignRegion::cn, SpiritNamePolicy::showChinese, CalendarBasis::china},
        {"traditional", Language::zhHant, {}, {}, {}, Region::hongKong, DesignRegion::cn, SpiritNamePolicy::showChinese, CalendarBasis::china},
        {"hongKong", Language::zhHK, {}, {}, {}, Region::hongKong, DesignRegion::cn, SpiritNamePolicy::showChinese, CalendarBasis::china},
        {"traditionalOverseas", Language::zhHant, {}, Region::overseas, {}, Region::overseas, DesignRegion::intl, SpiritNamePolicy::showChinese, CalendarBasis::china},
        {"englishInKorea", Language::en, {}, Region::korea, {}, Region::korea, DesignRegion::cn, SpiritNamePolicy::hideNames, CalendarBasis::korea},
        {"givenRegionWins", Language::en, DesignRegion::cn, {}, {}, Region::overseas, DesignRegion::cn, SpiritNamePolicy::hideNames, CalendarBasis::china},
        {"givenSpiritNamesWin", Language::zhHant, {}, Region::taiwan, SpiritNamePolicy::romanizeWithGloss, Region::taiwan, DesignRegion::cn, SpiritNamePolicy::romanizeWithGloss, CalendarBasis::china},
    };
    // Eight hours is 28800 seconds, an offset that cannot be confused with the UTC used when no
    // zone is given.
    const auto zone = std::make_shared<const CalendarCore::FixedOffsetTimeZone>(8 * 3600);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PresentationPolicy policy({
            .language = c.language,
            .region = c.region,
            .productRegion = c.productRegion,
            .spiritNames = c.spiritNames,
            .obsoleteWords = ObsoleteWordPolicy::hide,
            .themeKey = "almanac",
            .timeZone = zone,
        });
        EXPECT_EQ(policy.language(), c.language);
        EXPECT_EQ(policy.productRegion(), c.expectedProductRegion);
        EXPECT_EQ(policy.region(), c.expectedRegion);
        EXPECT_EQ(policy.spiritNames(), c.expectedSpiritNames);
        EXPECT_EQ(policy.calendarBasis(), c.expectedBasis);
        EXPECT_EQ(policy.obsoleteWords(), ObsoleteWordPolicy::hide);
        EXPECT_EQ(policy.theme(), DesignTokens::themeAlmanac);
        EXPECT_EQ(policy.timeZone().offsetSeconds(0), 8 * 3600);
    }
}

TEST(PresentationPolicy, paletteKeysAndZone)
{
    // A round trip: the key of each palette must lead back to an equal palette, so two different
    // palettes sharing a key would fail.
    for (const DesignTokens::ThemePalette& palette : DesignTokens::allThemes) {
        const PresentationPolicy policy({
            .language = Language::en,
            .obsoleteWords = ObsoleteWordPolicy::showWithMarker,
            .themeKey = palette.key,
        });
        EXPECT_EQ(policy.theme(), palette);
    }
    // Keys match in exact letter case, so the capital makes this one unknown, and the policy falls
    // back to the system theme instead of failing.
    const PresentationPolicy unknown({.language = Language::en, .themeKey = "Almanac"});
    EXPECT_EQ(unknown.theme(), DesignTokens::themeSystem);
    EXPECT_EQ(unknown.timeZone().offsetSeconds(1'700'000'000), 0);   // no zone reads as UTC
    EXPECT_EQ(unknown.obsoleteWords(), ObsoleteWordPolicy::hide);

    PresentationPolicy copy = unknown;   // a value: copies and replaces whole
    copy = PresentationPolicy({.language = Language::ja, .themeKey = "inkwash"});
    // If copies shared state, the assignment above would have changed the source as well.
    EXPECT_EQ(copy.language(), Language::ja);
    EXPECT_EQ(unknown.language(), Language::en);
}

} // namespace

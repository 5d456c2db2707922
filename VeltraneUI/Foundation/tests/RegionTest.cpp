/*
 * Checks the mappings between country codes, regions and the conventions and calendar basis tied
 * to a region, and the raw values of the app platforms. The derived functions take loose text,
 * whatever the letter case in these rows, and fall back when it names nothing known. fromRawValue
 * is strict: it wants the exact spelling and otherwise gives no value.
 */
#include "Foundation/Region.h"

#include "Foundation/AppPlatform.h"
#include "Foundation/RegionCode.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

using namespace VeltraneUI;

namespace {

TEST(Region, derivedFromRegionCode)
{
    struct Case { std::string_view name; std::optional<std::string_view> code; Region expected; };
    // A code without a region of its own ends up overseas, and so do unknown, empty and absent
    // ones.
    constexpr Case cases[] = {
        {"lowerCaseJapan", "jp", Region::japan},  {"overseasCountry", "US", Region::overseas},
        {"noCode", "XX", Region::overseas},       {"empty", "", Region::overseas},
        {"absent", std::nullopt, Region::overseas}, {"macau", "Mo", Region::macau},
        {"mainland", "CN", Region::mainland},     {"malaysia", "my", Region::malaysia},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(derivedRegion(c.code), c.expected);
    }
}

TEST(Region, tableOfCases)
{
    using CalendarCore::CalendarBasis;
    struct Row { Region region; std::string_view raw; RegionConvention convention; CalendarBasis basis; RegionCode code; };
    // The rows must stand in the order of the enumerators, because the loop compares them by
    // index.
    constexpr Row rows[] = {
        {Region::taiwan,    "taiwan",    RegionConvention::hokkien,   CalendarBasis::china, RegionCode::TW},
        {Region::hongKong,  "hongKong",  RegionConvention::cantonese, CalendarBasis::china, RegionCode::HK},
        {Region::macau,     "macau",     RegionConvention::cantonese, CalendarBasis::china, RegionCode::MO},
        {Region::mainland,  "mainland",  RegionConvention::mainland,  CalendarBasis::china, RegionCode::CN},
        {Region::singapore, "singapore", RegionConvention::hokkien,   CalendarBasis::china, RegionCode::SG},
        {Region::malaysia,  "malaysia",  RegionConvention::hokkien,   CalendarBasis::china, RegionCode::MY},
        {Region::japan,     "japan",     RegionConvention::japan,     CalendarBasis::japan, RegionCode::JP},
        {Region::korea,     "korea",     RegionConvention::korea,     CalendarBasis::korea, RegionCode::KR},
        {Region::overseas,  "overseas",  RegionConvention::overseas,  CalendarBasis::china, RegionCode::US},
    };
    // Keeps the index below in range, and makes a region added without a row fail here.
    ASSERT_EQ(CalendarCore::allCases<Region>.size(), std::size(rows));
    for (std::size_t i = 0; i < std::size(rows); ++i) {
        const Row& row = rows[i];
        SCOPED_TRACE(row.raw);
        EXPECT_EQ(CalendarCore::allCases<Region>[i], row.region);
        EXPECT_EQ(CalendarCore::fromRawValue<Region>(row.raw), row.region);
        EXPECT_EQ(convention(row.region), row.convention);
        EXPECT_EQ(calendarBasis(row.region), row.basis);
        EXPECT_EQ(requiresCountry(row.region), row.region == Region::overseas);
        // The second argument counts only for overseas, so US shows up in the last row and the
        // other regions ignore it.
        EXPECT_EQ(codeForRegion(row.region, RegionCode::US), row.code);
        // The way back: each region's code must lead to that same region again.
        EXPECT_EQ(region(row.code), row.region);
    }
    EXPECT_EQ(CalendarCore::fromRawValue<Region>("HongKong"), std::nullopt);
    EXPECT_EQ(CalendarCore::fromRawValue<RegionConvention>("hokkien"), RegionConvention::hokkien);
    EXPECT_EQ(CalendarCore::fromRawValue<RegionConvention>("Hokkien"), std::nullopt);
}

TEST(RegionCode, derivedAndKeptOverseas)
{
    struct Case { std::string_view name; std::optional<std::string_view> text; RegionCode expected; };
    constexpr Case cases[] = {
        {"lowerHK", "hk", RegionCode::HK}, {"lowerGB", "gb", RegionCode::GB},
        {"noCode", "XX", RegionCode::US},  {"absent", std::nullopt, RegionCode::US},
        {"portugal", "PT", RegionCode::PT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(derivedRegionCode(c.text), c.expected);
    }
    // Overseas keeps a country only if that country has no region of its own: FR stays, while JP
    // belongs to japan and is replaced by US. Macau has one code, whatever is passed in.
    EXPECT_EQ(codeForRegion(Region::overseas, RegionCode::FR), RegionCode::FR);
    EXPECT_EQ(codeForRegion(Region::overseas, RegionCode::JP), RegionCode::US);
    EXPECT_EQ(codeForRegion(Region::macau, RegionCode::FR), RegionCode::MO);
    // Raw codes are upper case, and the strict lookup does not fold case as derivedRegionCode
    // does.
    EXPECT_EQ(CalendarCore::fromRawValue<RegionCode>("tw"), std::nullopt);
    // A listed country with its own region would be replaced by US, as JP is above, so a user's
    // choice of it could not be kept.
    for (const RegionCode country : overseasCountries)
        EXPECT_EQ(region(country), Region::overseas) << rawValue(country);
    // Adding or removing a code fails here until the count is changed.
    EXPECT_EQ(CalendarCore::allCases<RegionCode>.size(), 15u);
}

TEST(AppPlatform, rawValuesAndCurrent)
{
    // The raw values differ from the enumerator names: "ios" stands for iPhone and "ipados" for
    // iPad.
    EXPECT_EQ(CalendarCore::fromRawValue<AppPlatform>("ios"), AppPlatform::iPhone);
    EXPECT_EQ(CalendarCore::fromRawValue<AppPlatform>("ipados"), AppPlatform::iPad);
    EXPECT_EQ(CalendarCore::fromRawValue<AppPlatform>("macos"), AppPlatform::mac);
    EXPECT_EQ(CalendarCore::fromRawValue<AppPlatform>("iOS"), std::nullopt);
    EXPECT_EQ(currentAppPlatform, AppPlatform::mac);
    EXPECT_TRUE(supportsAlternateIcons(AppPlatform::iPhone));
    EXPECT_TRUE(supportsAlternateIcons(AppPlatform::iPad));
    EXPECT_FALSE(supportsAlternateIcons(AppPlatform::mac));
}

} // namespace

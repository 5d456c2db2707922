#include "Onboarding/OnboardingModel.h"

#include <gtest/gtest.h>

#include <optional>
#include <string_view>

namespace {

using namespace VeltraneUI;
using OnboardingModel::RegionSource;

TEST(OnboardingModel, preselectsTheRegionFromTheLocaleThenTheZone)
{
    struct Case {
        std::string_view name;
        std::optional<std::string_view> region;
        std::optional<std::string_view> zone;
        RegionCode code;
        RegionSource source;
    };
    constexpr Case cases[] = {
        {"localeRegion", "KR", "Europe/Berlin", RegionCode::KR, RegionSource::deviceRegion},
        {"localeRegionTrimmedAndUpperCased", "\t jp ", std::nullopt, RegionCode::JP, RegionSource::deviceRegion},
        {"noRegionBerlinZone", std::nullopt, "Europe/Berlin", RegionCode::DE, RegionSource::timeZone},
        {"emptyRegionAliasZone", "", "Hongkong", RegionCode::HK, RegionSource::timeZone},
        {"numericRegionUsesTheZone", "419", "America/Regina", RegionCode::CA, RegionSource::timeZone},
        {"unsupportedRegionIgnoresTheZone", "AU", "Asia/Tokyo", RegionCode::US, RegionSource::fallback},
        {"noRegionNoZone", std::nullopt, std::nullopt, RegionCode::US, RegionSource::fallback},
        {"unknownZone", std::nullopt, "Australia/Sydney", RegionCode::US, RegionSource::fallback},
        {"zoneComparedExactly", std::nullopt, "asia/seoul", RegionCode::US, RegionSource::fallback},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto guess = OnboardingModel::preselectedRegion(c.region, c.zone);
        EXPECT_EQ(guess.code, c.code);
        EXPECT_EQ(guess.source, c.source);
    }
}

} // namespace

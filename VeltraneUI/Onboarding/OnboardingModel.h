#pragma once

#include "Foundation/RegionCode.h"

#include <optional>
#include <string_view>

// First-run guesses shown by onboarding.
namespace VeltraneUI::OnboardingModel {

// How a region was guessed.
enum class RegionSource { deviceRegion, timeZone, fallback };

struct RegionPreselection {
    RegionCode code = RegionCode::US;
    RegionSource source = RegionSource::fallback;
    friend constexpr bool operator==(const RegionPreselection&, const RegionPreselection&) = default;
};

// The region of the device's locale region (spaces and tabs trimmed, any letter case) when it is one
// of ours; else, when the locale has no well-formed two-letter region, the region of the time zone;
// else US. A well-formed region we do not support gives US whatever the zone. Never fails.
[[nodiscard]] RegionPreselection preselectedRegion(std::optional<std::string_view> regionCode,
                                                   std::optional<std::string_view> timeZone);

// The region of an IANA zone identifier, compared whole and case-sensitively; none for a zone
// outside our regions.
[[nodiscard]] std::optional<RegionCode> regionCode(std::string_view timeZone);

} // namespace VeltraneUI::OnboardingModel

#pragma once

#include "Foundation/Region.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <optional>
#include <string_view>

namespace VeltraneUI {

// The two-letter country or territory code the user picks. The first eight stand at the position of
// the region they map to; the last seven are the overseas countries.
enum class RegionCode { TW, HK, MO, CN, SG, MY, JP, KR, US, CA, GB, DE, FR, ES, PT };

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::RegionCode> : RawValueBeside<VeltraneUI::RegionCode, std::string_view> {
    using E = VeltraneUI::RegionCode;
    static constexpr std::array allCases{E::TW, E::HK, E::MO, E::CN, E::SG, E::MY, E::JP, E::KR,
                                         E::US, E::CA, E::GB, E::DE, E::FR, E::ES, E::PT};
};

namespace VeltraneUI {

inline constexpr std::array overseasCountries{RegionCode::US, RegionCode::CA, RegionCode::GB, RegionCode::DE,
                                              RegionCode::FR, RegionCode::ES, RegionCode::PT};

[[nodiscard]] constexpr std::string_view rawValue(RegionCode code) noexcept;
[[nodiscard]] constexpr Region region(RegionCode code) noexcept;

// The code of a string in any letter case; `US` for a string that is no code and for no string.
[[nodiscard]] RegionCode derivedRegionCode(std::optional<std::string_view> text);

// The code of a region: the code at its position, or for `overseas` the `keepingOverseas` code when
// that is an overseas country, else `US`.
[[nodiscard]] constexpr RegionCode codeForRegion(Region region, RegionCode keepingOverseas) noexcept;

// Implementation

constexpr std::string_view rawValue(RegionCode code) noexcept
{
    constexpr std::array<std::string_view, 15> names{"TW", "HK", "MO", "CN", "SG", "MY", "JP", "KR",
                                                     "US", "CA", "GB", "DE", "FR", "ES", "PT"};
    return names[static_cast<std::size_t>(code)];
}

constexpr Region region(RegionCode code) noexcept
{
    const auto index = static_cast<std::size_t>(code);
    return index < 8 ? CalendarCore::allCases<Region>[index] : Region::overseas;
}

constexpr RegionCode codeForRegion(Region region, RegionCode keepingOverseas) noexcept
{
    if (region != Region::overseas)
        return CalendarCore::allCases<RegionCode>[static_cast<std::size_t>(region)];
    for (const RegionCode country : overseasCountries)
        if (country == keepingOverseas)
            return country;
    return RegionCode::US;
}

static_assert(CalendarCore::rawValuesAreUnique<RegionCode>());
static_assert(CalendarCore::allCases<Region>.size() == 9 && CalendarCore::allCases<Region>[8] == Region::overseas);
static_assert(region(RegionCode::KR) == Region::korea && region(RegionCode::MO) == Region::macau);
static_assert(codeForRegion(Region::mainland, RegionCode::FR) == RegionCode::CN);

} // namespace VeltraneUI

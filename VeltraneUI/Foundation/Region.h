#pragma once

#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/EnumTraits.h>

#include <array>
#include <optional>
#include <string_view>

namespace VeltraneUI {

// The places whose almanac customs, holidays and reckoning the system knows. Raw values are the case
// names; `overseas` stands for several countries.
enum class Region { taiwan, hongKong, macau, mainland, singapore, malaysia, japan, korea, overseas };

// The regional wording convention that picks regional names of almanac activities.
enum class RegionConvention { cantonese, hokkien, overseas, mainland, japan, korea };

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::Region> : RawValueBeside<VeltraneUI::Region, std::string_view> {
    using E = VeltraneUI::Region;
    static constexpr std::array allCases{E::taiwan,   E::hongKong,  E::macau,
                                         E::mainland, E::singapore, E::malaysia,
                                         E::japan,    E::korea,     E::overseas};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::RegionConvention>
    : RawValueBeside<VeltraneUI::RegionConvention, std::string_view> {
    using E = VeltraneUI::RegionConvention;
    static constexpr std::array allCases{E::cantonese, E::hokkien, E::overseas, E::mainland, E::japan, E::korea};
};

namespace VeltraneUI {

[[nodiscard]] constexpr std::string_view rawValue(Region region) noexcept;
[[nodiscard]] constexpr std::string_view rawValue(RegionConvention convention) noexcept;

[[nodiscard]] constexpr RegionConvention convention(Region region) noexcept;
// The lunisolar reckoning: japan and korea keep their own, every other region reckons as china.
[[nodiscard]] constexpr CalendarCore::CalendarBasis calendarBasis(Region region) noexcept;
// Only `overseas` needs one of the overseas countries chosen as well.
[[nodiscard]] constexpr bool requiresCountry(Region region) noexcept;

// The region of a region code in any letter case; an overseas country, a string that is no code and
// no string all give `overseas`. Never fails.
[[nodiscard]] Region derivedRegion(std::optional<std::string_view> regionCode);

// Implementation

constexpr std::string_view rawValue(Region region) noexcept
{
    switch (region) {
    case Region::taiwan: return "taiwan";
    case Region::hongKong: return "hongKong";
    case Region::macau: return "macau";
    case Region::mainland: return "mainland";
    case Region::singapore: return "singapore";
    case Region::malaysia: return "malaysia";
    case Region::japan: return "japan";
    case Region::korea: return "korea";
    case Region::overseas: return "overseas";
    }
    return "overseas";
}

constexpr std::string_view rawValue(RegionConvention convention) noexcept
{
    switch (convention) {
    case RegionConvention::cantonese: return "cantonese";
    case RegionConvention::hokkien: return "hokkien";
    case RegionConvention::overseas: return "overseas";
    case RegionConvention::mainland: return "mainland";
    case RegionConvention::japan: return "japan";
    case RegionConvention::korea: return "korea";
    }
    return "overseas";
}

constexpr RegionConvention convention(Region region) noexcept
{
    switch (region) {
    case Region::taiwan: return RegionConvention::hokkien;
    case Region::hongKong: return RegionConvention::cantonese;
    case Region::macau: return RegionConvention::cantonese;
    case Region::mainland: return RegionConvention::mainland;
    case Region::singapore: return RegionConvention::hokkien;
    case Region::malaysia: return RegionConvention::hokkien;
    case Region::japan: return RegionConvention::japan;
    case Region::korea: return RegionConvention::korea;
    case Region::overseas: return RegionConvention::overseas;
    }
    return RegionConvention::overseas;
}

constexpr CalendarCore::CalendarBasis calendarBasis(Region region) noexcept
{
    switch (region) {
    case Region::japan: return CalendarCore::CalendarBasis::japan;
    case Region::korea: return CalendarCore::CalendarBasis::korea;
    default: return CalendarCore::CalendarBasis::china;
    }
}

constexpr bool requiresCountry(Region region) noexcept
{
    return region == Region::overseas;
}

static_assert(CalendarCore::rawValuesAreUnique<Region>());
static_assert(CalendarCore::rawValuesAreUnique<RegionConvention>());
static_assert(!CalendarCore::fromRawValue<Region>("HongKong"));

} // namespace VeltraneUI

#pragma once

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <string_view>

namespace VeltraneUI {

// The platforms of the product family, by the names the online services exchange.
enum class AppPlatform { iPhone, iPad, mac };

// "ios", "ipados", "macos".
[[nodiscard]] constexpr std::string_view rawValue(AppPlatform platform) noexcept
{
    switch (platform) {
    case AppPlatform::iPhone: return "ios";
    case AppPlatform::iPad: return "ipados";
    case AppPlatform::mac: return "macos";
    }
    return "macos";
}

// The desktop build stands in the place of the mac app.
inline constexpr AppPlatform currentAppPlatform = AppPlatform::mac;

[[nodiscard]] constexpr bool supportsAlternateIcons(AppPlatform platform) noexcept
{
    return platform != AppPlatform::mac;
}

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::AppPlatform> : RawValueBeside<VeltraneUI::AppPlatform, std::string_view> {
    using E = VeltraneUI::AppPlatform;
    static constexpr std::array allCases{E::iPhone, E::iPad, E::mac};
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::AppPlatform>());

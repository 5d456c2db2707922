#pragma once

#include "Foundation/EnumCases.h"

#include <array>
#include <string_view>

namespace VeltraneUI {

// The platforms of the product family, by the names the online services exchange.
enum class AppPlatform { iPhone, iPad, mac };

template <>
struct EnumCases<AppPlatform> {
    static constexpr std::array values{AppPlatform::iPhone, AppPlatform::iPad, AppPlatform::mac};
};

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

static_assert(rawValuesAreDistinct<AppPlatform>());

} // namespace VeltraneUI

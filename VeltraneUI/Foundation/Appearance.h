#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace VeltraneUI {

// The light or dark look in force for a window. Every token colour pair resolves against one of these.
enum class Appearance { light, dark };

inline constexpr std::array<Appearance, 2> allAppearances{Appearance::light, Appearance::dark};

[[nodiscard]] constexpr std::string_view rawValue(Appearance appearance) noexcept
{
    return appearance == Appearance::dark ? "dark" : "light";
}

} // namespace VeltraneUI

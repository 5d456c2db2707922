#pragma once

#include "Foundation/EnumCases.h"

#include <array>
#include <string_view>

namespace VeltraneUI {

// The user's explicit answer about the online service; absent (std::optional) until asked.
enum class OnlineServiceChoice { on, off };

template <>
struct EnumCases<OnlineServiceChoice> {
    static constexpr std::array values{OnlineServiceChoice::on, OnlineServiceChoice::off};
};

[[nodiscard]] constexpr std::string_view rawValue(OnlineServiceChoice choice) noexcept
{
    return choice == OnlineServiceChoice::on ? "on" : "off";
}

static_assert(rawValuesAreDistinct<OnlineServiceChoice>());

} // namespace VeltraneUI

#pragma once

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <string_view>

namespace VeltraneUI {

// The user's explicit answer about the online service; absent (std::optional) until asked.
enum class OnlineServiceChoice { on, off };

[[nodiscard]] constexpr std::string_view rawValue(OnlineServiceChoice choice) noexcept
{
    return choice == OnlineServiceChoice::on ? "on" : "off";
}

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::OnlineServiceChoice>
    : CalendarCore::RawValueBeside<VeltraneUI::OnlineServiceChoice, std::string_view> {
    static constexpr std::array allCases{VeltraneUI::OnlineServiceChoice::on, VeltraneUI::OnlineServiceChoice::off};
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::OnlineServiceChoice>());

#pragma once

#include "Foundation/AppPreferences.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI::Subslot {

// The short texts that may stand under the day number of a calendar cell.
enum class Candidate { solarTermName, festivalAbbr, lunarMonthName, lunarDay };

inline constexpr std::array priority{Candidate::solarTermName, Candidate::festivalAbbr, Candidate::lunarMonthName,
                                     Candidate::lunarDay};

[[nodiscard]] constexpr std::string_view rawValue(Candidate candidate) noexcept
{
    constexpr std::array<std::string_view, 4> names{"solarTermName", "festivalAbbr", "lunarMonthName", "lunarDay"};
    return names[static_cast<std::size_t>(candidate)];
}

// The text of the first candidate in `priority` that is switched on and present (given and not
// empty), or none. The solar-term name follows `showSolarTermName`, the festival abbreviation
// `showFestivalAbbr`, the lunar month name and lunar day both `showLunarDay`.
[[nodiscard]] std::optional<std::string> pick(std::optional<std::string_view> solarTermName,
                                              std::optional<std::string_view> festivalAbbr,
                                              std::optional<std::string_view> lunarMonthName,
                                              std::optional<std::string_view> lunarDay,
                                              const AppPreferences& preferences);

} // namespace VeltraneUI::Subslot

template <>
struct CalendarCore::EnumTraits<VeltraneUI::Subslot::Candidate>
    : RawValueBeside<VeltraneUI::Subslot::Candidate, std::string_view> {
    static constexpr std::array allCases = VeltraneUI::Subslot::priority;
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::Subslot::Candidate>());

#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <CalendarCore/EnumTraits.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// Moving the shown month, week or year backwards and forwards within the supported years 1901-2100,
// and the rule that turns a finished horizontal drag into a step.
namespace VeltraneUI::CalendarPaging {

enum class Mode { month, week, year };
enum class SwipeDirection { previous, next };

[[nodiscard]] constexpr std::string_view rawValue(Mode mode) noexcept
{
    constexpr std::array<std::string_view, 3> names{"month", "week", "year"};
    return names[static_cast<std::size_t>(mode)];
}

// The date moved by `steps` periods, or none when the result's year lies outside 1901-2100. A month
// or year step keeps the day where the target month has it and clamps it otherwise (31 January + 1
// month is 28 or 29 February); a week step keeps the weekday. The input itself is not validated.
[[nodiscard]] std::optional<CivilDate> shifted(const CivilDate& date, Mode mode, std::int64_t steps) noexcept;

[[nodiscard]] bool canShift(const CivilDate& date, Mode mode, std::int64_t steps) noexcept;

// The year lies in 1901-2100; month and day are not looked at.
[[nodiscard]] constexpr bool contains(const CivilDate& date) noexcept
{
    return date.year >= 1901 && date.year <= 2100;
}

// A finished drag of (dx, dy) points: a step when it is at least 60 points wide and at least 1.5
// times as wide as high; next for a drag to the left. Not finite values give none.
[[nodiscard]] std::optional<SwipeDirection> swipe(double dx, double dy) noexcept;

// The spoken labels of the paging bar's arrows and the text of its today button.
[[nodiscard]] std::string_view previousLabel(Mode mode, Language language) noexcept;
[[nodiscard]] std::string_view nextLabel(Mode mode, Language language) noexcept;
[[nodiscard]] std::string_view todayTitle(Language language) noexcept;

} // namespace VeltraneUI::CalendarPaging

template <>
struct CalendarCore::EnumTraits<VeltraneUI::CalendarPaging::Mode>
    : RawValueBeside<VeltraneUI::CalendarPaging::Mode, std::string_view> {
    using E = VeltraneUI::CalendarPaging::Mode;
    static constexpr std::array allCases{E::month, E::week, E::year};
};
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::CalendarPaging::Mode>());

#pragma once

#include "Foundation/Language.h"
#include "Foundation/Region.h"

#include <CalendarCore/SunTimes.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace VeltraneUI {

class DayPresentation;

// The rules of the month pane's summary card: which product regions show which blocks, the facts
// line and the title. Pure; any thread.
namespace MonthSummary {

// Terms one almanac row shows (English rows show one).
inline constexpr std::int64_t termsShown = 2;

[[nodiscard]] constexpr bool showsAlmanac(Region region) noexcept
{
    return region != Region::overseas && region != Region::japan && region != Region::korea;
}
[[nodiscard]] constexpr bool showsLunarFacts(Region region) noexcept { return region != Region::overseas; }

// The calendar facts after the Gregorian date, then the regional notes, joined by " · "; empty when none.
[[nodiscard]] std::string facts(const DayPresentation& presentation);
// "March 5", "3月5日", "3월 5일".
[[nodiscard]] std::string title(const DayPresentation& presentation, Language language);
// The first one (English) or two terms of a row joined by a space, "—" when the list is empty.
[[nodiscard]] std::string rowTerms(const DayPresentation& presentation, bool favourable, Language language);
[[nodiscard]] std::string_view rowLabel(bool favourable, Language language) noexcept;
// The sun line of a day without sunrise or sunset; empty for an ordinary day.
[[nodiscard]] std::string_view polarText(CalendarCore::SunTimes::Times::PolarState state, Language language) noexcept;

} // namespace MonthSummary

} // namespace VeltraneUI

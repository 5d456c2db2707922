#pragma once

#include <array>

namespace CalendarCore {

// Whether a day lies between the two year boundaries of the almanac: the start of spring, where
// the year pillar changes, and the lunar new year, where the zodiac year changes.
enum class YearBoundaryGap {
    none,           // neither boundary is pending
    yearGodAhead,   // the start of spring has come, the lunar new year has not
    zodiacAhead,    // the lunar new year has come, the start of spring has not
};

inline constexpr std::array allYearBoundaryGaps{YearBoundaryGap::none, YearBoundaryGap::yearGodAhead,
                                                YearBoundaryGap::zodiacAhead};

} // namespace CalendarCore

#pragma once

#include "CalendarCore/EnumTraits.h"

#include <array>
#include <string_view>

namespace CalendarCore {

// A national reckoning: it picks the civil clock on which astronomical instants become days.
// Only china also applies the fixed historical override tables.
enum class CalendarBasis {
    china,
    japan,
    korea,
};

template <>
struct EnumTraits<CalendarBasis> {
    using Raw = std::string_view;
    static constexpr std::array allCases{CalendarBasis::china, CalendarBasis::japan, CalendarBasis::korea};
    static constexpr Raw rawValue(CalendarBasis basis) noexcept
    {
        switch (basis) {
        case CalendarBasis::china: return "china";
        case CalendarBasis::japan: return "japan";
        case CalendarBasis::korea: return "korea";
        }
        return "china";
    }
};
static_assert(rawValuesAreUnique<CalendarBasis>());

// Offset of the basis's civil clock east of Greenwich, in hours, at a UT Julian day.
// china is 8 and japan 9 at all times; korea changed its clock in 1912, 1954 and 1961
// (each change takes effect exactly at its boundary instant). Any finite input.
[[nodiscard]] double utcOffsetHours(CalendarBasis basis, double julianDayUT) noexcept;

// The one conversion from an astronomical instant (JDE, Terrestrial Time) to the basis's civil
// clock: delta T is taken at the TT instant's year and month, the offset at the UT instant.
// Returns a local Julian day; its floor(+0.5) is the civil day number.
[[nodiscard]] double localJulianDay(CalendarBasis basis, double julianDayTT) noexcept;

} // namespace CalendarCore

#pragma once

#include "CalendarCore/CivilDate.h"
#include "CalendarCore/SolarTerm.h"

#include <cstdint>
#include <span>
#include <type_traits>

namespace CalendarCore {

// A solar term of the china reckoning whose shown date is the Hong Kong Observatory's published one
// rather than the date of the computed instant: the two lie one day apart. The japan and korea
// reckonings show the computed date.
struct ObservatoryTermDate {
    std::int64_t year = 0;                    // the Gregorian year of the term; also `date.year`
    SolarTerm term = SolarTerm::minorCold;
    CivilDate date;                           // the Observatory's date, the one the calendar shows
    CivilDate computed;                       // the civil date of the computed instant at UTC+8

    friend constexpr bool operator==(const ObservatoryTermDate&, const ObservatoryTermDate&) = default;
};

static_assert(std::is_trivially_copyable_v<ObservatoryTermDate>);

// Every such term, in the engine's order (by year); as many as solarTermOverrideCount(). The list is
// fixed for the program's life: callers may keep the span.
[[nodiscard]] std::span<const ObservatoryTermDate> observatoryTermDates() noexcept;

} // namespace CalendarCore

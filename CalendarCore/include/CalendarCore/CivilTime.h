#pragma once

#include "CalendarCore/CivilDate.h"
#include "CalendarCore/TimeZone.h"

#include <cstdint>
#include <optional>

namespace CalendarCore {

// Astronomical instants (JDE, Terrestrial Time) to and from civil days of any time zone.
namespace CivilTime {

// The fixed zone 8 hours east of Greenwich, built once on first use (thread-safe).
[[nodiscard]] const TimeZone& utc8();

// Civil date in `zone` of the instant `julianDayTT`. Always present for finite input.
[[nodiscard]] std::optional<CivilDate> civil(double julianDayTT, const TimeZone& zone);

// JDE of 12:00 local time of the civil date in `zone`. Out-of-range components are normalised
// as a lenient Gregorian calendar does (31 April is 1 May, month 13 is January of the next
// year); delta T is taken at the given year and month. A date too far out to form at all
// (|year| beyond a million) answers the instant 1970-01-01T00:00:00Z plus that delta T.
[[nodiscard]] double ttNoon(CivilDate date, const TimeZone& zone);

// JDE of the first instant of the civil date in `zone`, normalised as for ttNoon: where a clock
// change skips midnight, the first instant that exists on that day.
[[nodiscard]] double ttStartOfDay(CivilDate date,
                                  const TimeZone& zone);

} // namespace CivilTime

} // namespace CalendarCore

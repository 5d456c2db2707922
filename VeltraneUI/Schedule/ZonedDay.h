#pragma once

#include "Foundation/CivilDate.h"

#include <cstdint>
#include <optional>

namespace CalendarCore {
class TimeZone;
}

// Civil days and times of day against instants in one time zone. Instants are whole seconds since
// 1970-01-01T00:00:00Z.
namespace VeltraneUI::ZonedDay {

struct DateAndMinutes {
    CivilDate date;
    std::int64_t minutes = 0;   // after midnight, 0-1439
    friend constexpr bool operator==(const DateAndMinutes&, const DateAndMinutes&) = default;
};

// The civil day and minute of `instant` in `zone`; nothing when the day lies beyond the sane years.
[[nodiscard]] std::optional<DateAndMinutes> civilDateAndMinutes(std::int64_t instant, const CalendarCore::TimeZone& zone);

// The instant of `minutesAfterMidnight` (clamped to 0-1439) on `date` in `zone`. A time that a clock
// change skips is read on the clock before the change, so it lands as far after the change as it lay
// after the gap's start (02:30 in a 02:00-03:00 gap is 03:30); a repeated time is its first
// occurrence. Nothing when the day lies beyond the sane years.
[[nodiscard]] std::optional<std::int64_t> instant(const CivilDate& date, std::int64_t minutesAfterMidnight,
                                                  const CalendarCore::TimeZone& zone);

} // namespace VeltraneUI::ZonedDay

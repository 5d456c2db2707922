#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <CalendarCore/TimeZone.h>

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// The model side of the week view: the seven days around a date, the week's title, where the timed
// grid first scrolls to and where the current-time line goes. Pure functions.
namespace VeltraneUI {
struct EventItem;
}

namespace VeltraneUI::WeekModel {

// One event drawn on one day of the week.
struct Slot {
    std::string eventID;   // the event's UUID in its canonical 36-character form
    std::string title;     // trimmed of white space and line breaks at both ends
    CivilDate day;
    std::int64_t startMinutes = 0;   // after midnight
    std::int64_t endMinutes = 0;     // 1440 for an end at the next midnight
    bool isSystem = false;           // from the system calendar
    std::optional<CivilDate> occurrence;   // start date of the occurrence the slot belongs to

    // "<uuid>:<occurrence YYYY-MM-DD or empty>:<day YYYY-MM-DD>": one identity per covered day.
    [[nodiscard]] std::string id() const;

    friend bool operator==(const Slot&, const Slot&) = default;
};

struct NowIndicator {
    CivilDate day;
    std::int64_t minutes = 0;   // after midnight
    friend bool operator==(const NowIndicator&, const NowIndicator&) = default;
};

// The 7 consecutive days of the week holding `date`, from `firstWeekday` (1 = Sunday ... 7 = Saturday).
[[nodiscard]] std::array<CivilDate, 7> days(const CivilDate& date, int firstWeekday) noexcept;

// "2026 年 3 月", "2026 年 3 月 – 4 月", "2026 年 12 月 – 2027 年 1 月"; empty for no days.
[[nodiscard]] std::string title(std::span<const CivilDate> week, Language language);

[[nodiscard]] constexpr bool isInAnchorMonth(const CivilDate& date, const CivilDate& anchor) noexcept
{
    return date.year == anchor.year && date.month == anchor.month;
}

struct Split {
    std::vector<Slot> allDay;   // all-day and multi-day occurrences, one slot per covered week day, by day
    std::vector<Slot> timed;    // one-day timed occurrences on their start day, by day and start
    friend bool operator==(const Split&, const Split&) = default;
};

// The occurrences of `events` that touch the week, as slots. A timed occurrence that runs over midnight
// is drawn in the all-day row of every covered day, never in the timed grid; one that ends at the next
// midnight runs over none. Sorts are stable.
[[nodiscard]] Split split(std::span<const EventItem> events, std::span<const CivilDate> week);

// The earliest start of the day's timed slots when it is before 08:00, else 480 (08:00).
[[nodiscard]] std::int64_t defaultScrollMinutes(std::span<const Slot> timed, const CivilDate& day) noexcept;

// The day and minute of `secondsSince1970` in `timeZone`, or none when that day is not in the week.
[[nodiscard]] std::optional<NowIndicator> nowIndicatorMinutes(std::int64_t secondsSince1970,
                                                              const CalendarCore::TimeZone& timeZone,
                                                              std::span<const CivilDate> week);

} // namespace VeltraneUI::WeekModel

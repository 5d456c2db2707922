#pragma once

#include "Foundation/CivilDate.h"
#include "Foundation/Language.h"
#include "Schedule/FireComponents.h"
#include "Schedule/NotificationText.h"

#include <QUuid>

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {

struct EventItem;

// The recurrence engine and the constants of event alerts. The day steps themselves
// (`EventAlerts::addingDays`, `EventAlerts::daysBetween`) live with `CivilDate`.
namespace EventAlerts {

inline constexpr std::int64_t horizonDays = 400;   // days ahead for which event alerts are planned
inline constexpr std::int64_t maxPerEvent = 3;     // planned alerts per event at most
inline constexpr std::string_view notificationNamespace = "event-";   // first part of every alert id

// The widest window one call examines: one 400-year Gregorian era. Larger windows are cut to it,
// larger limits to its number of days, so that no stored value makes the engine walk for long.
inline constexpr std::int64_t maxWindowDays = 146097;

// The start days of `event`'s occurrences in the window from `from` through `horizonDays` days after
// it (both included, never past `repeatUntil`), ascending, at most `limit` of them.
// - Daily and weekly series step from the start; monthly and yearly ones keep the start's day of month
//   and skip the months (years) too short for it, never clamping: the 31st skips 30-day months, 29
//   February occurs only in leap years.
// - `none` and `custom` give the start day alone when it lies in the window; `source` is not read.
// - Excluded days are left out and do not count against `limit`.
// Loose days (30 February) are read as the day they name. Returns an empty list when `horizonDays`
// is negative, `limit` is below 1, the start or `from` lies beyond the sane years
// (`CivilDateSteps::saneYearLimit`), or `repeatUntil` lies beyond them in the past; beyond them in the
// future it ends nothing. Windows wider than `maxWindowDays` are cut to it. Never throws.
[[nodiscard]] std::vector<CivilDate> occurrences(const EventItem& event, const CivilDate& from,
                                                 std::int64_t horizonDays, std::int64_t limit);

// Alert offsets beyond this (about 1,900 years) ring before any day the system knows: no alert.
inline constexpr std::int64_t maxAlarmOffsetMinutes = 1'000'000'000;

// One alert to schedule: an occurrence of an event and when to ring for it.
struct Planned {
    QUuid eventID;
    std::string title;                 // the event's trimmed title
    CivilDate start;                   // the occurrence's day
    std::int64_t startMinutes = 0;     // the event's start time, also for all-day events
    bool isAllDay = false;
    std::int64_t offsetMinutes = 0;    // the event's alert offset, 0 or more
    std::int64_t fireInstant = 0;      // seconds since 1970-01-01T00:00:00Z
    FireComponents fire;               // `fireInstant` on the device's wall clock

    // "event-", the event's UUID in upper case with hyphens, "#", the occurrence's day as
    // "%04d-%02d-%02d": stable for one occurrence, so a re-plan keeps the request in place.
    [[nodiscard]] std::string id() const;

    friend bool operator==(const Planned&, const Planned&) = default;
};

// The alerts to schedule now, earliest first (equal instants by id), at most `capacity`:
// - only the user's own events with a non-blank title and an alert offset of 0 or more;
// - occurrences from yesterday through today plus `horizonDays` in the device's zone, so an evening
//   event in a zone west of the device is still seen;
// - an all-day event rings `offset` before `triggerTimeMinutes` on its day in the device's zone; a timed
//   one before its start time in its own zone (the device's when `timeZoneID` names no zone);
// - only alerts strictly after `now`, at most `maxPerEvent` per event.
// `now` is seconds since 1970-01-01T00:00:00Z. Minutes outside 0-1439 are clamped. Never throws.
[[nodiscard]] std::vector<Planned> plan(std::span<const EventItem> events, std::int64_t now,
                                        std::int64_t triggerTimeMinutes, std::int64_t capacity,
                                        const CalendarCore::TimeZone& deviceTimeZone);

// Title: the planned title. Body, joined by " · ": the start time "%02d:%02d" or the word for all-day,
// the day "%04d-%02d-%02d", and for an offset above 0 its wording (`ScheduleCopy::alertText`).
[[nodiscard]] NotificationText notificationText(const Planned& planned, Language language);

} // namespace EventAlerts

} // namespace VeltraneUI

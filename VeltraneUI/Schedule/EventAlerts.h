#pragma once

#include "Foundation/CivilDate.h"

#include <cstdint>
#include <string_view>
#include <vector>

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
// is negative, `limit` is below 1, or the start, `from` or `repeatUntil` lies beyond the sane years
// (`CivilDateSteps::saneYearLimit`) in a way that leaves no window. Windows wider than
// `maxWindowDays` are cut to it. Never throws.
[[nodiscard]] std::vector<CivilDate> occurrences(const EventItem& event, const CivilDate& from,
                                                 std::int64_t horizonDays, std::int64_t limit);

} // namespace EventAlerts

} // namespace VeltraneUI

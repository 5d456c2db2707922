#pragma once

#include "WidgetShared/WidgetDay.h"
#include "WidgetShared/WidgetSnapshot.h"

#include "Sky/MoonPhaseModel.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

// What the desktop widget shows of a day, and the days its timeline covers. Pure: nothing is read or
// kept; any thread. Instants are whole seconds since 1970-01-01T00:00:00Z.
namespace VeltraneUI::WidgetContent {

// The widget's day `date` for `snapshot` at the instant `now`. `deviceZone` is the desktop's own zone:
// it decides which of today's timed events have begun (the snapshot's zone decides the days). None
// when the almanac cannot produce the day (outside 1901-2100, a date that does not exist).
[[nodiscard]] std::optional<WidgetDay> day(const CivilDate& date, const WidgetSnapshot& snapshot, std::int64_t now,
                                           const CalendarCore::TimeZone& deviceZone);

// An instant with the civil day it falls on.
struct Midnight {
    std::int64_t instant = 0;
    CivilDate date;
    friend bool operator==(const Midnight&, const Midnight&) = default;
};

// `from` with its civil day in `zone`, then the starts of the `days` - 1 following days (the first
// instant of each, which is not always 00:00 where a clock change skips midnight). Days the zone
// cannot name are left out, so the list can be shorter; none for a count of 0 or less.
[[nodiscard]] std::vector<Midnight> midnights(std::int64_t from, std::int64_t days, const CalendarCore::TimeZone& zone);

// The first instant of `date` in `zone`; none beyond the sane years.
[[nodiscard]] std::optional<std::int64_t> startOfDay(const CivilDate& date, const CalendarCore::TimeZone& zone);

// "Mar" in English (months outside 1-12 clamp to Jan and Dec), "3월" in Korean, "3月" otherwise.
[[nodiscard]] std::string monthText(std::int64_t month, Language language);

// The freedesktop-style symbol name of a moon shape ("moonphase.first.quarter").
[[nodiscard]] std::string_view moonSymbol(MoonPhaseModel::Shape shape) noexcept;

// The two soonest events on or after `date` (all-day first within a day; ties keep their order).
// Timed events of the device's current day that began before `now` are dropped.
[[nodiscard]] std::vector<WidgetDay::Upcoming> upcomingLines(std::span<const WidgetSnapshot::UpcomingEvent> events,
                                                             const CivilDate& date, std::int64_t now,
                                                             const CalendarCore::TimeZone& deviceZone,
                                                             Language language);

inline constexpr std::size_t activityLimit = 3;
inline constexpr std::int64_t countdownLimit = 3;
inline constexpr std::size_t upcomingLimit = 2;

} // namespace VeltraneUI::WidgetContent

#pragma once

#include "Foundation/LunarLookup.h"
#include "Schedule/EventItem.h"

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ostream>
#include <string>

namespace VeltraneUI {

// Failure messages show days as 2026-03-05 rather than bytes.
inline void PrintTo(const CivilDate& date, std::ostream* out)
{
    *out << date.description();
}

} // namespace VeltraneUI

namespace VeltraneUI::ScheduleFixtures {

// A local, all-day-free event of one day with a fixed id, the given repeat and days.
inline EventItem event(EventItem::Recurrence recurrence, const CivilDate& start,
                       std::optional<CivilDate> end = std::nullopt, std::initializer_list<CivilDate> excluded = {},
                       std::optional<CivilDate> repeatUntil = std::nullopt)
{
    EventItem item;
    item.id = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    item.title = "Tea";
    item.start = start;
    item.startMinutes = 600;
    item.end = end.value_or(start);
    item.endMinutes = 660;
    item.timeZoneID = "Asia/Taipei";
    item.recurrence = recurrence;
    item.excludedDates = excluded;
    item.repeatUntil = repeatUntil;
    return item;
}

// The process-wide lookup of the china reckoning.
inline LunarLookup& chinaLookup()
{
    return LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

// Seconds since 1970 of `hour`:`minute` on `date` on a clock `offsetSeconds` east of Greenwich.
inline std::int64_t instant(const CivilDate& date, std::int64_t hour, std::int64_t minute,
                            std::int64_t offsetSeconds = 0)
{
    return *date.dayNumber() * 86400 + hour * 3600 + minute * 60 - offsetSeconds;
}

} // namespace VeltraneUI::ScheduleFixtures

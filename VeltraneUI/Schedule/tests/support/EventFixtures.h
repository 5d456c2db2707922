#pragma once

#include "Schedule/EventItem.h"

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

namespace VeltraneUI::EventFixtures {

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

} // namespace VeltraneUI::EventFixtures

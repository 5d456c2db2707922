#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"

#include <QUuid>

#include <span>
#include <string>
#include <vector>

namespace VeltraneUI {

namespace EventExpansion {
class DensityPlan;
}

class LunarLookup;
struct EventItem;
struct ReminderRule;

// One line of a day's agenda: an occurrence of an event or a reminder whose occasion falls on the day.
struct DayAgendaItem {
    struct Kind {
        enum class Case { event, reminder, systemEvent };
        Case kind = Case::event;
        QUuid id;   // the event's or the rule's; null for a system event

        friend bool operator==(const Kind&, const Kind&) = default;
    };

    // "e-" + event UUID (upper case) + "-" + occurrence start "YYYY-MM-DD", or "r-" + rule UUID.
    std::string id;
    std::string title;    // trimmed
    // "HH:MM" start, the all-day word or the reminder word. Only the start time: an occurrence begun on
    // an earlier day shows that day's start time, its id names the day.
    std::string detail;
    Kind kind;

    friend bool operator==(const DayAgendaItem&, const DayAgendaItem&) = default;

    // The day's lines: event occurrences covering `day` (all-day first, then timed ones by start
    // minute; equal keys by stored title in byte order), then the enabled reminder rules, in the given order, whose
    // next occasion on or after `day` is `day` itself (advance notice plays no part). Pure; never
    // fails; any thread, as the lookup guards itself.
    [[nodiscard]] static std::vector<DayAgendaItem> items(const CivilDate& day, std::span<const EventItem> events,
                                                          std::span<const ReminderRule> reminders, LunarLookup& lookup,
                                                          Language language);

    // A day's first lines and how many follow them.
    struct Page {
        std::vector<DayAgendaItem> lines;
        std::size_t unlisted = 0;
    };

    // The first `limit` of `items` with the count of the rest, without making a line for each of the
    // others: a busy day holds a thousand occurrences for a card that lists twelve. With `plan` (made of
    // `events`) the day's occurrences are read from it.
    [[nodiscard]] static Page firstItems(const CivilDate& day, std::span<const EventItem> events,
                                         std::span<const ReminderRule> reminders, LunarLookup& lookup,
                                         Language language, std::size_t limit,
                                         const EventExpansion::DensityPlan* plan = nullptr);
};

} // namespace VeltraneUI

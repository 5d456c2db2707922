#include "Today/DayAgendaItem.h"

#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderModel.h"
#include "Schedule/ReminderRule.h"
#include "Schedule/TitleText.h"
#include "Today/ShareStrings.h"

#include <algorithm>
#include <cstdio>

namespace VeltraneUI {

namespace {

std::string upperUuid(const QUuid& id)
{
    // ASCII bytes, no UTF-16 round trip: this runs for every line of a busy day.
    std::string text = id.toByteArray(QUuid::WithoutBraces).toStdString();
    std::ranges::transform(text, text.begin(), [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

std::int64_t agendaSortKey(const EventItem& event) noexcept
{
    return event.isAllDay ? -1 : event.startMinutes;
}

std::string startTimeText(std::int64_t minutes)
{
    const auto clamped = std::clamp<std::int64_t>(minutes, 0, 1439);
    char text[8];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(clamped / 60), static_cast<int>(clamped % 60));
    return text;
}

} // namespace

std::vector<DayAgendaItem> DayAgendaItem::items(const CivilDate& day, std::span<const EventItem> events,
                                                std::span<const ReminderRule> reminders, LunarLookup& lookup,
                                                Language language)
{
    const ShareStrings strings(language);
    // Records, not copies: each line reads its event's fields in place.
    std::vector<EventExpansion::Occurrence> found = EventExpansion::occurrences(events, day, day);
    std::ranges::stable_sort(found, [&](const EventExpansion::Occurrence& a, const EventExpansion::Occurrence& b) {
        const EventItem& eventA = events[a.series];
        const EventItem& eventB = events[b.series];
        const auto keyA = agendaSortKey(eventA);
        const auto keyB = agendaSortKey(eventB);
        return keyA != keyB ? keyA < keyB : eventA.title < eventB.title;
    });

    std::vector<DayAgendaItem> lines;
    lines.reserve(found.size());
    for (const EventExpansion::Occurrence& occurrence : found) {
        const EventItem& event = events[occurrence.series];
        const bool system = event.source == EventItem::Source::system;
        lines.push_back({
            .id = "e-" + upperUuid(event.id) + "-" + occurrence.start.description(),
            .title = TitleText::trimmed(event.title),
            .detail = event.isAllDay ? std::string(strings.allDay()) : startTimeText(event.startMinutes),
            .kind = system ? Kind{Kind::Case::systemEvent, {}} : Kind{Kind::Case::event, event.id},
        });
    }
    for (const ReminderRule& rule : reminders) {
        if (!rule.isEnabled)
            continue;
        const std::vector<CivilDate> next = ReminderModel::upcomingTargets(rule, day, 1, lookup);
        if (next.empty() || next.front() != day)
            continue;
        lines.push_back({
            .id = "r-" + upperUuid(rule.id),
            .title = TitleText::trimmed(rule.title),
            .detail = std::string(strings.reminder()),
            .kind = Kind{Kind::Case::reminder, rule.id},
        });
    }
    return lines;
}

} // namespace VeltraneUI

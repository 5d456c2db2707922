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
    return id.toString(QUuid::WithoutBraces).toUpper().toStdString();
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
    std::vector<EventItem> instances = EventExpansion::instances(events, day, day);
    std::stable_sort(instances.begin(), instances.end(), [](const EventItem& a, const EventItem& b) {
        const auto keyA = agendaSortKey(a);
        const auto keyB = agendaSortKey(b);
        return keyA != keyB ? keyA < keyB : a.title < b.title;
    });

    std::vector<DayAgendaItem> lines;
    lines.reserve(instances.size());
    for (const EventItem& instance : instances) {
        const bool system = instance.source == EventItem::Source::system;
        lines.push_back({
            .id = "e-" + upperUuid(instance.id) + "-" + instance.start.description(),
            .title = TitleText::trimmed(instance.title),
            .detail = instance.isAllDay ? std::string(strings.allDay()) : startTimeText(instance.startMinutes),
            .kind = system ? Kind{Kind::Case::systemEvent, {}} : Kind{Kind::Case::event, instance.id},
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

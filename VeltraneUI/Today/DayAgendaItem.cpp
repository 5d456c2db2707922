#include "Today/DayAgendaItem.h"

#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderModel.h"
#include "Schedule/ReminderRule.h"
#include "Schedule/TitleText.h"
#include "Today/ShareStrings.h"

#include <algorithm>
#include <cstdio>
#include <limits>

namespace VeltraneUI {

namespace {

std::string upperUuid(const QUuid& id)
{
    // ASCII bytes, no UTF-16 round trip: this runs for every line of a busy day.
    std::string text = id.toByteArray(QUuid::WithoutBraces).toStdString();
    std::ranges::transform(text, text.begin(), [](char c) { return c >= 'a' && c <= 'f' ? static_cast<char>(c - 'a' + 'A') : c; });
    return text;
}

// All-day instances first, then timed ones by their start minute, whichever day they began on.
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
    return firstItems(day, events, reminders, lookup, language, std::numeric_limits<std::size_t>::max()).lines;
}

DayAgendaItem::Page DayAgendaItem::firstItems(const CivilDate& day, std::span<const EventItem> events,
                                              std::span<const ReminderRule> reminders, LunarLookup& lookup,
                                              Language language, std::size_t limit,
                                              const EventExpansion::DensityPlan* plan)
{
    const ShareStrings strings(language);
    // Records, not copies: each line reads its event's fields in place.
    std::vector<EventExpansion::Occurrence> found =
        plan ? EventExpansion::occurrences(*plan, events, day, day) : EventExpansion::occurrences(events, day, day);
    const std::size_t listed = std::min(found.size(), limit);
    // Equal keys keep the records' order, as a stable sort would, so only the listed ones need sorting.
    std::vector<std::size_t> order(found.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(listed), order.end(),
                      [&](std::size_t a, std::size_t b) {
                          const EventItem& eventA = events[found[a].series];
                          const EventItem& eventB = events[found[b].series];
                          const auto keyA = agendaSortKey(eventA);
                          const auto keyB = agendaSortKey(eventB);
                          if (keyA != keyB)
                              return keyA < keyB;
                          if (const auto titles = eventA.title <=> eventB.title; titles != 0)
                              return titles < 0;
                          return a < b;
                      });

    Page page;
    page.lines.reserve(std::min(listed + reminders.size(), limit));
    for (std::size_t i = 0; i < listed; ++i) {
        const EventExpansion::Occurrence& occurrence = found[order[i]];
        const EventItem& event = events[occurrence.series];
        const bool system = event.source == EventItem::Source::system;
        page.lines.push_back({
            .id = "e-" + upperUuid(event.id) + "-" + occurrence.start.description(),
            .title = TitleText::trimmed(event.title),
            .detail = event.isAllDay ? std::string(strings.allDay()) : startTimeText(event.startMinutes),
            .kind = system ? Kind{Kind::Case::systemEvent, {}} : Kind{Kind::Case::event, event.id},
        });
    }
    page.unlisted = found.size() - listed;
    for (const ReminderRule& rule : reminders) {
        if (!rule.isEnabled)
            continue;
        const std::vector<CivilDate> next = ReminderModel::upcomingTargets(rule, day, 1, lookup);
        if (next.empty() || next.front() != day)
            continue;
        if (page.lines.size() >= limit) {
            ++page.unlisted;
            continue;
        }
        page.lines.push_back({
            .id = "r-" + upperUuid(rule.id),
            .title = TitleText::trimmed(rule.title),
            .detail = std::string(strings.reminder()),
            .kind = Kind{Kind::Case::reminder, rule.id},
        });
    }
    return page;
}

} // namespace VeltraneUI

#include "Schedule/EventExpansion.h"

#include "Schedule/CivilDateSteps.h"
#include "Schedule/EventAlerts.h"
#include "Schedule/EventItem.h"

#include <algorithm>

namespace VeltraneUI {

namespace {

// Calls `take(event, day)` for every instance of the window `from` through `through`, in the order
// `instances` returns them; `day` is the instance's first day.
template <class Take>
void forEachInstance(std::span<const EventItem> events, const CivilDate& from, const CivilDate& through, Take take)
{
    if (through < from)
        return;
    for (const EventItem& event : events) {
        const std::int64_t span = EventExpansion::spanDays(event);
        const CivilDate lookBack = EventAlerts::addingDays(-span, from);
        if (!EventExpansion::repeats(event)) {
            if (event.start >= lookBack && event.start <= through)
                take(event, event.start);
            continue;
        }
        const std::int64_t horizon = EventAlerts::daysBetween(lookBack, through);
        for (const CivilDate& day : EventAlerts::occurrences(event, lookBack, horizon, horizon + 1))
            take(event, day);
    }
}

// At least as many instances as `event` has in a window of `days` days, usually a few more: the space
// reserved for them.
std::int64_t expectedInstances(const EventItem& event, std::int64_t days)
{
    if (!EventExpansion::repeats(event))
        return 1;
    switch (event.recurrence) {
    case EventItem::Recurrence::daily: return days + 1;
    case EventItem::Recurrence::weekly: return days / 7 + 2;
    case EventItem::Recurrence::monthly: return days / 28 + 2;
    case EventItem::Recurrence::yearly: return days / 365 + 2;
    default: return 1;
    }
}

} // namespace

bool EventExpansion::repeats(const EventItem& event) noexcept
{
    return event.source == EventItem::Source::local && event.recurrence != EventItem::Recurrence::none
           && event.recurrence != EventItem::Recurrence::custom;
}

std::int64_t EventExpansion::spanDays(const EventItem& event) noexcept
{
    return std::clamp<std::int64_t>(EventAlerts::daysBetween(event.start, event.end), 0, maxSpanDays);
}

EventItem EventExpansion::shifted(const EventItem& event, const CivilDate& day)
{
    EventItem copy = event;
    copy.start = day;
    copy.end = EventAlerts::addingDays(spanDays(event), day);
    return copy;
}

std::vector<EventItem> EventExpansion::instances(std::span<const EventItem> events, const CivilDate& from,
                                                 const CivilDate& through)
{
    std::vector<EventItem> result;
    forEachInstance(events, from, through, [&](const EventItem& event, const CivilDate& day) {
        result.push_back(repeats(event) ? shifted(event, day) : event);
    });
    return result;
}

std::vector<EventExpansion::Occurrence> EventExpansion::occurrences(std::span<const EventItem> events,
                                                                    const CivilDate& from, const CivilDate& through)
{
    std::vector<Occurrence> result;
    if (through < from)
        return result;
    const std::int64_t days = EventAlerts::daysBetween(from, through);
    std::int64_t expected = 0;
    for (const EventItem& event : events)
        expected += expectedInstances(event, days + spanDays(event));
    result.reserve(static_cast<std::size_t>(std::min<std::int64_t>(expected, 4'000'000)));
    const EventItem* const first = events.data();
    forEachInstance(events, from, through, [&](const EventItem& event, const CivilDate& day) {
        const auto series = static_cast<std::uint32_t>(&event - first);
        result.push_back({series, day, repeats(event) ? EventAlerts::addingDays(spanDays(event), day) : event.end});
    });
    return result;
}

std::map<CivilDate, std::int64_t> EventExpansion::density(std::span<const EventItem> events, const CivilDate& from,
                                                          const CivilDate& through)
{
    std::map<CivilDate, std::int64_t> counts;
    forEachInstance(events, from, through, [&](const EventItem&, const CivilDate& day) {
        if (day >= from && day <= through)
            ++counts[day];
    });
    return counts;
}

EventExpansion::Window EventExpansion::monthGridWindow(std::int64_t year, std::int64_t month) noexcept
{
    const CivilDate first{year, month, 1};
    return {EventAlerts::addingDays(-7, first), EventAlerts::addingDays(44, first)};
}

std::vector<EventItem> EventExpansion::listItems(std::span<const EventItem> events, const CivilDate& today)
{
    std::vector<EventItem> result;
    for (const EventItem& event : events) {
        if (!repeats(event)) {
            result.push_back(event);
            continue;
        }
        const std::int64_t span = spanDays(event);
        const std::int64_t horizon = span + listHorizonDays;
        auto days = EventAlerts::occurrences(event, EventAlerts::addingDays(-span, today), horizon, horizon + 1);
        if (days.empty()) {
            const std::int64_t untilEnd =
                std::max<std::int64_t>(0, EventAlerts::daysBetween(today, CivilDateSteps::lastCoveredDay));
            days = EventAlerts::occurrences(event, today, untilEnd, 1);
        }
        for (const CivilDate& day : days)
            result.push_back(shifted(event, day));
    }
    return result;
}

} // namespace VeltraneUI

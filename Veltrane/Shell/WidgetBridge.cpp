#include "Shell/WidgetBridge.h"

#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"

#include <algorithm>
#include <cstddef>
#include <tuple>

namespace Veltrane {

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::WidgetSnapshot;

std::vector<WidgetSnapshot::UpcomingEvent> WidgetBridge::upcomingEvents(std::span<const EventItem> events,
                                                                        const CivilDate& today)
{
    const CivilDate last = VeltraneUI::EventAlerts::addingDays(upcomingDays, today);
    // Records only: the few shown are picked in order, and no event is copied on the way.
    using VeltraneUI::EventExpansion::Occurrence;
    std::vector<Occurrence> found = VeltraneUI::EventExpansion::occurrences(events, today, last);
    std::erase_if(found, [&](const Occurrence& occurrence) {
        return events[occurrence.series].source != EventItem::Source::local || occurrence.start < today;
    });
    // The series index last keeps ties in the list's order, as a stable sort would.
    const auto order = [&](const Occurrence& a, const Occurrence& b) {
        return std::tuple(a.start, events[a.series].startMinutes, a.series)
               < std::tuple(b.start, events[b.series].startMinutes, b.series);
    };
    const std::size_t shown = std::min(found.size(), upcomingLimit);
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(shown), found.end(), order);
    found.resize(shown);
    std::vector<WidgetSnapshot::UpcomingEvent> upcoming;
    upcoming.reserve(found.size());
    for (const Occurrence& occurrence : found) {
        const EventItem& event = events[occurrence.series];
        upcoming.push_back(WidgetSnapshot::UpcomingEvent::make(event.trimmedTitle(), occurrence.start,
                                                               event.startMinutes, event.isAllDay));
    }
    return upcoming;
}

WidgetBridge::Publication WidgetBridge::publish(const WidgetSnapshot& snapshot, std::optional<Platform::Defaults> suite)
{
    if (!suite)
        return Publication::noSuite;
    if (const auto stored = suite->data(WidgetSnapshot::defaultsKey)) {
        const std::string_view text(reinterpret_cast<const char*>(stored->data()), stored->size());
        const auto previous = WidgetSnapshot::decode(text);
        if (previous && previous->sameContent(snapshot))
            return Publication::unchanged;
    }
    const std::string encoded = snapshot.encoded();
    const Platform::Defaults::Data data(encoded.begin(), encoded.end());
    return suite->setData(WidgetSnapshot::defaultsKey, data) ? Publication::failed : Publication::written;
}

} // namespace Veltrane

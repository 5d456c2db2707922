#include "Shell/WidgetBridge.h"

#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"

#include <algorithm>
#include <tuple>

namespace Veltrane {

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::WidgetSnapshot;

std::vector<WidgetSnapshot::UpcomingEvent> WidgetBridge::upcomingEvents(std::span<const EventItem> events,
                                                                        const CivilDate& today)
{
    std::vector<EventItem> local;
    std::copy_if(events.begin(), events.end(), std::back_inserter(local),
                 [](const EventItem& event) { return event.source == EventItem::Source::local; });
    const CivilDate last = VeltraneUI::EventAlerts::addingDays(upcomingDays, today);
    std::vector<EventItem> instances = VeltraneUI::EventExpansion::instances(local, today, last);
    std::erase_if(instances, [&](const EventItem& instance) { return instance.start < today; });
    std::stable_sort(instances.begin(), instances.end(), [](const EventItem& a, const EventItem& b) {
        return std::tie(a.start, a.startMinutes) < std::tie(b.start, b.startMinutes);
    });
    if (instances.size() > upcomingLimit)
        instances.resize(upcomingLimit);
    std::vector<WidgetSnapshot::UpcomingEvent> upcoming;
    upcoming.reserve(instances.size());
    for (const EventItem& instance : instances)
        upcoming.push_back(WidgetSnapshot::UpcomingEvent::make(instance.trimmedTitle(), instance.start,
                                                               instance.startMinutes, instance.isAllDay));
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

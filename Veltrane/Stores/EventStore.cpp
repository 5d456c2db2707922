#include "Stores/EventStore.h"

#include "Stores/CurrentZone.h"

#include "Schedule/ZoneCache.h"

#include <algorithm>
#include <tuple>

namespace Veltrane {

using VeltraneUI::EventItem;

EventStore::EventStore(bool inMemory, const std::optional<std::filesystem::path>& baseDirectory, QObject* parent,
                       Loading loading)
    : RecordStore(parent), m_file(RecordKind::events, inMemory, baseDirectory)
{
    if (loading == Loading::atOnce)
        reload();
}

void EventStore::reload()
{
    m_loaded = true;
    const auto records = m_file.load();
    if (!records) {
        setLoadFailed(true);
        return;
    }
    publish(*records);
}

void EventStore::publish(const std::vector<CalendarEvent>& records)
{
    m_loaded = true;
    const auto order = orderByKeyThenUuid(
        records, [](const CalendarEvent& record) { return std::tuple(record.startAt, record.createdAt); });
    const auto fallback = currentZone();
    VeltraneUI::ZoneCache zones(*fallback);
    std::vector<EventItem> events;
    events.reserve(order.size());
    for (const std::size_t index : order) {
        const CalendarEvent& record = records[index];
        events.push_back(record.eventItem(zones.zone(record.timeZoneID)));
    }
    if (events != m_events) {
        m_events = std::move(events);
        ++m_revision;
        emit eventsChanged();
    }
    setLoadFailed(false);
}

bool EventStore::save(const EventItem& item, ReferenceTime::Seconds stamp)
{
    const Change change = item;
    return apply({&change, 1}, stamp).front();
}

void EventStore::remove(const QUuid& id)
{
    const Change change = RecordRemoval{id};
    (void)apply({&change, 1}, 0);
}

std::vector<bool> EventStore::apply(std::span<const Change> changes, ReferenceTime::Seconds stamp)
{
    const auto fallback = currentZone();
    VeltraneUI::ZoneCache zones(*fallback);
    std::vector<CalendarEvent> written;
    const BatchOutcome outcome =
        applyBatch(m_file, changes, written, [&](RecordBatch<CalendarEvent>& batch, const EventItem& item) {
            // A title of white space alone would be stored empty: a blank row that no export keeps.
            if (!item.isSavable())
                return false;
            return batch.upsert(
                item.id, [&](CalendarEvent& record) { record.apply(item, stamp, zones); },
                [&] { return CalendarEvent::make(item, stamp, zones); });
        });
    return settle(outcome, [&] { publish(written); });
}

std::optional<std::map<QUuid, ReferenceTime::Seconds>> EventStore::updatedAtByID() const
{
    return m_file.updatedAtByID();
}

bool EventStore::upsertRecord(std::vector<CalendarEvent>& records, const EventItem& item,
                              ReferenceTime::Seconds stamp)
{
    if (!item.isSavable())
        return false;
    const auto found = std::find_if(records.begin(), records.end(),
                                    [&](const CalendarEvent& record) { return record.uuid == item.id; });
    if (found != records.end())
        found->apply(item, stamp);
    else
        records.push_back(CalendarEvent::make(item, stamp));
    return true;
}

bool EventStore::removeRecord(std::vector<CalendarEvent>& records, const QUuid& id)
{
    return std::erase_if(records, [&](const CalendarEvent& record) { return record.uuid == id; }) > 0;
}

} // namespace Veltrane

#include "Stores/EventStore.h"

#include "Stores/CurrentZone.h"

#include "Schedule/ZoneCache.h"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <tuple>

namespace Veltrane {

using VeltraneUI::EventItem;

namespace {

// The upsert of a batch whose change `index` is stamped `stampOf(index)`, with its zones looked up in
// `zones`.
template <class StampOf>
auto eventUpsert(VeltraneUI::ZoneCache& zones, StampOf stampOf)
{
    return [&zones, stampOf](RecordBatch<CalendarEvent>& batch, const EventItem& item, std::size_t index) {
        // A title of white space alone would be stored empty: a blank row that no export keeps.
        if (!item.isSavable())
            return false;
        const ReferenceTime::Seconds stamp = stampOf(index);
        return batch.upsert(
            item.id, [&](CalendarEvent& record) { record.apply(item, stamp, zones); },
            [&] { return CalendarEvent::make(item, stamp, zones); });
    };
}

} // namespace

EventStore::EventStore(bool inMemory, const std::optional<std::filesystem::path>& baseDirectory, QObject* parent,
                       Loading loading)
    : RecordStore(parent), m_file(RecordKind::events, inMemory, baseDirectory)
{
    if (loading == Loading::atOnce)
        reload();
}

EventStore::~EventStore()
{
    finishBackground();
}

void EventStore::reload()
{
    m_loaded = true;
    const std::uint64_t serial = m_file.serial();
    const auto records = m_file.load();
    if (!records) {
        setLoadFailed(true);
        return;
    }
    notePublished(serial);
    publish(listed(*records), latestStamps(*records));
}

std::vector<EventItem> EventStore::listed(const std::vector<CalendarEvent>& records)
{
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
    return events;
}

void EventStore::publish(std::vector<EventItem> events, RecordStamps stamps)
{
    m_loaded = true;
    std::swap(m_stamps, stamps);
    const bool changed = events != m_events;
    if (changed)
        std::swap(m_events, events);
    if (!events.empty() || !stamps.empty())   // what was published before, or the same again
        freeInBackground(std::move(events), std::move(stamps));
    if (changed) {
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
    return publishWritten(write(changes, stamp));
}

EventStore::Written EventStore::write(std::span<const Change> changes, ReferenceTime::Seconds stamp,
                                      const StampCheck& check)
{
    return write(changes, std::vector<ReferenceTime::Seconds>(changes.size(), stamp), check);
}

EventStore::Written EventStore::write(std::span<const Change> changes, std::span<const ReferenceTime::Seconds> stamps,
                                      const StampCheck& check)
{
    if (stamps.size() != changes.size())
        throw std::invalid_argument("one stamp per change");
    const auto fallback = currentZone();
    VeltraneUI::ZoneCache zones(*fallback);
    std::vector<CalendarEvent> records;
    Written written;
    written.outcome =
        applyBatch(m_file, changes, records, eventUpsert(zones, [stamps](std::size_t index) { return stamps[index]; }), check);
    if (written.outcome.updated) {
        written.events = listed(records);
        written.stamps = latestStamps(records);
    }
    return written;
}

RecordStore::StoredSave EventStore::saveFromStored(const QUuid& id, const MakeFromStored& make,
                                                  ReferenceTime::Seconds stamp)
{
    return publishStored(writeFromStored(id, make, stamp));
}

EventStore::WrittenFromStored EventStore::writeFromStored(const QUuid& id, const MakeFromStored& make,
                                                          ReferenceTime::Seconds stamp)
{
    const auto fallback = currentZone();
    VeltraneUI::ZoneCache zones(*fallback);
    const auto shown = [&](const CalendarEvent& record) { return record.eventItem(zones.zone(record.timeZoneID)); };
    std::vector<CalendarEvent> records;
    WrittenFromStored written;
    written.made = applyMadeFromRecord(m_file, id, shown, make, records, eventUpsert(zones, [stamp](std::size_t) { return stamp; }));
    if (written.made.outcome.updated) {
        written.events = listed(records);
        written.stamps = latestStamps(records);
    }
    return written;
}

RecordStore::StoredSave EventStore::publishStored(WrittenFromStored written)
{
    return settleStored(written.made, [&] { publish(std::move(written.events), std::move(written.stamps)); });
}

void EventStore::saveFromStoredInBackground(const QUuid& id, MakeFromStored make, ReferenceTime::Seconds stamp,
                                           std::function<void(StoredSave)> done)
{
    saveFromStoredInBackgroundOf(*this, id, std::move(make), stamp, std::move(done));
}

void EventStore::applyInBackground(std::vector<Change> changes, ReferenceTime::Seconds stamp,
                                   std::function<void(std::vector<bool>)> done, StampCheck check)
{
    applyInBackgroundOf(*this, std::move(changes), stamp, std::move(done), std::move(check));
}

std::vector<bool> EventStore::publishWritten(Written written)
{
    return settle(written.outcome, [&] { publish(std::move(written.events), std::move(written.stamps)); });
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

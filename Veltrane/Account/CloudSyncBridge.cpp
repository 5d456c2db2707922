#include "Account/CloudSyncBridge.h"

#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "DataTransfer/DataArchive.h"

#include <filesystem>

namespace Veltrane {

namespace {

namespace CloudSync = VeltraneUI::CloudSync;

template <class Store>
bool fileMissing(const Store& store)
{
    const auto* file = store.file();
    if (!file || !file->url())
        return false;
    std::error_code error;
    return !std::filesystem::exists(*file->url(), error) && !error;
}

std::optional<ReferenceTime::Seconds> stampIn(const std::map<QUuid, ReferenceTime::Seconds>& stamps, const QUuid& id)
{
    const auto found = stamps.find(id);
    return found == stamps.end() ? std::nullopt : std::optional(found->second);
}

std::optional<ReferenceTime::Seconds> stampIn(const CloudSyncBridge::LocalView& view, const CloudSync::Key& key)
{
    const auto found = view.stamps.find(key);
    return found == view.stamps.end() ? std::nullopt : std::optional(found->second);
}

// One store's share of a round, in order: the changes to write and the key of each.
template <class Item>
struct Batch {
    std::vector<std::variant<Item, RecordRemoval>> changes;
    std::vector<CloudSync::Key> keys;
};

// Queues one operation; an upsert whose fields made no item is refused.
template <class Item>
void queue(Batch<Item>& batch, const CloudSync::Apply& operation, const QUuid& id, std::optional<Item> converted,
           CloudSyncBridge::Applied& applied)
{
    if (operation.op == CloudSync::Apply::Op::remove) {
        batch.changes.emplace_back(RecordRemoval{id});
    } else if (converted) {
        batch.changes.emplace_back(std::move(*converted));
    } else {
        applied.refused.insert(operation.key);
        return;
    }
    batch.keys.push_back(operation.key);
}

template <class Store, class Item, class Convert>
void write(Store& store, Batch<Item>& batch, ReferenceTime::Seconds now, CloudSyncBridge::Applied& applied,
           Convert idOf)
{
    if (batch.changes.empty())
        return;
    const std::vector<bool> written = store.apply(batch.changes, now);
    for (std::size_t index = 0; index < batch.changes.size(); ++index) {
        const CloudSync::Key& key = batch.keys[index];
        if (const auto* removal = std::get_if<RecordRemoval>(&batch.changes[index])) {
            // Asked for in any case; it failed only when the record is still there.
            applied.changed = true;
            bool present = false;
            for (const auto& item : idOf(store))
                present = present || item.id == removal->id;
            if (present) {
                applied.failed.insert(key);
                applied.unwritten = true;
            }
            continue;
        }
        if (index < written.size() && written[index]) {
            applied.changed = true;
        } else {
            applied.failed.insert(key);
            applied.unwritten = true;
        }
    }
}

} // namespace

std::int64_t CloudSyncBridge::stampMs(ReferenceTime::Seconds instant) noexcept
{
    return CloudSync::ms(instant + static_cast<double>(ReferenceTime::epochSince1970));
}

std::optional<CloudSyncBridge::LocalView> CloudSyncBridge::makeLocal(const EventStore& events, const ReminderStore& reminders)
{
    if (events.loadFailed() || reminders.loadFailed())
        return std::nullopt;
    const auto eventStamps = events.updatedAtByID();
    const auto reminderStamps = reminders.updatedAtByID();
    if (!eventStamps || !reminderStamps)
        return std::nullopt;
    LocalView view;
    if (fileMissing(events))
        view.untrustedKinds.insert(CloudSync::Kind::event);
    if (fileMissing(reminders))
        view.untrustedKinds.insert(CloudSync::Kind::reminder);
    // Records without a stamp count as the distant past: any stamp the shadow knows is newer.
    constexpr ReferenceTime::Seconds distantPast = -62'135'596'800;
    for (const VeltraneUI::EventItem& item : events.events()) {
        if (item.source != VeltraneUI::EventItem::Source::local)
            continue;
        CloudSync::Key key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)};
        const auto stamp = stampIn(*eventStamps, item.id);
        view.local.push_back({key, CloudSync::fields(item), stampMs(stamp.value_or(distantPast))});
        if (stamp)
            view.stamps.emplace(std::move(key), *stamp);
    }
    for (const VeltraneUI::ReminderRule& rule : reminders.rules()) {
        CloudSync::Key key{CloudSync::Kind::reminder, VeltraneUI::DataArchive::uuidText(rule.id)};
        const auto stamp = stampIn(*reminderStamps, rule.id);
        view.local.push_back({key, CloudSync::fields(rule), stampMs(stamp.value_or(distantPast))});
        if (stamp)
            view.stamps.emplace(std::move(key), *stamp);
    }
    return view;
}

CloudSyncBridge::Applied CloudSyncBridge::applyRemote(const std::vector<CloudSync::Apply>& operations, EventStore& events,
                                                      ReminderStore& reminders, const LocalView& view,
                                                      ReferenceTime::Seconds now)
{
    Applied applied;
    if (operations.empty())
        return applied;
    // Read once more: what the user saved while the round travelled must not be overwritten.
    const auto eventStamps = events.updatedAtByID();
    const auto reminderStamps = reminders.updatedAtByID();
    Batch<VeltraneUI::EventItem> eventBatch;
    Batch<VeltraneUI::ReminderRule> reminderBatch;
    for (const CloudSync::Apply& operation : operations) {
        const bool isEvent = operation.key.kind == CloudSync::Kind::event;
        const auto& stamps = isEvent ? eventStamps : reminderStamps;
        const auto id = VeltraneUI::DataArchive::readUUID(operation.key.id);
        if (!id)
            continue;
        if (!stamps || stampIn(*stamps, *id) != stampIn(view, operation.key)) {
            applied.failed.insert(operation.key);
            continue;
        }
        const bool upsert = operation.op == CloudSync::Apply::Op::upsert;
        if (isEvent)
            queue(eventBatch, operation, *id, upsert ? CloudSync::event(operation.key.id, operation.fields) : std::nullopt,
                  applied);
        else
            queue(reminderBatch, operation, *id,
                  upsert ? CloudSync::reminder(operation.key.id, operation.fields) : std::nullopt, applied);
    }
    write(events, eventBatch, now, applied, [](const EventStore& store) -> const auto& { return store.events(); });
    write(reminders, reminderBatch, now, applied, [](const ReminderStore& store) -> const auto& { return store.rules(); });
    // A key that failed once in a round stays failed even when a later operation of it went through:
    // its earlier shadow entry is the only one that matches what the app holds.
    return applied;
}

} // namespace Veltrane

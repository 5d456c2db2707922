#include "Account/CloudSyncBridge.h"

#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "DataTransfer/DataArchive.h"

#include <QPointer>

#include <algorithm>
#include <filesystem>
#include <memory>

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

// One store's share of a round's operations, worked out and written away from the main thread.
template <class Store>
struct Share {
    struct Entry {
        CloudSync::Key key;
        QUuid id;
        std::optional<ReferenceTime::Seconds> seen;   // the record's stamp when the view was made
        bool removal = false;
    };
    std::vector<Entry> changed;   // one per change written, in order
    std::vector<Entry> refused;   // upserts whose fields make no item
    typename Store::Written written;
};

// Turns the operations of `kind` into changes and writes them in one batch. A change whose record
// the file no longer holds as the view saw it (the user saved it since) is left alone.
template <class Store, class Convert>
Share<Store> writeShare(Store& store, const std::vector<CloudSync::Apply>& operations, CloudSync::Kind kind,
                        const CloudSyncBridge::LocalView& view, ReferenceTime::Seconds now, Convert convert)
{
    Share<Store> share;
    std::vector<typename Store::Change> changes;
    std::vector<ReferenceTime::Seconds> stamps;
    for (const CloudSync::Apply& operation : operations) {
        if (operation.key.kind != kind)
            continue;
        const auto id = VeltraneUI::DataArchive::readUUID(operation.key.id);
        if (!id)
            continue;
        const bool removal = operation.op == CloudSync::Apply::Op::remove;
        typename Share<Store>::Entry entry{operation.key, *id, stampIn(view, operation.key), removal};
        if (removal) {
            changes.emplace_back(RecordRemoval{*id});
        } else if (auto converted = convert(operation.key.id, operation.fields)) {
            changes.emplace_back(std::move(*converted));
        } else {
            share.refused.push_back(std::move(entry));
            continue;
        }
        // The server's stamp, so that sending the record back never beats a newer edit there; never
        // later than now, so that a device's clock running ahead does not date the record ahead.
        stamps.push_back(std::min(CloudSyncBridge::instantOf(operation.stampMs), now));
        share.changed.push_back(std::move(entry));
    }
    if (share.changed.empty() && share.refused.empty())
        return share;
    // Refused operations alone still look at the stamps, through a batch that changes nothing.
    share.written = store.write(changes, stamps, [&share](std::size_t index, const RecordStamps& before) {
        const auto& entry = share.changed[index];
        return stampIn(before, entry.id) == entry.seen;
    });
    return share;
}

// Publishes a share's write and reports it. A removal was asked for in any case; it failed only when
// the record is still there.
template <class Store, class List>
void settleShare(Store& store, Share<Store> share, CloudSyncBridge::Applied& applied, List listOf)
{
    if (share.changed.empty() && share.refused.empty())
        return;
    const std::optional<RecordStamps> before = std::move(share.written.outcome.stampsBefore);
    const std::vector<bool> stopped = share.written.outcome.stopped;
    const bool updated = share.written.outcome.updated;
    const bool systemFailed = share.written.outcome.systemFailed;
    const std::vector<bool> written = store.publishWritten(std::move(share.written));
    const auto edited = [&before](const auto& entry) { return !before || stampIn(*before, entry.id) != entry.seen; };
    for (const auto& entry : share.refused)
        (edited(entry) ? applied.failed : applied.refused).insert(entry.key);
    std::set<QUuid> listed;
    bool listedKnown = false;
    for (std::size_t index = 0; index < share.changed.size(); ++index) {
        const auto& entry = share.changed[index];
        if (updated && stopped[index]) {
            applied.failed.insert(entry.key);
            continue;
        }
        if (written[index]) {
            applied.changed = true;
            continue;
        }
        if (entry.removal) {
            applied.changed = true;
            if (!listedKnown) {
                for (const auto& item : listOf(store))
                    listed.insert(item.id);
                listedKnown = true;
            }
            if (!listed.contains(entry.id))
                continue;
        }
        applied.failed.insert(entry.key);
        applied.unwritten = true;
        applied.diskFailed = applied.diskFailed || systemFailed;
    }
}

std::set<CloudSync::Kind> untrustedKinds(const EventStore& events, const ReminderStore& reminders)
{
    std::set<CloudSync::Kind> kinds;
    if (fileMissing(events))
        kinds.insert(CloudSync::Kind::event);
    if (fileMissing(reminders))
        kinds.insert(CloudSync::Kind::reminder);
    return kinds;
}

// The view of the listed records, each with its published stamp. The stamps of the records as
// listed, not of the file now: the view pairs each record's fields with its own stamp, and the write
// at the round's end finds whatever changed since.
CloudSyncBridge::LocalView viewOf(const std::vector<VeltraneUI::EventItem>& events, const RecordStamps& eventStamps,
                                  const std::vector<VeltraneUI::ReminderRule>& rules, const RecordStamps& ruleStamps,
                                  std::set<CloudSync::Kind> untrusted)
{
    CloudSyncBridge::LocalView view;
    view.untrustedKinds = std::move(untrusted);
    // Records without a stamp count as the distant past: any stamp the shadow knows is newer.
    constexpr ReferenceTime::Seconds distantPast = -62'135'596'800;
    for (const VeltraneUI::EventItem& item : events) {
        if (item.source != VeltraneUI::EventItem::Source::local)
            continue;
        CloudSync::Key key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)};
        const auto stamp = stampIn(eventStamps, item.id);
        view.local.push_back({key, CloudSync::fields(item), CloudSyncBridge::stampMs(stamp.value_or(distantPast))});
        if (stamp)
            view.stamps.emplace(std::move(key), *stamp);
    }
    for (const VeltraneUI::ReminderRule& rule : rules) {
        CloudSync::Key key{CloudSync::Kind::reminder, VeltraneUI::DataArchive::uuidText(rule.id)};
        const auto stamp = stampIn(ruleStamps, rule.id);
        view.local.push_back({key, CloudSync::fields(rule), CloudSyncBridge::stampMs(stamp.value_or(distantPast))});
        if (stamp)
            view.stamps.emplace(std::move(key), *stamp);
    }
    return view;
}

std::optional<VeltraneUI::EventItem> eventOf(std::string_view id, const CloudSync::Fields& fields)
{
    return CloudSync::event(id, fields);
}

std::optional<VeltraneUI::ReminderRule> reminderOf(std::string_view id, const CloudSync::Fields& fields)
{
    return CloudSync::reminder(id, fields);
}

const std::vector<VeltraneUI::EventItem>& listOfEvents(const EventStore& store)
{
    return store.events();
}

const std::vector<VeltraneUI::ReminderRule>& listOfReminders(const ReminderStore& store)
{
    return store.rules();
}

} // namespace

std::int64_t CloudSyncBridge::stampMs(ReferenceTime::Seconds instant) noexcept
{
    return CloudSync::ms(instant + static_cast<double>(ReferenceTime::epochSince1970));
}

ReferenceTime::Seconds CloudSyncBridge::instantOf(std::int64_t stampMs) noexcept
{
    return static_cast<double>(stampMs) / 1000.0 - static_cast<double>(ReferenceTime::epochSince1970);
}

std::optional<CloudSyncBridge::LocalView> CloudSyncBridge::makeLocal(const EventStore& events, const ReminderStore& reminders)
{
    if (events.loadFailed() || reminders.loadFailed())
        return std::nullopt;
    return viewOf(events.events(), events.publishedStamps(), reminders.rules(), reminders.publishedStamps(),
                  untrustedKinds(events, reminders));
}

void CloudSyncBridge::makeLocalInBackground(EventStore& events, const ReminderStore& reminders,
                                            std::function<void(std::optional<LocalView>)> done)
{
    if (events.loadFailed() || reminders.loadFailed()) {
        done(std::nullopt);
        return;
    }
    // A copy of what the stores publish now: the fields of some thousand records take longer to
    // work out than the window may wait.
    struct Snapshot {
        std::vector<VeltraneUI::EventItem> events;
        RecordStamps eventStamps;
        std::vector<VeltraneUI::ReminderRule> rules;
        RecordStamps ruleStamps;
        std::set<CloudSync::Kind> untrusted;
        LocalView view;
    };
    auto snapshot = std::make_shared<Snapshot>(Snapshot{events.events(), events.publishedStamps(), reminders.rules(),
                                                        reminders.publishedStamps(), untrustedKinds(events, reminders), {}});
    events.inBackground(
        [snapshot] {
            snapshot->view = viewOf(snapshot->events, snapshot->eventStamps, snapshot->rules, snapshot->ruleStamps,
                                    snapshot->untrusted);
        },
        [snapshot, done = std::move(done)](bool completed) {
            done(completed ? std::optional(std::move(snapshot->view)) : std::nullopt);
        });
}

CloudSyncBridge::Applied CloudSyncBridge::applyRemote(const std::vector<CloudSync::Apply>& operations, EventStore& events,
                                                      ReminderStore& reminders, const LocalView& view,
                                                      ReferenceTime::Seconds now)
{
    Applied applied;
    if (operations.empty())
        return applied;
    settleShare(events, writeShare(events, operations, CloudSync::Kind::event, view, now, eventOf), applied, listOfEvents);
    settleShare(reminders, writeShare(reminders, operations, CloudSync::Kind::reminder, view, now, reminderOf), applied,
                listOfReminders);
    // A key that failed once in a round stays failed even when a later operation of it went through:
    // its earlier shadow entry is the only one that matches what the app holds.
    return applied;
}

void CloudSyncBridge::applyRemoteInBackground(std::vector<CloudSync::Apply> operations, EventStore& events,
                                              ReminderStore& reminders, std::shared_ptr<const LocalView> view,
                                              ReferenceTime::Seconds now, std::function<void(Applied)> done)
{
    if (operations.empty()) {
        done({});
        return;
    }
    // Read by both writer threads, changed by neither.
    struct Round {
        std::vector<CloudSync::Apply> operations;
        std::shared_ptr<const LocalView> view;
        ReferenceTime::Seconds now;
    };
    auto round = std::make_shared<const Round>(Round{std::move(operations), std::move(view), now});
    // The events first, then the reminders, each on its store's writer thread and published on the
    // main thread in between.
    auto eventShare = std::make_shared<Share<EventStore>>();
    events.inBackground(
        [&events, round, eventShare] {
            *eventShare = writeShare(events, round->operations, CloudSync::Kind::event, *round->view, round->now, eventOf);
        },
        [&events, reminders = QPointer<ReminderStore>(&reminders), round, eventShare, done = std::move(done)](bool completed) {
            auto applied = std::make_shared<Applied>();
            if (!completed) {
                events.reload();
                applied->unknown = true;
                done(std::move(*applied));
                return;
            }
            settleShare(events, std::move(*eventShare), *applied, listOfEvents);
            if (!reminders)
                return;
            auto reminderShare = std::make_shared<Share<ReminderStore>>();
            ReminderStore& store = *reminders;
            store.inBackground(
                [&store, round, reminderShare] {
                    *reminderShare = writeShare(store, round->operations, CloudSync::Kind::reminder, *round->view,
                                                round->now, reminderOf);
                },
                [&store, reminderShare, applied, done](bool completed) {
                    if (completed) {
                        settleShare(store, std::move(*reminderShare), *applied, listOfReminders);
                    } else {
                        store.reload();
                        applied->unknown = true;
                    }
                    done(std::move(*applied));
                });
        });
}

} // namespace Veltrane

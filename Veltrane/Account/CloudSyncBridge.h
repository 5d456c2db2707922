#pragma once

#include "Stores/ReferenceTime.h"

#include "Account/CloudSync.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace Veltrane {

class EventStore;
class ReminderStore;

// Joins the event and reminder stores to the cloud-sync model: the local view a round takes, and
// the writing back of what a round returns. Called on the main thread; every write is one
// coordinated rewrite of a record file, whose records are then published.
namespace CloudSyncBridge {

// A store's instant (seconds since 2001) as a sync stamp: milliseconds since 1970 UTC. Stamps an
// earlier client made in its own count (2001 seconds as milliseconds) are smaller than any of these,
// so an edit made now still wins over them, and the shadow keeps them as the server sent them.
[[nodiscard]] std::int64_t stampMs(ReferenceTime::Seconds instant) noexcept;
// A sync stamp as a store's instant, the inverse of stampMs() to the millisecond.
[[nodiscard]] ReferenceTime::Seconds instantOf(std::int64_t stampMs) noexcept;

struct LocalView {
    std::vector<VeltraneUI::CloudSync::Local> local;   // own events, then reminders, in list order
    // Kinds whose record file does not exist: their absent records are no deletions by the user.
    std::set<VeltraneUI::CloudSync::Kind> untrustedKinds;
    // Each record's stamp when the view was made, to tell an edit made while the round ran.
    std::map<VeltraneUI::CloudSync::Key, ReferenceTime::Seconds> stamps;
};

// None when a store failed to load: a round on an incomplete view would push the missing records
// as deleted. Reads no file: the records and stamps are the stores' published ones.
[[nodiscard]] std::optional<LocalView> makeLocal(const EventStore& events, const ReminderStore& reminders);
// The same view of the stores as they are now, its fields worked out on the events store's writer
// thread; `done` gets it on the main thread (at once when a store failed to load). Nothing follows
// when the events store goes first.
void makeLocalInBackground(EventStore& events, const ReminderStore& reminders,
                           std::function<void(std::optional<LocalView>)> done);

struct Applied {
    bool changed = false;                          // something was written into a record file
    std::set<VeltraneUI::CloudSync::Key> failed;    // not applied, to be tried again
    std::set<VeltraneUI::CloudSync::Key> refused;   // fields that make no item: never applied
    bool unwritten = false;   // a store could not write a change (a record file would pass its cap)
    bool diskFailed = false;  // of those, one the disk refused (a full disk, say)
    // A store's work failed part-way (it threw): what it wrote is not known, so the round is given
    // up and settled at the next one against what the files hold.
    bool unknown = false;
};

// Writes a round's operations, each record stamped with its operation's stamp, or `now` when that is
// later (a stamp ahead of this computer's clock). A record the user changed since `view` was made is
// left alone, and so is one whose write fails: both are reported as failed, so the next round carries
// the user's edit instead of losing it and tries the server's change again. Fields that make no valid
// item are refused.
Applied applyRemote(const std::vector<VeltraneUI::CloudSync::Apply>& operations, EventStore& events,
                    ReminderStore& reminders, const LocalView& view, ReferenceTime::Seconds now);

// The same, with the items made and the record files written on the stores' writer threads, so
// that a large round does not hold the window: each record's stamp is compared with the view's
// inside the file's lock, and the written records are published on the main thread, where `done`
// then gets the outcome (at once when there is nothing to apply). Work that fails part-way reloads
// its store and ends the apply there, `unknown`. Nothing follows when a store goes first.
void applyRemoteInBackground(std::vector<VeltraneUI::CloudSync::Apply> operations, EventStore& events,
                             ReminderStore& reminders, std::shared_ptr<const LocalView> view,
                             ReferenceTime::Seconds now, std::function<void(Applied)> done);

} // namespace CloudSyncBridge

} // namespace Veltrane

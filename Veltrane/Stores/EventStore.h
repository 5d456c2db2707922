#pragma once

#include "Stores/CalendarEvent.h"
#include "Stores/RecordStore.h"
#include "Stores/StoreFile.h"

#include "Schedule/EventItem.h"

#include <QObject>
#include <QUuid>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace Veltrane {

// The user's events: the events record file, published as items sorted by start. Every change is one
// coordinated read-modify-write of the whole file, after which the records it left are published (a
// failed write changed nothing, and the list stays); the published list is never edited directly.
// Lives on the main thread.
//
// A file that cannot be read, or was written by a newer version, sets loadFailed and keeps the list;
// every write then fails without touching the file, so nothing in it is lost. Saves work again once
// the file can be read.
class EventStore : public RecordStore {
    Q_OBJECT
public:
    using Change = RecordChange<VeltraneUI::EventItem>;   // an item to save, or a RecordRemoval

    // When the file is first read: in the constructor, or at the first `reload` (or write), so that a
    // window can show before a large file is read.
    enum class Loading { atOnce, onRequest };

    // `inMemory`: keep the records in memory only. `baseDirectory`: the folder of the file instead of
    // the record directory. Reads the file once, at once unless `loading` says otherwise.
    explicit EventStore(bool inMemory = false, const std::optional<std::filesystem::path>& baseDirectory = {},
                        QObject* parent = nullptr, Loading loading = Loading::atOnce);
    ~EventStore() override;

    // Whether the file has been read (or tried) since the store was made.
    [[nodiscard]] bool isLoaded() const noexcept { return m_loaded; }

    [[nodiscard]] const std::vector<VeltraneUI::EventItem>& events() const noexcept { return m_events; }
    // Each published record's UUID with its updatedAt (the latest when a UUID repeats), as the file
    // held them when events() was published.
    [[nodiscard]] const RecordStamps& publishedStamps() const noexcept { return m_stamps; }
    // Counts the changes of events(): what is worked out from the list is kept while it stays.
    [[nodiscard]] std::uint64_t revision() const noexcept { return m_revision; }
    // None when the file could not be made.
    [[nodiscard]] VeltraneUI::RecordFile<CalendarEvent>* file() const noexcept { return m_file.file(); }

    void reload() override;
    // Writes `item` stamped `stamp` (its createdAt too when it is new); true when written. A title
    // blank after trimming is refused.
    bool save(const VeltraneUI::EventItem& item, ReferenceTime::Seconds stamp);
    // Removes every record of `id` and reloads; reports nothing.
    void remove(const QUuid& id);
    // A save made from the record of `id` as the file holds it, inside the file's lock, so that no
    // other writer's change lands between that read and the write: `make` gets the record as the list
    // shows it (the first of `id` in file order) and returns the changes to write with `stamp`, as
    // apply() writes them, or none when it can make nothing of the record (failed, nothing written).
    // Gone, with nothing written, when the file holds no record of `id`. The file is read once; the
    // records the update left are published. `make` runs under the file's lock: it must not use the
    // store, nor wait for anything that does.
    using MakeFromStored =
        std::function<std::optional<std::vector<Change>>(const VeltraneUI::EventItem& storedNow)>;
    StoredSave saveFromStored(const QUuid& id, const MakeFromStored& make, ReferenceTime::Seconds stamp);
    // The two halves of saveFromStored(): the locked update, publishing nothing (for the work of
    // inBackground()), and the publishing of what it did, unless a later change is published already.
    struct WrittenFromStored {
        MadeBatchOutcome made;
        std::vector<VeltraneUI::EventItem> events;
        RecordStamps stamps;
    };
    [[nodiscard]] WrittenFromStored writeFromStored(const QUuid& id, const MakeFromStored& make,
                                                    ReferenceTime::Seconds stamp);
    StoredSave publishStored(WrittenFromStored written);
    // saveFromStored() on the writer thread, so that the window's thread waits neither for the file
    // nor for its lock; `make` runs there. `done` gets the result on this store's thread (failed when
    // the work threw), and not at all when the store is gone first.
    void saveFromStoredInBackground(const QUuid& id, MakeFromStored make, ReferenceTime::Seconds stamp,
                                    std::function<void(StoredSave)> done);
    // Many saves and removals in one write (an import, a sync round), applied in order with one
    // stamp; per change the result a save or removal of its own would have given, except that a
    // failed write fails them all and changes nothing. Publishes once.
    std::vector<bool> apply(std::span<const Change> changes, ReferenceTime::Seconds stamp);
    // apply() on the writer thread, as saveFromStoredInBackground; every result false when the work threw.
    // `check` may leave changes alone inside the file's lock, as write()'s does.
    void applyInBackground(std::vector<Change> changes, ReferenceTime::Seconds stamp,
                           std::function<void(std::vector<bool>)> done, StampCheck check = {});

    // A batch written but not yet published, with the list it leaves worked out.
    struct Written {
        BatchOutcome outcome;
        std::vector<VeltraneUI::EventItem> events;
        RecordStamps stamps;
    };
    // The write of apply(), publishing nothing, for the work of inBackground(). `check` may leave
    // changes alone after a look at the file's stamps inside its lock.
    [[nodiscard]] Written write(std::span<const Change> changes, ReferenceTime::Seconds stamp,
                                const StampCheck& check = {});
    // The same with a stamp for each change, `stamps` holding one per change (throws
    // std::invalid_argument otherwise): records copied from elsewhere keep the stamps they have there.
    [[nodiscard]] Written write(std::span<const Change> changes, std::span<const ReferenceTime::Seconds> stamps,
                                const StampCheck& check = {});
    // Publishes what write() did, unless a later change is published already; results as apply().
    std::vector<bool> publishWritten(Written written);

    // Each record's UUID with its updatedAt (the latest when a UUID repeats); none when the file
    // cannot be read. Reads the file each time.
    [[nodiscard]] std::optional<std::map<QUuid, ReferenceTime::Seconds>> updatedAtByID() const;

    // The update steps, for writers that go through file() themselves. The upsert changes the first
    // record of the item's id or appends one and reports a change, but refuses a title blank after
    // trimming; the removal removes every record of `id` and reports whether there was one.
    static bool upsertRecord(std::vector<CalendarEvent>& records, const VeltraneUI::EventItem& item,
                             ReferenceTime::Seconds stamp);
    static bool removeRecord(std::vector<CalendarEvent>& records, const QUuid& id);

signals:
    void eventsChanged();

private:
    // `records` as the list shows them.
    [[nodiscard]] static std::vector<VeltraneUI::EventItem> listed(const std::vector<CalendarEvent>& records);
    // Shows the list and stamps of the file.
    void publish(std::vector<VeltraneUI::EventItem> events, RecordStamps stamps);

    StoreFile<CalendarEvent> m_file;
    std::vector<VeltraneUI::EventItem> m_events;
    RecordStamps m_stamps;
    std::uint64_t m_revision = 0;
    bool m_loaded = false;
};

} // namespace Veltrane

#pragma once

#include "Stores/LunarReminder.h"
#include "Stores/RecordStore.h"
#include "Stores/StoreFile.h"

#include "Schedule/ReminderRule.h"

#include <QUuid>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <vector>

namespace Veltrane {

// The user's reminders: the reminders record file, published as rules, oldest first. Writes and
// failures as in EventStore: a file that cannot be read is never overwritten.
class ReminderStore : public RecordStore {
    Q_OBJECT
public:
    using Change = RecordChange<VeltraneUI::ReminderRule>;   // a rule to save, or a RecordRemoval

    explicit ReminderStore(bool inMemory = false, const std::optional<std::filesystem::path>& baseDirectory = {},
                           QObject* parent = nullptr);
    ~ReminderStore() override;

    [[nodiscard]] const std::vector<VeltraneUI::ReminderRule>& rules() const noexcept { return m_rules; }
    // As EventStore::publishedStamps.
    [[nodiscard]] const RecordStamps& publishedStamps() const noexcept { return m_stamps; }
    // Counts the changes of rules(), as EventStore::revision.
    [[nodiscard]] std::uint64_t revision() const noexcept { return m_revision; }
    [[nodiscard]] VeltraneUI::RecordFile<LunarReminder>* file() const noexcept { return m_file.file(); }

    void reload() override;
    // Writes `rule` stamped `stamp` (its createdAt too when it is new); true when written.
    bool save(const VeltraneUI::ReminderRule& rule, ReferenceTime::Seconds stamp);
    // Removes every record of `id` and reloads; reports nothing.
    void remove(const QUuid& id);
    // A save made from the record of `id` as the file holds it, inside the file's lock, as
    // EventStore::saveFromStored.
    using MakeFromStored =
        std::function<std::optional<std::vector<Change>>(const VeltraneUI::ReminderRule& storedNow)>;
    StoredSave saveFromStored(const QUuid& id, const MakeFromStored& make, ReferenceTime::Seconds stamp);
    // The two halves of saveFromStored(), and saveFromStored() on the writer thread, as in EventStore.
    struct WrittenFromStored {
        MadeBatchOutcome made;
        std::vector<VeltraneUI::ReminderRule> rules;
        RecordStamps stamps;
    };
    [[nodiscard]] WrittenFromStored writeFromStored(const QUuid& id, const MakeFromStored& make,
                                                    ReferenceTime::Seconds stamp);
    StoredSave publishStored(WrittenFromStored written);
    void saveFromStoredInBackground(const QUuid& id, MakeFromStored make, ReferenceTime::Seconds stamp,
                                    std::function<void(StoredSave)> done);
    // Many saves and removals in one write, as EventStore::apply.
    std::vector<bool> apply(std::span<const Change> changes, ReferenceTime::Seconds stamp);
    // apply() on the writer thread, as EventStore::applyInBackground.
    void applyInBackground(std::vector<Change> changes, ReferenceTime::Seconds stamp,
                           std::function<void(std::vector<bool>)> done, StampCheck check = {});
    // The two halves of apply(), as in EventStore.
    struct Written {
        BatchOutcome outcome;
        std::vector<VeltraneUI::ReminderRule> rules;
        RecordStamps stamps;
    };
    [[nodiscard]] Written write(std::span<const Change> changes, ReferenceTime::Seconds stamp,
                                const StampCheck& check = {});
    [[nodiscard]] Written write(std::span<const Change> changes, std::span<const ReferenceTime::Seconds> stamps,
                                const StampCheck& check = {});
    std::vector<bool> publishWritten(Written written);
    // Marks every record silent (notifications denied), or none; errors are dropped and the list,
    // which does not show the mark, is not reloaded. Nothing is written when no record changes.
    void silenceAll();
    // silenceAll() on the writer thread; `done` runs on this store's thread when it is over, whatever
    // it did, and not at all when the store is gone first.
    void silenceAllInBackground(std::function<void()> done);
    void unsilenceAll();

    [[nodiscard]] std::optional<std::map<QUuid, ReferenceTime::Seconds>> updatedAtByID() const;

    // The update steps for writers that go through file() themselves; each reports whether it changed
    // the records (the upsert always does).
    static bool upsertRecord(std::vector<LunarReminder>& records, const VeltraneUI::ReminderRule& rule,
                             ReferenceTime::Seconds stamp);
    static bool removeRecord(std::vector<LunarReminder>& records, const QUuid& id);
    static bool silenceAllRecords(std::vector<LunarReminder>& records);
    static bool unsilenceAllRecords(std::vector<LunarReminder>& records);

signals:
    void rulesChanged();

private:
    // `records` as the rules show them.
    [[nodiscard]] static std::vector<VeltraneUI::ReminderRule> listed(const std::vector<LunarReminder>& records);
    // Shows the rules and stamps of the file.
    void publish(std::vector<VeltraneUI::ReminderRule> rules, RecordStamps stamps);

    StoreFile<LunarReminder> m_file;
    std::vector<VeltraneUI::ReminderRule> m_rules;
    RecordStamps m_stamps;
    std::uint64_t m_revision = 0;
};

} // namespace Veltrane

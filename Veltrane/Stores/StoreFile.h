#pragma once

#include "Stores/RecordFields.h"
#include "Stores/StoreFiles.h"

#include <Platform/JsonBounds.h>

#include <QUuid>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <numeric>
#include <optional>
#include <span>
#include <string>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace Veltrane {

// Whether the record file can hold `record`: a title that is not UTF-8 or a number that is not
// finite would make the whole write fail. A batch leaves such a record out so that it fails alone,
// as it would have in a write of its own.
template <class Record>
[[nodiscard]] bool isWritable(const Record& record)
{
    return !Platform::jsonFault(nlohmann::json(record), 2);   // below the envelope and its array
}

// Each record's UUID with its latest updatedAt.
using RecordStamps = std::map<QUuid, double>;

template <class Record>
[[nodiscard]] RecordStamps latestStamps(const std::vector<Record>& records)
{
    RecordStamps stamps;
    for (const Record& record : records) {
        const auto [found, added] = stamps.emplace(record.uuid, record.updatedAt);
        if (!added && record.updatedAt > found->second)
            found->second = record.updatedAt;
    }
    return stamps;
}

// The record file of one store and the way the stores use it: they never pass its errors on, they
// only learn whether a read or a write worked. Without a file (it could not be made) every read and
// write fails. Reads and updates may come from more than one thread of the process.
template <class Record>
class StoreFile {
public:
    StoreFile(RecordKind kind, bool inMemory, const std::optional<std::filesystem::path>& baseDirectory) noexcept
    {
        try {
            m_file = makeRecordFile<Record>(kind, inMemory, baseDirectory);
        } catch (const std::exception&) {
            // No file: the store stays empty and refuses writes.
        }
    }

    [[nodiscard]] VeltraneUI::RecordFile<Record>* file() const noexcept { return m_file.get(); }

    // The records in file order; none without a file, or when it cannot be read or is of a newer version.
    [[nodiscard]] std::optional<std::vector<Record>> load() const noexcept
    {
        if (!m_file)
            return std::nullopt;
        try {
            return m_file->load();
        } catch (const std::exception&) {
            return std::nullopt;
        }
    }

    // One coordinated read-modify-write with `step` (which returns whether it changed the records);
    // true when it ran to its end, whether or not anything had to be written. A file that cannot be
    // read is never written. `after`, when given and the update ran, gets the records the file holds
    // now, so that they need not be read back. `serial`, when given, gets the update's place among
    // this file's updates, counted under the file's lock. `systemFailed`, when given, is set when the
    // update failed in the system's calls (a full disk, a lock that cannot be taken) rather than on
    // the records.
    template <class Step>
    [[nodiscard]] bool update(Step&& step, std::vector<Record>* after = nullptr, std::uint64_t* serial = nullptr,
                              bool* systemFailed = nullptr) noexcept
    {
        if (!m_file)
            return false;
        try {
            std::vector<Record> records = m_file->update([&](std::vector<Record>& current) {
                const std::uint64_t counted = ++m_serial;
                if (serial)
                    *serial = counted;
                return step(current);
            });
            if (after)
                *after = std::move(records);
            return true;
        } catch (const std::system_error&) {
            if (systemFailed)
                *systemFailed = true;
            return false;
        } catch (const std::exception&) {
            return false;
        }
    }

    // The place of the last update begun: a read that starts after taking it sees that update or a later one.
    [[nodiscard]] std::uint64_t serial() const noexcept { return m_serial; }

    // Each record's UUID with its latest updatedAt; none when the file cannot be read.
    [[nodiscard]] std::optional<RecordStamps> updatedAtByID() const
    {
        const auto records = load();
        if (!records)
            return std::nullopt;
        return latestStamps(*records);
    }

private:
    std::unique_ptr<VeltraneUI::RecordFile<Record>> m_file;
    std::atomic<std::uint64_t> m_serial = 0;
};

// A list of records under change by one batch: finds the first record of a UUID, appends, and removes
// every record of a UUID, each without scanning the list; finish() leaves the list in file order with
// the removed records gone.
template <class Record>
class RecordBatch {
public:
    explicit RecordBatch(std::vector<Record>& records) : m_records(records), m_live(records.size(), true)
    {
        for (std::size_t i = 0; i < records.size(); ++i)
            m_positions[records[i].uuid].push_back(i);
    }

    // The first record of `id` still in the list, or nullptr.
    [[nodiscard]] Record* first(const QUuid& id)
    {
        const auto found = m_positions.find(id);
        return found == m_positions.end() ? nullptr : &m_records[found->second.front()];
    }

    void append(Record record)
    {
        m_positions[record.uuid].push_back(m_records.size());
        m_records.push_back(std::move(record));
        m_live.push_back(true);
    }

    // Changes the first record of `id` with `change`, or appends `make()` when there is none; false,
    // leaving the list as it was, when the result is a record the file cannot hold.
    template <class Change, class Make>
    bool upsert(const QUuid& id, Change&& change, Make&& make)
    {
        if (Record* existing = first(id)) {
            Record changed = *existing;
            change(changed);
            if (!isWritable(changed))
                return false;
            *existing = std::move(changed);
            return true;
        }
        Record added = make();
        if (!isWritable(added))
            return false;
        append(std::move(added));
        return true;
    }

    // Removes every record of `id`; true when there was one.
    bool removeAll(const QUuid& id)
    {
        const auto found = m_positions.find(id);
        if (found == m_positions.end())
            return false;
        for (const std::size_t position : found->second)
            m_live[position] = false;
        m_positions.erase(found);
        return true;
    }

    void finish()
    {
        std::size_t kept = 0;
        for (std::size_t i = 0; i < m_records.size(); ++i)
            if (m_live[i]) {
                if (kept != i)
                    m_records[kept] = std::move(m_records[i]);
                ++kept;
            }
        m_records.resize(kept);
    }

private:
    std::vector<Record>& m_records;
    std::vector<bool> m_live;
    std::map<QUuid, std::vector<std::size_t>> m_positions;   // live positions, ascending
};

// Positions of `records` in ascending order of `key(record)` (a tuple), then of the UUID's stored text;
// a stable order, the same on every device.
template <class Record, class Key>
[[nodiscard]] std::vector<std::size_t> orderByKeyThenUuid(const std::vector<Record>& records, Key&& key)
{
    std::vector<std::string> uuidTexts;
    uuidTexts.reserve(records.size());
    for (const Record& record : records)
        uuidTexts.push_back(RecordFields::uuidText(record.uuid));
    std::vector<std::size_t> order(records.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return std::tuple_cat(key(records[a]), std::tie(uuidTexts[a]))
               < std::tuple_cat(key(records[b]), std::tie(uuidTexts[b]));
    });
    return order;
}

// One change of a batch: the upsert of a value, or the removal of every record of a UUID.
struct RecordRemoval {
    QUuid id;
};
template <class Value>
using RecordChange = std::variant<Value, RecordRemoval>;

// Asked inside the file's lock for change `index` of a batch, with the stamps the file holds before
// the batch: whether the change may go ahead. A change it stops is left alone.
using StampCheck = std::function<bool(std::size_t index, const RecordStamps& before)>;

struct BatchOutcome {
    std::vector<bool> results;   // per change: the upsert was written, the removal ran
    std::vector<bool> stopped;   // per change: left alone by the batch's StampCheck
    std::optional<RecordStamps> stampsBefore;   // what the StampCheck saw, when there was one
    bool updated = false;        // the file was read and, where needed, written
    bool hasUpserts = false;
    bool hasRemovals = false;
    bool allUpsertsWritten = true;
    bool systemFailed = false;   // the update failed in the system's calls (a full disk, say)
    std::uint64_t serial = 0;    // the update's place among the file's updates, when it ran
};

// Runs the changes of `changes` that are not `stopped` into `batch` in order, noting in `taken` which
// took effect (see applyBatch); true when the records changed.
template <class Record, class Value, class Upsert>
bool runChanges(RecordBatch<Record>& batch, std::span<const RecordChange<Value>> changes,
                const std::vector<bool>& stopped, std::vector<bool>& taken, Upsert& upsert)
{
    taken.assign(changes.size(), false);
    bool changed = false;
    for (std::size_t i = 0; i < changes.size(); ++i) {
        if (stopped[i])
            continue;
        if (const Value* value = std::get_if<Value>(&changes[i])) {
            taken[i] = upsert(batch, *value, i);
            changed = changed || taken[i];
        } else {
            taken[i] = true;
            changed = batch.removeAll(std::get<RecordRemoval>(changes[i]).id) || changed;
        }
    }
    batch.finish();
    return changed;
}

// The per-change results of `outcome` (whose `updated` and `stopped` are set) from what the update took.
template <class Value>
void noteResults(BatchOutcome& outcome, std::span<const RecordChange<Value>> changes, const std::vector<bool>& taken)
{
    for (const auto& change : changes)
        (std::holds_alternative<Value>(change) ? outcome.hasUpserts : outcome.hasRemovals) = true;
    outcome.results.assign(changes.size(), false);
    if (outcome.updated)
        outcome.results = taken;
    for (std::size_t i = 0; i < changes.size(); ++i)
        if (std::holds_alternative<Value>(changes[i]) && !outcome.results[i]
            && !(outcome.updated && outcome.stopped[i]))
            outcome.allUpsertsWritten = false;
}

// Runs `changes` in order in one read-modify-write of `file`: each upsert through
// `upsert(RecordBatch<Record>&, const Value&, std::size_t index)` (the change's place in the batch),
// which returns false for a record the file cannot hold
// (that change alone fails, as it would in a write of its own); each removal removes every record of
// its UUID. A change that `check` stops fails and changes nothing. Nothing is written when no change
// took effect. When the update fails nothing changes and every result is false. `after` gets the
// records the file holds when the update ran.
template <class Record, class Value, class Upsert>
[[nodiscard]] BatchOutcome applyBatch(StoreFile<Record>& file, std::span<const RecordChange<Value>> changes,
                                      std::vector<Record>& after, Upsert&& upsert, const StampCheck& check = {})
{
    BatchOutcome outcome;
    std::vector<bool> taken;
    outcome.stopped.assign(changes.size(), false);
    outcome.updated = file.update([&](std::vector<Record>& records) {
        if (check) {
            outcome.stampsBefore = latestStamps(records);
            for (std::size_t i = 0; i < changes.size(); ++i)
                outcome.stopped[i] = !check(i, *outcome.stampsBefore);
        }
        RecordBatch<Record> batch(records);
        return runChanges(batch, changes, outcome.stopped, taken, upsert);
    }, &after, &outcome.serial, &outcome.systemFailed);
    noteResults(outcome, changes, taken);
    return outcome;
}

// As applyBatch, with the changes made inside the file's lock, from the records it holds then:
// `make(RecordBatch<Record>&)` returns them (a std::vector of RecordChange<Value>), to be run at
// once, so that no other writer's change can land between the read they are made from and the
// write. No change made, nothing written.
template <class Record, class Make, class Upsert>
[[nodiscard]] BatchOutcome applyMadeBatch(StoreFile<Record>& file, Make&& make, std::vector<Record>& after,
                                          Upsert&& upsert)
{
    using Changes = std::invoke_result_t<Make&, RecordBatch<Record>&>;
    using Value = std::variant_alternative_t<0, typename Changes::value_type>;
    BatchOutcome outcome;
    Changes changes;
    std::vector<bool> taken;
    outcome.updated = file.update([&](std::vector<Record>& records) {
        RecordBatch<Record> batch(records);
        changes = make(batch);
        outcome.stopped.assign(changes.size(), false);
        return runChanges(batch, std::span<const RecordChange<Value>>(changes), outcome.stopped, taken, upsert);
    }, &after, &outcome.serial);
    outcome.stopped.resize(changes.size(), false);
    noteResults(outcome, std::span<const RecordChange<Value>>(changes), taken);
    return outcome;
}

// What applyMadeFromRecord did.
struct MadeBatchOutcome {
    BatchOutcome outcome;
    bool found = false;   // the file held a record of the UUID
    bool made = false;    // changes were made from it
};

// As applyMadeBatch, with the changes made from the first record of `id` in file order:
// `make(show(record))` returns them in a std::optional, none when it can make nothing of the record.
// Without such a record nothing is made or written.
template <class Record, class Show, class Make, class Upsert>
[[nodiscard]] MadeBatchOutcome applyMadeFromRecord(StoreFile<Record>& file, const QUuid& id, Show&& show,
                                                   Make&& make, std::vector<Record>& after, Upsert&& upsert)
{
    using Made = std::invoke_result_t<Make&, std::invoke_result_t<Show&, const Record&>>;
    MadeBatchOutcome made;
    made.outcome = applyMadeBatch(
        file,
        [&](RecordBatch<Record>& batch) {
            const Record* record = batch.first(id);
            made.found = record != nullptr;
            Made changes = record ? make(show(*record)) : Made{};
            made.made = changes.has_value();
            return changes ? std::move(*changes) : typename Made::value_type{};
        },
        after, upsert);
    return made;
}

} // namespace Veltrane

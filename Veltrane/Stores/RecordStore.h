#pragma once

#include "Stores/ReferenceTime.h"

#include <QObject>
#include <QUuid>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

class QThreadPool;

namespace Veltrane {

struct BatchOutcome;
struct MadeBatchOutcome;

// The two flags the record stores publish. Set only by the stores; a change is signalled once.
class RecordStore : public QObject {
    Q_OBJECT
public:
    // The last reload had no file, or could not read it (the list kept what it had).
    [[nodiscard]] bool loadFailed() const noexcept { return m_loadFailed; }
    // The last save, or the last batch holding saves, left a change unwritten.
    [[nodiscard]] bool lastWriteFailed() const noexcept { return m_lastWriteFailed; }

    // Reads the file again and publishes what it holds, or sets loadFailed and keeps the list.
    virtual void reload() = 0;

    // What a save made from a record as the file holds it came to (the stores' saveFromStored).
    struct StoredSave {
        enum class Result {
            saved,    // every change made was written
            gone,     // the file holds no such record: nothing was made or written
            failed,   // the changes could not be made, or one was not written
        };
        Result result = Result::failed;
        std::vector<bool> results;   // per change made, as apply() gives them
    };

    // Runs `work` on the store's writer thread, after the work given before, then `then` on this
    // store's thread unless the store is gone by then, told whether the work ran to its end (work
    // that throws fails there, and the program goes on). The store waits for the work before its
    // file goes, so the work may use the store's writing halves (write(), writeFromStored(),
    // silenceAll()), and nothing else of the store.
    void inBackground(std::function<void()> work, std::function<void(bool completed)> then);
    // Work given to inBackground() whose `then` has not run yet.
    [[nodiscard]] bool hasWorkUnderWay() const noexcept { return m_workUnderWay > 0; }

signals:
    void loadFailedChanged();
    void lastWriteFailedChanged();

protected:
    explicit RecordStore(QObject* parent);
    ~RecordStore() override;

    // Waits for the writer thread's work; the stores call it before their file goes.
    void finishBackground();
    // Runs `write()` on the writer thread, after the work given before, then on this store's thread
    // `publish(result)`; when the write threw, sets lastWriteFailed, reloads (the file says what it
    // holds now) and calls `failed()`. Neither runs when the store is gone.
    template <class Write, class Publish, class Failed>
    void writeInBackground(Write write, Publish publish, Failed failed);
    // Frees `old` on the writer thread: a list of thousands of records, taken down where it was
    // published, would hold the window's thread for milliseconds.
    template <class... Old>
    void freeInBackground(Old... old);
    // The stores' saveFromStoredInBackground() and applyInBackground(), `store` being this store.
    template <class Store, class Make>
    void saveFromStoredInBackgroundOf(Store& store, const QUuid& id, Make make, ReferenceTime::Seconds stamp,
                                    std::function<void(StoredSave)> done);
    template <class Store, class Changes, class Check>
    void applyInBackgroundOf(Store& store, Changes changes, ReferenceTime::Seconds stamp, std::function<void(std::vector<bool>)> done,
                             Check check);

    void setLoadFailed(bool failed);
    void setLastWriteFailed(bool failed);
    // Publishes what a batch did: lastWriteFailed when it held saves, then, when the file was
    // updated, `publishWritten` (the records the update left, without reading the file again) unless
    // a later update is published already, or a reload when only a removal was asked for. Returns
    // the per-change results.
    std::vector<bool> settle(const BatchOutcome& outcome, const std::function<void()>& publishWritten);
    // Publishes what a saveFromStored did, as settle(); an update that failed reloads instead, so
    // that loadFailed says whether the file can still be read.
    StoredSave settleStored(const MadeBatchOutcome& made, const std::function<void()>& publishWritten);
    // A reload publishes the file as read after update `serial` of it (StoreFile::serial).
    void notePublished(std::uint64_t serial) noexcept;

private:
    std::unique_ptr<QThreadPool> m_writer;   // made at the first background work
    std::uint64_t m_publishedSerial = 0;
    int m_workUnderWay = 0;   // counted on the store's thread
    bool m_loadFailed = false;
    bool m_lastWriteFailed = false;
};

// Implementation

template <class Write, class Publish, class Failed>
void RecordStore::writeInBackground(Write write, Publish publish, Failed failed)
{
    using Result = std::invoke_result_t<Write&>;
    // Filled on the writer thread, read on this one after the work has ended.
    auto result = std::make_shared<std::optional<Result>>();
    inBackground([result, write = std::move(write)]() mutable { result->emplace(write()); },
                 [this, result, publish = std::move(publish), failed = std::move(failed)](bool completed) mutable {
                     if (completed && *result) {
                         publish(std::move(**result));
                         return;
                     }
                     setLastWriteFailed(true);
                     reload();
                     failed();
                 });
}

template <class... Old>
void RecordStore::freeInBackground(Old... old)
{
    auto kept = std::make_shared<std::tuple<Old...>>(std::move(old)...);
    inBackground([kept]() mutable { kept.reset(); }, [](bool) {});
}

template <class Store, class Make>
void RecordStore::saveFromStoredInBackgroundOf(Store& store, const QUuid& id, Make make, ReferenceTime::Seconds stamp,
                                             std::function<void(StoredSave)> done)
{
    writeInBackground([&store, id, make = std::move(make), stamp] { return store.writeFromStored(id, make, stamp); },
                      [&store, done](typename Store::WrittenFromStored written) {
                          done(store.publishStored(std::move(written)));
                      },
                      [done] { done({}); });
}

template <class Store, class Changes, class Check>
void RecordStore::applyInBackgroundOf(Store& store, Changes changes, ReferenceTime::Seconds stamp, std::function<void(std::vector<bool>)> done,
                                      Check check)
{
    const std::size_t count = changes.size();
    writeInBackground([&store, changes = std::move(changes), stamp, check = std::move(check)] {
                          return store.write(changes, stamp, check);
                      },
                      [&store, done](typename Store::Written written) { done(store.publishWritten(std::move(written))); },
                      [done, count] { done(std::vector<bool>(count, false)); });
}

} // namespace Veltrane

// An editor's save of one event in a file of 5,000, the way the editor saves: the user's changed field
// taken onto the record as stored, then written. "reloadThenSave:0" makes the change inside the file's
// lock from the record the update reads (one parse of the file); "reloadThenSave:1" reads the file into
// the store first and saves after (two parses), for comparison. Alone, and while a sync round writes
// 5,000 records into the same file on the store's writer thread: the save starts once the round holds
// the file's lock, so its time is how long it holds the main thread, waiting for the round's write
// and then doing its own.
//
// Run: build/bench/EditorSaveBench   (Release or RelWithDebInfo build)

#include "Stores/EventStore.h"
#include "Stores/ReferenceTime.h"

#include "ScheduleBenchData.h"

#include "Schedule/EventItem.h"

#include "BenchApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using VeltraneUI::EventItem;
using Veltrane::EventStore;

constexpr int storedEvents = 5000;

// Every stored event with new notes, as a round that pulls an edit of each would write them.
std::vector<EventStore::Change> roundOf(const std::vector<EventItem>& items, int round)
{
    std::vector<EventStore::Change> changes;
    changes.reserve(items.size());
    for (EventItem item : items) {
        item.notes = "Synced in round " + std::to_string(round);
        changes.emplace_back(item);
    }
    return changes;
}

// The user's change of the title onto the event as stored, made inside the lock or after a reload.
bool saveTitle(EventStore& store, const EventItem& baseline, const std::string& title, bool fromStored)
{
    EventItem edited = baseline;
    edited.title = title;
    if (fromStored) {
        const auto saved = store.saveFromStored(
            baseline.id,
            [&](const EventItem& storedNow) {
                return std::optional(std::vector<EventStore::Change>{storedNow.withEditsOf(baseline, edited)});
            },
            Veltrane::ReferenceTime::now());
        return saved.result == EventStore::StoredSave::Result::saved;
    }
    store.reload();
    const auto stored = std::ranges::find_if(store.events(), [&](const EventItem& e) { return e.id == baseline.id; });
    return stored != store.events().end() && store.save(stored->withEditsOf(baseline, edited), Veltrane::ReferenceTime::now());
}

void saveOneOf5000(benchmark::State& state)
{
    benchApplication();
    const bool fromStored = state.range(0) == 0;
    const bool duringRound = state.range(1) != 0;
    QTemporaryDir folder;
    EventStore store(false, std::filesystem::path(folder.path().toStdString()));
    const auto items = VeltraneUI::storeEvents(storedEvents, "Stored event ", "Kept for the benchmark");
    std::vector<EventStore::Change> all(items.begin(), items.end());
    (void)store.apply(all, Veltrane::ReferenceTime::now());
    const EventItem baseline = store.events()[storedEvents / 2];
    int round = 0;
    for (auto _ : state) {
        ++round;
        std::atomic<bool> roundHoldsTheLock = false;
        std::atomic<bool> roundEnded = false;
        bool roundPublished = false;
        if (duringRound) {
            auto written = std::make_shared<EventStore::Written>();
            store.inBackground(
                [&store, &roundHoldsTheLock, &roundEnded, written, changes = roundOf(items, round)] {
                    // Asked inside the lock, before the round's records are made and written.
                    *written = store.write(changes, Veltrane::ReferenceTime::now(),
                                           [&roundHoldsTheLock](std::size_t, const Veltrane::RecordStamps&) {
                                               roundHoldsTheLock = true;
                                               return true;
                                           });
                    roundEnded = true;
                },
                [&store, &roundPublished, written](bool) {
                    (void)store.publishWritten(std::move(*written));
                    roundPublished = true;
                });
            while (!roundHoldsTheLock && !roundEnded)
                std::this_thread::sleep_for(std::chrono::microseconds(100));
            if (!roundHoldsTheLock)
                state.SkipWithError("the round could not update the file");
        }
        QElapsedTimer clock;
        clock.start();
        const bool saved = saveTitle(store, baseline, "Saved " + std::to_string(round), fromStored);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!saved)
            state.SkipWithError("the save was not written");
        while (duringRound && !roundPublished)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}
BENCHMARK(saveOneOf5000)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"reloadThenSave", "duringRound"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

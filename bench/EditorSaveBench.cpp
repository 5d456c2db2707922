// "saveOneOf5000": the store's saveFromStored() of one event in a file of 5,000 on the calling thread
// (as the editor's save ran before it went to the writer thread): the user's changed field taken onto
// the record as stored, then written. "reloadThenSave:0" makes the change inside the file's
// lock from the record the update reads (one parse of the file); "reloadThenSave:1" reads the file into
// the store first and saves after (two parses), for comparison. Alone, and while a sync round writes
// 5,000 records into the same file on the store's writer thread: the save starts once the round holds
// the file's lock, so its time is how long it holds the main thread, waiting for the round's write
// and then doing its own.
//
// "windowHold" is what the window feels of the editor's save as it runs now, on the store's writer
// thread: the longest the main thread goes without turning its event loop (the widest gap between
// the ticks of a timer that fires on every turn), from the press of Save until the saved event is
// published, in files of 5,000 and 20,000 events, alone and while a round writes 5,000 records into
// the same file (the round's publishing on the main thread counts). One frame is 16 ms. "landedMs" is
// the time until the save is published.
//
// Run: build/bench/EditorSaveBench   (Release or RelWithDebInfo build)

#include "Stores/EventStore.h"
#include "Stores/ReferenceTime.h"

#include "ScheduleBenchData.h"

#include "Schedule/EventItem.h"

#include "BenchApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <time.h>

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

// Starts a round of `items` with new notes on the store's writer thread and returns once it holds the
// file's lock; `published` is set when the main thread has published it. False when it could not
// update the file.
bool startRound(EventStore& store, const std::vector<EventItem>& items, int round, bool& published)
{
    auto holdsTheLock = std::make_shared<std::atomic<bool>>(false);
    auto ended = std::make_shared<std::atomic<bool>>(false);
    auto written = std::make_shared<EventStore::Written>();
    store.inBackground(
        [&store, holdsTheLock, ended, written, changes = roundOf(items, round)] {
            // Asked inside the lock, before the round's records are made and written.
            *written = store.write(changes, Veltrane::ReferenceTime::now(),
                                   [holdsTheLock](std::size_t, const Veltrane::RecordStamps&) {
                                       *holdsTheLock = true;
                                       return true;
                                   });
            *ended = true;
        },
        [&store, &published, written](bool) {
            (void)store.publishWritten(std::move(*written));
            published = true;
        });
    while (!*holdsTheLock && !*ended)
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    return *holdsTheLock;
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
        bool roundPublished = !duringRound;
        if (duringRound && !startRound(store, items, round, roundPublished))
            state.SkipWithError("the round could not update the file");
        QElapsedTimer clock;
        clock.start();
        const bool saved = saveTitle(store, baseline, "Saved " + std::to_string(round), fromStored);
        state.SetIterationTime(static_cast<double>(clock.nsecsElapsed()) / 1e9);
        if (!saved)
            state.SkipWithError("the save was not written");
        while (!roundPublished)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    }
}
BENCHMARK(saveOneOf5000)
    ->ArgsProduct({{0, 1}, {0, 1}})
    ->ArgNames({"reloadThenSave", "duringRound"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

// The main thread's CPU time in nanoseconds.
qint64 threadCpuNanoseconds()
{
    timespec now{};
    ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The widest gaps, in nanoseconds, between two turns of the main thread's event loop (or the start and
// the first turn) from `start()` until `ended()`: on the clock, which counts the time the system gave
// other programs too, and in the main thread's CPU time, which is the work done on it.
struct Holds {
    qint64 wall = 0;
    qint64 cpu = 0;
};
template <class Start, class Ended>
Holds longestHolds(Start&& start, Ended&& ended)
{
    QEventLoop loop;
    QElapsedTimer clock;
    Holds longest;
    qint64 last = 0;
    qint64 lastCpu = threadCpuNanoseconds();
    QTimer ticker;
    ticker.setInterval(0);   // a tick on every turn of the loop
    QObject::connect(&ticker, &QTimer::timeout, &loop, [&] {
        const qint64 now = clock.nsecsElapsed();
        const qint64 cpu = threadCpuNanoseconds();
        longest.wall = std::max(longest.wall, now - last);
        longest.cpu = std::max(longest.cpu, cpu - lastCpu);
        last = now;
        lastCpu = cpu;
        if (ended())
            loop.quit();
    });
    clock.start();
    start();
    ticker.start();
    loop.exec();
    return longest;
}

void windowHold(benchmark::State& state)
{
    benchApplication();
    const auto count = static_cast<int>(state.range(0));
    const bool duringRound = state.range(1) != 0;
    QTemporaryDir folder;
    EventStore store(false, std::filesystem::path(folder.path().toStdString()));
    const auto items = VeltraneUI::storeEvents(count, "Stored event ", "Kept for the benchmark");
    const auto roundItems = std::vector<EventItem>(items.begin(), items.begin() + std::min(count, storedEvents));
    std::vector<EventStore::Change> all(items.begin(), items.end());
    (void)store.apply(all, Veltrane::ReferenceTime::now());
    const EventItem baseline = store.events()[static_cast<std::size_t>(count / 2)];
    int round = 0;
    double landedMs = 0;
    double cpuMs = 0;
    double worstWallMs = 0;
    double worstCpuMs = 0;
    for (auto _ : state) {
        ++round;
        bool roundPublished = !duringRound;
        if (duringRound && !startRound(store, roundItems, round, roundPublished))
            state.SkipWithError("the round could not update the file");
        EventItem edited = baseline;
        edited.title = "Saved " + std::to_string(round);
        std::optional<EventStore::StoredSave::Result> result;
        QElapsedTimer clock;
        clock.start();
        // As the editor's save: the user's change taken onto the event as the file holds it, in the lock.
        const Holds hold = longestHolds(
            [&] {
                store.saveFromStoredInBackground(
                    baseline.id,
                    [baseline, edited](const EventItem& storedNow) {
                        return std::optional(std::vector<EventStore::Change>{storedNow.withEditsOf(baseline, edited)});
                    },
                    Veltrane::ReferenceTime::now(), [&result](const EventStore::StoredSave& saved) { result = saved.result; });
            },
            [&] { return result.has_value() && roundPublished; });
        landedMs += static_cast<double>(clock.nsecsElapsed()) / 1e6;
        cpuMs += static_cast<double>(hold.cpu) / 1e6;
        worstWallMs = std::max(worstWallMs, static_cast<double>(hold.wall) / 1e6);
        worstCpuMs = std::max(worstCpuMs, static_cast<double>(hold.cpu) / 1e6);
        state.SetIterationTime(static_cast<double>(hold.wall) / 1e9);
        if (result != EventStore::StoredSave::Result::saved)
            state.SkipWithError("the save was not written");
    }
    const double saves = std::max(round, 1);
    state.counters["landedMs"] = benchmark::Counter(landedMs / saves);
    state.counters["cpuMs"] = benchmark::Counter(cpuMs / saves);
    state.counters["worstMs"] = benchmark::Counter(worstWallMs);
    state.counters["worstCpuMs"] = benchmark::Counter(worstCpuMs);
}
BENCHMARK(windowHold)
    ->ArgsProduct({{5000, 20000}, {0, 1}})
    ->ArgNames({"events", "duringRound"})
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();

} // namespace

// Importing 5,000 events (the most an export file holds) into the event store as one batch: one
// coordinated read-modify-write of the events file and one reload. Into an empty store, and into one
// that already holds 5,000 events, so the file read, written and reloaded holds 10,000. The goal is
// well under a second per batch.
//
// Run: build/bench/StoreImportBench   (Release or RelWithDebInfo build)

#include "Stores/EventStore.h"
#include "Stores/ReferenceTime.h"

#include "ScheduleBenchData.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

using namespace VeltraneUI;

namespace {

constexpr int importedEvents = 5000;

std::vector<Veltrane::EventStore::Change> importBatch()
{
    const auto events = storeEvents(importedEvents, "Imported event ", "Brought in from an archive");
    return {events.begin(), events.end()};
}

void importIntoStore(benchmark::State& state)
{
    const bool holdingFiveThousand = state.range(0) != 0;
    const auto batch = importBatch();
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        Veltrane::EventStore store(false, std::filesystem::path(folder.path().toStdString()));
        if (holdingFiveThousand)
            (void)store.apply(importBatch(), Veltrane::ReferenceTime::now());
        state.ResumeTiming();
        const auto results = store.apply(batch, Veltrane::ReferenceTime::now());
        benchmark::DoNotOptimize(results);
        if (store.events().size() != static_cast<std::size_t>(holdingFiveThousand ? 2 : 1) * importedEvents)
            state.SkipWithError("the import lost events");
    }
}
BENCHMARK(importIntoStore)->Arg(0)->Arg(1)->ArgNames({"holding5000"})->Unit(benchmark::kMillisecond);

} // namespace

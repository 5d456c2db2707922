// Importing 5,000 events (the most an export file holds) into the event store as one batch: one
// coordinated read-modify-write of the events file and one reload. Into an empty store, and into one
// that already holds 5,000 events, so the file read, written and reloaded holds 10,000. The goal is
// well under a second per batch.
//
// Run: build/bench/StoreImportBench   (Release or RelWithDebInfo build)

#include "Stores/EventStore.h"
#include "Stores/ReferenceTime.h"

#include "Schedule/EventAlerts.h"
#include "Schedule/EventItem.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <vector>

using namespace VeltraneUI;

namespace {

constexpr int importedEvents = 5000;

std::vector<Veltrane::EventStore::Change> importBatch()
{
    std::vector<Veltrane::EventStore::Change> batch;
    const CivilDate firstStart{2024, 3, 1};
    for (int i = 0; i < importedEvents; ++i) {
        EventItem item;
        item.id = QUuid::createUuid();
        item.title = "Imported event " + std::to_string(i);
        item.start = item.end = EventAlerts::addingDays(i % 700, firstStart);
        item.startMinutes = 540 + i % 600;
        item.endMinutes = item.startMinutes + 60;
        item.timeZoneID = i % 2 == 0 ? "Asia/Taipei" : "Europe/Berlin";
        item.recurrence = i % 5 == 0 ? EventItem::Recurrence::weekly : EventItem::Recurrence::none;
        item.notes = "Brought in from an archive";
        batch.emplace_back(item);
    }
    return batch;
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

// Export and import of 5,000 records (3,000 events, 2,000 reminders of every kind), the most an export
// file holds, through the data-transfer service and the real record files. Export: the archive built
// from the stores and encoded. Import: the file read and decoded, the plan made, and the plan applied
// into an empty profile (one batch write per store, then the reload). Goal: the import under a second.
//
// Run: build/bench/DataTransferBench   (Release or RelWithDebInfo build)

#include "BenchApplication.h"

#include "Stores/DataTransferService.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "Stores/tests/support/ArchiveSamples.h"

#include "DataTransfer/DataArchive.h"

#include <QEventLoop>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>

namespace {

constexpr int benchEvents = 3000;
constexpr int benchReminders = 2000;

struct BenchProfile {
    QTemporaryDir folder;
    std::unique_ptr<Veltrane::EventStore> events;
    std::unique_ptr<Veltrane::ReminderStore> reminders;
    std::unique_ptr<Veltrane::DataTransferService> service;

    BenchProfile()
    {
        const std::filesystem::path path = folder.path().toStdString();
        events = std::make_unique<Veltrane::EventStore>(false, path);
        reminders = std::make_unique<Veltrane::ReminderStore>(false, path);
        service = std::make_unique<Veltrane::DataTransferService>(*events, *reminders);
    }

    void fill()
    {
        const auto items = ArchiveSamples::events(benchEvents);
        const auto rules = ArchiveSamples::reminders(benchReminders);
        const std::vector<Veltrane::EventStore::Change> eventChanges(items.begin(), items.end());
        const std::vector<Veltrane::ReminderStore::Change> ruleChanges(rules.begin(), rules.end());
        (void)events->apply(eventChanges, Veltrane::ReferenceTime::now());
        (void)reminders->apply(ruleChanges, Veltrane::ReferenceTime::now());
    }

    // Fills the profile and exports it into `out`; the file's path.
    std::filesystem::path exportInto(const QTemporaryDir& out)
    {
        fill();
        const std::filesystem::path file = std::filesystem::path(out.path().toStdString()) / "export.json";
        std::ofstream(file, std::ios::binary) << *service->exportBytes();
        return file;
    }
};

void exportFiveThousand(benchmark::State& state)
{
    BenchProfile profile;
    profile.fill();
    for (auto _ : state) {
        auto bytes = profile.service->exportBytes();
        benchmark::DoNotOptimize(bytes);
        if (!bytes)
            state.SkipWithError("the export failed");
    }
}
BENCHMARK(exportFiveThousand)->Unit(benchmark::kMillisecond);

void importFiveThousand(benchmark::State& state)
{
    benchApplication();
    BenchProfile source;
    QTemporaryDir out;
    const std::filesystem::path file = source.exportInto(out);
    for (auto _ : state) {
        state.PauseTiming();
        BenchProfile target;
        state.ResumeTiming();
        target.service->readImportFile(file);
        std::optional<Veltrane::DataTransferService::ImportOutcome> outcome;
        target.service->applyPlanInBackground([&outcome](Veltrane::DataTransferService::ImportOutcome done) { outcome = done; });
        while (!outcome)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        if (outcome->written != benchEvents + benchReminders)
            state.SkipWithError("the import lost records");
    }
}
BENCHMARK(importFiveThousand)->Unit(benchmark::kMillisecond);

// Decoding and planning alone: what the user waits for between choosing the file and seeing the plan.
void readAndPlanFiveThousand(benchmark::State& state)
{
    BenchProfile source;
    QTemporaryDir out;
    const std::filesystem::path file = source.exportInto(out);
    for (auto _ : state) {
        source.service->readImportFile(file);
        benchmark::DoNotOptimize(source.service->plan());
    }
}
BENCHMARK(readAndPlanFiveThousand)->Unit(benchmark::kMillisecond);

} // namespace

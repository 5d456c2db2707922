// Expanding 500 mixed events (daily, weekly, monthly, yearly and single ones, some with excluded
// days and repeat ends): the density of one month grid's window, the instances of that window, and the
// occurrences of the 400-day alert horizon as the alert planner asks for them.
//
// Run: build/bench/EventExpansionBench   (Release or RelWithDebInfo build)

#include "Schedule/EventAlerts.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"
#include "ScheduleBenchData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace VeltraneUI;

namespace {

const std::vector<EventItem> events = mixedEvents();

void monthGridDensity(benchmark::State& state)
{
    const auto window = EventExpansion::monthGridWindow(2026, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(EventExpansion::density(events, window.from, window.through));
}
BENCHMARK(monthGridDensity)->Unit(benchmark::kMicrosecond);

void monthGridInstances(benchmark::State& state)
{
    const auto window = EventExpansion::monthGridWindow(2026, 3);
    for (auto _ : state)
        benchmark::DoNotOptimize(EventExpansion::instances(events, window.from, window.through));
}
BENCHMARK(monthGridInstances)->Unit(benchmark::kMicrosecond);

// The alert planner's call per event: from yesterday, 401 days, at most 800 occurrences.
void alertHorizonOccurrences(benchmark::State& state)
{
    const CivilDate yesterday{2026, 2, 28};
    for (auto _ : state) {
        std::int64_t total = 0;
        for (const EventItem& event : events)
            total += static_cast<std::int64_t>(
                EventAlerts::occurrences(event, yesterday, EventAlerts::horizonDays + 1, 800).size());
        benchmark::DoNotOptimize(total);
    }
}
BENCHMARK(alertHorizonOccurrences)->Unit(benchmark::kMicrosecond);

// Ten copies of the mixed sample: the store of a heavy user.
const std::vector<EventItem>& fiveThousand()
{
    static const std::vector<EventItem> many = [] {
        std::vector<EventItem> result;
        for (int copy = 0; copy < 10; ++copy)
            for (const EventItem& item : mixedEvents())
                result.push_back(item);
        return result;
    }();
    return many;
}

// 400 days of 5,000 events as full copies of each event, the way views took them before records.
void fiveThousandOver400DaysAsItems(benchmark::State& state)
{
    const std::vector<EventItem>& many = fiveThousand();
    for (auto _ : state)
        benchmark::DoNotOptimize(EventExpansion::instances(many, {2026, 1, 1}, {2027, 2, 4}));
}
BENCHMARK(fiveThousandOver400DaysAsItems)->Unit(benchmark::kMillisecond);

// The same 400 days as occurrence records (series index, first and last day). Goal: under 100 ms.
void fiveThousandOver400DaysAsRecords(benchmark::State& state)
{
    const std::vector<EventItem>& many = fiveThousand();
    std::size_t count = 0;
    for (auto _ : state) {
        const auto records = EventExpansion::occurrences(many, {2026, 1, 1}, {2027, 2, 4});
        count = records.size();
        benchmark::DoNotOptimize(records.data());
    }
    state.counters["occurrences"] = static_cast<double>(count);
}
BENCHMARK(fiveThousandOver400DaysAsRecords)->Unit(benchmark::kMillisecond);

} // namespace

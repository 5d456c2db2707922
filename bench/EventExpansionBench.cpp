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

} // namespace

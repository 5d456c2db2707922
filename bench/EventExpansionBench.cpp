// Expanding 500 mixed events (daily, weekly, monthly, yearly and single ones, some with excluded
// days and repeat ends): the density of one month grid's window, the instances of that window, and the
// occurrences of the 400-day alert horizon as the alert planner asks for them.
//
// Run: build/bench/EventExpansionBench   (Release or RelWithDebInfo build)

#include "Schedule/EventAlerts.h"
#include "Schedule/EventExpansion.h"
#include "Schedule/EventItem.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace VeltraneUI;

namespace {

// Five repeats in turn; starts spread over the two years before the window, every third event with
// a few excluded days, every seventh with a repeat end, every eleventh two days long.
std::vector<EventItem> mixedEvents()
{
    using R = EventItem::Recurrence;
    constexpr std::array repeats{R::daily, R::weekly, R::monthly, R::yearly, R::none};
    std::vector<EventItem> events;
    const CivilDate firstStart{2024, 3, 1};
    for (std::int64_t i = 0; i < 500; ++i) {
        EventItem item;
        item.id = QUuid::createUuid();
        item.title = "Event " + std::to_string(i);
        item.recurrence = repeats[static_cast<std::size_t>(i) % repeats.size()];
        item.start = EventAlerts::addingDays(i * 733 % 760, firstStart);
        item.end = EventAlerts::addingDays(i % 11 == 0 ? 1 : 0, item.start);
        item.startMinutes = 540;
        item.endMinutes = 600;
        item.timeZoneID = "Asia/Taipei";
        if (i % 3 == 0) {
            for (std::int64_t k = 1; k <= 4; ++k)
                item.excludedDates.insert(EventAlerts::addingDays(k * 97 + i, firstStart));
        }
        if (i % 7 == 0)
            item.repeatUntil = EventAlerts::addingDays(900 + i, firstStart);
        events.push_back(item);
    }
    return events;
}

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

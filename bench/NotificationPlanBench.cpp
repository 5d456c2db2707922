// Planning the notifications of 200 reminders (lunar, birthdays, anniversaries, countdowns) and 500
// events, as a re-plan does: the reminder plan from a lunar lookup with empty caches and from a warm
// one, and the event alert plan of the 400-day horizon.
//
// Run: build/bench/NotificationPlanBench   (Release or RelWithDebInfo build)

#include "Foundation/LunarLookup.h"
#include "Schedule/EventAlerts.h"
#include "Schedule/ReminderSchedulePlanner.h"
#include "ScheduleBenchData.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace VeltraneUI;

namespace {

const std::vector<ReminderRule> reminders = mixedReminders(200);
const std::vector<EventItem> events = mixedEvents();
const CalendarCore::FixedOffsetTimeZone taipei(8 * 3600);
// 1 March 2026, 08:00 in Taipei.
const std::int64_t now = *CivilDate{2026, 3, 1}.dayNumber() * 86400;

// A new lookup every iteration: each lunar year a rule touches is built from new moons and terms
// again. The process-wide solar-term table cannot be emptied and stays warm after the first run.
void remindersFromColdLookup(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto lookup = std::make_unique<LunarLookup>(CalendarCore::CalendarBasis::china);
        state.ResumeTiming();
        benchmark::DoNotOptimize(ReminderSchedulePlanner::plan(reminders, now, taipei, *lookup, true));
        state.PauseTiming();
        lookup.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(remindersFromColdLookup)->Unit(benchmark::kMillisecond);

void remindersFromWarmLookup(benchmark::State& state)
{
    LunarLookup lookup(CalendarCore::CalendarBasis::china);
    benchmark::DoNotOptimize(ReminderSchedulePlanner::plan(reminders, now, taipei, lookup, true));
    for (auto _ : state)
        benchmark::DoNotOptimize(ReminderSchedulePlanner::plan(reminders, now, taipei, lookup, true));
}
BENCHMARK(remindersFromWarmLookup)->Unit(benchmark::kMicrosecond);

void eventAlerts(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(EventAlerts::plan(events, now, 540, ReminderSchedulePlanner::eventCapacity, taipei));
}
BENCHMARK(eventAlerts)->Unit(benchmark::kMillisecond);

} // namespace

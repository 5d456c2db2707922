// The month grid's cell builder: the 42 cells of one month once the lunar and term tables of its
// years are cached, and the twelve grids of one year from empty lunisolar caches.
//
// Run: build/bench/MonthGridBench   (Release or RelWithDebInfo build)

#include "CalendarGrid/MonthGrid.h"

#include <CalendarCore/LunarCalendar.h>

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace VeltraneUI;

namespace {

const MonthGrid::EventDensity density{{{2026, 2, 14}, 2}, {{2026, 2, 24}, 5}};

std::int64_t buildMonth(std::int64_t year, std::int64_t month)
{
    const auto cells = MonthGrid::cells({
        .year = year,
        .month = month,
        .firstWeekday = 1,
        .cell = {.region = DesignTokens::Region::cn, .language = Language::zhHans, .density = density},
    });
    return static_cast<std::int64_t>(cells.size());
}

// February 2026 with every table its days need already built.
void monthWithWarmCaches(benchmark::State& state)
{
    benchmark::DoNotOptimize(buildMonth(2026, 2));
    for (auto _ : state)
        benchmark::DoNotOptimize(buildMonth(2026, 2));
}
BENCHMARK(monthWithWarmCaches)->Unit(benchmark::kMicrosecond);

// All twelve months of a year no grid has shown yet: every iteration takes the next year of 1901-2000
// and empties the lunisolar memo first, so the shared lookup builds its tables from new moons and
// terms. The process-wide solar-term table cache cannot be emptied; each year's terms are still
// computed once, inside the measured iteration.
void yearFromColdCaches(benchmark::State& state)
{
    std::int64_t year = 1901;
    for (auto _ : state) {
        state.PauseTiming();
        CalendarCore::LunarCalendar::forgetMemoizedYears();
        state.ResumeTiming();
        std::int64_t cells = 0;
        for (std::int64_t month = 1; month <= 12; ++month)
            cells += buildMonth(year, month);
        benchmark::DoNotOptimize(cells);
        ++year;
    }
}
BENCHMARK(yearFromColdCaches)->Iterations(100)->Unit(benchmark::kMillisecond);

} // namespace

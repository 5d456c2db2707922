#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/MonthPillar.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace CalendarCore;

// What one month-branch call would cost without the per-year memo: the twelve sectional
// instants of a year.
void sectionalInstantsOfOneYear(benchmark::State& state)
{
    for (auto _ : state) {
        for (const SolarTerm term : CalendarCore::allCases<SolarTerm>) {
            if (rawValue(term) % 2 == 0) {
                benchmark::DoNotOptimize(SolarTermCalculator::civilInstant(2024, term, CalendarBasis::china));
            }
        }
    }
}
BENCHMARK(sectionalInstantsOfOneYear);

// The almanac month pillar of every day of 2024, with the year's instants already memoised.
void almanacPillarsOfOneYearWarm(benchmark::State& state)
{
    using namespace std::chrono;
    benchmark::DoNotOptimize(MonthPillar::almanacIndex({2024, 1, 1}));
    for (auto _ : state) {
        for (sys_days d = year{2024} / January / 1; d <= sys_days{year{2024} / December / 31}; d += days{1}) {
            const year_month_day date{d};
            benchmark::DoNotOptimize(MonthPillar::almanacIndex({static_cast<int>(date.year()),
                                                               static_cast<unsigned>(date.month()),
                                                               static_cast<unsigned>(date.day())}));
        }
    }
}
BENCHMARK(almanacPillarsOfOneYearWarm);

} // namespace

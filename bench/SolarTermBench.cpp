// Speed of the solar terms: one instant, and one year's term table for each reckoning.

#include <CalendarCore/CalendarBasis.h>
#include <CalendarCore/SolarTerm.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace CalendarCore;

namespace {

// One term instant on a civil clock: the root finder plus the conversion to the basis's day.
void solarTermInstant(benchmark::State& state)
{
    std::int64_t year = SolarTermCalculator::supportedYears.lowerBound;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SolarTermCalculator::civilInstant(year, SolarTerm::winterSolstice, CalendarBasis::china));
        year = year < SolarTermCalculator::supportedYears.upperBound ? year + 1 : SolarTermCalculator::supportedYears.lowerBound;
    }
}
BENCHMARK(solarTermInstant);

// One year's 24 term dates computed afresh (the work of a cache miss), for each basis.
void termTableComputed(benchmark::State& state)
{
    const CalendarBasis basis = CalendarCore::allCases<CalendarBasis>[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(rawValue(basis)));
    std::int64_t year = SolarTermCalculator::supportedYears.lowerBound;
    for (auto _ : state) {
        SolarTermCalculator::TermTable table;
        for (const SolarTerm term : CalendarCore::allCases<SolarTerm>)
            table.emplace(*SolarTermCalculator::date(year, term, basis).dayNumber(), term);
        benchmark::DoNotOptimize(table);
        year = year < SolarTermCalculator::supportedYears.upperBound ? year + 1 : SolarTermCalculator::supportedYears.lowerBound;
    }
}
BENCHMARK(termTableComputed)->DenseRange(0, 2);

// One year's term table once it is cached: the lock and the copy.
void termTableCached(benchmark::State& state)
{
    const CalendarBasis basis = CalendarCore::allCases<CalendarBasis>[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string(rawValue(basis)));
    benchmark::DoNotOptimize(SolarTermCalculator::termTable(2024, basis));
    for (auto _ : state)
        benchmark::DoNotOptimize(SolarTermCalculator::termTable(2024, basis));
}
BENCHMARK(termTableCached)->DenseRange(0, 2);

} // namespace

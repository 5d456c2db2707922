#include <CalendarCore/Almanac.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

struct Date {
    std::int64_t year;
    std::int64_t month;
    std::int64_t day;
};

const std::vector<Date>& everyDay()
{
    static const std::vector<Date> dates = [] {
        std::vector<Date> out;
        for (std::int64_t year = 1901; year <= 2100; ++year) {
            for (std::int64_t month = 1; month <= 12; ++month) {
                for (std::int64_t day = 1; CalendarCore::CivilDate{year, month, day}.ok(); ++day)
                    out.push_back({year, month, day});
            }
        }
        return out;
    }();
    return dates;
}

// One untimed pass fills the per-year memos and term tables that every later call reads.
void warmUp(CalendarCore::PostingRules::TriggerKey key)
{
    for (const Date& date : everyDay())
        benchmark::DoNotOptimize(CalendarCore::Almanac::day({date.year, date.month, date.day}, key));
}

// The record of every day of 1901-2100 (73,049 days) per iteration.
void everyDayRecord(benchmark::State& state)
{
    const auto key = static_cast<CalendarCore::PostingRules::TriggerKey>(state.range(0));
    warmUp(key);
    for (auto _ : state) {
        for (const Date& date : everyDay())
            benchmark::DoNotOptimize(CalendarCore::Almanac::day({date.year, date.month, date.day}, key));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(everyDay().size()));
}
BENCHMARK(everyDayRecord)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The same from empty per-year memos, as a fresh process meets it: each year's first record builds
// its terms, month boundaries and lunar year. Compare with everyDayRecord beside it.
void everyDayRecordFromCold(benchmark::State& state)
{
    const auto key = static_cast<CalendarCore::PostingRules::TriggerKey>(state.range(0));
    warmUp(key);   // the year-independent tables (known words, seeding tables) stay built
    for (auto _ : state) {
        state.PauseTiming();
        CalendarCore::Almanac::forgetMemoizedYears();
        state.ResumeTiming();
        for (const Date& date : everyDay())
            benchmark::DoNotOptimize(CalendarCore::Almanac::day({date.year, date.month, date.day}, key));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(everyDay().size()));
}
BENCHMARK(everyDayRecordFromCold)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void everyDayExplained(benchmark::State& state)
{
    const auto key = static_cast<CalendarCore::PostingRules::TriggerKey>(state.range(0));
    warmUp(key);
    for (auto _ : state) {
        for (const Date& date : everyDay())
            benchmark::DoNotOptimize(CalendarCore::Almanac::explained({date.year, date.month, date.day}, key));
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(everyDay().size()));
}
BENCHMARK(everyDayExplained)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// One day again and again: the cost of a warm call.
void oneDay(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(CalendarCore::Almanac::day({2024, 6, 1}, CalendarCore::PostingRules::TriggerKey::semantic));
}
BENCHMARK(oneDay);

void oneDayExplained(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(
            CalendarCore::Almanac::explained({2024, 6, 1}, CalendarCore::PostingRules::TriggerKey::semantic));
}
BENCHMARK(oneDayExplained);

} // namespace

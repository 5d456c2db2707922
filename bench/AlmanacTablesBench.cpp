#include <CalendarCore/ExtraSpirits.h>
#include <CalendarCore/SpiritThings.h>
#include <CalendarCore/YongshiVocabulary.h>

#include <benchmark/benchmark.h>

// One day's extra spirits, cycling through all 720 month-day pairs.
static void extraSpiritsOfDay(benchmark::State& state)
{
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalendarCore::ExtraSpirits::spirits(i % 12, i % 60));
        i = (i + 1) % 720;
    }
}
BENCHMARK(extraSpiritsOfDay);

// Activities of every spirit of one busy day, looked up the way the day assembly does.
static void activitiesOfDay(benchmark::State& state)
{
    const auto names = CalendarCore::ExtraSpirits::spirits(9, 20);
    const auto& table = CalendarCore::SpiritThings::bySpirit();
    for (auto _ : state) {
        std::size_t words = 0;
        for (const auto name : names) {
            const auto found = table.find(name);
            words += found->second.auspicious.size() + found->second.inauspicious.size();
        }
        benchmark::DoNotOptimize(words);
    }
}
BENCHMARK(activitiesOfDay);

static void vocabularyLookup(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(CalendarCore::YongshiVocabulary::term("豎柱上樑"));
    }
}
BENCHMARK(vocabularyLookup);

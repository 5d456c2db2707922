// Lunisolar conversion: every day of 1901-2100 to its china lunar date, building each year's
// calendar on the way, and the conversion of one day once the year is built.
//
// Run: build/bench/LunarCalendarBench --benchmark_min_time=2s   (Release or RelWithDebInfo build)

#include <CalendarCore/LunarCalendar.h>
#include <CalendarCore/SolarTermCalculator.h>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace CalendarCore;

namespace {

constexpr std::int64_t firstYear = 1901;
constexpr std::int64_t lastYear = 2100;

// Converts every day of the calendar's Gregorian year.
std::int64_t convertYear(const LunarCalendar& calendar)
{
    std::int64_t sum = 0;
    for (std::int64_t month = 1; month <= 12; ++month) {
        for (std::int64_t day = 1; CivilDate{calendar.gregorianYear(), month, day}.ok(); ++day) {
            const auto date = calendar.lunarDate(month, day);
            sum += date ? date->day : 0;
        }
    }
    return sum;
}

// The whole walk from an empty memo: solstices, principal terms and suis are computed once each.
void everyDayFromScratch(benchmark::State& state)
{
    for (auto _ : state) {
        LunarCalendar::forgetMemoizedYears();
        std::int64_t sum = 0;
        for (std::int64_t year = firstYear; year <= lastYear; ++year) {
            sum += convertYear(LunarCalendar(year, CalendarBasis::china));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(everyDayFromScratch)->Unit(benchmark::kMillisecond);

// The same walk with the memo emptied before every year, so that each calendar computes its two
// suis, their solstices and principal terms afresh, as it would without a memo.
void everyDayMemoEmptiedEachYear(benchmark::State& state)
{
    for (auto _ : state) {
        std::int64_t sum = 0;
        for (std::int64_t year = firstYear; year <= lastYear; ++year) {
            LunarCalendar::forgetMemoizedYears();
            sum += convertYear(LunarCalendar(year, CalendarBasis::china));
        }
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(everyDayMemoEmptiedEachYear)->Unit(benchmark::kMillisecond);

// One day on a calendar the caller keeps.
void oneDayOnHeldCalendar(benchmark::State& state)
{
    const LunarCalendar calendar(2024, CalendarBasis::china);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            calendar.lunarDate(1 + static_cast<std::int64_t>(i % 12), 1 + static_cast<std::int64_t>(i % 28)));
        ++i;
    }
}
BENCHMARK(oneDayOnHeldCalendar);

// One day by year, month and day, the calendar taken from the memo.
void oneDayFromMemo(benchmark::State& state)
{
    std::vector<std::int64_t> years;
    for (std::int64_t year = firstYear; year <= lastYear; ++year) {
        (void)LunarCalendar(year, CalendarBasis::china);
        years.push_back(year);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const std::int64_t year = years[i % years.size()];
        benchmark::DoNotOptimize(LunarCalendar(year, CalendarBasis::china).lunarDate(1 + static_cast<std::int64_t>(i % 12), 15));
        ++i;
    }
}
BENCHMARK(oneDayFromMemo);

// A lunar date back to its Gregorian day once the years are built.
void gregorianDateFromMemo(benchmark::State& state)
{
    (void)LunarCalendar::gregorianDate(2024, 8, false, 15, CalendarBasis::china);
    for (auto _ : state) {
        benchmark::DoNotOptimize(LunarCalendar::gregorianDate(2024, 8, false, 15, CalendarBasis::china));
    }
}
BENCHMARK(gregorianDateFromMemo);

} // namespace

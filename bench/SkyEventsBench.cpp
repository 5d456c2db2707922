// Speed of the sky pages' yearly work: one phase search, one year's event list, and the
// regional extras' year tables.

#include <CalendarCore/AstronomicalEvent.h>
#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/JapaneseAlmanac.h>
#include <CalendarCore/KoreanAlmanac.h>
#include <CalendarCore/LunarPhaseAngle.h>
#include <CalendarCore/SolarTermCalculator.h>
#include <CalendarCore/SunTimes.h>

#include <benchmark/benchmark.h>

#include <cstdint>

using namespace CalendarCore;

namespace {

std::int64_t nextYear(std::int64_t year)
{
    return year < SolarTermCalculator::supportedYears.upperBound ? year + 1 : SolarTermCalculator::supportedYears.lowerBound;
}

void fullMoonSearch(benchmark::State& state)
{
    double after = 2451545.0;
    for (auto _ : state) {
        after = LunarPhaseAngle::next(LunarPhaseAngle::Phase::fullMoon, after);
        benchmark::DoNotOptimize(after);
    }
}
BENCHMARK(fullMoonSearch);

// What the alert planner asks for each of two years.
void yearOfSkyEvents(benchmark::State& state)
{
    const FixedOffsetTimeZone zone(9 * 3600);
    const AstronomicalEvent::Kinds kinds{AstronomicalEvent::Kind::solsticesAndEquinoxes,
                                         AstronomicalEvent::Kind::supermoon, AstronomicalEvent::Kind::newAndFullMoon};
    std::int64_t year = SolarTermCalculator::supportedYears.lowerBound;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AstronomicalEvent::occurrences(year, kinds, zone));
        year = nextYear(year);
    }
}
BENCHMARK(yearOfSkyEvents);

void sunTimesOfADay(benchmark::State& state)
{
    std::int64_t day = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(SunTimes::times({2024, 1, day}, 35.68, 139.77, 540));
        day = day < 366 ? day + 1 : 1;
    }
}
BENCHMARK(sunTimesOfADay);

void japaneseYearTables(benchmark::State& state)
{
    std::int64_t year = SolarTermCalculator::supportedYears.lowerBound;
    for (auto _ : state) {
        benchmark::DoNotOptimize(JapaneseAlmanac::zassetsuByDay(year));
        benchmark::DoNotOptimize(JapaneseAlmanac::kichijitsuByDay(year));
        year = nextYear(year);
    }
}
BENCHMARK(japaneseYearTables);

void koreanYearTable(benchmark::State& state)
{
    std::int64_t year = SolarTermCalculator::supportedYears.lowerBound;
    for (auto _ : state) {
        benchmark::DoNotOptimize(KoreanAlmanac::festivalsByDay(year));
        year = nextYear(year);
    }
}
BENCHMARK(koreanYearTable);

} // namespace

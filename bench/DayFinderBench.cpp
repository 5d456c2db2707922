// The day finder over a whole year (the longest span it offers; one from June 2027 holds 366 days),
// filtering a year's records for a new choice of activities, and the search as a keystroke runs it
// over 5,000 events with the terms and festivals of 1901-2100.
//
// Run: build/bench/DayFinderBench   (Release or RelWithDebInfo build; pin to one core with taskset)

#include "DayFinder/DayFinder.h"
#include "DayFinder/SearchModel.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Schedule/EventAlerts.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

namespace DF = VeltraneUI::DayFinder;
namespace SM = VeltraneUI::SearchModel;

const VeltraneUI::PresentationPolicy benchPolicy({.language = VeltraneUI::Language::zhHans,
                                                  .productRegion = VeltraneUI::Region::mainland});

void finderOverSpan(benchmark::State& state, const VeltraneUI::CivilDate& start)
{
    const std::vector<VeltraneUI::CivilDate> days = DF::dates(start, DF::Span::oneYear);
    // Warm: the engine's tables of these years are built once, as in a running app.
    benchmark::DoNotOptimize(DF::records(days, benchPolicy, nullptr, {}));
    for (auto _ : state)
        benchmark::DoNotOptimize(DF::records(days, benchPolicy, nullptr, {}));
    state.counters["days"] = static_cast<double>(days.size());
}

void dayFinderYear(benchmark::State& state) { finderOverSpan(state, {2026, 3, 1}); }
BENCHMARK(dayFinderYear)->Unit(benchmark::kMillisecond);

void dayFinderLongestSpan(benchmark::State& state) { finderOverSpan(state, {2027, 6, 1}); }
BENCHMARK(dayFinderLongestSpan)->Unit(benchmark::kMillisecond);

// Cold: each run a year the engine has not seen in this process (1901-2099 in turn).
void dayFinderYearCold(benchmark::State& state)
{
    std::int64_t year = 1901;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<VeltraneUI::CivilDate> days = DF::dates({year, 3, 1}, DF::Span::oneYear);
        year = year >= 2098 ? 1901 : year + 1;
        state.ResumeTiming();
        benchmark::DoNotOptimize(DF::records(days, benchPolicy, nullptr, {}));
    }
}
BENCHMARK(dayFinderYearCold)->Unit(benchmark::kMillisecond)->Iterations(150);

void dayFinderRefilterYear(benchmark::State& state)
{
    const auto records = DF::records(DF::dates({2026, 3, 1}, DF::Span::oneYear), benchPolicy, nullptr, {});
    for (auto _ : state)
        benchmark::DoNotOptimize(DF::filter(records, {DF::Activity::wedding, DF::Activity::moving}, true));
}
BENCHMARK(dayFinderRefilterYear)->Unit(benchmark::kMicrosecond);

const SM::Corpus& benchCorpus()
{
    static const SM::Corpus corpus = [] {
        std::vector<VeltraneUI::EventItem> events;
        const char* const words[] = {"Dentist", "Piano lesson", "家族聚餐", "カラオケ", "생일 파티", "Team meeting", "Trip"};
        for (std::int64_t i = 0; i < 5'000; ++i) {
            VeltraneUI::EventItem event;
            event.id = QUuid::createUuid();
            event.title = std::string(words[i % 7]) + " " + std::to_string(i);
            event.start = VeltraneUI::EventAlerts::addingDays(i % 900, {2025, 1, 1});
            event.end = event.start;
            events.push_back(std::move(event));
        }
        return SM::Corpus(std::move(events), {});
    }();
    return corpus;
}

// One keystroke's search; the argument picks the query.
void searchKeystroke(benchmark::State& state)
{
    static const std::vector<QString> queries{QStringLiteral("d"), QStringLiteral("dentist 4"), QStringLiteral("聚餐"),
                                              QStringLiteral("立春"), QStringLiteral("中秋"), QStringLiteral("2026-3-5"),
                                              QStringLiteral("e")};
    const QString& query = queries[static_cast<std::size_t>(state.range(0))];
    const SM::Corpus& corpus = benchCorpus();
    auto& lookup = VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
    const VeltraneUI::Language language = state.range(0) == 6 ? VeltraneUI::Language::en : VeltraneUI::Language::zhHans;
    benchmark::DoNotOptimize(SM::search(query, corpus, {2026, 3, 10}, language, CalendarCore::CalendarBasis::china, &lookup));
    for (auto _ : state)
        benchmark::DoNotOptimize(SM::search(query, corpus, {2026, 3, 10}, language, CalendarCore::CalendarBasis::china, &lookup));
    state.SetLabel(query.toStdString());
}
BENCHMARK(searchKeystroke)->DenseRange(0, 6)->Unit(benchmark::kMicrosecond);

// A term and a festival typed with every year of 1901-2100 in turn, over the same events: the
// slowest year's cost shows in the mean only a little, so the figure is per query.
void searchEveryYear(benchmark::State& state)
{
    const SM::Corpus& corpus = benchCorpus();
    auto& lookup = VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
    std::vector<QString> queries;
    for (int year = 1901; year <= 2100; ++year) {
        queries.push_back(QStringLiteral("%1 立春").arg(year));
        queries.push_back(QStringLiteral("%1 中秋").arg(year));
    }
    for (const QString& query : queries)   // warm
        benchmark::DoNotOptimize(SM::search(query, corpus, {2026, 3, 10}, VeltraneUI::Language::zhHans,
                                            CalendarCore::CalendarBasis::china, &lookup));
    for (auto _ : state)
        for (const QString& query : queries)
            benchmark::DoNotOptimize(SM::search(query, corpus, {2026, 3, 10}, VeltraneUI::Language::zhHans,
                                                CalendarCore::CalendarBasis::china, &lookup));
    state.counters["perQuery"] = benchmark::Counter(static_cast<double>(queries.size()),
                                                    benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(searchEveryYear)->Unit(benchmark::kMillisecond);

// Folding 5,000 titles once, when the search page opens.
void searchCorpusBuild(benchmark::State& state)
{
    const std::vector<VeltraneUI::EventItem> events = benchCorpus().events();
    for (auto _ : state)
        benchmark::DoNotOptimize(SM::Corpus(events, {}));
}
BENCHMARK(searchCorpusBuild)->Unit(benchmark::kMillisecond);

} // namespace

// The day finder over a whole year (the longest span it offers; one from June 2027 holds 366 days),
// filtering a year's records for a new choice of activities, and the search as a keystroke runs it
// over 5,000 events with the terms and festivals of 1901-2100.
//
// Through the search page: a keystroke until its results are painted, over 5,000 and 20,000 events,
// with every event matching and with one (goal: 16 ms, a frame); and one key or five at once, from the
// key events through the event loop to the frame that shows the results. The finder's year with every
// filter, cold as in a fresh process.
//
// Run: build/bench/DayFinderBench   (Release or RelWithDebInfo build; pin to one core with taskset)

#include "DayFinder/DayFinder.h"
#include "DayFinder/SearchModel.h"
#include "DayFinderViews/SearchPage.h"
#include "DayFinderViews/SearchResultList.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Schedule/EventAlerts.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QLineEdit>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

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

// A year the engine has not seen in this process, then each activity's filter alone and all at once,
// with and without the plain days.
void dayFinderYearEveryFilter(benchmark::State& state)
{
    std::int64_t year = 1901;
    std::size_t kept = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const std::vector<VeltraneUI::CivilDate> days = DF::dates({year, 1, 1}, DF::Span::oneYear);
        year = year >= 2098 ? 1901 : year + 1;
        state.ResumeTiming();
        const auto records = DF::records(days, benchPolicy, nullptr, {});
        for (const bool betterOnly : {false, true}) {
            for (const DF::Activity activity : DF::allActivities)
                kept += DF::filter(records, {activity}, betterOnly).size();
            kept += DF::filter(records, DF::Activities(DF::allActivities.begin(), DF::allActivities.end()), betterOnly).size();
        }
    }
    benchmark::DoNotOptimize(kept);
}
BENCHMARK(dayFinderYearEveryFilter)->Unit(benchmark::kMillisecond)->Iterations(150);

// The filters alone over a year's records: each activity, then all at once, with and without plain days.
void dayFinderEveryFilter(benchmark::State& state)
{
    const auto records = DF::records(DF::dates({2026, 3, 1}, DF::Span::oneYear), benchPolicy, nullptr, {});
    for (auto _ : state) {
        for (const bool betterOnly : {false, true}) {
            for (const DF::Activity activity : DF::allActivities)
                benchmark::DoNotOptimize(DF::filter(records, {activity}, betterOnly));
            benchmark::DoNotOptimize(DF::filter(records, DF::Activities(DF::allActivities.begin(), DF::allActivities.end()), betterOnly));
        }
    }
}
BENCHMARK(dayFinderEveryFilter)->Unit(benchmark::kMicrosecond);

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

QApplication& benchApplication()
{
    static int argc = 1;
    static char name[] = "DayFinderBench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

// `count` events titled "Event 0", "Event 1", ... for the search page.
std::shared_ptr<const SM::Corpus> benchPageCorpus(std::int64_t count)
{
    std::vector<VeltraneUI::EventItem> events;
    for (std::int64_t i = 0; i < count; ++i) {
        VeltraneUI::EventItem event;
        event.id = QUuid::createUuid();
        event.title = "Event " + std::to_string(i);
        event.start = VeltraneUI::EventAlerts::addingDays(i % 900, {2025, 1, 1});
        event.end = event.start;
        events.push_back(std::move(event));
    }
    return std::make_shared<const SM::Corpus>(std::move(events), std::vector<VeltraneUI::ReminderRule>{});
}

// One keystroke in the search page's field until its results are on screen and painted, over the
// first argument's number of events: "E" then "Ev" (every event matches), or "Event 499" then
// "Event 4999" (one match).
void searchPageKeystroke(benchmark::State& state)
{
    benchApplication();
    const std::int64_t count = state.range(0);
    const bool many = state.range(1) == 0;
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = VeltraneUI::Language::en}));
    VeltraneUI::SearchPage page(context, {.today = {2026, 3, 10},
                                          .corpus = benchPageCorpus(count),
                                          .lookup = &VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china)});
    page.resize(700, 800);
    page.show();
    QApplication::processEvents();
    const QString before = many ? QStringLiteral("E") : QStringLiteral("Event 499");
    const QString after = many ? QStringLiteral("Ev") : QStringLiteral("Event 4999");
    const auto type = [&](const QString& text) {
        page.field()->setText(text);
        QApplication::processEvents();
        page.grab();
    };
    for (auto _ : state) {
        state.PauseTiming();
        type(before);
        state.ResumeTiming();
        type(after);
    }
    state.counters["results"] = static_cast<double>(page.output().results.size());
}
BENCHMARK(searchPageKeystroke)
    ->ArgNames({"events", "oneMatch"})
    ->Args({5'000, 0})
    ->Args({5'000, 1})
    ->Args({20'000, 0})
    ->Args({20'000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

// Counts the paints a widget gets.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget& widget) { widget.installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// Keys typed into the search field of a page shown at the window's first size, from the key events to the
// frame that shows their results: the keys are posted to the field and go through the event loop as a
// user's do, and the run ends with the pass of the loop that painted the result list into the window's
// backing store (the rows laid out, the page and the field repainted, the list's visible rows drawn).
// The first argument is the number of events (every one matches), the second how many keys come before
// one frame: 1 ("E" into an empty field) or 5 ("Event"). Goal: 16 ms, a frame.
void searchPageKeyToFrame(benchmark::State& state)
{
    benchApplication();
    const std::int64_t count = state.range(0);
    const int keys = static_cast<int>(state.range(1));
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = VeltraneUI::Language::en}));
    VeltraneUI::SearchPage page(context, {.today = {2026, 3, 10},
                                          .corpus = benchPageCorpus(count),
                                          .lookup = &VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china)});
    page.resize(1120, 780);
    page.show();
    page.activateWindow();
    page.field()->setFocus();
    const PaintCounter list(*page.resultsView().viewport());
    // Until the list is painted; false when it never is.
    const auto paintList = [&list] {
        const int before = list.paints;
        QDeadlineTimer limit(10'000);
        while (list.paints == before && !limit.hasExpired())
            QApplication::processEvents();
        return list.paints != before;
    };
    const auto quiet = [] {
        for (int pass = 0; pass < 3; ++pass) {
            QApplication::sendPostedEvents();
            QApplication::processEvents();
        }
    };
    const QString typed = QStringLiteral("Event").left(keys);
    for (auto _ : state) {
        state.PauseTiming();
        page.field()->clear();
        quiet();
        state.ResumeTiming();
        for (const QChar c : typed) {
            const auto key = static_cast<int>(Qt::Key_A + (c.toUpper().unicode() - u'A'));
            const Qt::KeyboardModifiers shift = c.isUpper() ? Qt::ShiftModifier : Qt::NoModifier;
            QApplication::postEvent(page.field(), new QKeyEvent(QEvent::KeyPress, key, shift, QString(c)));
            QApplication::postEvent(page.field(), new QKeyEvent(QEvent::KeyRelease, key, shift, QString(c)));
        }
        if (!paintList()) {
            state.SkipWithError("the results were never painted");
            break;
        }
    }
    if (page.field()->text() != typed)
        state.SkipWithError("the field does not hold the keys typed");
    state.counters["results"] = static_cast<double>(page.output().results.size());
}
BENCHMARK(searchPageKeyToFrame)
    ->ArgNames({"events", "keys"})
    ->Args({5'000, 1})
    ->Args({5'000, 5})
    ->Args({20'000, 1})
    ->Args({20'000, 5})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30);

} // namespace

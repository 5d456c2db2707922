// The week and year views: building the week view for a week and the year view for a year, from
// cold caches (a year no view has shown: the shared lunisolar lookup builds its tables, the year
// view's cell cache is empty) and from warm ones. A warm year view is expected under 5 ms.
//
// Run: build/bench/CalendarViewsBench   (Release or RelWithDebInfo build)

#include "CalendarGridViews/WeekView.h"
#include "CalendarGridViews/YearView.h"
#include "Kit/PageContext.h"

#include <QApplication>

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>

using namespace VeltraneUI;

namespace {

// The views need an application object; the benchmark library brings its own main.
QApplication& application()
{
    static int argc = 1;
    static char name[] = "CalendarViewsBench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

PresentationPolicy mainland()
{
    return PresentationPolicy(
        {.language = Language::zhHans, .productRegion = Region::mainland, .themeKey = DesignTokens::themeSystem.key});
}

std::vector<EventItem> weekEvents()
{
    std::vector<EventItem> events;
    for (int i = 0; i < 20; ++i) {
        EventItem event;
        event.id = QUuid::createUuid();
        event.title = "Meeting";
        event.start = event.end = {2026, 3, 2 + i % 7};
        event.startMinutes = 480 + 30 * i;
        event.endMinutes = event.startMinutes + 60;
        event.recurrence = i % 3 == 0 ? EventItem::Recurrence::weekly : EventItem::Recurrence::none;
        events.push_back(event);
    }
    return events;
}

// A week of a year no view has shown yet: every iteration takes the next year.
void weekFromColdCaches(benchmark::State& state)
{
    application();
    PageContext context(mainland());
    std::int64_t year = 1901;
    for (auto _ : state) {
        WeekView view(context, {year, 6, 10}, {});
        benchmark::DoNotOptimize(view.subLines());
        year = year == 2100 ? 1901 : year + 1;
    }
}
BENCHMARK(weekFromColdCaches)->Iterations(150)->Unit(benchmark::kMillisecond);

// Moving the week view to another week of an already shown month, with twenty events.
void weekWithWarmCaches(benchmark::State& state)
{
    application();
    PageContext context(mainland());
    WeekView view(context, {2026, 3, 4}, {});
    view.setEvents(weekEvents());
    bool other = false;
    for (auto _ : state) {
        view.setAnchor(other ? CivilDate{2026, 3, 11} : CivilDate{2026, 3, 4});
        benchmark::DoNotOptimize(view.eventSlots());
        other = !other;
    }
}
BENCHMARK(weekWithWarmCaches)->Unit(benchmark::kMicrosecond);

// A new year view on a year no view has shown.
void yearFromColdCaches(benchmark::State& state)
{
    application();
    PageContext context(mainland());
    std::int64_t year = 1901;
    for (auto _ : state) {
        YearView view(context, year);
        benchmark::DoNotOptimize(view.cache().buildCount());
        year = year == 2100 ? 1901 : year + 1;
    }
}
BENCHMARK(yearFromColdCaches)->Iterations(150)->Unit(benchmark::kMillisecond);

// The year view going back and forth between two years it has shown: no cell is built again.
void yearWithWarmCaches(benchmark::State& state)
{
    application();
    PageContext context(mainland());
    YearView view(context, 2026);
    view.setYear(2027);
    bool other = false;
    for (auto _ : state) {
        view.setYear(other ? 2027 : 2026);
        other = !other;
    }
    state.counters["yearBuilds"] = static_cast<double>(view.cache().buildCount());
}
BENCHMARK(yearWithWarmCaches)->Unit(benchmark::kMillisecond);

} // namespace

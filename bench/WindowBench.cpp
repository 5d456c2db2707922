// The real window, offscreen, over a folder of its own: start-up to the first frame with an empty store
// and with 5,000 events, and a page forward of the month grid with the day pane beside it once the
// caches are warm. Goals: a page under 10 ms; start-up with 5,000 events within 1.3 times the empty
// start. The resident memory after start-up is reported as the counter "rssMB". The window is opened as
// the program opens it: the events file is read right after the first frame, so `startUp` times the
// window's first frame and `startUpFilled` the first frame with the events in.
//
// Also: opening the Events section with 5,000 events (about 21,000 occurrences in its 30 days), and a
// page to a month not seen yet with system-calendar access off, the service wired as the program wires
// it. Goals: the section within 100 ms, a page under 10 ms.
//
// Run: build/bench/WindowBench   (callgrind: valgrind --tool=callgrind --toggle-collect='*turnPage*'
//      build/bench/WindowBench --benchmark_filter=pageForward --benchmark_min_time=0.001)

#include "MainWindow.h"
#include "RootView/CalendarSection.h"
#include "RootView/RootView.h"
#include "ScheduleBenchData.h"
#include "Shell/AppServices.h"
#include "Stores/EventStore.h"
#include "Stores/SettingsStore.h"
#include "SystemCalendar/SystemCalendarService.h"

#include "CalendarGridViews/CalendarPagingBarView.h"

#include <Platform/Defaults.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

QApplication& application()
{
    static int argc = 1;
    static char name[] = "WindowBench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        return new QApplication(argc, argv);
    }();
    return *app;
}

std::unique_ptr<Veltrane::MainWindow> openWindow(const std::filesystem::path& path, bool eventsOnRequest = true,
                                                Veltrane::ShellServices* services = nullptr)
{
    Platform::Defaults standard(path / "defaults.json");
    (void)standard.setBoolean(std::string(Veltrane::SettingsStore::didFinishOnboardingKey), true);
    Veltrane::RootEnvironment environment;
    environment.standardDefaults = standard;
    environment.groupDefaults = Platform::Defaults(path / "group.json");
    environment.device = Veltrane::SettingsStore::Device{.regionCode = "US", .timeZoneID = "UTC", .preferredLanguages = {"en-US"}};
    environment.recordDirectory = path / "records";
    environment.holidayCacheFile = path / "holidays.json";
    environment.eventsOnRequest = eventsOnRequest;
    // Noon UTC on 1 March 2026, the middle of the sample schedule.
    environment.now = [] { return Veltrane::ReferenceTime::fromUnixSeconds(1'772'366'400); };
    return std::make_unique<Veltrane::MainWindow>(
        Veltrane::MainWindowSetup{.environment = std::move(environment), .services = services});
}

// A folder whose event store holds `count` events of the mixed sample, made once per count.
const std::filesystem::path& seededFolder(int count)
{
    static std::map<int, std::unique_ptr<QTemporaryDir>> folders;
    std::unique_ptr<QTemporaryDir>& folder = folders[count];
    if (!folder) {
        folder = std::make_unique<QTemporaryDir>();
        const std::filesystem::path path = folder->path().toStdString();
        auto window = openWindow(path, false);
        std::vector<Veltrane::EventStore::Change> changes;
        while (static_cast<int>(changes.size()) < count) {
            for (const VeltraneUI::EventItem& item : VeltraneUI::mixedEvents()) {
                if (static_cast<int>(changes.size()) < count)
                    changes.emplace_back(item);
            }
        }
        (void)window->root().events().apply(changes, Veltrane::ReferenceTime::fromUnixSeconds(1'772'366'400));
    }
    static std::map<int, std::filesystem::path> paths;
    return paths[count] = folder->path().toStdString();
}

double residentMegabytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').front().toDouble() / 1024.0;
    }
    return 0;
}

// From nothing to the first frame of the window: the stores read, every page built, shown, painted.
// With `filled`, until the events read after that frame are shown too.
void openToFirstFrame(benchmark::State& state, bool filled)
{
    application();
    const std::filesystem::path& path = seededFolder(static_cast<int>(state.range(0)));
    double rss = 0;
    for (auto _ : state) {
        auto window = openWindow(path);
        window->show();
        QApplication::processEvents();
        window->grab();
        if (filled) {
            while (!window->root().events().isLoaded())
                QApplication::processEvents();
            QApplication::processEvents();
            window->grab();
        }
        state.PauseTiming();
        while (!window->root().events().isLoaded())
            QApplication::processEvents();
        QApplication::processEvents();
        rss = residentMegabytes();
        window.reset();
        QApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rssMB"] = rss;
}

void startUp(benchmark::State& state)
{
    openToFirstFrame(state, false);
}
BENCHMARK(startUp)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

void startUpFilled(benchmark::State& state)
{
    openToFirstFrame(state, true);
}
BENCHMARK(startUpFilled)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// One click on a paging arrow until the new month and its first day's pane are painted. Kept out of
// line so that a profiler can count a page alone (callgrind --toggle-collect='*turnPage*').
[[gnu::noinline]] void turnPage(Veltrane::MainWindow& window, Veltrane::CalendarSection& calendar, bool forward)
{
    if (forward)
        emit calendar.pagingBar().nextRequested();
    else
        emit calendar.pagingBar().previousRequested();
    QApplication::processEvents();
    window.grab();
}

// One click on the paging bar's forward arrow until the new month and its first day's pane are painted.
// The window pages through the same two dozen months over and over, so every cache is warm.
void pageForward(benchmark::State& state)
{
    application();
    auto window = openWindow(seededFolder(static_cast<int>(state.range(0))));
    window->show();
    while (!window->root().events().isLoaded())
        QApplication::processEvents();
    QApplication::processEvents();
    Veltrane::CalendarSection& calendar = window->rootView().calendar();
    const auto page = [&](bool forward) { turnPage(*window, calendar, forward); };
    for (int i = 0; i < 24; ++i)
        page(true);
    for (int i = 0; i < 24; ++i)
        page(false);
    int pages = 0;
    for (auto _ : state) {
        page(true);
        if (++pages % 24 == 0) {
            state.PauseTiming();
            for (int i = 0; i < 24; ++i)
                page(false);
            state.ResumeTiming();
        }
    }
}
BENCHMARK(pageForward)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond);

// Forward to a month the window has not shown yet, each run one further, with the system calendars'
// service of the program: access off, so each page asks for the mirror again and finds it empty.
void pageToNewMonth(benchmark::State& state)
{
    application();
    const std::filesystem::path& path = seededFolder(static_cast<int>(state.range(0)));
    Veltrane::SystemCalendarService calendars(Platform::Defaults(path / "calendars.json"), nullptr, 1'772'366'400);
    Veltrane::AppServices services({.calendars = &calendars});
    auto window = openWindow(path, true, &services);
    QObject::connect(&calendars, &Veltrane::SystemCalendarService::mirrorChanged, window.get(),
                     &Veltrane::MainWindow::mirrorChanged);
    window->show();
    while (!window->root().events().isLoaded())
        QApplication::processEvents();
    QApplication::processEvents();
    Veltrane::CalendarSection& calendar = window->rootView().calendar();
    const int rendersBefore = calendar.renders();
    int pages = 0;
    for (auto _ : state) {
        turnPage(*window, calendar, true);
        ++pages;
    }
    state.counters["rendersPerPage"] = pages > 0 ? static_cast<double>(calendar.renders() - rendersBefore) / pages : 0;
}
BENCHMARK(pageToNewMonth)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(120);

// From the calendar to the Events section until its list is painted, its rows built from the stores
// as they are then (as after any change to the events).
void eventsSectionOpen(benchmark::State& state)
{
    application();
    auto window = openWindow(seededFolder(static_cast<int>(state.range(0))));
    window->show();
    while (!window->root().events().isLoaded())
        QApplication::processEvents();
    QApplication::processEvents();
    const auto showTab = [&](Veltrane::RootTab tab) {
        window->root().change([tab](Veltrane::RootState& s) { s.tab = tab; });
        QApplication::processEvents();
        window->grab();
    };
    for (auto _ : state) {
        state.PauseTiming();
        showTab(Veltrane::RootTab::calendar);
        window->rootView().refreshStores();
        QApplication::processEvents();
        state.ResumeTiming();
        showTab(Veltrane::RootTab::schedule);
    }
}
BENCHMARK(eventsSectionOpen)->Arg(0)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(3);

// Scrolling the open Events section from the top to the end, a screenful at a time, each step painted.
void eventsSectionScroll(benchmark::State& state)
{
    application();
    auto window = openWindow(seededFolder(static_cast<int>(state.range(0))));
    window->show();
    while (!window->root().events().isLoaded())
        QApplication::processEvents();
    window->root().change([](Veltrane::RootState& s) { s.tab = Veltrane::RootTab::schedule; });
    QApplication::processEvents();
    QAbstractScrollArea* list = nullptr;
    for (QAbstractScrollArea* area : window->rootView().scheduleRoot()->findChildren<QAbstractScrollArea*>())
        if (list == nullptr || area->verticalScrollBar()->maximum() > list->verticalScrollBar()->maximum())
            list = area;
    if (list == nullptr) {
        state.SkipWithError("no list");
        return;
    }
    QScrollBar& bar = *list->verticalScrollBar();
    int steps = 0;
    for (auto _ : state) {
        bar.setValue(bar.value() >= bar.maximum() ? 0 : bar.value() + bar.pageStep());
        QApplication::processEvents();
        list->viewport()->grab();
        ++steps;
    }
    state.counters["screens"] = bar.maximum() / std::max(1, bar.pageStep());
}
BENCHMARK(eventsSectionScroll)->Arg(5000)->Unit(benchmark::kMillisecond)->Iterations(200);

} // namespace

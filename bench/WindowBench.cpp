// The real window, offscreen, over a folder of its own: start-up to the first frame with an empty store
// and with 5,000 events, and a page forward of the month grid with the day pane beside it once the
// caches are warm. Goals: a page under 10 ms; start-up with 5,000 events within 1.3 times the empty
// start. The resident memory after start-up is reported as the counter "rssMB". The window is opened as
// the program opens it: the events file is read right after the first frame, so `startUp` times the
// window's first frame and `startUpFilled` the first frame with the events in.
//
// Run: build/bench/WindowBench   (callgrind: valgrind --tool=callgrind build/bench/WindowBench
//      --benchmark_filter=pageForward --benchmark_min_time=0.001 --toggle-collect='*turnPage*')

#include "MainWindow.h"
#include "RootView/CalendarSection.h"
#include "RootView/RootView.h"
#include "ScheduleBenchData.h"
#include "Stores/EventStore.h"
#include "Stores/SettingsStore.h"

#include "CalendarGridViews/CalendarPagingBarView.h"

#include <Platform/Defaults.h>

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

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

std::unique_ptr<Veltrane::MainWindow> openWindow(const std::filesystem::path& path, bool eventsOnRequest = true)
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
    return std::make_unique<Veltrane::MainWindow>(Veltrane::MainWindowSetup{.environment = std::move(environment)});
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

} // namespace

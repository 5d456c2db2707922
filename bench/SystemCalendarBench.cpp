// Expanding the calendar folders: a hostile file of second-by-second rules must cost milliseconds.
#include <Platform/SystemCalendarStore.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

void writeBenchCalendar(const fs::path& file, const std::string& events)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n" << events
                                          << "END:VCALENDAR\r\n";
}

std::string benchEvent(const std::string& uid, const std::string& start, const std::string& rule)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\nDTSTART:" + start + "\r\nRRULE:" + rule + "\r\nEND:VEVENT\r\n";
}

constexpr std::int64_t benchMarch1 = 1772323200;   // 2026-03-01T00:00:00Z
constexpr std::int64_t benchApril1 = 1775001600;

void hostileRules(benchmark::State& state)
{
    QTemporaryDir dir;
    const fs::path root = fs::path(dir.path().toStdString()) / "calendars";
    writeBenchCalendar(root / "a/hostile/h.ics",
                       benchEvent("open", "19700101T000000Z", "FREQ=SECONDLY")
                           + benchEvent("count", "19700101T000000Z", "FREQ=SECONDLY;COUNT=2000000000")
                           + benchEvent("by", "19700101T000000Z", "FREQ=DAILY;COUNT=2000000000;BYMONTH=2;BYMONTHDAY=30"));
    Platform::SystemCalendarStore store(Platform::Defaults(root.parent_path() / "defaults.json"), root);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.occurrences({"a/hostile"}, benchMarch1, benchApril1, "UTC"));
}
BENCHMARK(hostileRules)->Unit(benchmark::kMillisecond);

void weeklySeries(benchmark::State& state)
{
    QTemporaryDir dir;
    const fs::path root = fs::path(dir.path().toStdString()) / "calendars";
    for (int i = 0; i < 200; ++i)
        writeBenchCalendar(root / "a/work" / (std::to_string(i) + ".ics"),
                           benchEvent("w" + std::to_string(i), "20200106T090000Z", "FREQ=WEEKLY;BYDAY=MO,WE,FR"));
    Platform::SystemCalendarStore store(Platform::Defaults(root.parent_path() / "defaults.json"), root);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.occurrences({"a/work"}, benchMarch1 - 120 * 86400, benchMarch1 + 120 * 86400, "UTC"));
}
BENCHMARK(weeklySeries)->Unit(benchmark::kMillisecond);

} // namespace

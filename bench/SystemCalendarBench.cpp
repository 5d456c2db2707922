// Expanding the calendar folders: hostile files (second-by-second rules, rules that name no day a
// calendar has, a long counted series far before the window) must cost milliseconds per read.
#include <Platform/SystemCalendarStore.h>

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <array>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Writes one complete calendar around the given VEVENT blocks, making the folders above it first.
// The unnamed stream closes at the end of its statement, so the whole file is on disk before a
// store reads it. Binary mode keeps the CRLF line ends as written.
void writeBenchCalendar(const fs::path& file, const std::string& events)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//EN\r\n" << events
                                          << "END:VCALENDAR\r\n";
}

// Values go in as they are, without escaping or line folding, so callers pass short plain text.
// The UID doubles as the summary, and there is no DTEND. An empty rule would still write an RRULE
// line.
std::string benchEvent(const std::string& uid, const std::string& start, const std::string& rule)
{
    return "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\nDTSTART:" + start + "\r\nRRULE:" + rule + "\r\nEND:VEVENT\r\n";
}

constexpr std::int64_t benchMarch1 = 1772323200;   // 2026-03-01T00:00:00Z
// 2026-04-01T00:00:00Z, 31 days (2,678,400 seconds) after benchMarch1.
constexpr std::int64_t benchApril1 = 1775001600;

// Each rule punishes a plain walk from its 1970 start differently. The open one has 1,772,323,200
// seconds to step through before March 2026. The counted one has as many, and its 2,000,000,000
// repeats last until 2033, so the count does not end it before the window. The third asks for 30
// February: no day matches, so its count is never used up and cannot stop a search.
void hostileRules(benchmark::State& state)
{
    QTemporaryDir dir;
    const fs::path root = fs::path(dir.path().toStdString()) / "calendars";
    writeBenchCalendar(root / "a/hostile/h.ics",
                       benchEvent("open", "19700101T000000Z", "FREQ=SECONDLY")
                           + benchEvent("count", "19700101T000000Z", "FREQ=SECONDLY;COUNT=2000000000")
                           + benchEvent("by", "19700101T000000Z", "FREQ=DAILY;COUNT=2000000000;BYMONTH=2;BYMONTHDAY=30"));
    // The defaults file lies beside the calendars folder, not in it. The store is made once,
    // outside the timed loop, so only the reads are measured.
    Platform::SystemCalendarStore store(Platform::Defaults(root.parent_path() / "defaults.json"), root);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.occurrences({"a/hostile"}, benchMarch1, benchApril1, "UTC"));
}
BENCHMARK(hostileRules)->Unit(benchmark::kMillisecond);

// Measures many small files with ordinary rules. Each series starts on Monday 6 January 2020,
// almost six years before the window opens on 1 November 2025. Three days a week over 240 days
// make about 103 occurrences per series, so roughly 20,600 for the 200 files.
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

// The mirror's window: 120 days either side of the middle of March 2026.
constexpr std::int64_t benchMiddle = 1773532800;   // 2026-03-15T00:00:00Z
constexpr std::int64_t benchSpan = 120 * 86400;

// One file of 1,000 series that repeat every second.
void thousandSecondlySeries(benchmark::State& state)
{
    QTemporaryDir dir;
    const fs::path root = fs::path(dir.path().toStdString()) / "calendars";
    std::string events;
    // The start seconds run from 10 to 59, always two digits, so the time stays well formed; 20
    // series share each second. All start on 1 January 2026, inside the window that opens on 15
    // November 2025, so there is nothing to skip before the first occurrence.
    for (int i = 0; i < 1000; ++i)
        events += benchEvent("s" + std::to_string(i), "20260101T0000" + std::to_string(10 + i % 50) + "Z", "FREQ=SECONDLY");
    writeBenchCalendar(root / "a/hostile/seconds.ics", events);
    Platform::SystemCalendarStore store(Platform::Defaults(root.parent_path() / "defaults.json"), root);
    std::size_t shown = 0;
    for (auto _ : state) {
        const auto found = store.occurrences({"a/hostile"}, benchMiddle - benchSpan, benchMiddle + benchSpan, "UTC");
        shown = found.size();
        benchmark::DoNotOptimize(found);
    }
    // The number found by the last iteration, not a sum over all of them.
    state.counters["occurrences"] = static_cast<double>(shown);
}
BENCHMARK(thousandSecondlySeries)->Unit(benchmark::kMillisecond);

// A 4.7 KB file of 40 monthly rules on the ninth-last Friday, which no month has.
void fortyNinthLastFridays(benchmark::State& state)
{
    QTemporaryDir dir;
    const fs::path root = fs::path(dir.path().toStdString()) / "calendars";
    std::string events;
    // Numbers from 10 to 49 keep every UID, and so every event, the same length.
    for (int i = 0; i < 40; ++i)
        events += benchEvent("friday-" + std::to_string(10 + i),
                             "20260105T090000Z", "FREQ=MONTHLY;BYDAY=-9FR");
    writeBenchCalendar(root / "a/hostile/fridays.ics", events);
    Platform::SystemCalendarStore store(Platform::Defaults(root.parent_path() / "defaults.json"), root);
    for (auto _ : state)
        benchmark::DoNotOptimize(store.occurrences({"a/hostile"}, benchMiddle - benchSpan, benchMiddle + benchSpan, "UTC"));
    // Read after the loop, so the file lookup is not timed.
    state.counters["bytes"] = static_cast<double>(fs::file_size(root / "a/hostile/fridays.ics"));
}
BENCHMARK(fortyNinthLastFridays)->Unit(benchmark::kMillisecond);

// A counted series from 1990 whose 2024-2027 occurrences lie beyond any walk from its start.
void countedSeriesFrom1990(benchmark::State& state)
{
    QTemporaryDir dir;
    const fs::path root = fs::path(dir.path().toStdString()) / "calendars";
    // 1 January 1990 is a Monday, so 1,774 full weeks, or 5,322 occurrences, pass before 2024. The
    // four years of the window hold 627 more, which makes 5,949: the count of 6,000 does not cut
    // the series short inside the window. An expansion that miscounts the skipped part could end
    // it too early.
    writeBenchCalendar(root / "a/work/gym.ics",
                       benchEvent("gym", "19900101T180000Z", "FREQ=WEEKLY;BYDAY=MO,WE,FR;COUNT=6000"));
    Platform::SystemCalendarStore store(Platform::Defaults(root.parent_path() / "defaults.json"), root);
    constexpr std::int64_t from2024 = 1704067200;   // 2024-01-01T00:00:00Z
    constexpr std::int64_t to2028 = 1830297600;     // 2028-01-01T00:00:00Z
    std::size_t shown = 0;
    for (auto _ : state) {
        const auto found = store.occurrences({"a/work"}, from2024, to2028, "UTC");
        shown = found.size();
        benchmark::DoNotOptimize(found);
    }
    state.counters["occurrences"] = static_cast<double>(shown);
}
BENCHMARK(countedSeriesFrom1990)->Unit(benchmark::kMillisecond);


// 5,000 events over 400 days: 500 files of ten each, daily, weekly, monthly and yearly series and
// single events in turn. Goal: under 300 ms.
void fiveThousandOver400Days(benchmark::State& state)
{
    QTemporaryDir dir;
    const fs::path root = fs::path(dir.path().toStdString()) / "calendars";
    static constexpr std::array<const char*, 5> rules{"FREQ=DAILY", "FREQ=WEEKLY", "FREQ=MONTHLY", "FREQ=YEARLY", ""};
    for (int file = 0; file < 500; ++file) {
        std::string events;
        for (int i = 0; i < 10; ++i) {
            const int n = file * 10 + i;
            const std::string uid = "e" + std::to_string(n);
            // Months run from 01 to 12 and days from 10 to 18, so every date exists in every
            // month. For n = 4999 the remainders 7 and 4 give 20250814T090000Z.
            const std::string start = "2025" + std::string(n % 12 < 9 ? "0" : "") + std::to_string(n % 12 + 1) + "1"
                                      + std::to_string(n % 9) + "T090000Z";
            // Five kinds in turn make 1,000 events of each. All start in 2025, before the window,
            // so the single events cost reading but add no occurrences, while each daily series
            // has 400 in the window.
            const std::string rule = rules[static_cast<std::size_t>(n) % rules.size()];
            // A single event is spelled out here because benchEvent would give it an RRULE line
            // with no value.
            events += rule.empty() ? "BEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + uid + "\r\nDTSTART:" + start + "\r\nEND:VEVENT\r\n"
                                   : benchEvent(uid, start, rule);
        }
        writeBenchCalendar(root / "a/heavy" / (std::to_string(file) + ".ics"), events);
    }
    Platform::SystemCalendarStore store(Platform::Defaults(root.parent_path() / "defaults.json"), root);
    std::size_t count = 0;
    for (auto _ : state) {
        const auto occurrences = store.occurrenceRecords({"a/heavy"}, benchMarch1, benchMarch1 + 400 * 86400, "UTC");
        count = occurrences.records.size();
        benchmark::DoNotOptimize(occurrences.records.data());
    }
    state.counters["occurrences"] = static_cast<double>(count);
}
BENCHMARK(fiveThousandOver400Days)->Unit(benchmark::kMillisecond);

} // namespace

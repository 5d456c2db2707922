// A cloud-sync round against the loopback account server: a first round that pushes 5,000 events
// and reminders and pulls them back, a quiet round with nothing changed, a round against a server
// that never stops sending pages (with the growth of peak memory it cost), and the app's pass that
// brings 5,000 new events of an account into a computer with empty record files, or into one that
// holds 15,000 of its events already. "longestHoldMs" is the longest time the main thread went
// without turning its event loop while a round ran (goal: 100); "longestWorkMs" the most processor
// time it spent in that while, which a loaded machine's waits for a processor do not swell.
#include "support/AccountTestServer.h"

#include "Account/AccountSyncPass.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "Account/AccountService.h"
#include "Account/AccountTokenStore.h"
#include "Account/CloudSync.h"
#include "DataTransfer/DataArchive.h"

#include <Platform/HttpTransport.h>

#include "BenchApplication.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <PeakMemory.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace CloudSync = VeltraneUI::CloudSync;

constexpr int recordCount = 5000;
constexpr int waitMilliseconds = 120000;

// Waits for an answer the measure cannot go on without: one that never comes ends the run.
template <typename Condition>
void awaitOrEnd(Condition condition, const char* what)
{
    if (!QTest::qWaitFor(condition, waitMilliseconds)) {
        std::fprintf(stderr, "no answer: %s\n", what);
        std::exit(1);
    }
}

// The longest gap between two turns of the main thread's event loop while it runs, in wall time and
// in the thread's own processor time.
class HoldMeter {
public:
    HoldMeter()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { tick(); });
    }

    void start()
    {
        m_clock.start();
        m_last = 0;
        m_lastWork = threadWork();
        m_timer.start();
    }

    void stop()
    {
        tick();
        m_timer.stop();
    }

    [[nodiscard]] double longestMs() const { return static_cast<double>(m_longest) / 1e6; }
    [[nodiscard]] double longestWorkMs() const { return static_cast<double>(m_longestWork) / 1e6; }

private:
    static qint64 threadWork()
    {
        timespec time{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &time);
        return static_cast<qint64>(time.tv_sec) * 1'000'000'000 + time.tv_nsec;
    }

    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        m_longest = std::max(m_longest, now - m_last);
        m_last = now;
        const qint64 work = threadWork();
        m_longestWork = std::max(m_longestWork, work - m_lastWork);
        m_lastWork = work;
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_last = 0;
    qint64 m_longest = 0;
    qint64 m_lastWork = 0;
    qint64 m_longestWork = 0;
};

std::vector<CloudSync::Local> localRecords()
{
    std::vector<CloudSync::Local> local;
    for (int index = 0; index < recordCount; ++index) {
        const QUuid id = QUuid::createUuid();
        const std::string key = id.toString(QUuid::WithoutBraces).toUpper().toStdString();
        if (index % 2 == 0) {
            VeltraneUI::EventItem item;
            item.id = id;
            item.title = "週會 " + std::to_string(index);
            item.start = {2026, 1 + index % 12, 1 + index % 28};
            item.end = item.start;
            item.startMinutes = 600;
            item.endMinutes = 660;
            item.timeZoneID = "Asia/Taipei";
            item.recurrence = VeltraneUI::EventItem::Recurrence::weekly;
            item.notes = "帶筆電";
            local.push_back({{CloudSync::Kind::event, key}, CloudSync::fields(item), 1'700'000'000'000});
        } else {
            VeltraneUI::ReminderRule rule;
            rule.id = id;
            rule.title = "農曆生日 " + std::to_string(index);
            rule.kind = VeltraneUI::ReminderKind::birthday;
            rule.lunarMonth = 1 + index % 12;
            rule.lunarDay = 1 + index % 29;
            local.push_back({{CloudSync::Kind::reminder, key}, CloudSync::fields(rule), 1'700'000'000'000});
        }
    }
    return local;
}

// One signed-in client of its own account, its shadow in a file as in the app.
struct Client {
    Client(VeltraneTest::AccountTestServer& server, const std::string& email, const QString& folder)
    {
        server.addAccount(email, "bench password");
        service = std::make_unique<VeltraneUI::AccountService>(VeltraneUI::AccountService::Setup{
            .baseURL = server.baseURL(),
            .transport = &transport,
            .tokens = &tokens,
            .shadowFile = std::filesystem::path(folder.toStdString()) / "cloud-sync-shadow.json",
            .deviceKey = "bench",
            .platform = "linux",
            .deviceName = "bench",
        });
        bool done = false;
        service->login(email, "bench password", "", "en", [&done](auto) { done = true; });
        awaitOrEnd([&done] { return done; }, "sign-in");
    }

    std::size_t round(const std::vector<CloudSync::Local>& local)
    {
        bool done = false;
        std::size_t operations = 0;
        service->sync({local, {}, 1'800'000'000'000}, [&](std::vector<CloudSync::Apply> ops) {
            operations = ops.size();
            done = true;
        });
        awaitOrEnd([&done] { return done; }, "round");
        bool stored = false;
        service->finishRound({}, {}, std::nullopt, [&stored] { stored = true; });
        awaitOrEnd([&stored] { return stored; }, "round end");
        return operations;
    }

    Platform::NetworkHttpTransport transport;
    VeltraneUI::MemoryAccountTokenStore tokens;
    std::unique_ptr<VeltraneUI::AccountService> service;
};

void firstRoundOf5000(benchmark::State& state)
{
    benchApplication();
    VeltraneTest::AccountTestServer server;
    server.start();
    server.setPageSize(500);
    const auto local = localRecords();
    int account = 0;
    HoldMeter hold;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        Client client(server, "first" + std::to_string(account++) + "@example.com", folder.path());
        state.ResumeTiming();
        hold.start();
        benchmark::DoNotOptimize(client.round(local));
        hold.stop();
        state.PauseTiming();
        if (client.service->shadow().records.size() != local.size())
            state.SkipWithError("the round did not sync every record");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
    state.counters["longestHoldMs"] = hold.longestMs();
    state.counters["longestWorkMs"] = hold.longestWorkMs();
}

// The events of another computer: 5,000 events as pushes, each of 2,500 made twice under new ids.
std::vector<CloudSync::Push> othersEvents()
{
    std::vector<CloudSync::Push> made;
    for (const CloudSync::Local& record : localRecords()) {
        if (record.key.kind != CloudSync::Kind::event)
            continue;
        CloudSync::Cells cells;
        for (const auto& [name, value] : record.fields)
            cells[name] = {value, record.updatedAtMs};
        made.push_back({record.key.kind, record.key.id, std::move(cells)});
        made.push_back({record.key.kind, VeltraneUI::DataArchive::uuidText(QUuid::createUuid()), made.back().fields});
    }
    return made;
}

// The app's pass on a computer that already holds `known` × 5,000 synced events (none: empty record
// files), joining an account to which another computer added 5,000 events: the round pulls them, the
// pass writes them into the events file and the shadow is stored.
void bringing(benchmark::State& state, int known)
{
    benchApplication();
    VeltraneTest::AccountTestServer server;
    server.start();
    server.setPageSize(500);
    const std::vector<CloudSync::Push> made = othersEvents();
    const auto anew = [&made] {
        std::vector<CloudSync::Push> copy = made;
        for (CloudSync::Push& push : copy)
            push.id = VeltraneUI::DataArchive::uuidText(QUuid::createUuid());
        return copy;
    };
    int account = 0;
    HoldMeter hold;
    for (auto _ : state) {
        state.PauseTiming();
        const std::string email = "joining" + std::to_string(account++) + "@example.com";
        QTemporaryDir folder;
        const std::filesystem::path root = folder.path().toStdString();
        Client client(server, email, folder.path());
        Veltrane::EventStore events(false, root);
        Veltrane::ReminderStore reminders(false, root);
        Veltrane::AccountSyncPass pass({client.service.get(), &events, &reminders, nullptr, {}});
        for (int index = 0; index < known; ++index) {
            server.pushAs(email, anew());
            bool synced = false;
            pass.run([&synced](std::optional<bool>) { synced = true; });
            awaitOrEnd([&synced] { return synced; }, "pass");
        }
        server.pushAs(email, known == 0 ? made : anew());
        state.ResumeTiming();
        hold.start();
        bool done = false;
        pass.run([&done](std::optional<bool>) { done = true; });
        awaitOrEnd([&done] { return done; }, "pass");
        hold.stop();
        state.PauseTiming();
        if (events.events().size() != made.size() * static_cast<std::size_t>(known + 1))
            state.SkipWithError("the pass did not bring every event");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(made.size()));
    state.counters["longestHoldMs"] = hold.longestMs();
    state.counters["longestWorkMs"] = hold.longestWorkMs();
}

void passBringing5000(benchmark::State& state)
{
    bringing(state, 0);
}

void passBringing5000Beside15000(benchmark::State& state)
{
    bringing(state, 3);
}

void quietRoundOf5000(benchmark::State& state)
{
    benchApplication();
    VeltraneTest::AccountTestServer server;
    server.start();
    server.setPageSize(500);
    const auto local = localRecords();
    QTemporaryDir folder;
    Client client(server, "quiet@example.com", folder.path());
    (void)client.round(local);
    for (auto _ : state)
        benchmark::DoNotOptimize(client.round(local));
    if (server.count("POST", "account/sync") != recordCount / 200)
        state.SkipWithError("a quiet round pushed something");
}

void endlessPullRound(benchmark::State& state)
{
    benchApplication();
    VeltraneTest::AccountTestServer server;
    server.start();
    server.pagesForEver(200, static_cast<std::size_t>(state.range(0)));
    QTemporaryDir folder;
    Client client(server, "endless@example.com", folder.path());
    TestSupport::resetPeakResident();
    const std::size_t before = TestSupport::peakResidentBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(client.round({}));
    // Each round stops at its allowance; the next goes on from there.
    if (client.service->syncState().which != VeltraneUI::AccountService::SyncState::Case::done
        || !client.service->moreToPull())
        state.SkipWithError("the round did not stop at its allowance");
    state.counters["peakGrowthMB"] = static_cast<double>(TestSupport::peakResidentBytes() - before) / (1024.0 * 1024.0);
    state.counters["pulls"] = static_cast<double>(server.count("GET", "account/sync")) / static_cast<double>(state.iterations());
}

BENCHMARK(firstRoundOf5000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(quietRoundOf5000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(passBringing5000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(passBringing5000Beside15000)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();
// Titles of 100 and 1,000 characters.
BENCHMARK(endlessPullRound)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

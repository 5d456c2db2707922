// A cloud-sync round against the loopback account server: a first round that pushes 5,000 events
// and reminders and pulls them back, a quiet round with nothing changed, and a round against a
// server that never stops sending pages (with the growth of peak memory it cost).
#include "support/AccountTestServer.h"

#include "Account/AccountService.h"
#include "Account/AccountTokenStore.h"
#include "Account/CloudSync.h"

#include <Platform/HttpTransport.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <PeakMemory.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

namespace {

namespace CloudSync = VeltraneUI::CloudSync;

constexpr int recordCount = 5000;
constexpr int waitMilliseconds = 120000;

QCoreApplication& application()
{
    static int argc = 1;
    static char name[] = "AccountSyncBench";
    static char* argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    return app;
}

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
        QTest::qWaitFor([&done] { return done; }, waitMilliseconds);
    }

    std::size_t round(const std::vector<CloudSync::Local>& local)
    {
        bool done = false;
        std::size_t operations = 0;
        service->sync({local, {}, 1'800'000'000'000}, [&](std::vector<CloudSync::Apply> ops) {
            operations = ops.size();
            done = true;
        });
        QTest::qWaitFor([&done] { return done; }, waitMilliseconds);
        service->finishRound();
        return operations;
    }

    Platform::NetworkHttpTransport transport;
    VeltraneUI::MemoryAccountTokenStore tokens;
    std::unique_ptr<VeltraneUI::AccountService> service;
};

void firstRoundOf5000(benchmark::State& state)
{
    application();
    VeltraneTest::AccountTestServer server;
    server.start();
    server.setPageSize(500);
    const auto local = localRecords();
    int account = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir folder;
        Client client(server, "first" + std::to_string(account++) + "@example.com", folder.path());
        state.ResumeTiming();
        benchmark::DoNotOptimize(client.round(local));
        state.PauseTiming();
        if (client.service->shadow().records.size() != local.size())
            state.SkipWithError("the round did not sync every record");
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * recordCount);
}

void quietRoundOf5000(benchmark::State& state)
{
    application();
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
    application();
    VeltraneTest::AccountTestServer server;
    server.start();
    server.pagesForEver(200, static_cast<std::size_t>(state.range(0)));
    QTemporaryDir folder;
    Client client(server, "endless@example.com", folder.path());
    TestSupport::resetPeakResident();
    const std::size_t before = TestSupport::peakResidentBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(client.round({}));
    if (client.service->syncState().which != VeltraneUI::AccountService::SyncState::Case::failed)
        state.SkipWithError("the round did not fail");
    state.counters["peakGrowthMB"] = static_cast<double>(TestSupport::peakResidentBytes() - before) / (1024.0 * 1024.0);
    state.counters["pulls"] = static_cast<double>(server.count("GET", "account/sync")) / static_cast<double>(state.iterations());
}

BENCHMARK(firstRoundOf5000)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();
BENCHMARK(quietRoundOf5000)->Unit(benchmark::kMillisecond)->UseRealTime();
// Titles of 100 and 1,000 characters.
BENCHMARK(endlessPullRound)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

} // namespace

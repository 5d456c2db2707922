/*
 * Runs sign-in and cloud sync from end to end against the test account server, judging by the
 * server's records and the window's event store. In the first test timed work waits for the test
 * to advance its clock, while network answers arrive in real time and are waited for. Its steps
 * build on one another: a local edit goes out, a remote rename comes in, a large import follows,
 * then the sign-out. The second test has no window and only checks which server the client calls.
 */
#include "Account/AccountHookup.h"
#include "Shell/AppServices.h"
#include "MainWindow.h"
#include "Shell/RootController.h"
#include "Stores/EventStore.h"
#include "Stores/SettingsStore.h"

#include "../../Shell/tests/support/ManualTimers.h"
#include "support/AccountTestServer.h"

#include "Account/AccountService.h"
#include "Account/AccountTokenStore.h"
#include "DataTransfer/DataArchive.h"

#include <Platform/Defaults.h>

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <vector>

namespace {

namespace CloudSync = VeltraneUI::CloudSync;

constexpr int scenarioWait = 20000;
// Thousands of records through the real window, on a loaded machine under the sanitizers.
constexpr int largeAccountWait = 180000;
const std::string scenarioEmail = "ho@example.com";

// False when the record or its title is missing as well as when the title differs, so it can be
// polled before the first push has arrived. The records are copied into a local, which keeps the
// iterator valid.
bool serverHolds(const VeltraneTest::AccountTestServer& server, const std::string& id, const std::string& title)
{
    const auto records = server.records(scenarioEmail);
    const auto found = records.find({CloudSync::Kind::event, id});
    return found != records.end() && found->second.contains("title")
        && found->second.at("title").v == CloudSync::Value::string(title);
}

// The real window over its own folder, its sync pass timed by the test's clock, signed in to the
// loopback account server: an edit goes out after the quiet period, another computer's edit comes in
// on the interval, and signing out turns cloud sync off.
TEST(AccountScenarioTest, TheWindowSyncsItsEventsWithTheAccount)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::filesystem::path path = folder.path().toStdString();
    VeltraneTest::AccountTestServer server;
    server.start();
    server.addAccount(scenarioEmail, "correct horse");

    // Locals are destroyed in reverse order, so the window declared further down goes first, then
    // the services, the hookup, these tokens and the server, each after its users.
    VeltraneUI::MemoryAccountTokenStore tokens;
    Veltrane::AccountHookup account(
        {.baseURL = server.baseURL(), .tokens = &tokens, .shadowFile = path / "cloud-sync-shadow.json", .deviceKey = "k"});
    Veltrane::AppServices services({.syncAccount = [&account](auto done) { account.syncAccount(std::move(done)); }});
    ShellTest::ManualTimers timers;

    Platform::Defaults standard(path / "defaults.json");
    ASSERT_FALSE(standard.setBoolean(std::string(Veltrane::SettingsStore::didFinishOnboardingKey), true));
    Veltrane::RootEnvironment environment;
    environment.standardDefaults = standard;
    environment.groupDefaults = Platform::Defaults(path / "group.json");
    environment.device = Veltrane::SettingsStore::Device{.regionCode = "TW", .timeZoneID = "Asia/Taipei",
                                                         .preferredLanguages = {"zh-Hant-TW"}};
    environment.recordDirectory = path / "records";
    environment.holidayCacheFile = path / "holidays.json";
    environment.timers = timers.factory();
    Veltrane::MainWindow window(Veltrane::MainWindowSetup{.environment = std::move(environment), .services = &services});
    window.show();
    QApplication::processEvents();
    int asked = 0;
    // Only counts the questions and answers none; the count is expected to be still 0 after the
    // first exchange.
    account.attach(window.root(), [&asked](int, std::function<void(bool)>) { ++asked; });

    bool signedIn = false;
    account.service().login(scenarioEmail, "correct horse", "", "zh-Hant", [&](auto failure) { signedIn = !failure; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return signedIn; }, scenarioWait));
    Veltrane::RootController& root = window.root();
    root.settings().setCloudSyncEnabled(true);

    VeltraneUI::EventItem item;
    item.id = QUuid::createUuid();
    item.title = "元宵燈會";
    item.start = {2027, 2, 20};
    item.end = item.start;
    item.startMinutes = 19 * 60;
    item.endMinutes = 21 * 60;
    item.timeZoneID = "Asia/Taipei";
    item.recurrence = VeltraneUI::EventItem::Recurrence::yearly;
    ASSERT_TRUE(root.events().save(item, root.now()));
    // The server keys its records by this text form of the identifier.
    const std::string id = VeltraneUI::DataArchive::uuidText(item.id);
    // 14,000 ms is one second short of the quiet period; the further 1,000 ms below completes the
    // 15,000.
    timers.advance(14'000);
    QApplication::processEvents();
    EXPECT_FALSE(serverHolds(server, id, "元宵燈會")) << "not before 15 quiet seconds";
    timers.advance(1'000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return serverHolds(server, id, "元宵燈會"); }, scenarioWait));

    // Another computer renames it; the interval brings the rename into this window's store.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !account.service().syncing(); }, scenarioWait));
    // Pushed after the first pass has ended, so the next one has to fetch it. Only the title is
    // sent, with a stamp that as milliseconds since 1970 lies in 2096, later than the local edit,
    // so the rename wins.
    server.pushAs(scenarioEmail, {{CloudSync::Kind::event, id, {{"title", {CloudSync::Value::string("元宵燈會（改期）"), 4'000'000'000'000}}}}});
    // 900,000 ms is 15 minutes, enough for the interval pass to come due.
    timers.advance(900'000);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !root.events().events().empty() && root.events().events().front().title == "元宵燈會（改期）"; },
        scenarioWait));
    EXPECT_EQ(asked, 0);

    // Another computer imports more than one round takes in: the next pass brings all of it, round
    // after round.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !account.service().syncing(); }, scenarioWait));
    std::vector<CloudSync::Push> imported;
    for (int index = 0; index < 6'000; ++index) {
        // Copies of the first event with their own identifiers, so the server keeps 6,000 separate
        // records.
        VeltraneUI::EventItem more = item;
        more.id = QUuid::createUuid();
        more.title = "匯入 " + std::to_string(index);
        CloudSync::Cells cells;
        for (const auto& [name, value] : CloudSync::fields(more))
            cells[name] = {value, 4'000'000'000'000};
        imported.push_back({CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(more.id), std::move(cells)});
    }
    server.pushAs(scenarioEmail, imported);
    timers.advance(900'000);
    // The event already in the store plus 6,000 imported ones makes 6,001.
    ASSERT_TRUE(QTest::qWaitFor([&] { return root.events().events().size() == 6'001u; }, largeAccountWait));
    // The last events can be in the store before the pass has finished, so its end is awaited
    // before the cursor is read. A cursor equal to the server's sequence means that nothing is
    // left to fetch.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !account.service().syncing(); }, largeAccountWait));
    EXPECT_EQ(account.service().shadow().cursor, server.sequence(scenarioEmail));
    EXPECT_EQ(account.service().syncState().which, VeltraneUI::AccountService::SyncState::Case::done);

    bool out = false;
    account.service().logout([&out] { out = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return out; }, scenarioWait));
    EXPECT_FALSE(root.settings().cloudSyncEnabled()) << "signing out turns cloud sync off";
}

// The app builds its account client without a base address, as the online tasks' client is built:
// VELTRANE_SERVICE_BASE moves both, so sign-in requests and passwords go where the online calls go.
TEST(AccountScenarioTest, TheServiceBaseOverrideMovesTheAccountClientToo)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    VeltraneTest::AccountTestServer server;
    server.start();
    server.addAccount(scenarioEmail, "correct horse");
    // Set only while the hookup is constructed, which is when the address has to be picked up; it
    // is removed again before the login so that other tests in this process do not inherit it.
    qputenv("VELTRANE_SERVICE_BASE", QByteArray::fromStdString(server.baseURL()));
    VeltraneUI::MemoryAccountTokenStore tokens;
    Veltrane::AccountHookup account(
        {.tokens = &tokens, .shadowFile = std::filesystem::path(folder.path().toStdString()) / "shadow.json", .deviceKey = "k"});
    qunsetenv("VELTRANE_SERVICE_BASE");

    // The outer optional tells whether an answer came, the inner one whether it was a failure. An
    // answer holding an empty inner value is success, which a single optional could not tell from
    // no answer yet.
    std::optional<std::optional<VeltraneUI::AccountService::Failure>> answer;
    account.service().login(scenarioEmail, "correct horse", "", "en", [&](auto failure) { answer = failure; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, scenarioWait));
    EXPECT_EQ(*answer, std::nullopt);
    EXPECT_TRUE(account.service().isSignedIn());
    // The count is kept by this test's server, so 1 shows that the login went to the overriding
    // address, and went once.
    EXPECT_EQ(server.count("POST", "account/login"), 1);
}

} // namespace

// The device API client against a loopback server speaking the API: what goes on the wire for every
// endpoint, what counts as success, and that every failure stores nothing.
#include "Online/OnlineService.h"

#include "DeviceApiServer.h"
#include "testing/TestWaits.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>

namespace {

using namespace std::chrono_literals;
using VeltraneTesting::DeviceApiServer;
using VeltraneUI::DeviceCredential;
using VeltraneUI::MemoryCredentialStore;
using VeltraneUI::OnlineService;

// Both limits lie below the 2500 ms delay of the timeout cases and above the 300 and 400 ms delays
// of the overlap tests, so the former run out and the latter get through. The channel is ignored,
// so each kind of request gets the same limits.
Platform::HttpTimeouts quickLimits(Platform::HttpChannel)
{
    return {std::chrono::milliseconds(700), std::chrono::milliseconds(1500)};
}

// The texts differ from field to field, so two fields swapped on the wire would show in the
// comparison with the register body.
VeltraneUI::DeviceInfoPayload sampleInfo()
{
    return {.platform = "linux", .appVersion = "1.2", .appBuild = "7", .osVersion = "12", .model = "ThinkPad X1",
            .locale = "zh-Hans", .appRegion = "cn", .tz = "Asia/Shanghai", .theme = "ink", .pushAuthorized = true};
}

// A client over a fresh server, memory credentials and defaults in a temporary folder.
struct Client {
    DeviceApiServer server;
    QTemporaryDir folder;
    Platform::NetworkHttpTransport transport{&quickLimits};
    MemoryCredentialStore credentials;
    // Optional because it is filled in the constructor body, once the folder's path can be used.
    std::optional<Platform::Defaults> defaults;
    // Read by the service through a lambda. Tests add to it to make a heartbeat due.
    double clock = 1'000'000;
    // Declared last so that it is destroyed first, while the server, transport, credentials and
    // defaults it was built from still exist.
    std::unique_ptr<OnlineService> online;

    // A stored credential is in place before the service is made, as if left by an earlier run.
    // With available false the store acts as a keyring that cannot be reached. The service is not
    // started here: tests that look at a stored credential call start themselves.
    explicit Client(std::optional<DeviceCredential> stored = std::nullopt, bool available = true)
        : credentials(std::move(stored), available)
    {
        EXPECT_TRUE(server.start());
        defaults.emplace(std::filesystem::path(folder.path().toStdString()) / "defaults.json");
        online = std::make_unique<OnlineService>(server.baseURL(), transport, credentials, *defaults, [this] { return clock; });
    }

    // Returns once the callback has come, which is also the case when the sync failed or sent
    // nothing, so callers check the outcome themselves.
    void sync(bool enabled, bool force = false)
    {
        bool done = false;
        online->sync(enabled, sampleInfo(), force, [&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
    }
    // The callback also comes when the deletion fails; hasPendingDeletion tells the two apart.
    void disable()
    {
        bool done = false;
        online->disable([&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
    }
    // Runs a call that takes a callback and returns what the callback was given. The outer
    // optional separates no answer yet from an answer that is itself empty: a failed fetch passes
    // nullopt, which fills result and ends the wait. If time runs out the caller gets an empty
    // Result, but the EXPECT has already failed the test, so a test expecting a failure cannot
    // pass by timing out.
    template <typename Result, typename Call>
    Result wait(Call call)
    {
        std::optional<Result> result;
        call([&](Result value) { result = std::move(value); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, VeltraneTesting::answerLimitMs));
        return result ? std::move(*result) : Result{};
    }
    std::optional<VeltraneUI::InboxResponse> inbox(std::optional<std::string> since = std::nullopt)
    {
        return wait<std::optional<VeltraneUI::InboxResponse>>(
            [&](auto done) { online->fetchInbox(true, since, done); });
    }
};

TEST(OnlineService, registerSendsTheDeviceInfoAndKeepsTheCredential)
{
    Client c;
    c.sync(true);
    const auto requests = c.server.log("devices/register");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].target, "/api/v1/devices/register");
    EXPECT_EQ(requests[0].headers.at("content-type"), "application/json");
    // There is no credential yet to send. Accept and cookie are checked too, because an HTTP stack
    // may add such headers by itself.
    EXPECT_FALSE(requests[0].headers.contains("authorization"));
    EXPECT_FALSE(requests[0].headers.contains("accept"));
    EXPECT_FALSE(requests[0].headers.contains("cookie"));
    const auto body = nlohmann::json::parse(requests[0].body);
    // Comparing the whole object also catches a member that should not be sent, not just a missing
    // or wrong one.
    EXPECT_EQ(body, nlohmann::json({{"platform", "linux"}, {"app_version", "1.2"}, {"app_build", "7"}, {"os_version", "12"},
                                    {"model", "ThinkPad X1"}, {"locale", "zh-Hans"}, {"app_region", "cn"},
                                    {"tz", "Asia/Shanghai"}, {"theme", "ink"}, {"push_authorized", true}}));
    ASSERT_TRUE(c.credentials.value());
    EXPECT_EQ(c.credentials.value()->code, "dev1");
    EXPECT_EQ(c.online->displayCode(), "VT-1001");
    // Registering counts as a sign of life: it writes the heartbeat stamp, so the first heartbeat
    // is due a full interval later.
    EXPECT_EQ(c.defaults->real(OnlineService::lastHeartbeatKey), c.clock);
}

TEST(OnlineService, heartbeatWaitsTwentyHoursUnlessForced)
{
    Client c;
    c.sync(true);
    // One second short of the interval, so the sync has a credential and nothing to do.
    c.clock += OnlineService::heartbeatIntervalSeconds - 1;
    c.sync(true);
    EXPECT_TRUE(c.server.log("devices/heartbeat").empty());
    // Exactly one interval after the stamp, which is enough for a heartbeat to go out.
    c.clock += 1;
    c.sync(true);
    const auto beats = c.server.log("devices/heartbeat");
    ASSERT_EQ(beats.size(), 1U);
    // The scheme word is followed by the code and the secret joined by a dot: dev1 and s3cr3t-1.
    EXPECT_EQ(beats[0].headers.at("authorization"), "Device dev1.s3cr3t-1");
    EXPECT_EQ(beats[0].headers.at("content-type"), "application/json");
    EXPECT_EQ(c.defaults->real(OnlineService::lastHeartbeatKey), c.clock);
    // The clock has not moved since the last heartbeat, so force alone lets this one through.
    c.sync(true, true);
    EXPECT_EQ(c.server.log("devices/heartbeat").size(), 2U);
}

TEST(OnlineService, anUnknownDeviceRegistersAgainInTheSameSync)
{
    Client c;
    c.sync(true);
    c.server.forgetDevices();
    // Forced, because the clock has not moved and no heartbeat would be due. The refused heartbeat
    // is what reveals that the server no longer knows the device.
    c.sync(true, true);
    EXPECT_EQ(c.server.log("devices/register").size(), 2U);
    // The server numbers its registrations, so the second one gives VT-1002 and dev2, and both
    // must replace the old values.
    EXPECT_EQ(c.online->displayCode(), "VT-1002");
    EXPECT_EQ(c.credentials.value()->code, "dev2");
}

// Every way a register can fail leaves nothing stored, and the next sync tries again.
TEST(OnlineService, aFailedRegistrationStoresNothing)
{
    struct Case {
        const char* name;
        DeviceApiServer::Hook hook;
    };
    const std::vector<Case> cases{
        {"200 is not 201", {.status = 200, .body = R"({"code":"a","display_code":"b","secret":"c"})"}},
        {"server error", {.status = 500, .body = "{}"}},
        {"unauthorised", {.status = 401, .body = "{}"}},
        {"malformed JSON", {.status = 201, .body = R"({"code":"a","display_code":)"}},
        {"a member missing", {.status = 201, .body = R"({"code":"a","secret":"c"})"}},
        {"a member of another type", {.status = 201, .body = R"({"code":1,"display_code":"b","secret":"c"})"}},
        {"oversized", {.oversizedBytes = 64 * 1024}},
        {"endless", {.endless = true}},
        {"redirect elsewhere", {.redirectElsewhere = true}},
        {"timeout", {.status = 201, .body = R"({"code":"a","display_code":"b","secret":"c"})", .delay = 2500ms}},
        // The code and the secret go into every later Authorization line.
        {"a line break in the code", {.status = 201, .body = R"({"code":"a\r\nX-Injected: 1","display_code":"b","secret":"c"})"}},
        {"a line feed in the secret", {.status = 201, .body = R"({"code":"a","display_code":"b","secret":"c\nX-Injected: 1"})"}},
        {"a space in the secret", {.status = 201, .body = R"({"code":"a","display_code":"b","secret":"c d"})"}},
        {"a control character in the code", {.status = 201, .body = R"({"code":"a\u0000b","display_code":"b","secret":"c"})"}},
        {"a secret past 4096 bytes", {.status = 201, .body = R"({"code":"a","display_code":"b","secret":")" + std::string(5'000, 's') + R"("})"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // A fresh client and server for each case, so nothing left by one failure can hide
        // another, and the registration that finally works is VT-1001 each time.
        Client c;
        c.server.hook("devices/register", test.hook);
        c.sync(true);
        EXPECT_FALSE(c.credentials.value());
        EXPECT_FALSE(c.online->displayCode());
        // Without a stamp, the failed attempt does not hold back the next one.
        EXPECT_FALSE(c.defaults->contains(OnlineService::lastHeartbeatKey));
        c.server.clearHooks();
        // Not forced, and the clock has not moved: the missing credential is reason enough to
        // register again.
        c.sync(true);
        EXPECT_EQ(c.online->displayCode(), "VT-1001");
        // Looks at the later requests as well as the registration, since an injected line would
        // show up in a request that carries the credential.
        for (const auto& logged : c.server.log())
            EXPECT_FALSE(logged.headers.contains("x-injected")) << logged.path;
    }
}

// A credential already in the store is held to the rule of a fresh reply when it is read: one that
// breaks it is none, so the device registers again and the new credential replaces it; nothing of
// it goes into a request.
TEST(OnlineService, aStoredCredentialThatBreaksTheRuleIsNoneAndTheDeviceRegistersAgain)
{
    struct Case {
        const char* name;
        DeviceCredential stored;
    };
    // Here the escapes are C++ ones, so the stored strings hold the real characters, without a
    // JSON parser in between.
    const Case cases[] = {
        {"a line break in the code", {"dev9\r\nX-Injected: 1", "VT-9", "s"}},
        {"a 200,000-byte secret", {"dev9", "VT-9", std::string(200'000, 's')}},
        {"an empty secret", {"dev9", "VT-9", ""}},
        {"a right-to-left override in the secret", {"dev9", "VT-9", "s\u202Es"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        Client c(test.stored);
        // The start call has no callback, and a refused credential gives no event to wait for.
        // This client has a sound credential and is started just after the other, so once its code
        // shows, the other has had its time and the missing code means something.
        Client control(DeviceCredential{"dev9", "VT-9", "s"});
        c.online->start();
        control.online->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control.online->displayCode().has_value(); }, VeltraneTesting::answerLimitMs));
        EXPECT_FALSE(c.online->displayCode());
        // The sync goes straight to registering. The log must hold no heartbeat, which would mean
        // the stored credential had been tried first.
        c.sync(true);
        EXPECT_EQ(c.server.log("devices/register").size(), 1U);
        EXPECT_TRUE(c.server.log("devices/heartbeat").empty());
        ASSERT_TRUE(c.credentials.value());
        EXPECT_EQ(c.credentials.value()->code, "dev1");
        EXPECT_EQ(c.online->displayCode(), "VT-1001");
        (void)c.inbox();
        for (const auto& logged : c.server.log()) {
            EXPECT_FALSE(logged.headers.contains("x-injected")) << logged.path;
            // Looked up with find because the registration has no such header, and at would throw.
            if (const auto header = logged.headers.find("authorization"); header != logged.headers.end()) {
                EXPECT_EQ(header->second, "Device dev1.s3cr3t-1") << logged.path;
            }
        }
    }
}

// Only a display code of the short shape is shown, fresh or stored; the credential itself is kept.
TEST(OnlineService, aDisplayCodeOfAnotherShapeIsNotShown)
{
    const std::pair<const char*, std::string> codes[] = {
        {"15,000 characters", std::string(15'000, 'V')},
        {"a line break", "VT-1\r\n001"},
        {"a right-to-left override", "VT-\u202E1001"},
        {"a space", "VT 1001"},
        {"empty", ""},
        {"one past the limit", std::string(VeltraneUI::DeviceProtocol::displayCodeLengthLimit + 1, 'V')},
    };
    // Each code is tried on both ways in: from a fresh reply first, then from the credential
    // store.
    for (const auto& [name, code] : codes) {
        SCOPED_TRACE(name);
        Client c;
        // The JSON library escapes the line break when it writes the body, so the reply is well
        // formed and it is the decoded code that gets judged.
        c.server.hook("devices/register",
                      {.status = 201, .body = nlohmann::json{{"code", "a"}, {"display_code", code}, {"secret", "c"}}.dump()});
        c.sync(true);
        ASSERT_TRUE(c.credentials.value());
        // The code is stored as it came. Requests are signed with the code and secret members, so
        // the device stays usable and can be deleted although its display code is not shown.
        EXPECT_EQ(c.credentials.value()->displayCode, code);
        EXPECT_FALSE(c.online->displayCode());

        // Read from the store, beside one of the short shape started just after it.
        Client stored(DeviceCredential{"a", code, "c"});
        Client control(DeviceCredential{"a", "VT-1001", "c"});
        // Started before the control, so that the control's code appearing shows this one has had
        // time to be read too.
        stored.online->start();
        control.online->start();
        ASSERT_TRUE(QTest::qWaitFor([&] { return control.online->displayCode().has_value(); }, VeltraneTesting::answerLimitMs));
        EXPECT_FALSE(stored.online->displayCode());
    }
    // The accepted shape is wider than the server's own VT-1001: letters, digits and further
    // groups after a hyphen pass.
    Client shaped;
    shaped.server.hook("devices/register", {.status = 201, .body = R"({"code":"a","display_code":"VT-7Q4K-2M9X","secret":"c"})"});
    shaped.sync(true);
    EXPECT_EQ(shaped.online->displayCode(), "VT-7Q4K-2M9X");
    // Exactly the limit is still shown, while the table above has one character more refused.
    const std::string longest(VeltraneUI::DeviceProtocol::displayCodeLengthLimit, 'V');
    Client longestStored(DeviceCredential{"a", longest, "c"});
    longestStored.online->start();
    // Waits for the code itself, so no control client is needed here.
    EXPECT_TRUE(QTest::qWaitFor([&] { return longestStored.online->displayCode() == longest; }, VeltraneTesting::answerLimitMs));
}

TEST(OnlineService, aFailedHeartbeatKeepsTheOldStamp)
{
    // A 200 with an empty body counts as a failed heartbeat, just like a 500: success is not any
    // 2xx status.
    for (const int status : {200, 500}) {
        Client c;
        c.sync(true);
        const double stamp = c.clock;
        // Makes a heartbeat due, so the unforced sync below does send one.
        c.clock += OnlineService::heartbeatIntervalSeconds;
        c.server.hook("devices/heartbeat", {.status = status, .body = ""});
        c.sync(true);
        // The old stamp is already a full interval back, so a later sync may try again at once.
        // Writing the new time here would silence the device for another interval.
        EXPECT_EQ(c.defaults->real(OnlineService::lastHeartbeatKey), stamp);
        // These failures do not mean the device is unknown, so its registration and its code stay.
        EXPECT_EQ(c.online->displayCode(), "VT-1001");
    }
}

TEST(OnlineService, aCookieIsNeverSentBack)
{
    Client c;
    c.server.hook("devices/register", {.setCookie = "track=1; Path=/"});
    c.sync(true);
    // Forced so that another request follows the reply that set the cookie. Path=/ makes the
    // cookie match it, so a cookie jar would send it back.
    c.sync(true, true);
    for (const auto& request : c.server.log())
        EXPECT_FALSE(request.headers.contains("cookie")) << request.path;
}

TEST(OnlineService, disableDeletesTheDeviceAndForgetsIt)
{
    Client c;
    c.sync(true);
    c.disable();
    const auto deletions = c.server.log("devices/me");
    ASSERT_EQ(deletions.size(), 1U);
    EXPECT_EQ(deletions[0].method, "DELETE");
    // The deletion is signed with the credential it is about to remove, so the credential may be
    // dropped only after the server has answered.
    EXPECT_EQ(deletions[0].headers.at("authorization"), "Device dev1.s3cr3t-1");
    // No body, and so no content type either.
    EXPECT_TRUE(deletions[0].body.empty());
    EXPECT_FALSE(deletions[0].headers.contains("content-type"));
    EXPECT_TRUE(c.server.deviceCodes().empty());
    EXPECT_FALSE(c.credentials.value());
    EXPECT_FALSE(c.online->hasPendingDeletion());
    // With the stamp gone, nothing in the defaults suggests that a record still exists on the
    // server.
    EXPECT_FALSE(c.defaults->contains(OnlineService::lastHeartbeatKey));
}

TEST(OnlineService, aFailedDeletionStaysOwedUntilTheNextSyncWhileOff)
{
    Client c;
    c.sync(true);
    c.server.hook("devices/me", {.status = 503, .body = ""});
    c.disable();
    EXPECT_TRUE(c.online->hasPendingDeletion());
    // The credential has to outlive the failed attempt, because the next one needs it to sign the
    // request.
    EXPECT_TRUE(c.credentials.value());
    // The user has switched off, so the code is hidden at once even though the credential is still
    // stored.
    EXPECT_FALSE(c.online->displayCode());
    // A client made now shows no code either.
    OnlineService again(c.server.baseURL(), c.transport, c.credentials, *c.defaults, [] { return 0.0; });
    again.start();
    // Nothing is expected to happen, so there is no event to wait for; the pause gives the stored
    // credential time to be read.
    QTest::qWait(50);
    EXPECT_FALSE(again.displayCode());
    c.server.clearHooks();
    c.server.hook("devices/me", {.status = 401, .body = ""});   // 401 counts as deleted
    // A sync with online off does not register or send a heartbeat, but it does try an owed
    // deletion again.
    c.sync(false);
    EXPECT_FALSE(c.online->hasPendingDeletion());
    EXPECT_FALSE(c.credentials.value());
}

TEST(OnlineService, whileADeletionIsOwedTheNotificationCallsSendNothing)
{
    Client c;
    c.sync(true);
    c.server.hook("devices/me", {.status = 500, .body = ""});
    c.disable();
    // Clears the registration and the failed deletion, so the log below holds just what the calls
    // under test send.
    c.server.clearLog();
    EXPECT_FALSE(c.inbox());
    // The id list is not empty, so it is the owed deletion that stops the call.
    EXPECT_FALSE(c.wait<bool>([&](auto done) { c.online->markInboxRead(true, {1}, done); }));
    EXPECT_TRUE(c.server.log().empty());
    c.server.setHolidays("{}", "\"h1\"");
    // The holiday download does not need the device's credential, so an owed deletion does not
    // stop it. It is the single request in the log.
    const auto holidays = c.wait<std::optional<VeltraneUI::HolidayDownload>>(
        [&](auto done) { c.online->fetchHolidays(true, std::nullopt, 1, done); });
    EXPECT_TRUE(holidays);
    EXPECT_EQ(c.server.log().size(), 1U);
}

// A registration still travelling when the user switches off is deleted, never kept or shown.
TEST(OnlineService, aRegistrationAnsweredAfterSwitchingOffIsDeleted)
{
    Client c;
    // Holds back the answer, not the request, so the server already has a record while the client
    // does not yet know its credential.
    c.server.hook("devices/register", {.delay = 400ms});
    bool synced = false;
    // Called without the helper, which would wait for the answer and leave nothing to overlap.
    c.online->sync(true, sampleInfo(), false, [&] { synced = true; });
    // The registration is out by now and its answer is about 300 ms away.
    QTest::qWait(100);
    bool disabled = false;
    c.online->disable([&] { disabled = true; });
    // Both callbacks must come: the sync that was overtaken still reports its end.
    ASSERT_TRUE(QTest::qWaitFor([&] { return synced && disabled; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(c.server.log("devices/register").size(), 1U);
    // The deletion can be sent only after the registration has answered, since that answer brings
    // the code and secret needed to sign it.
    EXPECT_EQ(c.server.log("devices/me").size(), 1U);
    EXPECT_TRUE(c.server.deviceCodes().empty());
    EXPECT_FALSE(c.credentials.value());
    EXPECT_FALSE(c.online->displayCode());
    EXPECT_FALSE(c.online->hasPendingDeletion());
}

TEST(OnlineService, aSecondSyncWhileOneRunsIsDropped)
{
    Client c;
    c.server.hook("devices/register", {.delay = 300ms});
    int finished = 0;
    c.online->sync(true, sampleInfo(), false, [&] { ++finished; });
    c.online->sync(true, sampleInfo(), false, [&] { ++finished; });
    // Dropped means that it sends nothing, not that it stays silent: the second caller gets its
    // callback as well, so the count reaches two.
    ASSERT_TRUE(QTest::qWaitFor([&] { return finished == 2; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(c.server.log("devices/register").size(), 1U);
}

TEST(OnlineService, anUnavailableKeyringNeverRegisters)
{
    Client c(std::nullopt, false);
    c.sync(true);
    // Force lifts the heartbeat interval but not the need for a place to keep the credential.
    c.sync(true, true);
    EXPECT_TRUE(c.server.log().empty());
    EXPECT_TRUE(c.online->credentialsUnavailable());
    EXPECT_FALSE(c.online->displayCode());
    // The service asks the store again at the next sync, so a keyring that comes back is picked up
    // without a restart.
    c.credentials.setAvailable(true);
    c.sync(true);
    EXPECT_FALSE(c.online->credentialsUnavailable());
    EXPECT_EQ(c.online->displayCode(), "VT-1001");
}

// Switching off owes a deletion only where a record may exist: "Not now" without a keyring owes none
// and wakes no keyring, now or at the next start; a record made earlier stays owed while the keyring
// is away, and a known absence of any credential settles an owed deletion.
TEST(OnlineService, switchingOffOwesADeletionOnlyForARecordThatMayExist)
{
    {
        SCOPED_TRACE("never registered, no keyring");
        // Fresh defaults and an unreachable keyring: nothing hints at a record on the server.
        Client c(std::nullopt, false);
        c.disable();
        EXPECT_FALSE(c.online->hasPendingDeletion());
        EXPECT_FALSE(c.defaults->contains(OnlineService::pendingDeletionKey));
        // Works as a probe: asking this store would have set the flag, as the sync in the test
        // above does, so false shows that it was left alone.
        EXPECT_FALSE(c.online->credentialsUnavailable()) << "the keyring was asked";
        // A second service over the same defaults and credentials stands for the next start of the
        // app.
        OnlineService next(c.server.baseURL(), c.transport, c.credentials, *c.defaults, [] { return 0.0; });
        bool done = false;
        next.sync(false, {}, false, [&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
        EXPECT_FALSE(next.credentialsUnavailable()) << "the keyring was asked at the next start";
        EXPECT_TRUE(c.server.log().empty());
    }
    {
        SCOPED_TRACE("registered, then the keyring went away");
        Client c;
        c.sync(true);
        c.credentials.setAvailable(false);
        // This instance has not seen the registration and cannot reach the credential. What is
        // left to tell it that a record may exist is in the defaults, where registering wrote the
        // heartbeat stamp.
        OnlineService next(c.server.baseURL(), c.transport, c.credentials, *c.defaults, [] { return 0.0; });
        bool done = false;
        next.disable([&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
        EXPECT_TRUE(next.hasPendingDeletion());
        // The record is still on the server, so forgetting the debt here would leave it there for
        // good.
        EXPECT_EQ(c.server.deviceCodes().size(), 1U);
    }
    {
        SCOPED_TRACE("owed for a record never made, no keyring: settled at the next start");
        Client c(std::nullopt, false);
        // The test takes a false result from the setter as success. It writes the debt directly,
        // without the stamp that a real registration would leave.
        ASSERT_FALSE(c.defaults->setBoolean(OnlineService::pendingDeletionKey, true));
        // The keyring cannot say whether a credential exists, but the defaults show no sign of a
        // registration, so the debt is dropped and not carried on.
        c.sync(false);
        EXPECT_FALSE(c.online->hasPendingDeletion());
        OnlineService next(c.server.baseURL(), c.transport, c.credentials, *c.defaults, [] { return 0.0; });
        bool done = false;
        next.sync(false, {}, false, [&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
        EXPECT_FALSE(next.credentialsUnavailable()) << "the keyring was asked again";
    }
    {
        SCOPED_TRACE("owed, but no credential is stored");
        // Unlike the block above, the store can be read here and answers that it is empty, which
        // is enough to settle the debt without a request.
        Client c;
        ASSERT_FALSE(c.defaults->setBoolean(OnlineService::pendingDeletionKey, true));
        c.disable();
        EXPECT_FALSE(c.online->hasPendingDeletion());
        EXPECT_TRUE(c.server.log().empty());
    }
}

// A credential the keyring will not take would leave a record nobody can delete: it is deleted at
// once, and the service shows as unavailable instead of registering again at every start.
TEST(OnlineService, aCredentialThatCannotBeKeptIsDeletedAtOnce)
{
    Client c;
    // The store can still be read, so the registration goes ahead and the trouble shows only when
    // its credential is to be saved.
    c.credentials.setSavesFail(true);
    c.sync(true);
    EXPECT_EQ(c.server.log("devices/register").size(), 1U);
    // The credential exists in memory alone at this point, so the deletion has to be sent now,
    // while it is still at hand.
    EXPECT_EQ(c.server.log("devices/me").size(), 1U);
    EXPECT_TRUE(c.server.deviceCodes().empty());
    EXPECT_FALSE(c.online->displayCode());
    EXPECT_TRUE(c.online->credentialsUnavailable());
    // Even a forced sync must not register again, or each attempt would make and delete another
    // record.
    c.sync(true, true);
    EXPECT_EQ(c.server.log("devices/register").size(), 1U);
}

TEST(OnlineService, inboxCursorGoesOutWithPlusAsPercent2B)
{
    Client c;
    c.sync(true);
    c.server.addMessage({.id = 1, .nid = 11, .title = "one", .at = "2026-12-01T08:00:00Z"});
    const auto first = c.inbox();
    ASSERT_TRUE(first);
    ASSERT_EQ(first->items.size(), 1U);
    // The cursor holds a plus sign, which is what makes its encoding in the second request worth
    // checking.
    EXPECT_EQ(first->now, "t+1");
    // The message was added without a link, and the client reports none.
    EXPECT_FALSE(first->items[0].link);
    c.server.addMessage({.id = 2, .nid = 12, .title = "two", .link = "veltrane://day/2026-12-02", .at = "2026-12-02T08:00:00Z"});
    const auto second = c.inbox(first->now);
    ASSERT_TRUE(second);
    ASSERT_EQ(second->items.size(), 1U);
    EXPECT_EQ(second->items[0].id, 2);
    // One item came back, but two are unread: the count covers the whole inbox and not just the
    // messages since the cursor.
    EXPECT_EQ(second->unread, 2);
    const auto requests = c.server.log("notifications/inbox");
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].target, "/api/v1/notifications/inbox");
    // Many servers read a bare plus in a query as a space, which would turn t+1 into another
    // cursor. So t+1 must go out as since=t%2B1.
    EXPECT_EQ(requests[1].target, "/api/v1/notifications/inbox?since=t%2B1");
    EXPECT_EQ(requests[1].method, "GET");
    EXPECT_EQ(requests[1].headers.at("authorization"), "Device dev1.s3cr3t-1");
    EXPECT_FALSE(requests[1].headers.contains("content-type"));
}

TEST(OnlineService, readMarksTypesAndPreferencesSpeakTheApi)
{
    Client c;
    c.sync(true);
    // An empty list gives false without a request, so false does not have to mean that the service
    // refused.
    EXPECT_FALSE(c.wait<bool>([&](auto done) { c.online->markInboxRead(true, {}, done); }));
    EXPECT_TRUE(c.server.log("notifications/inbox/read").empty());
    EXPECT_TRUE(c.wait<bool>([&](auto done) { c.online->markInboxRead(true, {3, 5}, done); }));
    const auto marks = c.server.log("notifications/inbox/read");
    ASSERT_EQ(marks.size(), 1U);
    EXPECT_EQ(marks[0].method, "POST");
    // Compared as text: the ids are numbers in a plain array, with nothing else in the object.
    EXPECT_EQ(marks[0].body, R"({"ids":[3,5]})");
    EXPECT_EQ(c.server.readBy("dev1"), (std::set<std::int64_t>{3, 5}));

    const auto types = c.wait<std::optional<std::vector<VeltraneUI::NotificationTypeInfo>>>(
        [&](auto done) { c.online->fetchNotificationTypes(true, "", done); });
    ASSERT_TRUE(types);
    EXPECT_EQ(types->size(), 3U);
    // An empty locale is still sent as an empty parameter and is not left out.
    EXPECT_EQ(c.server.log("notifications/types").at(0).target, "/api/v1/notifications/types?locale=");

    // Only the preferences are filled in, so the checks on the body below also show what the
    // untouched members send.
    VeltraneUI::NotificationPrefsPayload payload;
    payload.prefs = {{"almanac", true}, {"service", false}};
    const auto result = c.wait<std::optional<VeltraneUI::NotificationPrefsResult>>(
        [&](auto done) { c.online->putNotificationPrefs(true, payload, done); });
    ASSERT_TRUE(result);
    EXPECT_EQ(result->prefs, payload.prefs);
    const auto puts = c.server.log("notifications/prefs");
    ASSERT_EQ(puts.size(), 1U);
    EXPECT_EQ(puts[0].method, "PUT");
    EXPECT_EQ(puts[0].headers.at("content-type"), "application/json");
    const auto body = nlohmann::json::parse(puts[0].body);
    // An unset token is left out altogether; a null member would fail this check too.
    EXPECT_FALSE(body.contains("token"));
    // Not set by the test, so this is the payload's default.
    EXPECT_EQ(body["apns_env"], "production");
    EXPECT_EQ(c.server.prefsOf("dev1"), payload.prefs);
}

TEST(OnlineService, theNotificationCallsFailOnEveryFault)
{
    // Several replies differ from a good one in a single point. The 202 has a sound body and just
    // the wrong status, and the item without test lacks one member, which fails the whole reply
    // and not that item alone. The last delay lies beyond both limits of quickLimits.
    const std::vector<std::pair<const char*, DeviceApiServer::Hook>> faults{
        {"server error", {.status = 500, .body = "{}"}},
        {"unauthorised", {.status = 401, .body = "{}"}},
        {"another 2xx", {.status = 202, .body = R"({"items":[],"unread":0,"now":"x"})"}},
        {"malformed", {.status = 200, .body = "{\"items\":["}},
        {"an item without test", {.status = 200, .body = R"({"items":[{"id":1,"nid":1,"type":"service","title":"t","body":"b","at":"x","read":false}],"unread":0,"now":"x"})"}},
        {"oversized", {.oversizedBytes = 2 * 1024 * 1024}},
        {"endless", {.endless = true}},
        {"redirect elsewhere", {.redirectElsewhere = true}},
        {"timeout", {.status = 200, .body = R"({"items":[],"unread":0,"now":"x"})", .delay = 2500ms}},
    };
    Client c;
    // Registers first, so that the calls have a credential and fail because of the faults and not
    // for want of one.
    c.sync(true);
    for (const auto& [name, hook] : faults) {
        SCOPED_TRACE(name);
        c.server.hook("notifications/inbox", hook);
        EXPECT_FALSE(c.inbox());
    }
}

TEST(OnlineService, holidaysSendTheSchemaAndTheTagAndReadTheAnswer)
{
    Client c;
    c.server.setHolidays(R"({"schema":1})", "\"v2\"");
    const auto fetch = [&](std::optional<std::string> tag) {
        return c.wait<std::optional<VeltraneUI::HolidayDownload>>(
            [&](auto done) { c.online->fetchHolidays(true, tag, 1, done); });
    };
    // An empty tag is treated like none: the first logged request must carry no if-none-match
    // header, since an empty one would match nothing useful.
    const auto fresh = fetch(std::string());
    ASSERT_TRUE(fresh);
    EXPECT_FALSE(fresh->notModified);
    EXPECT_EQ(fresh->bytes, R"({"schema":1})");
    // The quotes belong to an HTTP entity tag. They are kept so that the tag can be sent back
    // exactly as it came.
    EXPECT_EQ(fresh->etag, "\"v2\"");
    const auto same = fetch("\"v2\"");
    ASSERT_TRUE(same);
    // Not modified is a successful answer with its flag set, not an empty optional, so the caller
    // can tell keeping its copy from a failed download.
    EXPECT_TRUE(same->notModified);
    const auto requests = c.server.log("holidays");
    ASSERT_EQ(requests.size(), 2U);
    EXPECT_EQ(requests[0].target, "/api/v1/holidays?schema=1");
    EXPECT_FALSE(requests[0].headers.contains("if-none-match"));
    EXPECT_FALSE(requests[0].headers.contains("authorization"));
    EXPECT_EQ(requests[1].headers.at("if-none-match"), "\"v2\"");
    c.server.hook("holidays", {.status = 500, .body = ""});
    EXPECT_FALSE(fetch(std::nullopt));
    c.server.clearLog();
    // With online off the callback gets nothing, and the empty log shows that the request was not
    // even tried.
    EXPECT_FALSE(c.wait<std::optional<VeltraneUI::HolidayDownload>>(
        [&](auto done) { c.online->fetchHolidays(false, std::nullopt, 1, done); }));
    EXPECT_TRUE(c.server.log().empty());
}

TEST(OnlineService, introPostersAskForTheLanguageWithoutTheCredential)
{
    // A stored credential and an owed deletion change nothing for this download.
    Client c;
    c.sync(true);
    c.server.hook("devices/me", {.status = 500, .body = ""});
    // The deletion fails on the 500 set above, which leaves both the debt and the credential in
    // place.
    c.disable();
    ASSERT_TRUE(c.online->hasPendingDeletion());
    ASSERT_TRUE(c.credentials.value());
    const std::string document = R"({"version":4,"lang":"zh-Hans","posters":[]})";
    c.server.setPosters("zh-Hans", document);
    const auto fetch = [&](bool enabled) {
        return c.wait<std::optional<std::string>>(
            [&](auto done) { c.online->fetchIntroPosters(enabled, "zh-Hans", done); });
    };
    // The document is handed over as the text the server sent. Parsing it is left to the caller.
    EXPECT_EQ(fetch(true), document);
    const auto requests = c.server.log("intro/posters");
    ASSERT_EQ(requests.size(), 1U);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].target, "/api/v1/intro/posters?lang=zh-Hans");
    // A credential is stored at this point, so its absence here is the client's choice and not for
    // lack of one.
    EXPECT_FALSE(requests[0].headers.contains("authorization"));
    EXPECT_FALSE(requests[0].headers.contains("content-type"));
    EXPECT_TRUE(requests[0].body.empty());

    c.server.clearLog();
    EXPECT_FALSE(fetch(false));
    EXPECT_TRUE(c.server.log().empty()) << "off sends nothing";
}

TEST(OnlineService, introPostersGiveNothingOnEveryFault)
{
    // The 203 carries a sound document, so a 2xx status other than 200 is enough to refuse it. The
    // oversized reply is sized from the client's own cap plus one byte, so the case follows the
    // cap when that changes.
    const std::vector<std::pair<const char*, DeviceApiServer::Hook>> faults{
        {"not found", {.status = 404, .body = "{}"}},
        {"server error", {.status = 500, .body = "{}"}},
        {"another 2xx", {.status = 203, .body = R"({"version":4,"lang":"en","posters":[]})"}},
        {"oversized", {.oversizedBytes = VeltraneUI::DeviceProtocol::posterReplyCap + 1}},
        {"redirect elsewhere", {.redirectElsewhere = true}},
        {"timeout", {.status = 200, .body = R"({"version":4,"lang":"en","posters":[]})", .delay = 2500ms}},
    };
    // Not synced first: this download works without a registration, so the failures below do not
    // come from a missing credential.
    Client c;
    for (const auto& [name, hook] : faults) {
        SCOPED_TRACE(name);
        c.server.hook("intro/posters", hook);
        EXPECT_FALSE(c.wait<std::optional<std::string>>([&](auto done) { c.online->fetchIntroPosters(true, "en", done); }));
    }
    // Without this the last hook would still answer, and the case would test the timeout again and
    // not the server's lack of a Korean set.
    c.server.clearHooks();
    EXPECT_FALSE(c.wait<std::optional<std::string>>([&](auto done) { c.online->fetchIntroPosters(true, "ko", done); }))
        << "no set for the language";
}

TEST(OnlinePolicy, defaultsOnOnlyOutsideTheOptInRegions)
{
    using VeltraneUI::OnlinePolicy::defaultsOn;
    // With no region known the answer is off, so consent has to be given and is not assumed.
    EXPECT_FALSE(defaultsOn(std::nullopt, std::nullopt));
    EXPECT_FALSE(defaultsOn("de", std::nullopt));
    // Either region can turn the default off: US alone gives on, and kr beside it gives off. The
    // codes may be in lower case.
    EXPECT_FALSE(defaultsOn("US", "kr"));
    EXPECT_TRUE(defaultsOn("US", std::nullopt));
    // An empty second region counts as absent, whereas an empty first one, on the next line,
    // counts as unknown and gives off.
    EXPECT_TRUE(defaultsOn("JP", ""));
    EXPECT_FALSE(defaultsOn("", std::nullopt));
    // Pins the size of the list, so adding or dropping a region has to be a deliberate change made
    // here too.
    EXPECT_EQ(VeltraneUI::OnlinePolicy::optInRegions().size(), 33U);
}

} // namespace

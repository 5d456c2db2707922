#include "support/AccountHarness.h"
#include "support/DiskFault.h"

#include "Account/AccountService.h"
#include "DataTransfer/DataArchive.h"
#include "testing/TestWaits.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <PeakMemory.h>

#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <limits>
#include <fstream>
#include <iterator>
#include <span>
#include <sys/stat.h>

namespace {

namespace CloudSync = VeltraneUI::CloudSync;
using Failure = VeltraneUI::AccountService::Failure;
using SyncState = VeltraneUI::AccountService::SyncState;
using VeltraneTest::AccountDevice;
using VeltraneTest::AccountTestServer;

const std::string email = "lin@example.com";
const std::string password = "correct horse";

std::string recordID(int index)
{
    char text[40];
    std::snprintf(text, sizeof text, "00000000-0000-4000-8000-%012d", index);
    return text;
}

CloudSync::Fields eventFields(const std::string& title)
{
    return {{"title", CloudSync::Value::string(title)}, {"isAllDay", CloudSync::Value::boolean(false)},
            {"start", CloudSync::Value::string("2026-03-01")}, {"startMinutes", CloudSync::Value::integer(600)},
            {"end", CloudSync::Value::string("2026-03-01")}, {"endMinutes", CloudSync::Value::integer(660)},
            {"timeZoneID", CloudSync::Value::string("Asia/Taipei")}, {"recurrence", CloudSync::Value::string("none")}};
}

CloudSync::Local event(int index, const std::string& title, std::int64_t stampMs = 1'700'000'000'000)
{
    return {{CloudSync::Kind::event, recordID(index)}, eventFields(title), stampMs};
}

std::vector<CloudSync::Local> events(int count, const std::string& title = "meeting")
{
    std::vector<CloudSync::Local> list;
    for (int index = 0; index < count; ++index)
        list.push_back(event(index, title + " " + std::to_string(index)));
    return list;
}

bool deletedOnServer(const AccountTestServer& server, const CloudSync::Key& key)
{
    const auto records = server.records(email);
    const auto found = records.find(key);
    if (found == records.end())
        return false;
    const auto cell = found->second.find("_deleted");
    return cell != found->second.end() && cell->second.v == CloudSync::Value::boolean(true);
}

class AccountServiceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        server.start();
        server.addAccount(email, password);
        device = std::make_unique<AccountDevice>(server, std::filesystem::path(folder.path().toStdString()) / "a");
    }

    void signIn() { ASSERT_EQ(device->login(email, password), std::nullopt); }

    QTemporaryDir folder;
    AccountTestServer server;
    std::unique_ptr<AccountDevice> device;
};

TEST_F(AccountServiceTest, FailureCodesTable)
{
    struct Case {
        const char* code;
        int status;
        Failure expected;
    };
    const std::vector<Case> cases{
        {"invalid_credentials", 401, Failure::of(Failure::Case::invalidCredentials)},
        {"too_many_codes", 200, Failure::of(Failure::Case::tooManyCodes)},
        {"quota_exceeded", 413, Failure::of(Failure::Case::quota)},
        {"item_too_large", 413, Failure::of(Failure::Case::quota)},
        {"password_too_simple", 400, Failure::password(VeltraneUI::AccountWire::PasswordProblem::tooSimple)},
        {"password_", 400, Failure::password(VeltraneUI::AccountWire::PasswordProblem::invalid)},
        {"password_weird", 400, Failure::password(VeltraneUI::AccountWire::PasswordProblem::invalid)},
        {"", 503, Failure::of(Failure::Case::server)},
        {"", 404, Failure::of(Failure::Case::other)},
        {"not_found", 404, Failure::of(Failure::Case::notFound)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Failure::fromCode(c.code, c.status), c.expected) << c.code << " " << c.status;
}

TEST_F(AccountServiceTest, SignInStoresTheTokenAndLoadsDevices)
{
    signIn();
    auto& service = device->service();
    EXPECT_TRUE(service.isSignedIn());
    EXPECT_EQ(device->tokens.load().value_or("").rfind("session-", 0), 0u);
    ASSERT_TRUE(service.account());
    EXPECT_EQ(service.account()->email, email);
    ASSERT_EQ(service.devices().size(), 1u);
    EXPECT_TRUE(service.devices()[0].current);
    EXPECT_FALSE(service.restored());
    const auto seen = server.seen();
    const auto login = std::find_if(seen.begin(), seen.end(), [](const auto& s) { return s.target == "/api/v1/account/login"; });
    ASSERT_NE(login, seen.end());
    const auto body = nlohmann::json::parse(login->body);
    EXPECT_EQ(body["device_name"], "test-device");
    EXPECT_EQ(body["platform"], "linux");

    // Started again with the stored token: signed in, nothing sent until a refresh.
    const int before = static_cast<int>(server.seen().size());
    device->open();
    EXPECT_TRUE(device->service().isSignedIn());
    EXPECT_FALSE(device->service().account());
    EXPECT_EQ(static_cast<int>(server.seen().size()), before);
    EXPECT_EQ(device->await([&](auto done) { device->service().refresh(done); }), std::nullopt);
    EXPECT_TRUE(device->service().account());
}

TEST_F(AccountServiceTest, AFailedTokenSaveFailsTheSignIn)
{
    // Signed in without a stored token, the next start would silently be signed out again.
    device->tokens.setFailSaves(true);
    EXPECT_EQ(device->login(email, password), Failure::of(Failure::Case::secretStoreUnavailable));
    EXPECT_FALSE(device->service().isSignedIn());
    EXPECT_FALSE(device->service().account());
}

TEST_F(AccountServiceTest, WrongPasswordAndExpiredSession)
{
    EXPECT_EQ(device->login(email, "wrong"), Failure::of(Failure::Case::invalidCredentials));
    EXPECT_FALSE(device->service().lastSignOut());
    signIn();
    server.expireSessions(email);
    EXPECT_EQ(device->await([&](auto done) { device->service().refresh(done); }), Failure::of(Failure::Case::unauthorized));
    EXPECT_FALSE(device->service().isSignedIn());
    EXPECT_EQ(device->service().lastSignOut(), VeltraneUI::AccountService::SignOutReason::expired);
    EXPECT_TRUE(device->service().devices().empty());
    EXPECT_TRUE(QTest::qWaitFor([&] { return !device->tokens.load(); }, VeltraneTesting::answerLimitMs));
}

TEST_F(AccountServiceTest, CodesRegistrationResetDevicesAndDeletion)
{
    auto& service = device->service();
    const std::string newcomer = "wu@example.com";
    EXPECT_EQ(device->await([&](auto done) { service.requestCode("no-at-sign", "register", "en", done); }),
              Failure::of(Failure::Case::invalidEmail));
    EXPECT_EQ(device->await([&](auto done) { service.requestCode(newcomer, "register", "zh-Hant", done); }), std::nullopt);
    const auto code = server.codeFor(newcomer);
    ASSERT_TRUE(code);
    EXPECT_EQ(device->await([&](auto done) { service.registerAccount(newcomer, *code, "short", "en", done); }),
              Failure::password(VeltraneUI::AccountWire::PasswordProblem::tooShort));
    EXPECT_EQ(device->await([&](auto done) { service.registerAccount(newcomer, *code, "long enough", "en", done); }),
              std::nullopt);
    EXPECT_EQ(service.account()->email, newcomer);

    // A second device signs in; signing it out revokes its session.
    AccountDevice other(server, std::filesystem::path(folder.path().toStdString()) / "b", "other");
    ASSERT_EQ(device->await([&](auto done) { other.service().requestCode(newcomer, "reset", "en", done); }), std::nullopt);
    ASSERT_EQ(device->await([&](auto done) {
        other.service().reset(newcomer, *server.codeFor(newcomer), "another password", done);
    }), std::nullopt);
    ASSERT_EQ(other.login(newcomer, "another password"), std::nullopt);
    ASSERT_EQ(device->await([&](auto done) { service.refresh(done); }), std::nullopt);
    ASSERT_EQ(service.devices().size(), 2u);
    const std::int64_t otherID = service.devices()[1].id;
    EXPECT_EQ(device->await([&](auto done) { service.signOutDevice(otherID, done); }), std::nullopt);
    EXPECT_EQ(service.devices().size(), 1u);
    EXPECT_EQ(device->await([&](auto done) { other.service().refresh(done); }), Failure::of(Failure::Case::unauthorized));
    EXPECT_FALSE(other.service().isSignedIn());
    EXPECT_EQ(device->await([&](auto done) { service.signOutDevice(otherID, done); }), std::nullopt) << "not_found counts as done";

    ASSERT_EQ(device->await([&](auto done) { service.requestDeleteCode(done); }), std::nullopt);
    EXPECT_EQ(device->await([&](auto done) { service.deleteAccount(*server.codeFor(newcomer), done); }), std::nullopt);
    EXPECT_FALSE(service.isSignedIn());
    EXPECT_EQ(service.lastSignOut(), VeltraneUI::AccountService::SignOutReason::deleted);
    EXPECT_EQ(service.shadow(), CloudSync::Shadow{});
}

TEST_F(AccountServiceTest, LogoutEndsTheSessionEvenWithoutTheServer)
{
    signIn();
    server.failNext("POST", "account/logout", 503, "");
    bool finished = false;
    device->service().logout([&finished] { finished = true; });
    ASSERT_TRUE(QTest::qWaitFor([&finished] { return finished; }, AccountDevice::waitMilliseconds));
    EXPECT_FALSE(device->service().isSignedIn());
    EXPECT_EQ(device->service().lastSignOut(), VeltraneUI::AccountService::SignOutReason::signedOut);
}

TEST_F(AccountServiceTest, AFirstRoundPushesInBatchesThenPullsAndStoresTheShadow)
{
    signIn();
    server.setPageSize(100);
    const auto ops = device->round(events(450));
    EXPECT_TRUE(ops.empty()) << "the server's copy equals the local one";
    EXPECT_EQ(server.count("POST", "account/sync"), 3);
    EXPECT_EQ(server.records(email).size(), 450u);
    const auto& state = device->service().syncState();
    EXPECT_EQ(state, SyncState::done(1'800'000'000'000));
    EXPECT_FALSE(device->service().syncing());
    EXPECT_EQ(device->service().shadow().cursor, server.sequence(email));
    EXPECT_EQ(server.count("GET", "account/sync?since=0"), 1);

    struct stat info {};
    ASSERT_EQ(::stat(device->shadowFile().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600);
    device->open();
    EXPECT_EQ(device->service().shadow().records.size(), 450u);

    // A quiet round sends no push.
    EXPECT_TRUE(device->round(events(450)).empty());
    EXPECT_EQ(server.count("POST", "account/sync"), 3);
}

TEST_F(AccountServiceTest, NoBackupMeansNoRequestAndAReadOnlyBackupOnlyPulls)
{
    signIn();
    server.setBackupState(email, "none");
    ASSERT_EQ(device->await([&](auto done) { device->service().refresh(done); }), std::nullopt);
    const auto before = server.seen().size();
    EXPECT_TRUE(device->round(events(2)).empty());
    EXPECT_EQ(server.seen().size(), before);
    EXPECT_EQ(device->service().syncState(), SyncState::idle());

    server.setBackupState(email, "grace");
    ASSERT_EQ(device->await([&](auto done) { device->service().refresh(done); }), std::nullopt);
    (void)device->round(events(2));
    EXPECT_EQ(server.count("POST", "account/sync"), 0);
    EXPECT_EQ(server.count("GET", "account/sync"), 1);
}

// Each row is a fault of the round as first drawn; its fixture shows the loss.
TEST_F(AccountServiceTest, PushRepliesDoNotSkipOtherDevicesChanges)
{
    signIn();
    ASSERT_TRUE(device->round({event(1, "one")}).empty());
    // Another device changes record 2 (a lower seq), then this one pushes record 3 (a higher seq):
    // were the push reply to move the cursor, the pull would ask above record 3 and miss record 2.
    server.pushAs(email, {{CloudSync::Kind::event, recordID(2), {{"title", {CloudSync::Value::string("two"), 5}}}}});
    const auto ops = device->round({event(1, "one"), event(3, "three")});
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].key.id, recordID(2));
}

TEST_F(AccountServiceTest, AFailedDeletionKeepsTheEarlierShadowSoNothingIsRevived)
{
    signIn();
    ASSERT_TRUE(device->round({event(1, "one"), event(2, "two")}).empty());
    const CloudSync::Key one{CloudSync::Kind::event, recordID(1)};
    server.pushAs(email, {{CloudSync::Kind::event, recordID(1), {{"_deleted", {CloudSync::Value::boolean(true), 1'900'000'000'000}}}}});
    const auto ops = device->round({event(1, "one"), event(2, "two")}, {one});
    ASSERT_EQ(ops, (std::vector{CloudSync::Apply::remove(one)}));
    // The app could not delete it; a shadow that said "deleted" would push it back as not deleted.
    EXPECT_EQ(device->round({event(1, "one"), event(2, "two")}), (std::vector{CloudSync::Apply::remove(one)}))
        << "the deletion comes again for another try";
    EXPECT_TRUE(deletedOnServer(server, one));
    EXPECT_TRUE(device->round({event(2, "two")}).empty());
}

TEST_F(AccountServiceTest, AFailedCreationIsNotPushedAsADeletion)
{
    signIn();
    ASSERT_TRUE(device->round({event(1, "one")}).empty());
    const CloudSync::Key two{CloudSync::Kind::event, recordID(2)};
    CloudSync::Cells cells;
    for (const auto& [name, value] : eventFields("two"))
        cells[name] = {value, 5};
    server.pushAs(email, {{CloudSync::Kind::event, recordID(2), cells}});
    const auto ops = device->round({event(1, "one")}, {two});
    ASSERT_EQ(ops.size(), 1u);
    // The write failed: a shadow that knew record 2 would take its absence for a deletion.
    const auto again = device->round({event(1, "one")});
    EXPECT_FALSE(deletedOnServer(server, two));
    ASSERT_EQ(again.size(), 1u) << "the record comes again for another try";
    EXPECT_EQ(again[0].key, two);
}

TEST_F(AccountServiceTest, ARefusedRecordIsNeitherDeletedNorPulledAgain)
{
    signIn();
    ASSERT_TRUE(device->round({event(1, "one")}).empty());
    const CloudSync::Key junk{CloudSync::Kind::event, recordID(3)};
    server.pushAs(email, {{CloudSync::Kind::event, recordID(3), {{"title", {CloudSync::Value::string("no dates"), 5}}}}});
    bool answered = false;
    device->service().sync({{event(1, "one")}, {}, 1}, [&](auto) { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AccountDevice::waitMilliseconds));
    device->finish({}, {junk});
    const auto cursor = device->service().shadow().cursor;
    EXPECT_TRUE(device->round({event(1, "one")}).empty());
    EXPECT_EQ(device->service().shadow().cursor, cursor);
    EXPECT_FALSE(deletedOnServer(server, junk));
}

TEST_F(AccountServiceTest, MassDeletionIsHeldUntilTheUserAnswers)
{
    signIn();
    ASSERT_TRUE(device->round(events(12)).empty());
    QSignalSpy held(&device->service(), &VeltraneUI::AccountService::heldDeletionsChanged);

    struct Case {
        const char* name;
        int kept;        // records still held locally
        bool isHeld;
    };
    for (const Case& c : {Case{"all gone", 0, true}, Case{"more than half of more than ten", 5, true},
                          Case{"half", 6, false}}) {
        const std::vector<CloudSync::Local> all = events(12);
        std::vector<CloudSync::Local> local(all.begin(), all.begin() + c.kept);
        const int pushesBefore = server.count("POST", "account/sync");
        (void)device->round(local);
        EXPECT_EQ(!device->service().heldDeletions().empty(), c.isHeld) << c.name;
        if (c.isHeld) {
            EXPECT_EQ(server.count("POST", "account/sync"), pushesBefore) << c.name;
            EXPECT_FALSE(deletedOnServer(server, {CloudSync::Kind::event, recordID(11)})) << c.name;
        }
        if (!c.isHeld)
            break;
    }
    EXPECT_TRUE(deletedOnServer(server, {CloudSync::Kind::event, recordID(11)})) << "half of them go through";

    // Everything left vanishes: held; the user keeps them and gets them back from the shadow.
    (void)device->round({});
    ASSERT_EQ(device->service().heldDeletions().size(), 6u);
    const auto restore = device->service().keepHeldDeletions();
    ASSERT_EQ(restore.size(), 6u);
    EXPECT_EQ(restore[0].fields.at("title"), CloudSync::Value::string("meeting 0"));
    EXPECT_GE(held.count(), 2);

    // Or the user deletes them on every device: the next round pushes them.
    (void)device->round({});
    device->service().confirmHeldDeletions();
    (void)device->round({});
    EXPECT_TRUE(device->service().heldDeletions().empty());
    EXPECT_TRUE(deletedOnServer(server, {CloudSync::Kind::event, recordID(0)}));
}

// A second push reply that fails, or passes its cap: the round fails, and what the first reply
// brought is stored.
TEST_F(AccountServiceTest, AFailureInTheSecondBatchKeepsWhatTheFirstReplyBrought)
{
    struct BatchCase {
        const char* name;
        std::function<void(AccountTestServer&)> secondReply;
        Failure failure;
    };
    const std::vector<BatchCase> cases{
        {"a 503", [](AccountTestServer& s) { s.failNext("POST", "account/sync", 503, ""); },
         Failure::of(Failure::Case::server)},
        {"past its cap", [](AccountTestServer& s) { s.padNextSyncReply(VeltraneUI::AccountService::pushReplyLimit + 1); },
         Failure::of(Failure::Case::other)},
    };
    int index = 0;
    for (const BatchCase& c : cases) {
        SCOPED_TRACE(c.name);
        AccountTestServer own;
        own.start();
        own.addAccount(email, password);
        AccountDevice one(own, std::filesystem::path(folder.path().toStdString()) / ("batch" + std::to_string(index++)));
        ASSERT_EQ(one.login(email, password), std::nullopt);
        own.afterNextPush([&own, &c] { c.secondReply(own); });
        const auto ops = one.round(events(450));
        EXPECT_EQ(one.service().syncState(), SyncState::failed(c.failure));
        EXPECT_FALSE(one.service().syncing());
        EXPECT_TRUE(ops.empty());
        EXPECT_EQ(one.service().shadow().records.size(), 200u) << "the first reply is in the saved shadow";
        one.open();
        EXPECT_EQ(one.service().shadow().records.size(), 200u);
        EXPECT_EQ(one.service().shadow().cursor, 0) << "only pulls move the cursor";
    }
}

TEST_F(AccountServiceTest, ALostPushReplyIsPushedAgainAndChangesNothingTwice)
{
    signIn();
    server.loseNextPushReply();
    (void)device->round({event(1, "one")});
    EXPECT_EQ(device->service().syncState().which, SyncState::Case::failed);
    const std::int64_t sequence = server.sequence(email);
    EXPECT_GT(sequence, 0);
    (void)device->round({event(1, "one")});
    EXPECT_EQ(server.sequence(email), sequence) << "an identical re-push is no change";
    EXPECT_EQ(device->service().syncState().which, SyncState::Case::done);
    EXPECT_EQ(device->service().shadow().records.size(), 1u);
}

TEST_F(AccountServiceTest, ASignOutDuringARoundEndsItWithoutSaving)
{
    signIn();
    ASSERT_TRUE(device->round({event(1, "one")}).empty());
    server.pushAs(email, {{CloudSync::Kind::event, recordID(2), {{"title", {CloudSync::Value::string("two"), 5}}}}});
    const auto shadowBefore = device->service().shadow();
    server.pause("GET", "account/sync");
    bool answered = false;
    std::vector<CloudSync::Apply> ops{CloudSync::Apply::remove({})};
    device->service().sync({{event(1, "one")}, {}, 1}, [&](auto result) {
        ops = std::move(result);
        answered = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.paused() == 1; }, AccountDevice::waitMilliseconds));
    server.failNext("POST", "account/logout", 503, "");
    bool out = false;
    device->service().logout([&out] { out = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return out; }, AccountDevice::waitMilliseconds));
    server.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AccountDevice::waitMilliseconds));
    device->finish();
    EXPECT_TRUE(ops.empty());
    EXPECT_FALSE(device->service().syncing());
    EXPECT_EQ(device->service().shadow(), shadowBefore);
    device->open();
    EXPECT_EQ(device->service().shadow(), shadowBefore) << "the file was not written either";
}

TEST_F(AccountServiceTest, AReplyOfAnEarlierSessionIsDropped)
{
    server.addAccount("second@example.com", password);
    signIn();
    server.pause("GET", "account/me");
    bool answered = false;
    device->service().refresh([&](auto) { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.paused() == 1; }, AccountDevice::waitMilliseconds));
    bool out = false;
    server.failNext("POST", "account/logout", 503, "");
    device->service().logout([&out] { out = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return out; }, AccountDevice::waitMilliseconds));
    server.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AccountDevice::waitMilliseconds));
    // The late account must not show on a signed-out page.
    EXPECT_FALSE(device->service().account());
    ASSERT_EQ(device->login("second@example.com", password), std::nullopt);
    EXPECT_EQ(device->service().account()->email, "second@example.com");
    EXPECT_EQ(device->service().shadow().accountEmail, "second@example.com");
}

TEST_F(AccountServiceTest, APullThatDoesNotAdvanceEndsTheRound)
{
    signIn();
    ASSERT_TRUE(device->round(events(3)).empty());
    server.stallPulls();
    const int pullsBefore = server.count("GET", "account/sync");
    (void)device->round(events(3));
    EXPECT_EQ(server.count("GET", "account/sync"), pullsBefore + 1);
    EXPECT_EQ(device->service().syncState().which, SyncState::Case::done);
}

TEST_F(AccountServiceTest, OversizedSyncRepliesFailTheRound)
{
    signIn();
    ASSERT_TRUE(device->round(events(2)).empty());
    const auto shadowBefore = device->service().shadow();
    server.padNextSyncReply(VeltraneUI::AccountService::pullReplyLimit + 1);
    (void)device->round(events(2));
    EXPECT_EQ(device->service().syncState(), SyncState::failed(Failure::of(Failure::Case::other)));
    EXPECT_EQ(device->service().shadow(), shadowBefore);
}

TEST_F(AccountServiceTest, ATokenThatCouldBreakItsHeaderLineIsNeverKept)
{
    const std::pair<const char*, std::string> tokens[] = {
        {"CR LF", "session\r\nX-Injected: 1"},
        {"LF", "session\nX-Injected: 1"},
        {"a space", "session token"},
        {"a control character", std::string("session\0x", 9)},
        {"200,000 bytes", std::string(200'000, 't')},
    };
    for (const auto& [name, token] : tokens) {
        SCOPED_TRACE(name);
        server.issueToken(token);
        EXPECT_EQ(device->login(email, password), Failure::of(Failure::Case::other));
        EXPECT_FALSE(device->service().isSignedIn());
        EXPECT_FALSE(device->tokens.load());
    }
    // One kept by an earlier version is no session after a restart either.
    ASSERT_TRUE(device->tokens.save("session\r\nX-Injected: 1"));
    device->open();
    EXPECT_FALSE(device->service().isSignedIn());
    EXPECT_EQ(device->await([&](auto done) { device->service().requestCode(email, "login", "en", done); }), std::nullopt);
    for (const auto& seen : server.seen())
        EXPECT_EQ(seen.authorization, "") << seen.target;
}

// A token already in the store is held to the rule of a fresh one when it is read: one that breaks it
// ends the session as an expired one does (the page says the session ended) and leaves the store.
TEST_F(AccountServiceTest, AStoredTokenThatBreaksTheRuleEndsTheSessionAndLeavesTheStore)
{
    const std::pair<const char*, std::string> stored[] = {
        {"CR LF", "session\r\nX-Injected: 1"},
        {"a right-to-left override", "session\u202Etoken"},
        {"200,000 bytes", std::string(200'000, 't')},
        {"empty", ""},
    };
    for (const auto& [name, token] : stored) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(device->tokens.save(token));
        device->open();
        EXPECT_FALSE(device->service().isSignedIn());
        EXPECT_EQ(device->service().lastSignOut(), VeltraneUI::AccountService::SignOutReason::expired);
        EXPECT_EQ(device->tokens.load(), std::nullopt);
    }
    // A good one is still a session, with no notice.
    signIn();
    device->open();
    EXPECT_TRUE(device->service().isSignedIn());
    EXPECT_EQ(device->service().lastSignOut(), std::nullopt);
}

TEST_F(AccountServiceTest, EndlessRepliesAreRefusedAtTheirCap)
{
    // The sign-in (256 KiB) and a pull page (16 MiB): each fails as unreadable, not as a network
    // fault after the time limit; the sign-in holds no more than its cap and some buffers.
    const std::size_t before = TestSupport::peakResidentBytes();
    server.answerEndlessly("POST", "account/login");
    EXPECT_EQ(device->login(email, password), Failure::of(Failure::Case::other));
    EXPECT_FALSE(device->service().isSignedIn());
    if (before > 0) {
        EXPECT_LT(TestSupport::peakResidentBytes(), before + 64u * 1024 * 1024);
    }

    AccountTestServer other;
    other.start();
    other.addAccount(email, password);
    AccountDevice second(other, std::filesystem::path(folder.path().toStdString()) / "b");
    ASSERT_EQ(second.login(email, password), std::nullopt);
    const std::int64_t cursorBefore = second.service().shadow().cursor;
    other.answerEndlessly("GET", "account/sync");
    (void)second.round(events(2));
    EXPECT_EQ(second.service().syncState(), SyncState::failed(Failure::of(Failure::Case::other)));
    EXPECT_EQ(second.service().shadow().cursor, cursorBefore);
}

TEST_F(AccountServiceTest, OverriddenFieldsAreListedNewestFirst)
{
    signIn();
    ASSERT_TRUE(device->round({event(1, "one")}).empty());
    server.pushAs(email, {{CloudSync::Kind::event, recordID(1), {{"title", {CloudSync::Value::string("theirs"), 1'999'999'999'999}}}}});
    // Pushed with an older stamp than the server's: the server keeps its value and says so.
    const auto ops = device->round({event(1, "mine", 1'800'000'000'000)});
    ASSERT_EQ(device->service().overridden().size(), 1u);
    EXPECT_EQ(device->service().overridden()[0], "event 00000000 \u00B7 title");
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].fields.at("title"), CloudSync::Value::string("theirs"));
}

TEST_F(AccountServiceTest, WipeKeepsTheEmailAndAnotherAccountStartsAfresh)
{
    server.addAccount("second@example.com", password);
    signIn();
    (void)device->round(events(3));
    ASSERT_EQ(device->await([&](auto done) { device->service().wipeCloud(done); }), std::nullopt);
    EXPECT_TRUE(device->service().shadow().records.empty());
    EXPECT_EQ(device->service().shadow().accountEmail, email);
    EXPECT_TRUE(server.records(email).empty());

    (void)device->round(events(3));
    ASSERT_EQ(device->login("second@example.com", password), std::nullopt);
    EXPECT_TRUE(device->service().shadow().records.empty());
    (void)device->round(events(3));
    EXPECT_EQ(server.records("second@example.com").size(), 3u);
}

// A record whose creating push may have reached the server without the shadow hearing of it.
Platform::HttpTimeouts quickTimeouts(Platform::HttpChannel)
{
    return {std::chrono::milliseconds(3000), std::chrono::milliseconds(6000)};
}

TEST_F(AccountServiceTest, ARecordSentButNeverRecordedIsDeletedOnTheServer)
{
    struct SentCase {
        const char* name;
        // Runs the round that creates `made` on `one`.
        std::function<void(AccountTestServer& server, AccountDevice& one, const CloudSync::Local& made)> fault;
        bool quick = false;   // a device with short time limits
    };
    const std::vector<SentCase> cases{
        {"push reply lost", [](AccountTestServer& server, AccountDevice& one, const CloudSync::Local& made) {
             server.loseNextPushReply();
             (void)one.round({event(2, "two"), made});
         }},
        {"push reply slower than the idle limit", [](AccountTestServer& server, AccountDevice& one, const CloudSync::Local& made) {
             server.delayNextPushReply(std::chrono::milliseconds(12000));
             (void)one.round({event(2, "two"), made});
             EXPECT_EQ(one.service().syncState(), SyncState::failed(Failure::of(Failure::Case::network)));
         }, true},
        {"401 after the push", [](AccountTestServer& server, AccountDevice& one, const CloudSync::Local& made) {
             server.afterNextPush([&server] { server.expireSessions(email); });
             (void)one.round({event(2, "two"), made});
             ASSERT_FALSE(one.service().isSignedIn());
             ASSERT_EQ(one.login(email, password), std::nullopt);
         }},
        {"app killed mid-round", [](AccountTestServer& server, AccountDevice& one, const CloudSync::Local& made) {
             server.pause("GET", "account/sync");
             one.service().sync({{event(2, "two"), made}, {}, 1'800'000'000'000}, [](auto) {});
             ASSERT_TRUE(QTest::qWaitFor([&] { return server.paused() == 1; }, AccountDevice::waitMilliseconds));
             one.open();
             server.release();
         }},
    };
    int index = 10;
    for (const SentCase& c : cases) {
        SCOPED_TRACE(c.name);
        AccountDevice one(server, std::filesystem::path(folder.path().toStdString()) / std::to_string(index),
                          "sent-" + std::to_string(index), c.quick ? &quickTimeouts : &Platform::timeoutsOf);
        ASSERT_EQ(one.login(email, password), std::nullopt);
        (void)one.round({event(2, "two")});
        const CloudSync::Local made = event(++index, "made");
        c.fault(server, one, made);
        ASSERT_TRUE(server.records(email).contains(made.key));
        // The user deletes it before any round recorded it.
        (void)one.round({event(2, "two")}, {}, 1'800'000'001'000);
        EXPECT_TRUE(deletedOnServer(server, made.key));
        EXPECT_TRUE(one.service().heldDeletions().empty());
        EXPECT_TRUE(one.service().shadow().sent.empty()) << "forgotten once the reply is recorded";
        EXPECT_TRUE(one.round({event(2, "two")}).empty());
    }
}

TEST_F(AccountServiceTest, ALowerCaseIdFromAnotherClientIsOneRecord)
{
    signIn();
    ASSERT_TRUE(device->round({event(2, "two")}).empty());
    std::string lower = recordID(7);
    lower.replace(0, 8, "abcdef00");
    std::string upper = lower;
    for (char& c : upper)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    CloudSync::Cells cells;
    for (const auto& [name, value] : eventFields("third client"))
        cells[name] = {value, 1'800'000'000'000};
    server.pushAs(email, {{CloudSync::Kind::event, lower, cells}});
    const auto ops = device->round({event(2, "two")});
    ASSERT_EQ(ops.size(), 1u);
    // The app keeps it under its own upper-case text.
    const int pushes = server.count("POST", "account/sync");
    EXPECT_TRUE(device->round({event(2, "two"), {{CloudSync::Kind::event, upper}, eventFields("third client"), 1}}).empty());
    EXPECT_EQ(server.count("POST", "account/sync"), pushes) << "nothing changed";
    EXPECT_EQ(server.records(email).size(), 2u);
    // An edit goes out under the server's spelling.
    (void)device->round({event(2, "two"), {{CloudSync::Kind::event, upper}, eventFields("edited"), 1'900'000'000'000}});
    const auto records = server.records(email);
    EXPECT_EQ(records.size(), 2u);
    EXPECT_EQ(records.at({CloudSync::Kind::event, lower}).at("title").v, CloudSync::Value::string("edited"));
    EXPECT_FALSE(deletedOnServer(server, {CloudSync::Kind::event, lower}));
}

TEST_F(AccountServiceTest, AnOlderPullPageAgainRevivesNothing)
{
    signIn();
    ASSERT_TRUE(device->round({}).empty());
    CloudSync::Cells cells;
    for (const auto& [name, value] : eventFields("elsewhere"))
        cells[name] = {value, 1'800'000'000'000};
    server.pushAs(email, {{CloudSync::Kind::event, recordID(1), cells}});
    ASSERT_EQ(device->round({}).size(), 1u);
    std::string olderPage;
    for (const auto& seen : server.seen())
        if (seen.method == "GET" && seen.target.find("account/sync?since=") != std::string::npos)
            olderPage = seen.reply;
    ASSERT_NE(olderPage.find(recordID(1)), std::string::npos);
    server.pushAs(email, {{CloudSync::Kind::event, recordID(1), {{"_deleted", {CloudSync::Value::boolean(true), 1'800'000'001'000}}}}});
    ASSERT_EQ(device->round({{{CloudSync::Kind::event, recordID(1)}, eventFields("elsewhere"), 1}}).size(), 1u);
    server.answerNextPullWith(olderPage);
    EXPECT_TRUE(device->round({}).empty()) << "the deleted record stays deleted";
    EXPECT_TRUE(device->service().shadow().isDeleted({CloudSync::Kind::event, recordID(1)}));
    EXPECT_TRUE(device->round({}).empty());
}

TEST_F(AccountServiceTest, ServerFeedValuesOutsideTheirRangeFailTheRound)
{
    signIn();
    ASSERT_TRUE(device->round(events(2)).empty());
    const auto shadowBefore = device->service().shadow();
    server.nextPullCursor(std::numeric_limits<std::int64_t>::max());
    (void)device->round(events(2));
    EXPECT_EQ(device->service().syncState(), SyncState::failed(Failure::of(Failure::Case::other)));
    EXPECT_EQ(device->service().shadow().cursor, shadowBefore.cursor);
    // A file an earlier client wrote with such a cursor pulls everything again.
    auto stored = CloudSync::toJson(device->service().shadow());
    stored["cursor"] = std::numeric_limits<std::int64_t>::max();
    std::ofstream(device->shadowFile(), std::ios::trunc) << stored.dump();
    device->open();
    EXPECT_EQ(device->service().shadow().cursor, 0);
    EXPECT_EQ(device->service().shadow().records.size(), 2u);
}

// A server that sends the same record on new pages for ever: each round stops at its allowance of
// records, keeps what it took in and says there is more; the next asks on from where it stopped.
TEST_F(AccountServiceTest, AServerThatSendsPagesForEverEndsEachRoundAtItsAllowance)
{
    constexpr int perPage = 50;
    signIn();
    ASSERT_TRUE(device->round(events(1)).empty());
    server.endlessPulls(perPage);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::int64_t cursorBefore = device->service().shadow().cursor;
        const int pullsBefore = server.count("GET", "account/sync");
        const std::size_t seenBefore = server.seen().size();
        bool answered = false;
        device->service().sync({events(1), {}, 1'800'000'000'000}, [&](auto) { answered = true; });
        // A hundred pages on the loopback: a generous wait.
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, 10 * AccountDevice::waitMilliseconds));
        device->finish();
        EXPECT_EQ(device->service().syncState().which, SyncState::Case::done);
        EXPECT_TRUE(device->service().moreToPull());
        const int pulls = server.count("GET", "account/sync") - pullsBefore;
        EXPECT_GT(pulls, 1);
        EXPECT_LE(pulls, (VeltraneUI::DataArchive::maxEntries + 1) / perPage + 2);
        EXPECT_EQ(device->service().shadow().cursor, cursorBefore + perPage * pulls);
        EXPECT_EQ(device->service().shadow().records.size(), 1u);
        const auto seen = server.seen();
        const auto first = std::find_if(seen.begin() + static_cast<std::ptrdiff_t>(seenBefore), seen.end(),
                                        [](const auto& entry) { return entry.target.find("account/sync") != std::string::npos; });
        ASSERT_NE(first, seen.end());
        EXPECT_TRUE(first->target.ends_with("since=" + std::to_string(cursorBefore))) << first->target;
    }
}

std::string fileBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// One page of `count` small events, 7 MB for 60,000.
std::string onePageOf(int count)
{
    std::string items;
    for (int index = 0; index < count; ++index) {
        items += index == 0 ? "" : ",";
        items += R"({"kind":"event","id":")" + recordID(100 + index) + R"(","seq":)" + std::to_string(100 + index)
            + R"(,"deleted":false,"fields":{"title":{"v":"t","t":5}}})";
    }
    return R"({"items":[)" + items + R"(],"cursor":)" + std::to_string(100 + count) + R"(,"more":false})";
}

// A server that never stops sending new records: every round ends at its allowance with what it took
// in stored and handed on, in tens of megabytes rather than gigabytes, the main thread taking in at
// most a slice at a time; the rounds go on until the shadow would pass what its file may hold, and
// there they fail with the cursor where the stored shadow ends. One page of more records than the
// allowance fails the round and keeps nothing of it.
TEST_F(AccountServiceTest, AnEndlessFeedEndsEachRoundAtItsAllowanceAndStopsAtTheShadowsCap)
{
    constexpr int held = 3;
    struct LimitCase {
        const char* name;
        std::function<void(AccountTestServer&)> serve;
        // The most pulls of one round, by the records known before it.
        std::function<std::int64_t(std::int64_t known)> mostPulls;
        int rounds;   // the most rounds run; a failed one ends the case
        bool endsFailed;
    };
    const std::vector<LimitCase> cases{
        {"endless pages, 100-character titles", [](AccountTestServer& s) { s.pagesForEver(200, 100); },
         [](std::int64_t known) { return (VeltraneUI::DataArchive::maxEntries + known) / 200 + 2; }, 2, false},
        // 2 MB pages of 50 records: the bytes end each round long before the records would.
        {"endless pages past the byte limit", [](AccountTestServer& s) { s.pagesForEver(50, 40'000); },
         [](std::int64_t) { return VeltraneUI::AccountService::pullBytesLimit / (50 * 40'000) + 2; }, 8, true},
        {"one page of 60,000 records", [](AccountTestServer& s) { s.answerNextPullWith(onePageOf(60'000)); },
         [](std::int64_t) { return 1; }, 1, true},
    };
    int index = 0;
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        AccountTestServer hostile;
        hostile.start();
        hostile.addAccount(email, password);
        AccountDevice one(hostile, std::filesystem::path(folder.path().toStdString()) / ("limit" + std::to_string(index++)));
        ASSERT_EQ(one.login(email, password), std::nullopt);
        ASSERT_TRUE(one.round(events(held)).empty());
        c.serve(hostile);

        // The shadow's cap ends the byte case in its third round.
        const bool refused = c.rounds == 1;
        int rounds = 0;
        while (rounds < c.rounds) {
            ++rounds;
            SCOPED_TRACE(rounds);
            const CloudSync::Shadow shadowBefore = one.service().shadow();
            const std::string fileBefore = fileBytes(one.shadowFile());
            ASSERT_FALSE(fileBefore.empty());
            const int pullsBefore = hostile.count("GET", "account/sync");
            QSignalSpy taken(&one.service(), &VeltraneUI::AccountService::pulledRecordsTaken);
            TestSupport::resetPeakResident();
            const std::size_t memoryBefore = TestSupport::peakResidentBytes();
            const auto ops = one.round(events(held));
            EXPECT_FALSE(one.service().syncing());
            EXPECT_LE(hostile.count("GET", "account/sync") - pullsBefore,
                      c.mostPulls(static_cast<std::int64_t>(shadowBefore.records.size())));
            if (memoryBefore > 0) {
                EXPECT_LT(TestSupport::peakResidentBytes(), memoryBefore + 400u * 1024 * 1024);
            }
            int largestStep = 0;
            int total = 0;
            for (const auto& step : taken) {
                largestStep = std::max(largestStep, step.at(0).toInt());
                total += step.at(0).toInt();
            }
            EXPECT_LE(largestStep, static_cast<int>(VeltraneUI::AccountService::absorbSlice));
            if (one.service().syncState().which == SyncState::Case::failed) {
                EXPECT_EQ(one.service().syncState(), SyncState::failed(Failure::of(Failure::Case::other)));
                EXPECT_FALSE(one.service().moreToPull());
                EXPECT_EQ(one.service().shadow(), shadowBefore) << "the cursor stays where the stored shadow ends";
                EXPECT_TRUE(fileBytes(one.shadowFile()) == fileBefore);
                if (refused) {
                    EXPECT_TRUE(ops.empty()) << "nothing of the page is handed on";
                    EXPECT_TRUE(taken.isEmpty()) << "refused before the main thread takes in any of it";
                }
                break;
            }
            ASSERT_FALSE(refused);
            EXPECT_EQ(one.service().syncState().which, SyncState::Case::done);
            EXPECT_TRUE(one.service().moreToPull());
            EXPECT_EQ(ops.size(), static_cast<std::size_t>(total)) << "every record taken in is handed on";
            EXPECT_EQ(one.service().shadow().records.size(), shadowBefore.records.size() + static_cast<std::size_t>(total));
            EXPECT_GT(one.service().shadow().cursor, shadowBefore.cursor);
            const auto stored = CloudSync::readShadow(nlohmann::json::parse(fileBytes(one.shadowFile())));
            ASSERT_TRUE(stored);
            EXPECT_EQ(stored->cursor, one.service().shadow().cursor);
        }
        EXPECT_EQ(one.service().syncState().which == SyncState::Case::failed, c.endsFailed);
    }
}

TEST_F(AccountServiceTest, APageIsTakenInASliceAtATime)
{
    signIn();
    server.setPageSize(2500);
    ASSERT_TRUE(device->round(events(2500)).empty());
    AccountDevice other(server, std::filesystem::path(folder.path().toStdString()) / "b", "other");
    ASSERT_EQ(other.login(email, password), std::nullopt);
    QSignalSpy taken(&other.service(), &VeltraneUI::AccountService::pulledRecordsTaken);
    EXPECT_EQ(other.round({}).size(), 2500u);
    EXPECT_EQ(other.service().syncState().which, SyncState::Case::done);
    int total = 0;
    for (const auto& step : taken) {
        EXPECT_LE(step.at(0).toInt(), static_cast<int>(VeltraneUI::AccountService::absorbSlice));
        total += step.at(0).toInt();
    }
    EXPECT_EQ(total, 2500);
    EXPECT_EQ(other.service().shadow().records.size(), 2500u);
}

TEST_F(AccountServiceTest, APullOnlyBackupKeepsLocalEditsForALaterPush)
{
    struct GraceCase {
        const char* name;
        std::int64_t theirStamp;
        const char* winner;
    };
    signIn();
    int index = 0;
    std::vector<CloudSync::Local> earlier;   // the records of the cases before
    for (const GraceCase& c : {GraceCase{"mine is newer", 1'800'000'000'000, "mine"},
                               GraceCase{"theirs is newer", 1'800'000'900'000, "theirs"}}) {
        SCOPED_TRACE(c.name);
        ++index;
        const auto with = [&earlier](const CloudSync::Local& record) {
            auto all = earlier;
            all.push_back(record);
            return all;
        };
        ASSERT_TRUE(device->round(with(event(index, "first"))).empty());
        server.setBackupState(email, "grace");
        ASSERT_EQ(device->refreshAccount(), std::nullopt);
        server.pushAs(email, {{CloudSync::Kind::event, recordID(index), {{"title", {CloudSync::Value::string("theirs"), c.theirStamp}}}}});
        const auto mine = event(index, "mine", 1'800'000'500'000);
        EXPECT_TRUE(device->round(with(mine)).empty()) << "the unpushed edit is not overwritten";
        server.setBackupState(email, "active");
        ASSERT_EQ(device->refreshAccount(), std::nullopt);
        const auto ops = device->round(with(mine));
        EXPECT_EQ(server.records(email).at({CloudSync::Kind::event, recordID(index)}).at("title").v,
                  CloudSync::Value::string(c.winner));
        EXPECT_EQ(ops.size(), std::string(c.winner) == "theirs" ? 1u : 0u);
        earlier.push_back(event(index, c.winner));
    }
}

TEST_F(AccountServiceTest, TheAnswerOnHeldDeletionsReachesEveryHeldRecord)
{
    signIn();
    ASSERT_TRUE(device->round(events(3)).empty());
    // Another computer edits one of them; this one deletes all three.
    server.pushAs(email, {{CloudSync::Kind::event, recordID(1), {{"title", {CloudSync::Value::string("edited"), 1'900'000'000'000}}}}});
    const auto ops = device->round({});
    ASSERT_EQ(device->service().heldDeletions().size(), 3u);
    EXPECT_TRUE(ops.empty()) << "a held record does not come back before the user answers";
    device->service().confirmHeldDeletions();
    (void)device->round({});
    for (int index = 0; index < 3; ++index)
        EXPECT_TRUE(deletedOnServer(server, {CloudSync::Kind::event, recordID(index)})) << index;

    // The only record, deleted while the pull fails.
    ASSERT_TRUE(device->round({event(5, "only")}).empty());
    server.failNext("GET", "account/sync", 503, "");
    EXPECT_TRUE(device->round({}).empty());
    ASSERT_EQ(device->service().heldDeletions().size(), 1u);
    device->service().confirmHeldDeletions();
    EXPECT_TRUE(device->round({}).empty());
    EXPECT_TRUE(deletedOnServer(server, {CloudSync::Kind::event, recordID(5)}));
}

TEST_F(AccountServiceTest, A401DuringThePullFailsTheRoundAsUnauthorized)
{
    signIn();
    server.failNext("GET", "account/sync", 401, "unauthorized");
    (void)device->round(events(1));
    EXPECT_FALSE(device->service().isSignedIn());
    EXPECT_EQ(device->service().syncState(), SyncState::failed(Failure::of(Failure::Case::unauthorized)));
}

TEST_F(AccountServiceTest, AWipeOrANewSignInDuringARoundLeavesTheRecordsToBePushedAgain)
{
    server.addAccount("second@example.com", password);
    struct BreakCase {
        const char* name;
        std::function<void(AccountDevice&)> interrupt;
        std::string account;
    };
    const std::vector<BreakCase> cases{
        {"wipe", [](AccountDevice& one) {
             ASSERT_EQ(one.await([&](auto done) { one.service().wipeCloud(done); }), std::nullopt);
         }, email},
        {"sign-in as another account", [](AccountDevice& one) {
             ASSERT_EQ(one.login("second@example.com", password), std::nullopt);
         }, "second@example.com"},
    };
    signIn();
    for (const BreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        server.pause("GET", "account/sync");
        bool answered = false;
        device->service().sync({events(3), {}, 1'800'000'000'000}, [&](auto) { answered = true; });
        // The push went through; the round waits for its pull.
        ASSERT_TRUE(QTest::qWaitFor([&] { return server.paused() == 1; }, AccountDevice::waitMilliseconds));
        c.interrupt(*device);
        server.release();
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AccountDevice::waitMilliseconds));
        device->finish();
        (void)device->round(events(3));
        const auto records = server.records(c.account);
        EXPECT_EQ(records.size(), 3u) << "the cloud copy holds the computer's records again";
    }
}

// Another device's records, straight into the server, stamped `stamp`.
std::vector<CloudSync::Push> madeElsewhere(int count, std::int64_t stamp)
{
    std::vector<CloudSync::Push> pushes;
    for (int index = 0; index < count; ++index) {
        CloudSync::Cells cells;
        for (const auto& [name, value] : eventFields("另一台 " + std::to_string(index)))
            cells[name] = {value, stamp};
        pushes.push_back({CloudSync::Kind::event, recordID(index), std::move(cells)});
    }
    return pushes;
}

// The app's records after it wrote `ops`.
std::vector<CloudSync::Local> heldAfter(std::span<const CloudSync::Apply> ops)
{
    std::vector<CloudSync::Local> held;
    for (const CloudSync::Apply& op : ops)
        held.push_back({op.key, op.fields, 1'800'000'000'000});
    return held;
}

TEST_F(AccountServiceTest, ARoundWhoseShadowCannotBeWrittenFailsAndPushesNothingTheFileDoesNotRemember)
{
    signIn();
    ASSERT_TRUE(device->awaitShadowOf(email));
    using Kind = VeltraneTest::DiskFault::Kind;
    const std::pair<const char*, Kind> faults[] = {{"a full disk", Kind::full}, {"a write that throws", Kind::throwing}};
    for (const auto& [name, kind] : faults) {
        SCOPED_TRACE(name);
        {
            VeltraneTest::DiskFault fault("cloud-sync-shadow.json", kind);
            EXPECT_TRUE(device->round(events(3)).empty());
            EXPECT_GE(fault.hits(), 1);
        }
        EXPECT_EQ(device->service().syncState(), SyncState::failed(Failure::of(Failure::Case::storage)));
        EXPECT_FALSE(device->service().syncing());
        EXPECT_EQ(server.count("POST", "account/sync"), 0) << "pushed before the file remembered what went out";
        EXPECT_TRUE(device->service().shadow().sent.empty());
    }
    // With the disk back the next round goes through.
    EXPECT_TRUE(device->round(events(3)).empty());
    EXPECT_EQ(device->service().syncState().which, SyncState::Case::done);
    EXPECT_EQ(server.records(email).size(), 3u);
    device->open();
    EXPECT_EQ(device->service().shadow().records.size(), 3u);
}

// Another device's records arrive and the app writes them, but the shadow cannot be stored: the
// round fails, and the next one, in the same run or after a restart, takes in what the app holds
// from the round's journal and sends none of it back as edits made here.
TEST_F(AccountServiceTest, ARoundWhoseShadowIsNotStoredIsSettledFromItsJournal)
{
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "in the same run");
        AccountTestServer own;
        own.start();
        own.addAccount(email, password);
        AccountDevice one(own, std::filesystem::path(folder.path().toStdString()) / (restart ? "restart" : "same"));
        ASSERT_EQ(one.login(email, password), std::nullopt);
        ASSERT_TRUE(one.awaitShadowOf(email));
        own.pushAs(email, madeElsewhere(5, 1'700'000'000'000));
        const std::int64_t sequence = own.sequence(email);
        const std::filesystem::path journal = VeltraneUI::AccountService::journalFile(one.shadowFile());

        std::vector<CloudSync::Apply> ops;
        {
            VeltraneTest::DiskFault fault("cloud-sync-shadow.json", VeltraneTest::DiskFault::Kind::full);
            ops = one.round({});
        }
        ASSERT_EQ(ops.size(), 5u);
        EXPECT_EQ(one.service().syncState(), SyncState::failed(Failure::of(Failure::Case::storage)));
        EXPECT_EQ(one.service().shadow().cursor, 0) << "the service holds what the file holds";
        EXPECT_TRUE(std::filesystem::exists(journal));

        if (restart)
            one.open();
        EXPECT_TRUE(one.round(heldAfter(ops)).empty());
        EXPECT_EQ(one.service().syncState().which, SyncState::Case::done);
        EXPECT_EQ(own.count("POST", "account/sync"), 0) << "what the round brought went back as edits";
        EXPECT_EQ(own.sequence(email), sequence);
        EXPECT_EQ(one.service().shadow().cursor, sequence);
        EXPECT_EQ(one.service().shadow().records.size(), 5u);
        EXPECT_FALSE(std::filesystem::exists(journal)) << "the stored shadow settles the journal";
    }
}

// The shadow of a sign-in cannot be stored, and the next round is cut short between the record files
// and its shadow: a restart, finding no shadow of the account, would set that round's journal aside
// and send back all it brought. The round stores the sign-in's shadow before anything else, or fails.
TEST_F(AccountServiceTest, ARoundStoresTheSignInsShadowBeforeItsJournal)
{
    AccountTestServer own;
    own.start();
    own.addAccount(email, password);
    AccountDevice one(own, std::filesystem::path(folder.path().toStdString()) / "unstored");
    own.pushAs(email, madeElsewhere(5, 1'700'000'000'000));
    const std::int64_t sequence = own.sequence(email);
    std::vector<CloudSync::Apply> ops;
    {
        VeltraneTest::DiskFault fault("cloud-sync-shadow.json", VeltraneTest::DiskFault::Kind::full);
        ASSERT_EQ(one.login(email, password), std::nullopt);
        ASSERT_TRUE(QTest::qWaitFor([&fault] { return fault.hits() >= 1; }, AccountDevice::waitMilliseconds));
        ops = one.round({});
    }
    EXPECT_EQ(one.service().syncState(), SyncState::failed(Failure::of(Failure::Case::storage)));

    one.open();
    (void)one.round(heldAfter(ops));
    EXPECT_EQ(one.service().syncState().which, SyncState::Case::done);
    EXPECT_EQ(own.count("POST", "account/sync"), 0) << "what the round brought went back as edits";
    EXPECT_EQ(own.sequence(email), sequence);
    EXPECT_EQ(one.service().shadow().records.size(), 5u);
}

// The app's work stopped part-way through a round's records: the round fails, and the next one takes
// in the records written and pulls the others again, pushing nothing.
TEST_F(AccountServiceTest, AnAbandonedRoundIsSettledAgainstWhatTheAppWrote)
{
    signIn();
    server.pushAs(email, madeElsewhere(4, 1'700'000'000'000));
    auto& service = device->service();
    bool answered = false;
    std::vector<CloudSync::Apply> ops;
    service.sync({{}, {}, 1'800'000'000'000}, [&](std::vector<CloudSync::Apply> result) {
        ops = std::move(result);
        answered = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AccountDevice::waitMilliseconds));
    ASSERT_EQ(ops.size(), 4u);
    bool ended = false;
    service.abandonRound(Failure::of(Failure::Case::other), [&ended] { ended = true; });
    EXPECT_TRUE(ended);
    EXPECT_EQ(service.syncState(), SyncState::failed(Failure::of(Failure::Case::other)));
    EXPECT_FALSE(service.syncing());
    EXPECT_EQ(service.shadow().cursor, 0);

    const auto again = device->round(heldAfter(std::span(ops).first(2)));
    ASSERT_EQ(again.size(), 2u);
    EXPECT_EQ(again[0].key, ops[2].key);
    EXPECT_EQ(again[1].key, ops[3].key);
    EXPECT_EQ(server.count("POST", "account/sync"), 0);
    EXPECT_EQ(device->service().shadow().cursor, server.sequence(email));
    EXPECT_EQ(device->service().shadow().records.size(), 4u);
}

// A wipe whose emptied shadow waits behind another write, then a sign-out at once: the emptied
// shadow still lands, so a sign-in to the same account after a restart starts from the wipe, and
// the records held here go up again.
TEST_F(AccountServiceTest, AWipeFollowedAtOnceByASignOutStillEmptiesTheStoredShadow)
{
    signIn();
    ASSERT_TRUE(device->round(events(3)).empty());
    ASSERT_GT(device->service().shadow().cursor, 0);
    {
        VeltraneTest::DiskFault fault("cloud-sync-shadow.json", VeltraneTest::DiskFault::Kind::waiting);
        auto& service = device->service();
        bool answered = false;
        service.sync({events(3), {}, 1'800'000'000'000}, [&answered](auto) { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AccountDevice::waitMilliseconds));
        // The round's shadow is on its way to the disk, which holds it.
        service.finishRound();
        ASSERT_TRUE(QTest::qWaitFor([&] { return fault.hits() == 1; }, AccountDevice::waitMilliseconds));
        ASSERT_EQ(device->await([&](auto done) { service.wipeCloud(done); }), std::nullopt);
        bool out = false;
        service.logout([&out] { out = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return out; }, AccountDevice::waitMilliseconds));
        fault.release();
        device->open();
    }
    const auto stored = CloudSync::readShadow(nlohmann::json::parse(fileBytes(device->shadowFile())));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->cursor, 0);
    EXPECT_TRUE(stored->records.empty());
    signIn();
    EXPECT_TRUE(device->service().shadow().records.empty());
    (void)device->round(events(3));
    std::size_t live = 0;
    for (int index = 0; index < 3; ++index)
        live += server.records(email).contains({CloudSync::Kind::event, recordID(index)})
            && !deletedOnServer(server, {CloudSync::Kind::event, recordID(index)});
    EXPECT_EQ(live, 3u) << "the cloud copy holds the computer's records again";
}

// A server of its own holding the account, for cases that each start afresh.
void startWithAccount(AccountTestServer& own)
{
    own.start();
    own.addAccount(email, password);
}

// Two rounds in a row are cut short after the first wrote its records: the second settles the
// first's journal and stores it before writing its own, so that after a restart nothing the first
// brought goes back over another device's newer edit.
TEST_F(AccountServiceTest, TwoRoundsCutShortInARowSendNothingBack)
{
    signIn();
    ASSERT_TRUE(device->awaitShadowOf(email));
    server.pushAs(email, madeElsewhere(3, 1'700'000'000'000));
    std::vector<CloudSync::Apply> first;
    {
        VeltraneTest::DiskFault fault("cloud-sync-shadow.json", VeltraneTest::DiskFault::Kind::full);
        first = device->round({});
    }
    ASSERT_EQ(first.size(), 3u);
    const CloudSync::Key renamed{CloudSync::Kind::event, recordID(0)};
    server.pushAs(email, {{renamed.kind, renamed.id, {{"title", {CloudSync::Value::string("另一台改名"), 1'750'000'000'000}}}}});
    // The second round brings the rename; the app stops before writing it.
    auto& service = device->service();
    bool answered = false;
    std::vector<CloudSync::Apply> second;
    service.sync({heldAfter(first), {}, 1'800'000'000'000}, [&](std::vector<CloudSync::Apply> result) {
        second = std::move(result);
        answered = true;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AccountDevice::waitMilliseconds));
    ASSERT_EQ(second.size(), 1u);
    service.abandonRound(Failure::of(Failure::Case::other));

    device->open();
    const int pushes = server.count("POST", "account/sync");
    const auto third = device->round(heldAfter(first));
    EXPECT_EQ(server.count("POST", "account/sync"), pushes) << "what the first round brought went back";
    EXPECT_EQ(server.records(email).at(renamed).at("title").v, CloudSync::Value::string("另一台改名"));
    ASSERT_EQ(third.size(), 1u);
    EXPECT_EQ(third[0].fields.at("title"), CloudSync::Value::string("另一台改名"));
}

// A cut-short round's journal that cannot be read is no "nothing happened": the records it wrote go
// back to the server no newer than the server's cells, so another device's edit made after the
// round's page stays, and the round ends done with the journal gone.
TEST_F(AccountServiceTest, AJournalThatCannotBeReadLosesNoOtherDevicesEdit)
{
    struct DamageCase {
        const char* name;
        std::function<std::string(const std::string&)> damage;   // the journal's bytes from its own
    };
    const std::vector<DamageCase> cases{
        {"truncated", [](const std::string& bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"empty", [](const std::string&) { return std::string(); }},
        {"not a journal", [](const std::string&) { return std::string(R"({"shadow":[],"applying":[]})"); }},
    };
    int index = 0;
    for (const DamageCase& c : cases) {
        SCOPED_TRACE(c.name);
        AccountTestServer own;
        startWithAccount(own);
        AccountDevice one(own, std::filesystem::path(folder.path().toStdString()) / ("damaged" + std::to_string(index++)));
        ASSERT_EQ(one.login(email, password), std::nullopt);
        ASSERT_TRUE(one.awaitShadowOf(email));
        own.pushAs(email, madeElsewhere(5, 1'700'000'000'000));
        std::vector<CloudSync::Apply> ops;
        {
            VeltraneTest::DiskFault fault("cloud-sync-shadow.json", VeltraneTest::DiskFault::Kind::full);
            ops = one.round({});
        }
        ASSERT_EQ(ops.size(), 5u);
        const std::filesystem::path journal = VeltraneUI::AccountService::journalFile(one.shadowFile());
        const std::string damaged = c.damage(fileBytes(journal));
        std::ofstream(journal, std::ios::binary | std::ios::trunc) << damaged;
        const CloudSync::Key renamed{CloudSync::Kind::event, recordID(2)};
        own.pushAs(email, {{renamed.kind, renamed.id, {{"title", {CloudSync::Value::string("另一台改名"), 1'750'000'000'000}}}}});

        one.open();
        const auto again = one.round(heldAfter(ops));
        EXPECT_EQ(one.service().syncState().which, SyncState::Case::done);
        const auto records = own.records(email);
        EXPECT_EQ(records.at(renamed).at("title").v, CloudSync::Value::string("另一台改名")) << "another device's edit lost";
        for (int record = 0; record < 5; ++record) {
            if (record != 2) {
                EXPECT_EQ(records.at({CloudSync::Kind::event, recordID(record)}).at("title").v,
                          CloudSync::Value::string("另一台 " + std::to_string(record)));
            }
        }
        ASSERT_EQ(again.size(), 1u);
        EXPECT_EQ(again[0].fields.at("title"), CloudSync::Value::string("另一台改名"));
        EXPECT_FALSE(std::filesystem::exists(journal));
    }
}

// A folder at the journal's place would fail every round that brings records: it is set aside
// beside it, and the round goes through.
TEST_F(AccountServiceTest, AFolderAtTheJournalsPlaceIsSetAside)
{
    signIn();
    const std::filesystem::path journal = VeltraneUI::AccountService::journalFile(device->shadowFile());
    std::filesystem::create_directories(journal / "kept");
    server.pushAs(email, madeElsewhere(2, 1'700'000'000'000));
    EXPECT_EQ(device->round({}).size(), 2u);
    EXPECT_EQ(device->service().syncState().which, SyncState::Case::done);
    EXPECT_EQ(device->service().shadow().records.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(journal));
    std::filesystem::path aside = journal;
    aside += ".set-aside";
    EXPECT_TRUE(std::filesystem::is_directory(aside / "kept")) << "what stood there is kept";
}

// A wipe whose emptied shadow cannot be written, after a round cut short: neither the shadow before
// the wipe nor that round's journal is taken up again, in the same run or after a restart, and the
// computer's records go up to the emptied cloud copy.
TEST_F(AccountServiceTest, AWipeWhoseShadowCannotBeWrittenStillSendsTheRecordsUpAgain)
{
    for (const bool restart : {false, true}) {
        SCOPED_TRACE(restart ? "after a restart" : "in the same run");
        AccountTestServer own;
        startWithAccount(own);
        AccountDevice one(own, std::filesystem::path(folder.path().toStdString()) / (restart ? "wipe-restart" : "wipe-same"));
        ASSERT_EQ(one.login(email, password), std::nullopt);
        ASSERT_TRUE(one.round(events(5)).empty());
        own.pushAs(email, {madeElsewhere(8, 1'700'000'000'000).back()});
        {
            VeltraneTest::DiskFault fault("cloud-sync-shadow.json", VeltraneTest::DiskFault::Kind::full);
            ASSERT_EQ(one.round(events(5)).size(), 1u);
            ASSERT_TRUE(std::filesystem::exists(VeltraneUI::AccountService::journalFile(one.shadowFile())));
            ASSERT_EQ(one.await([&](auto done) { one.service().wipeCloud(done); }), std::nullopt);
            // The round's shadow, then the wipe's.
            ASSERT_TRUE(QTest::qWaitFor([&] { return fault.hits() >= 2; }, AccountDevice::waitMilliseconds));
        }
        if (restart)
            one.open();
        (void)one.round(events(5));
        const auto records = own.records(email);
        int live = 0;
        for (int record = 0; record < 5; ++record) {
            const CloudSync::Key key{CloudSync::Kind::event, recordID(record)};
            live += records.contains(key) && !deletedOnServer(own, key);
        }
        EXPECT_EQ(live, 5) << "the cloud copy holds the computer's records again";
    }
}

} // namespace

namespace {

// The server takes a change but its answer is lost; the user sets the field back before the next
// round. The server may hold the change, so the value set back goes out, stamped past what was sent
// (here the record's own stamp is older than that), also after a restart.
TEST_F(AccountServiceTest, AFieldSetBackAfterALostAnswerIsSentAgain)
{
    struct RevertCase {
        const char* name;
        bool restart;
    };
    int index = 30;
    for (const RevertCase& c : {RevertCase{"in the same run", false}, RevertCase{"after a restart", true}}) {
        SCOPED_TRACE(c.name);
        ++index;
        AccountDevice one(server, std::filesystem::path(folder.path().toStdString()) / std::to_string(index),
                          "revert-" + std::to_string(index));
        ASSERT_EQ(one.login(email, password), std::nullopt);
        const CloudSync::Key key{CloudSync::Kind::event, recordID(index)};
        const auto title = [&] { return server.records(email).at(key).at("title").v; };
        (void)one.round({event(index, "原來的")});
        ASSERT_EQ(title(), CloudSync::Value::string("原來的"));

        server.loseNextPushReply();
        (void)one.round({event(index, "改過的", 1'700'000'100'000)});
        ASSERT_EQ(one.service().syncState().which, SyncState::Case::failed);
        ASSERT_EQ(title(), CloudSync::Value::string("改過的")) << "the server took the change";
        if (c.restart)
            one.open();

        (void)one.round({event(index, "原來的")});
        EXPECT_EQ(one.service().syncState().which, SyncState::Case::done);
        EXPECT_EQ(title(), CloudSync::Value::string("原來的"));
        EXPECT_TRUE(one.service().shadow().sentCells.empty()) << "forgotten once the answer is recorded";
        const std::int64_t sequence = server.sequence(email);
        EXPECT_TRUE(one.round({event(index, "原來的")}).empty());
        EXPECT_EQ(server.sequence(email), sequence) << "nothing left to send";
    }
}

// An edit whose round fails before it goes out, the shadow not written, is not remembered as sent:
// set back, it sends nothing.
TEST_F(AccountServiceTest, AnEditThatNeverWentOutIsNotRememberedAsSent)
{
    signIn();
    (void)device->round({event(1, "原來的")});
    const int pushes = server.count("POST", "account/sync");
    {
        VeltraneTest::DiskFault fault("cloud-sync-shadow.json", VeltraneTest::DiskFault::Kind::full);
        (void)device->round({event(1, "改過的", 1'700'000'100'000)});
        EXPECT_GE(fault.hits(), 1);
    }
    EXPECT_EQ(device->service().syncState(), SyncState::failed(Failure::of(Failure::Case::storage)));
    EXPECT_EQ(server.count("POST", "account/sync"), pushes);
    EXPECT_TRUE(device->service().shadow().sentCells.empty());
    (void)device->round({event(1, "原來的")});
    EXPECT_EQ(device->service().syncState().which, SyncState::Case::done);
    EXPECT_EQ(server.count("POST", "account/sync"), pushes);
}

} // namespace

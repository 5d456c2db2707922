// The device credential in a real keyring on a private session bus, and the client over it: a locked
// or missing keyring never leads to a new registration.
#include "Online/DeviceCredentialStore.h"
#include "Online/OnlineService.h"

#include "DeviceApiServer.h"
#include "PrivateKeyring.h"
#include "testing/TestWaits.h"

#include <Platform/SecretStore.h>

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VeltraneTesting::PrivateKeyring;
using VeltraneUI::CredentialLoad;
using VeltraneUI::DeviceCredential;
using VeltraneUI::SecretCredentialStore;

CredentialLoad loaded(SecretCredentialStore& store)
{
    std::optional<CredentialLoad> result;
    store.load([&](CredentialLoad load) { result = std::move(load); });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, VeltraneTesting::answerLimitMs));
    return result.value_or(CredentialLoad{});
}

bool answered(const std::function<void(std::function<void(bool)>)>& call)
{
    std::optional<bool> result;
    call([&](bool ok) { result = ok; });
    EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, VeltraneTesting::answerLimitMs));
    return result.value_or(false);
}

TEST(SecretCredentialStore, savesReplacesReadsAndDeletes)
{
    const PrivateKeyring keyring(true);
    if (keyring.skipReason())
        GTEST_SKIP() << keyring.skipReason();
    SecretCredentialStore store("app.veltrane.online.test");
    EXPECT_EQ(loaded(store).lookup, CredentialLoad::Lookup::absent);
    const DeviceCredential first{"c1", "VT-1", "secret-1"};
    const DeviceCredential second{"c2", "VT-2", "secret-2"};
    EXPECT_TRUE(answered([&](auto done) { store.save(first, done); }));
    EXPECT_TRUE(answered([&](auto done) { store.save(second, done); }));
    const CredentialLoad read = loaded(store);
    EXPECT_EQ(read.lookup, CredentialLoad::Lookup::found);
    EXPECT_EQ(read.credential, second);
    EXPECT_EQ(keyring.itemCount(QStringLiteral("app.veltrane.online.test"), QStringLiteral("device-credential")), 1);
    EXPECT_TRUE(answered([&](auto done) { store.remove(done); }));
    EXPECT_EQ(loaded(store).lookup, CredentialLoad::Lookup::absent);
}

TEST(SecretCredentialStore, aLockedKeyringIsUnavailableAndTheClientDoesNotRegister)
{
    const PrivateKeyring keyring(true);
    if (keyring.skipReason())
        GTEST_SKIP() << keyring.skipReason();
    SecretCredentialStore store("app.veltrane.online.test");
    ASSERT_TRUE(answered([&](auto done) { store.save({"c1", "VT-1", "s"}, done); }));
    ASSERT_TRUE(keyring.lockEverything());
    EXPECT_EQ(loaded(store).lookup, CredentialLoad::Lookup::unavailable);
    EXPECT_FALSE(answered([&](auto done) { store.save({"c2", "VT-2", "s"}, done); }));

    VeltraneTesting::DeviceApiServer server;
    ASSERT_TRUE(server.start());
    QTemporaryDir folder;
    Platform::NetworkHttpTransport transport;
    VeltraneUI::OnlineService online(server.baseURL(), transport, store,
                                     Platform::Defaults(std::filesystem::path(folder.path().toStdString()) / "d.json"),
                                     [] { return 0.0; });
    bool done = false;
    online.sync(true, {}, true, [&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
    EXPECT_TRUE(server.log().empty());
    EXPECT_TRUE(online.credentialsUnavailable());
    EXPECT_FALSE(online.displayCode());
}

// An item in the keyring that breaks the credential rule (written by an earlier version or another
// program) is none: the client registers again, and the new credential replaces it.
TEST(SecretCredentialStore, anItemThatBreaksTheRuleIsReplacedByANewRegistration)
{
    const PrivateKeyring keyring(true);
    if (keyring.skipReason())
        GTEST_SKIP() << keyring.skipReason();
    const std::pair<const char*, std::string> items[] = {
        {"a 200,000-byte secret", R"({"code":"dev9","display_code":"VT-9","secret":")" + std::string(200'000, 's') + R"("})"},
        {"a line break in the code", R"({"code":"dev9\r\nX-Injected: 1","display_code":"VT-9","secret":"s"})"},
    };
    for (const auto& [name, item] : items) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Platform::SecretStore("app.veltrane.online.test", SecretCredentialStore::account).save(item, "test"));
        SecretCredentialStore store("app.veltrane.online.test");
        VeltraneTesting::DeviceApiServer server;
        ASSERT_TRUE(server.start());
        QTemporaryDir folder;
        Platform::NetworkHttpTransport transport;
        VeltraneUI::OnlineService online(server.baseURL(), transport, store,
                                         Platform::Defaults(std::filesystem::path(folder.path().toStdString()) / "d.json"),
                                         [] { return 0.0; });
        bool done = false;
        online.sync(true, {}, true, [&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(server.log("devices/register").size(), 1U);
        EXPECT_TRUE(server.log("devices/heartbeat").empty());
        EXPECT_EQ(online.displayCode(), "VT-1001");
        EXPECT_EQ(loaded(store).credential, (DeviceCredential{"dev1", "VT-1001", "s3cr3t-1"}));
    }
}

TEST(SecretCredentialStore, noSecretServiceIsUnavailable)
{
    const PrivateKeyring bareBus(false);
    if (bareBus.skipReason())
        GTEST_SKIP() << bareBus.skipReason();
    SecretCredentialStore store("app.veltrane.online.test");
    EXPECT_EQ(loaded(store).lookup, CredentialLoad::Lookup::unavailable);
    EXPECT_FALSE(answered([&](auto done) { store.save({"c", "d", "s"}, done); }));
}

} // namespace

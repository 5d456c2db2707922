#include "Platform/SecretStore.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusReply>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <cstdlib>

#include "PrivateKeyring.h"

namespace {

using Platform::SecretLookup;
using VeltraneTesting::PrivateKeyring;

TEST(SecretStore, savesReplacesReadsAndRemovesOneItem)
{
    const PrivateKeyring keyring(true);
    if (keyring.skipReason())
        GTEST_SKIP() << keyring.skipReason();
    const Platform::SecretStore store("app.veltrane", "device-credential");
    const Platform::SecretStore other("app.veltrane", "session");

    EXPECT_EQ(store.read().lookup, SecretLookup::absent);
    ASSERT_TRUE(store.save(R"({"code":"c1"})", "Veltrane device"));
    ASSERT_TRUE(other.save("token", "Veltrane session"));
    ASSERT_TRUE(store.save(R"({"code":"c2"})", "Veltrane device"));

    const Platform::SecretRead read = store.read();
    EXPECT_EQ(read.lookup, SecretLookup::found);
    EXPECT_EQ(read.secret, R"({"code":"c2"})");
    EXPECT_EQ(keyring.itemCount(QStringLiteral("app.veltrane"), QStringLiteral("device-credential")), 1);
    EXPECT_EQ(other.read().secret, "token");

    EXPECT_TRUE(store.remove());
    EXPECT_EQ(store.read().lookup, SecretLookup::absent);
    EXPECT_TRUE(store.remove());
    EXPECT_EQ(other.read().lookup, SecretLookup::found);
}

TEST(SecretStore, aLockedCollectionIsUnavailableAndKeepsItsSecret)
{
    const PrivateKeyring keyring(true);
    if (keyring.skipReason())
        GTEST_SKIP() << keyring.skipReason();
    const Platform::SecretStore store("app.veltrane", "device-credential");
    ASSERT_TRUE(store.save("first", "Veltrane device"));
    ASSERT_TRUE(keyring.lockEverything());

    EXPECT_EQ(store.read().lookup, SecretLookup::unavailable);
    EXPECT_FALSE(store.save("second", "Veltrane device"));
    EXPECT_EQ(keyring.itemCount(QStringLiteral("app.veltrane"), QStringLiteral("device-credential")), 1);
}

TEST(SecretStore, noSecretServiceIsUnavailableNeverAbsent)
{
    const PrivateKeyring bareBus(false);
    if (bareBus.skipReason())
        GTEST_SKIP() << bareBus.skipReason();
    const Platform::SecretStore store("app.veltrane", "device-credential");
    EXPECT_EQ(store.read().lookup, SecretLookup::unavailable);
    EXPECT_FALSE(store.save("x", "Veltrane device"));
}

} // namespace

#include "Notifications/HostPushRegistrar.h"

#include "Notifications/NotificationScheduler.h"
#include "support/MemoryCenter.h"
#include "testing/TestWaits.h"

#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using Platform::NotificationAuthorizationStatus;

struct PermissionCase {
    const char* name;
    NotificationAuthorizationStatus status;
    bool answer;
    bool expected;
    int expectedPrompts;
};

TEST(HostPushRegistrarTest, permissionComesFromTheScheduler)
{
    const PermissionCase cases[] = {
        {"undeterminedAllowed", NotificationAuthorizationStatus::notDetermined, true, true, 1},
        {"undeterminedRefused", NotificationAuthorizationStatus::notDetermined, false, false, 1},
        {"alreadyDenied", NotificationAuthorizationStatus::denied, true, false, 0},
    };
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationsTesting::MemoryCenter center;
        center.status = c.status;
        center.promptAnswer = c.answer;
        VeltraneUI::NotificationScheduler scheduler(center);
        VeltraneUI::HostPushRegistrar registrar(scheduler);
        std::optional<bool> allowed;
        registrar.requestPermission([&](bool result) { allowed = result; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return allowed.has_value(); }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(*allowed, c.expected);
        EXPECT_EQ(center.prompts, c.expectedPrompts);

        center.resetCounts();
        registrar.registerForPushes();
        EXPECT_EQ(center.listings, 0);
        EXPECT_TRUE(center.added.empty());
    }
}

TEST(HostPushRegistrarTest, tokenBoxStartsEmptyAndInboxCacheSitsInTheDataFolder)
{
    VeltraneUI::PushTokenBox box;
    EXPECT_EQ(box.token(), std::nullopt);
    const auto file = VeltraneUI::inboxCacheFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->filename(), "inbox.json");
    EXPECT_EQ(file->parent_path(), std::filesystem::path(std::getenv("XDG_DATA_HOME")) / "veltrane");
}

} // namespace

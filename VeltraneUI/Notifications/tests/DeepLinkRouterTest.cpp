#include "Notifications/DeepLinkRouter.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <optional>

namespace {

using VeltraneUI::DeepLink;
using VeltraneUI::DeepLinkRouter;

const QUuid teaEvent = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));

struct ClickCase {
    const char* name;
    nlohmann::json userInfo;
    std::optional<DeepLink> expectedLink;
    std::optional<std::int64_t> expectedInbox;
};

TEST(DeepLinkRouterTest, clickRecordsTheDestination)
{
    const ClickCase cases[] = {
        {"reminderDay", {{"veltrane.link", "veltrane://day/2026-01-29"}, {"fp", "x"}}, DeepLink::day({2026, 1, 29}), std::nullopt},
        {"eventOccurrence", {{"veltrane.link", "veltrane://event/6F9619FF-8B86-D011-B42D-00C04FC964FF?on=2026-01-10"}},
         DeepLink::event(teaEvent, VeltraneUI::CivilDate{2026, 1, 10}), std::nullopt},
        {"noLinkKey", {{"fp", "x"}}, std::nullopt, std::nullopt},
        {"linkNotText", {{"veltrane.link", 42}}, std::nullopt, std::nullopt},
        {"otherScheme", {{"veltrane.link", "https://example.com/day/2026-01-29"}}, std::nullopt, std::nullopt},
        {"shellText", {{"veltrane.link", "veltrane://day/2026-01-29; rm -rf ~"}}, std::nullopt, std::nullopt},
        {"inboxWins", {{"nid", 42}, {"veltrane.link", "veltrane://day/2026-01-29"}}, std::nullopt, 42},
        {"inboxAsText", {{"nid", "-7"}}, std::nullopt, -7},
        {"inboxNotANumber", {{"nid", "4x"}}, std::nullopt, std::nullopt},
        {"notAnObject", nlohmann::json::array({1, 2}), std::nullopt, std::nullopt},
    };
    for (const ClickCase& c : cases) {
        SCOPED_TRACE(c.name);
        DeepLinkRouter router;
        bool completed = false;
        router.didReceive(c.userInfo, [&] { completed = true; });
        EXPECT_TRUE(completed);
        EXPECT_EQ(router.pending(), c.expectedLink);
        EXPECT_EQ(router.pendingInbox(), c.expectedInbox);
    }
}

TEST(DeepLinkRouterTest, secondClickReplacesTheFirst)
{
    DeepLinkRouter router;
    QSignalSpy changes(&router, &DeepLinkRouter::pendingChanged);
    router.didReceive({{"veltrane.link", "veltrane://day/2026-01-29"}});
    router.didReceive({{"veltrane.link", "veltrane://day/2026-02-03"}});
    EXPECT_EQ(router.pending(), DeepLink::day({2026, 2, 3}));
    EXPECT_EQ(changes.count(), 2);
}

TEST(DeepLinkRouterTest, arrivalsInFrontCountOnlyInboxNotifications)
{
    DeepLinkRouter router;
    std::optional<std::int64_t> options;
    router.willPresent({{"nid", 42}}, [&](std::int64_t shown) { options = shown; });
    EXPECT_EQ(router.remoteArrived(), 1);
    EXPECT_EQ(options, DeepLinkRouter::presentationBannerListSound);
    options.reset();
    router.willPresent({{"veltrane.link", "veltrane://day/2026-01-29"}}, [&](std::int64_t shown) { options = shown; });
    EXPECT_EQ(router.remoteArrived(), 1);
    EXPECT_EQ(options, 26);
}

TEST(DeepLinkRouterTest, argumentsOpenTheirLastLink)
{
    DeepLinkRouter router;
    router.routeArguments({"--", "veltrane://day/2026-01-29", "--help", "veltrane://day/2026-02-03"});
    EXPECT_EQ(router.pending(), DeepLink::day({2026, 2, 3}));
    DeepLinkRouter untouched;
    untouched.routeArguments({"--", "day/2026-01-29"});
    EXPECT_EQ(untouched.pending(), std::nullopt);
}

} // namespace

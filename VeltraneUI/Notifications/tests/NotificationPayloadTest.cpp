#include "Notifications/NotificationPayload.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

using VeltraneUI::DeepLink;
using VeltraneUI::FireComponents;
using VeltraneUI::NotificationPayload;

struct FingerprintCase {
    const char* name;
    NotificationPayload payload;
    std::string expected;
};

TEST(NotificationPayloadTest, fingerprintJoinsTheFourParts)
{
    const FingerprintCase cases[] = {
        {"dayLink",
         {.id = "reminder:X#2026-1-29", .title = "Tea", .body = "就是今天 · 2026-01-29", .fire = {2026, 1, 29, 9, 0},
          .link = DeepLink::day({2026, 1, 29})},
         "Tea\x1f就是今天 · 2026-01-29\x1f" "2026-1-29 9:0\x1fveltrane://day/2026-01-29"},
        {"noLeadingZeros",
         {.id = "x", .title = "T", .body = "B", .fire = {2026, 1, 26, 9, 5}, .link = std::nullopt},
         "T\x1f" "B\x1f" "2026-1-26 9:5\x1f"},
        {"emptyTitle",
         {.id = "x", .title = "", .body = "", .fire = {2026, 12, 31, 23, 59}, .link = std::nullopt},
         "\x1f\x1f" "2026-12-31 23:59\x1f"},
    };
    for (const FingerprintCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.payload.fingerprint(), c.expected);
    }
}

TEST(NotificationPayloadTest, identifierIsNotPartOfTheFingerprint)
{
    NotificationPayload first{.id = "a", .title = "Tea", .body = "b", .fire = {2026, 1, 1, 9, 0}, .link = std::nullopt};
    NotificationPayload second = first;
    second.id = "b";
    EXPECT_EQ(first.fingerprint(), second.fingerprint());
}

TEST(NotificationPayloadTest, requestCarriesFingerprintAndLink)
{
    const NotificationPayload withLink{.id = "event-1", .title = "Tea", .body = "10:00", .fire = {2026, 3, 7, 9, 30},
                                       .link = DeepLink::day({2026, 3, 7})};
    const Platform::NotificationRequest request = withLink.request();
    EXPECT_EQ(request.identifier, "event-1");
    EXPECT_EQ(request.title, "Tea");
    EXPECT_EQ(request.body, "10:00");
    EXPECT_EQ(request.trigger, (Platform::NotificationTrigger{2026, 3, 7, 9, 30}));
    EXPECT_EQ(request.userInfo.at("fp"), withLink.fingerprint());
    EXPECT_EQ(request.userInfo.at("veltrane.link"), "veltrane://day/2026-03-07");
    EXPECT_EQ(request.userInfo.size(), 2U);

    NotificationPayload withoutLink = withLink;
    withoutLink.link.reset();
    EXPECT_FALSE(withoutLink.request().userInfo.contains("veltrane.link"));
}

} // namespace

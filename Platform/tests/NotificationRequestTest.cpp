#include "Platform/NotificationRequest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Platform::NotificationRequest;

NotificationRequest sampleRequest()
{
    NotificationRequest request{.identifier = "reminder:X#2026-1-29", .title = "Tea <i>", .body = "就是今天 · 2026-01-29",
                                .trigger = {2026, 1, 29, 9, 0}};
    request.userInfo["fp"] = "Tea\x1f...";
    request.userInfo["veltrane.link"] = "veltrane://day/2026-01-29";
    request.userInfo["nid"] = 42;
    return request;
}

TEST(NotificationRequestTest, roundTripsThroughJson)
{
    const NotificationRequest request = sampleRequest();
    EXPECT_EQ(Platform::notificationRequestFromJson(Platform::toJson(request)), request);
}

struct MalformedRequestCase {
    const char* name;
    const char* pointer;   // the field to replace
    nlohmann::json value;
};

TEST(NotificationRequestTest, malformedRequestsAreRefused)
{
    const MalformedRequestCase cases[] = {
        {"emptyIdentifier", "/identifier", ""},
        {"identifierNotText", "/identifier", 5},
        {"longIdentifier", "/identifier", std::string(Platform::maxNotificationIdentifierBytes + 1, 'x')},
        {"titleNotText", "/title", nullptr},
        {"longBody", "/body", std::string(Platform::maxNotificationTextBytes + 1, 'x')},
        {"brokenUtf8", "/body", std::string("\xff\xfe")},
        {"userInfoNotObject", "/userInfo", nlohmann::json::array()},
        {"userInfoTooLarge", "/userInfo/big", std::string(Platform::maxNotificationUserInfoBytes, 'x')},
        {"monthThirteen", "/trigger/month", 13},
        {"dayZero", "/trigger/day", 0},
        {"hourTwentyFour", "/trigger/hour", 24},
        {"minuteNegative", "/trigger/minute", -1},
        {"yearHuge", "/trigger/year", 18446744073709551615ULL},
        {"minuteAsFraction", "/trigger/minute", 1.5},
        {"minuteAsText", "/trigger/minute", "5"},
        {"triggerMissing", "/trigger", nullptr},
    };
    for (const MalformedRequestCase& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json value = Platform::toJson(sampleRequest());
        value[nlohmann::json::json_pointer(c.pointer)] = c.value;
        EXPECT_EQ(Platform::notificationRequestFromJson(value), std::nullopt);
    }
    EXPECT_EQ(Platform::notificationRequestFromJson("text"), std::nullopt);
}

} // namespace

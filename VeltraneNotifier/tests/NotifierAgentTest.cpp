#include "NotifierAgent.h"

#include "support/NotifierFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using NotifierTesting::FakeClock;
using NotifierTesting::reminderRequest;
using NotifierTesting::wallInstant;
using NotifierTesting::wallTime;
using Platform::NotificationAuthorizationStatus;
using VeltraneNotifier::NotifierAgent;

constexpr std::int64_t taipeiOffset = 8 * 3600;
constexpr std::int64_t minute = 60;
const std::int64_t morning = wallInstant({2026, 1, 29, 8, 0}, taipeiOffset);

std::vector<std::string> identifiers(const std::vector<Platform::NotificationRequest>& requests)
{
    std::vector<std::string> result;
    for (const Platform::NotificationRequest& request : requests)
        result.push_back(request.identifier);
    return result;
}

FakeClock clockAt(std::int64_t seconds)
{
    FakeClock clock;
    clock.seconds = seconds;
    return clock;
}

class NotifierAgentTest : public ::testing::Test {
protected:
    std::unique_ptr<NotifierAgent> start(bool serverPresent = true)
    {
        return std::make_unique<NotifierAgent>(NotifierAgent::Parts{
            .storeFile = file,
            .clock = &clock,
            .deliver = [this](const Platform::NotificationRequest& request) { delivered.push_back(request.identifier); },
            .serverPresent = [serverPresent] { return serverPresent; },
        });
    }

    // A request ringing `minutesAhead` minutes after the clock's present time.
    Platform::NotificationRequest ringingIn(const std::string& identifier, std::int64_t minutesAhead) const
    {
        return reminderRequest(identifier, wallTime(clock.seconds + minutesAhead * minute, taipeiOffset));
    }

    QTemporaryDir folder;
    fs::path file = fs::path(folder.path().toStdString()) / "notifications.json";
    FakeClock clock = clockAt(morning);
    std::vector<std::string> delivered;
};

struct TimingCase {
    const char* name;
    std::int64_t minutesAhead;   // of the request when added
    std::int64_t minutesPassed;  // before the agent looks again
    bool expectRings;
    bool expectPending;
};

TEST_F(NotifierAgentTest, ringsOnTimeOrLessThanAnHourLateAndOnlyOnce)
{
    const TimingCase cases[] = {
        {"addedAfterItsTime", -1, 0, false, false},
        {"addedAtItsTime", 0, 0, false, false},
        {"notYet", 5, 4, false, true},
        {"onTime", 5, 5, true, false},
        {"lateUnderAnHour", 5, 5 + 59, true, false},
        {"anHourLate", 5, 5 + 60, false, false},
        {"daysLate", 5, 3 * 24 * 60, false, false},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        delivered.clear();
        clock.seconds = morning;
        const auto agent = start();
        agent->setAuthorization(true);
        ASSERT_TRUE(agent->add(ringingIn("reminder:tea", c.minutesAhead)));
        clock.seconds += c.minutesPassed * minute;
        agent->recheck();
        agent->recheck();
        EXPECT_EQ(delivered, c.expectRings ? std::vector<std::string>{"reminder:tea"} : std::vector<std::string>{});
        EXPECT_EQ(agent->pendingRequests().size(), c.expectPending ? 1U : 0U);
        EXPECT_EQ(VeltraneNotifier::PendingStore(file).load().requests.size(), c.expectPending ? 1U : 0U);
    }
}

TEST_F(NotifierAgentTest, requestsDueWhileStoppedFollowTheSameRule)
{
    {
        const auto agent = start();
        agent->setAuthorization(true);
        ASSERT_TRUE(agent->add(ringingIn("reminder:late", 10)));
        ASSERT_TRUE(agent->add(ringingIn("reminder:tooLate", 5)));
        ASSERT_TRUE(agent->add(ringingIn("reminder:ahead", 120)));
    }
    clock.seconds += 69 * minute;   // 59 minutes after the first, 64 after the second
    const auto agent = start();
    EXPECT_EQ(delivered, std::vector<std::string>{"reminder:late"});
    EXPECT_EQ(identifiers(agent->pendingRequests()), std::vector<std::string>{"reminder:ahead"});
}

TEST_F(NotifierAgentTest, timerWaitsForTheEarliestAndFollowsTheZone)
{
    clock.seconds = wallInstant({2026, 1, 29, 7, 0}, taipeiOffset);
    const auto agent = start();
    EXPECT_EQ(agent->nextDueInstant(), std::nullopt);
    ASSERT_TRUE(agent->add(reminderRequest("reminder:b", {2026, 1, 29, 10, 0})));
    ASSERT_TRUE(agent->add(reminderRequest("reminder:a", {2026, 1, 29, 9, 0})));
    EXPECT_EQ(agent->nextDueInstant(), wallInstant({2026, 1, 29, 9, 0}, taipeiOffset));

    clock.setOffset(9 * 3600);   // the machine moved one zone east: 09:00 comes an hour sooner
    agent->recheck();
    EXPECT_EQ(agent->nextDueInstant(), wallInstant({2026, 1, 29, 9, 0}, 9 * 3600));

    agent->remove({"reminder:a", "reminder:unknown"});
    EXPECT_EQ(agent->nextDueInstant(), wallInstant({2026, 1, 29, 10, 0}, 9 * 3600));
}

TEST_F(NotifierAgentTest, replacementKeepsItsPlaceInTheListing)
{
    const auto agent = start();
    ASSERT_TRUE(agent->add(ringingIn("reminder:a", 10)));
    ASSERT_TRUE(agent->add(ringingIn("reminder:b", 20)));
    Platform::NotificationRequest renamed = ringingIn("reminder:a", 30);
    renamed.title = "Green tea";
    ASSERT_TRUE(agent->add(renamed));
    const auto pending = agent->pendingRequests();
    EXPECT_EQ(identifiers(pending), (std::vector<std::string>{"reminder:a", "reminder:b"}));
    EXPECT_EQ(pending.front().title, "Green tea");
    // A replacement that is already past its time withdraws the request.
    ASSERT_TRUE(agent->add(ringingIn("reminder:b", -1)));
    EXPECT_EQ(identifiers(agent->pendingRequests()), std::vector<std::string>{"reminder:a"});
}

struct AuthorizationCase {
    const char* name;
    bool serverPresent;
    std::optional<bool> answer;
    NotificationAuthorizationStatus expected;
    bool expectRings;
};

TEST_F(NotifierAgentTest, ringsOnlyWithPermissionAndReportsDeniedWithoutAServer)
{
    const AuthorizationCase cases[] = {
        {"notAsked", true, std::nullopt, NotificationAuthorizationStatus::notDetermined, false},
        {"allowed", true, true, NotificationAuthorizationStatus::authorized, true},
        {"refused", true, false, NotificationAuthorizationStatus::denied, false},
        {"noServerNow", false, true, NotificationAuthorizationStatus::denied, true},   // the answer stands; the server may come back
    };
    for (const AuthorizationCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(file);
        delivered.clear();
        clock.seconds = morning;
        const auto agent = start(c.serverPresent);
        if (c.answer)
            agent->setAuthorization(*c.answer);
        EXPECT_EQ(agent->authorizationStatus(), c.expected);
        ASSERT_TRUE(agent->add(ringingIn("reminder:tea", 1)));
        clock.seconds += minute;
        agent->recheck();
        EXPECT_EQ(delivered.size(), c.expectRings ? 1U : 0U);
        EXPECT_TRUE(agent->pendingRequests().empty());   // due and gone, shown or not
    }
}

} // namespace

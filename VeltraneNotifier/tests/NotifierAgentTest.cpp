#include "NotifierAgent.h"

#include "support/NotifierFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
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
using AddOutcomes = std::deque<NotifierAgent::AddOutcome>;   // steps keep references into it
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
            .deliver =
                [this](const Platform::NotificationRequest& request, std::function<void(bool)> done) {
                    delivered.push_back(request.identifier);
                    if (serverAnswers)
                        done(serverTakes);
                    else
                        unanswered.push_back(std::move(done));
                },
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
    bool serverAnswers = true;   // at once; else the answers wait in `unanswered`
    bool serverTakes = true;
    std::vector<std::function<void(bool)>> unanswered;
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
        {"noServerNow", false, true, NotificationAuthorizationStatus::authorized, true},   // the answer stands; the server may come back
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

// The server does not answer at once, or refuses: the request stays in the file until it is taken,
// is shown once meanwhile, and is tried again within the hour.
TEST_F(NotifierAgentTest, aRequestLeavesOnlyOnceTheServerTookIt)
{
    serverAnswers = false;
    const auto agent = start();
    agent->setAuthorization(true);
    ASSERT_TRUE(agent->add(ringingIn("reminder:tea", 1)));
    clock.seconds += minute;
    agent->recheck();
    agent->recheck();
    EXPECT_EQ(delivered.size(), 1U);   // handed over once, while the answer is awaited
    EXPECT_EQ(VeltraneNotifier::PendingStore(file).load().requests.size(), 1U);

    std::exchange(unanswered, {}).front()(false);   // refused: kept for another try
    agent->recheck();
    EXPECT_EQ(delivered.size(), 1U);
    EXPECT_EQ(VeltraneNotifier::PendingStore(file).load().requests.size(), 1U);
    clock.seconds += NotifierAgent::retryDelaySeconds;
    agent->recheck();
    ASSERT_EQ(delivered.size(), 2U);

    std::exchange(unanswered, {}).front()(true);
    EXPECT_TRUE(agent->pendingRequests().empty());
    EXPECT_TRUE(VeltraneNotifier::PendingStore(file).load().requests.empty());
    agent->recheck();
    EXPECT_EQ(delivered.size(), 2U);
}

TEST_F(NotifierAgentTest, aDeliveryThatKeepsFailingIsDroppedAfterTheHour)
{
    serverAnswers = true;
    serverTakes = false;
    const auto agent = start();
    agent->setAuthorization(true);
    ASSERT_TRUE(agent->add(ringingIn("reminder:tea", 1)));
    clock.seconds += minute;
    for (int tries = 0; tries < 100 && !agent->pendingRequests().empty(); ++tries) {
        agent->recheck();
        clock.seconds += NotifierAgent::retryDelaySeconds;
    }
    EXPECT_EQ(delivered.size(), static_cast<std::size_t>(NotifierAgent::lateDeliveryLimitSeconds / NotifierAgent::retryDelaySeconds));
    EXPECT_TRUE(VeltraneNotifier::PendingStore(file).load().requests.empty());
}

// The file cannot be written (a folder stands where its lock goes): the request rings once and the
// agent waits longer after each failed write instead of trying again at once.
TEST_F(NotifierAgentTest, aFileThatCannotBeWrittenIsTriedAgainWithBackoff)
{
    const auto agent = start();
    agent->setAuthorization(true);
    ASSERT_TRUE(agent->add(ringingIn("reminder:tea", 1)));
    const fs::path lock = file.parent_path() / ".notifications.json.lock";
    fs::remove(lock);
    fs::create_directory(lock);
    clock.seconds += minute;
    agent->recheck();
    EXPECT_EQ(delivered.size(), 1U);
    EXPECT_EQ(agent->writeBackoffSeconds(), 5);
    for (int turn = 0; turn < 100; ++turn)
        agent->recheck();   // no write is tried before the wait is over
    EXPECT_EQ(agent->writeBackoffSeconds(), 5);
    clock.seconds += 5;
    agent->recheck();
    EXPECT_EQ(agent->writeBackoffSeconds(), 10);
    EXPECT_EQ(delivered.size(), 1U);

    fs::remove(lock);
    clock.seconds += 10;
    agent->recheck();
    EXPECT_EQ(agent->writeBackoffSeconds(), 0);
    EXPECT_TRUE(VeltraneNotifier::PendingStore(file).load().requests.empty());
    EXPECT_EQ(delivered.size(), 1U);
}

TEST_F(NotifierAgentTest, eachProgramSeesAndChangesOnlyItsOwnRequests)
{
    using Outcome = NotifierAgent::AddOutcome;
    const auto agent = start();
    const std::string other = "/usr/bin/other";
    EXPECT_EQ(agent->add(ringingIn("reminder:a", 10), std::string()), Outcome::added);
    EXPECT_EQ(agent->add(ringingIn("other:b", 10), other), Outcome::added);
    EXPECT_EQ(identifiers(agent->pendingRequests(std::string())), std::vector<std::string>{"reminder:a"});
    EXPECT_EQ(identifiers(agent->pendingRequests(other)), std::vector<std::string>{"other:b"});
    EXPECT_EQ(agent->add(ringingIn("reminder:a", 20), other), Outcome::ownedByAnother);
    agent->remove({"reminder:a"}, other);
    EXPECT_EQ(agent->pendingRequests().size(), 2U);
    agent->remove({"other:b"});
    EXPECT_EQ(agent->pendingRequests().size(), 2U);
    agent->remove({"other:b"}, other);
    EXPECT_EQ(identifiers(agent->pendingRequests()), std::vector<std::string>{"reminder:a"});
}

TEST_F(NotifierAgentTest, pendingRequestsAreCappedAndAMillionRemovesTakeOnePass)
{
    using Outcome = NotifierAgent::AddOutcome;
    const auto agent = start();
    AddOutcomes outcomes(NotifierAgent::maxPendingRequests + 1, Outcome::notWritten);
    std::vector<std::function<void(VeltraneNotifier::PendingState&)>> steps;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        steps.push_back(agent->addStep(ringingIn("reminder:" + std::to_string(i), 10), std::string(), outcomes[i]));
    ASSERT_TRUE(agent->changes(steps));   // one write for all
    EXPECT_EQ(agent->pendingRequests().size(), NotifierAgent::maxPendingRequests);
    EXPECT_EQ(outcomes.back(), Outcome::full);
    EXPECT_EQ(agent->add(ringingIn("reminder:0", 20), std::string()), Outcome::added);   // a replacement still fits

    // Refused while the file is full and as the agent left it: the file is neither rewritten nor
    // replaced. Once another writer frees a place, the next request takes it.
    const auto fullFile = Platform::CoordinatedFile(file).stamp();
    ASSERT_TRUE(fullFile.has_value());
    EXPECT_EQ(agent->add(ringingIn("reminder:new", 10), std::string()), Outcome::full);
    EXPECT_EQ(Platform::CoordinatedFile(file).stamp(), fullFile);
    ASSERT_TRUE(VeltraneNotifier::PendingStore(file).update([](VeltraneNotifier::PendingState& stored) { stored.requests.pop_back(); }));
    EXPECT_EQ(agent->add(ringingIn("reminder:new", 10), std::string()), Outcome::added);

    std::vector<std::string> removed{"reminder:new"};
    for (std::size_t i = 0; i < 1'000'000; ++i)
        removed.push_back("reminder:" + std::to_string(i));
    ASSERT_TRUE(agent->remove(removed));
    EXPECT_TRUE(agent->pendingRequests().empty());
}

} // namespace

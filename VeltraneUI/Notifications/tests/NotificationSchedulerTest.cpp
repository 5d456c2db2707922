#include "Notifications/NotificationScheduler.h"

#include "Foundation/LunarLookup.h"
#include "Schedule/EventAlerts.h"
#include "Schedule/ReminderModel.h"
#include "support/MemoryCenter.h"
#include "testing/TestWaits.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

using NotificationsTesting::MemoryCenter;
using Platform::NotificationAuthorizationStatus;
using VeltraneUI::CivilDate;
using VeltraneUI::LunarLookup;
using VeltraneUI::NotificationPayload;
using VeltraneUI::NotificationScheduler;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;
using Authorization = NotificationScheduler::Authorization;

constexpr std::int64_t taipeiOffset = 8 * 3600;
const auto taipei = std::make_shared<CalendarCore::FixedOffsetTimeZone>(taipeiOffset);

// Seconds since 1970 of a Taipei wall time.
std::int64_t taipeiInstant(const CivilDate& date, std::int64_t hour, std::int64_t minute)
{
    return (*date.dayNumber() - CalendarCore::unixEpochDayNumber) * 86'400 + hour * 3'600 + minute * 60 - taipeiOffset;
}

ReminderRule civilReminder(const char* uuid, const char* title, const CivilDate& anchor, std::int64_t leadDays = 0)
{
    ReminderRule rule;
    rule.id = QUuid::fromString(QString::fromLatin1(uuid));
    rule.kind = ReminderKind::birthday;
    rule.title = title;
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = anchor;
    rule.leadDays = leadDays;
    rule.triggerTimeMinutes = 540;
    return rule;
}

const char* const teaID = "{11111111-2222-3333-4444-555555555555}";
const char* const walkID = "{11111111-2222-3333-4444-666666666666}";

struct ReplanInputs {
    std::vector<ReminderRule> rules;
    std::int64_t now = taipeiInstant({2026, 1, 1}, 8, 0);
    bool remindersOn = true;
    bool solarTermsOn = true;
    std::vector<NotificationPayload> astronomy = {};
    std::vector<VeltraneUI::EventItem> events = {};
};

VeltraneUI::EventItem teaParty()
{
    VeltraneUI::EventItem item;
    item.id = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    item.title = "Tea party";
    item.start = {2026, 1, 10};
    item.end = item.start;
    item.startMinutes = 600;
    item.endMinutes = 660;
    item.timeZoneID = "Asia/Taipei";
    item.alarmOffsetMinutes = 30;
    return item;
}

NotificationPayload fullMoonAlert()
{
    return {.id = "astro-fullMoon-2026-03-14", .title = "Full moon", .body = "2026-03-14", .fire = {2026, 3, 13, 9, 0},
            .link = VeltraneUI::DeepLink::day({2026, 3, 14})};
}

class NotificationSchedulerTest : public ::testing::Test {
protected:
    void replan(const ReplanInputs& inputs)
    {
        bool finished = false;
        const CivilDate today = *CivilDate::fromDayNumber(CalendarCore::unixEpochDayNumber + (inputs.now + taipeiOffset) / 86'400);
        scheduler.replan({.rules = inputs.rules, .now = inputs.now, .deviceZone = taipei,
                          .lookup = &LunarLookup::shared(CalendarCore::CalendarBasis::china),
                          .enabled = inputs.remindersOn, .language = VeltraneUI::Language::zhHant},
                         {.payloads = inputs.astronomy},
                         {.enabled = inputs.solarTermsOn, .today = today, .basis = CalendarCore::CalendarBasis::china,
                          .language = VeltraneUI::Language::zhHant, .triggerTimeMinutes = 540},
                         {.events = inputs.events, .now = inputs.now, .triggerTimeMinutes = 540,
                          .language = VeltraneUI::Language::zhHant, .deviceZone = taipei},
                         [&] { finished = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, VeltraneTesting::answerLimitMs));
    }

    std::vector<std::string> pendingWithPrefix(std::string_view prefix) const
    {
        std::vector<std::string> found;
        for (const std::string& identifier : center.identifiers())
            if (identifier.starts_with(prefix))
                found.push_back(identifier);
        return found;
    }

    MemoryCenter center;
    NotificationScheduler scheduler{center};
};

TEST_F(NotificationSchedulerTest, secondIdenticalReplanChangesNothing)
{
    const ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29}), civilReminder(walkID, "Walk", {2000, 2, 3})},
                              .astronomy = {fullMoonAlert()},
                              .events = {teaParty()}};
    replan(inputs);
    EXPECT_FALSE(center.added.empty());
    EXPECT_FALSE(pendingWithPrefix("reminder:").empty());
    EXPECT_FALSE(pendingWithPrefix("solarterm-").empty());
    EXPECT_EQ(pendingWithPrefix("event-").size(), 1U);
    EXPECT_EQ(pendingWithPrefix("astro-").size(), 1U);

    center.resetCounts();
    replan(inputs);
    EXPECT_TRUE(center.added.empty());
    EXPECT_TRUE(center.removed.empty());
    EXPECT_EQ(center.listings, 4);   // one listing and one (empty) removal per job
    EXPECT_EQ(center.removals, 4);
}

TEST_F(NotificationSchedulerTest, renamingAReminderReplacesOnlyItsRequests)
{
    ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29}), civilReminder(walkID, "Walk", {2000, 2, 3})}};
    replan(inputs);
    const std::string teaPrefix = "reminder:11111111-2222-3333-4444-555555555555#";
    const std::vector<std::string> teaRequests = pendingWithPrefix(teaPrefix);
    ASSERT_FALSE(teaRequests.empty());

    center.resetCounts();
    inputs.rules[0].title = "Green tea";
    replan(inputs);
    EXPECT_EQ(center.removed, teaRequests);
    EXPECT_EQ(center.added, teaRequests);   // the same identifiers, added again
    const auto renamed = std::ranges::find(center.pending, teaRequests.front(), &Platform::NotificationRequest::identifier);
    ASSERT_NE(renamed, center.pending.end());
    EXPECT_EQ(renamed->title, "Green tea");
}

TEST_F(NotificationSchedulerTest, switchingRemindersOffEmptiesOnlyTheirNamespace)
{
    ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29})}, .astronomy = {fullMoonAlert()}, .events = {teaParty()}};
    replan(inputs);
    const std::size_t others = center.pending.size() - pendingWithPrefix("reminder:").size();

    inputs.remindersOn = false;
    replan(inputs);
    EXPECT_TRUE(pendingWithPrefix("reminder:").empty());
    EXPECT_EQ(center.pending.size(), others);
    EXPECT_EQ(pendingWithPrefix("astro-").size(), 1U);
    EXPECT_EQ(pendingWithPrefix("event-").size(), 1U);
    ASSERT_TRUE(scheduler.lastPlan());
    EXPECT_TRUE(scheduler.lastPlan()->scheduled.empty());
}

TEST_F(NotificationSchedulerTest, noSkyKindsEmptiesOnlyTheSkyNamespace)
{
    ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29})}, .astronomy = {fullMoonAlert()}};
    replan(inputs);
    const std::size_t before = center.pending.size();
    inputs.astronomy.clear();
    replan(inputs);
    EXPECT_TRUE(pendingWithPrefix("astro-").empty());
    EXPECT_EQ(center.pending.size(), before - 1);
}

TEST_F(NotificationSchedulerTest, deniedWithdrawsChangedRequestsAndAddsNothing)
{
    ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29})}, .solarTermsOn = false};
    replan(inputs);
    ASSERT_FALSE(center.pending.empty());

    center.status = NotificationAuthorizationStatus::denied;
    center.resetCounts();
    inputs.rules[0].title = "Green tea";
    replan(inputs);
    EXPECT_TRUE(center.pending.empty());
    EXPECT_TRUE(center.added.empty());
    EXPECT_EQ(scheduler.authorization(), Authorization::denied);
    ASSERT_TRUE(scheduler.lastPlan());
    EXPECT_FALSE(scheduler.lastPlan()->scheduled.empty());   // planned, though not handed over
}

// Planning never asks for permission: the question belongs to the moment the user turns an alert on.
TEST_F(NotificationSchedulerTest, planningWhileUndecidedAddsNothingAndAsksNothing)
{
    center.status = NotificationAuthorizationStatus::notDetermined;
    ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29})}, .astronomy = {fullMoonAlert()},
                        .events = {teaParty()}};
    replan(inputs);
    EXPECT_TRUE(center.added.empty());
    EXPECT_TRUE(center.pending.empty());
    EXPECT_EQ(center.prompts, 0);
    EXPECT_EQ(scheduler.authorization(), Authorization::notDetermined);
    ASSERT_TRUE(scheduler.lastPlan());
    EXPECT_FALSE(scheduler.lastPlan()->scheduled.empty());   // planned, though not handed over
}

TEST_F(NotificationSchedulerTest, requestWithoutFingerprintIsReplaced)
{
    ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29})}, .solarTermsOn = false};
    replan(inputs);
    const std::string identifier = center.pending.front().identifier;
    center.pending.front().userInfo.erase("fp");
    center.pending.push_back({.identifier = "reminder:left-over", .title = "Old", .body = "", .trigger = {2026, 5, 1, 9, 0}});

    center.resetCounts();
    replan(inputs);
    EXPECT_EQ(center.removed, (std::vector<std::string>{identifier, "reminder:left-over"}));
    EXPECT_EQ(center.added, std::vector<std::string>{identifier});
}

TEST_F(NotificationSchedulerTest, failedAdditionReportsTheReminderAsTrimmed)
{
    const ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29}), civilReminder(walkID, "Walk", {2000, 2, 3})},
                              .solarTermsOn = false};
    VeltraneUI::ReminderModel::Occurrence walk;
    walk.ruleID = inputs.rules[1].id;
    walk.target = {2026, 2, 3};
    center.failingAdds.insert(walk.id());
    QSignalSpy planChanges(&scheduler, &NotificationScheduler::lastPlanChanged);
    replan(inputs);
    ASSERT_TRUE(scheduler.lastPlan());
    EXPECT_EQ(planChanges.count(), 2);
    EXPECT_TRUE(scheduler.lastPlan()->trimmedRuleIDs.contains(inputs.rules[1].id));
    EXPECT_TRUE(std::ranges::none_of(scheduler.lastPlan()->scheduled,
                                     [&](const auto& occurrence) { return occurrence.ruleID == inputs.rules[1].id; }));
    EXPECT_FALSE(scheduler.lastPlan()->scheduled.empty());
}

TEST_F(NotificationSchedulerTest, reminderStillAheadTodayStaysPending)
{
    // Rings at 09:00 on 29 January; the re-plan at 08:30 that day keeps it, the one at 09:30 has
    // nothing left to keep for that day.
    ReplanInputs inputs{.rules = {civilReminder(teaID, "Tea", {2000, 1, 29})}, .now = taipeiInstant({2026, 1, 29}, 8, 0),
                        .solarTermsOn = false};
    replan(inputs);
    const std::string today = "reminder:11111111-2222-3333-4444-555555555555#2026-1-29";
    ASSERT_EQ(center.pending.front().identifier, today);

    center.resetCounts();
    inputs.now = taipeiInstant({2026, 1, 29}, 8, 30);
    replan(inputs);
    EXPECT_TRUE(center.removed.empty());
    EXPECT_EQ(center.pending.front().identifier, today);

    inputs.now = taipeiInstant({2026, 1, 29}, 9, 30);
    replan(inputs);
    EXPECT_TRUE(pendingWithPrefix(today).empty());
}

struct ReminderTextCase {
    const char* name;
    const char* title;
    std::int64_t leadDays;
    std::string expectedTitle;
    std::string expectedBody;
    Platform::NotificationTrigger expectedFire;
};

TEST_F(NotificationSchedulerTest, reminderRequestTexts)
{
    const ReminderTextCase cases[] = {
        {"today", "Tea", 0, "Tea", "就是今天 · 2026-01-29", {2026, 1, 29, 9, 0}},
        {"threeDaysAhead", "Tea", 3, "Tea", "還有 3 天 · 2026-01-29", {2026, 1, 26, 9, 0}},
        {"titleTrimmed", "  Tea\n", 0, "Tea", "就是今天 · 2026-01-29", {2026, 1, 29, 9, 0}},
        {"emptyTitle", "", 0, "", "就是今天 · 2026-01-29", {2026, 1, 29, 9, 0}},
    };
    for (const ReminderTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        center.pending.clear();
        replan({.rules = {civilReminder(teaID, c.title, {2000, 1, 29}, c.leadDays)}, .solarTermsOn = false});
        ASSERT_FALSE(center.pending.empty());
        const Platform::NotificationRequest& request = center.pending.front();
        EXPECT_EQ(request.title, c.expectedTitle);
        EXPECT_EQ(request.body, c.expectedBody);
        EXPECT_EQ(request.trigger, c.expectedFire);
        EXPECT_EQ(request.userInfo.at("veltrane.link"), "veltrane://day/2026-01-29");
    }
}

TEST_F(NotificationSchedulerTest, rescheduledJobsRunOneAfterAnotherInCallOrder)
{
    std::vector<std::string> events;
    for (int job = 0; job < 5; ++job)
        scheduler.reschedule(
            [&, job](NotificationScheduler::Done finished) {
                events.push_back("start " + std::to_string(job));
                // Each job waits on the centre, so the next one could overlap if the queue let it.
                center.pendingRequests([&, job, finished](auto) {
                    events.push_back("end " + std::to_string(job));
                    finished();
                });
            },
            [&, job] { events.push_back("done " + std::to_string(job)); });
    EXPECT_EQ(scheduler.queuedJobs(), 5U);
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheduler.queuedJobs() == 0; }, VeltraneTesting::answerLimitMs));
    std::vector<std::string> expected;
    for (int job = 0; job < 5; ++job)
        for (const char* step : {"start ", "end ", "done "})
            expected.push_back(step + std::to_string(job));
    EXPECT_EQ(events, expected);
}

// The controller plans its kinds one after the other, each queued from the completion of the one
// before; the queue is empty then, and the new job must start exactly once.
TEST_F(NotificationSchedulerTest, aJobQueuedFromACompletionStartsOnce)
{
    std::vector<std::string> events;
    const auto job = [&](int number) {
        return [&, number](NotificationScheduler::Done finished) {
            events.push_back("start " + std::to_string(number));
            center.pendingRequests([finished](auto) { finished(); });
        };
    };
    scheduler.reschedule(job(0), [&] {
        events.push_back("done 0");
        scheduler.reschedule(job(1), [&] { events.push_back("done 1"); });
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return scheduler.queuedJobs() == 0 && events.size() >= 4; }, VeltraneTesting::answerLimitMs));
    // A second start would come from the loop's next turns: let two of them pass.
    bool drained = false;
    QTimer::singleShot(0, [&] { QTimer::singleShot(0, [&] { drained = true; }); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return drained; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(events, (std::vector<std::string>{"start 0", "done 0", "start 1", "done 1"}));
    EXPECT_EQ(scheduler.queuedJobs(), 0U);
}

struct CancelCase {
    const char* name;
    std::vector<std::string> pending;
    std::vector<std::string> expectedRemoved;
};

TEST_F(NotificationSchedulerTest, cancelAllWithdrawsOneRemindersRequests)
{
    const QUuid tea = QUuid::fromString(QString::fromLatin1(teaID));
    const std::string teaPrefix = "reminder:11111111-2222-3333-4444-555555555555#";
    const CancelCase cases[] = {
        {"itsOwn", {teaPrefix + "2026-1-29", "reminder:11111111-2222-3333-4444-666666666666#2026-2-3", teaPrefix + "2027-1-29"},
         {teaPrefix + "2026-1-29", teaPrefix + "2027-1-29"}},
        {"none", {"reminder:11111111-2222-3333-4444-666666666666#2026-2-3"}, {}},
        {"sharedLeadingCharacters", {"reminder:11111111-2222-3333-4444-5555555555550#2026-1-29"}, {}},
        {"otherNamespaces", {"event-11111111-2222-3333-4444-555555555555#2026-01-29", "solarterm-2-2026-02-04"}, {}},
    };
    for (const CancelCase& c : cases) {
        SCOPED_TRACE(c.name);
        center.pending.clear();
        for (const std::string& identifier : c.pending)
            center.pending.push_back({.identifier = identifier, .title = "", .body = "", .trigger = {}});
        center.resetCounts();
        bool finished = false;
        scheduler.cancelAll(tea, [&] { finished = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(center.removals, 1);   // made also when there is nothing to withdraw
        EXPECT_EQ(center.removed, c.expectedRemoved);
    }
}

struct AuthorizationCase {
    const char* name;
    NotificationAuthorizationStatus status;
    std::optional<bool> promptAnswer;
    Authorization expected;
    int expectedPrompts;
};

TEST_F(NotificationSchedulerTest, requestAuthorizationAsksOnlyWhileUndecided)
{
    const AuthorizationCase cases[] = {
        {"alreadyDenied", NotificationAuthorizationStatus::denied, true, Authorization::denied, 0},
        {"alreadyAuthorized", NotificationAuthorizationStatus::authorized, false, Authorization::authorized, 0},
        {"provisional", NotificationAuthorizationStatus::provisional, false, Authorization::authorized, 0},
        {"ephemeral", NotificationAuthorizationStatus::ephemeral, false, Authorization::authorized, 0},
        {"allowed", NotificationAuthorizationStatus::notDetermined, true, Authorization::authorized, 1},
        {"refused", NotificationAuthorizationStatus::notDetermined, false, Authorization::denied, 1},
        {"failed", NotificationAuthorizationStatus::notDetermined, std::nullopt, Authorization::denied, 1},
    };
    for (const AuthorizationCase& c : cases) {
        SCOPED_TRACE(c.name);
        center.status = c.status;
        center.promptAnswer = c.promptAnswer;
        center.resetCounts();
        std::optional<Authorization> result;
        scheduler.requestAuthorizationIfNeeded([&](Authorization authorization) { result = authorization; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(*result, c.expected);
        EXPECT_EQ(scheduler.authorization(), c.expected);
        EXPECT_EQ(center.prompts, c.expectedPrompts);
    }
}

// A centre that does not answer (an agent that never came) is neither a refusal nor a grant: the
// answer read before stands, nobody is asked, and no service is there to show anything.
TEST_F(NotificationSchedulerTest, anUnreachableCentreKeepsTheAnswerAndAsksNobody)
{
    struct UnreachableCase {
        const char* name;
        std::optional<NotificationAuthorizationStatus> readBefore;   // none: nothing read yet
        Authorization expected;
    };
    const UnreachableCase cases[] = {
        {"nothingReadYet", std::nullopt, Authorization::notDetermined},
        {"allowedBefore", NotificationAuthorizationStatus::authorized, Authorization::authorized},
        {"undecidedBefore", NotificationAuthorizationStatus::notDetermined, Authorization::notDetermined},
    };
    for (const UnreachableCase& c : cases) {
        SCOPED_TRACE(c.name);
        NotificationsTesting::MemoryCenter fresh;
        NotificationScheduler reading(fresh);
        if (c.readBefore) {
            fresh.status = *c.readBefore;
            bool read = false;
            reading.refreshAuthorization([&] { read = true; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return read; }, VeltraneTesting::answerLimitMs));
        }
        fresh.reachable = false;
        std::optional<Authorization> result;
        reading.requestAuthorizationIfNeeded([&](Authorization authorization) { result = authorization; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(*result, c.expected);
        EXPECT_EQ(reading.authorization(), c.expected);
        EXPECT_EQ(fresh.prompts, 0);
        EXPECT_FALSE(reading.serviceRunning());
    }
}

TEST_F(NotificationSchedulerTest, refreshTellsObserversEvenWithoutChange)
{
    QSignalSpy changes(&scheduler, &NotificationScheduler::authorizationChanged);
    for (int round = 0; round < 2; ++round) {
        bool finished = false;
        scheduler.refreshAuthorization([&] { finished = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, VeltraneTesting::answerLimitMs));
    }
    EXPECT_EQ(changes.count(), 2);
    EXPECT_EQ(scheduler.authorization(), Authorization::authorized);
}

} // namespace

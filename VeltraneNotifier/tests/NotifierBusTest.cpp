#include "Notifier.h"

#include "Notifications/DeepLinkRouter.h"
#include "Notifications/NotificationScheduler.h"
#include "Foundation/LunarLookup.h"
#include "support/NotifierFixtures.h"
#include "testing/TestWaits.h"

#include <Platform/CoordinatedFile.h>
#include <Platform/NotificationCenter.h>

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;
using NotifierTesting::FakeClock;
using NotifierTesting::FakeNotificationServer;
using NotifierTesting::FakeSystemServices;
using NotifierTesting::reminderRequest;
using NotifierTesting::wallInstant;
using NotifierTesting::wallTime;
using Platform::NotificationAuthorizationStatus;

constexpr std::int64_t busTaipeiOffset = 8 * 3600;
constexpr std::int64_t busMinute = 60;
const QStringList fullServer{QStringLiteral("body"), QStringLiteral("body-markup"), QStringLiteral("actions")};

// Counts what goes through to the centre, to show that an unchanged plan causes no traffic.
class CountingCenter final : public Platform::NotificationCentering {
public:
    explicit CountingCenter(Platform::NotificationCentering& inner) : m_inner(inner) {}

    std::vector<std::string> added;
    std::vector<std::string> removed;

    void pendingRequests(PendingDone done) override { m_inner.pendingRequests(std::move(done)); }
    void add(const Platform::NotificationRequest& request, AddDone done) override
    {
        added.push_back(request.identifier);
        m_inner.add(request, std::move(done));
    }
    void removePendingNotificationRequests(const std::vector<std::string>& identifiers) override
    {
        removed.insert(removed.end(), identifiers.begin(), identifiers.end());
        m_inner.removePendingNotificationRequests(identifiers);
    }
    void authorizationStatus(StatusDone done) override { m_inner.authorizationStatus(std::move(done)); }
    void notificationServiceRunning(ServiceDone done) override { m_inner.notificationServiceRunning(std::move(done)); }
    void requestAuthorization(std::int64_t options, GrantDone done) override
    {
        m_inner.requestAuthorization(options, std::move(done));
    }

private:
    Platform::NotificationCentering& m_inner;
};

class NotifierBusTest : public NotifierTesting::PrivateSessionBusTest {
protected:
    void SetUp() override
    {
        PrivateSessionBusTest::SetUp();
        if (IsSkipped())
            return;
        clock.seconds = wallInstant({2026, 1, 29, 8, 0}, busTaipeiOffset);
    }

    void TearDown() override
    {
        center.reset();
        notifier.reset();
        for (const QString& name : m_connections)
            QDBusConnection::disconnectFromBus(name);
        PrivateSessionBusTest::TearDown();
    }

    QDBusConnection connection(const QString& purpose)
    {
        const QString name = purpose + QUuid::createUuid().toString(QUuid::WithoutBraces);
        m_connections << name;
        return QDBusConnection::connectToBus(m_address, name);
    }

    // The agent on the private bus, then the app's client of it.
    void startNotifier(bool allowNotifications = true)
    {
        notifier = std::make_unique<VeltraneNotifier::Notifier>(VeltraneNotifier::Notifier::Setup{
            .sessionBus = connection(QStringLiteral("agent-")),
            .systemBusAddress = m_address.toStdString(),
            .storeFile = file,
            .clock = &clock,
            .appProgram = QStringLiteral("veltrane-under-test"),
            .launcher =
                [this](const QString& program, const QStringList& arguments) {
                    launches.push_back(QStringList{program} + arguments);
                    return true;
                },
            .appExecutable = fs::read_symlink("/proc/self/exe"),   // the app's calls come from this process
            .busLost = [this] { busLost = true; },
        });
        ASSERT_TRUE(notifier->publish());
        center = std::make_unique<Platform::NotificationCenter>(Platform::NotificationCenter::Options{
            .prompt = [allowNotifications](std::function<void(bool)> answer) { answer(allowNotifications); },
            .busAddress = m_address.toStdString(),
            .agentProgram = {},
        });
    }

    std::optional<bool> requestAuthorization()
    {
        std::optional<std::optional<bool>> answer;
        center->requestAuthorization(Platform::notificationOptionsAlertAndSound, [&](std::optional<bool> granted) { answer = granted; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return answer.has_value(); }, VeltraneTesting::answerLimitMs));
        return answer.value_or(std::nullopt);
    }

    NotificationAuthorizationStatus status()
    {
        std::optional<NotificationAuthorizationStatus> result;
        center->authorizationStatus([&](std::optional<NotificationAuthorizationStatus> value) { result = value; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, VeltraneTesting::answerLimitMs));
        return result.value_or(NotificationAuthorizationStatus::notDetermined);
    }

    void add(const Platform::NotificationRequest& request)
    {
        bool finished = false;
        center->add(request, [&](std::optional<Platform::NotificationCenterError> error) {
            EXPECT_EQ(error, std::nullopt);
            finished = true;
        });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, VeltraneTesting::answerLimitMs));
    }

    std::vector<Platform::NotificationRequest> pending()
    {
        std::optional<std::vector<Platform::NotificationRequest>> listing;
        center->pendingRequests([&](std::vector<Platform::NotificationRequest> requests) { listing = std::move(requests); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return listing.has_value(); }, VeltraneTesting::answerLimitMs));
        return listing.value_or(std::vector<Platform::NotificationRequest>{});
    }

    // A request that rings `minutesAhead` minutes after the clock's time.
    Platform::NotificationRequest ringingIn(const std::string& identifier, std::int64_t minutesAhead, const std::string& title = "Tea",
                                            const std::string& body = "就是今天 · 2026-01-29")
    {
        return reminderRequest(identifier, wallTime(clock.seconds + minutesAhead * busMinute, busTaipeiOffset), title, body);
    }

    // Lets `minutes` pass and has the agent look, as its timer would.
    void pass(std::int64_t minutes)
    {
        clock.seconds += minutes * busMinute;
        notifier->agent().recheck();
    }

    QTemporaryDir folder;
    fs::path file = fs::path(folder.path().toStdString()) / "veltrane" / "notifications.json";
    FakeClock clock;
    std::unique_ptr<VeltraneNotifier::Notifier> notifier;
    std::unique_ptr<Platform::NotificationCenter> center;
    std::vector<QStringList> launches;
    bool busLost = false;

private:
    QStringList m_connections;
};

struct DeliveryCase {
    const char* name;
    QStringList capabilities;
    std::string title;
    std::string body;
    QString expectedBody;
    QStringList expectedActions;
};

TEST_F(NotifierBusTest, dueRequestIsShownWithItsTextNeverReadAsMarkup)
{
    const DeliveryCase cases[] = {
        {"markupServer", fullServer, "<i>Tea</i>", "<b>Tea & cake</b> 'now'",
         QStringLiteral("&lt;b&gt;Tea &amp; cake&lt;/b&gt; &#39;now&#39;"), {QStringLiteral("default"), QStringLiteral("Open")}},
        {"plainServer", {QStringLiteral("body")}, "Tea", "<b>Tea & cake</b>", QStringLiteral("<b>Tea & cake</b>"), {}},
    };
    startNotifier();
    {
        FakeNotificationServer asking(fullServer);   // permission is asked while a server is there
        ASSERT_TRUE(asking.publish(m_address));
        ASSERT_EQ(requestAuthorization(), std::optional<bool>(true));
    }
    for (const DeliveryCase& c : cases) {
        SCOPED_TRACE(c.name);
        FakeNotificationServer server(c.capabilities);
        ASSERT_TRUE(server.publish(m_address));
        add(ringingIn("reminder:tea", 1, c.title, c.body));
        pass(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server.shown.empty(); }, VeltraneTesting::answerLimitMs));
        const FakeNotificationServer::Shown& shown = server.shown.front();
        EXPECT_EQ(shown.appName, QStringLiteral("Veltrane"));
        EXPECT_EQ(shown.summary, QString::fromStdString(c.title));
        EXPECT_EQ(shown.body, c.expectedBody);
        EXPECT_EQ(shown.actions, c.expectedActions);
        EXPECT_EQ(shown.hints.value(QStringLiteral("desktop-entry")).toString(), QStringLiteral("veltrane"));
        EXPECT_TRUE(QTest::qWaitFor([&] { return pending().empty(); }, VeltraneTesting::answerLimitMs));   // once the server took it
    }
}

TEST_F(NotifierBusTest, clickOnAReminderOpensItsDayInTheRunningApp)
{
    startNotifier();
    FakeNotificationServer server(fullServer);
    ASSERT_TRUE(server.publish(m_address));
    ASSERT_EQ(requestAuthorization(), std::optional<bool>(true));
    VeltraneUI::DeepLinkRouter router;
    int presented = 0;
    Platform::NotificationResponder responder(
        {.activated = [&](const Platform::NotificationResponse& response) { router.didReceive(response.userInfo); },
         .willPresent = [&](const Platform::NotificationResponse& response) {
             ++presented;
             router.willPresent(response.userInfo);
         }},
        m_address.toStdString());
    ASSERT_TRUE(responder.listening());

    add(ringingIn("reminder:tea", 1));
    pass(1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.shown.empty() && presented == 1; }, VeltraneTesting::answerLimitMs));
    server.click(server.shown.front().id);
    ASSERT_TRUE(QTest::qWaitFor([&] { return router.pending().has_value(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(router.pending(), VeltraneUI::DeepLink::day({2026, 1, 29}));
    EXPECT_EQ(router.remoteArrived(), 0);
    EXPECT_TRUE(launches.empty());
}

struct LaunchCase {
    const char* name;
    nlohmann::json link;
    QStringList expected;
};

TEST_F(NotifierBusTest, clickStartsTheClosedAppWithTheLinkAsItsArgument)
{
    const LaunchCase cases[] = {
        {"dayLink", "veltrane://DAY/2026-01-29",
         {QStringLiteral("veltrane-under-test"), QStringLiteral("--"), QStringLiteral("veltrane://day/2026-01-29")}},
        {"shellText", "veltrane://day/2026-01-29;touch${IFS}/tmp/x", {QStringLiteral("veltrane-under-test")}},
        {"notText", 7, {QStringLiteral("veltrane-under-test")}},
    };
    startNotifier();
    FakeNotificationServer server(fullServer);
    ASSERT_TRUE(server.publish(m_address));
    ASSERT_EQ(requestAuthorization(), std::optional<bool>(true));
    for (const LaunchCase& c : cases) {
        SCOPED_TRACE(c.name);
        launches.clear();
        server.shown.clear();
        Platform::NotificationRequest request = ringingIn("reminder:tea", 1);
        request.userInfo["veltrane.link"] = c.link;
        add(request);
        pass(1);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !server.shown.empty(); }, VeltraneTesting::answerLimitMs));
        server.click(server.shown.front().id);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !launches.empty(); }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(launches.front(), c.expected);
    }
}

TEST_F(NotifierBusTest, resumeFromSleepRingsOnlyWhatIsLessThanAnHourLate)
{
    startNotifier();
    FakeNotificationServer server(fullServer);
    ASSERT_TRUE(server.publish(m_address));
    ASSERT_EQ(requestAuthorization(), std::optional<bool>(true));
    FakeSystemServices system;
    ASSERT_TRUE(system.publish(m_address));
    add(ringingIn("reminder:late", 10, "late"));
    add(ringingIn("reminder:tooLate", 5, "too late"));
    add(ringingIn("reminder:marker", 100, "marker"));

    clock.seconds += 69 * busMinute;   // asleep: no timer ran
    system.resumed();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pending().size() == 1; }, VeltraneTesting::answerLimitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.shown.empty(); }, VeltraneTesting::answerLimitMs));
    pass(31);   // the marker rings after anything the resume let through
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.shown.size() >= 2; }, VeltraneTesting::answerLimitMs));
    std::vector<QString> summaries;
    for (const auto& shown : server.shown)
        summaries.push_back(shown.summary);
    EXPECT_EQ(summaries, (std::vector<QString>{QStringLiteral("late"), QStringLiteral("marker")}));
}

TEST_F(NotifierBusTest, zoneChangeMovesTheTimer)
{
    startNotifier();
    FakeSystemServices system;
    ASSERT_TRUE(system.publish(m_address));
    add(reminderRequest("reminder:tea", {2026, 1, 29, 10, 0}));
    EXPECT_EQ(notifier->agent().nextDueInstant(), wallInstant({2026, 1, 29, 10, 0}, busTaipeiOffset));
    clock.setOffset(9 * 3600);
    system.zoneChanged(QStringLiteral("Asia/Tokyo"));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return notifier->agent().nextDueInstant() == wallInstant({2026, 1, 29, 10, 0}, 9 * 3600); }, VeltraneTesting::answerLimitMs));
}

// No notification server is not a refusal: the user's answer stands, the app is told that no server
// runs, and a request that comes due meanwhile is shown once a server appears.
TEST_F(NotifierBusTest, withoutANotificationServerTheAnswerStandsAndDeliveryWaits)
{
    startNotifier(true);
    const auto serverRunning = [this] {
        std::optional<bool> running;
        center->notificationServiceRunning([&](bool value) { running = value; });
        EXPECT_TRUE(QTest::qWaitFor([&] { return running.has_value(); }, VeltraneTesting::answerLimitMs));
        return running.value_or(true);
    };
    EXPECT_EQ(requestAuthorization(), std::optional<bool>(true));
    EXPECT_EQ(status(), NotificationAuthorizationStatus::authorized);
    EXPECT_FALSE(serverRunning());
    add(ringingIn("reminder:tea", 1));
    pass(1);
    EXPECT_EQ(pending().size(), 1U) << "kept until a server takes it";

    FakeNotificationServer server(fullServer);
    ASSERT_TRUE(server.publish(m_address));
    EXPECT_TRUE(serverRunning());
    EXPECT_EQ(status(), NotificationAuthorizationStatus::authorized);
    // Tried again each minute, within the hour: shown once the server is there.
    for (int minute = 0; minute < 30 && server.shown.empty(); ++minute) {
        pass(1);
        QTest::qWaitFor([&] { return !server.shown.empty(); }, 1'000);
    }
    EXPECT_EQ(server.shown.size(), 1U);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pending().empty(); }, VeltraneTesting::answerLimitMs));
}

TEST_F(NotifierBusTest, permissionIsAskedOnceAndKeptByTheAgent)
{
    startNotifier(false);
    EXPECT_EQ(status(), NotificationAuthorizationStatus::notDetermined);   // no notification server yet: nothing answered

    FakeNotificationServer server(fullServer);
    ASSERT_TRUE(server.publish(m_address));
    EXPECT_EQ(status(), NotificationAuthorizationStatus::notDetermined);
    EXPECT_EQ(requestAuthorization(), std::optional<bool>(false));
    EXPECT_EQ(status(), NotificationAuthorizationStatus::denied);

    // A new agent reads the answer back.
    center.reset();
    notifier.reset();
    startNotifier(true);
    EXPECT_EQ(status(), NotificationAuthorizationStatus::denied);
    EXPECT_EQ(requestAuthorization(), std::optional<bool>(false));   // not asked again

    // Asked again on purpose (the reminders page's Open Settings), the new answer is kept.
    std::optional<std::optional<bool>> again;
    center->requestAuthorizationAgain(Platform::notificationOptionsAlertAndSound,
                                      [&](std::optional<bool> granted) { again = granted; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return again.has_value(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(*again, std::optional<bool>(true));
    EXPECT_EQ(status(), NotificationAuthorizationStatus::authorized);
}

TEST_F(NotifierBusTest, schedulerKeepsTheAgentInLineWithThePlans)
{
    startNotifier();
    FakeNotificationServer server(fullServer);
    ASSERT_TRUE(server.publish(m_address));
    CountingCenter counting(*center);
    VeltraneUI::NotificationScheduler scheduler(counting);
    const auto taipei = std::make_shared<CalendarCore::FixedOffsetTimeZone>(busTaipeiOffset);

    VeltraneUI::ReminderRule tea;
    tea.id = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-555555555555}"));
    tea.kind = VeltraneUI::ReminderKind::birthday;
    tea.title = "Tea";
    tea.usesLunarCalendar = false;
    tea.gregorianAnchor = VeltraneUI::CivilDate{2000, 2, 3};
    tea.leadDays = 0;
    VeltraneUI::ReminderRule walk = tea;
    walk.id = QUuid::fromString(QStringLiteral("{11111111-2222-3333-4444-666666666666}"));
    walk.title = "Walk";
    walk.gregorianAnchor = VeltraneUI::CivilDate{2000, 3, 5};
    const VeltraneUI::NotificationPayload moon{.id = "astro-fullMoon-2026-03-14", .title = "Full moon", .body = "",
                                               .fire = {2026, 3, 13, 9, 0}, .link = VeltraneUI::DeepLink::day({2026, 3, 14})};

    const auto replan = [&](const std::vector<VeltraneUI::ReminderRule>& rules, bool remindersOn) {
        bool finished = false;
        scheduler.replan({.rules = rules, .now = clock.seconds, .deviceZone = taipei,
                          .lookup = &VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china),
                          .enabled = remindersOn, .language = VeltraneUI::Language::en},
                         {.payloads = {moon}},
                         {.enabled = false, .today = {2026, 1, 29}},
                         {.events = {}, .now = clock.seconds, .deviceZone = taipei},
                         [&] { finished = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return finished; }, VeltraneTesting::answerLimitMs));
    };
    bool allowed = false;
    scheduler.requestAuthorizationIfNeeded([&](auto authorization) {
        allowed = authorization == VeltraneUI::NotificationScheduler::Authorization::authorized;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return allowed; }, VeltraneTesting::answerLimitMs));

    replan({tea, walk}, true);
    const std::vector<Platform::NotificationRequest> first = pending();
    ASSERT_EQ(first.size(), 7U);   // three alerts of each reminder and the full moon

    counting.added.clear();
    replan({tea, walk}, true);
    EXPECT_TRUE(counting.added.empty());
    EXPECT_TRUE(counting.removed.empty());
    EXPECT_EQ(pending(), first);

    counting.added.clear();
    tea.title = "Green tea";
    replan({tea, walk}, true);
    const std::string teaPrefix = "reminder:11111111-2222-3333-4444-555555555555#";
    ASSERT_EQ(counting.added.size(), 3U);
    EXPECT_EQ(counting.removed, counting.added);
    for (const std::string& identifier : counting.added)
        EXPECT_TRUE(identifier.starts_with(teaPrefix));
    for (const Platform::NotificationRequest& request : pending())
        EXPECT_EQ(request.title == "Green tea", request.identifier.starts_with(teaPrefix)) << request.identifier;

    replan({tea, walk}, false);
    const auto left = pending();
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left.front().identifier, moon.id);
}

TEST_F(NotifierBusTest, agentOutlivesAnAppThatDiesMidCall)
{
    startNotifier();
    {
        QDBusConnection doomed = connection(QStringLiteral("doomed-app-"));
        QDBusMessage call = QDBusMessage::createMethodCall(QStringLiteral("org.veltrane.Notifier"), QStringLiteral("/org/veltrane/Notifier"),
                                                           QStringLiteral("org.veltrane.Notifier1"), QStringLiteral("Add"));
        call << QString::fromStdString(Platform::toJson(ringingIn("reminder:orphan", 30)).dump());
        ASSERT_TRUE(doomed.send(call));   // the answer never finds its caller
        QDBusConnection::disconnectFromBus(doomed.name());
    }
    // Whether the bus could still name the caller decides whether its add counts (a caller that cannot
    // be told is refused); either way the agent goes on answering.
    add(ringingIn("reminder:after", 30));
    const auto left = pending();
    ASSERT_FALSE(left.empty());
    EXPECT_EQ(left.back().identifier, "reminder:after");
    EXPECT_LE(left.size(), 2U);
}

// Another program of the same user calls the agent (dbus-send stands for it).
TEST_F(NotifierBusTest, anotherProgramCannotAnswerForTheUserNorReadTheAppsRequests)
{
    startNotifier();
    FakeNotificationServer server(fullServer);
    ASSERT_TRUE(server.publish(m_address));
    add(ringingIn("reminder:secret", 30, "Doctor", "private body"));
    const QString sender = QStandardPaths::findExecutable(QStringLiteral("dbus-send"));
    if (sender.isEmpty())
        GTEST_SKIP() << "no dbus-send to call from another program";
    const auto callFromOtherProgram = [&](const QStringList& arguments) {
        QProcess call;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        call.setProcessEnvironment(environment);
        call.start(sender, QStringList{QStringLiteral("--session"), QStringLiteral("--print-reply"),
                                       QStringLiteral("--dest=org.veltrane.Notifier"), QStringLiteral("/org/veltrane/Notifier")}
                               + arguments);
        // The agent answers from this thread: wait with its events running.
        EXPECT_TRUE(QTest::qWaitFor([&] { return call.state() == QProcess::NotRunning; }, VeltraneTesting::answerLimitMs));
        return std::pair{call.exitCode(), QString::fromUtf8(call.readAllStandardOutput() + call.readAllStandardError())};
    };

    const auto [setCode, setOutput] = callFromOtherProgram({QStringLiteral("org.veltrane.Notifier1.SetAuthorization"), QStringLiteral("boolean:true")});
    EXPECT_NE(setCode, 0);
    EXPECT_TRUE(setOutput.contains(QStringLiteral("AccessDenied"))) << setOutput.toStdString();
    EXPECT_EQ(status(), NotificationAuthorizationStatus::notDetermined);

    const auto [listCode, listOutput] = callFromOtherProgram({QStringLiteral("org.veltrane.Notifier1.PendingRequests")});
    EXPECT_EQ(listCode, 0) << listOutput.toStdString();
    EXPECT_FALSE(listOutput.contains(QStringLiteral("Doctor")));
    EXPECT_TRUE(listOutput.contains(QStringLiteral("\"[]\"")));
    const auto [removeCode, removeOutput] =
        callFromOtherProgram({QStringLiteral("org.veltrane.Notifier1.Remove"), QStringLiteral("array:string:reminder:secret")});
    EXPECT_EQ(removeCode, 0) << removeOutput.toStdString();
    ASSERT_EQ(pending().size(), 1U);   // the app's request is untouched
    EXPECT_EQ(pending().front().title, "Doctor");

    EXPECT_EQ(requestAuthorization(), std::optional<bool>(true));   // the app itself may
    EXPECT_EQ(status(), NotificationAuthorizationStatus::authorized);
}

TEST_F(NotifierBusTest, anAddForADayTheMonthLacksIsRefused)
{
    startNotifier();
    std::optional<std::optional<Platform::NotificationCenterError>> result;
    center->add(reminderRequest("reminder:feb", {2027, 2, 31, 9, 0}),
                [&](std::optional<Platform::NotificationCenterError> error) { result = error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(*result, Platform::NotificationCenterError::refused);
    EXPECT_TRUE(pending().empty());
}

// Adds sent together are written together, and the agent's cap answers as a refusal.
TEST_F(NotifierBusTest, manyAddsAtOnceAreAllAnswered)
{
    startNotifier();
    int answered = 0;
    int refused = 0;
    const std::size_t count = VeltraneNotifier::NotifierAgent::maxPendingRequests + 3;
    // In waves of 100 calls awaiting their answers: the bus itself lets a caller have 128.
    for (std::size_t i = 0; i < count; ++i) {
        center->add(ringingIn("reminder:" + std::to_string(i), 30), [&](std::optional<Platform::NotificationCenterError> error) {
            ++answered;
            refused += error == Platform::NotificationCenterError::refused ? 1 : 0;
        });
        if ((i + 1) % 100 == 0) {
            ASSERT_TRUE(QTest::qWaitFor([&] { return answered == static_cast<int>(i + 1); }, VeltraneTesting::answerLimitMs));
        }
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered == static_cast<int>(count); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(refused, 3);
    EXPECT_EQ(VeltraneNotifier::PendingStore(file).load().requests.size(), VeltraneNotifier::NotifierAgent::maxPendingRequests);
}

// An Add over the bus that a full file refuses neither reads nor rewrites it: the file keeps its
// inode and its stamp. A replacement of a pending request still goes through.
TEST_F(NotifierBusTest, aRefusedAddToAFullFileLeavesTheFileAsItWas)
{
    startNotifier();
    using Outcome = VeltraneNotifier::NotifierAgent::AddOutcome;
    VeltraneNotifier::NotifierAgent& agent = notifier->agent();
    std::vector<Outcome> outcomes(VeltraneNotifier::NotifierAgent::maxPendingRequests, Outcome::notWritten);
    std::vector<std::function<void(VeltraneNotifier::PendingState&)>> steps;
    for (std::size_t i = 0; i < outcomes.size(); ++i)
        steps.push_back(agent.addStep(ringingIn("reminder:" + std::to_string(i), 30), std::string(), outcomes[i]));
    ASSERT_TRUE(agent.changes(steps));
    struct stat before {};
    ASSERT_EQ(::stat(file.c_str(), &before), 0);
    const auto stampBefore = Platform::CoordinatedFile(file).stamp();

    for (int i = 0; i < 3; ++i) {
        std::optional<std::optional<Platform::NotificationCenterError>> result;
        center->add(ringingIn("reminder:new" + std::to_string(i), 30),
                    [&](std::optional<Platform::NotificationCenterError> error) { result = error; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return result.has_value(); }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(*result, Platform::NotificationCenterError::refused);
    }
    struct stat after {};
    ASSERT_EQ(::stat(file.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(Platform::CoordinatedFile(file).stamp(), stampBefore);

    add(ringingIn("reminder:0", 40));   // a replacement is no new request
    EXPECT_EQ(VeltraneNotifier::PendingStore(file).load().requests.size(), VeltraneNotifier::NotifierAgent::maxPendingRequests);
}

// The session's bus ends while the agent runs: it is told, so it can end with the session.
TEST_F(NotifierBusTest, theAgentLearnsWhenItsBusEnds)
{
    startNotifier();
    center.reset();
    m_daemon.kill();
    ASSERT_TRUE(m_daemon.waitForFinished(VeltraneTesting::answerLimitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return busLost; }, VeltraneTesting::answerLimitMs));
}

} // namespace

#include "NotifierClock.h"
#include "PendingStore.h"

#include "support/NotifierFixtures.h"
#include "testing/TestWaits.h"

#include <Platform/NotificationCenter.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <CalendarCore/TimeZone.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;
using NotifierTesting::FakeNotificationServer;

// The installed program itself, on the test's own bus and data folder.
class NotifierProgramTest : public NotifierTesting::PrivateSessionBusTest {
protected:
    void TearDown() override
    {
        center.reset();
        if (m_agent.state() != QProcess::NotRunning) {
            m_agent.kill();
            m_agent.waitForFinished(VeltraneTesting::answerLimitMs);
        }
        if (!m_watchName.isEmpty())
            QDBusConnection::disconnectFromBus(m_watchName);
        PrivateSessionBusTest::TearDown();
    }

    void startAgent()
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_address);
        environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), m_address);   // never the machine's
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_data.path());
        m_agent.setProcessEnvironment(environment);
        m_agent.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_agent.start(QStringLiteral(VELTRANE_NOTIFIER_PROGRAM), {});
        ASSERT_TRUE(m_agent.waitForStarted(VeltraneTesting::answerLimitMs));
        m_watchName = QStringLiteral("program-watch-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        QDBusConnection watch = QDBusConnection::connectToBus(m_address, m_watchName);
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return watch.interface()->isServiceRegistered(QStringLiteral("org.veltrane.Notifier")).value(); }, VeltraneTesting::answerLimitMs));
        center = std::make_unique<Platform::NotificationCenter>(
            Platform::NotificationCenter::Options{.prompt = {}, .busAddress = m_address.toStdString(), .agentProgram = {}});
    }

    std::vector<Platform::NotificationRequest> pending()
    {
        std::optional<std::vector<Platform::NotificationRequest>> listing;
        center->pendingRequests([&](std::vector<Platform::NotificationRequest> requests) { listing = std::move(requests); });
        EXPECT_TRUE(QTest::qWaitFor([&] { return listing.has_value(); }, VeltraneTesting::answerLimitMs));
        return listing.value_or(std::vector<Platform::NotificationRequest>{});
    }

    // The machine's wall time `minutesFromNow` away, as the program reads it.
    static Platform::NotificationTrigger wallIn(std::int64_t minutesFromNow)
    {
        const VeltraneNotifier::SystemNotifierClock clock;
        const std::int64_t at = clock.now() + minutesFromNow * 60;
        return NotifierTesting::wallTime(at, clock.zone()->offsetSeconds(at));
    }

    fs::path storeFile() const { return fs::path(m_data.path().toStdString()) / "veltrane" / "notifications.json"; }

    QTemporaryDir m_data;
    QProcess m_agent;
    QString m_watchName;
    std::unique_ptr<Platform::NotificationCenter> center;
};

TEST_F(NotifierProgramTest, corruptFileIsKeptAsideAndTheAgentStartsEmpty)
{
    fs::create_directories(storeFile().parent_path());
    std::ofstream(storeFile()) << "{\"requests\": [ \x01";
    startAgent();
    EXPECT_TRUE(pending().empty());

    bool added = false;
    center->add(NotifierTesting::reminderRequest("reminder:tea", wallIn(120)), [&](auto error) { added = !error; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return added; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(NotifierTesting::fileContents(storeFile().string() + ".corrupt"), "{\"requests\": [ \x01");
    EXPECT_EQ(pending().size(), 1U);
    EXPECT_EQ(VeltraneNotifier::PendingStore(storeFile()).load().requests.size(), 1U);
}

TEST_F(NotifierProgramTest, requestsDueWhileStoppedRingOnlyUnderAnHourLate)
{
    FakeNotificationServer server({QStringLiteral("body"), QStringLiteral("actions")});
    ASSERT_TRUE(server.publish(m_address));
    ASSERT_TRUE(VeltraneNotifier::PendingStore(storeFile()).update([](VeltraneNotifier::PendingState& state) {
        state.authorization = Platform::NotificationAuthorizationStatus::authorized;
        state.requests = {NotifierTesting::reminderRequest("reminder:late", wallIn(-30), "half an hour late"),
                          NotifierTesting::reminderRequest("reminder:tooLate", wallIn(-120), "two hours late"),
                          NotifierTesting::reminderRequest("reminder:ahead", wallIn(180), "ahead")};
    }));
    startAgent();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !server.shown.empty(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(server.shown.front().summary, QStringLiteral("half an hour late"));
    // Written straight into the file, they are the app's: this test's process sees them only there.
    EXPECT_TRUE(pending().empty());
    // The shown one leaves the file once the server has taken it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return VeltraneNotifier::PendingStore(storeFile()).load().requests.size() == 1; }, VeltraneTesting::answerLimitMs));
    const auto left = VeltraneNotifier::PendingStore(storeFile()).load().requests;
    ASSERT_EQ(left.size(), 1U);
    EXPECT_EQ(left.front().identifier, "reminder:ahead");
    // Both were settled by the one look at start; only the first was shown.
    EXPECT_EQ(server.shown.size(), 1U);
}

// A session ends and its bus with it: the agent ends too, so no lingering agent takes the requests
// of the user's next session.
TEST_F(NotifierProgramTest, theAgentEndsWithItsBus)
{
    startAgent();
    center.reset();
    QDBusConnection::disconnectFromBus(m_watchName);
    m_watchName.clear();
    m_daemon.kill();
    ASSERT_TRUE(m_daemon.waitForFinished(VeltraneTesting::answerLimitMs));
    ASSERT_TRUE(m_agent.waitForFinished(VeltraneTesting::answerLimitMs));
    EXPECT_EQ(m_agent.exitStatus(), QProcess::NormalExit) << "exit code " << m_agent.exitCode();
    EXPECT_EQ(m_agent.exitCode(), 0);
}

} // namespace

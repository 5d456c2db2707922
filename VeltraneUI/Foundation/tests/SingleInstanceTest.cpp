#include "Foundation/SingleInstance.h"
#include "testing/TestWaits.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <atomic>
#include <string>
#include <memory>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A runtime folder of the test's own, private unless asked otherwise.
struct RuntimeFolder {
    QTemporaryDir folder;
    explicit RuntimeFolder(mode_t mode = 0700)
    {
        EXPECT_TRUE(folder.isValid());
        EXPECT_EQ(::chmod(QFile::encodeName(folder.path()).constData(), mode), 0);
    }
    [[nodiscard]] QString socket() const { return folder.filePath(QStringLiteral("veltrane.socket")); }
};

} // namespace

TEST(SingleInstance, aSecondStartHandsEachLinkOverAsOneMessage)
{
    struct HandOverCase {
        const char* name;
        std::vector<std::string> links;
        QStringList received;
    };
    const std::vector<HandOverCase> cases{
        {"one link", {"veltrane://day/2026-05-01"}, {QStringLiteral("veltrane://day/2026-05-01")}},
        {"two links, two messages", {"veltrane://day/2026-05-01", "nonsense"},
         {QStringLiteral("veltrane://day/2026-05-01"), QStringLiteral("nonsense")}},
        {"no link: an empty message raises the window", {}, {QString()}},
        {"a line break would split a link: dropped", {"veltrane://day/2026-05-01\nveltrane://day/2026-06-01"}, {}},
    };
    for (const HandOverCase& row : cases) {
        SCOPED_TRACE(row.name);
        RuntimeFolder runtime;
        VeltraneUI::SingleInstance first(runtime.socket());
        ASSERT_EQ(first.start({}), VeltraneUI::SingleInstance::Role::primary);
        QSignalSpy messages(&first, &VeltraneUI::SingleInstance::messageReceived);

        VeltraneUI::SingleInstance second(runtime.socket());
        EXPECT_EQ(second.start(row.links), VeltraneUI::SingleInstance::Role::handedOver);
        if (!row.received.isEmpty()) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return messages.size() >= row.received.size(); }, VeltraneTesting::answerLimitMs));
        }
        QTest::qWait(50);
        QStringList got;
        for (const auto& message : messages)
            got << message.at(0).toString();
        EXPECT_EQ(got, row.received);
    }
}

TEST(SingleInstance, listensOnlyWherePrivateAndTakesOverAStaleSocket)
{
    RuntimeFolder open(0755);
    EXPECT_EQ(VeltraneUI::SingleInstance(open.socket()).start({}), VeltraneUI::SingleInstance::Role::alone);
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.folder.path()));
    EXPECT_TRUE(VeltraneUI::SingleInstance::defaultSocketPath().isEmpty()) << "a runtime folder others may enter";
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(VeltraneUI::SingleInstance::defaultSocketPath().isEmpty());
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    EXPECT_FALSE(VeltraneUI::SingleInstance::defaultSocketPath().isEmpty()) << "the sandbox's private folder";

    RuntimeFolder runtime;
    {
        VeltraneUI::SingleInstance gone(runtime.socket());
        ASSERT_EQ(gone.start({}), VeltraneUI::SingleInstance::Role::primary);
    }
    // A socket file left behind by a process that ended answers nobody: the next start listens.
    QFile leftover(runtime.socket());
    if (!leftover.exists()) {
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    }
    VeltraneUI::SingleInstance next(runtime.socket());
    EXPECT_EQ(next.start({}), VeltraneUI::SingleInstance::Role::primary);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(runtime.socket()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0U) << "only the user may open the socket";
}

TEST(SingleInstance, aMessageLongerThanAnyLinkClosesTheConnection)
{
    RuntimeFolder runtime;
    VeltraneUI::SingleInstance first(runtime.socket());
    ASSERT_EQ(first.start({}), VeltraneUI::SingleInstance::Role::primary);
    QSignalSpy messages(&first, &VeltraneUI::SingleInstance::messageReceived);

    QLocalSocket sender;
    sender.connectToServer(runtime.socket());
    ASSERT_TRUE(sender.waitForConnected(VeltraneTesting::answerLimitMs));
    sender.write(QByteArray(VeltraneUI::SingleInstance::maximumMessageBytes + 10, 'x'));
    sender.write("\nveltrane://day/2026-05-01\n");
    ASSERT_TRUE(sender.waitForBytesWritten(VeltraneTesting::answerLimitMs));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sender.state() == QLocalSocket::UnconnectedState; }, VeltraneTesting::answerLimitMs));
    EXPECT_TRUE(messages.isEmpty());
}

namespace {

// Sends `lines` over one connection from a thread of its own, as another process would.
void sendLines(const QString& socketPath, const QByteArray& lines)
{
    QLocalSocket sender;
    for (int attempt = 0; attempt < 200 && sender.state() != QLocalSocket::ConnectedState; ++attempt) {
        sender.connectToServer(socketPath);
        if (!sender.waitForConnected(100))
            sender.abort();
    }
    if (sender.state() != QLocalSocket::ConnectedState)
        return;
    sender.write(lines);
    sender.waitForBytesWritten(VeltraneTesting::answerLimitMs);
    sender.disconnectFromServer();
}

QByteArray dayLines(int first, int count)
{
    QByteArray lines;
    for (int i = 0; i < count; ++i)
        lines += QStringLiteral("veltrane://day/2026-%1-%2\n")
                     .arg(1 + (first + i) / 28 % 12, 2, 10, QLatin1Char('0'))
                     .arg(1 + (first + i) % 28, 2, 10, QLatin1Char('0'))
                     .toUtf8();
    return lines;
}

} // namespace

// 1,000 links on one connection and 51 connections of one link each, with a second launch in the
// middle of them: the app takes a few messages a second, the launch's link among them, and stays
// the only app.
TEST(SingleInstance, aBurstOfLinksIsCutAndCoalescedAndALaunchDuringItIsHandedOver)
{
    RuntimeFolder runtime;
    VeltraneUI::SingleInstance first(runtime.socket());
    ASSERT_EQ(first.start({}), VeltraneUI::SingleInstance::Role::primary);
    QSignalSpy messages(&first, &VeltraneUI::SingleInstance::messageReceived);
    QElapsedTimer elapsed;
    elapsed.start();

    std::atomic<int> sent{0};
    // Threads of Qt's own, so the sockets in them may use its notifiers.
    const std::unique_ptr<QThread> burst(QThread::create([&] {
        sendLines(runtime.socket(), dayLines(0, 1'000));
        ++sent;
        for (int connection = 0; connection < 51; ++connection) {
            sendLines(runtime.socket(), dayLines(100 + connection, 1));
            ++sent;
        }
    }));
    burst->start();
    // An event link: no day link of the burst can stand in for it.
    const QString launchLink = QStringLiteral("veltrane://event/6F9619FF-8B86-D011-B42D-00C04FC964FF");
    std::atomic<int> role{-1};
    ASSERT_TRUE(QTest::qWaitFor([&] { return sent >= 20; }, VeltraneTesting::answerLimitMs));
    const std::unique_ptr<QThread> launch(QThread::create([&] {
        VeltraneUI::SingleInstance second(runtime.socket());
        role = static_cast<int>(second.start({launchLink.toStdString()}));
    }));
    launch->start();
    const bool finished = QTest::qWaitFor([&] { return sent == 52 && role >= 0; }, VeltraneTesting::answerLimitMs);
    burst->wait();
    launch->wait();
    ASSERT_TRUE(finished);
    EXPECT_EQ(role, static_cast<int>(VeltraneUI::SingleInstance::Role::handedOver));

    const auto received = [&](const QString& text) {
        return std::ranges::any_of(messages, [&](const QList<QVariant>& message) { return message.at(0).toString() == text; });
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return received(launchLink); }, VeltraneTesting::answerLimitMs));
    // Whatever still waits is passed on within a second or two; no more than the rate allows comes.
    EXPECT_FALSE(QTest::qWaitFor([&] { return messages.size() > 4 * (elapsed.elapsed() / 1'000 + 1) + 8; }, 2'500));
    EXPECT_LT(messages.size(), 60);
    EXPECT_TRUE(messages.constLast().at(0).toString().startsWith(QStringLiteral("veltrane://"))) << "the last link of the burst";
    EXPECT_TRUE(QFileInfo::exists(runtime.socket()));
}

// A live app that does not answer (its lock is held, nobody accepts): the socket stays and the new
// start does not run as a second app.
TEST(SingleInstance, aLiveOwnersSocketIsNeverRemoved)
{
    RuntimeFolder runtime;
    const QByteArray lockPath = QFile::encodeName(runtime.socket() + QStringLiteral(".lock"));
    const int lock = ::open(lockPath.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    ASSERT_GE(lock, 0);
    ASSERT_EQ(::flock(lock, LOCK_EX), 0);
    QFile socketFile(runtime.socket());   // stands for the live app's socket: nothing answers on it
    ASSERT_TRUE(socketFile.open(QIODevice::WriteOnly));
    socketFile.close();

    VeltraneUI::SingleInstance next(runtime.socket());
    EXPECT_EQ(next.start({"veltrane://day/2026-05-01"}), VeltraneUI::SingleInstance::Role::ownerBusy);
    EXPECT_TRUE(QFileInfo::exists(runtime.socket()));
    ::close(lock);

    // The owner ended (its lock went with it): the next start takes over.
    VeltraneUI::SingleInstance after(runtime.socket());
    EXPECT_EQ(after.start({}), VeltraneUI::SingleInstance::Role::primary);
}

#include "Shell/SingleInstance.h"

#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <sys/stat.h>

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
        Veltrane::SingleInstance first(runtime.socket());
        ASSERT_EQ(first.start({}), Veltrane::SingleInstance::Role::primary);
        QSignalSpy messages(&first, &Veltrane::SingleInstance::messageReceived);

        Veltrane::SingleInstance second(runtime.socket());
        EXPECT_EQ(second.start(row.links), Veltrane::SingleInstance::Role::handedOver);
        if (!row.received.isEmpty())
            EXPECT_TRUE(QTest::qWaitFor([&] { return messages.size() >= row.received.size(); }, 15000));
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
    EXPECT_EQ(Veltrane::SingleInstance(open.socket()).start({}), Veltrane::SingleInstance::Role::alone);
    const QByteArray runtimeBefore = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(open.folder.path()));
    EXPECT_TRUE(Veltrane::SingleInstance::defaultSocketPath().isEmpty()) << "a runtime folder others may enter";
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_TRUE(Veltrane::SingleInstance::defaultSocketPath().isEmpty());
    qputenv("XDG_RUNTIME_DIR", runtimeBefore);
    EXPECT_FALSE(Veltrane::SingleInstance::defaultSocketPath().isEmpty()) << "the sandbox's private folder";

    RuntimeFolder runtime;
    {
        Veltrane::SingleInstance gone(runtime.socket());
        ASSERT_EQ(gone.start({}), Veltrane::SingleInstance::Role::primary);
    }
    // A socket file left behind by a process that ended answers nobody: the next start listens.
    QFile leftover(runtime.socket());
    if (!leftover.exists())
        ASSERT_TRUE(leftover.open(QIODevice::WriteOnly));
    Veltrane::SingleInstance next(runtime.socket());
    EXPECT_EQ(next.start({}), Veltrane::SingleInstance::Role::primary);

    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(runtime.socket()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 077, 0U) << "only the user may open the socket";
}

TEST(SingleInstance, aMessageLongerThanAnyLinkClosesTheConnection)
{
    RuntimeFolder runtime;
    Veltrane::SingleInstance first(runtime.socket());
    ASSERT_EQ(first.start({}), Veltrane::SingleInstance::Role::primary);
    QSignalSpy messages(&first, &Veltrane::SingleInstance::messageReceived);

    QLocalSocket sender;
    sender.connectToServer(runtime.socket());
    ASSERT_TRUE(sender.waitForConnected(2000));
    sender.write(QByteArray(Veltrane::SingleInstance::maximumMessageBytes + 10, 'x'));
    sender.write("\nveltrane://day/2026-05-01\n");
    ASSERT_TRUE(sender.waitForBytesWritten(2000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return sender.state() == QLocalSocket::UnconnectedState; }, 15000));
    EXPECT_TRUE(messages.isEmpty());
}

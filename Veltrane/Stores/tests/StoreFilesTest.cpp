#include "Stores/CityStore.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "Stores/StoreFiles.h"

#include "support/StoreChild.h"
#include "support/StoreTestSupport.h"
#include "testing/TestWaits.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QProcess>

#include <chrono>
#include <cstdlib>
#include <thread>

namespace {

using namespace StoreTest;
using Veltrane::RecordKind;

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::string& value) : m_name(name)
    {
        if (const char* old = std::getenv(name))
            m_old = old;
        ::setenv(name, value.c_str(), 1);
    }
    ~ScopedVariable()
    {
        if (m_old)
            ::setenv(m_name, m_old->c_str(), 1);
        else
            ::unsetenv(m_name);
    }

private:
    const char* m_name;
    std::optional<std::string> m_old;
};

TEST(StoreFiles, namesEachKindsFileInTheSharedDataFolder)
{
    Folder folder;
    const ScopedVariable data("XDG_DATA_HOME", folder.path().string());
    struct Case {
        std::string_view name;
        RecordKind kind;
        std::string fileName;
        std::string format;
    };
    const Case cases[] = {
        {"events", RecordKind::events, "events.json", "veltrane.events"},
        {"reminders", RecordKind::reminders, "reminders.json", "veltrane.reminders"},
        {"cities", RecordKind::cities, "cities.json", "veltrane.cities"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Veltrane::recordFileURL(c.kind, std::nullopt), folder.path() / "veltrane" / c.fileName);
        EXPECT_EQ(Veltrane::recordFileURL(c.kind, fs::path("/elsewhere")), fs::path("/elsewhere") / c.fileName);
        EXPECT_EQ(Veltrane::formatText(c.kind), c.format);
        const auto file = Veltrane::makeRecordFile<Veltrane::SavedCity>(c.kind, false, std::nullopt);
        EXPECT_EQ(file->format(), c.format);
        EXPECT_EQ(file->version(), 1);
    }
    EXPECT_EQ((fs::status(folder.path() / "veltrane").permissions() & fs::perms::all), fs::perms::owner_all);
    EXPECT_TRUE(fs::is_empty(folder.path() / "veltrane"));
}

TEST(StoreFiles, firstRunLoadsEmptyStoresAndCreatesNoFile)
{
    Folder folder;
    const ScopedVariable data("XDG_DATA_HOME", folder.path().string());
    const Veltrane::EventStore events;
    const Veltrane::ReminderStore reminders;
    const Veltrane::CityStore cities(false, std::nullopt, Platform::Defaults(folder.file("defaults.json")));
    EXPECT_FALSE(events.loadFailed());
    EXPECT_FALSE(reminders.loadFailed());
    EXPECT_FALSE(cities.loadFailed());
    EXPECT_TRUE(events.events().empty());
    EXPECT_TRUE(fs::is_empty(folder.path() / "veltrane"));
}

TEST(StoreFiles, aRemovedFolderReadsAsNoRecords)
{
    Folder folder;
    const fs::path base = folder.path() / "veltrane";
    Veltrane::ReminderStore store(false, base);
    fs::remove_all(base);
    store.reload();
    EXPECT_FALSE(store.loadFailed());
    EXPECT_TRUE(store.rules().empty());
    EXPECT_FALSE(fs::exists(base));
}

TEST(StoreFiles, readsAFileInAFolderItMayNotWrite)
{
    if (::geteuid() == 0)
        GTEST_SKIP() << "permissions do not bind root";
    Folder folder;
    const fs::path base = folder.path() / "veltrane";
    {
        Veltrane::EventStore store(false, base);
        VeltraneUI::EventItem item;
        item.id = QUuid::createUuid();
        item.timeZoneID = "UTC";
        ASSERT_TRUE(store.save(item, 1));
    }
    fs::remove(base / ".events.json.lock");
    fs::permissions(base, fs::perms::owner_read | fs::perms::owner_exec);
    Veltrane::EventStore store(false, base);
    EXPECT_FALSE(store.loadFailed());
    EXPECT_EQ(store.events().size(), 1U);
    fs::permissions(base, fs::perms::owner_all);
}

TEST(StoreFiles, twoProcessesChangingOneFileKeepBothChanges)
{
    Folder folder;
    constexpr int perProcess = 60;
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(),
                {QString::fromLatin1(StoreChild::flag), QStringLiteral("events"),
                 QString::fromStdString(folder.path().string()), QStringLiteral("widget"),
                 QString::number(perProcess)});
    ASSERT_TRUE(child.waitForStarted());

    // Start writing once the other process has written, so that the two really overlap.
    Veltrane::EventStore store(false, folder.path());
    for (const QDeadlineTimer deadline(VeltraneTesting::answerLimitMs); store.events().empty() && !deadline.hasExpired();) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        store.reload();
    }
    ASSERT_FALSE(store.events().empty());
    for (int n = 0; n < perProcess; ++n) {
        VeltraneUI::EventItem item;
        item.id = QUuid::createUuid();
        item.title = "app " + std::to_string(n);
        item.timeZoneID = "UTC";
        ASSERT_TRUE(store.save(item, Veltrane::ReferenceTime::now()));
    }
    ASSERT_TRUE(child.waitForFinished(VeltraneTesting::answerLimitMs));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(child.exitCode(), 0);

    store.reload();
    int fromApp = 0;
    int fromWidget = 0;
    for (const VeltraneUI::EventItem& item : store.events()) {
        fromApp += item.title.starts_with("app ");
        fromWidget += item.title.starts_with("widget ");
    }
    EXPECT_EQ(fromApp, perProcess);
    EXPECT_EQ(fromWidget, perProcess);
}

} // namespace

#include "PendingStore.h"

#include "support/NotifierFixtures.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <Platform/CoordinatedFile.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <map>
#include <string>
#include <vector>

#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using VeltraneNotifier::PendingState;
using VeltraneNotifier::PendingStore;

void write(const fs::path& file, const std::string& bytes)
{
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
}

unsigned modeOf(const fs::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777U;
}

// While it lives, this thread is held to permission bits as any user is: root loses the capabilities
// that pass every file check, and gets them back at the end.
class PermissionBitsApply {
public:
    PermissionBitsApply()
    {
        if (::geteuid() != 0 || ::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct held[2] = {m_saved[0], m_saved[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH})
            held[capability / 32].effective &= ~(1U << (capability % 32));
        m_dropped = ::syscall(SYS_capset, &m_header, held) == 0;
    }
    ~PermissionBitsApply()
    {
        if (m_dropped)
            (void)::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionBitsApply(const PermissionBitsApply&) = delete;
    PermissionBitsApply& operator=(const PermissionBitsApply&) = delete;

private:
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2]{};
    bool m_dropped = false;
};

class PendingStoreTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    fs::path file = fs::path(folder.path().toStdString()) / "veltrane" / "notifications.json";
};

TEST_F(PendingStoreTest, defaultFileSitsInTheDataFolder)
{
    EXPECT_EQ(PendingStore::defaultFile(), fs::path(std::getenv("XDG_DATA_HOME")) / "veltrane" / "notifications.json");
}

TEST_F(PendingStoreTest, missingFileStartsEmptyAndIsWrittenPrivately)
{
    const PendingStore store(file);
    EXPECT_TRUE(store.load().requests.empty());
    EXPECT_EQ(store.load().authorization, Platform::NotificationAuthorizationStatus::notDetermined);

    PendingState state;
    ASSERT_TRUE(store.update(
        [](PendingState& stored) {
            stored.authorization = Platform::NotificationAuthorizationStatus::authorized;
            stored.requests.push_back(NotifierTesting::reminderRequest("reminder:a", {2026, 1, 29, 9, 0}));
        },
        &state));
    EXPECT_EQ(modeOf(file), 0600U);
    EXPECT_EQ(modeOf(file.parent_path()), 0700U);
    const PendingState loaded = store.load();
    EXPECT_EQ(loaded.authorization, Platform::NotificationAuthorizationStatus::authorized);
    ASSERT_EQ(loaded.requests.size(), 1U);
    EXPECT_EQ(loaded.requests.front(), state.requests.front());
}

struct CorruptCase {
    const char* name;
    std::string bytes;
};

TEST_F(PendingStoreTest, unreadableFileIsKeptAsideAndReplaced)
{
    const CorruptCase cases[] = {
        {"notJson", "{\"requests\": [ {"},
        {"notAnObject", "[1, 2, 3]"},
        {"requestsMissing", "{\"authorization\": \"authorized\"}"},
        {"requestsNotAList", "{\"requests\": {}}"},
        {"tooDeep", std::string(200, '[') + std::string(200, ']')},
    };
    for (const CorruptCase& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(file.parent_path());
        write(file, c.bytes);
        const PendingStore store(file);
        EXPECT_TRUE(store.load().requests.empty());
        ASSERT_TRUE(store.update([](PendingState& stored) {
            stored.requests.push_back(NotifierTesting::reminderRequest("reminder:a", {2026, 1, 29, 9, 0}));
        }));
        EXPECT_EQ(NotifierTesting::fileContents(file.string() + ".corrupt"), c.bytes);
        EXPECT_EQ(store.load().requests.size(), 1U);
    }
}

// A file the agent may not read holds requests it cannot see: it is neither replaced nor kept aside.
TEST_F(PendingStoreTest, fileWithoutReadPermissionIsLeftAlone)
{
    const PendingStore store(file);
    ASSERT_TRUE(store.update([](PendingState& stored) {
        stored.requests.push_back(NotifierTesting::reminderRequest("reminder:a", {2026, 1, 29, 9, 0}));
    }));
    const std::string before = NotifierTesting::fileContents(file.string());
    fs::permissions(file, fs::perms::none);
    {
        const PermissionBitsApply asAnyUser;
        EXPECT_TRUE(store.load().requests.empty());
        EXPECT_FALSE(store.update([](PendingState& stored) {
            stored.requests.push_back(NotifierTesting::reminderRequest("reminder:b", {2026, 2, 1, 9, 0}));
        }));
    }
    EXPECT_EQ(modeOf(file), 0U);
    fs::permissions(file, fs::perms(0600));
    EXPECT_EQ(NotifierTesting::fileContents(file.string()), before);
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        EXPECT_TRUE(entry.path() == file || entry.path().filename().string().starts_with(".notifications.json.lock"))
            << entry.path();
}

TEST_F(PendingStoreTest, malformedEntriesAloneAreDropped)
{
    write(file, R"({"authorization": "denied", "requests": [
        {"identifier": "reminder:a", "title": "Tea", "body": "", "userInfo": {},
         "trigger": {"year": 2026, "month": 1, "day": 29, "hour": 9, "minute": 0}},
        {"identifier": "reminder:b", "title": 7, "body": "", "userInfo": {},
         "trigger": {"year": 2026, "month": 1, "day": 29, "hour": 9, "minute": 0}},
        {"identifier": "reminder:c", "title": "Tea", "body": "", "userInfo": {},
         "trigger": {"year": 2026, "month": 13, "day": 29, "hour": 9, "minute": 0}}
    ]})");
    const PendingState state = PendingStore(file).load();
    EXPECT_EQ(state.authorization, Platform::NotificationAuthorizationStatus::denied);
    ASSERT_EQ(state.requests.size(), 1U);
    EXPECT_EQ(state.requests.front().identifier, "reminder:a");
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));
}

const auto pendingStoreAddsTea = [](PendingState& stored) {
    stored.requests.push_back(NotifierTesting::reminderRequest("reminder:tea", {2026, 1, 29, 9, 0}));
};

// A FIFO, or a link to one, in place of the file: answered at once, neither read nor replaced.
TEST_F(PendingStoreTest, aFifoInPlaceOfTheFileIsNeitherReadNorReplaced)
{
    fs::create_directories(file.parent_path());
    const fs::path fifo = file.parent_path() / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    for (const bool link : {false, true}) {
        SCOPED_TRACE(link ? "link" : "fifo");
        fs::remove(file);
        if (link)
            fs::create_symlink(fifo, file);
        else
            ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        const PendingStore store(file);
        EXPECT_TRUE(store.load().requests.empty());
        EXPECT_FALSE(store.update(pendingStoreAddsTea));
        EXPECT_TRUE(fs::is_fifo(file));
    }
}

// Too large to read: moved aside whole, and the agent goes on with a new file.
TEST_F(PendingStoreTest, anOversizedFileIsMovedAsideAndReplaced)
{
    write(file, "{\"requests\": [], \"pad\": \"");
    fs::resize_file(file, static_cast<std::uintmax_t>(Platform::CoordinatedFile::readLimitBytes) + 1);
    const PendingStore store(file);
    EXPECT_TRUE(store.load().requests.empty());
    ASSERT_TRUE(store.update(pendingStoreAddsTea));
    EXPECT_EQ(store.load().requests.size(), 1U);
    EXPECT_EQ(fs::file_size(file.string() + ".corrupt"), static_cast<std::uintmax_t>(Platform::CoordinatedFile::readLimitBytes) + 1);
}

// The disk is full when the unreadable file is to be kept: it is not replaced, so nothing is lost.
TEST_F(PendingStoreTest, anUnreadableFileIsReplacedOnlyOnceItsCopyExists)
{
    write(file, "{\"requests\": [ {");
    Platform::CoordinatedFile::setCopyWriter([](int, std::string_view) {
        errno = ENOSPC;
        return false;
    });
    const PendingStore store(file);
    const bool written = store.update(pendingStoreAddsTea);
    Platform::CoordinatedFile::setCopyWriter({});
    EXPECT_FALSE(written);
    EXPECT_EQ(NotifierTesting::fileContents(file), "{\"requests\": [ {");
    EXPECT_FALSE(fs::exists(file.string() + ".corrupt"));

    ASSERT_TRUE(store.update(pendingStoreAddsTea));   // room again
    EXPECT_EQ(NotifierTesting::fileContents(file.string() + ".corrupt"), "{\"requests\": [ {");
}

TEST_F(PendingStoreTest, keptCopiesAreBoundedAndTheNewestStays)
{
    const PendingStore store(file);
    for (int round = 0; round < Platform::CoordinatedFile::keptCopiesLimit + 5; ++round) {
        write(file, "broken " + std::to_string(round));
        // Each copy older than the next, as copies made over many runs are.
        for (const auto& item : fs::directory_iterator(file.parent_path()))
            if (item.path().filename().string().starts_with("notifications.json.corrupt"))
                fs::last_write_time(item.path(), fs::last_write_time(item.path()) - std::chrono::seconds(10));
        ASSERT_TRUE(store.update(pendingStoreAddsTea));
    }
    std::vector<std::string> copies;
    for (const auto& item : fs::directory_iterator(file.parent_path()))
        if (item.path().filename().string().starts_with("notifications.json.corrupt"))
            copies.push_back(NotifierTesting::fileContents(item.path()));
    EXPECT_EQ(copies.size(), static_cast<std::size_t>(Platform::CoordinatedFile::keptCopiesLimit));
    const std::string newest = "broken " + std::to_string(Platform::CoordinatedFile::keptCopiesLimit + 4);
    EXPECT_NE(std::ranges::find(copies, newest), copies.end());
    EXPECT_EQ(std::ranges::find(copies, std::string("broken 0")), copies.end());
}

// Who added a request is kept with it in the file.
TEST_F(PendingStoreTest, ownersAreKeptWithTheirRequests)
{
    const PendingStore store(file);
    ASSERT_TRUE(store.update([](PendingState& stored) {
        stored.requests.push_back(NotifierTesting::reminderRequest("a", {2026, 1, 29, 9, 0}));
        stored.requests.push_back(NotifierTesting::reminderRequest("b", {2026, 1, 29, 9, 0}));
        stored.owners["b"] = "/usr/bin/other";
        stored.owners["gone"] = "/usr/bin/other";
    }));
    const PendingState loaded = store.load();
    EXPECT_EQ(loaded.owners, (std::map<std::string, std::string>{{"b", "/usr/bin/other"}}));
}

} // namespace

#include "Platform/CoordinatedFile.h"

#include "support/ChildProcess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using Platform::CoordinatedFile;
using Platform::FileContents;
using Platform::FileError;
using Platform::FileErrorCode;
using PlatformTesting::inChild;
using PlatformTesting::Privilege;
using Stage = CoordinatedFile::ReplaceStage;

std::string contents(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned modeOf(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
    return info.st_mode & 0777;
}

std::vector<std::string> namesIn(const fs::path& folder, std::string_view prefix)
{
    std::vector<std::string> names;
    for (const auto& item : fs::directory_iterator(folder))
        if (item.path().filename().string().starts_with(prefix))
            names.push_back(item.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

class CoordinatedFileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "coordinated-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        fs::permissions(m_root, fs::perms(0755));   // so that a child without privileges can look in
        m_file = m_root / "notes.json";
    }
    void TearDown() override
    {
        std::error_code ignored;
        fs::permissions(m_root, fs::perms(0755), ignored);
        for (const auto& item : fs::recursive_directory_iterator(m_root, ignored))
            if (item.is_directory(ignored) && !item.is_symlink(ignored))
                fs::permissions(item.path(), fs::perms(0755), ignored);
        fs::remove_all(m_root);
    }

    // Writes `bytes` the way a writer does.
    void write(const std::string& bytes)
    {
        CoordinatedFile file(m_file);
        ASSERT_EQ(file.lockExclusive(), std::nullopt);
        ASSERT_EQ(file.replace(bytes), std::nullopt);
    }

    std::vector<std::string> leftovers() const { return namesIn(m_root, ".notes.json.tmp-"); }

    fs::path m_root;
    fs::path m_file;
};

TEST_F(CoordinatedFileTest, replaceWritesAPrivateFileThroughAnExclusiveTemporary)
{
    CoordinatedFile file(m_file);
    ASSERT_EQ(file.lockExclusive(), std::nullopt);
    std::vector<std::string> seen;
    ASSERT_EQ(file.replace("{\"a\": 1}\n",
                           [&](Stage stage) {
                               if (stage == Stage::beforeRename)
                                   seen = leftovers();
                           }),
              std::nullopt);
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].size(), std::string(".notes.json.tmp-").size() + 36);   // an upper-case UUID
    EXPECT_EQ(seen[0].find_first_of("abcdef", 16), std::string::npos);
    EXPECT_EQ(contents(m_file), "{\"a\": 1}\n");
    EXPECT_EQ(modeOf(m_file), 0600u);
    EXPECT_EQ(modeOf(m_root / ".notes.json.lock"), 0600u);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(CoordinatedFileTest, readTellsMissingFromFailedAndStampsTheVersionRead)
{
    FileContents read;
    EXPECT_EQ(CoordinatedFile(m_file).read(read), std::nullopt);
    EXPECT_FALSE(read.exists);
    EXPECT_EQ(CoordinatedFile(m_file).stamp(), std::nullopt);

    write("first");
    ASSERT_EQ(CoordinatedFile(m_file).read(read), std::nullopt);
    EXPECT_TRUE(read.exists);
    EXPECT_EQ(read.bytes, "first");
    EXPECT_EQ(CoordinatedFile(m_file).stamp(), read.stamp);

    write("other");   // same size, new inode
    EXPECT_NE(CoordinatedFile(m_file).stamp(), read.stamp);

    fs::remove(m_file);
    fs::create_directory(m_file);
    EXPECT_EQ(CoordinatedFile(m_file).read(read), (FileError{FileErrorCode::readFile, m_file, EISDIR}));
    const fs::path underFile = m_root / ".notes.json.lock" / "inner.json";   // a file where a folder should be
    EXPECT_EQ(CoordinatedFile(underFile).read(read), (FileError{FileErrorCode::openFile, underFile, ENOTDIR}));
}

TEST_F(CoordinatedFileTest, makeFoldersNamesTheFolderInTheWay)
{
    const fs::path nested = m_root / "a" / "b";
    EXPECT_EQ(CoordinatedFile::makeFolders(nested), std::nullopt);
    EXPECT_EQ(modeOf(m_root / "a"), 0700u);
    EXPECT_EQ(modeOf(nested), 0700u);
    EXPECT_EQ(CoordinatedFile::makeFolders(nested), std::nullopt);   // existing folders are fine

    std::ofstream(m_root / "plain") << "x";
    EXPECT_EQ(CoordinatedFile::makeFolders(m_root / "plain" / "c"),
              (FileError{FileErrorCode::makeFolder, m_root / "plain", ENOTDIR}));
}

// Root passes every permission check, so the child gives up its privileges first.
TEST_F(CoordinatedFileTest, readingNeedsNoWriteAccess)
{
    write("kept");
    fs::permissions(m_file, fs::perms(0644));
    fs::permissions(m_root / ".notes.json.lock", fs::perms(0444));
    fs::permissions(m_root, fs::perms(0555));
    const auto readsAsShared = [this] {
        CoordinatedFile file(m_file);
        file.lockShared();
        FileContents read;
        return file.read(read) == std::nullopt && read.bytes == "kept" ? 0 : 1;
    };
    EXPECT_EQ(inChild(readsAsShared, Privilege::dropped), 0) << "read-only lock file";

    fs::permissions(m_root, fs::perms(0755));
    fs::remove(m_root / ".notes.json.lock");
    fs::permissions(m_root, fs::perms(0555));
    EXPECT_EQ(inChild(readsAsShared, Privilege::dropped), 0) << "no lock file, and none can be made";
    EXPECT_FALSE(fs::exists(m_root / ".notes.json.lock"));

    const int writer = inChild(
        [this] {
            CoordinatedFile file(m_file);
            const auto error = file.lockExclusive();
            return error && error->code == FileErrorCode::openLock && error->errorNumber == EACCES ? 0 : 1;
        },
        Privilege::dropped);
    EXPECT_EQ(writer, 0) << "a writer cannot make the lock file";
}

TEST_F(CoordinatedFileTest, sharedLocksDoNotWaitForEachOtherButExclusiveDoes)
{
    write("kept");
    const int held = ::open((m_root / ".notes.json.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);
    const auto tryLocks = [this] {
        CoordinatedFile file(m_file);
        ::alarm(10);   // a reader that waited for the other reader would hang here
        file.lockShared();
        const int lock = ::open((m_root / ".notes.json.lock").c_str(), O_RDONLY | O_CLOEXEC);
        const bool exclusiveWaits = ::flock(lock, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
        return exclusiveWaits ? 0 : 1;
    };
    EXPECT_EQ(inChild(tryLocks), 0);
    ::close(held);
}

TEST_F(CoordinatedFileTest, failedRenameNamesTheFileAndRemovesTheTemporary)
{
    write("kept");
    CoordinatedFile file(m_file);
    ASSERT_EQ(file.lockExclusive(), std::nullopt);
    const auto error = file.replace("new", [this](Stage stage) {
        if (stage != Stage::beforeRename)
            return;
        fs::remove(m_file);
        fs::create_directories(m_file / "inside");   // the rename cannot replace a folder
    });
    EXPECT_EQ(error, (FileError{FileErrorCode::replace, m_file, EISDIR}));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(CoordinatedFileTest, failedWriteLeavesTheOldFileAndNoTemporary)
{
    write("old content");
    const int status = inChild([this] {
        std::signal(SIGXFSZ, SIG_IGN);   // a write past the limit fails with EFBIG instead
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        CoordinatedFile file(m_file);
        if (file.lockExclusive())
            return 2;
        const auto error = file.replace(std::string(10000, 'x'));
        return error && error->code == FileErrorCode::writeTemporary && error->errorNumber == EFBIG ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(contents(m_file), "old content");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(CoordinatedFileTest, failedSyncLeavesTheOldFileAndNoTemporary)
{
    write("old content");
    const auto failingSync = +[](int) {
        errno = EIO;
        return -1;
    };
    const CoordinatedFile::SyncCall usual = CoordinatedFile::exchangeSyncCall(failingSync);
    std::optional<FileError> error;
    {
        CoordinatedFile file(m_file);
        EXPECT_EQ(file.lockExclusive(), std::nullopt);
        error = file.replace("new content");
    }
    CoordinatedFile::exchangeSyncCall(usual);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code, FileErrorCode::writeTemporary);
    EXPECT_EQ(error->errorNumber, EIO);
    EXPECT_EQ(contents(m_file), "old content");
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(CoordinatedFileTest, aSymbolicLinkIsWrittenThroughAndStaysALink)
{
    const fs::path elsewhere = m_root / "elsewhere";
    fs::create_directory(elsewhere);
    std::ofstream(elsewhere / "real.json") << "old";
    fs::create_symlink(elsewhere / "real.json", m_file);

    write("new");
    EXPECT_TRUE(fs::is_symlink(m_file));
    EXPECT_EQ(contents(elsewhere / "real.json"), "new");
    EXPECT_TRUE(fs::exists(elsewhere / ".real.json.lock"));   // writers of either name share one lock
    EXPECT_FALSE(fs::exists(m_root / ".notes.json.lock"));
    EXPECT_TRUE(leftovers().empty());

    fs::remove(elsewhere / "real.json");   // now the link leads nowhere: refused, not replaced
    CoordinatedFile file(m_file);
    EXPECT_EQ(file.lockExclusive(), (FileError{FileErrorCode::resolveLink, m_file, ENOENT}));
    EXPECT_TRUE(fs::is_symlink(m_file));
}

TEST_F(CoordinatedFileTest, replaceSweepsOnlyThisFilesLeftovers)
{
    std::ofstream(m_root / ".notes.json.tmp-DEAD") << "partial";
    std::ofstream(m_root / ".other.json.tmp-DEAD") << "partial";
    write("new");
    EXPECT_TRUE(leftovers().empty());
    EXPECT_TRUE(fs::exists(m_root / ".other.json.tmp-DEAD"));
}

TEST_F(CoordinatedFileTest, keptCopiesNeverReplaceEachOther)
{
    write("live");
    const CoordinatedFile file(m_file);
    struct Case {
        const char* name;
        std::string bytes;
        const char* expectedName;
    };
    const Case cases[] = {
        {"first", "one", "notes.json.unreadable"},
        {"second", "two", "notes.json.unreadable-2"},
        {"third", "three", "notes.json.unreadable-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::path kept;
        ASSERT_EQ(file.keepCopy(c.bytes, ".unreadable", &kept), std::nullopt);
        EXPECT_EQ(kept, m_root / c.expectedName);
        EXPECT_EQ(modeOf(kept), 0600u);
    }
    for (const Case& c : cases)
        EXPECT_EQ(contents(m_root / c.expectedName), c.bytes) << c.name;
    EXPECT_EQ(contents(m_file), "live");
}

TEST_F(CoordinatedFileTest, readRefusesAnythingButARegularFileWithoutWaiting)
{
    // A FIFO with no writer would block an ordinary open for ever.
    const fs::path fifo = m_root / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    const fs::path link = m_root / "link-to-pipe";
    fs::create_symlink(fifo, link);
    FileContents read;
    for (const fs::path& path : {fifo, link})
        EXPECT_EQ(CoordinatedFile(path).read(read), (FileError{FileErrorCode::readFile, path, EINVAL})) << path;
    EXPECT_EQ(CoordinatedFile("/dev/null").read(read), (FileError{FileErrorCode::readFile, "/dev/null", EINVAL}));
}

TEST_F(CoordinatedFileTest, aFileOverTheLimitIsNotRead)
{
    write(std::string(100, 'x'));
    FileContents read;
    EXPECT_EQ(CoordinatedFile(m_file).read(read, 100), std::nullopt);
    EXPECT_EQ(read.bytes.size(), 100u);
    EXPECT_EQ(CoordinatedFile(m_file).read(read, 99), (FileError{FileErrorCode::readFile, m_file, EFBIG}));

    // A sparse file one byte over the standing limit is refused before anything is read.
    fs::resize_file(m_file, static_cast<std::uintmax_t>(CoordinatedFile::readLimitBytes) + 1);
    EXPECT_EQ(CoordinatedFile(m_file).read(read), (FileError{FileErrorCode::readFile, m_file, EFBIG}));
    fs::resize_file(m_file, static_cast<std::uintmax_t>(CoordinatedFile::readLimitBytes));
    EXPECT_EQ(CoordinatedFile(m_file).read(read), std::nullopt);
}

TEST_F(CoordinatedFileTest, keptCopiesAreBoundedByRemovingTheOldest)
{
    write("live");
    CoordinatedFile file(m_file);
    ASSERT_EQ(file.lockExclusive(), std::nullopt);
    // Copies from earlier runs, the first one written last: age, not the number, decides.
    const auto age = [](const fs::path& path, int minutesAgo) {
        fs::last_write_time(path, fs::file_time_type::clock::now() - std::chrono::minutes(minutesAgo));
    };
    for (int number = 1; number <= CoordinatedFile::keptCopiesLimit; ++number) {
        const fs::path copy = m_root / (number == 1 ? std::string("notes.json.corrupt") : "notes.json.corrupt-" + std::to_string(number));
        std::ofstream(copy) << "copy " << number;
        age(copy, number == 1 ? 1 : 100 - number);
    }
    fs::path kept;
    ASSERT_EQ(file.keepCopy("newest", ".corrupt", &kept), std::nullopt);
    EXPECT_EQ(kept, m_root / "notes.json.corrupt-2");   // the oldest, number 2, made room
    EXPECT_EQ(contents(kept), "newest");
    EXPECT_EQ(namesIn(m_root, "notes.json.corrupt").size(), static_cast<std::size_t>(CoordinatedFile::keptCopiesLimit));
    EXPECT_EQ(contents(m_root / "notes.json.corrupt"), "copy 1");   // the newest earlier copy stays

    for (int round = 0; round < 30; ++round)
        ASSERT_EQ(file.keepCopy("round " + std::to_string(round), ".corrupt", &kept), std::nullopt);
    EXPECT_EQ(contents(kept), "round 29");
    EXPECT_EQ(namesIn(m_root, "notes.json.corrupt").size(), static_cast<std::size_t>(CoordinatedFile::keptCopiesLimit));
    EXPECT_EQ(contents(m_file), "live");
}

TEST_F(CoordinatedFileTest, aCopyThatCannotBeWrittenLeavesNothing)
{
    write("live");
    CoordinatedFile::setCopyWriter([](int, std::string_view) {
        errno = ENOSPC;   // the disk is full
        return false;
    });
    const CoordinatedFile file(m_file);
    const auto error = file.keepCopy("bytes", ".corrupt");
    CoordinatedFile::setCopyWriter({});
    EXPECT_EQ(error, (FileError{FileErrorCode::writeTemporary, m_root / "notes.json.corrupt", ENOSPC}));
    EXPECT_TRUE(namesIn(m_root, "notes.json.corrupt").empty());
    EXPECT_EQ(contents(m_file), "live");
}

TEST_F(CoordinatedFileTest, setAsideMovesTheFileWithoutReplacingACopy)
{
    std::ofstream(m_root / "notes.json.unreadable") << "earlier";
    write("too big");
    CoordinatedFile file(m_file);
    ASSERT_EQ(file.lockExclusive(), std::nullopt);
    fs::path kept;
    ASSERT_EQ(file.setAside(".unreadable", &kept), std::nullopt);
    EXPECT_EQ(kept, m_root / "notes.json.unreadable-2");
    EXPECT_EQ(contents(kept), "too big");
    EXPECT_EQ(contents(m_root / "notes.json.unreadable"), "earlier");
    EXPECT_FALSE(fs::exists(m_file));
}

} // namespace

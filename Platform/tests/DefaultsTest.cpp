#include "Platform/Defaults.h"

#include "Platform/CoordinatedFile.h"
#include "Platform/JsonBounds.h"
#include "support/ChildProcess.h"
#include "support/NestedJson.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <functional>
#include <limits>
#include <sstream>
#include <string>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Platform::Defaults;
using Platform::DefaultsError;
using PlatformTesting::inChild;
using PlatformTesting::Privilege;

std::string defaultsFileText(const fs::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

unsigned defaultsFileMode(const fs::path& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

class DefaultsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "defaults-test-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        m_root = pattern;
        m_file = m_root / "nested" / "veltrane" / "defaults.json";
    }
    void TearDown() override
    {
        Defaults::setWriteObserver(nullptr);
        fs::remove_all(m_root);
    }

    std::vector<std::string> leftovers() const
    {
        std::vector<std::string> names;
        for (const auto& item : fs::directory_iterator(m_file.parent_path()))
            if (item.path().filename().string().find(".tmp-") != std::string::npos)
                names.push_back(item.path().filename().string());
        return names;
    }

    fs::path m_root;
    fs::path m_file;
};

TEST_F(DefaultsTest, typedValuesRoundTripAndOtherKindsReadAsAbsent)
{
    Defaults defaults(m_file);
    const Defaults::Data bytes{0x00, 0xff, 0x7b, 0x22};
    ASSERT_EQ(defaults.setString("s", "週日 text"), std::nullopt);
    ASSERT_EQ(defaults.setBoolean("b", false), std::nullopt);
    ASSERT_EQ(defaults.setInteger("i", std::numeric_limits<std::int64_t>::min()), std::nullopt);
    ASSERT_EQ(defaults.setReal("d", 2.0), std::nullopt);
    ASSERT_EQ(defaults.setData("data", bytes), std::nullopt);
    ASSERT_EQ(defaults.setArray("a", json::array({1, "x", true})), std::nullopt);
    ASSERT_EQ(defaults.setDictionary("dict", json{{"k", 540}}), std::nullopt);

    const Defaults reopened(m_file);
    EXPECT_EQ(reopened.string("s"), "週日 text");
    EXPECT_EQ(reopened.boolean("b"), false);
    EXPECT_EQ(reopened.integer("i"), std::numeric_limits<std::int64_t>::min());
    EXPECT_EQ(reopened.real("d"), 2.0);
    EXPECT_EQ(reopened.data("data"), bytes);
    EXPECT_EQ(reopened.array("a"), json::array({1, "x", true}));
    EXPECT_EQ(reopened.dictionary("dict"), (json{{"k", 540}}));

    EXPECT_EQ(reopened.integer("d"), std::nullopt);   // a double is no integer
    EXPECT_EQ(reopened.real("i"), std::nullopt);
    EXPECT_EQ(reopened.string("data"), std::nullopt);
    EXPECT_EQ(reopened.data("s"), std::nullopt);
    EXPECT_EQ(reopened.boolean("i"), std::nullopt);
    EXPECT_EQ(reopened.dictionary("a"), std::nullopt);
    EXPECT_EQ(reopened.array("dict"), std::nullopt);
    EXPECT_EQ(reopened.string("missing"), std::nullopt);
    EXPECT_TRUE(reopened.contains("b"));

    ASSERT_EQ(defaults.remove("b"), std::nullopt);
    EXPECT_FALSE(reopened.contains("b"));
    EXPECT_EQ(reopened.string("s"), "週日 text");
}

TEST_F(DefaultsTest, fileAndFolderArePrivate)
{
    ASSERT_EQ(Defaults(m_file).setBoolean("b", true), std::nullopt);
    EXPECT_EQ(defaultsFileMode(m_file), 0600u);
    EXPECT_EQ(defaultsFileMode(m_file.parent_path()), 0700u);
    EXPECT_EQ(defaultsFileMode(m_file.parent_path().parent_path()), 0700u);
    EXPECT_EQ(json::parse(defaultsFileText(m_file)), (json{{"b", {{"bool", true}}}}));
}

TEST_F(DefaultsTest, handWrittenEntriesOfTheWrongShapeReadAsAbsent)
{
    fs::create_directories(m_file.parent_path());
    std::ofstream(m_file) << R"({"plain": 5, "quoted": {"integer": "5"}, "two": {"bool": true, "string": "x"},
                                 "huge": {"integer": 18446744073709551615}, "badData": {"data": "!!"},
                                 "unknown": {"colour": "red"}, "good": {"integer": 7}})";
    const Defaults defaults(m_file);
    EXPECT_EQ(defaults.integer("plain"), std::nullopt);
    EXPECT_EQ(defaults.integer("quoted"), std::nullopt);
    EXPECT_EQ(defaults.boolean("two"), std::nullopt);
    EXPECT_EQ(defaults.integer("huge"), std::nullopt);
    EXPECT_EQ(defaults.data("badData"), std::nullopt);
    EXPECT_EQ(defaults.integer("good"), 7);

    // A write keeps the entries it cannot read.
    ASSERT_EQ(Defaults(m_file).setInteger("good", 8), std::nullopt);
    const json document = json::parse(defaultsFileText(m_file));
    EXPECT_EQ(document["unknown"], (json{{"colour", "red"}}));
    EXPECT_EQ(document["plain"], 5);
    EXPECT_EQ(defaults.integer("good"), 8);
}

TEST_F(DefaultsTest, valuesThatCannotBeStoredLeaveTheFileAlone)
{
    Defaults defaults(m_file);
    ASSERT_EQ(defaults.setInteger("kept", 1), std::nullopt);
    const std::string before = defaultsFileText(m_file);

    EXPECT_EQ(defaults.setReal("nan", std::nan("")), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setReal("inf", std::numeric_limits<double>::infinity()), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setString("bytes", "\xff\xfe"), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setString("\xc3", "key not UTF-8"), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setArray("notArray", json{{"k", 1}}), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setDictionary("notDict", json::array()), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setArray("nested", json::array({json::array({std::nan("")})})), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setArray("binary", json::array({json::binary({1, 2})})), DefaultsError::invalidValue);
    EXPECT_EQ(defaultsFileText(m_file), before);
}

TEST_F(DefaultsTest, everyUnparseableVersionIsKeptAsideAndNoneIsOverwritten)
{
    fs::create_directories(m_file.parent_path());
    const fs::path folder = m_file.parent_path();
    struct Case {
        const char* name;
        std::string text;
        const char* copy;
    };
    const Case cases[] = {
        {"notJson", "{not json", "defaults.json.unreadable"},
        {"cutShort", "{\"k\": {\"string\": \"v\"", "defaults.json.unreadable-2"},
        {"notAnObject", "[1, 2]", "defaults.json.unreadable-3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(m_file, std::ios::trunc) << c.text;
        Defaults defaults(m_file);
        EXPECT_EQ(defaults.string("k"), std::nullopt);
        ASSERT_EQ(defaults.setString("k", "v"), std::nullopt);
        EXPECT_EQ(defaults.string("k"), "v");
        EXPECT_EQ(defaultsFileText(folder / c.copy), c.text);
    }
    for (const Case& c : cases)
        EXPECT_EQ(defaultsFileText(folder / c.copy), c.text) << c.name;

    // Removing a key that an unparseable file cannot hold writes nothing and keeps nothing aside.
    std::ofstream(m_file, std::ios::trunc) << "{bad";
    ASSERT_EQ(Defaults(m_file).remove("k"), std::nullopt);
    EXPECT_EQ(defaultsFileText(m_file), "{bad");
    EXPECT_FALSE(fs::exists(folder / "defaults.json.unreadable-4"));
}

// Descriptors run out or permission is denied: the settings are still the user's, whole.
TEST_F(DefaultsTest, aFileThatCannotBeReadIsNeitherReplacedNorSetAside)
{
    Defaults defaults(m_file);
    ASSERT_EQ(defaults.setString("kept", "yes"), std::nullopt);
    const std::string before = defaultsFileText(m_file);
    const fs::path folder = m_file.parent_path();
    const fs::path lock = folder / ".defaults.json.lock";
    const auto writeAnswers = [this](DefaultsError expected) {
        return Defaults(m_file).setString("new", "value") == expected ? 0 : 1;
    };

    struct Case {
        const char* name;
        std::function<void()> prepare;
        std::function<int()> child;
        Privilege privilege;
    };
    const Case cases[] = {
        {"descriptorsExhausted", [] {},
         [&] {
             // A whole write first, elsewhere: the sanitizers check dynamic types with descriptors of
             // their own, once per type.
             (void)Defaults(m_root / "warm.json").setString("warm", "up");
             const rlimit limit{64, 64};
             ::setrlimit(RLIMIT_NOFILE, &limit);
             int last = -1;
             for (int fd; (fd = ::open("/dev/null", O_RDONLY)) >= 0;)
                 last = fd;
             ::close(last);   // one descriptor left: enough for the lock, not for the file
             return writeAnswers(DefaultsError::readFailed);
         },
         Privilege::same},
        {"permissionDenied",
         [&] {
             // Everything but reading the file is allowed to the child.
             fs::permissions(m_root, fs::perms(0755));
             fs::permissions(m_root / "nested", fs::perms(0755));
             fs::permissions(folder, fs::perms(0777));
             fs::permissions(lock, fs::perms(0666));
             fs::permissions(m_file, fs::perms::none);
         },
         [&] { return writeAnswers(DefaultsError::readFailed); }, Privilege::dropped},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.prepare();
        EXPECT_EQ(inChild(c.child, c.privilege), 0);
        fs::permissions(m_file, fs::perms(0600));
        EXPECT_EQ(defaultsFileText(m_file), before);
        EXPECT_FALSE(fs::exists(fs::path(m_file) += ".unreadable"));
        EXPECT_TRUE(leftovers().empty());
        EXPECT_EQ(defaults.string("kept"), "yes");
        EXPECT_EQ(defaults.string("new"), std::nullopt);
    }
}

// A FIFO, or a link to one, in place of the file: every read and write answers at once, and the
// FIFO stays.
TEST_F(DefaultsTest, aFifoInPlaceOfTheFileNeitherBlocksNorIsReplaced)
{
    const fs::path folder = m_file.parent_path();
    fs::create_directories(folder);
    const fs::path fifo = m_root / "pipe";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    struct Case {
        const char* name;
        std::function<void()> place;
    };
    const Case cases[] = {
        {"fifo", [&] { ASSERT_EQ(::mkfifo(m_file.c_str(), 0600), 0); }},
        {"linkToFifo", [&] { fs::create_symlink(fifo, m_file); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove(m_file);
        c.place();
        Defaults defaults(m_file);
        EXPECT_EQ(defaults.string("k"), std::nullopt);
        EXPECT_FALSE(defaults.readable());
        EXPECT_EQ(defaults.setString("k", "v"), DefaultsError::readFailed);
        EXPECT_EQ(defaults.updateArray("a", [](json& array) { array.push_back(1); }), DefaultsError::readFailed);
        EXPECT_TRUE(fs::is_fifo(m_file));
        EXPECT_TRUE(leftovers().empty());
    }
}

// A file past the read limit reads as empty; the next write moves it aside whole and starts anew.
TEST_F(DefaultsTest, anOversizedFileReadsAsEmptyAndIsSetAsideOnWrite)
{
    fs::create_directories(m_file.parent_path());
    const std::string head = "{\"k\": {\"string\": \"old\"}, \"pad\": {\"string\": \"";
    {
        std::ofstream out(m_file, std::ios::binary);
        out << head << std::string(static_cast<std::size_t>(Platform::CoordinatedFile::readLimitBytes), 'x') << "\"}}";
    }
    const auto size = fs::file_size(m_file);
    Defaults defaults(m_file);
    EXPECT_EQ(defaults.string("k"), std::nullopt);
    EXPECT_TRUE(defaults.readable());
    ASSERT_EQ(defaults.setString("k", "new"), std::nullopt);
    EXPECT_EQ(defaults.string("k"), "new");
    const fs::path aside = fs::path(m_file) += ".unreadable";
    EXPECT_EQ(fs::file_size(aside), size);
    EXPECT_LT(fs::file_size(m_file), 100u);
}

// Each update edits the value stored now, so two holders of one array never undo each other.
TEST_F(DefaultsTest, updatesEditTheStoredValueUnderTheLock)
{
    Defaults first(m_file);
    Defaults second(m_file);
    ASSERT_EQ(first.setArray("pins", json{"a"}), std::nullopt);
    ASSERT_EQ(second.updateArray("pins", [](json& pins) { pins.push_back("b"); }), std::nullopt);
    ASSERT_EQ(first.updateArray("pins", [](json& pins) { pins.push_back("c"); }), std::nullopt);
    EXPECT_EQ(first.array("pins"), (json{"a", "b", "c"}));

    ASSERT_EQ(first.setString("plain", "text"), std::nullopt);
    ASSERT_EQ(second.updateDictionary("plain", [](json& entries) { entries["x"] = 1; }), std::nullopt);   // another kind: replaced
    EXPECT_EQ(first.dictionary("plain"), (json{{"x", 1}}));
    EXPECT_EQ(first.updateDictionary("plain", [](json& entries) { entries = json::array(); }), DefaultsError::invalidValue);
    EXPECT_EQ(second.dictionary("plain"), (json{{"x", 1}}));
}

TEST_F(DefaultsTest, aDeeplyNestedFileIsUnreadableAndKeptAside)
{
    fs::create_directories(m_file.parent_path());
    const std::string text = R"({"other": {"integer": 1}, "deep": {"array": )" + std::string(80 * 1024, '[')
        + std::string(80 * 1024, ']') + "}}";
    std::ofstream(m_file) << text;
    Defaults defaults(m_file);
    EXPECT_EQ(defaults.integer("other"), std::nullopt);
    EXPECT_EQ(defaults.array("deep"), std::nullopt);
    ASSERT_EQ(defaults.setInteger("new", 2), std::nullopt);
    EXPECT_EQ(defaults.integer("new"), 2);
    EXPECT_EQ(defaultsFileText(fs::path(m_file) += ".unreadable"), text);
}

TEST_F(DefaultsTest, valuesNestedTooDeepAreRefusedWithoutCopying)
{
    Defaults defaults(m_file);
    ASSERT_EQ(defaults.setInteger("kept", 1), std::nullopt);
    const std::string before = defaultsFileText(m_file);

    // The file object and the entry object sit above the value.
    const auto nested = PlatformTesting::nestedArrays;
    EXPECT_EQ(defaults.setArray("deep", nested(200000)), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setArray("deep", nested(Platform::jsonDepthLimit - 1)), DefaultsError::invalidValue);
    EXPECT_EQ(defaultsFileText(m_file), before);

    const json deepest = nested(Platform::jsonDepthLimit - 2);
    ASSERT_EQ(defaults.setArray("deep", deepest), std::nullopt);
    EXPECT_EQ(Defaults(m_file).array("deep"), deepest);
    EXPECT_EQ(Defaults(m_file).integer("kept"), 1);
}

TEST_F(DefaultsTest, integersReadOnlyWhenTheyFitSixtyFourBits)
{
    fs::create_directories(m_file.parent_path());
    struct Case {
        const char* name;
        const char* stored;
        std::optional<std::int64_t> expected;
    };
    const Case cases[] = {
        {"largest", "9223372036854775807", std::numeric_limits<std::int64_t>::max()},
        {"oneAboveTheLargest", "9223372036854775808", std::nullopt},
        {"largestUnsigned", "18446744073709551615", std::nullopt},
        {"smallest", "-9223372036854775808", std::numeric_limits<std::int64_t>::min()},
        {"wholeButWrittenAsReal", "1.0", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::ofstream(m_file, std::ios::trunc) << R"({"k": {"integer": )" << c.stored << "}}";
        EXPECT_EQ(Defaults(m_file).integer("k"), c.expected);
    }
}

TEST_F(DefaultsTest, aWriteThatFailsLeavesTheOldFileAndNoTemporary)
{
    Defaults defaults(m_file);
    ASSERT_EQ(defaults.setString("kept", "yes"), std::nullopt);
    const std::string before = defaultsFileText(m_file);
    const int status = inChild([this] {
        std::signal(SIGXFSZ, SIG_IGN);   // writing past the limit fails with EFBIG instead
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        return Defaults(m_file).setString("big", std::string(10000, 'x')) == DefaultsError::writeFailed ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(defaultsFileText(m_file), before);
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(DefaultsTest, readersShareTheLock)
{
    ASSERT_EQ(Defaults(m_file).setString("kept", "yes"), std::nullopt);
    const int held = ::open((m_file.parent_path() / ".defaults.json.lock").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);
    ASSERT_EQ(::flock(held, LOCK_SH), 0);
    const int status = inChild([this] {
        ::alarm(10);   // a reader that waited for this one would be killed here
        return Defaults(m_file).string("kept") == "yes" ? 0 : 1;
    });
    EXPECT_EQ(status, 0);
    ::close(held);
}

TEST_F(DefaultsTest, readingNeedsNoWriteAccess)
{
    ASSERT_EQ(Defaults(m_file).setString("kept", "yes"), std::nullopt);
    const fs::path folder = m_file.parent_path();
    fs::remove(folder / ".defaults.json.lock");
    fs::permissions(m_root, fs::perms(0755));
    fs::permissions(m_root / "nested", fs::perms(0755));
    fs::permissions(m_file, fs::perms(0644));
    fs::permissions(folder, fs::perms(0555));
    const int status = inChild([this] { return Defaults(m_file).string("kept") == "yes" ? 0 : 1; }, Privilege::dropped);
    fs::permissions(folder, fs::perms(0700));
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(folder / ".defaults.json.lock"));
}

TEST_F(DefaultsTest, gettersReadTheFileOncePerChange)
{
    ASSERT_EQ(Defaults(m_file).setString("k", "aaaa"), std::nullopt);
    const Defaults reader(m_file);
    EXPECT_EQ(reader.string("k"), "aaaa");

    // Rewritten in place with its inode, size and modification time kept: only a reader that read
    // the file again could see the change.
    struct stat info {};
    ASSERT_EQ(::stat(m_file.c_str(), &info), 0);
    std::string text = defaultsFileText(m_file);
    text.replace(text.find("aaaa"), 4, "bbbb");
    {
        std::fstream out(m_file, std::ios::in | std::ios::out | std::ios::binary);
        out << text;
    }
    const timespec times[2] = {info.st_atim, info.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, m_file.c_str(), times, 0), 0);
    EXPECT_EQ(reader.string("k"), "aaaa");
    EXPECT_EQ(Defaults(m_file).string("k"), "bbbb");

    // Any write of the file is seen at once.
    ASSERT_EQ(Defaults(m_file).setString("k", "cccc"), std::nullopt);
    EXPECT_EQ(reader.string("k"), "cccc");
    ASSERT_EQ(Defaults(m_file).remove("k"), std::nullopt);
    EXPECT_FALSE(reader.contains("k"));
}

TEST_F(DefaultsTest, aLinkedDefaultsFileIsWrittenThrough)
{
    const fs::path real = m_root / "dotfiles" / "defaults.json";
    ASSERT_EQ(Defaults(real).setString("a", "1"), std::nullopt);
    fs::create_directories(m_file.parent_path());
    fs::create_symlink(real, m_file);

    ASSERT_EQ(Defaults(m_file).setString("b", "2"), std::nullopt);
    EXPECT_TRUE(fs::is_symlink(m_file));
    EXPECT_EQ(Defaults(real).string("a"), "1");
    EXPECT_EQ(Defaults(real).string("b"), "2");
    EXPECT_EQ(Defaults(m_file).string("b"), "2");

    fs::remove(real);   // a link that leads nowhere is not replaced by a file of our own
    EXPECT_EQ(Defaults(m_file).setString("c", "3"), DefaultsError::writeFailed);
    EXPECT_TRUE(fs::is_symlink(m_file));
}

TEST_F(DefaultsTest, aCrashMidWriteLeavesTheOldFileWhole)
{
    Defaults defaults(m_file);
    ASSERT_EQ(defaults.setString("before", std::string(100000, 'a')), std::nullopt);
    const std::string before = defaultsFileText(m_file);

    for (const Defaults::WriteStage stage : {Defaults::WriteStage::partlyWritten, Defaults::WriteStage::beforeRename}) {
        SCOPED_TRACE(static_cast<int>(stage));
        const int status = inChild([&] {
            Defaults::setWriteObserver([stage](Defaults::WriteStage reached) {
                if (reached == stage)
                    ::_exit(42);   // the process dies here, holding the lock and a half-made file
            });
            Defaults(m_file).setString("after", std::string(100000, 'b'));
            return 0;
        });
        ASSERT_EQ(status, 42);
        EXPECT_EQ(defaultsFileText(m_file), before);
        EXPECT_EQ(leftovers().size(), 1u);
        EXPECT_EQ(defaults.string("after"), std::nullopt);

        // The dead writer's lock is gone with it; the next write succeeds and clears its leftover.
        ASSERT_EQ(defaults.setBoolean("next", true), std::nullopt);
        EXPECT_TRUE(leftovers().empty());
        EXPECT_EQ(defaults.string("before"), std::string(100000, 'a'));
        ASSERT_EQ(defaults.remove("next"), std::nullopt);
        EXPECT_EQ(defaultsFileText(m_file), before);
    }
}

TEST_F(DefaultsTest, concurrentWritersKeepEachOthersKeys)
{
    constexpr int writers = 4;
    constexpr int keysEach = 40;
    std::vector<pid_t> children;
    for (int writer = 0; writer < writers; ++writer) {
        const pid_t pid = ::fork();
        if (pid == 0) {
            Defaults defaults(m_file);
            int failures = 0;
            for (int i = 0; i < keysEach; ++i)
                failures += defaults.setInteger("w" + std::to_string(writer) + "." + std::to_string(i), writer * 1000 + i)
                    ? 1 : 0;
            ::_exit(failures == 0 ? 0 : 1);
        }
        children.push_back(pid);
    }
    for (const pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const Defaults defaults(m_file);
    for (int writer = 0; writer < writers; ++writer)
        for (int i = 0; i < keysEach; ++i)
            EXPECT_EQ(defaults.integer("w" + std::to_string(writer) + "." + std::to_string(i)), writer * 1000 + i);
    EXPECT_EQ(json::parse(defaultsFileText(m_file)).size(), static_cast<std::size_t>(writers * keysEach));
    EXPECT_TRUE(leftovers().empty());
}

TEST_F(DefaultsTest, suitesLiveInTheXdgFolders)
{
    const char* savedConfig = std::getenv("XDG_CONFIG_HOME");
    const char* savedData = std::getenv("XDG_DATA_HOME");
    const std::string config = savedConfig ? savedConfig : "";
    const std::string data = savedData ? savedData : "";

    ::setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
    EXPECT_EQ(Defaults::standard().file(), m_root / "config" / "veltrane" / "defaults.json");
    EXPECT_EQ(Defaults::groupContainer(), m_root / "data" / "veltrane");
    ASSERT_TRUE(Defaults::suite("group.app.veltrane"));
    EXPECT_EQ(Defaults::suite("group.app.veltrane")->file(),
              m_root / "data" / "veltrane" / "group.app.veltrane.defaults.json");
    for (const std::string_view bad : {"", ".hidden", "../escape", "a/b", "sp ace"})
        EXPECT_FALSE(Defaults::suite(bad)) << bad;

    ::setenv("XDG_CONFIG_HOME", "relative/path", 1);   // not absolute: ignored
    EXPECT_NE(Defaults::standard().file().string().find("/.config/veltrane/defaults.json"), std::string::npos);

    savedConfig ? ::setenv("XDG_CONFIG_HOME", config.c_str(), 1) : ::unsetenv("XDG_CONFIG_HOME");
    savedData ? ::setenv("XDG_DATA_HOME", data.c_str(), 1) : ::unsetenv("XDG_DATA_HOME");
}

} // namespace

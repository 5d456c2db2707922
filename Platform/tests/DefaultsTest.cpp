#include "Platform/Defaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Platform::Defaults;
using Platform::DefaultsError;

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
    ::stat(path.c_str(), &info);
    return info.st_mode & 0777;
}

// Runs `body` in a child process and returns its exit status; the child never returns into the test.
int inChild(const std::function<int()>& body)
{
    const pid_t pid = ::fork();
    if (pid == 0)
        ::_exit(body());
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    EXPECT_EQ(modeOf(m_file), 0600u);
    EXPECT_EQ(modeOf(m_file.parent_path()), 0700u);
    EXPECT_EQ(modeOf(m_file.parent_path().parent_path()), 0700u);
    EXPECT_EQ(json::parse(contents(m_file)), (json{{"b", {{"bool", true}}}}));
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
    const json document = json::parse(contents(m_file));
    EXPECT_EQ(document["unknown"], (json{{"colour", "red"}}));
    EXPECT_EQ(document["plain"], 5);
    EXPECT_EQ(defaults.integer("good"), 8);
}

TEST_F(DefaultsTest, valuesThatCannotBeStoredLeaveTheFileAlone)
{
    Defaults defaults(m_file);
    ASSERT_EQ(defaults.setInteger("kept", 1), std::nullopt);
    const std::string before = contents(m_file);

    EXPECT_EQ(defaults.setReal("nan", std::nan("")), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setReal("inf", std::numeric_limits<double>::infinity()), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setString("bytes", "\xff\xfe"), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setString("\xc3", "key not UTF-8"), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setArray("notArray", json{{"k", 1}}), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setDictionary("notDict", json::array()), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setArray("nested", json::array({json::array({std::nan("")})})), DefaultsError::invalidValue);
    EXPECT_EQ(defaults.setArray("binary", json::array({json::binary({1, 2})})), DefaultsError::invalidValue);
    EXPECT_EQ(contents(m_file), before);
}

TEST_F(DefaultsTest, anUnreadableFileIsKeptAsideNotOverwritten)
{
    fs::create_directories(m_file.parent_path());
    std::ofstream(m_file) << "{not json";
    Defaults defaults(m_file);
    EXPECT_EQ(defaults.string("k"), std::nullopt);
    ASSERT_EQ(defaults.setString("k", "v"), std::nullopt);
    EXPECT_EQ(defaults.string("k"), "v");
    EXPECT_EQ(contents(fs::path(m_file) += ".unreadable"), "{not json");
}

TEST_F(DefaultsTest, aCrashMidWriteLeavesTheOldFileWhole)
{
    Defaults defaults(m_file);
    ASSERT_EQ(defaults.setString("before", std::string(100000, 'a')), std::nullopt);
    const std::string before = contents(m_file);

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
        EXPECT_EQ(contents(m_file), before);
        EXPECT_EQ(leftovers().size(), 1u);
        EXPECT_EQ(defaults.string("after"), std::nullopt);

        // The dead writer's lock is gone with it; the next write succeeds and clears its leftover.
        ASSERT_EQ(defaults.setBoolean("next", true), std::nullopt);
        EXPECT_TRUE(leftovers().empty());
        EXPECT_EQ(defaults.string("before"), std::string(100000, 'a'));
        ASSERT_EQ(defaults.remove("next"), std::nullopt);
        EXPECT_EQ(contents(m_file), before);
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
    EXPECT_EQ(json::parse(contents(m_file)).size(), static_cast<std::size_t>(writers * keysEach));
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

/*
 * Exercises a versioned JSON record store on real files in a temporary folder. An update reads the
 * current records, lets a callback change them, writes a temporary file and renames it over the
 * target, all guarded by a lock file; a load only reads. The tests cover the layout of the
 * envelope, rejection of damaged or newer files, system errors, writes that fail part way,
 * sweeping of temporaries, use without a path, and two processes writing at once.
 */
#include "Foundation/RecordFile.h"

#include <Platform/CoordinatedFile.h>

#include <fstream>
#include <limits>
#include <sstream>
#include <stdexcept>
#include <system_error>

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace VeltraneUI {

// Reaches the replace hook, which only the library itself may set.
class RecordFileTesting {
public:
    // The hook runs once the temporary file exists but before it is renamed over the target, so a
    // test can make a write fail exactly there. An empty function turns it off again.
    static void setBeforeReplace(RecordFileBase& file, std::function<void()> hook)
    {
        file.m_beforeReplace = std::move(hook);
    }
};

namespace {

namespace fs = std::filesystem;
using Failure = RecordFileBase::Failure;

struct Note {
    std::string title;
    std::int64_t count = 0;
    double when = 0;   // seconds since 2001-01-01
    // Compares the double exactly, with no tolerance, so a note must survive the trip through JSON
    // unchanged.
    friend bool operator==(const Note&, const Note&) = default;
};

// The JSON library finds this function and from_json by argument-dependent lookup, so both must
// stay in the same namespace as Note.
void to_json(nlohmann::json& json, const Note& note)
{
    json = {{"title", note.title}, {"count", note.count}, {"when", note.when}};
}

void from_json(const nlohmann::json& json, Note& note)
{
    // at throws on a missing member and get on a wrong type, so a record such as {"title": 5}
    // fails instead of being filled with defaults.
    note.title = json.at("title").get<std::string>();
    note.count = json.at("count").get<std::int64_t>();
    note.when = json.at("when").get<double>();
}

std::string readText(const fs::path& path)
{
    // Binary mode rules out newline translation, which the byte-for-byte comparisons depend on.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const fs::path& path, const std::string& text)
{
    // The stream is a temporary that closes at the end of the statement, so the text is in the
    // file before the caller goes on to open it.
    std::ofstream(path, std::ios::binary) << text;
}

std::vector<std::string> namesIn(const fs::path& folder, std::string_view prefix)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with(prefix))
            names.push_back(name);
    }
    // Directory iteration promises no order, so the names are sorted to compare reliably.
    std::sort(names.begin(), names.end());
    return names;
}

mode_t permissions(const fs::path& path)
{
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    // The mask drops the file type bits and keeps the permission, set-id and sticky bits, so a
    // match with 0600 also shows that no special bit is set.
    return info.st_mode & 07777;
}

// Builds the callback that most updates here use. The note is captured by value because the
// callback outlives this function's parameter; returning true asks update to save the result.
auto appending(Note note)
{
    return [note](std::vector<Note>& notes) {
        notes.push_back(note);
        return true;
    };
}

class RecordFileTest : public ::testing::Test {
protected:
    // A fatal failure in SetUp makes the framework skip the test body, so no test runs without its
    // folder.
    void SetUp() override { ASSERT_TRUE(m_dir.isValid()); }

    fs::path root() const { return fs::path(m_dir.path().toStdString()); }
    fs::path target() const { return root() / "events.json"; }
    // Each call makes a new object on the same path, so nothing carries over from an earlier one
    // except through the disk. The version is both the one written and the newest one accepted.
    RecordFile<Note> eventFile(std::int64_t version = 1) const { return {target(), "veltrane.events", version}; }
    // Names the temporary files of this target that are still in the folder; an empty list means
    // that a write or a refusal left nothing behind.
    std::vector<std::string> leftovers() const { return namesIn(root(), ".events.json.tmp-"); }

    QTemporaryDir m_dir;
};

TEST_F(RecordFileTest, MissingFileLoadsEmptyAndFirstUpdateCreatesSortedEnvelope)
{
    // Creating the object already makes the missing parent folders, open to their owner alone,
    // while the file itself waits for the first update.
    const fs::path nested = root() / "a" / "b" / "events.json";
    RecordFile<Note> file(nested, "veltrane.events", 1);
    EXPECT_EQ(permissions(root() / "a"), 0700u);
    EXPECT_EQ(permissions(root() / "a" / "b"), 0700u);
    EXPECT_FALSE(fs::exists(nested));
    EXPECT_EQ(file.load(), std::vector<Note>{});

    const Note note{"dentist", 2, 123.5};
    EXPECT_EQ(file.update(appending(note)), std::vector<Note>{note});
    EXPECT_EQ(file.load(), std::vector<Note>{note});
    EXPECT_EQ(permissions(nested), 0600u);
    EXPECT_TRUE(fs::exists(root() / "a" / "b" / ".events.json.lock"));

    const std::string text = readText(nested);
    const auto format = text.find("\"format\"");
    const auto records = text.find("\"records\"");
    const auto version = text.find("\"version\"");
    // find returns npos, the largest possible value, for missing text, so these two comparisons
    // also prove that format and records are present. Only version needs the separate check.
    EXPECT_LT(format, records);
    EXPECT_LT(records, version);
    EXPECT_NE(version, std::string::npos);
    EXPECT_LT(text.find("\"count\""), text.find("\"title\""));   // record members sorted too
    EXPECT_LT(text.find("\"title\""), text.find("\"when\""));
    EXPECT_NE(text.find("\n  \"format\": \"veltrane.events\""), std::string::npos);   // one member per line
}

TEST_F(RecordFileTest, FolderThatCannotBeMadeFailsCreation)
{
    // A plain file stands where the parent folder should be, so the constructor cannot make the
    // folder.
    writeText(root() / "plain", "x");
    EXPECT_THROW(RecordFile<Note>(root() / "plain" / "events.json", "veltrane.events", 1), fs::filesystem_error);
}

TEST_F(RecordFileTest, BadFilesFailAlikeInLoadAndUpdateAndStayUntouched)
{
    // The first two texts are only the start of a message, since the decoder adds its own
    // description; the third is a complete message.
    const std::string header = "文件头读不出：";
    const std::string records = "记录读不出：";
    const std::string invalidVersion = "版本号缺失或无效";
    struct Case {
        const char* name;
        std::string text;
        Failure expected;
        bool prefixOnly;   // the decoder's description follows the prefix
    };
    // The message shows which stage refused the file. Text that does not parse, or a format or
    // version of the wrong type, fails at the header; a readable header can still name another
    // kind or an unusable version; the last rows fail in the records. 18446744073709551615 does
    // not fit a signed 64-bit integer and must fail at the header: wrapped round to -1 it would be
    // reported as an invalid version instead. One bad record refuses the whole file, so an update
    // cannot silently drop it.
    const Case cases[] = {
        {"emptyFile", "", Failure::unreadable(header), true},
        {"notJson", "{\"format\": ", Failure::unreadable(header), true},
        {"topLevelArray", "[]", Failure::unreadable(header), true},
        {"formatNumber", R"({"format": 7, "version": 1, "records": []})", Failure::unreadable(header), true},
        {"versionText", R"({"format": "veltrane.events", "version": "1", "records": []})", Failure::unreadable(header), true},
        {"versionFraction", R"({"format": "veltrane.events", "version": 1.5, "records": []})", Failure::unreadable(header), true},
        {"versionTooBig", R"({"format": "veltrane.events", "version": 18446744073709551615, "records": []})",
         Failure::unreadable(header), true},
        {"otherKind", R"({"format": "veltrane.cities", "version": 1, "records": []})",
         Failure::unreadable("类别是 veltrane.cities，应为 veltrane.events"), false},
        {"kindLetterCase", R"({"format": "Veltrane.Events", "version": 1, "records": []})",
         Failure::unreadable("类别是 Veltrane.Events，应为 veltrane.events"), false},
        {"noKind", R"({"version": 1, "records": []})", Failure::unreadable("类别是 （缺），应为 veltrane.events"), false},
        {"nullKind", R"({"format": null, "version": 1, "records": []})",
         Failure::unreadable("类别是 （缺），应为 veltrane.events"), false},
        {"versionZero", R"({"format": "veltrane.events", "version": 0, "records": []})", Failure::unreadable(invalidVersion), false},
        {"versionNegative", R"({"format": "veltrane.events", "version": -1, "records": []})", Failure::unreadable(invalidVersion), false},
        {"versionNull", R"({"format": "veltrane.events", "version": null, "records": []})", Failure::unreadable(invalidVersion), false},
        {"versionAbsent", R"({"format": "veltrane.events", "records": []})", Failure::unreadable(invalidVersion), false},
        {"newerVersion", R"({"format": "veltrane.events", "version": 2, "records": []})", Failure::newerFormat(2, 1), false},
        {"oneBadRecord",
         R"({"format": "veltrane.events", "version": 1, "records": [{"title": "a", "count": 1, "when": 0}, {"title": 5}]})",
         Failure::unreadable(records), true},
        {"noRecords", R"({"format": "veltrane.events", "version": 1})", Failure::unreadable(records), true},
        {"recordsObject", R"({"format": "veltrane.events", "version": 1, "records": {}})", Failure::unreadable(records), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        writeText(target(), c.text);
        auto file = eventFile();
        // Used for both load and update, which holds the two to the same failure.
        const auto check = [&](const Failure& failure) {
            if (c.prefixOnly) {
                EXPECT_EQ(failure.which(), Failure::Case::unreadable);
                EXPECT_TRUE(failure.message().starts_with(c.expected.message())) << failure;
                EXPECT_GT(failure.message().size(), c.expected.message().size()) << "no description";
            } else {
                EXPECT_EQ(failure, c.expected);
            }
        };
        try {
            (void)file.load();
            ADD_FAILURE() << "load accepted the file";
        } catch (const Failure& failure) {
            check(failure);
        }
        bool bodyCalled = false;
        try {
            // The assignment also yields true, so a callback that did run would ask for a save,
            // and the comparison of the file's text would show it too.
            file.update([&](std::vector<Note>&) { return bodyCalled = true; });
            ADD_FAILURE() << "update accepted the file";
        } catch (const Failure& failure) {
            check(failure);
        }
        EXPECT_FALSE(bodyCalled);
        EXPECT_EQ(readText(target()), c.text);
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
}

TEST_F(RecordFileTest, SystemErrorsPassThroughUnchanged)
{
    // The path exists but cannot be read as a file, which is an error from the system and not a
    // fault in the contents.
    fs::create_directory(target());   // a folder where the file should be
    auto file = eventFile();
    try {
        (void)file.load();
        ADD_FAILURE() << "load read a folder";
    } catch (const Failure& failure) {
        // Failure is kept for contents that cannot be used; getting one here would hide the
        // system's error code and path.
        ADD_FAILURE() << failure;
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
        EXPECT_EQ(error.path1(), target());
        EXPECT_TRUE(std::string_view(error.what()).starts_with("filesystem error: cannot read record file")) << error.what();
    }
    // filesystem_error derives from system_error, so this accepts either one from update.
    EXPECT_THROW(file.update(appending({"x", 1, 0})), std::system_error);
    EXPECT_TRUE(fs::is_directory(target()));
}

TEST_F(RecordFileTest, FailedRenameNamesTheFile)
{
    auto file = eventFile();
    file.update(appending({"kept", 1, 10}));
    // By the time the hook runs the old records have been read and the temporary file exists, so
    // the rename is the step that fails.
    RecordFileTesting::setBeforeReplace(file, [this] {
        fs::remove(target());
        fs::create_directories(target() / "inside");   // the rename cannot replace a folder
    });
    try {
        file.update(appending({"lost", 2, 20}));
        ADD_FAILURE() << "renamed over a folder";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
        EXPECT_EQ(error.path1(), target());
        EXPECT_TRUE(std::string_view(error.what()).starts_with("filesystem error: cannot replace record file"))
            << error.what();
    }
    // A failed rename removes its own temporary file, unlike an exception thrown by the hook,
    // which leaves it for a later write.
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

// A reader needs neither the folder nor the lock file: here the lock path is a folder, which no
// one can open for writing (root included).
TEST_F(RecordFileTest, ReadingWorksWhereTheLockFileCannotBeMade)
{
    auto file = eventFile();
    // This first update creates both the record file and a real lock file; the lock file is then
    // swapped for a folder.
    file.update(appending({"kept", 1, 10}));
    fs::remove(root() / ".events.json.lock");
    fs::create_directory(root() / ".events.json.lock");
    EXPECT_EQ(file.load(), (std::vector<Note>{{"kept", 1, 10}}));
    try {
        file.update(appending({"lost", 2, 20}));
        ADD_FAILURE() << "wrote without the lock";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::is_a_directory);
        EXPECT_EQ(error.path1(), root() / ".events.json.lock");
        EXPECT_TRUE(std::string_view(error.what()).starts_with("filesystem error: cannot open lock file")) << error.what();
    }
    // The refused update must have left the stored records as they were.
    EXPECT_EQ(file.load(), (std::vector<Note>{{"kept", 1, 10}}));
}

TEST_F(RecordFileTest, AFileWhoseFolderWasRemovedLoadsEmpty)
{
    const fs::path folder = root() / "gone";
    RecordFile<Note> file(folder / "events.json", "veltrane.events", 1);
    // The constructor makes the folder, so it can only be taken away afterwards.
    fs::remove_all(folder);
    EXPECT_EQ(file.load(), std::vector<Note>{});
    // Loading must not bring the folder back; a read leaves the disk alone.
    EXPECT_FALSE(fs::exists(folder));
}

TEST_F(RecordFileTest, RecordsThatCouldNotBeReadBackAreRefusedBeforeWriting)
{
    auto file = eventFile();
    file.update(appending({"kept", 1, 10}));
    const std::string before = readText(target());
    struct Case {
        const char* name;
        Note note;
    };
    // JSON has no form for NaN or infinity; the library writes null for them, which from_json
    // could not read as a double. The two title bytes begin a three-byte UTF-8 character and lack
    // its last byte. In the final row the title alone is as long as the read limit, so its quotes
    // and the envelope push the file past it.
    const Case cases[] = {
        {"notANumber", {"x", 1, std::numeric_limits<double>::quiet_NaN()}},
        {"infinity", {"x", 1, std::numeric_limits<double>::infinity()}},
        {"negativeInfinity", {"x", 1, -std::numeric_limits<double>::infinity()}},
        {"titleNotUtf8", {"\xe6\x97", 1, 0}},
        // The file would pass what a read takes in.
        {"fileOverTheReadLimit", {std::string(static_cast<std::size_t>(Platform::CoordinatedFile::readLimitBytes), 'x'), 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One object serves all the rows, so a refused update must not spoil the object for the
        // next one.
        EXPECT_THROW(file.update(appending(c.note)), std::invalid_argument);
        EXPECT_EQ(readText(target()), before);
        EXPECT_EQ(leftovers(), std::vector<std::string>{});
    }
    EXPECT_EQ(file.load(), (std::vector<Note>{{"kept", 1, 10}}));
}

TEST_F(RecordFileTest, ADeeplyNestedFileIsUnreadableNotACrash)
{
    // The brackets balance, making this valid JSON with 81920 nested arrays: the depth alone must
    // stop it. It is refused at the header stage, before the wrong type of the title could matter.
    const std::string text = R"({"format": "veltrane.events", "version": 1, "records": [{"title": )"
        + std::string(80 * 1024, '[') + std::string(80 * 1024, ']') + "}]}";
    writeText(target(), text);
    auto file = eventFile();
    try {
        (void)file.load();
        ADD_FAILURE() << "read a file nested too deep";
    } catch (const Failure& failure) {
        EXPECT_EQ(failure.which(), Failure::Case::unreadable);
        EXPECT_TRUE(failure.message().starts_with("文件头读不出：")) << failure;
    }
    EXPECT_THROW(file.update(appending({"x", 1, 0})), Failure);
    EXPECT_EQ(readText(target()), text);
}

TEST_F(RecordFileTest, ALinkedRecordFileIsWrittenThroughAndStaysALink)
{
    const fs::path real = root() / "elsewhere" / "events.json";
    // Constructing this object also makes the folder that holds the real file.
    RecordFile<Note> realFile(real, "veltrane.events", 1);
    realFile.update(appending({"first", 1, 0}));
    fs::create_symlink(real, target());

    auto file = eventFile();
    file.update(appending({"second", 2, 0}));
    // Renaming onto the link itself would have put a plain file in its place and left the real
    // file with only the first record.
    EXPECT_TRUE(fs::is_symlink(target()));
    EXPECT_EQ(realFile.load(), (std::vector<Note>{{"first", 1, 0}, {"second", 2, 0}}));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(RecordFileTest, FailureJustBeforeReplaceLeavesTargetByteForByte)
{
    auto file = eventFile();
    file.update(appending({"kept", 1, 10}));
    const std::string before = readText(target());

    // An exception from the hook stands for a write cut short after the temporary file was made;
    // it must reach the caller unchanged.
    RecordFileTesting::setBeforeReplace(file, [] { throw std::runtime_error("injected"); });
    EXPECT_THROW(file.update(appending({"lost", 2, 20})), std::runtime_error);
    EXPECT_EQ(readText(target()), before);
    // The check is fatal because the lines below index the first name.
    ASSERT_EQ(leftovers().size(), 1u);   // left for the next write to sweep
    EXPECT_EQ(leftovers()[0].size(), std::string(".events.json.tmp-").size() + 36);
    // The temporary file already has the owner-only mode before the rename, so the records are not
    // readable by others in the meantime.
    EXPECT_EQ(permissions(root() / leftovers()[0]), 0600u);

    // The same object must recover: the record from the failed update is not kept in memory, and
    // the write that succeeds sweeps away the leftover.
    RecordFileTesting::setBeforeReplace(file, {});
    file.update(appending({"next", 3, 30}));
    EXPECT_EQ(file.load(), (std::vector<Note>{{"kept", 1, 10}, {"next", 3, 30}}));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
}

TEST_F(RecordFileTest, NewerFileIsNeverOverwrittenOlderFileIsRewrittenAtOwnVersion)
{
    const std::string newer = R"({"format": "veltrane.events", "version": 3, "records": []})";
    writeText(target(), newer);
    // An object for version 2 refuses version 3 but still reads version 1.
    auto file = eventFile(2);
    try {
        file.update(appending({"x", 1, 0}));
        ADD_FAILURE() << "overwrote a newer file";
    } catch (const Failure& failure) {
        // The version found comes first, then the newest one this object accepts.
        EXPECT_EQ(failure, Failure::newerFormat(3, 2));
    }
    EXPECT_EQ(readText(target()), newer);

    writeText(target(), R"({"format": "veltrane.events", "version": 1, "records": [{"title": "old", "count": 1, "when": 0.25}]})");
    EXPECT_EQ(file.update(appending({"new", 2, 0})), (std::vector<Note>{{"old", 1, 0.25}, {"new", 2, 0}}));
    // Saving stamps the object's own version, so the older file moves from 1 to 2 and keeps its
    // old record.
    EXPECT_EQ(nlohmann::json::parse(readText(target())).at("version"), 2);
}

TEST_F(RecordFileTest, SweepRemovesOnlyThisTargetsLeftoversAndOnlyWhenWriting)
{
    // Three similar names: a leftover of this target, a leftover of another record file, and one
    // without the dash that ends the prefix. Only the first may be swept.
    writeText(root() / ".events.json.tmp-OLD", "partial");
    writeText(root() / ".cities.json.tmp-OTHER", "partial");
    writeText(root() / ".events.json.tmpfoo", "not ours");
    auto file = eventFile();

    // Returning false skips the save, yet update still returns the list as the callback left it.
    // With no write there is no sweep, so the old leftover stays.
    EXPECT_EQ(file.update([](std::vector<Note>& notes) {
        notes.push_back({"unsaved", 1, 0});
        return false;
    }), (std::vector<Note>{{"unsaved", 1, 0}}));
    EXPECT_FALSE(fs::exists(target()));
    EXPECT_EQ(leftovers(), std::vector<std::string>{".events.json.tmp-OLD"});

    file.update(appending({"saved", 1, 0}));
    EXPECT_EQ(leftovers(), std::vector<std::string>{});
    EXPECT_TRUE(fs::exists(root() / ".cities.json.tmp-OTHER"));
    EXPECT_TRUE(fs::exists(root() / ".events.json.tmpfoo"));
}

TEST_F(RecordFileTest, UnknownTopLevelMembersAreReadPastAndDropped)
{
    writeText(target(), R"({"format": "veltrane.events", "version": 1, "extra": {"a": 1}, "records": []})");
    auto file = eventFile();
    EXPECT_EQ(file.load(), std::vector<Note>{});
    // An update builds the file anew from the records, so members it does not know are lost on the
    // first save.
    file.update(appending({"x", 1, 0}));
    EXPECT_EQ(readText(target()).find("extra"), std::string::npos);
}

TEST_F(RecordFileTest, MemoryModeKeepsWhatTheLastAcceptedUpdateLeft)
{
    RecordFile<Note> file(std::nullopt, "veltrane.events", 1);
    EXPECT_EQ(file.url(), std::nullopt);
    file.update(appending({"a", 1, 0}));
    // The callback clears a list that is discarded when it returns false, so the record accepted
    // earlier must survive.
    file.update([](std::vector<Note>& notes) {
        notes.clear();
        return false;
    });
    EXPECT_EQ(file.load(), (std::vector<Note>{{"a", 1, 0}}));
    // An empty prefix matches every name, so this shows that nothing at all was written to the
    // folder.
    EXPECT_TRUE(namesIn(root(), "").empty());
}

// Two real processes, each appending 100 records through update; the lock must keep every one.
TEST_F(RecordFileTest, TwoProcessesAppendingConcurrentlyLoseNothing)
{
    constexpr int perProcess = 100;
    pid_t children[2];
    for (int child = 0; child < 2; ++child) {
        // fork returns 0 in the child and the child's process id in the parent, so only the child
        // enters the branch below.
        children[child] = ::fork();
        ASSERT_GE(children[child], 0);
        if (children[child] == 0) {
            // The child reports through its exit status alone. No exception may escape this
            // branch, or the child would go on running the test program as a second copy. Leaving
            // through _exit skips destructors, so the child does not delete the temporary folder
            // that the parent still needs.
            int status = 0;
            try {
                // Made after the fork, so the processes share no object and meet only through the
                // files on disk.
                auto file = eventFile();
                for (int i = 0; i < perProcess; ++i)
                    file.update(appending({"process" + std::to_string(child), i, 0}));
            } catch (...) {
                status = 1;
            }
            ::_exit(status);
        }
    }
    for (const pid_t pid : children) {
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        // WEXITSTATUS has a meaning only after a normal exit, so WIFEXITED is tested first and a
        // child ended by a signal fails too.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }

    const std::vector<Note> notes = eventFile().load();
    EXPECT_EQ(notes.size(), 2u * perProcess);
    std::int64_t next[2] = {0, 0};   // each process's records appear complete and in its own order
    // The two processes may interleave freely, but each one's counts must run 0, 1, 2 and so on.
    // Reading process0 with 0, process1 with 0, then process0 with 1 passes and leaves next at {2,
    // 1}; a lost or repeated record breaks the run.
    for (const Note& note : notes) {
        const int child = note.title == "process1" ? 1 : 0;
        EXPECT_EQ(note.count, next[child]);
        ++next[child];
    }
    EXPECT_EQ(next[0], perProcess);
    EXPECT_EQ(next[1], perProcess);
}

} // namespace
} // namespace VeltraneUI

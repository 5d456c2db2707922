/*
 * Checks the way of an archive from one profile to another: stores are exported to bytes, saved as
 * a file, read back into a plan, and the plan is applied to the stores of a second profile. The
 * stamps decide between a record here and one in the archive, so the tests set the clock and the
 * save times by hand around marchFirst. Reading and applying in the background report back while
 * the event loop runs, so those tests wait with qWaitFor. The rest covers files that must be
 * refused unread, archives with faults, and stores that are locked or cannot be written.
 */
#include "Stores/DataTransferService.h"

#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "support/ArchiveSamples.h"
#include "support/StoreTestSupport.h"

#include "DataTransfer/DataTransferCopy.h"
#include "testing/HeldFileLock.h"
#include "testing/TestWaits.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <optional>

namespace {

using namespace StoreTest;
using Veltrane::DataTransferService;
using Veltrane::EventStore;
using Veltrane::ReminderStore;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;
namespace DataArchive = VeltraneUI::DataArchive;
using Disposition = VeltraneUI::DataArchive::Disposition;

// 2026-03-01T10:00:00Z as seconds since 2001-01-01; the clock of these tests.
constexpr double marchFirst = 1772359200.0 - 978307200.0;

// One profile: an event store, a reminder store and the service on them, in a folder of its own.
struct Profile {
    // The order of the members matters: the stores need the folder's path and the service needs
    // both stores, so they are built in this order and destroyed in reverse, the folder last.
    Folder folder;
    EventStore events{false, folder.path()};
    ReminderStore reminders{false, folder.path()};
    double clock = marchFirst;
    // The service asks for the time through this function, so a test moves its clock by assigning
    // to `clock`. The function holds `this`: a profile must stay where it was built.
    DataTransferService service{events, reminders, [this] { return clock; }};

    // A failed ASSERT leaves only this helper, not the calling test, which goes on to its next
    // line.
    void importFile(const fs::path& file)
    {
        service.readImportFile(file);
        ASSERT_FALSE(service.error()) << *service.error();
        ASSERT_TRUE(service.plan());
    }

    // Applies the plan and waits for both writes to land; none when they never do.
    std::optional<DataTransferService::ImportOutcome> apply()
    {
        std::optional<DataTransferService::ImportOutcome> outcome;
        service.applyPlanInBackground([&outcome](DataTransferService::ImportOutcome done) { outcome = done; });
        // Runs the event loop instead of blocking, so that work handed back to this thread can be
        // delivered while it waits.
        if (!QTest::qWaitFor([&outcome] { return outcome.has_value(); }, VeltraneTesting::answerLimitMs))
            ADD_FAILURE() << "the import's writes never landed";
        return outcome;
    }
};

// Lets tests compare records whatever order the store lists them in. emplace keeps the first of
// two values with the same id, so a duplicate shows as a map smaller than the list.
template <typename Value>
std::map<QUuid, Value> byID(const std::vector<Value>& values)
{
    std::map<QUuid, Value> map;
    for (const Value& value : values)
        map.emplace(value.id, value);
    return map;
}

// Watches one file for reads: the kernel reports every read(2) of it as an access.
class ReadWatch {
public:
    // Non-blocking, so that wasRead() can find an empty queue without waiting for an event. Only
    // accesses are watched; writing the file or changing its size does not count as a read.
    explicit ReadWatch(const fs::path& file) : m_fd(::inotify_init1(IN_NONBLOCK | IN_CLOEXEC))
    {
        EXPECT_GE(m_fd, 0);
        EXPECT_GE(::inotify_add_watch(m_fd, file.c_str(), IN_ACCESS), 0);
    }
    // The object owns the descriptor; a copy would close it a second time.
    ReadWatch(const ReadWatch&) = delete;
    ReadWatch& operator=(const ReadWatch&) = delete;
    ~ReadWatch() { ::close(m_fd); }

    // Whether the file was read since the watch began.
    [[nodiscard]] bool wasRead() const
    {
        // The kernel fills the buffer with inotify_event records, hence the alignment. With
        // nothing queued read() gives -1 (EAGAIN), which counts as not read. Events fetched here
        // leave the queue, so a second call answers only for what came after them.
        alignas(inotify_event) char buffer[4096];
        return ::read(m_fd, buffer, sizeof buffer) > 0;
    }

private:
    int m_fd;
};

// saveExport() returns a message on failure and nothing on success, hence the EXPECT_FALSE.
// Returns `file` so that callers can export and name the file in one step.
fs::path exportTo(Profile& profile, const fs::path& file)
{
    const auto bytes = profile.service.exportBytes();
    EXPECT_TRUE(bytes);
    EXPECT_FALSE(DataTransferService::saveExport(file, bytes.value_or(""), VeltraneUI::Language::en));
    return file;
}

// The export, into `out`, of a profile holding `items`, each stamped at 10:00 of 1 March.
fs::path exportStampedAtMarchFirst(const std::vector<EventItem>& items, Folder& out)
{
    // This profile and its folder end with the function, so the export has to go into the caller's
    // `out` to outlive them.
    Profile source;
    for (const EventItem& item : items)
        EXPECT_TRUE(source.events.save(item, marchFirst));
    return exportTo(source, out.file("export.json"));
}

TEST(DataTransferService, RoundTripsFiveThousandRecordsIntoAnEmptyProfile)
{
    Profile source;
    const auto events = ArchiveSamples::events(3000);
    const auto rules = ArchiveSamples::reminders(2000);
    // A change made from a record alone saves it. All of them go to the store in one apply()
    // instead of thousands of single saves, stamped a day before the clock.
    std::vector<EventStore::Change> eventChanges(events.begin(), events.end());
    std::vector<ReminderStore::Change> ruleChanges(rules.begin(), rules.end());
    (void)source.events.apply(eventChanges, marchFirst - 86400);
    (void)source.reminders.apply(ruleChanges, marchFirst - 86400);
    ASSERT_EQ(source.events.events().size(), 3000U);
    ASSERT_EQ(source.reminders.rules().size(), 2000U);
    EXPECT_EQ(source.service.exportEventCount(), 3000);
    EXPECT_EQ(source.service.exportReminderCount(), 2000);

    Folder out;
    const fs::path file = exportTo(source, out.file("Veltrane-20260301.json"));

    Profile target;
    target.importFile(file);
    // 3000 events and 2000 rules, none of them known to the empty profile.
    EXPECT_EQ(target.service.plan()->count(Disposition::created), 5000);
    EXPECT_EQ(target.apply(), (DataTransferService::ImportOutcome{.written = 5000, .unwritten = 0}));
    // Applying uses up the plan and the archive behind it; another import has to read the file
    // again.
    EXPECT_FALSE(target.service.plan());
    EXPECT_FALSE(target.service.pendingArchive());

    // Every record equal, field by field, to the one exported.
    const auto importedEvents = byID(target.events.events());
    const auto importedRules = byID(target.reminders.rules());
    // The sizes come first: at() below throws for an id that did not arrive, and a surplus record
    // would otherwise go unseen.
    ASSERT_EQ(importedEvents.size(), 3000U);
    ASSERT_EQ(importedRules.size(), 2000U);
    for (const EventItem& item : events)
        EXPECT_EQ(importedEvents.at(item.id), item) << item.title;
    for (const ReminderRule& rule : rules)
        EXPECT_EQ(importedRules.at(rule.id), rule) << rule.title;

    // A second import of the same file changes nothing: every record is kept as it is here.
    const std::string eventsBefore = readText(target.folder.file("events.json"));
    const std::string remindersBefore = readText(target.folder.file("reminders.json"));
    // The first import stamped the records here with its own moment, marchFirst, while the file
    // still says a day earlier. The side here is therefore newer for all 5000, whatever the clock
    // says now.
    target.clock += 3600;
    target.importFile(file);
    EXPECT_EQ(target.service.plan()->count(Disposition::skippedOlder), 5000);
    EXPECT_EQ(target.apply(), DataTransferService::ImportOutcome{});
    EXPECT_EQ(readText(target.folder.file("events.json")), eventsBefore);
    EXPECT_EQ(readText(target.folder.file("reminders.json")), remindersBefore);
}

TEST(DataTransferService, ExportsOnlyTheUsersOwnEventsWithTheirStamps)
{
    Profile profile;
    auto item = ArchiveSamples::events(1)[0];
    // 60.7 seconds before 10:00:00 is 09:58:59.3, which the archive holds as whole seconds.
    ASSERT_TRUE(profile.events.save(item, marchFirst - 60.7));
    ASSERT_TRUE(profile.reminders.save(ArchiveSamples::reminders(1)[0], marchFirst));
    const auto bytes = profile.service.exportBytes();
    ASSERT_TRUE(bytes);
    const auto decoded = DataArchive::decode(*bytes);
    // std::get throws if decoding gave an error instead of an archive, which fails the test. The
    // reference points into `decoded`, which must stay alive as long as it is used.
    const auto& archive = std::get<DataArchive::Archive>(decoded);
    EXPECT_EQ(archive.exportedAt, "2026-03-01T10:00:00Z");
    ASSERT_EQ(archive.events.size(), 1U);
    EXPECT_EQ(archive.events[0].updatedAt, "2026-03-01T09:58:59Z");   // the fraction cut off
    EXPECT_EQ(archive.reminders[0].updatedAt, "2026-03-01T10:00:00Z");
}

TEST(DataTransferService, SavesTheExportWholeAndPrivately)
{
    Folder folder;
    const fs::path file = folder.file("Veltrane-20260301.json");
    // The old text is longer than the new, so a save that wrote over it without cutting the rest
    // would leave a tail behind.
    writeText(file, "an older export, longer than the new one");
    ::chmod(file.c_str(), 0644);
    EXPECT_FALSE(DataTransferService::saveExport(file, "{}", VeltraneUI::Language::en));
    EXPECT_EQ(readText(file), "{}");
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    // The mask drops the file type bits. The file was 0644 before the save, so 0600 shows that the
    // old mode is not carried over.
    EXPECT_EQ(status.st_mode & 0777, 0600U);
    // Nothing left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.path()), fs::directory_iterator()), 1);

    // A folder it cannot write into, or a folder in place of the file: the message in the language.
    const fs::path locked = folder.file("locked");
    fs::create_directory(locked);
    ::chmod(locked.c_str(), 0500);
    // Root may write into a folder whatever its mode, so the refusal can be seen only as another
    // user.
    if (::geteuid() != 0) {
        EXPECT_EQ(DataTransferService::saveExport(locked / "x.json", "{}", VeltraneUI::Language::zhHK),
                  "存不進所選位置，請換一個資料夾再試。");
        EXPECT_FALSE(fs::exists(locked / "x.json"));
    }
    ::chmod(locked.c_str(), 0700);
    // The folder is writable again by now; what fails here is putting a file where a folder
    // stands.
    EXPECT_EQ(DataTransferService::saveExport(locked, "{}", VeltraneUI::Language::en),
              "Couldn't save to that location. Try a different folder.");
    // A missing parent folder is a failure too, not something the save creates.
    EXPECT_EQ(DataTransferService::saveExport(folder.file("missing") / "x.json", "{}", VeltraneUI::Language::ko),
              std::string(VeltraneUI::DataTransferCopy::saveFailure(VeltraneUI::Language::ko)));
}

TEST(DataTransferService, RefusesFilesWithoutReadingThem)
{
    Folder folder;
    // A FIFO with bytes waiting: refused as not readable, and the bytes are still there afterwards.
    const fs::path fifo = folder.file("archive.json");
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // O_RDWR opens a FIFO on Linux without waiting for a second party and keeps both ends open, so
    // the bytes stay in it. The same descriptor then reads them back below.
    const int writer = ::open(fifo.c_str(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "{\"x\":1}", 7), 7);
    Profile profile;
    QSignalSpy changed(&profile.service, &DataTransferService::changed);
    profile.service.readImportFile(fifo);
    EXPECT_EQ(profile.service.error(), DataArchive::ImportError::notReadable());
    EXPECT_FALSE(profile.service.plan());
    // A refused file is announced like a read one, with a single signal.
    EXPECT_EQ(changed.count(), 1);
    char left[16] = {};
    EXPECT_EQ(::read(writer, left, sizeof left), 7) << "the service read from the FIFO";
    ::close(writer);

    // A folder, a missing file, a device.
    for (const fs::path& path : {folder.path(), folder.file("missing.json"), fs::path("/dev/zero")}) {
        // A read of /dev/zero would never come to an end, so the kind of file has to be settled
        // before its content is touched.
        profile.service.readImportFile(path);
        EXPECT_EQ(profile.service.error(), DataArchive::ImportError::notReadable()) << path;
    }

    // Over the limit by its size: refused before a byte is read.
    const fs::path big = folder.file("big.json");
    writeText(big, "");
    // Makes the file 9,000,000 bytes long without writing any; the size alone has to cause the
    // refusal.
    fs::resize_file(big, 9'000'000);
    {
        const ReadWatch watch(big);
        profile.service.readImportFile(big);
        // The error carries the size found, so the expected value must name the same number.
        EXPECT_EQ(profile.service.error(), DataArchive::ImportError::tooLarge(9'000'000));
        EXPECT_FALSE(watch.wasRead());
    }

    // A 3 MB file against a 2 MiB limit: the size tells, nothing is read.
    const fs::path three = folder.file("three.json");
    writeText(three, std::string(3'000'000, ' '));
    {
        const ReadWatch watch(three);
        const auto read = Veltrane::readBoundedFile(three, 2 * 1024 * 1024);
        // The limit is 2,097,152 bytes. Over it the result holds the size in `oversize` and no
        // bytes.
        EXPECT_EQ(read.oversize, 3'000'000);
        EXPECT_FALSE(read.bytes);
        EXPECT_FALSE(watch.wasRead());
    }
    // Within the limit it is read whole, and the watch sees it.
    {
        // A new watch starts with an empty queue. It also proves that a read is reported at all,
        // without which the two checks for no read would mean nothing.
        const ReadWatch watch(three);
        EXPECT_EQ(Veltrane::readBoundedFile(three, 3'000'000).bytes->size(), 3'000'000U);
        EXPECT_TRUE(watch.wasRead());
    }
    // Exactly the limit is read.
    writeText(folder.file("small.json"), "12345");
    EXPECT_EQ(Veltrane::readBoundedFile(folder.file("small.json"), 5).bytes, "12345");
}

TEST(DataTransferService, ReportsWhatTheArchiveReaderFinds)
{
    Folder folder;
    Profile profile;
    struct FileCase {
        const char* name;
        std::string text;
        DataArchive::ImportError error;
    };
    // The exportedAt of the last two is no date, yet they get their own errors and not
    // notReadable: the version and the lack of records are what is reported. newerFormat carries
    // the version found, here 2.
    const FileCase cases[] = {
        {"not JSON", "hello", DataArchive::ImportError::notReadable()},
        {"truncated", R"({"events": [], "exportedAt": "2026-03-01T10:00:00Z", "formatVer)", DataArchive::ImportError::notReadable()},
        {"newer", R"({"events": [], "exportedAt": "x", "formatVersion": 2, "reminders": []})", DataArchive::ImportError::newerFormat(2)},
        {"empty", R"({"events": [], "exportedAt": "x", "formatVersion": 1, "reminders": []})", DataArchive::ImportError::empty()},
    };
    for (const FileCase& c : cases) {
        const fs::path file = folder.file(std::string(c.name) + ".json");
        writeText(file, c.text);
        profile.service.readImportFile(file);
        EXPECT_EQ(profile.service.error(), c.error) << c.name;
        EXPECT_FALSE(profile.service.plan()) << c.name;
        EXPECT_FALSE(profile.service.pendingArchive()) << c.name;
    }
    profile.service.reset();
    EXPECT_FALSE(profile.service.error());
    // Without a plan the callback still comes, with an outcome of zero records; if it did not,
    // apply() would time out and return none.
    EXPECT_EQ(profile.apply(), DataTransferService::ImportOutcome{});
}

TEST(DataTransferService, TheNewerSideWinsAgainstTheStampsOfTheMomentOfImport)
{
    auto items = ArchiveSamples::events(3);
    Folder out;
    const fs::path file = exportStampedAtMarchFirst(items, out);

    Profile target;
    EventItem older = items[0];
    older.title = "older here";
    EventItem newer = items[1];
    newer.title = "newer here";
    EventItem mirrored = items[2];
    mirrored.source = EventItem::Source::system;
    // The archive's stamps are marchFirst. The first record is a day older here, so the plan
    // updates it; the second is a minute newer here and is skipped; the third is not here and is
    // created.
    ASSERT_TRUE(target.events.save(older, marchFirst - 86400));
    ASSERT_TRUE(target.events.save(newer, marchFirst + 60));
    target.importFile(file);
    ASSERT_EQ(target.service.plan()->events.size(), 3U);
    EXPECT_EQ(target.service.plan()->events[0].second, Disposition::updated);
    EXPECT_EQ(target.service.plan()->events[1].second, Disposition::skippedOlder);
    EXPECT_EQ(target.service.plan()->events[2].second, Disposition::created);

    // Between the plan and the confirmation the older record is edited here: now it is the newer one.
    older.title = "edited meanwhile";
    ASSERT_TRUE(target.events.save(older, marchFirst + 120));
    // Set before applying, because the moment of the import becomes the stamp of what it writes.
    target.clock = marchFirst + 180;
    // Only the third record is written. The plan said `updated` for the first, but its stamp here
    // is now marchFirst + 120, so it is judged again and kept.
    EXPECT_EQ(target.apply(), (DataTransferService::ImportOutcome{.written = 1, .unwritten = 0}));
    const auto stored = byID(target.events.events());
    EXPECT_EQ(stored.at(items[0].id).title, "edited meanwhile");
    EXPECT_EQ(stored.at(items[1].id).title, "newer here");
    EXPECT_EQ(stored.at(items[2].id), items[2]);
    // The written record carries the moment of the import as its stamp.
    const auto stamps = target.events.updatedAtByID();
    ASSERT_TRUE(stamps);
    EXPECT_EQ(stamps->at(items[2].id), marchFirst + 180);
}

// The import decides inside the file's lock: an edit another writer lands while the import waits for
// the lock is newer than the archive's record and stays. The calling thread runs meanwhile.
TEST(DataTransferService, AnEditThatLandsWhileTheImportWaitsForTheLockIsKept)
{
    const auto items = ArchiveSamples::events(2);
    Folder out;
    const fs::path file = exportStampedAtMarchFirst(items, out);

    Profile target;
    EventItem older = items[0];
    older.title = "older here";
    ASSERT_TRUE(target.events.save(older, marchFirst - 86400));
    target.importFile(file);
    ASSERT_EQ(target.service.plan()->events[0].second, Disposition::updated);
    // What the other writer will leave in the file: the record edited after the export.
    Profile elsewhere;
    EventItem edited = items[0];
    edited.title = "edited elsewhere";
    ASSERT_TRUE(elsewhere.events.save(edited, marchFirst + 120));

    // Has to be held before the import starts, or the import could finish before the edit lands.
    VeltraneTesting::HeldFileLock lock(target.folder.file(".events.json.lock"));
    ASSERT_TRUE(lock.held());
    std::optional<DataTransferService::ImportOutcome> outcome;
    target.service.applyPlanInBackground([&outcome](DataTransferService::ImportOutcome done) { outcome = done; });
    bool ticked = false;
    // A zero timer fires only when this thread's event loop turns, so the tick shows that the
    // import's wait does not block the caller.
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticked; }, VeltraneTesting::answerLimitMs));
    EXPECT_FALSE(outcome) << "the import did not wait for the lock, or the calling thread did";
    EXPECT_TRUE(target.service.applying());
    // Written straight to the file while the lock is held, so the target's store is not told. The
    // import can meet this edit only by reading the file again once it has the lock.
    writeText(target.folder.file("events.json"), readText(elsewhere.folder.file("events.json")));
    lock.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return outcome.has_value(); }, VeltraneTesting::answerLimitMs));
    // The one written is the second record, new here. The first now has a stamp two minutes past
    // the archive's and is left alone, though the plan said `updated`.
    EXPECT_EQ(*outcome, (DataTransferService::ImportOutcome{.written = 1, .unwritten = 0}));
    EXPECT_FALSE(target.service.applying());
    const auto stored = byID(target.events.events());
    EXPECT_EQ(stored.at(items[0].id).title, "edited elsewhere");
    EXPECT_EQ(stored.at(items[1].id), items[1]);
}

TEST(DataTransferService, AFileThatCannotBeWrittenLosesNothingAndIsReported)
{
    Profile source;
    for (const EventItem& item : ArchiveSamples::events(2))
        ASSERT_TRUE(source.events.save(item, marchFirst));
    ASSERT_TRUE(source.reminders.save(ArchiveSamples::reminders(1)[0], marchFirst));
    Folder out;
    const fs::path file = exportTo(source, out.file("export.json"));

    // The events file here was written by a newer version: the store refuses to write over it.
    Profile target;
    const std::string newer = envelope("veltrane.events", 99, "");
    writeText(target.folder.file("events.json"), newer);
    // The store was built on an empty folder, so it has to load again to meet the file of version
    // 99.
    target.events.reload();
    ASSERT_TRUE(target.events.loadFailed());
    target.importFile(file);
    // The two stores succeed or fail apart: the one reminder is written, while the two events are
    // counted as unwritten and their file keeps its text.
    EXPECT_EQ(target.apply(), (DataTransferService::ImportOutcome{.written = 1, .unwritten = 2}));
    EXPECT_EQ(readText(target.folder.file("events.json")), newer);
    EXPECT_TRUE(target.events.lastWriteFailed());
    EXPECT_EQ(target.reminders.rules().size(), 1U);
}

TEST(DataTransferService, AMirroredEventDoesNotCountAsExisting)
{
    Profile profile;
    auto item = ArchiveSamples::events(1)[0];
    // The archive's stamp for the event is 100; the stamps given to prepareImport() below are
    // weighed against it.
    DataArchive::Archive archive = DataArchive::exportArchive({item}, {}, "x", {{item.id, 100}});
    Folder folder;
    writeText(folder.file("a.json"), *DataArchive::encode(archive));
    // Reading the file leaves its archive pending in the service, and the calls to prepareImport()
    // below each make a new plan from it.
    profile.importFile(folder.file("a.json"));
    EventItem mirrored = item;
    mirrored.source = EventItem::Source::system;
    // The arguments are the events here, the rules here and the stamps by id. A system event with
    // the same id is passed over even though it has a stamp, so the archive's event counts as new.
    profile.service.prepareImport({mirrored}, {}, {{item.id, 5}});
    EXPECT_EQ(profile.service.plan()->events[0].second, Disposition::created);
    // As the user's own event it does count, and its stamp 5 is older than 100.
    profile.service.prepareImport({item}, {}, {{item.id, 5}});
    EXPECT_EQ(profile.service.plan()->events[0].second, Disposition::updated);
    // An event here without a stamp is kept: with no time to compare, the archive does not replace
    // it.
    profile.service.prepareImport({item}, {}, {});
    EXPECT_EQ(profile.service.plan()->events[0].second, Disposition::skippedOlder);
}

TEST(DataTransferService, ReadsAChosenFileOffTheMainThread)
{
    Profile source;
    for (const EventItem& item : ArchiveSamples::events(2))
        ASSERT_TRUE(source.events.save(item, marchFirst));
    Folder out;
    const fs::path file = exportTo(source, out.file("export.json"));

    Profile target;
    QSignalSpy changed(&target.service, &DataTransferService::changed);
    target.service.readImportFileInBackground(file);
    // Nothing is read before the caller is back in its event loop.
    EXPECT_TRUE(target.service.readingImportFile());
    EXPECT_FALSE(target.service.plan());
    // The read and its plan are complete once the flag falls, so the plan can be checked right
    // after the wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !target.service.readingImportFile(); }, VeltraneTesting::answerLimitMs));
    ASSERT_TRUE(target.service.plan());
    EXPECT_EQ(target.service.plan()->events.size(), 2U);

    // A reset while the file is read drops what the read finds; so does a later read.
    target.service.readImportFileInBackground(file);
    target.service.reset();
    // The three calls follow one another without a turn of the event loop, so the first read is
    // overtaken before it can report. Had its result been taken, the plan of two events would be
    // there at the end instead of the error for the missing file.
    target.service.readImportFileInBackground(out.file("missing.json"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !target.service.readingImportFile(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(target.service.error(), DataArchive::ImportError::notReadable());
    EXPECT_FALSE(target.service.plan());
}

} // namespace

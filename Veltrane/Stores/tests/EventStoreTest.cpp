/*
 * Checks how calendar events travel between EventItem, which holds civil days and minutes in a
 * time zone, and the JSON records of events.json, which hold seconds since 2001. Tests tend to
 * write through one store, then parse the raw file or open a second store on the same folder, so
 * the result comes from disk. Unreadable files must stay as they are, and refused changes come
 * back as false at their own place in a batch. Later tests split a batch into write, which may run
 * on the writer thread, and publishWritten, which updates the events shown.
 */
#include "Stores/EventStore.h"

#include "support/StoreTestSupport.h"
#include "testing/TestWaits.h"

#include <QSignalSpy>
#include <QTest>

#include <Platform/CoordinatedFile.h>

#include <sys/stat.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <new>
#include <optional>
#include <thread>

namespace {

using namespace StoreTest;
using Veltrane::CalendarEvent;
using Veltrane::EventStore;
using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using nlohmann::json;

// 2024-05-01T00:30:00Z and 01:30Z, as seconds since 2001-01-01.
constexpr double seoulStart = 1714523400.0 - 978307200.0;
constexpr double seoulEnd = seoulStart + 3600;

// Two calls with the same id give equal items, so a fresh seoulItem() serves both as the expected
// value and as a source of the default id.
EventItem seoulItem(const char* id = "6F1C2B3A-1111-4222-8333-444455556666")
{
    EventItem item;
    item.id = QUuid::fromString(QLatin1StringView(id));
    item.title = "Meeting";
    item.start = item.end = {2024, 5, 1};
    // 570 is 9 × 60 + 30, so 09:30, and 630 is 10:30. Seoul is nine hours ahead of UTC, which
    // gives 00:30Z and 01:30Z on the same day, the instants in seoulStart and seoulEnd.
    item.startMinutes = 570;
    item.endMinutes = 630;
    item.timeZoneID = "Asia/Seoul";
    return item;
}

std::string eventsFormat()
{
    return "veltrane.events";
}

TEST(EventStore, storesTheSeoulInstantsAndReadsTheSameDayAndMinutesBack)
{
    Folder folder;
    EventStore store(false, folder.path());
    ASSERT_TRUE(store.save(seoulItem(), 1000));
    // Parsing the raw text, without going through the store's reader, pins the layout on disk: a
    // mistake made alike in writing and reading would pass the round trip below.
    const json file = json::parse(readText(folder.file("events.json")));
    EXPECT_EQ(file["format"], "veltrane.events");
    EXPECT_EQ(file["version"], 1);
    const json& record = file["records"][0];
    EXPECT_EQ(record["startAt"].get<double>(), seoulStart);
    EXPECT_EQ(record["endAt"].get<double>(), seoulEnd);
    EXPECT_EQ(record["uuid"], "6F1C2B3A-1111-4222-8333-444455556666");
    // The second argument of save is the time stamped on the record, here 1000, so tests choose
    // stamps without a clock.
    EXPECT_EQ(record["createdAt"].get<double>(), 1000);
    EXPECT_EQ(record["excludedDatesRaw"], "");
    // An event without notes has no such key at all, while an empty set of excluded days is still
    // written, as an empty string.
    EXPECT_FALSE(record.contains("notes"));

    EventStore other(false, folder.path());
    ASSERT_EQ(other.events().size(), 1U);
    EXPECT_EQ(other.events()[0], seoulItem());
    // The folder must be open to its owner alone (0700) and the file readable and writable by its
    // owner alone (0600).
    EXPECT_EQ((fs::status(folder.path()).permissions() & fs::perms::all), fs::perms::owner_all);
    EXPECT_EQ((fs::status(folder.file("events.json")).permissions() & fs::perms::all),
              fs::perms::owner_read | fs::perms::owner_write);
}

TEST(EventStore, readsRecordsLeniently)
{
    // A record without startAt gets the current time, which the test can't know exactly, so it
    // takes the clock on both sides of the read and checks that the value lies between.
    const double before = Veltrane::ReferenceTime::now();
    // The uuid is in lower case here while stores write it in upper case; both must read as the
    // same id.
    const CalendarEvent onlyUuid = json{{"uuid", "6f1c2b3a-1111-4222-8333-444455556666"}}.get<CalendarEvent>();
    const double after = Veltrane::ReferenceTime::now();
    EXPECT_EQ(onlyUuid.uuid, seoulItem().id);
    EXPECT_GE(onlyUuid.startAt, before);
    EXPECT_LE(onlyUuid.startAt, after);
    // A missing end falls back to the start and a missing update time to the creation time, so the
    // event has zero length and its two stamps agree.
    EXPECT_EQ(onlyUuid.endAt, onlyUuid.startAt);
    EXPECT_GE(onlyUuid.createdAt, before);
    EXPECT_EQ(onlyUuid.updatedAt, onlyUuid.createdAt);
    const EventItem item = onlyUuid.eventItem();
    EXPECT_EQ(item.title, "");
    EXPECT_FALSE(item.isAllDay);
    EXPECT_EQ(item.recurrence, EventItem::Recurrence::none);
    EXPECT_EQ(item.category, EventItem::Category::personal);
    EXPECT_EQ(item.start, item.end);
    EXPECT_EQ(item.startMinutes, item.endMinutes);

    struct Case {
        std::string_view name;
        json record;
        std::set<CivilDate> excluded;
        std::optional<CivilDate> repeatUntil;
        EventItem::Recurrence recurrence;
        EventItem::Category category;
    };
    const std::string id = "6F1C2B3A-1111-4222-8333-444455556666";
    // Bad values in optional text cost that value, not the record. Of the five excluded pieces,
    // 2024-05-01 and the unpadded 2024-5-3 survive; the empty one, abc and the one with a leading
    // space are dropped. 2024-02-30 is kept although no such day exists, since the parts are not
    // checked against the calendar, but 2024-02 lacks a day and gives no date. Raw names match by
    // exact case, so Weekly reads as none, and the unknown holiday reads as personal.
    const Case cases[] = {
        {"excludedPiecesDropped", {{"uuid", id}, {"excludedDatesRaw", "2024-05-01,,2024-5-3,abc, 2024-05-04"}},
         {{2024, 5, 1}, {2024, 5, 3}}, std::nullopt, EventItem::Recurrence::none, EventItem::Category::personal},
        {"repeatUntilUnchecked", {{"uuid", id}, {"repeatUntilRaw", "2024-02-30"}, {"recurrenceRuleRaw", "weekly"}},
         {}, CivilDate{2024, 2, 30}, EventItem::Recurrence::weekly, EventItem::Category::personal},
        {"repeatUntilYearAndMonth", {{"uuid", id}, {"repeatUntilRaw", "2024-02"}, {"categoryRaw", "work"}},
         {}, std::nullopt, EventItem::Recurrence::none, EventItem::Category::work},
        {"rawValuesOfAnotherCase", {{"uuid", id}, {"recurrenceRuleRaw", "Weekly"}, {"categoryRaw", "holiday"}},
         {}, std::nullopt, EventItem::Recurrence::none, EventItem::Category::personal},
        {"nullsAreAbsent", {{"uuid", id}, {"title", nullptr}, {"repeatUntilRaw", nullptr}},
         {}, std::nullopt, EventItem::Recurrence::none, EventItem::Category::personal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const EventItem read = c.record.get<CalendarEvent>().eventItem();
        EXPECT_EQ(read.excludedDates, c.excluded);
        EXPECT_EQ(read.repeatUntil, c.repeatUntil);
        EXPECT_EQ(read.recurrence, c.recurrence);
        EXPECT_EQ(read.category, c.category);
    }

    // Leniency ends at a value of the wrong JSON type, an id that is missing, malformed or in
    // braces, and a record that is not an object.
    const json wrongTypes[] = {
        {{"uuid", id}, {"startAt", "2024-05-01"}},
        {{"uuid", id}, {"title", 5}},
        {{"uuid", "not-a-uuid"}},
        {{"uuid", "{6F1C2B3A-1111-4222-8333-444455556666}"}},
        {{"title", "no id"}},
        json::array(),
    };
    for (const json& record : wrongTypes) {
        SCOPED_TRACE(record.dump());
        // The type matters: nlohmann's own type errors don't derive from std::invalid_argument, so
        // letting one through would fail here.
        EXPECT_THROW((void)record.get<CalendarEvent>(), std::invalid_argument);
    }
}

TEST(EventStore, writesExcludedDaysSortedAndTrimsTheTitle)
{
    EventStore store(true);
    EventItem item = seoulItem();
    item.title = "  Trip \n";
    item.recurrence = EventItem::Recurrence::daily;
    // Given out of order on purpose: the raw text must list 1 May before 3 May, so that equal sets
    // of days give equal text.
    item.excludedDates = {{2024, 5, 3}, {2024, 5, 1}};
    item.repeatUntil = CivilDate{2024, 6, 1};
    ASSERT_TRUE(store.save(item, 5));
    const CalendarEvent record = store.file()->load().front();
    EXPECT_EQ(record.title, "Trip");
    EXPECT_EQ(record.excludedDatesRaw, "2024-05-01,2024-05-03");
    EXPECT_EQ(record.repeatUntilRaw, "2024-06-01");
    // The published event shows the trimmed title too, so the screen and the record agree without
    // a reload.
    EXPECT_EQ(store.events()[0].title, "Trip");
}

TEST(EventStore, keepsCreationOnLaterSavesAndSortsByStartCreationAndUuid)
{
    EventStore store(true);
    EventItem item = seoulItem();
    ASSERT_TRUE(store.save(item, 10));
    item.title = "Moved";
    // Saving a known id again updates its record in place: the stamp 20 replaces updatedAt, while
    // createdAt stays 10.
    ASSERT_TRUE(store.save(item, 20));
    CalendarEvent record = store.file()->load().front();
    EXPECT_EQ(record.createdAt, 10);
    EXPECT_EQ(record.updatedAt, 20);

    EventItem b = seoulItem("00000000-0000-4000-8000-00000000000B");
    EventItem a = seoulItem("00000000-0000-4000-8000-00000000000A");
    EventItem early = seoulItem("FFFFFFFF-0000-4000-8000-000000000000");
    early.startMinutes = 500;
    // b is saved before a with the same stamp, so file order alone would put b first. Expected is
    // early (minute 500 against 570), then item (created at 10, not 15), then a before b, where
    // start and creation tie and the uuid decides.
    ASSERT_TRUE(store.save(b, 15));
    ASSERT_TRUE(store.save(a, 15));
    ASSERT_TRUE(store.save(early, 30));
    std::vector<QUuid> order;
    for (const EventItem& event : store.events())
        order.push_back(event.id);
    EXPECT_EQ(order, (std::vector<QUuid>{early.id, item.id, a.id, b.id}));
    // The stamp is the last update, 20, not the creation time 10 that the sorting uses.
    EXPECT_EQ(store.updatedAtByID()->at(item.id), 20);
}

TEST(EventStore, neverOverwritesAFileItCannotRead)
{
    struct Case {
        std::string_view name;
        std::string text;
    };
    const std::string record = R"({"uuid": "6F1C2B3A-1111-4222-8333-444455556666", "title": "Kept"})";
    // Each text breaks one thing: a version above 1, another format name at the right version, no
    // version, one field of the wrong type, and JSON cut short. A single bad record makes the
    // whole file unreadable, because skipping it would lose it at the next write.
    const Case cases[] = {
        {"newerVersion", envelope(eventsFormat(), 2, record)},
        {"reminderFileInItsPlace", envelope("veltrane.reminders", 1, record)},
        {"missingVersion", R"({"format": "veltrane.events", "records": []})"},
        {"recordOfWrongType", envelope(eventsFormat(), 1, R"({"uuid": "6F1C2B3A-1111-4222-8333-444455556666", "isAllDay": "yes"})")},
        {"notJson", "{\"format\": \"veltrane.events\", "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        writeText(folder.file("events.json"), c.text);
        EventStore store(false, folder.path());
        EXPECT_TRUE(store.loadFailed());
        EXPECT_TRUE(store.events().empty());
        EXPECT_FALSE(store.save(seoulItem("00000000-0000-4000-8000-000000000001"), 1));
        EXPECT_TRUE(store.lastWriteFailed());
        // remove returns nothing, so its refusal shows only in the file text compared at the end
        // of the loop.
        store.remove(seoulItem().id);
        const EventStore::Change batch[] = {seoulItem(), Veltrane::RecordRemoval{seoulItem().id}};
        // The removal counts as failed too, though this store shows no such record: with an
        // unreadable file it can't tell whether the id is there.
        EXPECT_EQ(store.apply(batch, 2), (std::vector<bool>{false, false}));
        // An empty optional means the stamps are unknown, which differs from an empty map, the
        // answer for a readable file without records.
        EXPECT_FALSE(store.updatedAtByID());
        EXPECT_EQ(readText(folder.file("events.json")), c.text);
    }

    // Once the file can be read again, so can the store, and saves work.
    Folder folder;
    writeText(folder.file("events.json"), envelope(eventsFormat(), 2, record));
    EventStore store(false, folder.path());
    // Attached after the constructor has already failed to load, so the one signal counted is the
    // change back to readable.
    QSignalSpy loadSpy(&store, &EventStore::loadFailedChanged);
    writeText(folder.file("events.json"), envelope(eventsFormat(), 1, record));
    store.reload();
    EXPECT_FALSE(store.loadFailed());
    EXPECT_EQ(loadSpy.count(), 1);
    ASSERT_EQ(store.events().size(), 1U);
    EXPECT_EQ(store.events()[0].title, "Kept");
    EXPECT_TRUE(store.save(seoulItem("00000000-0000-4000-8000-000000000001"), 1));
    EXPECT_FALSE(store.lastWriteFailed());
    EXPECT_EQ(store.events().size(), 2U);
}

// A FIFO (or a link to one) in place of the file answers at once; a file past the read limit is
// not read. Either is unreadable: kept as it is, never written over.
TEST(EventStore, aFifoOrAnOversizedFileIsUnreadableAndKept)
{
    struct Case {
        std::string_view name;
        std::function<void(const fs::path&)> place;
    };
    // Opening a FIFO for reading normally blocks until a writer comes, and nobody writes here, so
    // a plain open would hang the test. The third case is a file one byte over the limit; it is
    // grown by resizing, so no content of that size has to be written.
    const Case cases[] = {
        {"fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        {"linkToFifo",
         [](const fs::path& file) {
             const fs::path pipe = file.parent_path() / "pipe";
             ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
             fs::create_symlink(pipe, file);
         }},
        {"oversized",
         [](const fs::path& file) {
             writeText(file, envelope(eventsFormat(), 1, ""));
             fs::resize_file(file, static_cast<std::uintmax_t>(Platform::CoordinatedFile::readLimitBytes) + 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        const fs::path file = folder.file("events.json");
        c.place(file);
        // symlink_status looks at the link itself, not its target. A store that replaced the link
        // with a regular file would be caught by the second look below.
        const auto before = fs::symlink_status(file).type();
        EventStore store(false, folder.path());
        EXPECT_TRUE(store.loadFailed());
        EXPECT_FALSE(store.save(seoulItem("00000000-0000-4000-8000-000000000001"), 1));
        EXPECT_EQ(fs::symlink_status(file).type(), before);
        if (c.name == "oversized")
            EXPECT_EQ(fs::file_size(file), static_cast<std::uintmax_t>(Platform::CoordinatedFile::readLimitBytes) + 1);
    }
}

TEST(EventStore, firstRunCreatesNothingAndDeletingAnUnknownIdWritesNothing)
{
    Folder folder;
    const fs::path base = folder.path() / "veltrane";
    EventStore store(false, base);
    // A missing file is a normal first run, not a failed load: the folder is made at once, but
    // events.json waits for the first save.
    EXPECT_FALSE(store.loadFailed());
    EXPECT_TRUE(fs::is_directory(base));
    EXPECT_TRUE(fs::is_empty(base));

    ASSERT_TRUE(store.save(seoulItem(), 1));
    const auto before = fs::last_write_time(base / "events.json");
    struct stat statBefore {};
    ASSERT_EQ(::stat((base / "events.json").c_str(), &statBefore), 0);
    // Leaves time for a rewrite to get a later modification time; without the pause a quick one
    // might carry the same time and pass unnoticed.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    QSignalSpy spy(&store, &EventStore::eventsChanged);
    store.remove(QUuid::createUuid());
    struct stat statAfter {};
    ASSERT_EQ(::stat((base / "events.json").c_str(), &statAfter), 0);
    // The inode catches a file replaced by a new one, the modification time one written in place.
    // Together they show that removing an unknown id left the file alone.
    EXPECT_EQ(statAfter.st_ino, statBefore.st_ino);
    EXPECT_EQ(fs::last_write_time(base / "events.json"), before);
    EXPECT_EQ(spy.count(), 0);
    store.remove(seoulItem().id);
    EXPECT_TRUE(store.events().empty());
    EXPECT_EQ(spy.count(), 1);
}

TEST(EventStore, aRepeatedUuidIsListedTwiceUpdatedFirstAndRemovedWhole)
{
    Folder folder;
    const std::string id = "6F1C2B3A-1111-4222-8333-444455556666";
    // Two records share one uuid but differ in title, start and stamp, so each assertion can tell
    // which of them was used.
    writeText(folder.file("events.json"),
              envelope(eventsFormat(), 1,
                       R"({"uuid": ")" + id + R"(", "title": "one", "startAt": 0, "updatedAt": 5},)"
                           + R"({"uuid": ")" + id + R"(", "title": "two", "startAt": 10, "updatedAt": 9})"));
    EventStore store(false, folder.path());
    ASSERT_EQ(store.events().size(), 2U);
    // The map holds one stamp per id: here 9 from the second record, not 5 from the first.
    EXPECT_EQ(store.updatedAtByID()->at(seoulItem().id), 9);
    EventItem item = seoulItem();
    item.title = "changed";
    ASSERT_TRUE(store.save(item, 20));
    const auto records = store.file()->load();
    ASSERT_EQ(records.size(), 2U);
    // Saving changes the first match and leaves the second as it was; no record is added or
    // merged. Removal below takes both, or the event would seem to come back.
    EXPECT_EQ(records[0].title, "changed");
    EXPECT_EQ(records[1].title, "two");
    store.remove(item.id);
    EXPECT_TRUE(store.events().empty());
    EXPECT_TRUE(store.file()->load().empty());
}

TEST(EventStore, aBatchWritesOnceWithTheResultsOfSingleWrites)
{
    Folder folder;
    EventStore store(false, folder.path());
    ASSERT_TRUE(store.save(seoulItem(), 1));
    int replaces = 0;
    // The hook runs before the file is replaced. It is set after the first save, so the count
    // covers the batch alone.
    VeltraneUI::RecordFileTesting::setBeforeReplace(*store.file(), [&] { ++replaces; });
    QSignalSpy spy(&store, &EventStore::eventsChanged);

    EventItem bad = seoulItem("00000000-0000-4000-8000-0000000000BA");
    bad.title = "\xff\xfe";   // not UTF-8: the file could not hold it
    std::vector<EventStore::Change> batch;
    for (int n = 0; n < 50; ++n) {
        EventItem item = seoulItem();
        item.id = QUuid::createUuid();
        item.title = "Imported " + std::to_string(n);
        batch.emplace_back(item);
    }
    batch.emplace_back(bad);
    batch.emplace_back(Veltrane::RecordRemoval{seoulItem().id});
    const std::vector<bool> results = store.apply(batch, 7);
    // 50 imports, the bad item and the removal make 52 results. The bad item follows the imports,
    // so its index is 50, and the removal after it still succeeds.
    std::vector<bool> expected(52, true);
    expected[50] = false;
    EXPECT_EQ(results, expected);
    EXPECT_EQ(replaces, 1);
    EXPECT_EQ(spy.count(), 1);
    // One event before, plus 50 imports, less the one removed; the bad item adds nothing.
    EXPECT_EQ(store.events().size(), 50U);
    EXPECT_TRUE(store.lastWriteFailed());   // one save of the batch was not written

    // A batch whose write fails changes nothing and reports every change as failed.
    const std::string before = readText(folder.file("events.json"));
    // Throwing from the hook fails the write after the batch was applied in memory but before the
    // file was replaced, so the old file and the published events must both survive.
    VeltraneUI::RecordFileTesting::setBeforeReplace(*store.file(), [] { throw std::runtime_error("disk full"); });
    const EventStore::Change failing[] = {seoulItem(), Veltrane::RecordRemoval{std::get<EventItem>(batch[0]).id}};
    EXPECT_EQ(store.apply(failing, 8), (std::vector<bool>{false, false}));
    EXPECT_EQ(readText(folder.file("events.json")), before);
    EXPECT_EQ(store.events().size(), 50U);
    EXPECT_TRUE(store.lastWriteFailed());
}

TEST(EventStore, aBatchWhoseLastSaveFailsStillWritesTheEarlierOne)
{
    Folder folder;
    EventStore store(false, folder.path());
    EventItem kept = seoulItem("00000000-0000-4000-8000-00000000000A");
    kept.title = "Kept";
    EventItem bad = seoulItem("00000000-0000-4000-8000-0000000000BA");
    bad.title = "\xff\xfe";   // not UTF-8: the file could not hold it
    const EventStore::Change batch[] = {kept, bad};
    // One refused change doesn't undo the others, yet lastWriteFailed is still set: it speaks for
    // the batch, and the results tell which change it was.
    EXPECT_EQ(store.apply(batch, 3), (std::vector<bool>{true, false}));
    EXPECT_TRUE(store.lastWriteFailed());

    const EventStore other(false, folder.path());
    ASSERT_EQ(other.events().size(), 1U);
    EXPECT_EQ(other.events()[0].title, "Kept");
}

TEST(EventStore, refusesATitleBlankAfterTrimming)
{
    Folder folder;
    EventStore store(false, folder.path());
    EventItem kept = seoulItem("00000000-0000-4000-8000-00000000000C");
    kept.title = "Kept";
    std::vector<EventStore::Change> batch{kept};
    // The last blank begins with U+3000, the ideographic space, so trimming must know Unicode
    // spaces and not just ASCII ones.
    for (const char* blank : {"", "   ", "\u3000\t\n"}) {
        EventItem item = seoulItem("00000000-0000-4000-8000-0000000000CB");
        item.title = blank;
        EXPECT_FALSE(store.save(item, 2)) << blank;
        batch.emplace_back(item);
    }
    EXPECT_EQ(store.apply(batch, 3), (std::vector<bool>{true, false, false, false}));
    std::vector<CalendarEvent> records;
    // The rule also holds in upsertRecord itself, which must return false and leave the vector
    // untouched, so callers that work on records directly get it too.
    EXPECT_FALSE(EventStore::upsertRecord(records, std::get<EventItem>(batch.back()), 4));
    EXPECT_TRUE(records.empty());

    const EventStore other(false, folder.path());
    ASSERT_EQ(other.events().size(), 1U);
    EXPECT_EQ(other.events()[0].title, "Kept");
}

// A batch written on the store's writer thread is published when its turn on the main thread comes;
// a save made on the main thread after the write already shows it, and is not hidden by it.
TEST(EventStore, aWriteOnTheWriterThreadNeverHidesALaterSave)
{
    Folder folder;
    EventStore store(false, folder.path());
    const EventItem first = seoulItem("00000000-0000-4000-8000-000000000001");
    ASSERT_TRUE(store.save(first, 1));
    EventItem synced = seoulItem("00000000-0000-4000-8000-000000000002");
    synced.title = "Synced";
    EventItem saved = seoulItem("00000000-0000-4000-8000-000000000003");
    saved.title = "Saved meanwhile";

    std::atomic<bool> written = false;
    // Shared by both callbacks: the work fills it on the writer thread and the completion empties
    // it on the main thread, after the atomic flag has told the test that the write is done.
    auto result = std::make_shared<EventStore::Written>();
    bool published = false;
    store.inBackground(
        [&store, &written, result, synced] {
            const EventStore::Change change = synced;
            *result = store.write({&change, 1}, 2);
            written = true;
        },
        [&store, &published, result](bool completed) {
            EXPECT_TRUE(completed);
            EXPECT_EQ(store.publishWritten(std::move(*result)), std::vector<bool>{true});
            published = true;
        });
    // The main thread turns no event loop here: the write's publication waits for it.
    while (!written)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(store.save(saved, 3));
    ASSERT_EQ(store.events().size(), 3U) << "the save read the file with the written batch";
    ASSERT_TRUE(QTest::qWaitFor([&published] { return published; }, 30000));
    // Still three after publication: the batch's result is older than the save, so publishing it
    // must not put back a list without the saved event.
    ASSERT_EQ(store.events().size(), 3U);
    EXPECT_EQ(store.publishedStamps().at(saved.id), 3);
    EXPECT_EQ(store.publishedStamps().at(synced.id), 2);
    EXPECT_FALSE(store.lastWriteFailed());
}

// Work that throws on the writer thread (no memory, a file system's error) fails there and is
// reported so; the program goes on, and so do the store's later work and writes.
TEST(EventStore, workThatThrowsOnTheWriterThreadFailsAloneAndTheStoreGoesOn)
{
    Folder folder;
    EventStore store(false, folder.path());
    std::optional<bool> thrown;
    std::optional<bool> after;
    store.inBackground([] { throw std::bad_alloc(); }, [&thrown](bool completed) { thrown = completed; });
    store.inBackground([] {}, [&after](bool completed) { after = completed; });
    // Waiting for the second piece of work is enough, as work is reported in the order it was
    // queued. An optional keeps "not reported" apart from "reported as failed".
    ASSERT_TRUE(QTest::qWaitFor([&after] { return after.has_value(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(thrown, std::optional(false));
    EXPECT_EQ(after, std::optional(true));
    EXPECT_TRUE(store.save(seoulItem("00000000-0000-4000-8000-000000000001"), 1));
    EXPECT_EQ(store.events().size(), 1U);
}

// A batch's stamp check sees the file inside its lock: a change it stops is left alone, without a
// failed write.
TEST(EventStore, aStampCheckLeavesAChangedRecordAlone)
{
    Folder folder;
    EventStore store(false, folder.path());
    EventItem edited = seoulItem("00000000-0000-4000-8000-000000000001");
    ASSERT_TRUE(store.save(edited, 5));
    EventItem other = seoulItem("00000000-0000-4000-8000-000000000002");
    edited.title = "From elsewhere";
    other.title = "New";
    const EventStore::Change changes[] = {edited, other};
    std::vector<Veltrane::RecordStamps> seen;
    // The check is called once per change with the stamps found in the file, and returning false
    // stops that change. Index 0 is stopped because its stamp is 5, not 4; index 1 passes without
    // a look at the stamps.
    auto written = store.write(changes, 9, [&](std::size_t index, const Veltrane::RecordStamps& before) {
        seen.push_back(before);
        return index != 0 || before.at(edited.id) == 4;   // the caller saw stamp 4: the record changed since
    });
    // Read the outcome before the next line moves it away. A stopped change gives false like a
    // failed one, and stopped is what tells the two apart.
    EXPECT_EQ(written.outcome.stopped, (std::vector<bool>{true, false}));
    EXPECT_EQ(store.publishWritten(std::move(written)), (std::vector<bool>{false, true}));
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0], (Veltrane::RecordStamps{{edited.id, 5}}));
    EXPECT_FALSE(store.lastWriteFailed());
    ASSERT_EQ(store.events().size(), 2U);
    // Both events start together, so the one created at 5 comes before the one created at 9, and
    // it keeps its old title.
    EXPECT_EQ(store.events()[0].title, "Meeting");
}

// A save made from the record as the file holds it, whatever the store last published: `make` sees
// what another writer wrote meanwhile; a record gone meanwhile makes nothing and writes nothing, as
// does a record `make` can make nothing of, or a file that can no longer be read.
TEST(EventStore, aSaveFromTheStoredRecordIsMadeFromTheFileAsItIsThen)
{
    using Result = EventStore::StoredSave::Result;
    enum class Elsewhere { notesWritten, removed, newerFile };
    struct StoredCase {
        std::string_view name;
        Elsewhere elsewhere;
        bool makes;
        Result result;
        int calls;
        std::vector<bool> results;
        std::size_t shown;   // events the store shows after
    };
    // gone means the file was read and lacks the record; failed covers both an unreadable file and
    // a make that returns nothing. Results stay empty unless a batch was applied. The removed
    // record also leaves the shown list, while an unreadable file leaves the last shown event in
    // place.
    const StoredCase cases[] = {
        {"madeFromTheRecordAsWrittenElsewhere", Elsewhere::notesWritten, true, Result::saved, 1, {true}, 1},
        {"nothingMadeOfTheRecord", Elsewhere::notesWritten, false, Result::failed, 1, {}, 1},
        {"removedElsewhere", Elsewhere::removed, true, Result::gone, 0, {}, 0},
        {"fileOfANewerProgram", Elsewhere::newerFile, true, Result::failed, 0, {}, 1},
    };
    for (const StoredCase& c : cases) {
        SCOPED_TRACE(c.name);
        Folder folder;
        EventStore store(false, folder.path());
        ASSERT_TRUE(store.save(seoulItem(), 1));
        // The second store writes behind the first one's back, so the first still shows the event
        // without notes when saveFromStored is called.
        EventStore other(false, folder.path());
        EventItem noted = seoulItem();
        noted.notes = "From elsewhere";
        switch (c.elsewhere) {
        case Elsewhere::notesWritten: ASSERT_TRUE(other.save(noted, 2)); break;
        case Elsewhere::removed: other.remove(noted.id); break;
        case Elsewhere::newerFile: writeText(folder.file("events.json"), envelope(eventsFormat(), 2, "")); break;
        }
        const std::string before = readText(folder.file("events.json"));
        int calls = 0;
        const auto saved = store.saveFromStored(
            noted.id,
            [&](const EventItem& storedNow) -> std::optional<std::vector<EventStore::Change>> {
                ++calls;
                // Equal to noted, not to seoulItem(): the callback gets the record from the file,
                // so renaming it keeps the notes written elsewhere.
                EXPECT_EQ(storedNow, noted);
                if (!c.makes)
                    return std::nullopt;
                EventItem renamed = storedNow;
                renamed.title = "Renamed";
                return std::vector<EventStore::Change>{renamed};
            },
            3);
        EXPECT_EQ(saved.result, c.result);
        EXPECT_EQ(saved.results, c.results);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(store.loadFailed(), c.elsewhere == Elsewhere::newerFile);
        // A make that returns nothing gives failed without setting this flag, since no write was
        // tried.
        EXPECT_EQ(store.lastWriteFailed(), c.elsewhere == Elsewhere::newerFile);
        ASSERT_EQ(store.events().size(), c.shown);
        if (c.result != Result::saved) {
            EXPECT_EQ(readText(folder.file("events.json")), before);
            continue;
        }
        EXPECT_EQ(store.events()[0].title, "Renamed");
        EXPECT_EQ(store.events()[0].notes, std::optional<std::string>("From elsewhere"));
        EXPECT_EQ(store.publishedStamps().at(noted.id), 3);
        EXPECT_EQ(store.file()->load().at(0).title, "Renamed");
    }
}

TEST(EventStore, withoutAFileStaysEmptyAndRefusesWrites)
{
    Folder folder;
    writeText(folder.file("blocker"), "a file where the folder should be");
    // A folder can't be created beneath a regular file, so the store ends up without a file object
    // and file() is null.
    EventStore store(false, folder.file("blocker") / "veltrane");
    EXPECT_EQ(store.file(), nullptr);
    EXPECT_TRUE(store.loadFailed());
    EXPECT_FALSE(store.save(seoulItem(), 1));
    EXPECT_TRUE(store.lastWriteFailed());
    EXPECT_FALSE(store.updatedAtByID());
}

TEST(EventStore, inMemoryKeepsWhatIsWrittenAndTouchesNoDisk)
{
    Folder folder;
    // The folder is passed as well, to show that the in-memory flag wins over it.
    EventStore store(true, folder.path());
    ASSERT_TRUE(store.save(seoulItem(), 1));
    EXPECT_EQ(store.events().size(), 1U);
    EXPECT_TRUE(fs::is_empty(folder.path()));
    // Reloading reads back what was kept in memory; it must not empty the store.
    store.reload();
    EXPECT_EQ(store.events().size(), 1U);
}

} // namespace

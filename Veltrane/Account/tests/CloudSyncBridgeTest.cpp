/*
 * Exercises the bridge between the local record files and the sync rounds, using real stores in a
 * temporary folder. The usual path is to save records with hand-picked stamps, take a local view,
 * perhaps change a store behind the view's back, then apply remote operations and compare the
 * result, the stores' lists and sometimes the files. The view must be made before the competing
 * edit, because the apply recognises an edit by how the record differs from that view. Several
 * tests repeat their body for the direct apply and the background apply, which must agree. Stamps
 * passed to the stores are seconds since 2001, while those in sync records are milliseconds since
 * 1970.
 */
#include "Account/CloudSyncBridge.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "Account/CloudSync.h"
#include "DataTransfer/DataArchive.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <thread>

namespace {

namespace CloudSync = VeltraneUI::CloudSync;
namespace Bridge = Veltrane::CloudSyncBridge;

// Each call makes a fresh id, so two events with the same title are still different records. A
// test that needs the same record again must keep the returned item and edit it.
VeltraneUI::EventItem bridgeEvent(const std::string& title)
{
    VeltraneUI::EventItem item;
    item.id = QUuid::createUuid();
    item.title = title;
    item.start = {2027, 9, 15};
    item.end = item.start;
    item.startMinutes = 1200;
    item.endMinutes = 1260;
    item.timeZoneID = "Asia/Hong_Kong";
    return item;
}

// The reminder counterpart of the event helper, also with a fresh id per call: a birthday on day
// 15 of lunar month 8, which gives a round something to write outside the events file.
VeltraneUI::ReminderRule bridgeRule(const std::string& title)
{
    VeltraneUI::ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.title = title;
    rule.kind = VeltraneUI::ReminderKind::birthday;
    rule.lunarMonth = 8;
    rule.lunarDay = 15;
    return rule;
}

// Both stores of one computer over one throwaway folder. A new instance starts with no record
// files, which the tests of missing files and of exact record counts depend on.
struct BridgeStores {
    // Declared first so that it is destroyed last: members go in reverse order, so both stores are
    // gone before the folder and its files are removed.
    QTemporaryDir folder;
    std::unique_ptr<Veltrane::EventStore> events;
    std::unique_ptr<Veltrane::ReminderStore> reminders;

    // The stores are made in the body because they need the path of the folder, and both get the
    // same one.
    BridgeStores()
    {
        const std::filesystem::path path = folder.path().toStdString();
        events = std::make_unique<Veltrane::EventStore>(false, path);
        reminders = std::make_unique<Veltrane::ReminderStore>(false, path);
    }
};

// The round's apply on the stores' writer threads, waited for.
Bridge::Applied applyInBackground(const std::vector<CloudSync::Apply>& operations, BridgeStores& stores,
                                  const Bridge::LocalView& view, Veltrane::ReferenceTime::Seconds now)
{
    // Empty until the callback has run, so an apply that changed nothing can be told from one that
    // has not answered yet.
    std::optional<Bridge::Applied> applied;
    Bridge::applyRemoteInBackground(operations, *stores.events, *stores.reminders,
                                    std::make_shared<const Bridge::LocalView>(view), now,
                                    [&applied](Bridge::Applied result) { applied = std::move(result); });
    // An EXPECT rather than an ASSERT, since ASSERT can only be used in a function returning void.
    // The wait keeps the event loop running while the apply is under way; after 60 seconds without
    // an answer the test is marked failed and a default result is returned.
    EXPECT_TRUE(QTest::qWaitFor([&applied] { return applied.has_value(); }, 60000));
    return applied.value_or(Bridge::Applied{});
}

using Apply = std::function<Bridge::Applied(const std::vector<CloudSync::Apply>&, BridgeStores&,
                                            const Bridge::LocalView&, Veltrane::ReferenceTime::Seconds)>;
// The two routes into the same apply, each with the name shown in a failure's trace. A test that
// loops over this list requires identical results from both, so an entry added here runs through
// all those tests.
const std::vector<std::pair<const char*, Apply>> applyWays{
    {"on the main thread",
     [](const std::vector<CloudSync::Apply>& operations, BridgeStores& stores, const Bridge::LocalView& view,
        Veltrane::ReferenceTime::Seconds now) {
         return Bridge::applyRemote(operations, *stores.events, *stores.reminders, view, now);
     }},
    {"on the writer threads", applyInBackground},
};

// Follows the view from no files to one saved event, then compares the background view with the
// direct one. A kind whose file does not exist is listed as untrusted, so that an absent record is
// not taken for a deletion.
TEST(CloudSyncBridge, TheLocalViewHoldsOwnRecordsWithTheirStampsAndNamesMissingFiles)
{
    BridgeStores stores;
    auto view = Bridge::makeLocal(*stores.events, *stores.reminders);
    ASSERT_TRUE(view);
    EXPECT_EQ(view->untrustedKinds, (std::set{CloudSync::Kind::event, CloudSync::Kind::reminder}))
        << "no file yet: its missing records say nothing";

    const auto item = bridgeEvent("中秋");
    ASSERT_TRUE(stores.events->save(item, 1'800'000'000));
    view = Bridge::makeLocal(*stores.events, *stores.reminders);
    ASSERT_TRUE(view);
    // Saving the event created the events file, so only the reminders are still untrusted.
    EXPECT_EQ(view->untrustedKinds, std::set{CloudSync::Kind::reminder});
    ASSERT_EQ(view->local.size(), 1u);
    EXPECT_EQ(view->local[0].key, (CloudSync::Key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)}));
    // 1,800,000,000 seconds since 2001 plus the 978,307,200 seconds between 1970 and 2001 is
    // 2,778,307,200 seconds, then times 1000.
    EXPECT_EQ(view->local[0].updatedAtMs, 2'778'307'200'000) << "milliseconds since 1970, not 2001";
    // Pins the size of an event's field map, so a field added to or dropped from the synced set
    // shows up here.
    EXPECT_EQ(view->local[0].fields.size(), 17u);

    // Worked out on the writer thread, the view is the same.
    std::optional<std::optional<Bridge::LocalView>> later;
    // The result is an optional inside an optional: the outer one says that the callback ran, the
    // inner one whether a view could be made. Both have to be checked before the view is read.
    Bridge::makeLocalInBackground(*stores.events, *stores.reminders,
                                  [&later](std::optional<Bridge::LocalView> made) { later = std::move(made); });
    ASSERT_TRUE(QTest::qWaitFor([&later] { return later.has_value(); }, 60000));
    ASSERT_TRUE(*later);
    EXPECT_EQ((*later)->local, view->local);
    EXPECT_EQ((*later)->stamps, view->stamps);
    EXPECT_EQ((*later)->untrustedKinds, view->untrustedKinds);
}

// A damaged file differs from a missing one: a missing file still gives a view with its kind
// untrusted, while a damaged one gives no view at all, from either route.
TEST(CloudSyncBridge, AnUnreadableFileGivesNoView)
{
    BridgeStores stores;
    ASSERT_TRUE(stores.events->save(bridgeEvent("x"), 1));
    {
        // The inner scope closes the stream, so the broken text is on disk before the store
        // reloads.
        std::ofstream broken(*stores.events->file()->url(), std::ios::trunc);
        broken << "[";
    }
    stores.events->reload();
    EXPECT_FALSE(Bridge::makeLocal(*stores.events, *stores.reminders));
    bool answered = false;
    Bridge::makeLocalInBackground(*stores.events, *stores.reminders, [&answered](std::optional<Bridge::LocalView> view) {
        EXPECT_FALSE(view);
        answered = true;
    });
    // There is no wait before this check, so the callback must have run inside the call itself. A
    // caller has to be ready for an answer before the function returns.
    EXPECT_TRUE(answered) << "at once";
}

// One operation per case against a store holding a single event, with the expected flags and the
// number of events left.
TEST(CloudSyncBridge, OperationsTable)
{
    struct Case {
        const char* name;
        // A function rather than a ready operation, because the stored event's id is known only
        // once the case has saved it.
        std::function<CloudSync::Apply(const std::string& storedID)> operation;
        bool changed;
        bool failed;
        std::size_t eventsAfter;
    };
    // A well-formed UUID that the store does not hold, so these cases test an unknown record and
    // not a malformed id.
    const std::string unknown = "11111111-2222-4333-8444-555555555555";
    const std::vector<Case> cases{
        {"delete of a stored record", [](const std::string& id) { return CloudSync::Apply::remove({CloudSync::Kind::event, id}); },
         true, false, 0},
        {"delete of an unknown record still counts", [&](const std::string&) {
             return CloudSync::Apply::remove({CloudSync::Kind::event, unknown});
         }, true, false, 1},
        {"upsert replacing a record", [](const std::string& id) {
             // The fields come from an event with another id, yet the count must stay at 1: the
             // operation's key decides which record is replaced.
             return CloudSync::Apply::upsert({CloudSync::Kind::event, id}, CloudSync::fields(bridgeEvent("新標題")));
         }, true, false, 1},
        {"upsert of a new record", [&](const std::string&) {
             return CloudSync::Apply::upsert({CloudSync::Kind::event, unknown}, CloudSync::fields(bridgeEvent("新")));
         }, true, false, 2},
        {"upsert that makes no event", [&](const std::string&) {
             // A title alone is not enough to build an event, so the key must be reported and the
             // stored event left in place.
             return CloudSync::Apply::upsert({CloudSync::Kind::event, unknown}, {{"title", CloudSync::Value::string("x")}});
         }, false, true, 1},
        {"id that is no UUID", [](const std::string&) {
             // A malformed id is passed over quietly: nothing changes and the key is not reported
             // either.
             return CloudSync::Apply::remove({CloudSync::Kind::event, "x"});
         }, false, false, 1},
    };
    for (const auto& [way, apply] : applyWays)
        for (const Case& c : cases) {
            SCOPED_TRACE(way);
            // Fresh stores for every case, as an operation may add or remove events and would
            // upset the next case's count.
            BridgeStores stores;
            const auto stored = bridgeEvent("舊");
            ASSERT_TRUE(stores.events->save(stored, 100));
            const auto view = Bridge::makeLocal(*stores.events, *stores.reminders);
            ASSERT_TRUE(view);
            const CloudSync::Apply operation = c.operation(VeltraneUI::DataArchive::uuidText(stored.id));
            const auto applied = apply({operation}, stores, *view, 200);
            EXPECT_EQ(applied.changed, c.changed) << c.name;
            // The table accepts either set: it checks that the key was reported, not which kind of
            // report it got.
            EXPECT_EQ(applied.failed.contains(operation.key) || applied.refused.contains(operation.key), c.failed) << c.name;
            EXPECT_EQ(stores.events->events().size(), c.eventsAfter) << c.name;
        }
}

// The view knows the record at stamp 100 and the store holds it at 150. Neither an upsert nor a
// delete may touch it, even though the apply's own time, 200, is later than the edit.
TEST(CloudSyncBridge, ARecordSavedSinceTheViewWasMadeIsLeftAloneAndReported)
{
    BridgeStores stores;
    auto item = bridgeEvent("原本");
    ASSERT_TRUE(stores.events->save(item, 100));
    const auto view = Bridge::makeLocal(*stores.events, *stores.reminders);
    ASSERT_TRUE(view);
    item.title = "使用者剛改的";
    ASSERT_TRUE(stores.events->save(item, 150));
    const CloudSync::Key key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)};
    auto remote = CloudSync::fields(item);
    remote["title"] = CloudSync::Value::string("伺服器的");
    const auto applied = Bridge::applyRemote({CloudSync::Apply::upsert(key, remote), CloudSync::Apply::remove(key)},
                                             *stores.events, *stores.reminders, *view, 200);
    // Two operations were turned down, but they share one key, so the set holds a single entry.
    EXPECT_EQ(applied.failed, std::set{key});
    ASSERT_EQ(stores.events->events().size(), 1u);
    EXPECT_EQ(stores.events->events()[0].title, "使用者剛改的");
}

// The user saves a record while the round's apply waits for the writer thread: the apply, looking
// at the file inside its lock, leaves the edit alone and reports the record failed, so the next round
// carries the edit; the rest of the round is written.
TEST(CloudSyncBridge, AnEditSavedWhileTheApplyWaitsForItsThreadWinsAndIsReportedFailed)
{
    BridgeStores stores;
    auto item = bridgeEvent("原本");
    ASSERT_TRUE(stores.events->save(item, 100));
    const auto view = Bridge::makeLocal(*stores.events, *stores.reminders);
    ASSERT_TRUE(view);

    // The writer thread is busy until the edit is saved.
    std::atomic<bool> release = false;
    // Occupies the events store's writer thread, so the apply requested below has to queue behind
    // this job. That fixes the order: view, apply requested, edit saved, apply run.
    stores.events->inBackground(
        [&release] {
            while (!release)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
        },
        [](bool) {});
    const CloudSync::Key key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)};
    auto remote = CloudSync::fields(item);
    remote["title"] = CloudSync::Value::string("伺服器的");
    const auto added = bridgeEvent("另一台新增的");
    const CloudSync::Key addedKey{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(added.id)};
    std::optional<Bridge::Applied> applied;
    Bridge::applyRemoteInBackground({CloudSync::Apply::upsert(key, remote), CloudSync::Apply::upsert(addedKey, CloudSync::fields(added))},
                                    *stores.events, *stores.reminders, std::make_shared<const Bridge::LocalView>(*view),
                                    200, [&applied](Bridge::Applied result) { applied = std::move(result); });
    item.title = "使用者剛改的";
    // This save must finish while the writer thread is still held; the thread is released only
    // afterwards, so the apply is certain to meet the edit.
    ASSERT_TRUE(stores.events->save(item, 150));
    release = true;
    ASSERT_TRUE(QTest::qWaitFor([&applied] { return applied.has_value(); }, 60000));

    EXPECT_EQ(applied->failed, std::set{key});
    EXPECT_TRUE(applied->changed);
    // A record left to the user's edit counts as failed, but not as unwritten, which is kept for a
    // file that could not be stored.
    EXPECT_FALSE(applied->unwritten);
    ASSERT_EQ(stores.events->events().size(), 2u);
    // Reads the file itself, so the checks below cover what is on disk and not only the list in
    // memory.
    const auto stored = stores.events->file()->load();
    ASSERT_EQ(stored.size(), 2u);
    EXPECT_EQ(stored[0].title, "使用者剛改的");
    EXPECT_EQ(stored[0].updatedAt, 150);
    EXPECT_EQ(stored[1].title, "另一台新增的");
    EXPECT_EQ(stores.events->publishedStamps().at(item.id), 150);
}

// Records the events file cannot take (it would pass its 16 MiB cap): nothing of the events is
// written, the round learns that it could not hold them, and the reminders still go in.
TEST(CloudSyncBridge, AnApplyTheEventsFileCannotHoldChangesNoEventAndSaysSo)
{
    for (const auto& [way, apply] : applyWays) {
        SCOPED_TRACE(way);
        BridgeStores stores;
        auto large = bridgeEvent("大檔");
        // 9 MiB of notes fits under the cap by itself; the 8 MiB pulled below would bring the file
        // to at least 17 MiB.
        large.notes = std::string(9 * 1024 * 1024, 'n');
        ASSERT_TRUE(stores.events->save(large, 100));
        const auto small = bridgeEvent("小的");
        ASSERT_TRUE(stores.events->save(small, 100));
        const std::string before = [&] {
            std::ifstream file(*stores.events->file()->url());
            return std::string(std::istreambuf_iterator<char>(file), {});
        }();
        const auto view = Bridge::makeLocal(*stores.events, *stores.reminders);
        ASSERT_TRUE(view);
        auto pulled = bridgeEvent("也很大");
        pulled.notes = std::string(8 * 1024 * 1024, 'm');
        const CloudSync::Key pulledKey{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(pulled.id)};
        // Removing the small event would succeed alone. It is in the round to show that the events
        // are written all or nothing, so it fails together with the oversized upsert.
        const CloudSync::Key removedKey{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(small.id)};
        const auto rule = bridgeRule("外婆生日");
        const CloudSync::Key ruleKey{CloudSync::Kind::reminder, VeltraneUI::DataArchive::uuidText(rule.id)};
        const auto applied = apply({CloudSync::Apply::upsert(pulledKey, CloudSync::fields(pulled)),
                                    CloudSync::Apply::remove(removedKey),
                                    CloudSync::Apply::upsert(ruleKey, CloudSync::fields(rule))},
                                   stores, *view, 200);
        EXPECT_TRUE(applied.unwritten);
        EXPECT_EQ(applied.failed, (std::set{pulledKey, removedKey}));
        const std::string after = [&] {
            std::ifstream file(*stores.events->file()->url());
            return std::string(std::istreambuf_iterator<char>(file), {});
        }();
        // Compared inside EXPECT_TRUE because EXPECT_EQ would print both texts, over 9 MiB each,
        // on a mismatch.
        EXPECT_TRUE(after == before) << "the events file is as it was";
        EXPECT_EQ(stores.events->events().size(), 2u);
        ASSERT_EQ(stores.reminders->rules().size(), 1u);
        EXPECT_EQ(stores.reminders->rules()[0].id, rule.id);
    }
}

} // namespace

namespace {

// A round writes each record with the server's stamp (never later than now), and still tells an edit
// the user saves meanwhile from its own write, also when the edit's stamp is older than the server's
// (a clock behind).
TEST(CloudSyncBridge, RecordsKeepTheServersStampAndAnEditMeanwhileStillWins)
{
    for (const auto& [way, apply] : applyWays) {
        SCOPED_TRACE(way);
        BridgeStores stores;
        const auto pulled = bridgeEvent("伺服器的");
        const auto ahead = bridgeEvent("時鐘快的那台");
        const CloudSync::Key pulledKey{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(pulled.id)};
        const CloudSync::Key aheadKey{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(ahead.id)};
        const auto rule = bridgeRule("外婆生日");
        const CloudSync::Key ruleKey{CloudSync::Kind::reminder, VeltraneUI::DataArchive::uuidText(rule.id)};
        auto view = Bridge::makeLocal(*stores.events, *stores.reminders);
        ASSERT_TRUE(view);
        // With now at 200, the stamps 150.25 and 130 are kept as they are, while 900 lies in the
        // future and is lowered to 200. The quarter second also shows that fractions survive the
        // trip through milliseconds.
        auto applied = apply({CloudSync::Apply::upsert(pulledKey, CloudSync::fields(pulled), Bridge::stampMs(150.25)),
                              CloudSync::Apply::upsert(aheadKey, CloudSync::fields(ahead), Bridge::stampMs(900)),
                              CloudSync::Apply::upsert(ruleKey, CloudSync::fields(rule), Bridge::stampMs(130))},
                             stores, *view, 200);
        EXPECT_TRUE(applied.failed.empty());
        EXPECT_EQ(stores.events->publishedStamps(), (Veltrane::RecordStamps{{pulled.id, 150.25}, {ahead.id, 200}}));
        EXPECT_EQ(stores.reminders->publishedStamps(), (Veltrane::RecordStamps{{rule.id, 130}}));
        EXPECT_EQ(stores.events->updatedAtByID(), std::optional(std::map<QUuid, double>{{pulled.id, 150.25}, {ahead.id, 200}}));

        // The next round's view holds the server's stamp; the user then edits, stamped before it.
        view = Bridge::makeLocal(*stores.events, *stores.reminders);
        ASSERT_TRUE(view);
        auto edited = pulled;
        edited.title = "使用者改的";
        // The stamp 120 is older than the 150.25 in the view, so a test for "newer than the view"
        // would miss this edit; it is the difference that has to count.
        ASSERT_TRUE(stores.events->save(edited, 120));
        auto remote = CloudSync::fields(pulled);
        remote["title"] = CloudSync::Value::string("伺服器又改的");
        // The server's 160 is newer than the edit's 120 and below now, 300, so neither the stamps'
        // order nor the limit to now explains the refusal.
        applied = apply({CloudSync::Apply::upsert(pulledKey, remote, Bridge::stampMs(160))}, stores, *view, 300);
        EXPECT_EQ(applied.failed, std::set{pulledKey});
        EXPECT_EQ(stores.events->publishedStamps().at(pulled.id), 120);
        const auto& listed = stores.events->events();
        // Looked up by id, so the check does not depend on the order in which the store lists its
        // two events.
        const auto found = std::find_if(listed.begin(), listed.end(), [&](const auto& item) { return item.id == pulled.id; });
        ASSERT_NE(found, listed.end());
        EXPECT_EQ(found->title, "使用者改的");
    }
}

} // namespace

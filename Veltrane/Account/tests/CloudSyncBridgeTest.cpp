#include "Account/CloudSyncBridge.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "Account/CloudSync.h"
#include "DataTransfer/DataArchive.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

namespace CloudSync = VeltraneUI::CloudSync;
namespace Bridge = Veltrane::CloudSyncBridge;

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

struct BridgeStores {
    QTemporaryDir folder;
    std::unique_ptr<Veltrane::EventStore> events;
    std::unique_ptr<Veltrane::ReminderStore> reminders;

    BridgeStores()
    {
        const std::filesystem::path path = folder.path().toStdString();
        events = std::make_unique<Veltrane::EventStore>(false, path);
        reminders = std::make_unique<Veltrane::ReminderStore>(false, path);
    }
};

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
    EXPECT_EQ(view->untrustedKinds, std::set{CloudSync::Kind::reminder});
    ASSERT_EQ(view->local.size(), 1u);
    EXPECT_EQ(view->local[0].key, (CloudSync::Key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)}));
    EXPECT_EQ(view->local[0].updatedAtMs, 2'778'307'200'000) << "milliseconds since 1970, not 2001";
    EXPECT_EQ(view->local[0].fields.size(), 17u);
}

TEST(CloudSyncBridge, AnUnreadableFileGivesNoView)
{
    BridgeStores stores;
    ASSERT_TRUE(stores.events->save(bridgeEvent("x"), 1));
    {
        std::ofstream broken(*stores.events->file()->url(), std::ios::trunc);
        broken << "[";
    }
    stores.events->reload();
    EXPECT_FALSE(Bridge::makeLocal(*stores.events, *stores.reminders));
}

TEST(CloudSyncBridge, OperationsTable)
{
    struct Case {
        const char* name;
        std::function<CloudSync::Apply(const std::string& storedID)> operation;
        bool changed;
        bool failed;
        std::size_t eventsAfter;
    };
    const std::string unknown = "11111111-2222-4333-8444-555555555555";
    const std::vector<Case> cases{
        {"delete of a stored record", [](const std::string& id) { return CloudSync::Apply::remove({CloudSync::Kind::event, id}); },
         true, false, 0},
        {"delete of an unknown record still counts", [&](const std::string&) {
             return CloudSync::Apply::remove({CloudSync::Kind::event, unknown});
         }, true, false, 1},
        {"upsert replacing a record", [](const std::string& id) {
             return CloudSync::Apply::upsert({CloudSync::Kind::event, id}, CloudSync::fields(bridgeEvent("新標題")));
         }, true, false, 1},
        {"upsert of a new record", [&](const std::string&) {
             return CloudSync::Apply::upsert({CloudSync::Kind::event, unknown}, CloudSync::fields(bridgeEvent("新")));
         }, true, false, 2},
        {"upsert that makes no event", [&](const std::string&) {
             return CloudSync::Apply::upsert({CloudSync::Kind::event, unknown}, {{"title", CloudSync::Value::string("x")}});
         }, false, true, 1},
        {"id that is no UUID", [](const std::string&) {
             return CloudSync::Apply::remove({CloudSync::Kind::event, "x"});
         }, false, false, 1},
    };
    for (const Case& c : cases) {
        BridgeStores stores;
        const auto stored = bridgeEvent("舊");
        ASSERT_TRUE(stores.events->save(stored, 100));
        const auto view = Bridge::makeLocal(*stores.events, *stores.reminders);
        ASSERT_TRUE(view);
        const CloudSync::Apply operation = c.operation(VeltraneUI::DataArchive::uuidText(stored.id));
        const auto applied = Bridge::applyRemote({operation}, *stores.events, *stores.reminders, *view, 200);
        EXPECT_EQ(applied.changed, c.changed) << c.name;
        EXPECT_EQ(applied.failed.contains(operation.key) || applied.refused.contains(operation.key), c.failed) << c.name;
        EXPECT_EQ(stores.events->events().size(), c.eventsAfter) << c.name;
    }
}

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
    EXPECT_EQ(applied.failed, std::set{key});
    ASSERT_EQ(stores.events->events().size(), 1u);
    EXPECT_EQ(stores.events->events()[0].title, "使用者剛改的");
}

} // namespace

// The inbox store over the real client and a loopback server: merging, read marks, the types and
// preferences, the cache file, and that a cleared store drops answers still on their way.
#include "Online/AppNotifications.h"
#include "Online/NotificationStrings.h"
#include "Online/OnlineService.h"

#include "DeviceApiServer.h"
#include "testing/TestWaits.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <sys/stat.h>

#include <chrono>
#include <fstream>

namespace {

using namespace std::chrono_literals;
using VeltraneTesting::DeviceApiServer;
using VeltraneUI::AppNotifications;
using VeltraneUI::InboxItem;
using VeltraneUI::Language;

// Members are destroyed in reverse order, so the store and the service go before the defaults,
// transport and server they were built from. Keep that order when adding fields. Both clock
// lambdas capture this, so the fixture has to stay where it was built.
struct Inbox {
    DeviceApiServer server;
    QTemporaryDir folder;
    Platform::NetworkHttpTransport transport;
    VeltraneUI::MemoryCredentialStore credentials;
    std::optional<Platform::Defaults> defaults;
    // The service and the store both read this through their lambdas, so a test moves time by
    // changing it and does not have to sleep.
    double clock = 5'000'000;
    std::unique_ptr<VeltraneUI::OnlineService> online;
    std::unique_ptr<AppNotifications> store;

    // Registers the device before a store exists, so the tests start with the credential the
    // server knows as dev1. The checks are EXPECT because a fatal gtest assertion returns from its
    // function and cannot be used in a constructor.
    Inbox()
    {
        EXPECT_TRUE(server.start());
        defaults.emplace(path() / "defaults.json");
        online = std::make_unique<VeltraneUI::OnlineService>(server.baseURL(), transport, credentials, *defaults,
                                                             [this] { return clock; });
        bool done = false;
        online->sync(true, {}, false, [&] { done = true; });
        // qWaitFor runs the Qt event loop while it waits, which lets the network answer and its
        // callback arrive on this thread.
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
        reopen();
    }
    [[nodiscard]] std::filesystem::path path() const { return folder.path().toStdString(); }
    // The fixture does not make the data folder, so finding the cache file there also shows that
    // its folder is created on writing.
    [[nodiscard]] std::filesystem::path cache() const { return path() / "data" / "inbox.json"; }
    // Plays the part of a restart: the new store has just the defaults and the cache file to go
    // by. It is built before the old one is destroyed, so for a moment both exist over the same
    // file.
    void reopen() { store = std::make_unique<AppNotifications>(*defaults, cache(), [this] { return clock; }); }
    // With force left true the refresh interval does not matter. A failed ASSERT here leaves this
    // helper but not the test that called it.
    void refresh(bool force = true, bool enabled = true)
    {
        bool done = false;
        store->refresh(*online, enabled, Language::en, force, [&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
    }
};

TEST(AppNotifications, aRefreshMergesNewestFirstAndWritesAPrivateCache)
{
    Inbox box;
    box.server.addMessage({.id = 1, .nid = 11, .title = "older", .at = "2026-12-01T08:00:00Z"});
    // 08:00 at +08:00 is 00:00:00.123 UTC on 2 December, 16 hours after the older message, so the
    // order must come from the instant and not from the clock time as written.
    box.server.addMessage({.id = 2, .nid = 12, .title = "newer", .at = "2026-12-02T08:00:00.123+08:00"});
    box.refresh();
    ASSERT_EQ(box.store->items().size(), 2U);
    EXPECT_EQ(box.store->items()[0].id, 2);
    EXPECT_EQ(box.store->unreadCount(), 2);
    // The cursor is the one the server gives with its answer, here after two messages. The store
    // hands it back as it came.
    EXPECT_EQ(box.store->since(), "t+2");
    struct stat info {};
    ASSERT_EQ(::stat(box.cache().c_str(), &info), 0);
    // The mask drops the file type bits. 0600 lets the owner read and write and gives group and
    // others nothing.
    EXPECT_EQ(info.st_mode & 0777, 0600);

    // No refresh follows, so the items and the cursor below can come from the cache file alone.
    box.reopen();
    EXPECT_EQ(box.store->items().size(), 2U);
    EXPECT_EQ(box.store->since(), "t+2");
}

TEST(AppNotifications, aReadMarkReachesTheServiceAndIsNeverUndone)
{
    Inbox box;
    box.server.addMessage({.id = 7, .nid = 70, .title = "hello", .at = "2026-12-01T08:00:00Z"});
    box.refresh();
    bool done = false;
    box.store->markRead(box.store->items()[0], *box.online, true, [&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
    // The service is told the message id, 7, and not the nid, 70.
    EXPECT_EQ(box.server.readBy("dev1"), (std::set<std::int64_t>{7}));
    EXPECT_TRUE(box.store->pendingRead().empty());
    EXPECT_EQ(box.store->unreadCount(), 0);

    // The same message comes in again as unread, as it would from an answer older than the mark.
    // The last argument is empty, so the held item's own read flag has to win.
    const auto merged = AppNotifications::merged(box.store->items(), {{.id = 7, .type = {}, .title = {}, .body = {}, .link = {}, .at = "2026-12-01T08:00:00Z", .read = false}}, {});
    EXPECT_TRUE(merged[0].read);
}

TEST(AppNotifications, readMarksMadeOfflineStayPendingAcrossARestart)
{
    Inbox box;
    box.server.addMessage({.id = 7, .nid = 70, .title = "hello", .at = "2026-12-01T08:00:00Z"});
    box.refresh();
    bool done = false;
    // False means online is off: the callback still comes, but the mark is kept as pending and not
    // sent.
    box.store->markRead(box.store->items()[0], *box.online, false, [&] { done = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
    box.reopen();
    EXPECT_EQ(box.store->pendingRead(), (std::set<std::int64_t>{7}));
    // The refresh also delivers the marks still owed, and does so before its callback, so the
    // checks below need no further wait.
    box.refresh();
    EXPECT_EQ(box.server.readBy("dev1"), (std::set<std::int64_t>{7}));
    EXPECT_TRUE(box.store->pendingRead().empty());
}

TEST(AppNotifications, aTypeTurnedOffHidesItsMessagesButNotTestOnes)
{
    Inbox box;
    box.server.addMessage({.id = 1, .nid = 1, .type = "almanac", .title = "a", .at = "2026-12-01T08:00:00Z"});
    // Same type as the message above, differing in the test flag, so the single visible item at
    // first must be this one: the almanac type is off until it is chosen.
    box.server.addMessage({.id = 2, .nid = 2, .type = "almanac", .title = "t", .at = "2026-12-01T09:00:00Z", .test = true});
    box.refresh();
    EXPECT_EQ(box.store->visibleItems().size(), 1U);
    // No refresh is needed after this. The hidden message was held all along, and visibleItems
    // filters by the current choices.
    box.store->setChoice("almanac", true);
    EXPECT_EQ(box.store->visibleItems().size(), 2U);
    const auto rows = box.store->rows(Language::en);
    ASSERT_EQ(rows.size(), 3U);
    EXPECT_EQ(rows[2].key, "almanac");
    EXPECT_TRUE(rows[2].isOn);
    // Types fetched in English are not shown to a Japanese reader.
    EXPECT_EQ(box.store->rows(Language::ja)[0].name, "サービスからのお知らせ");
}

// The built-in types always have a switch, the service's extra ones follow in its order, a blank name
// is the built-in one, and a type without any usable name has no switch.
TEST(AppNotifications, typeSwitchesStartWithTheBuiltInTypesAndAlwaysHaveAName)
{
    Inbox box;
    box.server.hook("notifications/types",
                    {.status = 200,
                     .body = R"({"locale":"en","push":false,"types":[)"
                             R"({"key":"news","name":"News","enabled":true,"default_on":true},)"
                             R"({"key":"update","name":"\u3000 \t","enabled":true,"default_on":true},)"
                             R"({"key":"nameless","name":"\u3000","enabled":true,"default_on":true},)"
                             R"({"key":"service","name":"Service notes","enabled":true,"default_on":true},)"
                             R"({"key":"news","name":"News again","enabled":true,"default_on":true}]})"});
    box.refresh();
    std::vector<std::pair<std::string, std::string>> shown;
    for (const auto& row : box.store->rows(Language::en))
        shown.emplace_back(row.key, row.name);
    // The reply lists news first and service fourth, yet service leads. Update gets its built-in
    // name for the blank one, almanac appears though the reply lacks it, nameless is dropped, and
    // the second news entry changes neither the place nor the name of the first.
    const std::vector<std::pair<std::string, std::string>> expected{
        {"service", "Service notes"},
        {"update", std::string(*VeltraneUI::NotificationStrings::typeName("update", Language::en))},
        {"almanac", std::string(*VeltraneUI::NotificationStrings::typeName("almanac", Language::en))},
        {"news", "News"},
    };
    EXPECT_EQ(shown, expected);
}

TEST(AppNotifications, choicesAreUploadedOnceUntilTheyChange)
{
    Inbox box;
    const auto upload = [&] {
        bool done = false;
        box.store->upload(*box.online, true, true, [&] { done = true; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
    };
    // Before the user has made a choice there is nothing to upload, but the callback still comes.
    upload();
    EXPECT_TRUE(box.server.log("notifications/prefs").empty());
    box.store->setChoice("service", false);
    box.store->setChoice("almanac", true);
    upload();
    // Nothing changed since the last upload, so this one must end without a request.
    upload();
    EXPECT_EQ(box.server.log("notifications/prefs").size(), 1U);
    // Service was chosen first, but the record lists the keys in sorted order, so the order of
    // choosing does not make equal choices look different.
    EXPECT_EQ(box.defaults->string(AppNotifications::uploadedKey), "-|production|almanac=true,service=false");
    EXPECT_EQ(box.server.prefsOf("dev1"), (std::map<std::string, bool>{{"almanac", true}, {"service", false}}));
}

TEST(AppNotifications, clearingForOnlineOffDropsAnAnswerStillOnItsWay)
{
    Inbox box;
    box.server.addMessage({.id = 1, .nid = 1, .title = "a", .at = "2026-12-01T08:00:00Z"});
    box.refresh();
    ASSERT_TRUE(std::filesystem::exists(box.cache()));
    box.store->setChoice("almanac", true);
    box.server.addMessage({.id = 2, .nid = 2, .title = "b", .at = "2026-12-02T08:00:00Z"});
    // The delay leaves a window in which the request is out and its answer is not yet back.
    box.server.hook("notifications/inbox", {.delay = 400ms});
    bool done = false;
    // Calls the store directly because the fixture's refresh would wait for the answer, and the
    // clearing has to happen before it.
    box.store->refresh(*box.online, true, Language::en, true, [&] { done = true; });
    // After 100 of the 400 ms the answer is still about 300 ms away when the store is cleared.
    QTest::qWait(100);
    box.store->clearForOnlineOff();
    // The callback has to come even though the answer is dropped, or a caller would wait for ever.
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, VeltraneTesting::answerLimitMs));
    // Leaves time for a late merge or cache write to show itself before the checks.
    QTest::qWait(50);
    EXPECT_TRUE(box.store->items().empty());
    EXPECT_FALSE(box.store->since());
    EXPECT_FALSE(std::filesystem::exists(box.cache()));
    EXPECT_FALSE(box.store->loading());
    // The choices are the user's own settings and survive, while the messages, the cursor and the
    // cache file go.
    EXPECT_EQ(box.store->choices().at("almanac"), true);
}

TEST(AppNotifications, aRefreshWhileOffOrTooSoonDoesNothing)
{
    Inbox box;
    box.refresh(false, false);
    EXPECT_TRUE(box.server.log("notifications/inbox").empty());
    // Unforced and at the same clock value as the refused call above, yet it is sent: a refresh
    // while off does not start the interval.
    box.refresh(false);
    box.clock += AppNotifications::refreshIntervalSeconds - 1;
    box.refresh(false);
    EXPECT_EQ(box.server.log("notifications/inbox").size(), 1U);
    // The clock now stands exactly one interval after the last refresh, which is enough; one
    // second less was too soon.
    box.clock += 1;
    box.refresh(false);
    EXPECT_EQ(box.server.log("notifications/inbox").size(), 2U);
}

TEST(AppNotifications, anOversizedOrBrokenCacheIsAnEmptyInbox)
{
    for (const std::string& contents : {std::string(AppNotifications::cacheReadLimit + 1, ' '), std::string("{\"items\":[")}) {
        QTemporaryDir folder;
        const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "inbox.json";
        // The temporary stream is closed at the end of this statement, so the contents are on disk
        // before the store reads them.
        std::ofstream(file) << contents;
        const AppNotifications store(Platform::Defaults(file.parent_path() / "d.json"), file, [] { return 0.0; });
        EXPECT_TRUE(store.items().empty());
    }
}

TEST(AppNotifications, timeStampsAreReadWithOrWithoutFractions)
{
    // The result is in milliseconds since 1970 in UTC.
    EXPECT_EQ(AppNotifications::date("2026-12-01T08:00:00Z"), 1'796'112'000'000);
    // 16:00 at +08:00 is 08:00 UTC, the instant of the line above, and the fraction adds 500 ms.
    EXPECT_EQ(AppNotifications::date("2026-12-01T16:00:00.500+08:00"), 1'796'112'000'500);
    // Six fraction digits are accepted, and .123456 comes down to 123 ms.
    EXPECT_EQ(AppNotifications::date("2026-12-01T08:00:00.123456Z"), 1'796'112'000'123);
    EXPECT_FALSE(AppNotifications::date("2026-12-01"));
    EXPECT_FALSE(AppNotifications::date("soon"));
    // An internet date-time has seconds.
    for (const char* unfinished : {"2026-12-01T08Z", "2026-12-01T08:00Z", "2026-12-01T08:00+08:00", "2026-12-01T0800Z"})
        EXPECT_FALSE(AppNotifications::date(unfinished)) << unfinished;
}

TEST(NotificationStrings, typeNamesAndUnreadCounts)
{
    using namespace VeltraneUI::NotificationStrings;
    // The two Chinese scripts write this name alike.
    EXPECT_EQ(typeName("update", Language::zhHant), typeName("update", Language::zhHans));
    // Keys are matched with their case. An unknown or empty key gives no name, not a placeholder.
    EXPECT_FALSE(typeName("Service", Language::en));
    EXPECT_FALSE(typeName("", Language::en));
    EXPECT_EQ(unreadCount(1, Language::en), "1 unread");
    // Zero has a text of its own form and does not give an empty string.
    EXPECT_EQ(unreadCount(0, Language::ja), "未読 0 件");
    EXPECT_EQ(unreadCount(12, Language::ko), "읽지 않음 12개");
    EXPECT_EQ(inboxOnly(Language::zhHK), "在這部電腦上只有收件匣，不推送。");
}

} // namespace

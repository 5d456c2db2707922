#include "Account/AccountSyncPass.h"
#include "Account/CloudSyncBridge.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"

#include "support/AccountHarness.h"
#include "support/DiskFault.h"

#include "Account/AccountService.h"
#include "DataTransfer/DataArchive.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <nlohmann/json.hpp>

#include <PeakMemory.h>

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <span>

namespace {

namespace CloudSync = VeltraneUI::CloudSync;
using VeltraneTest::AccountDevice;
using VeltraneTest::AccountTestServer;

const std::string email = "chen@example.com";
const std::string password = "correct horse";

// One shared clock for both computers, `step` seconds per reading, so the later edit is the newer one.
struct TestClock {
    Veltrane::ReferenceTime::Seconds now = 1'800'000'000;
    Veltrane::ReferenceTime::Seconds step = 1;
    Veltrane::ReferenceTime::Seconds operator()() { return now += step; }
};

// One computer: its own data folder with the real record files, its own account client and pass.
class Computer {
public:
    Computer(AccountTestServer& server, const std::filesystem::path& folder, TestClock& clock, std::string name)
        : events(false, folder), reminders(false, folder), device(server, folder, std::move(name)),
          pass({&device.service(), &events, &reminders, nullptr, [&clock] { return clock(); }}), m_clock(clock)
    {
    }

    void signIn()
    {
        ASSERT_EQ(device.login(email, password), std::nullopt);
        ASSERT_TRUE(device.awaitShadowOf(email)) << "the sign-in's shadow never landed";
    }

    // A pass may bring thousands of records through several rounds: a generous wait on a loaded
    // machine, the more so under the sanitizers.
    static constexpr int passWaitMilliseconds = 5 * AccountDevice::waitMilliseconds;

    // One sync pass; none when it did not run.
    std::optional<bool> sync()
    {
        bool answered = false;
        std::optional<bool> changed;
        pass.run([&](std::optional<bool> result) {
            changed = result;
            answered = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, passWaitMilliseconds));
        return changed;
    }

    void saveEvent(const VeltraneUI::EventItem& item) { ASSERT_TRUE(events.save(item, m_clock())); }
    void saveReminder(const VeltraneUI::ReminderRule& rule) { ASSERT_TRUE(reminders.save(rule, m_clock())); }

    // Every own record as its field map, by key: what both computers must agree on.
    [[nodiscard]] std::map<CloudSync::Key, CloudSync::Fields> content() const
    {
        std::map<CloudSync::Key, CloudSync::Fields> result;
        for (const auto& item : events.events())
            result[{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)}] = CloudSync::fields(item);
        for (const auto& rule : reminders.rules())
            result[{CloudSync::Kind::reminder, VeltraneUI::DataArchive::uuidText(rule.id)}] = CloudSync::fields(rule);
        return result;
    }

    Veltrane::EventStore events;
    Veltrane::ReminderStore reminders;
    AccountDevice device;
    Veltrane::AccountSyncPass pass;

private:
    TestClock& m_clock;
};

std::string describe(const CloudSync::Fields& fields)
{
    nlohmann::json json = nlohmann::json::object();
    for (const auto& [name, value] : fields)
        json[name] = CloudSync::toJson(value);
    return json.dump();
}

const std::vector<std::string> titles{"春節團圓飯", "中秋節賞月", "음력 생일", "お盆の帰省", "Dentist", "家長會",
                                      "端午节包粽子", "年次健康診断", "Café ☕ with Ana"};

VeltraneUI::EventItem makeEvent(std::mt19937& random, const std::string& title)
{
    VeltraneUI::EventItem item;
    item.id = QUuid::createUuid();
    item.title = title;
    item.start = {2026, 1 + static_cast<int>(random() % 12), 1 + static_cast<int>(random() % 28)};
    item.end = item.start;
    item.startMinutes = 60 * static_cast<std::int64_t>(random() % 20);
    item.endMinutes = item.startMinutes + 60;
    item.timeZoneID = random() % 2 ? "Asia/Taipei" : "Asia/Tokyo";
    switch (random() % 4) {
    case 0: item.recurrence = VeltraneUI::EventItem::Recurrence::none; break;
    case 1:
        item.recurrence = VeltraneUI::EventItem::Recurrence::weekly;
        item.excludedDates = {VeltraneUI::CivilDate{2027, 1, 4}, VeltraneUI::CivilDate{2027, 2, 1}};
        break;
    case 2:
        item.recurrence = VeltraneUI::EventItem::Recurrence::yearly;
        item.repeatUntil = VeltraneUI::CivilDate{2040, 12, 31};
        break;
    default: item.recurrence = VeltraneUI::EventItem::Recurrence::monthly; break;
    }
    if (random() % 2)
        item.alarmOffsetMinutes = 15;
    return item;
}

VeltraneUI::ReminderRule makeReminder(std::mt19937& random, const std::string& title)
{
    VeltraneUI::ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.title = title;
    if (random() % 3 == 0) {
        rule.kind = VeltraneUI::ReminderKind::countdown;
        rule.usesLunarCalendar = false;
        rule.gregorianAnchor = VeltraneUI::CivilDate{2027, 1 + static_cast<int>(random() % 12), 10};
    } else {
        rule.kind = random() % 2 ? VeltraneUI::ReminderKind::birthday : VeltraneUI::ReminderKind::lunarRecurring;
        rule.lunarMonth = 1 + static_cast<std::int64_t>(random() % 12);
        rule.lunarDay = 1 + static_cast<std::int64_t>(random() % 30);
        rule.isLeapMonth = random() % 5 == 0;
        rule.leapFallback = VeltraneUI::LeapFallback::skipYear;
    }
    rule.leadDays = static_cast<std::int64_t>(random() % 8);
    return rule;
}

class CloudSyncConvergenceTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        server.start();
        server.addAccount(email, password);
        server.setPageSize(7);
        const std::filesystem::path root = folder.path().toStdString();
        first = std::make_unique<Computer>(server, root / "first", clock, "first");
        second = std::make_unique<Computer>(server, root / "second", clock, "second");
        first->signIn();
        second->signIn();
    }

    // A third client: it writes the ids it makes in lower case, creates one record or renames one of
    // the first computer's, stamped now in milliseconds since 1970.
    void thirdClient(std::mt19937& random, std::set<CloudSync::Key>& made, std::map<CloudSync::Key, std::string>& lastTitle)
    {
        const auto lower = [](std::string id) {
            for (char& c : id)
                c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            return id;
        };
        // Its own stamp, as the protocol defines it, not the bridge's.
        const std::int64_t stamp = std::llround((clock() + Veltrane::ReferenceTime::epochSince1970) * 1000.0);
        const auto& known = first->events.events();
        if (random() % 2 && !known.empty()) {
            const VeltraneUI::EventItem& item = known[random() % known.size()];
            // It renames a record by the id the server holds; one not there yet it leaves alone.
            const CloudSync::Key key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)};
            std::optional<std::string> serverID;
            for (const auto& [stored, cells] : server.records(email))
                if (stored == key)
                    serverID = stored.id;
            if (!serverID)
                return;
            const std::string title = "第三台 " + std::to_string(stamp % 100000);
            server.pushAs(email, {{CloudSync::Kind::event, *serverID, {{"title", {CloudSync::Value::string(title), stamp}}}}});
            // Renamed unless deleted meanwhile; a rename of a deleted record stays deleted.
            lastTitle[{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)}] = title;
            return;
        }
        const auto item = makeEvent(random, "第三台新增");
        CloudSync::Cells cells;
        for (const auto& [name, value] : CloudSync::fields(item))
            cells[name] = {value, stamp};
        server.pushAs(email, {{CloudSync::Kind::event, lower(VeltraneUI::DataArchive::uuidText(item.id)), cells}});
        made.insert({CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)});
        lastTitle[{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)}] = item.title;
    }

    // The account's backup state, as the computer knows it.
    void setBackup(Computer& computer, const std::string& state)
    {
        server.setBackupState(email, state);
        ASSERT_EQ(computer.device.refreshAccount(), std::nullopt);
    }

    QTemporaryDir folder;
    AccountTestServer server;
    TestClock clock;
    std::unique_ptr<Computer> first;
    std::unique_ptr<Computer> second;
    std::string olderPage;
};

TEST_F(CloudSyncConvergenceTest, TwoComputersEndWithTheSameRecordsAfterInterleavedRoundsWithFailures)
{
    std::mt19937 random(20261216);
    // What the user did, across both computers: every record made, and those deleted.
    std::set<CloudSync::Key> made;
    std::set<CloudSync::Key> deleted;
    std::map<CloudSync::Key, std::string> lastTitle;

    const auto keyOf = [](CloudSync::Kind kind, const QUuid& id) {
        return CloudSync::Key{kind, VeltraneUI::DataArchive::uuidText(id)};
    };
    // The record made last in a step, to delete once its push went unrecorded.
    std::optional<std::pair<CloudSync::Kind, QUuid>> justMade;
    const auto create = [&](Computer& computer) {
        const std::string title = titles[random() % titles.size()];
        if (random() % 2) {
            const auto item = makeEvent(random, title);
            computer.saveEvent(item);
            justMade = {CloudSync::Kind::event, item.id};
            made.insert(keyOf(CloudSync::Kind::event, item.id));
            lastTitle[keyOf(CloudSync::Kind::event, item.id)] = title;
        } else {
            const auto rule = makeReminder(random, title);
            computer.saveReminder(rule);
            justMade = {CloudSync::Kind::reminder, rule.id};
            made.insert(keyOf(CloudSync::Kind::reminder, rule.id));
            lastTitle[keyOf(CloudSync::Kind::reminder, rule.id)] = title;
        }
    };

    for (int index = 0; index < 14; ++index)
        create(*first);
    ASSERT_EQ(first->sync(), false);
    ASSERT_EQ(second->sync(), true);
    ASSERT_EQ(second->content(), first->content());

    for (int step = 0; step < 60; ++step) {
        Computer& computer = step % 2 ? *second : *first;
        justMade.reset();
        const int actions = 1 + static_cast<int>(random() % 3);
        for (int action = 0; action < actions; ++action) {
            const auto choice = random() % 10;
            const auto& eventsNow = computer.events.events();
            const auto& rulesNow = computer.reminders.rules();
            if (choice < 3 || eventsNow.size() + rulesNow.size() < 12) {
                create(computer);
            } else if (choice < 8) {
                const std::string title = titles[random() % titles.size()] + " " + std::to_string(step);
                if (random() % 2 && !eventsNow.empty()) {
                    auto item = eventsNow[random() % eventsNow.size()];
                    item.title = title;
                    item.notes = "第" + std::to_string(step) + "次修改";
                    computer.saveEvent(item);
                    lastTitle[keyOf(CloudSync::Kind::event, item.id)] = title;
                } else if (!rulesNow.empty()) {
                    auto rule = rulesNow[random() % rulesNow.size()];
                    rule.title = title;
                    rule.leadDays = static_cast<std::int64_t>(random() % 8);
                    computer.saveReminder(rule);
                    lastTitle[keyOf(CloudSync::Kind::reminder, rule.id)] = title;
                }
            } else if (random() % 2 && !eventsNow.empty()) {
                const QUuid id = eventsNow[random() % eventsNow.size()].id;
                computer.events.remove(id);
                deleted.insert(keyOf(CloudSync::Kind::event, id));
            } else if (!rulesNow.empty()) {
                const QUuid id = rulesNow[random() % rulesNow.size()].id;
                computer.reminders.remove(id);
                deleted.insert(keyOf(CloudSync::Kind::reminder, id));
            }
        }
        // A failure the round never reached waits for a later one; one at a time is enough.
        server.clearFailures();
        const auto fault = random() % 12;
        switch (fault) {
        case 0: server.failNext("GET", "account/sync", 503, ""); break;
        case 1: server.loseNextPushReply(); break;
        case 2: server.failNext("POST", "account/sync", 500, "", 1); break;
        case 3: server.afterNextPush([this] { server.expireSessions(email); }); break;
        case 4: server.failNext("GET", "account/sync", 401, "unauthorized"); break;
        case 5:
            if (!olderPage.empty())
                server.answerNextPullWith(olderPage);
            break;
        case 6: thirdClient(random, made, lastTitle); break;
        case 7: setBackup(computer, "grace"); break;
        default: break;
        }
        if (fault == 8) {
            // The user edits a record while the round waits for its pull.
            server.pause("GET", "account/sync");
            bool answered = false;
            computer.pass.run([&answered](std::optional<bool>) { answered = true; });
            ASSERT_TRUE(QTest::qWaitFor([&] { return server.paused() == 1 || answered; }, AccountDevice::waitMilliseconds));
            if (!computer.events.events().empty()) {
                auto item = computer.events.events().front();
                item.title = "改於同步中 " + std::to_string(step);
                computer.saveEvent(item);
                lastTitle[keyOf(CloudSync::Kind::event, item.id)] = item.title;
            }
            server.release();
            ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }, AccountDevice::waitMilliseconds));
        } else {
            (void)computer.sync();
        }
        if (!computer.device.service().isSignedIn())
            computer.signIn();
        // The push of a new record may have reached the server unheard of: the user deletes it now.
        if ((fault == 1 || fault == 3) && justMade) {
            if (justMade->first == CloudSync::Kind::event)
                computer.events.remove(justMade->second);
            else
                computer.reminders.remove(justMade->second);
            deleted.insert(keyOf(justMade->first, justMade->second));
        }
        if (fault == 7)
            setBackup(computer, "active");
        if (const auto seen = server.seen(); olderPage.empty() || random() % 4 == 0)
            for (auto entry = seen.rbegin(); entry != seen.rend(); ++entry)
                if (entry->method == "GET" && entry->target.find("account/sync") != std::string::npos && entry->status == 200
                    && entry->reply.find("\"items\":[]") == std::string::npos) {
                    olderPage = entry->reply;
                    break;
                }
        ASSERT_TRUE(computer.device.service().heldDeletions().empty()) << "step " << step;
    }
    // Quiet rounds until both computers have heard everything.
    server.clearFailures();
    for (int round = 0; round < 2; ++round) {
        (void)first->sync();
        (void)second->sync();
        EXPECT_EQ(first->device.service().syncState().which, VeltraneUI::AccountService::SyncState::Case::done);
        EXPECT_EQ(second->device.service().syncState().which, VeltraneUI::AccountService::SyncState::Case::done);
    }
    (void)first->sync();

    const auto content = first->content();
    const auto other = second->content();
    for (const auto& [key, fields] : content)
        if (!other.contains(key) || other.at(key) != fields)
            ADD_FAILURE() << "differs: " << key.id << " " << describe(fields) << " / "
                          << (other.contains(key) ? describe(other.at(key)) : "absent");
    for (const auto& [key, fields] : other)
        if (!content.contains(key))
            ADD_FAILURE() << "only on the second: " << key.id << " " << describe(fields) << " made "
                          << made.contains(key) << " deleted " << deleted.contains(key);
    std::set<CloudSync::Key> expected;
    for (const CloudSync::Key& key : made)
        if (!deleted.contains(key))
            expected.insert(key);
    std::set<CloudSync::Key> held;
    for (const auto& [key, fields] : content)
        held.insert(key);
    for (const auto& key : expected)
        if (!held.contains(key))
            ADD_FAILURE() << "lost: " << key.id;
    for (const auto& key : held)
        if (!expected.contains(key))
            ADD_FAILURE() << "revived: " << key.id << " made " << made.contains(key);
    for (const auto& [key, fields] : content)
        EXPECT_EQ(*fields.at("title").text(), lastTitle.at(key)) << key.id;
    EXPECT_EQ(second->sync(), false) << "a quiet round changes nothing";
}

TEST_F(CloudSyncConvergenceTest, ARecordEditedDuringARoundIsNotOverwrittenAndTheEditWins)
{
    std::mt19937 random(7);
    auto item = makeEvent(random, "原來的標題");
    first->saveEvent(item);
    ASSERT_EQ(first->sync(), false);
    ASSERT_EQ(second->sync(), true);

    // The second computer renames it; the first renames it too while its round is under way.
    auto renamed = second->events.events().front();
    renamed.title = "第二台";
    second->saveEvent(renamed);
    ASSERT_EQ(second->sync(), false);

    server.pause("GET", "account/sync");
    bool answered = false;
    first->pass.run([&](std::optional<bool>) { answered = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.paused() == 1; }, AccountDevice::waitMilliseconds));
    auto mine = first->events.events().front();
    mine.title = "第一台，在同步時改的";
    first->saveEvent(mine);
    server.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return answered; }, AccountDevice::waitMilliseconds));
    // Written back blindly, the round would have replaced the edit with the older rename.
    EXPECT_EQ(first->events.events().front().title, "第一台，在同步時改的");

    (void)first->sync();
    (void)second->sync();
    EXPECT_EQ(second->events.events().front().title, "第一台，在同步時改的");
    EXPECT_EQ(first->content(), second->content());
}

TEST_F(CloudSyncConvergenceTest, AMissingRecordFileDeletesNothingAndAFailedLoadRunsNoRound)
{
    std::mt19937 random(11);
    for (int index = 0; index < 3; ++index)
        first->saveEvent(makeEvent(random, "家族旅行 " + std::to_string(index)));
    first->saveReminder(makeReminder(random, "外婆生日"));
    ASSERT_EQ(first->sync(), false);

    // The events file disappears (a restore gone wrong): its records are not deleted everywhere.
    std::filesystem::remove(*first->events.file()->url());
    first->events.reload();
    ASSERT_FALSE(first->events.loadFailed());
    (void)first->sync();
    ASSERT_EQ(second->sync(), true);
    EXPECT_EQ(second->events.events().size(), 3u);
    EXPECT_EQ(first->events.events().size(), 0u);

    // An unreadable file: no round at all.
    {
        std::ofstream broken(*first->reminders.file()->url(), std::ios::trunc);
        broken << "{not json";
    }
    first->reminders.reload();
    ASSERT_TRUE(first->reminders.loadFailed());
    const int before = server.count("GET", "account/sync");
    EXPECT_EQ(first->sync(), std::nullopt);
    EXPECT_EQ(server.count("GET", "account/sync"), before);
}

// The other computer's newer edit reaches the server while this computer's backup only pulls and
// holds an edit of the same record: the pull-only round passes the server's copy over, and a later
// round that does not push the record must still pull it.
TEST_F(CloudSyncConvergenceTest, APullOnlyRoundPassesOverANewerEditThatALaterRoundBrings)
{
    const auto find = [](Computer& computer, const QUuid& id) -> std::optional<VeltraneUI::EventItem> {
        for (const auto& item : computer.events.events())
            if (item.id == id)
                return item;
        return std::nullopt;
    };
    struct GraceCase {
        const char* name;
        // This computer's edit while the backup only pulls.
        std::function<void(Computer&, const VeltraneUI::EventItem&)> edit;
        // Once the backup is active again: what leaves the record with nothing to push.
        std::function<void(Computer&, const VeltraneUI::EventItem&)> settle;
    };
    const std::vector<GraceCase> cases{
        // First, while it is the only record: its deletion is held for the user's word.
        {"a deletion the user takes back",
         [](Computer& computer, const VeltraneUI::EventItem& item) { computer.events.remove(item.id); },
         [](Computer& computer, const VeltraneUI::EventItem&) {
             (void)computer.sync();
             ASSERT_EQ(computer.device.service().heldDeletions().size(), 1u);
             ASSERT_TRUE(computer.pass.keepHeldDeletions());
         }},
        {"an edit taken back",
         [&find](Computer& computer, const VeltraneUI::EventItem& item) {
             auto edited = *find(computer, item.id);
             edited.title = "這台改的";
             computer.saveEvent(edited);
         },
         [&find](Computer& computer, const VeltraneUI::EventItem& item) {
             auto back = *find(computer, item.id);
             back.title = item.title;
             computer.saveEvent(back);
         }},
    };
    std::mt19937 random(64);
    for (const GraceCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto item = makeEvent(random, std::string("原來的 ") + c.name);
        first->saveEvent(item);
        ASSERT_EQ(first->sync(), false);
        ASSERT_EQ(second->sync(), true);

        setBackup(*first, "grace");
        c.edit(*first, item);
        // Later, from a computer whose push the server took before the lapse.
        setBackup(*second, "active");
        auto theirs = *find(*second, item.id);
        theirs.title = std::string("另一台後改的 ") + c.name;
        second->saveEvent(theirs);
        ASSERT_EQ(second->sync(), false);
        server.setBackupState(email, "grace");
        (void)first->sync();

        setBackup(*first, "active");
        c.settle(*first, item);
        (void)first->sync();
        (void)second->sync();
        const auto mine = find(*first, item.id);
        ASSERT_TRUE(mine);
        EXPECT_EQ(mine->title, theirs.title);
        EXPECT_EQ(find(*second, item.id)->title, theirs.title);
        EXPECT_EQ(first->content(), second->content());
    }
}

// Records the events file cannot take (it would pass its 16 MiB cap): the round fails, and the
// next one pulls them again from the same place.
TEST_F(CloudSyncConvergenceTest, ARoundWhoseRecordsTheFileCannotHoldFailsAndKeepsItsCursor)
{
    const std::filesystem::path root = std::filesystem::path(folder.path().toStdString()) / "full";
    std::mt19937 random(16);
    std::vector<QUuid> held;
    {
        // Three events of 5 MiB notes fill most of the file; the shadow knows them, so nothing is pushed.
        Veltrane::EventStore events(false, root);
        Veltrane::ReminderStore reminders(false, root);
        for (int index = 0; index < 3; ++index) {
            auto item = makeEvent(random, "大檔 " + std::to_string(index));
            item.notes = std::string(5 * 1024 * 1024, 'n');
            ASSERT_TRUE(events.save(item, clock()));
            held.push_back(item.id);
        }
        const auto view = Veltrane::CloudSyncBridge::makeLocal(events, reminders);
        ASSERT_TRUE(view);
        CloudSync::Shadow shadow{server.sequence(email), {}, email, {}};
        for (const CloudSync::Local& local : view->local)
            for (const auto& [name, value] : local.fields)
                shadow.records[local.key][name] = {value, local.updatedAtMs};
        std::filesystem::create_directories(root / "veltrane");
        std::ofstream(root / "veltrane" / "cloud-sync-shadow.json") << CloudSync::toJson(shadow).dump();
    }
    const std::int64_t cursorBefore = server.sequence(email);
    // Another computer adds a reminder, then two events of 1 MiB notes.
    const auto cellsOf = [](const CloudSync::Fields& fields) {
        CloudSync::Cells cells;
        for (const auto& [name, value] : fields)
            cells[name] = {value, 1'900'000'000'000};
        return cells;
    };
    const auto rule = makeReminder(random, "外婆生日");
    server.pushAs(email, {{CloudSync::Kind::reminder, VeltraneUI::DataArchive::uuidText(rule.id), cellsOf(CloudSync::fields(rule))}});
    for (int index = 0; index < 2; ++index) {
        auto item = makeEvent(random, "新的 " + std::to_string(index));
        item.notes = std::string(1024 * 1024, 'm');
        server.pushAs(email, {{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id), cellsOf(CloudSync::fields(item))}});
    }

    Computer full(server, root, clock, "full");
    full.signIn();
    ASSERT_EQ(full.device.service().shadow().cursor, cursorBefore);
    const auto pushesBefore = server.count("POST", "account/sync");
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        (void)full.sync();
        EXPECT_EQ(server.count("POST", "account/sync"), pushesBefore);
        EXPECT_EQ(full.device.service().syncState(),
                  VeltraneUI::AccountService::SyncState::failed(
                      VeltraneUI::AccountService::Failure::of(VeltraneUI::AccountService::Failure::Case::other)));
        EXPECT_EQ(full.device.service().shadow().cursor, cursorBefore);
        ASSERT_EQ(full.events.events().size(), 3u) << "the file is as it was";
        EXPECT_EQ(full.events.events().front().id, held.front());
        std::ifstream stored(full.device.shadowFile());
        const auto read = CloudSync::readShadow(nlohmann::json::parse(stored));
        ASSERT_TRUE(read);
        EXPECT_EQ(read->cursor, cursorBefore) << "nor is a moved cursor stored";
    }
}

TEST_F(CloudSyncConvergenceTest, HeldDeletionsComeBackWhenTheUserKeepsThem)
{
    std::mt19937 random(3);
    for (int index = 0; index < 4; ++index)
        first->saveReminder(makeReminder(random, "提醒 " + std::to_string(index)));
    ASSERT_EQ(first->sync(), false);
    for (const auto& rule : std::vector(first->reminders.rules()))
        first->reminders.remove(rule.id);
    int asked = 0;
    QObject::connect(&first->pass, &Veltrane::AccountSyncPass::deletionsHeld, [&asked](int count) { asked = count; });
    (void)first->sync();
    EXPECT_TRUE(QTest::qWaitFor([&asked] { return asked == 4; }, AccountDevice::waitMilliseconds));
    EXPECT_TRUE(first->pass.keepHeldDeletions());
    EXPECT_EQ(first->reminders.rules().size(), 4u);
    ASSERT_EQ(second->sync(), true);
    EXPECT_EQ(second->reminders.rules().size(), 4u);
}

} // namespace

namespace {

TEST_F(CloudSyncConvergenceTest, StampsAreMillisecondsSince1970SoTheLaterEditWins)
{
    std::mt19937 random(54);
    auto item = makeEvent(random, "原來");
    first->saveEvent(item);
    ASSERT_EQ(first->sync(), false);
    ASSERT_EQ(second->sync(), true);
    const CloudSync::Key key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)};

    // Another client renamed it five minutes before this computer does, stamping as the protocol says.
    const std::int64_t fiveMinutesAgo = std::llround((clock.now + Veltrane::ReferenceTime::epochSince1970) * 1000.0) - 300'000;
    server.pushAs(email, {{CloudSync::Kind::event, key.id, {{"title", {CloudSync::Value::string("另一台，五分鐘前"), fiveMinutesAgo}}}}});
    item.title = "這台，現在";
    first->saveEvent(item);
    (void)first->sync();
    EXPECT_EQ(first->events.events().front().title, "這台，現在");
    EXPECT_EQ(server.records(email).at(key).at("title").v, CloudSync::Value::string("這台，現在"));

    // Two computers edit it 0.4 s apart, within one second; the later edit wins on both.
    (void)second->sync();
    clock.step = 0.4;
    clock.now = std::floor(clock.now) + 0.1;
    auto earlier = first->events.events().front();
    earlier.title = "zz 先改的";
    first->saveEvent(earlier);
    auto later = second->events.events().front();
    later.title = "aa 後改的";
    second->saveEvent(later);
    (void)first->sync();
    (void)second->sync();
    (void)first->sync();
    EXPECT_EQ(first->events.events().front().title, "aa 後改的");
    EXPECT_EQ(second->events.events().front().title, "aa 後改的");
}

TEST_F(CloudSyncConvergenceTest, StampsOfAnEarlierClientStillLoseToANewerEdit)
{
    std::mt19937 random(1954);
    auto item = makeEvent(random, "舊版寫的");
    const CloudSync::Key key{CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)};
    // The server and the shadow hold cells an earlier build stamped: 2001-based seconds as milliseconds.
    const std::int64_t oldStamp = static_cast<std::int64_t>(clock.now) * 1000;
    CloudSync::Cells cells;
    for (const auto& [name, value] : CloudSync::fields(item))
        cells[name] = {value, oldStamp};
    server.pushAs(email, {{CloudSync::Kind::event, key.id, cells}});
    ASSERT_EQ(first->sync(), true);
    ASSERT_EQ(first->device.service().shadow().records.at(key).at("title").t, oldStamp);
    auto edited = first->events.events().front();
    edited.title = "新版改的";
    first->saveEvent(edited);
    (void)first->sync();
    EXPECT_EQ(server.records(email).at(key).at("title").v, CloudSync::Value::string("新版改的"));
    ASSERT_EQ(second->sync(), true);
    EXPECT_EQ(second->events.events().front().title, "新版改的");
}

} // namespace

namespace {

// Another computer's import: `count` new events straight into the account, stamped `stamp`.
std::vector<CloudSync::Key> importElsewhere(AccountTestServer& server, std::mt19937& random, int count, std::int64_t stamp)
{
    std::vector<CloudSync::Push> pushes;
    std::vector<CloudSync::Key> keys;
    for (int index = 0; index < count; ++index) {
        const auto item = makeEvent(random, titles[static_cast<std::size_t>(index) % titles.size()] + " " + std::to_string(index));
        CloudSync::Cells cells;
        for (const auto& [name, value] : CloudSync::fields(item))
            cells[name] = {value, stamp};
        keys.push_back({CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)});
        pushes.push_back({CloudSync::Kind::event, keys.back().id, std::move(cells)});
    }
    server.pushAs(email, pushes);
    return keys;
}

void deleteElsewhere(AccountTestServer& server, std::span<const CloudSync::Key> keys, std::int64_t stamp)
{
    std::vector<CloudSync::Push> pushes;
    for (const CloudSync::Key& key : keys)
        pushes.push_back({key.kind, key.id, {{std::string(CloudSync::deletedField), {CloudSync::Value::boolean(true), stamp}}}});
    server.pushAs(email, pushes);
}

// The account's records on the server that are not deleted, as the app's field maps.
std::map<CloudSync::Key, CloudSync::Fields> serverLive(const AccountTestServer& server)
{
    std::map<CloudSync::Key, CloudSync::Fields> live;
    for (const auto& [key, cells] : server.records(email)) {
        const auto deleted = cells.find(std::string(CloudSync::deletedField));
        if (deleted != cells.end() && deleted->second.v == CloudSync::Value::boolean(true))
            continue;
        CloudSync::Fields fields;
        for (const auto& [name, cell] : cells)
            if (name != CloudSync::deletedField)
                fields.emplace(name, cell.v);
        live.emplace(key, std::move(fields));
    }
    return live;
}

// Passes until the computer has the whole feed, at most `passes`; the peak memory each took.
void syncUntilCaughtUp(Computer& computer, int passes = 3)
{
    for (int pass = 0; pass < passes; ++pass) {
        TestSupport::resetPeakResident();
        const std::size_t before = TestSupport::peakResidentBytes();
        (void)computer.sync();
        if (before > 0) {
            EXPECT_LT(TestSupport::peakResidentBytes() - before, 400u * 1024 * 1024) << "pass " << pass;
        }
        const auto& service = computer.device.service();
        if (service.syncState().which == VeltraneUI::AccountService::SyncState::Case::done && !service.moreToPull())
            return;
    }
}

// What the computer holds and knows is exactly the account: its live records, and the feed's end.
void expectHoldsTheAccount(Computer& computer, const AccountTestServer& server)
{
    const auto& service = computer.device.service();
    EXPECT_EQ(service.syncState().which, VeltraneUI::AccountService::SyncState::Case::done);
    EXPECT_FALSE(service.moreToPull());
    EXPECT_EQ(service.shadow().cursor, server.sequence(email));
    const auto held = computer.content();
    const auto live = serverLive(server);
    EXPECT_EQ(held.size(), live.size());
    std::size_t differing = 0;
    for (const auto& [key, fields] : live) {
        const auto found = held.find(key);
        differing += found == held.end() || found->second != fields;
    }
    EXPECT_EQ(differing, 0u);
}

constexpr std::int64_t importStamp = 1'700'000'000'000;

// A computer with no records joins an account larger than one round takes in: the rounds follow one
// another, each keeping what it took in, until it holds exactly the account's live records.
TEST_F(CloudSyncConvergenceTest, ANewComputerReachesAnAccountLargerThanOneRound)
{
    struct AccountCase {
        const char* name;
        int live;
        int deleted;
    };
    const AccountCase cases[] = {{"12,000 events", 12'000, 0}, {"3,000 live and 2,600 deleted events", 3'000, 2'600}};
    int index = 0;
    for (const AccountCase& c : cases) {
        SCOPED_TRACE(c.name);
        AccountTestServer own;
        own.start();
        own.addAccount(email, password);
        own.setPageSize(500);
        std::mt19937 random(static_cast<unsigned>(c.live + c.deleted));
        const auto keys = importElsewhere(own, random, c.live + c.deleted, importStamp);
        deleteElsewhere(own, std::span(keys).first(static_cast<std::size_t>(c.deleted)), importStamp + 1000);

        Computer joining(own, std::filesystem::path(folder.path().toStdString()) / ("join" + std::to_string(index++)),
                         clock, "joining");
        joining.signIn();
        QSignalSpy continued(&joining.pass, &Veltrane::AccountSyncPass::roundContinued);
        syncUntilCaughtUp(joining);
        EXPECT_FALSE(continued.isEmpty()) << "one round took it all";
        EXPECT_EQ(joining.events.events().size(), static_cast<std::size_t>(c.live));
        expectHoldsTheAccount(joining, own);
        EXPECT_EQ(joining.sync(), false) << "a quiet pass changes nothing";
    }
}

TEST_F(CloudSyncConvergenceTest, AComputerThatKnewFiftyRecordsCatchesUpAfterSixThousandWereImportedElsewhere)
{
    server.setPageSize(500);
    std::mt19937 random(50);
    for (int index = 0; index < 50; ++index)
        first->saveEvent(makeEvent(random, "舊的 " + std::to_string(index)));
    ASSERT_EQ(first->sync(), false);
    ASSERT_EQ(second->sync(), true);
    ASSERT_EQ(second->device.service().shadow().cursor, server.sequence(email));

    (void)importElsewhere(server, random, 6'000, importStamp);
    syncUntilCaughtUp(*second);
    EXPECT_EQ(second->events.events().size(), 6'050u);
    expectHoldsTheAccount(*second, server);
}

// The second round of a pass fails, or the app is killed, halfway through its pull, while the other
// computer deletes and renames records the first round brought and the user here deletes and
// renames others: the computer ends holding the account, nothing lost and nothing brought back.
TEST_F(CloudSyncConvergenceTest, AContinuedRoundThatFailsOrIsKilledHalfwayLosesAndRevivesNothing)
{
    for (const bool kill : {false, true}) {
        SCOPED_TRACE(kill ? "killed" : "failed");
        AccountTestServer own;
        own.start();
        own.addAccount(email, password);
        own.setPageSize(500);
        std::mt19937 random(kill ? 71 : 72);
        const auto keys = importElsewhere(own, random, 7'000, importStamp);
        const std::filesystem::path root = std::filesystem::path(folder.path().toStdString()) / (kill ? "killed" : "failed");
        auto joining = std::make_unique<Computer>(own, root, clock, "joining");
        joining->signIn();

        QUuid deletedHere;
        QUuid renamedHere;
        bool between = false;
        bool halfway = false;
        QObject::connect(&joining->pass, &Veltrane::AccountSyncPass::roundContinued, [&] {
            if (std::exchange(between, true))
                return;
            // Between the rounds, on records the first one brought.
            const std::int64_t elsewhere = importStamp + 5000;
            deleteElsewhere(own, std::span(keys).subspan(0, 100), elsewhere);
            std::vector<CloudSync::Push> renames;
            for (std::size_t at = 100; at < 200; ++at)
                renames.push_back({CloudSync::Kind::event, keys[at].id,
                                   {{"title", {CloudSync::Value::string("另一台改名 " + std::to_string(at)), elsewhere}}}});
            own.pushAs(email, renames);
            // Two records the other computer leaves alone.
            const std::set<CloudSync::Key> touched(keys.begin(), keys.begin() + 200);
            std::vector<VeltraneUI::EventItem> mine;
            for (const auto& item : joining->events.events())
                if (mine.size() < 2 && !touched.contains({CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(item.id)}))
                    mine.push_back(item);
            ASSERT_EQ(mine.size(), 2u);
            deletedHere = mine[0].id;
            joining->events.remove(deletedHere);
            renamedHere = mine[1].id;
            mine[1].title = "這台改名";
            joining->saveEvent(mine[1]);
        });
        QObject::connect(&joining->device.service(), &VeltraneUI::AccountService::pulledRecordsTaken, [&](int) {
            if (!between || std::exchange(halfway, true))
                return;
            if (kill)
                own.pause("GET", "account/sync");
            else
                own.failNext("GET", "account/sync", 503, "");
        });
        if (kill) {
            joining->pass.run([](std::optional<bool>) {});
            ASSERT_TRUE(QTest::qWaitFor([&] { return own.paused() == 1; }, Computer::passWaitMilliseconds));
            joining.reset();
            own.release();
            joining = std::make_unique<Computer>(own, root, clock, "joining");
            joining->signIn();
            ASSERT_GT(joining->device.service().shadow().cursor, 0) << "the first round was stored";
        } else {
            (void)joining->sync();
            EXPECT_EQ(joining->device.service().syncState(),
                      VeltraneUI::AccountService::SyncState::failed(
                          VeltraneUI::AccountService::Failure::of(VeltraneUI::AccountService::Failure::Case::server)));
        }
        ASSERT_TRUE(halfway);
        syncUntilCaughtUp(*joining);
        expectHoldsTheAccount(*joining, own);
        const auto live = serverLive(own);
        EXPECT_EQ(live.size(), 7'000u - 101u);
        for (std::size_t at = 0; at < 100; ++at)
            EXPECT_FALSE(live.contains(keys[at])) << "revived " << at;
        EXPECT_EQ(*live.at(keys[150]).at("title").text(), "另一台改名 150");
        EXPECT_FALSE(live.contains({CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(deletedHere)}));
        EXPECT_EQ(*live.at({CloudSync::Kind::event, VeltraneUI::DataArchive::uuidText(renamedHere)}).at("title").text(),
                  "這台改名");
    }
}

// A server that never stops sending new records: each round ends at its allowance, and the rounds
// go on until the events file's cap stops them; there the pass fails and the cursor stays where the
// records held end, pass after pass.
TEST_F(CloudSyncConvergenceTest, AFeedThatNeverEndsStopsWhereTheEventsFileIsFull)
{
    AccountTestServer hostile;
    hostile.start();
    hostile.addAccount(email, password);
    Computer joining(hostile, std::filesystem::path(folder.path().toStdString()) / "endless", clock, "endless");
    joining.signIn();
    // Titles as long as an event's may be and notes of 1,500 bytes: some 2 KB a record in the events
    // file, so the second round's 5,000 records pass its cap.
    hostile.pagesForEver(200, VeltraneUI::DataArchive::maxTitleLength - 10, 1'500);
    const auto failed = VeltraneUI::AccountService::SyncState::failed(
        VeltraneUI::AccountService::Failure::of(VeltraneUI::AccountService::Failure::Case::other));
    const auto runPass = [&joining] {
        TestSupport::resetPeakResident();
        const std::size_t before = TestSupport::peakResidentBytes();
        bool answered = false;
        joining.pass.run([&answered](std::optional<bool>) { answered = true; });
        ASSERT_TRUE(QTest::qWaitFor([&answered] { return answered; }, Computer::passWaitMilliseconds));
        // Bounded by the file's cap: the round that passes it holds some 10,000 records.
        if (before > 0) {
            EXPECT_LT(TestSupport::peakResidentBytes() - before, 1024u * 1024 * 1024);
        }
    };
    for (int pass = 0; pass < 3 && joining.device.service().syncState() != failed; ++pass)
        runPass();
    ASSERT_EQ(joining.device.service().syncState(), failed);
    const std::int64_t cursor = joining.device.service().shadow().cursor;
    const std::size_t held = joining.events.events().size();
    EXPECT_GT(held, 0u);
    EXPECT_EQ(static_cast<std::size_t>(cursor), held) << "the cursor ends where the records held end";
    runPass();
    EXPECT_EQ(joining.device.service().syncState(), failed);
    EXPECT_EQ(joining.device.service().shadow().cursor, cursor);
    EXPECT_EQ(joining.events.events().size(), held);
    std::ifstream stored(joining.device.shadowFile());
    const auto read = CloudSync::readShadow(nlohmann::json::parse(stored));
    ASSERT_TRUE(read);
    EXPECT_EQ(read->cursor, cursor);
}

// The app stops between the events file and the shadow (the shadow cannot be stored, which leaves
// the files as a kill there would) while another computer renames a record after the server sent the
// last page and before the app wrote it: after a restart nothing the round brought goes back as this
// computer's edit, the rename arrives, and no record is sent to the server again.
TEST_F(CloudSyncConvergenceTest, ARoundStoppedBetweenTheEventsFileAndTheShadowSendsNothingBack)
{
    server.setPageSize(100);
    std::mt19937 random(90);
    const auto keys = importElsewhere(server, random, 300, importStamp);
    const std::filesystem::path root = std::filesystem::path(folder.path().toStdString()) / "stopped";
    auto joining = std::make_unique<Computer>(server, root, clock, "joining");
    joining->signIn();
    int taken = 0;
    bool renamed = false;
    QObject::connect(&joining->device.service(), &VeltraneUI::AccountService::pulledRecordsTaken, [&](int count) {
        taken += count;
        if (taken < 300 || std::exchange(renamed, true))
            return;
        server.pushAs(email, {{CloudSync::Kind::event, keys[7].id,
                               {{"title", {CloudSync::Value::string("另一台剛改名"), Veltrane::CloudSyncBridge::stampMs(clock())}}}}});
    });
    {
        VeltraneTest::DiskFault fault("cloud-sync-shadow.json", VeltraneTest::DiskFault::Kind::full);
        (void)joining->sync();
    }
    ASSERT_TRUE(renamed);
    ASSERT_EQ(joining->events.events().size(), 300u) << "the events file holds the round";
    const std::int64_t sequence = server.sequence(email);

    joining.reset();
    joining = std::make_unique<Computer>(server, root, clock, "joining");
    joining->signIn();
    (void)joining->sync();
    EXPECT_EQ(server.sequence(email), sequence) << "records sent to the server again";
    EXPECT_EQ(*serverLive(server).at(keys[7]).at("title").text(), "另一台剛改名");
    expectHoldsTheAccount(*joining, server);
}

// A round cut short between the record files and the shadow, then, before the next round, the user
// edits one field of a record it brought and deletes another while another computer edits another
// field of the first: the user's edit and deletion go out, and nothing of the other computer's is
// lost.
TEST_F(CloudSyncConvergenceTest, TheUsersMovesAfterARoundCutShortAreTheUsersAlone)
{
    struct CutCase {
        const char* name;
        const char* fragment;   // the files whose writes fail from the moment given
        bool afterTheEventsFile;
    };
    const CutCase cases[] = {
        {"the shadow cannot be stored", "cloud-sync-shadow.json", false},
        {"the disk fills once the events file is written", "cloud-sync", true},
    };
    for (std::size_t index = 0; index < std::size(cases); ++index) {
        const CutCase& c = cases[index];
        SCOPED_TRACE(c.name);
        std::mt19937 random(500 + static_cast<unsigned>(index));
        const auto keys = importElsewhere(server, random, 6, importStamp);
        const std::filesystem::path root = std::filesystem::path(folder.path().toStdString()) / ("cut" + std::to_string(index));
        auto joining = std::make_unique<Computer>(server, root, clock, "joining");
        joining->signIn();
        {
            std::optional<VeltraneTest::DiskFault> fault;
            if (!c.afterTheEventsFile)
                fault.emplace(c.fragment, VeltraneTest::DiskFault::Kind::full);
            const auto connection = QObject::connect(&joining->events, &Veltrane::EventStore::eventsChanged, [&] {
                if (c.afterTheEventsFile && !fault)
                    fault.emplace(c.fragment, VeltraneTest::DiskFault::Kind::full);
            });
            (void)joining->sync();
            QObject::disconnect(connection);
            ASSERT_TRUE(fault && fault->hits() > 0);
        }
        ASSERT_EQ(joining->events.events().size(), serverLive(server).size()) << "the events file holds the round";
        ASSERT_TRUE(std::filesystem::exists(VeltraneUI::AccountService::journalFile(joining->device.shadowFile())));

        joining.reset();
        joining = std::make_unique<Computer>(server, root, clock, "joining");
        joining->signIn();
        const std::int64_t theirStamp = Veltrane::CloudSyncBridge::stampMs(clock());
        server.pushAs(email, {{CloudSync::Kind::event, keys[1].id, {{"notes", {CloudSync::Value::string("另一台的備註"), theirStamp}}}}});
        VeltraneUI::EventItem renamed;
        QUuid deleted;
        for (const auto& item : joining->events.events()) {
            const std::string id = VeltraneUI::DataArchive::uuidText(item.id);
            if (id == keys[1].id)
                renamed = item;
            if (id == keys[2].id)
                deleted = item.id;
        }
        renamed.title = "這台改名";
        joining->saveEvent(renamed);
        joining->events.remove(deleted);
        (void)joining->sync();

        const auto live = serverLive(server);
        ASSERT_TRUE(live.contains(keys[1]));
        EXPECT_EQ(live.at(keys[1]).at("title"), CloudSync::Value::string("這台改名"));
        EXPECT_EQ(live.at(keys[1]).at("notes"), CloudSync::Value::string("另一台的備註")) << "another computer's edit lost";
        EXPECT_FALSE(live.contains(keys[2])) << "the user's deletion came back";
        for (const CloudSync::Key& key : keys)
            EXPECT_EQ(live.contains(key), key != keys[2]) << key.id;
        expectHoldsTheAccount(*joining, server);
    }
}

// The disk is full while the events file takes a round's records: the round fails with the storage
// failure's word on free space, not as an unknown fault.
TEST_F(CloudSyncConvergenceTest, AFullDiskUnderTheEventsFileFailsTheRoundAsStorage)
{
    std::mt19937 random(91);
    (void)importElsewhere(server, random, 3, importStamp);
    {
        VeltraneTest::DiskFault fault("events.json", VeltraneTest::DiskFault::Kind::full);
        (void)first->sync();
        EXPECT_GE(fault.hits(), 1);
    }
    EXPECT_EQ(first->device.service().syncState(),
              VeltraneUI::AccountService::SyncState::failed(
                  VeltraneUI::AccountService::Failure::of(VeltraneUI::AccountService::Failure::Case::storage)));
    EXPECT_TRUE(first->events.events().empty());
    syncUntilCaughtUp(*first);
    expectHoldsTheAccount(*first, server);
}

} // namespace

namespace {

// Another computer renames a record after the server sent the page and before this computer wrote
// it. This computer then signs into a second account, syncs, and comes back, which sends every record
// it holds with its own stamp: what the round brought carries the server's stamp, so it does not beat
// the rename, which arrives.
TEST_F(CloudSyncConvergenceTest, ARecordARoundBroughtNeverBeatsANewerEditWhenSentBack)
{
    const std::string otherEmail = "chen.work@example.com";
    server.addAccount(otherEmail, password);
    std::mt19937 random(76);
    const auto keys = importElsewhere(server, random, 1, importStamp);
    bool renamed = false;
    const auto connection = QObject::connect(&first->device.service(), &VeltraneUI::AccountService::pulledRecordsTaken, [&](int) {
        if (std::exchange(renamed, true))
            return;
        server.pushAs(email, {{CloudSync::Kind::event, keys[0].id,
                               {{"title", {CloudSync::Value::string("另一台剛改名"), Veltrane::CloudSyncBridge::stampMs(clock())}}}}});
    });
    ASSERT_EQ(first->sync(), true);
    QObject::disconnect(connection);
    ASSERT_TRUE(renamed);
    ASSERT_EQ(first->events.events().size(), 1u);
    ASSERT_NE(first->events.events().front().title, "另一台剛改名") << "the rename came after the page";
    EXPECT_EQ(first->events.publishedStamps().begin()->second, Veltrane::CloudSyncBridge::instantOf(importStamp));

    const auto signInAs = [&](const std::string& address) {
        bool out = false;
        first->device.service().logout([&out] { out = true; });
        ASSERT_TRUE(QTest::qWaitFor([&out] { return out; }, AccountDevice::waitMilliseconds));
        ASSERT_EQ(first->device.login(address, password), std::nullopt);
    };
    signInAs(otherEmail);
    (void)first->sync();
    ASSERT_EQ(server.records(otherEmail).size(), 1u) << "the record went to the second account";
    signInAs(email);
    (void)first->sync();
    EXPECT_EQ(first->device.service().syncState().which, VeltraneUI::AccountService::SyncState::Case::done);
    EXPECT_EQ(*serverLive(server).at(keys[0]).at("title").text(), "另一台剛改名");
    EXPECT_EQ(first->events.events().front().title, "另一台剛改名");
}

} // namespace

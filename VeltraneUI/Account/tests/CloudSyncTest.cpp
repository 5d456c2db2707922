#include "Account/CloudSync.h"

#include "DataTransfer/DataArchive.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <optional>

namespace {

namespace CloudSync = VeltraneUI::CloudSync;
using CloudSync::Cell;
using CloudSync::Key;
using CloudSync::Kind;
using CloudSync::Value;

constexpr const char* eventID = "3F2504E0-4F89-11D3-9A0C-0305E82C3301";
constexpr const char* reminderID = "6BA7B810-9DAD-11D1-80B4-00C04FD430C8";

VeltraneUI::EventItem sampleEvent()
{
    VeltraneUI::EventItem item;
    item.id = QUuid::fromString(QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}"));
    item.title = "春節團圓飯";
    item.start = {2026, 2, 16};
    item.end = {2026, 2, 16};
    item.startMinutes = 18 * 60;
    item.endMinutes = 21 * 60;
    item.timeZoneID = "Asia/Taipei";
    item.recurrence = VeltraneUI::EventItem::Recurrence::yearly;
    item.location = "台北";
    return item;
}

VeltraneUI::ReminderRule sampleReminder()
{
    VeltraneUI::ReminderRule rule;
    rule.id = QUuid::fromString(QStringLiteral("{6BA7B810-9DAD-11D1-80B4-00C04FD430C8}"));
    rule.title = "外婆生日";
    rule.kind = VeltraneUI::ReminderKind::birthday;
    rule.usesLunarCalendar = true;
    rule.lunarMonth = 8;
    rule.lunarDay = 15;
    return rule;
}

CloudSync::Local local(Kind kind, std::string id, CloudSync::Fields fields, std::int64_t stampMs)
{
    return {{kind, std::move(id)}, std::move(fields), stampMs};
}

TEST(CloudSyncFields, EveryEventAndReminderFieldIsPresentAndTheyRoundTrip)
{
    const CloudSync::Fields event = CloudSync::fields(sampleEvent());
    EXPECT_EQ(event.size(), 17u);
    EXPECT_EQ(event.at("title"), Value::string("春節團圓飯"));
    EXPECT_EQ(event.at("start"), Value::string("2026-02-16"));
    EXPECT_EQ(event.at("startMinutes"), Value::integer(18 * 60));
    EXPECT_TRUE(event.at("url").isNull());
    EXPECT_TRUE(event.at("alarmOffsetMinutes").isNull());
    EXPECT_EQ(event.at("recurrence"), Value::string("yearly"));
    const auto back = CloudSync::event(eventID, event);
    ASSERT_TRUE(back);
    EXPECT_EQ(CloudSync::fields(*back), event);

    const CloudSync::Fields reminder = CloudSync::fields(sampleReminder());
    EXPECT_EQ(reminder.size(), 12u);
    EXPECT_EQ(reminder.at("lunarMonth"), Value::integer(8));
    EXPECT_TRUE(reminder.at("gregorianAnchor").isNull());
    const auto rule = CloudSync::reminder(reminderID, reminder);
    ASSERT_TRUE(rule);
    EXPECT_EQ(CloudSync::fields(*rule), reminder);
}

TEST(CloudSyncFields, AClearedLocationTravelsAsNull)
{
    VeltraneUI::EventItem item = sampleEvent();
    item.location.reset();
    EXPECT_TRUE(CloudSync::fields(item).at("location").isNull());
}

TEST(CloudSyncFields, ItemsAreMadeOnlyOfUUIDsAndValidRecords)
{
    const CloudSync::Fields good = CloudSync::fields(sampleEvent());
    const auto lower = CloudSync::event("3f2504e0-4f89-11d3-9a0c-0305e82c3301", good);
    ASSERT_TRUE(lower);
    EXPECT_EQ(lower->id, QUuid::fromString(QStringLiteral("{3F2504E0-4F89-11D3-9A0C-0305E82C3301}")));
    EXPECT_EQ(lower->source, VeltraneUI::EventItem::Source::local);

    struct Case {
        const char* name;
        std::string id;
        std::function<void(CloudSync::Fields&)> edit;
    };
    const std::vector<Case> cases{
        {"not a UUID", "x", [](CloudSync::Fields&) {}},
        {"missing title", eventID, [](CloudSync::Fields& f) { f.erase("title"); }},
        {"mistyped minutes", eventID, [](CloudSync::Fields& f) { f["startMinutes"] = Value::string("60"); }},
        {"unknown repeat", eventID, [](CloudSync::Fields& f) { f["recurrence"] = Value::string("hourly"); }},
        {"empty title", eventID, [](CloudSync::Fields& f) { f["title"] = Value::string(""); }},
        {"date out of range", eventID, [](CloudSync::Fields& f) { f["start"] = Value::string("1800-01-01"); }},
    };
    for (const Case& c : cases) {
        CloudSync::Fields fields = good;
        c.edit(fields);
        EXPECT_FALSE(CloudSync::event(c.id, fields)) << c.name;
    }
}

TEST(CloudSyncValues, TextsCompareByCanonicalForm)
{
    EXPECT_EQ(Value::string("Cafe\u0301"), Value::string("Caf\u00e9"));
    EXPECT_NE(Value::string("1"), Value::integer(1));
    EXPECT_NE(Value::integer(1), Value::boolean(true));
    EXPECT_EQ(Value::null(), Value::null());
}

TEST(CloudSyncValues, JsonReadingTable)
{
    struct Case {
        const char* json;
        std::optional<Value> expected;
    };
    const std::vector<Case> cases{
        {"null", Value::null()},
        {"true", Value::boolean(true)},
        {"42", Value::integer(42)},
        {"2.9", Value::integer(2)},
        {"-2.9", Value::integer(-2)},
        {"\"x\"", Value::string("x")},
        {"[1]", std::nullopt},
        {"{}", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"1e300", std::nullopt},
    };
    for (const Case& c : cases) {
        const auto read = CloudSync::readValue(nlohmann::json::parse(c.json));
        EXPECT_EQ(read, c.expected) << c.json;
    }
}

TEST(CloudSyncChanges, StampsAndDeletionsTable)
{
    const Key key{Kind::event, "A"};
    struct Case {
        const char* name;
        CloudSync::Fields fields;
        CloudSync::Cells shadowCells;   // empty: no shadow record
        std::int64_t updatedAt;
        CloudSync::Cells expected;       // empty: no push
    };
    const std::vector<Case> cases{
        {"unchanged", {{"title", Value::string("a")}}, {{"title", {Value::string("a"), 5}}}, 100, {}},
        {"new record", {{"title", Value::string("a")}}, {}, 100, {{"title", {Value::string("a"), 100}}}},
        {"new record in the distant past", {{"title", Value::string("a")}}, {}, -5000, {{"title", {Value::string("a"), 1}}}},
        {"older edit stamped past the shadow", {{"title", Value::string("b")}}, {{"title", {Value::string("a"), 500}}}, 100,
         {{"title", {Value::string("b"), 501}}}},
        {"text against integer", {{"n", Value::string("1")}}, {{"n", {Value::integer(1), 5}}}, 100,
         {{"n", {Value::string("1"), 100}}}},
        {"null against null", {{"n", Value::null()}}, {{"n", {Value::null(), 5}}}, 100, {}},
        {"brought back", {{"title", Value::string("a")}},
         {{"title", {Value::string("a"), 5}}, {"_deleted", {Value::boolean(true), 7}}}, 100,
         {{"_deleted", {Value::boolean(false), 100}}}},
        {"stamp at the largest value", {{"title", Value::string("b")}},
         {{"title", {Value::string("a"), std::numeric_limits<std::int64_t>::max()}}}, 100,
         {{"title", {Value::string("b"), std::numeric_limits<std::int64_t>::max()}}}},
    };
    for (const Case& c : cases) {
        CloudSync::Shadow shadow;
        if (!c.shadowCells.empty())
            shadow.records[key] = c.shadowCells;
        const auto pushes = CloudSync::changes({local(Kind::event, "A", c.fields, c.updatedAt)}, shadow, 1000);
        if (c.expected.empty()) {
            EXPECT_TRUE(pushes.empty()) << c.name;
            continue;
        }
        ASSERT_EQ(pushes.size(), 1u) << c.name;
        EXPECT_EQ(pushes[0].fields, c.expected) << c.name;
    }
}

TEST(CloudSyncChanges, MissingRecordsArePushedAsDeletedOnlyWhenTheAppCouldHaveHeldThem)
{
    CloudSync::Shadow shadow;
    const CloudSync::Fields event = CloudSync::fields(sampleEvent());
    CloudSync::Cells cells;
    for (const auto& [name, value] : event)
        cells[name] = {value, 10};
    shadow.records[{Kind::event, eventID}] = cells;
    shadow.records[{Kind::event, "B0000000-0000-0000-0000-000000000000"}] = {{"title", {Value::string("junk"), 3}}};
    CloudSync::Cells gone = cells;
    gone["_deleted"] = {Value::boolean(true), 20};
    shadow.records[{Kind::event, "C0000000-0000-4000-8000-000000000000"}] = gone;
    CloudSync::Cells notDeleted = cells;
    notDeleted["_deleted"] = {Value::integer(1), 30};
    shadow.records[{Kind::event, "D0000000-0000-4000-8000-000000000000"}] = notDeleted;

    const auto pushes = CloudSync::changes({}, shadow, 1000);
    // The record that makes no event was never the app's to delete; the deleted one is done.
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_EQ(pushes[0].id, eventID);
    EXPECT_EQ(pushes[0].fields, (CloudSync::Cells{{"_deleted", {Value::boolean(true), 1000}}}));
    EXPECT_EQ(pushes[1].id, "D0000000-0000-4000-8000-000000000000");
    EXPECT_EQ(pushes[1].fields.at("_deleted").t, 1000);

    EXPECT_TRUE(CloudSync::changes({}, shadow, 1000, {Kind::event}).empty()) << "an unreadable file deletes nothing";
}

TEST(CloudSyncChanges, EventsComeBeforeRemindersEachByID)
{
    const auto pushes = CloudSync::changes({local(Kind::reminder, "B", {{"t", Value::integer(1)}}, 1),
                                            local(Kind::event, "Z", {{"t", Value::integer(1)}}, 1),
                                            local(Kind::reminder, "A", {{"t", Value::integer(1)}}, 1),
                                            local(Kind::event, "C", {{"t", Value::integer(1)}}, 1)},
                                           {}, 1);
    std::vector<std::string> order;
    for (const auto& push : pushes)
        order.push_back(std::string(CloudSync::rawValue(push.kind)) + push.id);
    EXPECT_EQ(order, (std::vector<std::string>{"eventC", "eventZ", "reminderA", "reminderB"}));
}

TEST(CloudSyncAbsorb, OperationsAndCursorTable)
{
    const Key a{Kind::event, "A"};
    const CloudSync::Cells cells{{"title", {Value::string("x"), 5}}};
    std::map<Key, CloudSync::Fields> held{{a, {{"title", Value::string("x")}}}};
    struct Case {
        const char* name;
        CloudSync::Remote item;
        std::map<Key, CloudSync::Fields> local;
        std::vector<CloudSync::Apply> expected;
    };
    const std::vector<Case> cases{
        {"equal values", {Kind::event, "A", 7, false, cells}, held, {}},
        {"unknown key", {Kind::event, "A", 7, false, cells}, {}, {CloudSync::Apply::upsert(a, {{"title", Value::string("x")}}, 5)}},
        {"deleted, held", {Kind::event, "A", 7, true, cells}, held, {CloudSync::Apply::remove(a)}},
        {"deleted, not held", {Kind::event, "A", 7, true, cells}, {}, {}},
        {"changed", {Kind::event, "A", 7, false, {{"title", {Value::string("y"), 9}}, {"_deleted", {Value::boolean(false), 9}}}},
         held, {CloudSync::Apply::upsert(a, {{"title", Value::string("y")}}, 9)}},
    };
    for (const Case& c : cases) {
        CloudSync::Shadow shadow;
        shadow.cursor = 3;
        EXPECT_EQ(CloudSync::absorb({c.item}, shadow, c.local, CloudSync::CursorMove::advance), c.expected) << c.name;
        EXPECT_EQ(shadow.records.at(a), c.item.fields) << c.name;
        EXPECT_EQ(shadow.cursor, 7) << c.name;
    }
}

TEST(CloudSyncAbsorb, PushRepliesNeverMoveTheCursor)
{
    // The fault this guards: a push reply's seq of 90 moved the cursor, so the next pull asked for
    // changes above 90 and skipped another device's change at 50.
    CloudSync::Shadow shadow;
    shadow.cursor = 10;
    (void)CloudSync::absorb({{Kind::event, "A", 90, false, {}}}, shadow, {}, CloudSync::CursorMove::keep);
    EXPECT_EQ(shadow.cursor, 10);
    (void)CloudSync::absorb({{Kind::event, "B", 50, false, {}}, {Kind::event, "C", 20, false, {}}}, shadow, {},
                            CloudSync::CursorMove::advance);
    EXPECT_EQ(shadow.cursor, 50) << "the cursor never goes back";
}

TEST(CloudSyncStamps, MillisecondsSince1970RoundedHalfAwayFromZero)
{
    struct StampCase {
        double seconds;
        std::int64_t expected;
    };
    for (const StampCase& c : {StampCase{1'766'000'000.0, 1'766'000'000'000}, StampCase{1'766'000'000.4, 1'766'000'000'400},
                               StampCase{0.0005, 1}, StampCase{-0.0005, -1}, StampCase{1e300, std::numeric_limits<std::int64_t>::max()},
                               StampCase{-1e300, std::numeric_limits<std::int64_t>::min()},
                               StampCase{std::numeric_limits<double>::quiet_NaN(), 0}})
        EXPECT_EQ(CloudSync::ms(c.seconds), c.expected) << c.seconds;
}

TEST(CloudSyncKeys, IdsCompareWithoutCaseAndTheServersSpellingGoesOut)
{
    const std::string lower = "3f2504e0-4f89-11d3-9a0c-0305e82c3301";
    EXPECT_EQ((Key{Kind::event, lower}), (Key{Kind::event, eventID}));
    EXPECT_NE((Key{Kind::event, lower}), (Key{Kind::reminder, eventID}));
    CloudSync::Shadow shadow;
    std::map<Key, CloudSync::Fields> none;
    (void)CloudSync::absorb({{Kind::event, lower, 4, false, {{"title", {Value::string("a"), 5}}}}}, shadow, none,
                            CloudSync::CursorMove::advance);
    ASSERT_EQ(shadow.records.size(), 1u);
    const auto pushes = CloudSync::changes({local(Kind::event, eventID, {{"title", Value::string("b")}}, 100)}, shadow, 100);
    ASSERT_EQ(pushes.size(), 1u) << "one record, not a new one and a deletion";
    EXPECT_EQ(pushes[0].id, lower);
    EXPECT_EQ(pushes[0].fields.size(), 1u);
}

TEST(CloudSyncChanges, ARecordSentButNotRecordedIsPushedAsDeletedWhenGone)
{
    CloudSync::Shadow shadow;
    shadow.sent = {{Kind::event, "A"}, {Kind::reminder, "B"}};
    const auto pushes = CloudSync::changes({local(Kind::event, "A", {{"t", Value::integer(1)}}, 5)}, shadow, 900);
    ASSERT_EQ(pushes.size(), 2u);
    EXPECT_FALSE(pushes[0].isDeletion());
    EXPECT_EQ(pushes[1].fields, (CloudSync::Cells{{"_deleted", {Value::boolean(true), 900}}}));
    EXPECT_EQ(CloudSync::changes({}, shadow, 900, {Kind::reminder}).size(), 1u) << "an unreadable file deletes nothing";

    const auto back = CloudSync::readShadow(nlohmann::json::parse(CloudSync::toJson(shadow).dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(back->sent, shadow.sent);
}

TEST(CloudSyncJson, ShadowRoundTripsAndBrokenFormsFail)
{
    CloudSync::Shadow shadow;
    shadow.cursor = 77;
    shadow.accountEmail = "me@example.com";
    shadow.records[{Kind::reminder, reminderID}] = {{"title", {Value::string("外婆"), 3}}, {"n", {Value::null(), 4}}};
    const auto back = CloudSync::readShadow(nlohmann::json::parse(CloudSync::toJson(shadow).dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, shadow);

    for (const char* broken : {R"({"cursor":1,"records":[],"accountEmail":1})",
                               R"({"cursor":1,"records":[{"kind":"event","id":"A"}],"accountEmail":""})",
                               R"({"cursor":1,"records":[{"kind":"task","id":"A"},{}],"accountEmail":""})",
                               R"({"cursor":1,"records":[{"kind":"event","id":"A"},{"f":{"v":[1],"t":1}}],"accountEmail":""})",
                               R"({"records":[],"accountEmail":""})"})
        EXPECT_FALSE(CloudSync::readShadow(nlohmann::json::parse(broken))) << broken;
}

TEST(CloudSyncJson, JournalRoundTripsAndBrokenFormsFail)
{
    CloudSync::Journal journal;
    journal.shadow.cursor = 12;
    journal.shadow.accountEmail = "me@example.com";
    journal.shadow.records[{Kind::event, eventID}] = {{"title", {Value::string("團圓飯"), 3}}};
    journal.applying = {{{Kind::event, eventID}, 11}, {{Kind::reminder, reminderID}, std::nullopt}};
    const auto back = CloudSync::readJournal(nlohmann::json::parse(CloudSync::toJson(journal).dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, journal);

    const std::string shadow = R"("shadow":{"cursor":1,"records":[],"accountEmail":""})";
    for (const std::string& broken : std::vector<std::string>{R"({"applying":[]})", "{" + shadow + "}", "{" + shadow + R"(,"applying":{}})",
                                      "{" + shadow + R"(,"applying":[{"kind":"task","id":"A"}]})",
                                      "{" + shadow + R"(,"applying":[{"kind":"event","id":"A","seq":-1}]})",
                                      "{" + shadow + R"(,"applying":[{"kind":"event","id":"A","seq":"7"}]})",
                                      R"({"shadow":[],"applying":[]})"})
        EXPECT_FALSE(CloudSync::readJournal(nlohmann::json::parse(broken))) << broken;
}

// A journal settled against what the app holds: what the app holds as the round wrote it is taken
// in; the rest keeps its earlier entry and is pulled again from below its feed position.
TEST(CloudSyncJournal, SettledAgainstTheRecordsHeld)
{
    const Key written{Kind::event, "00000000-0000-4000-8000-000000000001"};
    const Key removed{Kind::event, "00000000-0000-4000-8000-000000000002"};
    const Key pushed{Kind::reminder, "00000000-0000-4000-8000-000000000003"};
    const CloudSync::Cells before{{"title", {Value::string("舊"), 10}}};
    const CloudSync::Cells after{{"title", {Value::string("新"), 20}}};
    const CloudSync::Cells gone{{"title", {Value::string("舊"), 10}}, {"_deleted", {Value::boolean(true), 21}}};

    CloudSync::Shadow earlier;
    earlier.cursor = 5;
    earlier.records = {{written, before}, {removed, before}};
    earlier.sent = {pushed};
    CloudSync::Journal journal;
    journal.shadow.cursor = 40;
    journal.shadow.records = {{written, after}, {removed, gone}, {pushed, after}};
    journal.shadow.sent = {pushed};
    journal.applying = {{written, 30}, {removed, 35}};

    const CloudSync::Fields newTitle{{"title", Value::string("新")}};
    const CloudSync::Fields oldTitle{{"title", Value::string("舊")}};
    const CloudSync::Fields editedHere{{"title", Value::string("這裡改的")}};
    struct SettleCase {
        const char* name;
        std::map<Key, CloudSync::Fields> held;
        std::map<Key, CloudSync::Cells> records;
        std::int64_t cursor;
    };
    const std::vector<SettleCase> cases{
        {"everything written", {{written, newTitle}, {pushed, newTitle}}, journal.shadow.records, 40},
        {"stopped before any write", {{written, oldTitle}, {removed, oldTitle}, {pushed, newTitle}},
         {{written, before}, {removed, before}, {pushed, after}}, 29},
        {"the removal written, the rename not", {{written, oldTitle}, {pushed, newTitle}},
         {{written, before}, {removed, gone}, {pushed, after}}, 29},
        {"edited here since", {{written, editedHere}, {pushed, newTitle}}, {{written, before}, {removed, gone}, {pushed, after}}, 29},
    };
    for (const SettleCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CloudSync::Shadow settled = CloudSync::settle(journal, earlier, c.held);
        EXPECT_EQ(settled.records, c.records);
        EXPECT_EQ(settled.cursor, c.cursor);
        EXPECT_TRUE(settled.sent.empty()) << "a pushed record the round recorded is no longer only sent";
        // Nothing the round wrote goes out as an edit made here.
        std::vector<CloudSync::Local> local;
        for (const auto& [key, fields] : c.held)
            local.push_back({key, fields, 1'800'000'000'000});
        const auto pushes = CloudSync::changes(local, settled, 1'800'000'000'000);
        const bool editMadeHere = c.held.contains(written) && c.held.at(written) == editedHere;
        EXPECT_EQ(pushes.size(), editMadeHere ? 1u : 0u);
    }
}

// A round cut short after its record files: what the user did since is the user's, field by field,
// and a record the user deleted from a file the round wrote goes out as a deletion.
TEST(CloudSyncJournal, SettledFieldByFieldAfterTheUsersMoves)
{
    const Key edited{Kind::event, "00000000-0000-4000-8000-000000000001"};
    const Key brought{Kind::event, "00000000-0000-4000-8000-000000000002"};
    const Key witness{Kind::event, "00000000-0000-4000-8000-000000000003"};
    // Whole events, so that their absence can be a deletion.
    const auto cells = [](const char* title, const char* notes, std::int64_t stamp) {
        CloudSync::Fields fields = CloudSync::fields(sampleEvent());
        fields["title"] = Value::string(title);
        fields["notes"] = Value::string(notes);
        CloudSync::Cells result;
        for (const auto& [name, value] : fields)
            result[name] = {value, stamp};
        return result;
    };
    const CloudSync::Cells before = cells("舊", "舊註", 10);
    const CloudSync::Cells after = cells("新", "新註", 20);
    const CloudSync::Fields written = CloudSync::values(after);

    CloudSync::Shadow earlier;
    earlier.cursor = 5;
    earlier.records = {{edited, before}};
    CloudSync::Journal journal;
    journal.shadow.cursor = 40;
    journal.shadow.records = {{edited, after}, {brought, after}, {witness, after}};
    journal.applying = {{edited, 30}, {brought, 31}, {witness, 32}};

    CloudSync::Fields titleEdited = written;
    titleEdited["title"] = Value::string("這裡改的");
    struct MoveCase {
        const char* name;
        std::map<Key, CloudSync::Fields> held;
        std::vector<CloudSync::Push> pushes;
    };
    const std::int64_t editedAt = 1'800'000'000'000;
    const std::vector<MoveCase> cases{
        {"one field edited after the write", {{edited, titleEdited}, {brought, written}, {witness, written}},
         {{Kind::event, edited.id, {{"title", {Value::string("這裡改的"), editedAt}}}}}},
        {"a brought record deleted after the write", {{edited, written}, {witness, written}},
         {{Kind::event, brought.id, {{"_deleted", {Value::boolean(true), editedAt}}}}}},
        {"a brought record absent, and no sign that its file was written", {{edited, CloudSync::values(before)}}, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        const CloudSync::Shadow settled = CloudSync::settle(journal, earlier, c.held);
        std::vector<CloudSync::Local> local;
        for (const auto& [key, fields] : c.held)
            local.push_back({key, fields, editedAt});
        EXPECT_EQ(CloudSync::changes(local, settled, editedAt), c.pushes);
    }
}

} // namespace

namespace {

// A cell sent without an answer may stand on the server: a field whose value differs from it goes
// out again, stamped past it, even when it equals the shadow's; "_deleted" too.
TEST(CloudSyncChanges, CellsSentWithoutAnAnswerAreSentAgainWhenTheyDiffer)
{
    const Key key{Kind::event, eventID};
    const CloudSync::Fields sample = CloudSync::fields(sampleEvent());
    const auto titled = [&sample](const char* title) {
        CloudSync::Fields fields = sample;
        fields["title"] = Value::string(title);
        return fields;
    };
    CloudSync::Cells live;
    for (const auto& [name, value] : titled("a"))
        live[name] = {value, 5};
    CloudSync::Cells deleted = live;
    deleted["_deleted"] = {Value::boolean(true), 7};
    struct Case {
        const char* name;
        std::optional<CloudSync::Fields> held;   // none: not held here
        CloudSync::Cells shadowCells;
        CloudSync::Cells sent;
        CloudSync::Cells expected;   // empty: no push
    };
    const std::vector<Case> cases{
        {"set back to the shadow's value", titled("a"), live, {{"title", {Value::string("b"), 200}}},
         {{"title", {Value::string("a"), 201}}}},
        {"still as sent", titled("b"), live, {{"title", {Value::string("b"), 200}}}, {{"title", {Value::string("b"), 100}}}},
        {"changed again", titled("c"), live, {{"title", {Value::string("b"), 50}}}, {{"title", {Value::string("c"), 100}}}},
        {"as sent, and as the shadow holds it", titled("a"), live, {{"title", {Value::string("a"), 5}}}, {}},
        {"a deletion sent, then held again", titled("a"), live, {{"_deleted", {Value::boolean(true), 300}}},
         {{"_deleted", {Value::boolean(false), 301}}}},
        {"a revival sent, then deleted here", std::nullopt, deleted, {{"_deleted", {Value::boolean(false), 2000}}},
         {{"_deleted", {Value::boolean(true), 2001}}}},
        {"a revival sent, and held", titled("a"), deleted, {{"_deleted", {Value::boolean(false), 2000}}},
         {{"_deleted", {Value::boolean(false), 100}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CloudSync::Shadow shadow;
        shadow.records[key] = c.shadowCells;
        shadow.sentCells[key] = c.sent;
        std::vector<CloudSync::Local> held;
        if (c.held)
            held.push_back(local(Kind::event, eventID, *c.held, 100));
        const auto pushes = CloudSync::changes(held, shadow, 1000);
        if (c.expected.empty()) {
            EXPECT_TRUE(pushes.empty());
            continue;
        }
        ASSERT_EQ(pushes.size(), 1u);
        EXPECT_EQ(pushes[0].fields, c.expected);
    }
}

// A sent cell is forgotten once the shadow holds the server's answer to it; the shadow file keeps
// the rest under a key that older files lack.
TEST(CloudSyncShadow, AnsweredSentCellsAreForgottenAndTheRestAreStored)
{
    const Key known{Kind::event, "A"};
    const Key wiped{Kind::event, "B"};
    CloudSync::Shadow shadow;
    shadow.records[known] = {{"title", {Value::string("x"), 10}}, {"notes", {Value::string("n"), 5}},
                             {"location", {Value::string("l"), 9}}};
    shadow.sentCells[known] = {{"title", {Value::string("x"), 10}},     // answered: the same cell
                               {"notes", {Value::string("m"), 5}},      // the same stamp, another value
                               {"location", {Value::string("k"), 8}},   // answered: a later stamp
                               {"url", {Value::string("u"), 3}}};       // no answer yet
    shadow.sentCells[wiped] = {{"title", {Value::string("y"), 3}}};
    CloudSync::forgetAnsweredCells(shadow);
    EXPECT_EQ(shadow.sentCells, (std::map<Key, CloudSync::Cells>{
                                    {known, {{"notes", {Value::string("m"), 5}}, {"url", {Value::string("u"), 3}}}}}));

    const auto back = CloudSync::readShadow(nlohmann::json::parse(CloudSync::toJson(shadow).dump()));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, shadow);
    EXPECT_FALSE(CloudSync::toJson(CloudSync::Shadow{}).contains("sentCells"));
    for (const char* broken : {R"({"cursor":1,"records":[],"accountEmail":"","sentCells":{}})",
                               R"({"cursor":1,"records":[],"accountEmail":"","sentCells":[{"kind":"event","id":"A"}]})",
                               R"({"cursor":1,"records":[],"accountEmail":"","sentCells":[{"kind":"event","id":"A"},{"t":1}]})"})
        EXPECT_FALSE(CloudSync::readShadow(nlohmann::json::parse(broken))) << broken;
}

// What a round writes carries the server's latest stamp among the record's cells.
TEST(CloudSyncAbsorb, AnUpsertCarriesTheLatestStampOfItsCells)
{
    const Key key{Kind::event, "A"};
    CloudSync::Shadow shadow;
    const CloudSync::Cells cells{{"title", {Value::string("x"), 40}}, {"notes", {Value::string("n"), 90}},
                                 {"_deleted", {Value::boolean(false), 60}}};
    const auto ops = CloudSync::absorb({{Kind::event, "A", 3, false, cells}}, shadow, {}, CloudSync::CursorMove::advance);
    ASSERT_EQ(ops.size(), 1u);
    EXPECT_EQ(ops[0].stampMs, 90);
    EXPECT_EQ(CloudSync::latestStamp({{"title", {Value::string("x"), -7}}}), -7);
    EXPECT_EQ(CloudSync::latestStamp({}), 0);
}

} // namespace

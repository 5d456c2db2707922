#include "Stores/ReminderStore.h"

#include "support/StoreTestSupport.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

namespace {

using namespace StoreTest;
using Veltrane::LunarReminder;
using Veltrane::ReminderStore;
using VeltraneUI::CivilDate;
using VeltraneUI::ReminderRule;
using nlohmann::json;

const std::string id = "0A1B2C3D-0000-4000-8000-000000000001";

ReminderRule birthday(const std::string& uuid = id)
{
    ReminderRule rule;
    rule.id = QUuid::fromString(QString::fromStdString(uuid));
    rule.kind = VeltraneUI::ReminderKind::birthday;
    rule.title = "Mother";
    rule.lunarMonth = 8;
    rule.lunarDay = 15;
    return rule;
}

TEST(ReminderStore, readsARecordWithOnlyAUuidWithEveryDefault)
{
    const CalendarCore::FixedOffsetTimeZone utc(0);
    const double before = Veltrane::ReferenceTime::now();
    const LunarReminder record = json{{"uuid", "0a1b2c3d-0000-4000-8000-000000000001"}}.get<LunarReminder>();
    EXPECT_GE(record.createdAt, before);
    EXPECT_EQ(record.updatedAt, record.createdAt);
    EXPECT_FALSE(record.isSilent);
    ReminderRule expected;
    expected.id = birthday().id;
    EXPECT_EQ(record.rule(utc), expected);
    EXPECT_EQ(expected.kind, VeltraneUI::ReminderKind::lunarRecurring);
    EXPECT_EQ(expected.triggerTimeMinutes, 540);
    EXPECT_EQ(expected.leadDays, 1);
}

TEST(ReminderStore, readsStoredTextsAndNumbersAsTheRulesAllow)
{
    const CalendarCore::FixedOffsetTimeZone seoul(9 * 3600);
    // 2024-03-04T15:00:00Z is 2024-03-05 00:00 at +09:00.
    const double anchorInstant = 1709564400.0 - 978307200.0;
    struct Case {
        std::string_view name;
        json fields;
        std::function<void(ReminderRule&)> expectedChange;   // applied to the defaults
    };
    const Case cases[] = {
        {"unknownKind", {{"kindRaw", "weekly"}}, [](ReminderRule&) {}},
        {"fallbackOfAnotherCase", {{"leapFallbackRaw", "SkipYear"}, {"shortMonthFallbackRaw", "skipYear"}},
         [](ReminderRule& r) { r.shortMonthFallback = VeltraneUI::ShortMonthFallback::skipYear; }},
        {"anchorDayNotCheckedAgainstTheMonth", {{"gregorianAnchorDay", "2024-02-30"}},
         [](ReminderRule& r) { r.gregorianAnchor = CivilDate{2024, 2, 30}; }},
        {"badAnchorDayGivesTheInstant", {{"gregorianAnchorDay", "2024-13-01"}, {"gregorianAnchor", anchorInstant}},
         [](ReminderRule& r) { r.gregorianAnchor = CivilDate{2024, 3, 5}; }},
        {"anchorPiecesThatAreNoNumbersDropped", {{"gregorianAnchorDay", "2024-x-03-05"}},
         [](ReminderRule& r) { r.gregorianAnchor = CivilDate{2024, 3, 5}; }},
        {"anchorFromTheInstantAlone", {{"gregorianAnchor", anchorInstant}},
         [](ReminderRule& r) { r.gregorianAnchor = CivilDate{2024, 3, 5}; }},
        {"triggerAndLeadInRange", {{"triggerTimeMinutes", 1439}, {"leadDays", 365}},
         [](ReminderRule& r) { r.triggerTimeMinutes = 1439; r.leadDays = 365; }},
        {"triggerAndLeadAtZero", {{"triggerTimeMinutes", 0}, {"leadDays", 0}},
         [](ReminderRule& r) { r.triggerTimeMinutes = 0; r.leadDays = 0; }},
        {"triggerPastMidnightReadsAsDefault", {{"triggerTimeMinutes", 1440}}, [](ReminderRule&) {}},
        {"negativeTriggerReadsAsDefault", {{"triggerTimeMinutes", -1}}, [](ReminderRule&) {}},
        {"leadBeyondAYearReadsAsDefault", {{"leadDays", 366}}, [](ReminderRule&) {}},
        {"negativeLeadReadsAsDefault", {{"leadDays", -3}}, [](ReminderRule&) {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json record = c.fields;
        record["uuid"] = id;
        ReminderRule expected;
        expected.id = birthday().id;
        c.expectedChange(expected);
        EXPECT_EQ(record.get<LunarReminder>().rule(seoul), expected);
    }
    EXPECT_THROW((void)json({{"uuid", id}, {"leadDays", "1"}}).get<LunarReminder>(), std::invalid_argument);
    EXPECT_THROW((void)json({{"kindRaw", "birthday"}}).get<LunarReminder>(), std::invalid_argument);
}

TEST(ReminderStore, savesTrimmedTitlesAndKeepsCreationAndSilence)
{
    Folder folder;
    ReminderStore store(false, folder.path());
    ReminderRule rule = birthday();
    rule.title = "  Mother\n";
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = CivilDate{1960, 9, 1};
    ASSERT_TRUE(store.save(rule, 100));
    ASSERT_EQ(store.rules().size(), 1U);
    EXPECT_EQ(store.rules()[0].title, "Mother");
    store.silenceAll();

    rule.title = "Mum";
    ASSERT_TRUE(store.save(rule, 200));
    const LunarReminder record = store.file()->load().front();
    EXPECT_EQ(record.createdAt, 100);
    EXPECT_EQ(record.updatedAt, 200);
    EXPECT_TRUE(record.isSilent);
    EXPECT_EQ(record.gregorianAnchorDay, "1960-09-01");
    ASSERT_TRUE(record.gregorianAnchor);
    const json stored = json::parse(readText(folder.file("reminders.json")))["records"][0];
    EXPECT_EQ(stored["uuid"], id);
    EXPECT_FALSE(stored.contains("lunarMonth") && stored["lunarMonth"].is_null());

    // Unchanged marks write nothing: the file keeps its inode.
    const auto before = readText(folder.file("reminders.json"));
    int replaces = 0;
    VeltraneUI::RecordFileTesting::setBeforeReplace(*store.file(), [&] { ++replaces; });
    store.silenceAll();
    EXPECT_EQ(replaces, 0);
    store.unsilenceAll();
    EXPECT_EQ(replaces, 1);
    EXPECT_FALSE(store.file()->load().front().isSilent);
}

TEST(ReminderStore, ordersByCreationThenUuidAndHandlesRepeatedUuids)
{
    Folder folder;
    writeText(folder.file("reminders.json"),
              envelope("veltrane.reminders", 1,
                       R"({"uuid": "0A1B2C3D-0000-4000-8000-00000000000B", "createdAt": 5},)"
                       R"({"uuid": "0A1B2C3D-0000-4000-8000-00000000000A", "createdAt": 5, "title": "first", "updatedAt": 6},)"
                       R"({"uuid": "0A1B2C3D-0000-4000-8000-00000000000A", "createdAt": 1, "title": "second", "updatedAt": 9})"));
    ReminderStore store(false, folder.path());
    ASSERT_EQ(store.rules().size(), 3U);
    EXPECT_EQ(store.rules()[0].title, "second");
    EXPECT_EQ(store.rules()[1].title, "first");
    const QUuid a = QUuid::fromString(QStringLiteral("0A1B2C3D-0000-4000-8000-00000000000A"));
    EXPECT_EQ(store.updatedAtByID()->at(a), 9);
    ReminderRule rule = birthday("0A1B2C3D-0000-4000-8000-00000000000A");
    ASSERT_TRUE(store.save(rule, 20));
    EXPECT_EQ(store.file()->load()[1].title, "Mother");
    EXPECT_EQ(store.file()->load()[2].title, "second");
    store.remove(a);
    EXPECT_EQ(store.rules().size(), 1U);
}

TEST(ReminderStore, leavesANewerFileByteForByteAndRefusesSaves)
{
    Folder folder;
    const std::string text = envelope("veltrane.reminders", 2, R"({"uuid": ")" + id + R"("})");
    writeText(folder.file("reminders.json"), text);
    ReminderStore store(false, folder.path());
    EXPECT_TRUE(store.loadFailed());
    EXPECT_TRUE(store.rules().empty());
    EXPECT_FALSE(store.save(birthday(), 1));
    EXPECT_TRUE(store.lastWriteFailed());
    store.remove(birthday().id);
    store.silenceAll();
    const ReminderStore::Change batch[] = {birthday()};
    EXPECT_EQ(store.apply(batch, 3), std::vector<bool>{false});
    EXPECT_EQ(readText(folder.file("reminders.json")), text);
}

TEST(ReminderStore, aBatchOfSavesAndRemovalsWritesOnce)
{
    Folder folder;
    ReminderStore store(false, folder.path());
    ASSERT_TRUE(store.save(birthday(), 1));
    int replaces = 0;
    VeltraneUI::RecordFileTesting::setBeforeReplace(*store.file(), [&] { ++replaces; });
    std::vector<ReminderStore::Change> batch{Veltrane::RecordRemoval{birthday().id}};
    for (int n = 0; n < 20; ++n) {
        ReminderRule rule = birthday();
        rule.id = QUuid::createUuid();
        batch.emplace_back(rule);
    }
    const auto results = store.apply(batch, 2);
    EXPECT_EQ(results, std::vector<bool>(21, true));
    EXPECT_EQ(replaces, 1);
    EXPECT_EQ(store.rules().size(), 20U);
    EXPECT_FALSE(store.lastWriteFailed());
}

} // namespace

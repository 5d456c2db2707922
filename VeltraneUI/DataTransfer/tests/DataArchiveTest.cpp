#include "DataTransfer/DataArchive.h"

#include <PeakMemory.h>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace {

namespace DataArchive = VeltraneUI::DataArchive;
using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;
using Json = nlohmann::json;

const QUuid eventID = QUuid::fromString(QStringLiteral("5B2E7C1A-0F3D-4E6B-9A8C-1D2E3F4A5B6C"));
const QUuid reminderID = QUuid::fromString(QStringLiteral("C3D4E5F6-A7B8-4C9D-8E0F-A1B2C3D4E5F6"));

EventItem dentist()
{
    EventItem item;
    item.id = eventID;
    item.title = "Dentist";
    item.start = CivilDate{2025, 3, 14};
    item.startMinutes = 570;
    item.end = CivilDate{2025, 3, 14};
    item.endMinutes = 630;
    item.timeZoneID = "Europe/Paris";
    item.recurrence = EventItem::Recurrence::monthly;
    item.alarmOffsetMinutes = 30;
    item.location = "Clinic";
    item.category = EventItem::Category::personal;
    item.excludedDates = {CivilDate{2025, 6, 14}, CivilDate{2025, 5, 14}};
    item.repeatUntil = CivilDate{2025, 12, 31};
    return item;
}

ReminderRule grandmother()
{
    ReminderRule rule;
    rule.id = reminderID;
    rule.kind = VeltraneUI::ReminderKind::lunarRecurring;
    rule.title = "Grandmother's birthday";
    rule.usesLunarCalendar = true;
    rule.lunarMonth = 8;
    rule.lunarDay = 15;
    rule.leadDays = 3;
    rule.triggerTimeMinutes = 540;
    return rule;
}

// 2025-03-01T08:15:00Z and 2025-02-20T23:04:51Z.
constexpr DataArchive::Instant dentistStamp = 1740816900;
constexpr DataArchive::Instant grandmotherStamp = 1740092691;

DataArchive::Archive workedExample()
{
    return DataArchive::exportArchive({dentist()}, {grandmother()}, "2025-03-15T02:30:00Z",
                                      {{eventID, dentistStamp}, {reminderID, grandmotherStamp}});
}

Json workedJson()
{
    return Json::parse(*DataArchive::encode(workedExample()));
}

std::string text(const Json& document)
{
    return document.dump();
}

DataArchive::ImportError errorOf(const std::variant<DataArchive::Archive, DataArchive::ImportError>& result)
{
    const auto* error = std::get_if<DataArchive::ImportError>(&result);
    return error ? *error : DataArchive::ImportError{DataArchive::ImportError::Case::notReadable, -1, -1};
}

DataArchive::Archive archiveOf(const std::variant<DataArchive::Archive, DataArchive::ImportError>& result)
{
    const auto* archive = std::get_if<DataArchive::Archive>(&result);
    EXPECT_NE(archive, nullptr) << "decoding failed with " << errorOf(result);
    return archive ? *archive : DataArchive::Archive{};
}

Json eventJson(int index)
{
    Json record = DataArchive::toJson(DataArchive::EventRecord(dentist()));
    record["id"] = DataArchive::uuidText(QUuid::fromString(QStringLiteral("00000000-0000-4000-8000-%1").arg(index, 12, 10, QLatin1Char('0'))));
    return record;
}

Json documentWith(Json events, Json reminders = Json::array())
{
    return Json{{"events", std::move(events)}, {"exportedAt", "2025-03-15T02:30:00Z"}, {"formatVersion", 1},
                {"reminders", std::move(reminders)}};
}

TEST(DataArchive, WritesTheWorkedExampleWithSortedKeysAndNoNulls)
{
    const std::string bytes = *DataArchive::encode(workedExample());
    const Json document = Json::parse(bytes);
    const Json& event = document["events"][0];
    const Json& reminder = document["reminders"][0];
    EXPECT_EQ(event, (Json{{"alarmOffsetMinutes", 30}, {"category", "personal"}, {"end", "2025-03-14"}, {"endMinutes", 630},
                           {"excludedDates", "2025-05-14,2025-06-14"}, {"id", "5B2E7C1A-0F3D-4E6B-9A8C-1D2E3F4A5B6C"},
                           {"isAllDay", false}, {"location", "Clinic"}, {"recurrence", "monthly"}, {"repeatUntil", "2025-12-31"},
                           {"start", "2025-03-14"}, {"startMinutes", 570}, {"timeZoneID", "Europe/Paris"}, {"title", "Dentist"},
                           {"updatedAt", "2025-03-01T08:15:00Z"}}));
    EXPECT_EQ(reminder, (Json{{"id", "C3D4E5F6-A7B8-4C9D-8E0F-A1B2C3D4E5F6"}, {"isEnabled", true}, {"isLeapMonth", false},
                              {"kind", "lunarRecurring"}, {"leadDays", 3}, {"leapFallback", "sameDayInNormalMonth"},
                              {"lunarDay", 15}, {"lunarMonth", 8}, {"shortMonthFallback", "lastDayOfMonth"},
                              {"title", "Grandmother's birthday"}, {"triggerTimeMinutes", 540},
                              {"updatedAt", "2025-02-20T23:04:51Z"}, {"usesLunarCalendar", true}}));
    EXPECT_EQ(document["formatVersion"], 1);
    // Keys in ascending order in the text itself, one member per line.
    EXPECT_LT(bytes.find("\"events\""), bytes.find("\"exportedAt\""));
    EXPECT_LT(bytes.find("\"exportedAt\""), bytes.find("\"formatVersion\""));
    EXPECT_LT(bytes.find("\"excludedDates\""), bytes.find("\"id\""));
    EXPECT_EQ(bytes.find("null"), std::string::npos);
    EXPECT_NE(bytes.find("\n    {"), std::string::npos);
}

TEST(DataArchive, WritesTextOutsideAsciiAsItsCharacters)
{
    EventItem item = dentist();
    item.title = "端午 🎉";
    const std::string bytes = *DataArchive::encode(DataArchive::exportArchive({item}, {}, "x", {}));
    EXPECT_NE(bytes.find("端午 🎉"), std::string::npos);
    EXPECT_EQ(bytes.find("\\u"), std::string::npos);
}

TEST(DataArchive, LeavesOutSystemEventsAndKeepsEveryReminder)
{
    EventItem mirrored = dentist();
    mirrored.id = QUuid::createUuid();
    mirrored.source = EventItem::Source::system;
    ReminderRule off = grandmother();
    off.isEnabled = false;
    const auto archive = DataArchive::exportArchive({mirrored, dentist()}, {off}, "now", {});
    ASSERT_EQ(archive.events.size(), 1U);
    EXPECT_EQ(archive.events[0].id, eventID);
    EXPECT_FALSE(archive.events[0].updatedAt);
    ASSERT_EQ(archive.reminders.size(), 1U);
    EXPECT_FALSE(archive.reminders[0].isEnabled);
    const auto empty = DataArchive::exportArchive({}, {}, "now", {});
    EXPECT_EQ(Json::parse(*DataArchive::encode(empty))["events"], Json::array());
}

TEST(DataArchive, WritesOptionalFieldsOnlyWithAValue)
{
    EventItem item = dentist();
    item.alarmOffsetMinutes = 0;
    item.location = "";
    item.excludedDates.clear();
    item.repeatUntil.reset();
    item.category = EventItem::Category::other;
    const Json record = DataArchive::toJson(DataArchive::EventRecord(item));
    EXPECT_EQ(record["alarmOffsetMinutes"], 0);
    EXPECT_EQ(record["location"], "");
    EXPECT_EQ(record["category"], "other");
    for (const char* key : {"excludedDates", "repeatUntil", "url", "notes", "updatedAt"})
        EXPECT_FALSE(record.contains(key)) << key;
    item.alarmOffsetMinutes.reset();
    EXPECT_FALSE(DataArchive::toJson(DataArchive::EventRecord(item)).contains("alarmOffsetMinutes"));
}

TEST(DataArchive, StampsAreUtcToTheWholeSecond)
{
    struct StampCase {
        DataArchive::Instant instant;
        const char* text;
    };
    const StampCase cases[] = {
        {1742005845, "2025-03-15T02:30:45Z"},   // 11:30:45.9 in a zone nine hours ahead, cut to the second
        {0, "1970-01-01T00:00:00Z"},
        {-1, "1969-12-31T23:59:59Z"},
        {4102444799, "2099-12-31T23:59:59Z"},
        {std::numeric_limits<std::int64_t>::max(), "9999-12-31T23:59:59Z"},
        {std::numeric_limits<std::int64_t>::min(), "0000-01-01T00:00:00Z"},
    };
    for (const StampCase& c : cases)
        EXPECT_EQ(DataArchive::stampText(c.instant), c.text) << c.instant;
    EXPECT_FALSE(DataArchive::stamp(std::nullopt));
    EXPECT_EQ(DataArchive::stamp(0), "1970-01-01T00:00:00Z");
}

TEST(DataArchive, SuggestsAFileNameOfTheDay)
{
    EXPECT_EQ(DataArchive::suggestedFileName({2025, 3, 5}), "Veltrane-20250305.json");
    EXPECT_EQ(DataArchive::suggestedFileName({2030, 1, 9}), "Veltrane-20300109.json");
}

TEST(DataArchive, ReadsUuidTextStrictlyInEitherCase)
{
    EXPECT_EQ(DataArchive::uuidText(eventID), "5B2E7C1A-0F3D-4E6B-9A8C-1D2E3F4A5B6C");
    EXPECT_EQ(DataArchive::readUUID("5b2e7c1a-0f3d-4e6b-9a8c-1d2e3f4a5b6c"), eventID);
    for (const char* bad : {"{5B2E7C1A-0F3D-4E6B-9A8C-1D2E3F4A5B6C}", "5B2E7C1A0F3D4E6B9A8C1D2E3F4A5B6C", "",
                            "5B2E7C1A-0F3D-4E6B-9A8C-1D2E3F4A5B6G", "5B2E7C1A-0F3D-4E6B-9A8C1-D2E3F4A5B6C"})
        EXPECT_FALSE(DataArchive::readUUID(bad)) << bad;
    EXPECT_EQ(DataArchive::readUUID("00000000-0000-0000-0000-000000000000"), QUuid());
}

TEST(DataArchive, DateCheck)
{
    struct DateCase {
        const char* text;
        bool valid;
    };
    const DateCase cases[] = {
        {"2024-02-31", false}, {"2027-02-30", false}, {"2027-02-29", false}, {"2024-02-29", true},
        {"2027-04-31", false}, {"2027-03-31", true}, {"2024-3-5", true},  {"2024-03-05T10", false}, {"2024-03-05-x", true},
        {"1900-12-31", false}, {"2024-13-01", false}, {"1901-01-01", true},  {"2100-12-31", true},
        {"2101-01-01", false}, {"2024-00-10", false}, {"2024-01-32", false}, {"2025-03", false},
        {" 2024-03-05", false}, {"2024--03--05", true}, {"", false},         {"+2024-03-05", false},
        {"99999999999999999999-01-01", false},
    };
    for (const DateCase& c : cases)
        EXPECT_EQ(DataArchive::isValidDate(c.text), c.valid) << c.text;
}

TEST(DataArchive, ConvertsRecordsBackWithTheirTolerances)
{
    EXPECT_EQ(DataArchive::item(DataArchive::EventRecord(dentist())), dentist());
    EXPECT_EQ(DataArchive::rule(DataArchive::ReminderRecord(grandmother())), grandmother());

    struct ItemCase {
        const char* name;
        std::function<void(DataArchive::EventRecord&)> edit;
        std::function<bool(const std::optional<EventItem>&)> holds;
    };
    const ItemCase cases[] = {
        {"loose start", [](auto& r) { r.start = "2025-3-5"; }, [](const auto& i) { return i && i->start == CivilDate{2025, 3, 5}; }},
        {"start without day", [](auto& r) { r.start = "2025-03"; }, [](const auto& i) { return !i; }},
        {"end not a date", [](auto& r) { r.end = "soon"; }, [](const auto& i) { return !i; }},
        {"repeat in other case", [](auto& r) { r.recurrence = "Weekly"; }, [](const auto& i) { return !i; }},
        {"no category", [](auto& r) { r.category.reset(); },
         [](const auto& i) { return i && i->category == EventItem::Category::personal; }},
        {"foreign category", [](auto& r) { r.category = "leisure"; },
         [](const auto& i) { return i && i->category == EventItem::Category::personal; }},
        {"space after comma", [](auto& r) { r.excludedDates = "2025-05-14, 2025-06-14,2025-07-14"; },
         [](const auto& i) {
             return i && i->excludedDates == std::set<CivilDate>{{2025, 5, 14}, {2025, 7, 14}};
         }},
        {"repeat end not a date", [](auto& r) { r.repeatUntil = "never"; }, [](const auto& i) { return i && !i->repeatUntil; }},
        {"always local", [](auto&) {}, [](const auto& i) { return i && i->source == EventItem::Source::local; }},
    };
    for (const ItemCase& c : cases) {
        DataArchive::EventRecord record(dentist());
        c.edit(record);
        EXPECT_TRUE(c.holds(DataArchive::item(record))) << c.name;
    }
    DataArchive::ReminderRecord foreign(grandmother());
    foreign.leapFallback = "nearest";
    EXPECT_FALSE(DataArchive::rule(foreign));
    DataArchive::ReminderRecord anchorless(grandmother());
    anchorless.gregorianAnchor = "someday";
    ASSERT_TRUE(DataArchive::rule(anchorless));
    EXPECT_FALSE(DataArchive::rule(anchorless)->gregorianAnchor);
}

TEST(DataArchive, EventRecordCheck)
{
    struct CheckCase {
        const char* name;
        std::function<void(DataArchive::EventRecord&)> edit;
        bool valid;
    };
    const CheckCase cases[] = {
        {"as exported", [](auto&) {}, true},
        {"empty title", [](auto& r) { r.title.clear(); }, false},
        {"title of spaces", [](auto& r) { r.title = "   "; }, false},
        {"title of ideographic spaces and a tab", [](auto& r) { r.title = "\u3000\t\u3000"; }, false},
        {"start on 30 February", [](auto& r) { r.start = "2027-02-30"; }, false},
        {"end on 31 February", [](auto& r) { r.end = "2027-02-31"; }, false},
        {"repeat end on 31 April", [](auto& r) { r.repeatUntil = "2027-04-31"; }, false},
        {"excluded 29 February 2027", [](auto& r) { r.excludedDates = "2027-02-29"; }, false},
        {"title of 200", [](auto& r) { r.title = std::string(200, 'a'); }, true},
        {"title of 201", [](auto& r) { r.title = std::string(201, 'a'); }, false},
        {"200 emoji",
         [](auto& r) {
             r.title.clear();
             for (int i = 0; i < 200; ++i)
                 r.title += "👨‍👩‍👧";
         },
         true},
        {"201 emoji",
         [](auto& r) {
             r.title.clear();
             for (int i = 0; i < 201; ++i)
                 r.title += "👨‍👩‍👧";
         },
         false},
        {"start minutes 1440", [](auto& r) { r.startMinutes = 1440; }, false},
        {"start minutes -1", [](auto& r) { r.startMinutes = -1; }, false},
        {"end minutes 1440", [](auto& r) { r.endMinutes = 1440; }, false},
        {"start out of range", [](auto& r) { r.start = "1900-01-01"; }, false},
        {"end out of range", [](auto& r) { r.end = "2024-13-01"; }, false},
        {"empty zone", [](auto& r) { r.timeZoneID.clear(); }, false},
        {"unknown zone", [](auto& r) { r.timeZoneID = "Mars/Olympus"; }, false},
        {"New York", [](auto& r) { r.timeZoneID = "America/New_York"; }, true},
        {"repeat in other case", [](auto& r) { r.recurrence = "Weekly"; }, false},
        {"custom repeat", [](auto& r) { r.recurrence = "custom"; }, true},
        {"repeat end out of range", [](auto& r) { r.repeatUntil = "2101-01-01"; }, false},
        {"commas only", [](auto& r) { r.excludedDates = ",,,"; }, true},
        {"empty excluded", [](auto& r) { r.excludedDates = ""; }, true},
        {"space after comma", [](auto& r) { r.excludedDates = "2025-05-14, 2025-06-14"; }, false},
        {"5000 excluded",
         [](auto& r) {
             std::string days;
             for (int i = 0; i < 5000; ++i)
                 days += "2025-05-14,";
             r.excludedDates = days;
         },
         true},
        {"5001 excluded",
         [](auto& r) {
             std::string days;
             for (int i = 0; i < 5001; ++i)
                 days += "2025-05-14,";
             r.excludedDates = days;
         },
         false},
        {"end before start", [](auto& r) { r.end = "2020-01-01"; }, true},
        {"foreign category", [](auto& r) { r.category = "leisure"; }, true},
    };
    for (const CheckCase& c : cases) {
        DataArchive::EventRecord record(dentist());
        c.edit(record);
        EXPECT_EQ(record.isValid(), c.valid) << c.name;
    }
}

TEST(DataArchive, ReminderRecordCheck)
{
    struct CheckCase {
        const char* name;
        std::function<void(DataArchive::ReminderRecord&)> edit;
        bool valid;
    };
    const CheckCase cases[] = {
        {"as exported", [](auto&) {}, true},
        {"empty title", [](auto& r) { r.title.clear(); }, false},
        {"title of 60", [](auto& r) { r.title = std::string(60, 'b'); }, true},
        {"title of 61", [](auto& r) { r.title = std::string(61, 'b'); }, false},
        {"unknown kind", [](auto& r) { r.kind = "Birthday"; }, false},
        {"unknown leap fallback", [](auto& r) { r.leapFallback = "skip"; }, false},
        {"unknown short month fallback", [](auto& r) { r.shortMonthFallback = "firstDay"; }, false},
        {"lead days 365", [](auto& r) { r.leadDays = 365; }, true},
        {"lead days 366", [](auto& r) { r.leadDays = 366; }, false},
        {"lead days -1", [](auto& r) { r.leadDays = -1; }, false},
        {"trigger 1440", [](auto& r) { r.triggerTimeMinutes = 1440; }, false},
        {"lunar without day", [](auto& r) { r.lunarDay.reset(); }, false},
        {"lunar day 31", [](auto& r) { r.lunarDay = 31; }, false},
        {"lunar month 13", [](auto& r) { r.lunarMonth = 13; }, false},
        {"civil with month 13",
         [](auto& r) {
             r.usesLunarCalendar = false;
             r.lunarMonth = 13;
         },
         true},
        {"anchor out of range", [](auto& r) { r.gregorianAnchor = "1899-01-01"; }, false},
        {"anchor in range", [](auto& r) { r.gregorianAnchor = "2026-02-17"; }, true},
        {"anchor on 30 February", [](auto& r) { r.gregorianAnchor = "2027-02-30"; }, false},
        {"title of spaces", [](auto& r) { r.title = "  "; }, false},
    };
    for (const CheckCase& c : cases) {
        DataArchive::ReminderRecord record(grandmother());
        c.edit(record);
        EXPECT_EQ(record.isValid(), c.valid) << c.name;
    }
}

TEST(DataArchive, DecodingRefusesWholeFiles)
{
    using Case = DataArchive::ImportError::Case;
    Json sixThousand = Json::array();
    for (int i = 0; i < 6000; ++i)
        sixThousand.push_back(eventJson(i));
    Json fiveThousandOne = Json::array();
    for (int i = 0; i < 5001; ++i)
        fiveThousandOne.push_back(eventJson(i % 3));
    struct RefusalCase {
        const char* name;
        std::string bytes;
        DataArchive::ImportError expected;
    };
    const auto edited = [](const std::function<void(Json&)>& edit) {
        Json document = workedJson();
        edit(document);
        return text(document);
    };
    const std::string whole = text(workedJson());
    const RefusalCase cases[] = {
        {"not JSON", "Dentist on Friday", DataArchive::ImportError::notReadable()},
        {"truncated", whole.substr(0, whole.size() / 2), DataArchive::ImportError::notReadable()},
        {"empty file", "", DataArchive::ImportError::notReadable()},
        {"an array", "[]", DataArchive::ImportError::notReadable()},
        {"no exportedAt", edited([](Json& d) { d.erase("exportedAt"); }), DataArchive::ImportError::notReadable()},
        {"no reminders", edited([](Json& d) { d.erase("reminders"); }), DataArchive::ImportError::notReadable()},
        {"events an object", edited([](Json& d) { d["events"] = Json::object(); }), DataArchive::ImportError::notReadable()},
        {"an event without title", edited([](Json& d) { d["events"][0].erase("title"); }), DataArchive::ImportError::notReadable()},
        {"a null title", edited([](Json& d) { d["events"][0]["title"] = nullptr; }), DataArchive::ImportError::notReadable()},
        {"an id that is not UUID text", edited([](Json& d) { d["events"][0]["id"] = "dentist"; }),
         DataArchive::ImportError::notReadable()},
        {"minutes as text", edited([](Json& d) { d["events"][0]["startMinutes"] = "570"; }), DataArchive::ImportError::notReadable()},
        {"flag as number", edited([](Json& d) { d["reminders"][0]["isEnabled"] = 1; }), DataArchive::ImportError::notReadable()},
        {"minutes with a fraction", edited([](Json& d) { d["events"][0]["startMinutes"] = 570.5; }),
         DataArchive::ImportError::notReadable()},
        {"lead days past 64 bits", edited([](Json& d) { d["reminders"][0]["leadDays"] = 9223372036854775808ULL; }),
         DataArchive::ImportError::notReadable()},
        {"alarm past any integer", edited([](Json& d) { d["events"][0]["alarmOffsetMinutes"] = 1e30; }),
         DataArchive::ImportError::notReadable()},
        {"version with a fraction", edited([](Json& d) { d["formatVersion"] = 1.5; }), DataArchive::ImportError::notReadable()},
        {"optional text as number", edited([](Json& d) { d["events"][0]["notes"] = 3; }), DataArchive::ImportError::notReadable()},
        {"nested too deep", std::string(100000, '['), DataArchive::ImportError::notReadable()},
        {"version from the future", edited([](Json& d) { d["formatVersion"] = 2; }), DataArchive::ImportError::newerFormat(2)},
        {"version 7 with 6000 records", text(Json{{"events", sixThousand}, {"exportedAt", "x"}, {"formatVersion", 7}, {"reminders", Json::array()}}),
         DataArchive::ImportError::newerFormat(7)},
        {"6000 records", text(documentWith(sixThousand)), DataArchive::ImportError::tooManyEntries(6000)},
        {"5001 records, mostly duplicates", text(documentWith(fiveThousandOne)), DataArchive::ImportError::tooManyEntries(5001)},
        {"no records", text(documentWith(Json::array())), DataArchive::ImportError::empty()},
        {"no valid record", edited([](Json& d) {
             d["events"][0]["startMinutes"] = 1440;
             d["reminders"][0]["leadDays"] = 400;
         }),
         DataArchive::ImportError::empty()},
    };
    for (const RefusalCase& c : cases)
        EXPECT_EQ(errorOf(DataArchive::decode(c.bytes)), c.expected) << c.name;
    EXPECT_EQ(DataArchive::ImportError::newerFormat(2).limit, 1);
    EXPECT_EQ(DataArchive::ImportError::tooManyEntries(6000).limit, 5000);
    EXPECT_EQ(DataArchive::decode("{}").index(), 1U);
    EXPECT_EQ(errorOf(DataArchive::decode("{}")).which, Case::notReadable);
}

TEST(DataArchive, DecodingCountsRecordsBeforeBuildingAny)
{
    // Nearly 8 MiB of empty records: millions of them, refused by their count after a pass that
    // builds none of them.
    const auto manyEmpty = [](const std::string& header) {
        std::string bytes = "{" + header + "\"events\":[";
        constexpr int records = 2'790'000;
        bytes.reserve(bytes.size() + records * 3 + 40);
        for (int i = 0; i < records; ++i)
            bytes += i == 0 ? "{}" : ",{}";
        bytes += "],\"reminders\":[]}";
        return bytes;
    };
    struct CountCase {
        const char* name;
        std::string bytes;
        DataArchive::ImportError expected;
    };
    const CountCase cases[] = {
        {"empty records", manyEmpty(R"("exportedAt":"x","formatVersion":1,)"), DataArchive::ImportError::tooManyEntries(2'790'000)},
        {"from a newer format", manyEmpty(R"("exportedAt":"x","formatVersion":3,)"), DataArchive::ImportError::newerFormat(3)},
        {"without exportedAt", manyEmpty(R"("formatVersion":1,)"), DataArchive::ImportError::notReadable()},
        {"version as text", manyEmpty(R"("exportedAt":"x","formatVersion":"1",)"), DataArchive::ImportError::notReadable()},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_LE(c.bytes.size(), static_cast<std::size_t>(DataArchive::maxBytes));
        const std::size_t before = TestSupport::peakResidentBytes();
        EXPECT_EQ(errorOf(DataArchive::decode(c.bytes)), c.expected);
        if (before > 0) {
            EXPECT_LT(TestSupport::peakResidentBytes(), before + 64u * 1024 * 1024);
        }
    }
}

TEST(DataArchive, DecodingTestsTheSizeBeforeAnything)
{
    // Exactly the limit is parsed: a valid archive padded with spaces to 8 MiB.
    std::string exact = text(workedJson());
    exact.resize(static_cast<std::size_t>(DataArchive::maxBytes), ' ');
    EXPECT_EQ(archiveOf(DataArchive::decode(exact)).events.size(), 1U);
    std::string over = exact + " ";
    EXPECT_EQ(errorOf(DataArchive::decode(over)), DataArchive::ImportError::tooLarge(8'388'609));
    EXPECT_EQ(errorOf(DataArchive::decode(std::string(8'388'609, 'x'))).limit, 8'388'608);
}

TEST(DataArchive, DecodingReadsWhatItMay)
{
    Json fiveThousand = Json::array();
    for (int i = 0; i < 5000; ++i)
        fiveThousand.push_back(eventJson(i));
    EXPECT_EQ(archiveOf(DataArchive::decode(text(documentWith(fiveThousand)))).events.size(), 5000U);

    Json document = workedJson();
    document["formatVersion"] = 0;
    document["extra"] = "ignored";
    document["events"][0]["colour"] = "red";
    document["events"][0]["notes"] = nullptr;
    document["events"][0]["startMinutes"] = 570.0;   // an integer written as a float
    document["events"][0]["id"] = "5b2e7c1a-0f3d-4e6b-9a8c-1d2e3f4a5b6c";
    const auto archive = archiveOf(DataArchive::decode(text(document)));
    EXPECT_EQ(archive.formatVersion, 0);
    EXPECT_EQ(archive.exportedAt, "2025-03-15T02:30:00Z");
    ASSERT_EQ(archive.events.size(), 1U);
    EXPECT_EQ(archive.events[0].id, eventID);
    EXPECT_EQ(archive.events[0].startMinutes, 570);
    EXPECT_FALSE(archive.events[0].notes);

    // Only a reminder, no events.
    Json onlyReminder = workedJson();
    onlyReminder["events"] = Json::array();
    EXPECT_EQ(archiveOf(DataArchive::decode(text(onlyReminder))).reminders.size(), 1U);

    // The round trip of the worked example.
    EXPECT_EQ(archiveOf(DataArchive::decode(*DataArchive::encode(workedExample()))), workedExample());
}

TEST(DataArchive, DecodingCutsTitlesBeforeTheCheck)
{
    Json document = workedJson();
    std::string longTitle;
    for (int i = 0; i < 250; ++i)
        longTitle += i % 2 == 0 ? "🇹🇼" : "é";   // a flag of two code points, e with a combining accent
    document["events"][0]["title"] = longTitle;
    document["reminders"][0]["title"] = std::string(70, 'r');
    const auto archive = archiveOf(DataArchive::decode(text(document)));
    ASSERT_EQ(archive.events.size(), 1U);
    std::string expected;
    for (int i = 0; i < 200; ++i)
        expected += i % 2 == 0 ? "🇹🇼" : "é";
    EXPECT_EQ(archive.events[0].title, expected);
    EXPECT_EQ(archive.reminders[0].title, std::string(60, 'r'));

    Json emptyTitle = workedJson();
    emptyTitle["events"][0]["title"] = "";
    EXPECT_TRUE(archiveOf(DataArchive::decode(text(emptyTitle))).events.empty());
}

TEST(DataArchive, DuplicateIdsMerge)
{
    const auto record = [](int content, std::optional<std::string> stamp) {
        DataArchive::EventRecord r(dentist());
        r.title = "v" + std::to_string(content);
        r.updatedAt = std::move(stamp);
        return r;
    };
    DataArchive::EventRecord other(dentist());
    other.id = QUuid::createUuid();
    struct MergeCase {
        const char* name;
        std::vector<DataArchive::EventRecord> records;
        std::vector<std::string> titles;
    };
    const MergeCase cases[] = {
        {"newer second", {record(1, "2025-05-01T10:00:00Z"), other, record(2, "2025-06-01T10:00:00Z")}, {"v2", "Dentist"}},
        {"newer first", {record(1, "2025-06-01T10:00:00Z"), other, record(2, "2025-05-01T10:00:00Z")}, {"v1", "Dentist"}},
        {"equal stamps: the later", {record(1, "2025-06-01T10:00:00Z"), record(2, "2025-06-01T10:00:00Z")}, {"v2"}},
        {"stamp beats none", {record(1, "2025-06-01T10:00:00Z"), record(2, std::nullopt)}, {"v1"}},
        {"none then stamp", {record(1, std::nullopt), record(2, "2025-01-01T00:00:00Z")}, {"v2"}},
        {"two without: the later", {record(1, std::nullopt), record(2, std::nullopt)}, {"v2"}},
    };
    for (const MergeCase& c : cases) {
        std::vector<std::string> titles;
        for (const auto& kept : DataArchive::collapseDuplicates(c.records))
            titles.push_back(kept.title);
        EXPECT_EQ(titles, c.titles) << c.name;
    }

    // Decoding merges within each list only: an event and a reminder may share an id.
    Json document = workedJson();
    document["reminders"][0]["id"] = document["events"][0]["id"];
    Json twin = document["events"][0];
    twin["title"] = "Dentist again";
    twin["updatedAt"] = "2025-04-01T00:00:00Z";
    document["events"].push_back(twin);
    const auto archive = archiveOf(DataArchive::decode(text(document)));
    ASSERT_EQ(archive.events.size(), 1U);
    EXPECT_EQ(archive.events[0].title, "Dentist again");
    EXPECT_EQ(archive.reminders.size(), 1U);
}

TEST(DataArchive, PlanDecidesPerRecord)
{
    using D = DataArchive::Disposition;
    const std::string may = "2025-05-01T10:00:00Z";
    const std::string june = "2025-06-01T10:00:00Z";
    struct PlanCase {
        const char* name;
        std::optional<std::string> fileStamp;
        std::optional<std::optional<std::string>> local;   // none: no local record
        D expected;
    };
    const PlanCase cases[] = {
        {"no local record", june, std::nullopt, D::created},
        {"no local record, no stamp", std::nullopt, std::nullopt, D::created},
        {"local older", june, may, D::updated},
        {"equal", june, june, D::skippedOlder},
        {"local newer", may, june, D::skippedOlder},
        {"file without stamp", std::nullopt, may, D::skippedOlder},
        {"local without stamp", june, std::optional<std::string>(), D::skippedOlder},
    };
    for (const PlanCase& c : cases) {
        DataArchive::Archive archive = workedExample();
        archive.events[0].updatedAt = c.fileStamp;
        DataArchive::ExistingStamps events;
        if (c.local)
            events.emplace(eventID, *c.local);
        // The reminder is looked up in its own map: an event of its id does not count.
        DataArchive::ExistingStamps reminders;
        events.emplace(reminderID, june);
        const auto plan = DataArchive::plan(archive, events, reminders);
        ASSERT_EQ(plan.events.size(), 1U);
        EXPECT_EQ(plan.events[0].second, c.expected) << c.name;
        EXPECT_EQ(plan.reminders[0].second, D::created) << c.name;
    }
}

TEST(DataArchive, PlanCounts)
{
    using D = DataArchive::Disposition;
    DataArchive::Plan plan;
    for (int i = 0; i < 3; ++i)
        plan.events.emplace_back(QUuid::createUuid(), D::created);
    plan.reminders = {{QUuid::createUuid(), D::created}, {QUuid::createUuid(), D::skippedOlder}, {QUuid::createUuid(), D::skippedOlder}};
    EXPECT_EQ(plan.count(D::created), 4);
    EXPECT_EQ(plan.count(D::updated), 0);
    EXPECT_EQ(plan.count(D::skippedOlder), 2);
    EXPECT_EQ(plan.total(), 6);
    for (const D d : {D::created, D::updated, D::skippedOlder})
        EXPECT_EQ(DataArchive::dispositionFromRawValue(DataArchive::rawValue(d)), d);
    EXPECT_FALSE(DataArchive::dispositionFromRawValue("Created"));
}

} // namespace

#include "Holidays/HolidayData.h"

#include "Holidays/BoundedJson.h"
#include "Holidays/BundledHolidayDocument.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

using namespace VeltraneUI;
using nlohmann::json;

namespace {

json dataItem(std::string kind, std::string from, std::string to, std::string key = "new_year")
{
    return {{"k", kind}, {"from", from}, {"to", to}, {"key", key}, {"name", {{"en", "New Year"}}}};
}

// A sound document with one CN year holding `items`.
json document(json items = json::array({dataItem("off", "2026-01-01", "2026-01-03")}), std::string region = "CN",
              std::string year = "2026")
{
    json source = {{"title", {{"en", "Notice"}}}, {"url", "https://example.org/"}, {"published_on", "2025-11-04"}};
    return {{"schema", 1},
            {"version", 3},
            {"generated_at", "2026-10-26T00:00:00Z"},
            {"coverage", {{"from", 2026}}},
            {"regions", {{region, {{"years", {{year, {{"rev", 1}, {"source", source}, {"items", items}}}}}}}}}};
}

// The validation problems of the schedules in `doc`, read without the decoder's own validation.
std::vector<std::string> problems(const json& doc)
{
    HolidayData data = HolidayData::empty();
    for (const auto& [code, region] : doc["regions"].items()) {
        HolidayData::RegionYears years;
        for (const auto& [key, year] : region["years"].items()) {
            HolidayData::Year entry;
            for (const json& i : year["items"])
                entry.items.push_back({.k = i["k"], .from = i["from"], .to = i["to"], .key = i["key"],
                                       .name = i["name"].get<HolidayData::LocalizedText>(), .substitute = {},
                                       .forKey = {}});
            years.years.emplace(key, entry);
        }
        data.regions.emplace(code, years);
    }
    return data.validate();
}

} // namespace

TEST(HolidayData, bundledDocumentDecodesWithoutProblems)
{
    const auto decoded = HolidayData::decode(bundledHolidayDocument());
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->validate(), std::vector<std::string>{});
    EXPECT_EQ(decoded->schema, 1);
    EXPECT_EQ(decoded->version, HolidayData::bundledVersion);
    EXPECT_EQ(decoded->version, 2);
    EXPECT_EQ(decoded->generatedAt, "2026-10-26T00:00:00Z");
    EXPECT_EQ(decoded->coverage.from, 2026);
    EXPECT_EQ(HolidayData::bundled(), *decoded);

    struct Case {
        std::string region;
        std::string year;
        std::size_t items;
        std::int64_t rev;
    };
    const Case cases[] = {
        {"CN", "2026", 13, 1}, {"HK", "2026", 17, 1}, {"HK", "2027", 17, 1}, {"JP", "2026", 18, 1},
        {"JP", "2027", 17, 1}, {"KR", "2026", 18, 2}, {"KR", "2027", 20, 2}, {"SG", "2026", 14, 1},
        {"SG", "2027", 12, 1}, {"TW", "2026", 22, 1}, {"TW", "2027", 24, 1},
    };
    std::size_t total = 0;
    std::size_t yearCount = 0;
    for (const auto& [code, region] : decoded->regions)
        yearCount += region.years.size();
    EXPECT_EQ(decoded->regions.size(), 6u);
    EXPECT_EQ(yearCount, 11u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.region + " " + c.year);
        const HolidayData::Year& year = decoded->regions.at(c.region).years.at(c.year);
        EXPECT_EQ(year.items.size(), c.items);
        EXPECT_EQ(year.rev, c.rev);
        EXPECT_EQ(year.source.checkedAt, "2026-10-26");
        EXPECT_EQ(year.source.title.size(), 5u);
        EXPECT_TRUE(year.source.url.starts_with("https://"));
        total += year.items.size();
        for (const HolidayData::Item& i : year.items) {
            EXPECT_EQ(i.name.size(), 5u) << i.key;
            EXPECT_NE(i.substitute, std::optional(false)) << i.key;
        }
    }
    EXPECT_EQ(total, 192u);

    // The two typographic apostrophes, against the plain one elsewhere.
    EXPECT_EQ(decoded->regions.at("HK").years.at("2026").items[1].name.at("en"), "Lunar New Year\u2019s Day");
    EXPECT_EQ(decoded->regions.at("HK").years.at("2027").items[1].name.at("en"), "Lunar New Year's Day");
    EXPECT_EQ(decoded->regions.at("SG").years.at("2026").items[0].name.at("en"), "New Year\u2019s Day");
    EXPECT_EQ(decoded->regions.at("SG").years.at("2026").items[0].name.at("en"), "New Year\u2019s Day");
    EXPECT_EQ(decoded->regions.at("JP").years.at("2026").source.publishedOn, std::nullopt);
    EXPECT_EQ(decoded->regions.at("SG").years.at("2027").source.publishedOn, "2026-07-03");
    EXPECT_EQ(decoded->regions.at("SG").years.at("2027").source.title.at("en"),
              "Ministry of Manpower: Public holidays (data.gov.sg)");

    // Only CN carries make-up workdays: six single weekend days.
    int workdays = 0;
    for (const auto& [code, region] : decoded->regions)
        for (const auto& [key, year] : region.years)
            for (const HolidayData::Item& i : year.items)
                if (i.k == "work") {
                    EXPECT_EQ(code, "CN");
                    EXPECT_EQ(i.from, i.to);
                    ++workdays;
                }
    EXPECT_EQ(workdays, 6);
}

TEST(HolidayData, encodingRoundTrips)
{
    const HolidayData& bundled = HolidayData::bundled();
    const json encoded = bundled.encoded();
    EXPECT_EQ(HolidayData::decode(encoded.dump()), bundled);
    // Absent optional members are left out, never written as null.
    const json& jp = encoded["regions"]["JP"]["years"]["2026"];
    EXPECT_FALSE(jp["source"].contains("published_on"));
    EXPECT_FALSE(jp["items"][0].contains("for"));
    EXPECT_FALSE(jp["items"][0].contains("substitute"));
}

TEST(HolidayData, decodingAcceptsAndRejects)
{
    struct Case {
        std::string name;
        std::function<void(json&)> change;
        bool decodes;
    };
    const Case cases[] = {
        {"sound", [](json&) {}, true},
        {"nullPublishedOn", [](json& d) { d["regions"]["CN"]["years"]["2026"]["source"]["published_on"] = nullptr; }, true},
        {"nullOptionalItemMembers",
         [](json& d) {
             auto& i = d["regions"]["CN"]["years"]["2026"]["items"][0];
             i["substitute"] = nullptr;
             i["for"] = nullptr;
         },
         true},
        {"schema2", [](json& d) { d["schema"] = 2; }, false},
        {"versionAsText", [](json& d) { d["version"] = "2"; }, false},
        {"versionAsFraction", [](json& d) { d["version"] = 2.5; }, false},
        {"emptyRegions", [](json& d) { d["regions"] = json::object(); }, true},
        {"extraMembers", [](json& d) { d["regions"]["CN"]["years"]["2026"]["items"][0]["comment"] = "x"; }, true},
        {"unknownRegionKey", [](json& d) { d["regions"]["XX"] = d["regions"]["CN"]; }, true},
        {"missingGeneratedAt", [](json& d) { d.erase("generated_at"); }, false},
        {"nullCoverage", [](json& d) { d["coverage"] = nullptr; }, false},
        {"camelCaseKey",
         [](json& d) {
             auto& s = d["regions"]["CN"]["years"]["2026"]["source"];
             s["publishedOn"] = s["published_on"];
             s.erase("published_on");
         },
         true},
        {"substituteAsText", [](json& d) { d["regions"]["CN"]["years"]["2026"]["items"][0]["substitute"] = "yes"; }, false},
        {"nameNotText", [](json& d) { d["regions"]["CN"]["years"]["2026"]["items"][0]["name"]["ja"] = 1; }, false},
        {"itemsNotArray", [](json& d) { d["regions"]["CN"]["years"]["2026"]["items"] = json::object(); }, false},
        {"validationProblem", [](json& d) { d["regions"]["CN"]["years"]["2026"]["items"][0]["key"] = "NewYear"; }, false},
        {"impossibleDate", [](json& d) { d["regions"]["CN"]["years"]["2026"]["items"][0]["to"] = "2026-02-30"; }, false},
        {"hugeYearKey", [](json& d) { d["regions"]["CN"]["years"]["99999999999"] = d["regions"]["CN"]["years"]["2026"]; }, false},
        {"hugeVersion", [](json& d) { d["version"] = 18446744073709551615ULL; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json d = document();
        c.change(d);
        EXPECT_EQ(HolidayData::decode(d.dump()).has_value(), c.decodes);
    }
    EXPECT_FALSE(HolidayData::decode("{"));
    EXPECT_FALSE(HolidayData::decode("[]"));
    EXPECT_FALSE(HolidayData::decode(""));
}

TEST(HolidayData, boundedParsing)
{
    // Deep nesting stops before the parser builds it.
    const std::string deep = std::string(BoundedJson::maxDepth + 1, '[') + std::string(BoundedJson::maxDepth + 1, ']');
    EXPECT_FALSE(BoundedJson::parse(deep));
    const std::string allowed = std::string(BoundedJson::maxDepth, '[') + std::string(BoundedJson::maxDepth, ']');
    EXPECT_TRUE(BoundedJson::parse(allowed));
    const std::string hostile = std::string(100000, '[');
    EXPECT_FALSE(HolidayData::decode(hostile));

    // A document padded past the size cap is refused, even though it is sound.
    std::string padded = document().dump();
    padded += std::string(BoundedJson::maxBytes - padded.size(), ' ');
    EXPECT_TRUE(HolidayData::decode(padded));
    padded += ' ';
    EXPECT_FALSE(HolidayData::decode(padded));
}

TEST(HolidayData, bundledFallbackIsTheEmptyDocument)
{
    const HolidayData empty = HolidayData::empty();
    EXPECT_EQ(empty.schema, 1);
    EXPECT_EQ(empty.version, 0);
    EXPECT_EQ(empty.generatedAt, "");
    EXPECT_EQ(empty.coverage.from, 2026);
    EXPECT_TRUE(empty.regions.empty());
}

TEST(HolidayData, civilDate)
{
    struct Case {
        std::string name;
        std::string text;
        std::optional<CivilDate> date;
    };
    const Case cases[] = {
        {"padded", "2026-01-04", CivilDate{2026, 1, 4}},
        {"unpadded", "2026-1-4", CivilDate{2026, 1, 4}},
        {"doubledHyphen", "2026--01-04", CivilDate{2026, 1, 4}},
        {"timePartSkipped", "2026-01-04-T10", CivilDate{2026, 1, 4}},
        {"month13", "2026-13-01", std::nullopt},
        {"month0", "2026-00-10", std::nullopt},
        {"day32", "2026-01-32", std::nullopt},
        {"twoPieces", "2026-01", std::nullopt},
        {"empty", "", std::nullopt},
        {"february30", "2026-02-30", std::nullopt},
        {"february29NotLeap", "2026-02-29", std::nullopt},
        {"february29Leap", "2028-02-29", CivilDate{2028, 2, 29}},
        {"year0", "0000-01-01", std::nullopt},
        {"year9999", "9999-12-31", CivilDate{9999, 12, 31}},
        {"year10000", "10000-01-01", std::nullopt},
        {"hugeYear", "99999999999999999999-01-01", std::nullopt},
        {"spaces", " 2026-01-04", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HolidayData::civilDate(c.text), c.date);
    }
}

TEST(HolidayData, spanDays)
{
    const auto week = HolidayData::spanDays({2026, 10, 1}, {2026, 10, 7});
    ASSERT_EQ(week.size(), 7u);
    EXPECT_EQ(week.front(), (CivilDate{2026, 10, 1}));
    EXPECT_EQ(week.back(), (CivilDate{2026, 10, 7}));
    EXPECT_TRUE(HolidayData::spanDays({2026, 10, 7}, {2026, 10, 1}).empty());
    EXPECT_EQ(HolidayData::spanDays({2026, 12, 30}, {2027, 1, 2}).size(), 4u);
    // 2026-01-01 + 399 days is 2027-02-04.
    EXPECT_EQ(HolidayData::spanDays({2026, 1, 1}, {2027, 2, 4}).size(), 400u);
    EXPECT_TRUE(HolidayData::spanDays({2026, 1, 1}, {2027, 2, 5}).empty());
}

TEST(HolidayData, validationProblems)
{
    const json sat3 = dataItem("work", "2026-01-03", "2026-01-03", "new_year_work");   // a Saturday
    struct Case {
        std::string name;
        json doc;
        std::vector<std::string> expected;
    };
    const Case cases[] = {
        {"yearKeyNotNumber", document(json::array({dataItem("off", "x", "y")}), "CN", "2026a"), {"CN 年份 2026a"}},
        {"noItems", document(json::array()), {"CN 2026 0 条"}},
        {"unreadableDate", document(json::array({dataItem("off", "2026-01", "2026-01-02")})), {"CN 2026 #0 日期"}},
        {"orderOnly", document(json::array({dataItem("off", "2026-10-07", "2026-10-01", "Bad")})), {"CN 2026 #0 先后"}},
        {"fifteenDays", document(json::array({dataItem("off", "2026-10-01", "2026-10-15")})), {}},
        {"sixteenDays", document(json::array({dataItem("off", "2026-10-01", "2026-10-16")})), {"CN 2026 #0 超过 15 天"}},
        {"windowEdges", document(json::array({dataItem("off", "2025-12-01", "2025-12-01"), dataItem("off", "2027-01-31", "2027-01-31", "x")})), {}},
        {"wideSpanInWindow",
         document(json::array({dataItem("off", "2025-12-01", "2027-01-31")})),
         {"CN 2026 #0 超过 15 天"}},
        {"beforeWindow", document(json::array({dataItem("off", "2025-11-30", "2025-11-30")})), {"CN 2026 #0 越出年度窗口"}},
        {"keys",
         document(json::array({dataItem("off", "2026-01-01", "2026-01-01", "_"),
                               dataItem("off", "2026-01-02", "2026-01-02", "newYear"),
                               dataItem("off", "2026-01-03", "2026-01-03", "day2"),
                               dataItem("off", "2026-01-04", "2026-01-04", ""),
                               dataItem("off", "2026-01-05", "2026-01-05", std::string(33, 'a')),
                               dataItem("off", "2026-01-06", "2026-01-06", std::string(32, 'a'))})),
         {"CN 2026 #1 键", "CN 2026 #2 键", "CN 2026 #3 键", "CN 2026 #4 键"}},
        {"overlap",
         document(json::array({dataItem("off", "2026-01-01", "2026-01-03"), dataItem("off", "2026-01-03", "2026-01-05")})),
         {"CN 2026 #1 区间重叠 2026-01-03"}},
        {"workOnWednesday",
         document(json::array({dataItem("work", "2026-01-07", "2026-01-07", "w")})),
         {"CN 2026 #0 补班不在周末"}},
        {"workInJapan",
         document(json::array({dataItem("work", "2026-01-03", "2026-01-03", "w")}), "JP"),
         {"JP 2026 #0 JP 无补班"}},
        {"workOverTwoDays",
         document(json::array({dataItem("work", "2026-01-03", "2026-01-04", "w")})),
         {"CN 2026 #0 补班多于一天"}},
        {"offAndWork",
         document(json::array({dataItem("off", "2026-01-01", "2026-01-03"), sat3})),
         {"CN 2026 2026-01-03 既休又班"}},
        {"otherKind", document(json::array({dataItem("holiday", "2026-01-01", "2026-01-01")})), {"CN 2026 #0 类型 holiday"}},
        {"impossibleDay", document(json::array({dataItem("off", "2026-02-28", "2026-02-30")})), {"CN 2026 #0 日期"}},
        {"yearKeyOutOfRange", document(json::array({dataItem("off", "x", "y")}), "CN", "10000"), {"CN 年份 10000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(problems(c.doc), c.expected);
    }
}

TEST(HolidayData, namesMustHaveText)
{
    struct Case {
        std::string name;
        json names;
        bool problem;
    };
    const Case cases[] = {
        {"twoSpaces", {{"en", "  "}}, true},
        {"ideographicSpaceAndTab", {{"en", "\u3000\t"}}, true},
        {"emptyMap", json::object(), true},
        {"onlyKorean", {{"en", ""}, {"ko", "설날"}}, false},
        {"lineBreakIsText", {{"en", "\n"}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        json i = dataItem("off", "2026-01-01", "2026-01-01");
        i["name"] = c.names;
        const auto found = problems(document(json::array({i})));
        EXPECT_EQ(found, c.problem ? std::vector<std::string>{"CN 2026 #0 无名称"} : std::vector<std::string>{});
    }
}

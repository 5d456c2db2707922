#include "Holidays/HolidayCalendar.h"

#include <gtest/gtest.h>

#include <string>

using namespace VeltraneUI;

namespace {

const HolidayCalendar& carried()
{
    static const HolidayCalendar calendar(HolidayData::bundled());
    return calendar;
}

HolidayData::Item item(std::string kind, std::string from, std::string to, std::string key,
                       std::string english, std::optional<std::string> forKey = std::nullopt)
{
    return {.k = kind, .from = from, .to = to, .key = key, .name = {{"en", english}}, .substitute = {}, .forKey = forKey};
}

HolidayData withYears(std::string region, std::map<std::string, std::vector<HolidayData::Item>> years)
{
    HolidayData data = HolidayData::empty();
    data.version = 5;
    for (auto& [key, items] : years)
        data.regions[region].years[key] = {.rev = 1, .source = {.title = {{"en", key}}, .url = "https://x/", .publishedOn = {}, .checkedAt = {}}, .items = items};
    return data;
}

} // namespace

TEST(HolidayCalendar, marksOfTheCarriedDocument)
{
    const HolidayCalendar& calendar = carried();
    EXPECT_EQ(calendar.version(), 2);
    EXPECT_EQ(calendar.coverageFrom(), 2026);

    // The national-day span: seven marks numbered 1 to 7.
    for (int day = 1; day <= 7; ++day) {
        SCOPED_TRACE(day);
        const auto mark = calendar.mark({2026, 10, day}, RegionCode::CN);
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->kind, HolidayMark::Kind::off);
        EXPECT_EQ(mark->key, "national_day");
        EXPECT_EQ(mark->dayIndex, day);
        EXPECT_EQ(mark->dayCount, 7);
    }
    EXPECT_FALSE(calendar.mark({2026, 10, 8}, RegionCode::CN));

    struct Case {
        std::string name;
        CivilDate date;
        RegionCode region;
        HolidayMark::Kind kind;
        std::string key;
        bool substitute;
        std::optional<std::string> forKey;
        std::optional<std::string> forNameEn;   // none: no forNames
    };
    const Case cases[] = {
        {"cnNewYearWork", {2026, 1, 4}, RegionCode::CN, HolidayMark::Kind::work, "new_year_work", false, "new_year",
         "New Year's Day"},
        {"cnSpringWork", {2026, 2, 28}, RegionCode::CN, HolidayMark::Kind::work, "spring_festival_work", false,
         "spring_festival", "Spring Festival"},
        {"hkChingMingNamesFrom2027", {2026, 4, 6}, RegionCode::HK, HolidayMark::Kind::off, "ching_ming_following",
         true, "ching_ming", "Ching Ming Festival"},
        {"hkBuddhaFrom2027", {2026, 5, 25}, RegionCode::HK, HolidayMark::Kind::off, "buddha_birthday_following", true,
         "buddha_birthday", "The Birthday of the Buddha"},
        {"twSubstituteNamesNothing", {2026, 2, 20}, RegionCode::TW, HolidayMark::Kind::off, "substitute_holiday", true,
         std::nullopt, std::nullopt},
        {"jpCitizensHoliday", {2026, 9, 22}, RegionCode::JP, HolidayMark::Kind::off, "national_holiday", false,
         std::nullopt, std::nullopt},
        {"krSubstitute", {2026, 3, 2}, RegionCode::KR, HolidayMark::Kind::off, "substitute_holiday", true,
         "independence_movement_day", "Independence Movement Day"},
        {"sgObserved", {2026, 8, 10}, RegionCode::SG, HolidayMark::Kind::off, "substitute_holiday", true,
         "national_day", "National Day"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto mark = calendar.mark(c.date, c.region);
        ASSERT_TRUE(mark);
        EXPECT_EQ(mark->kind, c.kind);
        EXPECT_EQ(mark->key, c.key);
        EXPECT_EQ(mark->substitute, c.substitute);
        EXPECT_EQ(mark->forKey, c.forKey);
        EXPECT_EQ(mark->dayIndex, std::nullopt);
        EXPECT_EQ(mark->dayCount, std::nullopt);
        EXPECT_EQ(mark->region, c.region);
        EXPECT_EQ(mark->forNames.has_value(), c.forNameEn.has_value());
        EXPECT_EQ(mark->forName(Language::en), c.forNameEn);
    }
    EXPECT_EQ(calendar.mark({2026, 1, 4}, RegionCode::CN)->source.publishedOn, "2025-11-04");
}

TEST(HolidayCalendar, statuses)
{
    const HolidayCalendar& calendar = carried();
    const auto hk2027 = calendar.status(2027, RegionCode::HK);
    ASSERT_EQ(hk2027.which, HolidayYearStatus::Case::published);
    EXPECT_EQ(hk2027.source->publishedOn, "2026-05-15");

    struct Case {
        std::string name;
        std::int64_t year;
        RegionCode region;
        HolidayYearStatus::Case status;
    };
    const Case cases[] = {
        {"cnBeforeCoverage", 2025, RegionCode::CN, HolidayYearStatus::Case::notCovered},
        {"cnNextYear", 2027, RegionCode::CN, HolidayYearStatus::Case::notYetAnnounced},
        {"cnPublished", 2026, RegionCode::CN, HolidayYearStatus::Case::published},
        {"macauUnsupported", 2026, RegionCode::MO, HolidayYearStatus::Case::unsupportedRegion},
        {"regionBeforeYear", 2020, RegionCode::US, HolidayYearStatus::Case::unsupportedRegion},
        {"twLater", 2028, RegionCode::TW, HolidayYearStatus::Case::notYetAnnounced},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(calendar.status(c.year, c.region).which, c.status);
    }
}

TEST(HolidayCalendar, unsupportedRegionsAndLookups)
{
    HolidayData data = withYears("MO", {{"2026", {item("off", "2026-01-01", "2026-01-01", "new_year", "New Year")}}});
    data.regions["XX"] = data.regions["MO"];
    const HolidayCalendar calendar(data);
    EXPECT_FALSE(calendar.mark({2026, 1, 1}, RegionCode::MO));
    EXPECT_FALSE(calendar.lookup(RegionCode::MO));
    EXPECT_FALSE(calendar.lookup(RegionCode::US));
    const auto sg = calendar.lookup(RegionCode::SG);
    ASSERT_TRUE(sg);
    EXPECT_FALSE(sg({2026, 1, 1}));

    const auto cn = carried().lookup(RegionCode::CN);
    ASSERT_TRUE(cn);
    EXPECT_EQ(cn({2026, 10, 1}), carried().mark({2026, 10, 1}, RegionCode::CN));
    EXPECT_FALSE(cn({2026, 10, 8}));
}

TEST(HolidayCalendar, buildingRules)
{
    // A "for" that names only make-up workdays finds no names; overlapping years: the later wins.
    const HolidayData data = withYears("CN", {
        {"2027", {item("off", "2026-12-31", "2027-01-01", "new_year", "New Year 2027")}},
        {"2026", {item("work", "2026-12-27", "2026-12-27", "extra_work", "Extra work"),
                  item("off", "2026-12-31", "2026-12-31", "year_end", "Year end"),
                  item("work", "2026-12-26", "2026-12-26", "make_up", "Make up", "extra_work")}},
    });
    const HolidayCalendar calendar(data);
    const auto makeUp = calendar.mark({2026, 12, 26}, RegionCode::CN);
    ASSERT_TRUE(makeUp);
    EXPECT_EQ(makeUp->forKey, "extra_work");
    EXPECT_EQ(makeUp->forNames, std::nullopt);
    const auto overlap = calendar.mark({2026, 12, 31}, RegionCode::CN);
    ASSERT_TRUE(overlap);
    EXPECT_EQ(overlap->key, "new_year");
    EXPECT_EQ(overlap->dayIndex, 1);
    EXPECT_EQ(overlap->source.titles.at("en"), "2027");
}

TEST(HolidayCalendar, namesAndTitles)
{
    HolidayMark mark;
    mark.region = RegionCode::HK;
    mark.names = {{"zh-Hant", "聖誕節"}, {"en", ""}, {"zh-Hans", "圣诞节"}};
    EXPECT_EQ(mark.name(Language::zhHK), "聖誕節");
    EXPECT_EQ(mark.name(Language::en), "聖誕節");
    EXPECT_EQ(mark.name(Language::zhHans), "圣诞节");

    struct Case {
        std::string name;
        HolidayData::LocalizedText names;
        RegionCode region;
        Language language;
        std::string expected;
    };
    const Case cases[] = {
        {"own", {{"ja", "元日"}, {"en", "New Year"}}, RegionCode::JP, Language::ja, "元日"},
        {"regionFallback", {{"ja", "元日"}, {"en", "New Year"}}, RegionCode::JP, Language::ko, "元日"},
        {"cnFallback", {{"zh-Hans", "春节"}, {"en", "Spring"}}, RegionCode::CN, Language::ja, "春节"},
        {"smallestText", {{"fr", "b"}, {"de", "a"}}, RegionCode::US, Language::ko, "a"},
        {"emptyMap", {}, RegionCode::CN, Language::en, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HolidayMark::pickName(c.names, c.language, c.region), c.expected);
    }

    HolidaySource source{.titles = {{"en", "Notice"}, {"zh-Hant", "通知"}}, .url = "https://x/", .publishedOn = {}, .checkedAt = {}};
    EXPECT_EQ(source.title(Language::ja), "Notice");
    EXPECT_EQ(source.title(Language::zhHK), "通知");
    source.titles = {{"en", ""}, {"ko", "통지"}};
    EXPECT_EQ(source.title(Language::ja), "");
    source.titles = {{"ko", "통지"}, {"ja", "通知"}};
    EXPECT_EQ(source.title(Language::en), "通知");
}

TEST(HolidayCalendar, equality)
{
    HolidayData other = HolidayData::empty();
    other.coverage.from = 2030;
    EXPECT_EQ(HolidayCalendar(other), HolidayCalendar::empty());
    EXPECT_EQ(HolidayCalendar(HolidayData::bundled()), carried());
    EXPECT_NE(carried(), HolidayCalendar::empty());
    HolidayData bumped = HolidayData::bundled();
    bumped.version = 3;
    EXPECT_NE(HolidayCalendar(bumped), carried());
}

TEST(HolidayCalendar, regionOfAPresentation)
{
    struct Case {
        std::string name;
        Region region;
        RegionCode code;
    };
    const Case cases[] = {
        {"taiwan", Region::taiwan, RegionCode::TW}, {"mainland", Region::mainland, RegionCode::CN},
        {"macau", Region::macau, RegionCode::MO},   {"overseas", Region::overseas, RegionCode::US},
        {"korea", Region::korea, RegionCode::KR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PresentationPolicy policy({.language = Language::en, .productRegion = c.region});
        EXPECT_EQ(HolidayCalendar::regionCode(policy), c.code);
    }
}

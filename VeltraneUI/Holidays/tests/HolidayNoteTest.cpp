#include "Holidays/HolidayNote.h"

#include "Holidays/HolidayCalendar.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace VeltraneUI;

namespace {

const HolidayCalendar& carriedForNote()
{
    static const HolidayCalendar calendar(HolidayData::bundled());
    return calendar;
}

HolidayCalendar withCnYears(std::vector<std::string> years)
{
    HolidayData data = HolidayData::bundled();
    for (const std::string& year : years)
        data.regions["CN"].years[year] = data.regions["CN"].years["2026"];
    return HolidayCalendar(data);
}

constexpr std::array<Language, 5> languages{Language::zhHant, Language::zhHans, Language::en, Language::ja,
                                            Language::ko};

} // namespace

TEST(HolidayNote, contentCases)
{
    using Content = HolidayNote::Content;
    const HolidayMark workday = *carriedForNote().mark({2026, 1, 4}, RegionCode::CN);
    const HolidayCalendar with2027 = withCnYears({"2027"});
    struct Case {
        std::string name;
        const HolidayCalendar* calendar;
        CivilDate date;
        RegionCode region;
        Content expected;
    };
    const Case cases[] = {
        {"noCalendar", nullptr, {2026, 1, 4}, RegionCode::CN, {}},
        {"unsupportedRegion", &carriedForNote(), {2026, 1, 4}, RegionCode::MO, {}},
        {"beforeCoverage", &carriedForNote(), {2025, 5, 1}, RegionCode::CN, {.status = {"Holiday schedules are included from 2026 onwards."}}},
        {"notAnnouncedWithoutMark", &carriedForNote(), {2028, 5, 1}, RegionCode::TW,
         {.status = {"The 2028 holiday schedule has not been announced yet."}}},
        {"publishedWithMark", &carriedForNote(), {2026, 1, 4}, RegionCode::CN,
         {.line = "Make-up workday (Sunday) for New Year's Day", .source = workday.source,
          .sourceLine = "Source: General Office of the State Council: Notice on the 2026 holiday arrangements "
                        "(Guobanfa Mingdian [2025] No. 7), published 2025-11-04. Official announcements prevail.",
          .status = {}}},
        {"publishedWithoutMark", &carriedForNote(), {2026, 3, 10}, RegionCode::CN, {}},
        {"cnDecemberNextNotAnnounced", &carriedForNote(), {2026, 12, 30}, RegionCode::CN,
         {.status = {"The 2027 schedule has not been announced; late-December days may change."}}},
        {"cnDecemberNextPublished", &with2027, {2026, 12, 30}, RegionCode::CN, {}},
        {"hkDecemberNoYearEndNote", &carriedForNote(), {2027, 12, 1}, RegionCode::HK, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Content content = HolidayNote::content(c.calendar, c.date, c.region, Language::en);
        EXPECT_EQ(content, c.expected);
        EXPECT_EQ(content.isEmpty(), !c.expected.line && c.expected.status.empty());
    }

    // A not-announced year that nevertheless has a mark: the line, no note.
    HolidayData early = HolidayData::bundled();
    early.regions["CN"].years["2027"] = early.regions["CN"].years["2026"];
    early.regions["CN"].years["2027"].items = {{.k = "off", .from = "2026-12-31", .to = "2026-12-31", .key = "eve",
                                                .name = {{"en", "Eve"}}, .substitute = {}, .forKey = {}}};
    early.regions["CN"].years.erase("2026");
    const HolidayCalendar markedEarly(early);
    const Content marked = HolidayNote::content(&markedEarly, {2026, 12, 31}, RegionCode::CN, Language::en);
    EXPECT_EQ(marked.line, "Public holiday: Eve");
    EXPECT_TRUE(marked.status.empty());
    EXPECT_FALSE(marked.isEmpty());
}

TEST(HolidayNote, linesInEveryLanguage)
{
    struct Case {
        std::string name;
        CivilDate date;
        RegionCode region;
        std::array<std::string, 5> line;     // zh-Hant, zh-Hans, en, ja, ko
        std::array<std::string, 5> source;
    };
    const Case cases[] = {
        {"hkSubstitute", {2026, 4, 6}, RegionCode::HK,
         {"補假：清明節", "补假：清明节", "Substitute holiday for Ching Ming Festival", "振替休日（清明節）", "대체공휴일(청명절)"},
         {"來源：香港特別行政區政府 1823「公眾假期」 · 2025-05-16 公布 · 以官方公布為準",
          "来源：香港特别行政区政府 1823「公众假期」 · 2025-05-16 发布 · 以官方公布为准",
          "Source: Hong Kong SAR Government 1823: General holidays, published 2025-05-16. Official announcements prevail.",
          "出典：香港特別行政区政府 1823「公衆休日」（2025-05-16 公表）。公式発表が優先します。",
          "출처: 홍콩 특별행정구 정부 1823 「공휴일」(2025-05-16 발표). 공식 발표가 우선합니다."}},
        {"jpUndated", {2026, 9, 22}, RegionCode::JP,
         {"法定假日：國民休日", "法定假日：国民休日", "Public holiday: Citizens' Holiday", "国民の休日", "공휴일: 국민의 휴일"},
         {"來源：日本內閣府「國民祝日」 · 以官方公布為準", "来源：日本内阁府「国民祝日」 · 以官方公布为准",
          "Source: Cabinet Office, Japan: National holidays. Official announcements prevail.",
          "出典：内閣府「国民の祝日について」。公式発表が優先します。",
          "출처: 일본 내각부 「국민의 축일」. 공식 발표가 우선합니다."}},
        {"krSubstitute", {2026, 10, 5}, RegionCode::KR,
         {"補假：開天節", "补假：开天节", "Substitute holiday for National Foundation Day", "振替休日（開天節）",
          "대체공휴일(개천절)"},
         {"來源：韓國人事革新處《官公署公休日規定》（總統令第36290號，2026年4月30日修訂） · 2026-04-30 公布 · 以官方公布為準",
          "来源：韩国人事革新处《官公署公休日规定》（总统令第36290号，2026年4月30日修订） · 2026-04-30 发布 · 以官方公布为准",
          "Source: Ministry of Personnel Management, Korea: Regulations on Holidays of Government Offices (Presidential "
          "Decree No. 36290, amended 30 April 2026), published 2026-04-30. Official announcements prevail.",
          "出典：韓国人事革新処「官公署の公休日に関する規定」（大統領令第36290号、2026年4月30日改正）（2026-04-30 公表）。公式発表が優先します。",
          "출처: 인사혁신처 「관공서의 공휴일에 관한 규정」(대통령령 제36290호, 2026. 4. 30. 개정)(2026-04-30 발표). 공식 발표가 우선합니다."}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (std::size_t i = 0; i < languages.size(); ++i) {
            SCOPED_TRACE(std::string(rawValue(languages[i])));
            const auto content = HolidayNote::content(&carriedForNote(), c.date, c.region, languages[i]);
            EXPECT_EQ(content.line, c.line[i]);
            EXPECT_EQ(content.sourceLine, c.source[i]);
            EXPECT_TRUE(content.status.empty());
        }
    }
}

TEST(HolidayNote, linkAddresses)
{
    struct Case {
        std::string name;
        std::string url;
        bool link;
    };
    const Case cases[] = {
        {"https", "https://www8.cao.go.jp/chosei/shukujitsu/gaiyou.html", true},
        {"percentEncoded", HolidayData::bundled().regions.at("KR").years.at("2026").source.url, true},
        {"http", "http://example.org/", false},
        {"upperCaseScheme", "HTTPS://example.org/", false},
        {"javascript", "javascript:alert(1)", false},
        {"leadingSpace", " https://example.org/", false},
        {"noHost", "https:///path", false},
        {"unparsable", "https://exa mple.org/", false},
        {"empty", "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const HolidaySource source{.titles = {}, .url = c.url, .publishedOn = {}, .checkedAt = {}};
        EXPECT_EQ(HolidayNote::linkAddress(source).has_value(), c.link);
    }
}

#include "Holidays/HolidayStrings.h"

#include "Holidays/HolidayCalendar.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

using namespace VeltraneUI;

namespace {

const HolidayCalendar& carriedForStrings()
{
    static const HolidayCalendar calendar(HolidayData::bundled());
    return calendar;
}

HolidayMark carriedMark(CivilDate date, RegionCode region)
{
    const auto mark = carriedForStrings().mark(date, region);
    EXPECT_TRUE(mark);
    return mark.value_or(HolidayMark{});
}

constexpr std::array<Language, 5> columns{Language::zhHant, Language::zhHans, Language::en, Language::ja,
                                          Language::ko};

struct LineCase {
    std::string name;
    CivilDate date;
    RegionCode region;
    std::array<std::string, 5> lines;   // zh-Hant, zh-Hans, en, ja, ko
};

} // namespace

TEST(HolidayStrings, linesOfTheCarriedDocumentInEveryLanguage)
{
    const LineCase cases[] = {
        {"cnMakeUpWorkday", {2026, 1, 4}, RegionCode::CN,
         {"補班（週日上班）· 元旦調休", "补班（周日上班）· 元旦调休", "Make-up workday (Sunday) for New Year's Day",
          "振替出勤日（日曜日）・元日の振替", "대체 근무일(일요일) · 새해 첫날 대체"}},
        {"cnNationalDaySpan", {2026, 10, 2}, RegionCode::CN,
         {"國慶節假期第 2 天（共 7 天）", "国庆节假期第 2 天（共 7 天）", "National Day holiday, day 2 of 7",
          "国慶節連休 2日目（全7日）", "국경절 연휴 2일째(총 7일)"}},
        {"hkSubstituteNames2027Holiday", {2026, 4, 6}, RegionCode::HK,
         {"補假：清明節", "补假：清明节", "Substitute holiday for Ching Ming Festival", "振替休日（清明節）",
          "대체공휴일(청명절)"}},
        {"hkPlainDay", {2026, 7, 1}, RegionCode::HK,
         {"公眾假期：香港特別行政區成立紀念日", "法定假日：香港特别行政区成立纪念日",
          "Public holiday: Hong Kong Special Administrative Region Establishment Day", "祝日：香港特別行政区成立記念日",
          "공휴일: 홍콩 특별행정구 수립 기념일"}},
        {"jpCitizensHolidayWithoutPrefix", {2026, 9, 22}, RegionCode::JP,
         {"法定假日：國民休日", "法定假日：国民休日", "Public holiday: Citizens' Holiday", "国民の休日",
          "공휴일: 국민의 휴일"}},
        {"jpSubstitute", {2026, 5, 6}, RegionCode::JP,
         {"補假：憲法紀念日", "补假：宪法纪念日", "Substitute holiday for Constitution Memorial Day",
          "振替休日（憲法記念日）", "대체공휴일(헌법기념일)"}},
        {"krSubstitute", {2027, 2, 9}, RegionCode::KR,
         {"補假：春節（설날）", "补假：春节（설날）", "Substitute holiday for Seollal (Lunar New Year)",
          "振替休日（ソルラル（旧正月））", "대체공휴일(설날)"}},
        {"krSpan", {2026, 9, 25}, RegionCode::KR,
         {"中秋節（추석）假期第 2 天（共 3 天）", "中秋节（추석）假期第 2 天（共 3 天）", "Chuseok holiday, day 2 of 3",
          "チュソク（秋夕）連休 2日目（全3日）", "추석 연휴 2일째(총 3일)"}},
        {"twSubstituteNameAlone", {2026, 2, 20}, RegionCode::TW,
         {"補假", "补假", "Substitute holiday", "振替休日", "대체공휴일"}},
        {"twNationalDay", {2026, 10, 10}, RegionCode::TW,
         {"國定假日：國慶日", "法定假日：国庆日", "Public holiday: National Day", "祝日：国慶日（双十節）",
          "공휴일: 국경일(쌍십절)"}},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const HolidayMark mark = carriedMark(c.date, c.region);
        for (std::size_t i = 0; i < columns.size(); ++i)
            EXPECT_EQ(HolidayStrings(columns[i]).line(mark, c.date), c.lines[i]) << rawValue(columns[i]);
        EXPECT_EQ(HolidayStrings(Language::zhHK).line(mark, c.date), c.lines[0]);
    }
}

TEST(HolidayStrings, lineRules)
{
    HolidayMark work;
    work.kind = HolidayMark::Kind::work;
    work.names = {{"en", "Make-up"}};
    work.forNames = HolidayData::LocalizedText{{"zh-Hans", "春节"}, {"en", "Spring Festival"}};
    work.region = RegionCode::CN;
    EXPECT_EQ(HolidayStrings(Language::zhHans).line(work, {2026, 2, 14}), "补班（周六上班）· 春节调休");
    work.forNames.reset();
    EXPECT_EQ(HolidayStrings(Language::en).line(work, {2026, 2, 15}), "Make-up workday (Sunday)");

    // The span form wins over the substitute form.
    HolidayMark span;
    span.names = {{"en", "Golden Week"}};
    span.dayIndex = 2;
    span.dayCount = 8;
    span.substitute = true;
    span.forNames = HolidayData::LocalizedText{{"en", "Other"}};
    EXPECT_EQ(HolidayStrings(Language::en).line(span, {2026, 10, 2}), "Golden Week holiday, day 2 of 8");

    HolidayMark substituteKey;
    substituteKey.key = "substitute_holiday";
    substituteKey.names = {{"en", "Day in lieu"}, {"ja", "振替"}, {"zh-Hans", "补"}, {"zh-Hant", "補"}, {"ko", "대"}};
    for (const Language language : CalendarCore::allCases<Language>)
        EXPECT_EQ(HolidayStrings(language).line(substituteKey, {2026, 1, 1}),
                  HolidayMark::pickName(substituteKey.names, language, RegionCode::CN));

    // A Japanese mark ending in 休日 outside Japan keeps the prefix.
    HolidayMark elsewhere;
    elsewhere.region = RegionCode::KR;
    elsewhere.names = {{"ja", "国民の休日"}};
    EXPECT_EQ(HolidayStrings(Language::ja).line(elsewhere, {2026, 1, 1}), "祝日：国民の休日");
}

TEST(HolidayStrings, badgesPillsAndWeekdays)
{
    struct Case {
        Language language;
        std::string off;
        std::string work;
        std::string saturday;
    };
    const Case cases[] = {
        {Language::zhHant, "休", "班", "週六"}, {Language::zhHK, "休", "班", "週六"},
        {Language::zhHans, "休", "班", "周六"}, {Language::en, "Off", "Work", "Saturday"},
        {Language::ja, "休", "出勤", "土曜日"}, {Language::ko, "휴", "근무", "토요일"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const HolidayStrings strings(c.language);
        EXPECT_EQ(strings.badge(HolidayMark::Kind::off), c.off);
        EXPECT_EQ(strings.badge(HolidayMark::Kind::work), c.work);
        EXPECT_EQ(strings.weekdayName({2026, 2, 14}), c.saturday);
    }
    EXPECT_EQ(HolidayStrings(Language::zhHant).pill(carriedMark({2026, 10, 1}, RegionCode::CN)), "休 · 國慶節");
    EXPECT_EQ(HolidayStrings(Language::en).pill(carriedMark({2026, 1, 4}, RegionCode::CN)), "Work");
}

TEST(HolidayStrings, sourceLines)
{
    HolidaySource source{.titles = {{"en", "Notice"}, {"zh-Hans", "通知"}, {"zh-Hant", "通知"}, {"ja", "通知"},
                                    {"ko", "통지"}},
                         .url = "https://x/", .publishedOn = "2025-11-04", .checkedAt = {}};
    const std::array<std::string, 5> dated{
        "來源：通知 · 2025-11-04 公布 · 以官方公布為準", "来源：通知 · 2025-11-04 发布 · 以官方公布为准",
        "Source: Notice, published 2025-11-04. Official announcements prevail.",
        "出典：通知（2025-11-04 公表）。公式発表が優先します。", "출처: 통지(2025-11-04 발표). 공식 발표가 우선합니다."};
    const std::array<std::string, 5> undated{
        "來源：通知 · 以官方公布為準", "来源：通知 · 以官方公布为准", "Source: Notice. Official announcements prevail.",
        "出典：通知。公式発表が優先します。", "출처: 통지. 공식 발표가 우선합니다."};
    for (std::size_t i = 0; i < columns.size(); ++i) {
        SCOPED_TRACE(std::string(rawValue(columns[i])));
        source.publishedOn = "2025-11-04";
        EXPECT_EQ(HolidayStrings(columns[i]).sourceLine(source), dated[i]);
        source.publishedOn = "";
        EXPECT_EQ(HolidayStrings(columns[i]).sourceLine(source), undated[i]);
        source.publishedOn.reset();
        EXPECT_EQ(HolidayStrings(columns[i]).sourceLine(source), undated[i]);
    }
}

TEST(HolidayStrings, yearNotes)
{
    struct Case {
        Language language;
        std::string notYetAnnounced;
        std::string notCovered;
        std::string lateDecember;
    };
    const Case cases[] = {
        {Language::zhHant, "2027 年放假安排尚未公布", "本 App 收錄 2026 年起的放假安排", "2027 年放假安排尚未公布，年底幾天可能調整"},
        {Language::zhHans, "2027 年放假安排尚未公布", "本 App 收录 2026 年起的放假安排", "2027 年放假安排尚未公布，年底几天可能调整"},
        {Language::en, "The 2027 holiday schedule has not been announced yet.", "Holiday schedules are included from 2026 onwards.",
         "The 2027 schedule has not been announced; late-December days may change."},
        {Language::ja, "2027年の祝日・休日はまだ発表されていません", "祝日・休日は2026年以降を収録しています",
         "2027年の日程は未発表のため、年末の数日は変わる可能性があります"},
        {Language::ko, "2027년 공휴일은 아직 발표되지 않았습니다", "공휴일은 2026년부터 수록되어 있습니다",
         "2027년 일정이 아직 발표되지 않아 연말 며칠은 바뀔 수 있습니다"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const HolidayStrings strings(c.language);
        EXPECT_EQ(strings.notYetAnnounced(2027), c.notYetAnnounced);
        EXPECT_EQ(strings.notCovered(2026), c.notCovered);
        EXPECT_EQ(strings.lateDecember(2027), c.lateDecember);
    }
    EXPECT_EQ(HolidayStrings(Language::en).finderNotice(10000),
              "The 10000 holiday schedule has not been announced yet, so days in 10000 are not marked.");
}

TEST(HolidayStrings, regionsAndSources)
{
    const std::array<RegionCode, 3> three{RegionCode::TW, RegionCode::JP, RegionCode::KR};
    const HolidayStrings en(Language::en);
    EXPECT_EQ(en.regionList(std::span(three).first(2)), "Taiwan and Japan");
    EXPECT_EQ(en.regionList(three), "Taiwan, Japan and South Korea");
    EXPECT_EQ(en.regionList({}), "");
    EXPECT_EQ(HolidayStrings(Language::zhHans).regionList(three), "台湾、日本、韩国");
    EXPECT_EQ(HolidayStrings(Language::ja).regionList(three), "台湾・日本・韓国");
    EXPECT_EQ(HolidayStrings(Language::ko).regionList(three), "대만·일본·대한민국");
    EXPECT_EQ(HolidayStrings(Language::zhHans).regionName(RegionCode::CN), "中国大陆");
    EXPECT_EQ(HolidayStrings(Language::ja).regionName(RegionCode::GB), "GB");
    EXPECT_EQ(en.regionSentence(std::span(three).first(1)),
              "For Taiwan, public holidays and make-up workdays are also marked, as published by each government "
              "(official announcements prevail).");
    EXPECT_TRUE(en.updateNote().find(" veltrane.example ") != std::string::npos) << en.updateNote();

    // A region with only 2026 published uses that year's source; a region with neither is left out.
    HolidayData data = HolidayData::bundled();
    data.regions.erase("SG");
    data.regions["JP"].years.erase("2027");
    const HolidayCalendar calendar(data);
    const std::array<std::int64_t, 2> years{2026, 2027};
    const auto entries = en.sourceEntries(calendar, years);
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries[0], "Mainland China: General Office of the State Council: Notice on the 2026 holiday arrangements "
                          "(Guobanfa Mingdian [2025] No. 7)");
    EXPECT_EQ(entries[3], "Japan: Cabinet Office, Japan: National holidays");
    EXPECT_EQ(HolidayStrings(Language::ja).sourceEntries(calendar, years)[1], "香港：香港特別行政区政府 1823「公衆休日」");
}

TEST(HolidayStrings, hongKongChineseEqualsTraditional)
{
    const HolidayStrings hk(Language::zhHK);
    const HolidayStrings hant(Language::zhHant);
    const std::array<RegionCode, 2> regions{RegionCode::HK, RegionCode::MO};
    EXPECT_EQ(hk.regionSentence(regions), hant.regionSentence(regions));
    EXPECT_EQ(hk.sourcesIntro(regions), hant.sourcesIntro(regions));
    EXPECT_EQ(hk.updateNote(), hant.updateNote());
    EXPECT_EQ(hk.finderNotice(2027), hant.finderNotice(2027));
    const HolidayMark mark = carriedMark({2026, 12, 25}, RegionCode::HK);
    EXPECT_EQ(hk.pill(mark), hant.pill(mark));
    EXPECT_EQ(hk.sourceLine(mark.source), hant.sourceLine(mark.source));
}

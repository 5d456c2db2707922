#include "DayPresentation/DerivationCopy.h"

#include <CalendarCore/SpiritOrigin.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using namespace VeltraneUI;

namespace {

TEST(DerivationCopy, seasons)
{
    struct Case {
        std::string_view name;
        std::string_view branch;
        std::optional<int> season;   // 0 spring ... 3 winter
    };
    constexpr Case cases[] = {
        {"子 is midwinter", "子", 3},
        {"丑 ends winter", "丑", 3},
        {"寅 opens spring", "寅", 0},
        {"辰 ends spring", "辰", 0},
        {"巳 opens summer", "巳", 1},
        {"戌 ends autumn", "戌", 2},
        {"亥 opens winter", "亥", 3},
        {"a stem is no branch", "甲", std::nullopt},
        {"two branches are none", "子丑", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DerivationCopy::seasonIndex(c.branch), c.season);
    }
    EXPECT_EQ(DerivationCopy::seasonName(3, Language::en), "winter");
    EXPECT_EQ(DerivationCopy::seasonName(1, Language::ko), "여름");
    EXPECT_EQ(DerivationCopy::seasonName(0, Language::zhHK), "春");
    EXPECT_EQ(DerivationCopy::seasonName(std::nullopt, Language::ja), "");
}

TEST(DerivationCopy, koreanLunarDate)
{
    EXPECT_EQ(DerivationCopy::koreanLunarDate({4, true, 15}), "윤4월 15일");
    EXPECT_EQ(DerivationCopy::koreanLunarDate({11, false, 1}), "11월 1일");
}

TEST(DerivationCopy, carriedItemsJoinByLanguage)
{
    const std::vector<std::string> items{"A", "B"};
    struct Case { Language language; bool favourable; std::string_view expected; };
    const Case cases[] = {
        {Language::zhHant, true,  "今日宜列中由它送進的：A、B"},
        {Language::zhHK,   false, "今日忌列中由它送進的：A、B"},
        {Language::zhHans, true,  "今日宜列中由它送进的：A、B"},
        {Language::en,     false, "Unfavourable items it put on today's list: A, B"},
        {Language::ja,     true,  "これにより本日の宜に入った項目：A、B"},
        {Language::ko,     false, "이것으로 오늘 흉(忌) 목록에 들어간 항목: A, B"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        EXPECT_EQ(DerivationCopy::carriedItems(c.favourable, items, c.language), c.expected);
    }
    EXPECT_EQ(DerivationCopy::carriedItems(true, {"X"}, Language::en), "Favourable items it put on today's list: X");
}

TEST(DerivationCopy, fixedLinesInEveryLanguage)
{
    EXPECT_EQ(DerivationCopy::tableSource(Language::zhHK), DerivationCopy::tableSource(Language::zhHant));
    EXPECT_EQ(DerivationCopy::noneKept(Language::zhHans),
              "它所带的宜忌事项，今日都没有留在宜忌列中（今日评等与铺注条例另有取舍）。");
    EXPECT_EQ(DerivationCopy::carriesNothing(Language::en), "It carries no favourable or unfavourable items of its own.");
    EXPECT_EQ(DerivationCopy::tableSource(Language::ko),
              "기례표는 cnlunar에서 가져왔으며(일부는 간지 대수 계산으로 도출), 아직 『협기(協紀)』 원서와 대조하지 않았습니다.");
    for (const Language language : allCases<Language>) {
        EXPECT_FALSE(DerivationCopy::noneKept(language).empty());
        EXPECT_FALSE(DerivationCopy::carriesNothing(language).empty());
        EXPECT_FALSE(DerivationCopy::tableSource(language).empty());
    }
}

TEST(DerivationCopy, hourLines)
{
    struct Case { Language language; std::string_view god; std::string_view black; std::string_view line; };
    const Case cases[] = {
        {Language::zhHant, "子時值神：天德（黃道）", "丑時值神：天牢（黑道）", "子時 · 吉"},
        {Language::zhHans, "子时值神：天德（黄道）", "丑时值神：天牢（黑道）", "子时 · 吉"},
        {Language::en,     "子 hour god: 天德 (yellow path)", "丑 hour god: 天牢 (black path)", "子 hour · Good"},
        {Language::ja,     "子の刻の値神：天徳（黄道）", "丑の刻の値神：天牢（黒道）", "子の刻 · 吉"},
        {Language::ko,     "子시 치신(值神): 天德(황도)", "丑시 치신(值神): 天牢(흑도)", "子시 · 길"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        EXPECT_EQ(DerivationCopy::hourGodLine("子", "天德", true, c.language), c.god);
        EXPECT_EQ(DerivationCopy::hourGodLine("丑", "天牢", false, c.language), c.black);
        const bool latin = c.language == Language::en;
        const bool korean = c.language == Language::ko;
        EXPECT_EQ(DerivationCopy::hourLine("子", true, latin ? "Good" : korean ? "길" : "吉",
                                           latin ? "Bad" : korean ? "흉" : "凶", c.language),
                  c.line);
    }
    EXPECT_EQ(DerivationCopy::hourLine("亥", false, "吉", "凶", Language::zhHK), "亥時 · 凶");
}

} // namespace

namespace {

using CalendarCore::SpiritOrigin;

CalendarCore::Almanac::Day originDay(std::optional<CalendarCore::LunarDate> lunar)
{
    CalendarCore::Almanac::Day day;
    day.dayPillar = "甲子";
    day.monthPillar = "丙子";
    day.yearPillar = "癸卯";
    day.lunar = lunar;
    if (lunar)
        day.lunarName = CalendarCore::Almanac::lunarName(*lunar);
    return day;
}

TEST(DerivationCopy, originSentences)
{
    const auto leap = originDay(CalendarCore::LunarDate{4, true, 15});
    struct Case { std::string_view name; SpiritOrigin origin; Language language; std::string_view expected; };
    const Case cases[] = {
        {"pillarHant", SpiritOrigin::monthAndDayPillar, Language::zhHant, "按月建（子月）與日干支（甲子）查得。"},
        {"pillarHans", SpiritOrigin::monthAndDayPillar, Language::zhHans, "按月建（子月）与日干支（甲子）查得。"},
        {"stemEn", SpiritOrigin::monthAndDayStem, Language::en, "Found from the month branch (子) and the day stem (甲)."},
        {"branchJa", SpiritOrigin::monthAndDayBranch, Language::ja, "月建（子月）と日支（子）から求めます。"},
        {"stemKo", SpiritOrigin::monthAndDayStem, Language::ko, "월건(子월)과 일간(甲)으로 찾습니다."},
        {"seasonEn", SpiritOrigin::seasonAndDayPillar, Language::en, "Found from the season (winter) and the day's stem and branch (甲子)."},
        {"seasonKo", SpiritOrigin::seasonAndDayPillar, Language::ko, "계절(겨울)과 일간지(甲子)로 찾습니다."},
        {"lunarDayHant", SpiritOrigin::lunarDay, Language::zhHant, "按農曆日（十五）查得。"},
        {"lunarDayHans", SpiritOrigin::lunarDay, Language::zhHans, "按农历日（十五）查得。"},
        {"lunarDayJa", SpiritOrigin::lunarDay, Language::ja, "旧暦の日（十五日）から求めます。"},
        {"lunarDayKo", SpiritOrigin::lunarDay, Language::ko, "음력 날짜(15일)로 찾습니다."},
        {"lunarDateHans", SpiritOrigin::lunarMonthAndDay, Language::zhHans, "按农历月日（闰四月十五）查得。"},
        {"lunarDateEn", SpiritOrigin::lunarMonthAndDay, Language::en, "Found from the lunar month and day (4/15)."},
        {"lunarDateJa", SpiritOrigin::lunarMonthAndDay, Language::ja, "旧暦の月日（閏四月十五日）から求めます。"},
        {"lunarDateKo", SpiritOrigin::lunarMonthAndDay, Language::ko, "음력 월일(윤4월 15일)로 찾습니다."},
        {"yearStemHK", SpiritOrigin::yearAndDayStem, Language::zhHK, "按本年年神（癸卯年）與日干（甲）查得。"},
        {"yearBranchKo", SpiritOrigin::yearAndDayBranch, Language::ko, "올해의 연지(癸卯년)와 일지(子)로 찾습니다."},
        {"mansionEn", SpiritOrigin::mansionAndSeason, Language::en, "Found from the lunar mansion and the season (winter)."},
        {"mansionHans", SpiritOrigin::mansionAndSeason, Language::zhHans, "按二十八宿与季（冬）查得。"},
        {"beforeSeasonHans", SpiritOrigin::beforeSeasonStart, Language::zhHans, "立春、立夏、立秋、立冬之前的十八日内。"},
        {"dayBranchJa", SpiritOrigin::dayBranch, Language::ja, "日支（子）から求めます。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(DerivationCopy::originText(c.origin, leap, c.language), c.expected);
    }
    for (const SpiritOrigin origin : CalendarCore::allCases<SpiritOrigin>)
        for (const Language language : allCases<Language>)
            EXPECT_FALSE(DerivationCopy::originText(origin, leap, language).empty());
}

TEST(DerivationCopy, originSentencesWithoutLunarDateOrBranch)
{
    auto day = originDay(std::nullopt);
    EXPECT_EQ(DerivationCopy::originText(SpiritOrigin::lunarDay, day, Language::en), "Found from the lunar day ().");
    EXPECT_EQ(DerivationCopy::originText(SpiritOrigin::lunarMonthAndDay, day, Language::en),
              "Found from the lunar month and day ().");
    EXPECT_EQ(DerivationCopy::originText(SpiritOrigin::lunarDay, day, Language::zhHant), "按農曆日（）查得。");
    day.monthPillar = "丙甲";
    EXPECT_EQ(DerivationCopy::originText(SpiritOrigin::seasonAndDayPillar, day, Language::zhHant),
              "按季（）與日干支（甲子）查得。");
}

} // namespace

#include "DayPresentation/LunarText.h"

#include "Foundation/ScriptConversion.h"

#include <CalendarCore/YongshiVocabulary.h>

#include "support/Policies.h"

#include <gtest/gtest.h>

#include <string>

#include <limits>
#include <string_view>

using namespace VeltraneUI;

namespace {

TEST(LunarText, momentText)
{
    struct Case { std::string_view name; double hours; std::string_view expected; };
    constexpr double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        {"minutesFloored",  13.999, "13:59"},
        {"negative",        -0.5,   "00:00"},
        {"pastMidnight",    24.5,   "23:59"},
        {"notANumber",      std::numeric_limits<double>::quiet_NaN(), "00:00"},
        {"infinite",        inf,    "00:00"},
        {"minusInfinite",   -inf,   "00:00"},
        {"huge",            1e300,  "23:59"},
        {"midnight",        0.0,    "00:00"},
        {"secondsDropped",  3.0 + 7.0 / 60 + 59.0 / 3600, "03:07"},
        {"lastMinute",      23.9999, "23:59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlmanacDayPresenter::momentText(c.hours), c.expected);
    }
}

TEST(LunarText, simplifiedForm)
{
    // Terms take the vocabulary's wording, which the character table alone does not always give.
    int wordedApart = 0;
    for (const auto& term : CalendarCore::YongshiVocabulary::terms) {
        SCOPED_TRACE(std::string(term.zhHant));
        EXPECT_EQ(AlmanacDayPresenter::simplifiedForm(term.zhHant), term.zhHans);
        wordedApart += ScriptConversion::simplified(term.zhHant) != term.zhHans;
    }
    EXPECT_GT(wordedApart, 0);
    EXPECT_EQ(AlmanacDayPresenter::simplifiedForm("閏四月十五"), "闰四月十五");
    EXPECT_EQ(AlmanacDayPresenter::simplifiedForm("龍年"), "龙年");
    EXPECT_EQ(AlmanacDayPresenter::simplifiedForm("plain text"), "plain text");
    EXPECT_EQ(AlmanacDayPresenter::simplifiedForm(""), "");
}

using CalendarCore::LunarDate;
using CalendarCore::SolarTerm;

TEST(LunarText, languages)
{
    struct Case { std::string_view name; LunarDate date; Language language; std::string_view expected; };
    const Case cases[] = {
        {"leapTraditional",  {4, true, 15},  Language::zhHant, "閏四月十五"},
        {"leapHongKong",     {4, true, 15},  Language::zhHK,   "閏四月十五"},
        {"leapSimplified",   {4, true, 15},  Language::zhHans, "闰四月十五"},
        {"leapEnglish",      {4, true, 15},  Language::en,     "Lunar leap month 4, day 15"},
        {"leapJapanese",     {4, true, 15},  Language::ja,     "旧暦閏四月十五日"},
        {"leapKorean",       {4, true, 15},  Language::ko,     "음력 윤4월 15일"},
        {"eleventhChinese",  {11, false, 1}, Language::zhHant, "冬月初一"},
        {"eleventhJapanese", {11, false, 1}, Language::ja,     "旧暦十一月一日"},
        {"eleventhEnglish",  {11, false, 1}, Language::en,     "Lunar month 11, day 1"},
        {"eleventhKorean",   {11, false, 1}, Language::ko,     "음력 11월 1일"},
        {"twelfthSimplified", {12, false, 30}, Language::zhHans, "腊月三十"},
        {"twelfthJapanese",  {12, false, 20}, Language::ja,    "旧暦十二月二十日"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(AlmanacDayPresenter::lunarText(c.date, c.language), std::string(c.expected));
    }
    for (const Language language : CalendarCore::allCases<Language>)
        EXPECT_EQ(AlmanacDayPresenter::lunarText(std::nullopt, language), std::nullopt);
}

CalendarCore::Almanac::Day lunarTextDayOf(int year, int month, int day)
{
    return CalendarCore::Almanac::day({year, month, day}, CalendarCore::PostingRules::TriggerKey::semantic);
}

TEST(LunarText, chineseReckoningRegionsShowTheEnginesOwnDate)
{
    auto day = lunarTextDayOf(2020, 2, 23);
    for (const Region region : {Region::taiwan, Region::hongKong, Region::macau, Region::mainland, Region::singapore,
                                Region::malaysia, Region::overseas}) {
        SCOPED_TRACE(std::string(rawValue(region)));
        const auto policy = Testing::policy(Language::en, region);
        EXPECT_EQ(AlmanacDayPresenter::shownLunar(day, policy), day.lunar);
        EXPECT_EQ(AlmanacDayPresenter::shownTerm(day, policy), day.solarTerm);
        auto bare = day;
        bare.lunar.reset();
        bare.solarTerm = SolarTerm::winterSolstice;   // whatever the record holds, also when it is wrong
        EXPECT_EQ(AlmanacDayPresenter::shownLunar(bare, policy), std::nullopt);
        EXPECT_EQ(AlmanacDayPresenter::shownTerm(bare, policy), SolarTerm::winterSolstice);
    }
}

TEST(LunarText, japaneseAndKoreanReckoningsShowTheirOwnDates)
{
    // The new moon of 2020-02-23 falls late in the evening China time: China starts 二月 that day, Japan and
    // Korea the next.
    const auto day = lunarTextDayOf(2020, 2, 23);
    EXPECT_EQ(day.lunar, (LunarDate{2, false, 1}));
    for (const Region region : {Region::japan, Region::korea}) {
        SCOPED_TRACE(std::string(rawValue(region)));
        EXPECT_EQ(AlmanacDayPresenter::shownLunar(day, Testing::policy(Language::zhHant, region)), (LunarDate{1, false, 30}));
    }
    // 小暑 2020 begins at 23:14 China time on the 6th, 00:14 on the 7th in Japan.
    const auto before = lunarTextDayOf(2020, 7, 6);
    const auto after = lunarTextDayOf(2020, 7, 7);
    const auto japan = Testing::policy(Language::ja, Region::japan);
    EXPECT_EQ(before.solarTerm, SolarTerm::minorHeat);
    EXPECT_EQ(after.solarTerm, std::nullopt);
    EXPECT_EQ(AlmanacDayPresenter::shownTerm(before, japan), std::nullopt);
    EXPECT_EQ(AlmanacDayPresenter::shownTerm(after, japan), SolarTerm::minorHeat);
}

TEST(LunarText, yearsOutsideTheTablesShowNoLunarDate)
{
    for (const int year : {1900, 2101}) {
        SCOPED_TRACE(year);
        CalendarCore::Almanac::Day day;
        day.year = year;
        day.month = 6;
        day.day = 21;
        day.lunar = LunarDate{5, false, 1};
        for (const Region region : {Region::japan, Region::korea}) {
            const auto policy = Testing::policy(Language::ja, region);
            EXPECT_EQ(AlmanacDayPresenter::shownLunar(day, policy), std::nullopt);
            EXPECT_EQ(AlmanacDayPresenter::shownTerm(day, policy), std::nullopt);
        }
    }
}

} // namespace

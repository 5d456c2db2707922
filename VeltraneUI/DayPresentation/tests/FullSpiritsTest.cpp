#include "DayPresentation/FullSpirits.h"

#include "support/Policies.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/DeterministicSystems.h>
#include <CalendarCore/PengZu.h>
#include <CalendarCore/SexagenaryCycle.h>

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace VeltraneUI;
using FullSpirits::Row;

namespace {

std::vector<FullSpirits::Item> itemsOf(int year, int month, int day, Language language)
{
    return FullSpirits::items(year, month, day, Testing::policy(language));
}

const FullSpirits::Item& rowOf(const std::vector<FullSpirits::Item>& items, Row row)
{
    for (const auto& item : items)
        if (item.row == row)
            return item;
    throw std::runtime_error("row missing");
}

TEST(FullSpirits, rowsRoundTripTheirRawValues)
{
    for (const Row row : CalendarCore::allCases<Row>)
        EXPECT_EQ(CalendarCore::fromRawValue<Row>(rawValue(row)), row);
    EXPECT_EQ(CalendarCore::fromRawValue<Row>("PengZu"), std::nullopt);
    EXPECT_EQ(rawValue(Row::luckyDirections), "luckyDirections");
}

TEST(FullSpirits, datesOutsideTheRangeThrow)
{
    for (const int year : {1900, 2101}) {
        SCOPED_TRACE(year);
        EXPECT_THROW((void)itemsOf(year, 6, 1, Language::en), CalendarCore::CalendarCoreError);
    }
}

TEST(FullSpirits, anchorDayInEveryLanguage)
{
    // 1949-10-01 is JDN 2433191, the day 甲子, in the almanac month 酉: god index (0 - 18 - 8) mod 12 = 10, 司命.
    ASSERT_EQ((*CalendarCore::CivilDate{1949, 10, 1}.dayNumber()), 2433191);
    struct Case { Language language; std::string_view pengZu; std::string_view directions; std::string_view god; };
    const Case cases[] = {
        {Language::zhHant, "甲不開倉財物耗散\u3000子不問卜自惹禍殃", "喜神東北\u3000財神東北\u3000福神正北", "司命（黃道）"},
        {Language::zhHK,   "甲不開倉財物耗散\u3000子不問卜自惹禍殃", "喜神東北\u3000財神東北\u3000福神正北", "司命（黃道）"},
        {Language::zhHans, "甲不开仓财物耗散\u3000子不问卜自惹祸殃", "喜神东北\u3000财神东北\u3000福神正北", "司命（黄道）"},
        {Language::en,     "甲不開倉財物耗散\u3000子不問卜自惹禍殃", "Joy NE · Wealth NE · Fortune N", "司命 (yellow path)"},
        {Language::ja,     "甲不開倉財物耗散\u3000子不問卜自惹禍殃", "喜神 北東\u3000財神 北東\u3000福神 北", "司命（黄道）"},
        {Language::ko,     "甲不開倉財物耗散\u3000子不問卜自惹禍殃", "희신 북동 · 재신 북동 · 복신 북", "司命(황도)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        const auto items = itemsOf(1949, 10, 1, c.language);
        ASSERT_EQ(items.size(), 7u);
        for (std::size_t i = 0; i < items.size(); ++i) {
            EXPECT_EQ(items[i].row, CalendarCore::allCases<Row>[i]);
            EXPECT_FALSE(items[i].value.empty());
            EXPECT_FALSE(items[i].title.empty());
            EXPECT_FALSE(items[i].source.empty());
        }
        EXPECT_EQ(items[0].value, c.pengZu);
        EXPECT_EQ(rowOf(items, Row::luckyDirections).value, c.directions);
        EXPECT_EQ(rowOf(items, Row::twelveGod).value, c.god);
        EXPECT_EQ(rowOf(items, Row::nayin).value, "海中金");
    }
}

TEST(FullSpirits, languagesKeepTheAlmanacTexts)
{
    const auto zhHant = itemsOf(2024, 3, 15, Language::zhHant);
    EXPECT_EQ(itemsOf(2024, 3, 15, Language::zhHK), zhHant);
    for (const Language language : {Language::en, Language::ja, Language::ko}) {
        SCOPED_TRACE(std::string(rawValue(language)));
        const auto items = itemsOf(2024, 3, 15, language);
        for (const Row row : {Row::pengZu, Row::fetalGod, Row::mansion, Row::nayin, Row::officer})
            EXPECT_EQ(rowOf(items, row).value, rowOf(zhHant, row).value);
    }
    const auto zhHans = itemsOf(2024, 3, 15, Language::zhHans);
    EXPECT_EQ(rowOf(zhHans, Row::pengZu).title, "彭祖百忌");
    EXPECT_EQ(rowOf(zhHans, Row::nayin).title, "纳音五行");
    EXPECT_EQ(rowOf(itemsOf(2024, 3, 15, Language::ja), Row::twelveGod).title, "黄道・黒道の値神");
    EXPECT_EQ(rowOf(itemsOf(2024, 3, 15, Language::ko), Row::mansion).title, "28수");
}

TEST(FullSpirits, twelveGodStartsFromTheMonthBranch)
{
    // In the 寅 month of 2024 (from 02-04), the 子 days carry god 0, 青龍; in the 子 month (from 2023-12-07)
    // god 0 falls on 申 days.
    struct Case { std::string_view name; int year; int month; int firstDay; int branch; };
    constexpr Case cases[] = {{"tigerMonth", 2024, 2, 5, 0}, {"ratMonth", 2023, 12, 8, 8}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int day = c.firstDay;
        while (CalendarCore::SexagenaryCycle::dayIndex(*CalendarCore::CivilDate{c.year, c.month, day}.dayNumber()) % 12 != c.branch)
            ++day;
        EXPECT_EQ(rowOf(itemsOf(c.year, c.month, day, Language::zhHant), Row::twelveGod).value, "青龍（黃道）");
        EXPECT_EQ(rowOf(itemsOf(c.year, c.month, day + 1, Language::en), Row::twelveGod).value, "明堂 (yellow path)");
        EXPECT_EQ(rowOf(itemsOf(c.year, c.month, day + 2, Language::ja), Row::twelveGod).value, "天刑（黒道）");
    }
}

TEST(FullSpirits, officerRemarkOnlyOnTheDayAJieTermBegins)
{
    // 立春 2024 begins on 02-04 (UTC+8).
    ASSERT_TRUE(CalendarCore::DeterministicSystems::officerRepeatsPreviousDay({2024, 2, 4}));
    struct Case { Language language; std::string_view remark; };
    const Case cases[] = {
        {Language::zhHant, "本日交節，值神與前一日相同（疊值）。"},
        {Language::zhHans, "本日交节，值神与前一日相同（叠值）。"},
        {Language::en, "A solar term begins today, so the officer repeats yesterday's."},
        {Language::ja, "本日は節入りのため、値神は前日と同じです（畳値）。"},
        {Language::ko, "오늘 절입이 있어 치신(值神)이 전날과 같습니다(疊值)."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(rawValue(c.language)));
        EXPECT_EQ(rowOf(itemsOf(2024, 2, 4, c.language), Row::officer).plain, std::string(c.remark));
        EXPECT_EQ(rowOf(itemsOf(2024, 2, 3, c.language), Row::officer).plain, std::nullopt);
        EXPECT_EQ(rowOf(itemsOf(2024, 2, 5, c.language), Row::officer).plain, std::nullopt);
    }
    EXPECT_EQ(rowOf(itemsOf(2024, 2, 4, Language::zhHant), Row::officer).value,
              rowOf(itemsOf(2024, 2, 3, Language::zhHant), Row::officer).value);
}

TEST(FullSpirits, itemsCompareAndHashOverEveryField)
{
    const FullSpirits::Item item{Row::officer, "t", "v", std::nullopt, "s"};
    FullSpirits::Item withRemark = item;
    withRemark.plain = "";
    EXPECT_NE(withRemark, item);
    EXPECT_NE(std::hash<FullSpirits::Item>{}(withRemark), std::hash<FullSpirits::Item>{}(item));
    EXPECT_EQ(std::hash<FullSpirits::Item>{}(FullSpirits::Item(item)), std::hash<FullSpirits::Item>{}(item));
}

} // namespace

#include "CalendarCore/TraditionalFestival.h"

#include "CalendarCore/LunarCalendar.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>

using namespace CalendarCore;
using enum TraditionalFestival;

namespace {

struct FestivalCase {
    std::string_view name;
    CivilDate date;
    std::optional<TraditionalFestival> all;      // among all twelve
    std::optional<TraditionalFestival> widely;   // among the widely observed nine
};

} // namespace

TEST(TraditionalFestivalTest, festivalsOf2024InChina)
{
    constexpr FestivalCase cases[] = {
        {"laba", {2024, 1, 18}, laba, laba},
        {"eveOfAThirtyDayMonth", {2024, 2, 9}, chineseNewYearEve, chineseNewYearEve},
        {"day29OfAThirtyDayMonth", {2024, 2, 8}, std::nullopt, std::nullopt},
        {"newYear", {2024, 2, 10}, chineseNewYear, chineseNewYear},
        {"lantern", {2024, 2, 24}, lanternFestival, lanternFestival},
        {"dragonHead", {2024, 3, 11}, dragonHead, std::nullopt},
        {"shangsi", {2024, 4, 11}, shangsi, std::nullopt},
        {"dragonBoat", {2024, 6, 10}, dragonBoat, dragonBoat},
        {"qixi", {2024, 8, 10}, qixi, qixi},
        {"ghost", {2024, 8, 18}, ghostFestival, ghostFestival},
        {"midAutumn", {2024, 9, 17}, midAutumn, midAutumn},
        {"doubleNinth", {2024, 10, 11}, doubleNinth, doubleNinth},
        {"xiayuan", {2024, 11, 15}, xiayuan, std::nullopt},
        {"ordinaryDay", {2024, 5, 1}, std::nullopt, std::nullopt},
        {"eveOfATwentyNineDayMonth", {2025, 1, 28}, chineseNewYearEve, chineseNewYearEve},
        {"leapSecondMonthDay2", {2023, 3, 23}, std::nullopt, std::nullopt},
        {"ordinarySecondMonthDay2", {2023, 2, 21}, dragonHead, std::nullopt},
    };
    for (const FestivalCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(traditionalFestivalOn(c.date, false, CalendarBasis::china), c.all);
        EXPECT_EQ(traditionalFestivalOn(c.date, true, CalendarBasis::china), c.widely);
    }
}

TEST(TraditionalFestivalTest, everyEveIsTheDayBeforeNewYear)
{
    for (std::int64_t year = 1901; year <= 2100; ++year) {
        const LunarCalendar calendar(year, CalendarBasis::china);
        const auto newYear = calendar.lunarNewYear();
        ASSERT_TRUE(newYear) << year;
        EXPECT_EQ(traditionalFestivalOn({year, newYear->month, newYear->day}, true, CalendarBasis::china), chineseNewYear)
            << year;
        EXPECT_EQ(traditionalFestivalOn({year, newYear->month, newYear->day - 1}, true, CalendarBasis::china),
                  chineseNewYearEve)
            << year;
        EXPECT_EQ(traditionalFestivalOn({year, newYear->month, newYear->day - 2}, false, CalendarBasis::china), std::nullopt)
            << year;
    }
}

TEST(TraditionalFestivalTest, reckoningsCanDisagreeOnADay)
{
    // The new moon of 1944-01-25 falls before midnight on the china clock and after it on korea's.
    EXPECT_EQ(traditionalFestivalOn({1944, 1, 25}, true, CalendarBasis::china), chineseNewYear);
    EXPECT_EQ(traditionalFestivalOn({1944, 1, 25}, true, CalendarBasis::korea), chineseNewYearEve);
    EXPECT_EQ(traditionalFestivalOn({1944, 1, 26}, true, CalendarBasis::korea), chineseNewYear);
}

TEST(TraditionalFestivalTest, outsideTheRangeThereIsNoFestival)
{
    EXPECT_EQ(traditionalFestivalOn({1900, 1, 31}, false, CalendarBasis::china), std::nullopt);
    EXPECT_EQ(traditionalFestivalOn({2101, 1, 29}, false, CalendarBasis::china), std::nullopt);
    EXPECT_EQ(traditionalFestivalOn({2024, std::numeric_limits<std::int64_t>::max(), 1}, false, CalendarBasis::china),
              std::nullopt);
    EXPECT_EQ(traditionalFestivalOn({2024, 2, std::numeric_limits<std::int64_t>::min()}, false, CalendarBasis::china),
              std::nullopt);
}

TEST(TraditionalFestivalTest, namesAndRawValues)
{
    EXPECT_EQ(allCases<TraditionalFestival>.front(), chineseNewYearEve);
    EXPECT_EQ(allCases<TraditionalFestival>.back(), laba);
    EXPECT_EQ(nameHant(dragonHead), "龍抬頭");
    EXPECT_EQ(nameHans(dragonHead), "龙抬头");
    EXPECT_EQ(nameEnglish(chineseNewYearEve), "New Year's Eve");
    EXPECT_EQ(nameHans(laba), "腊八");
    EXPECT_EQ(fromRawValue<TraditionalFestival>("midAutumn"), midAutumn);
    EXPECT_EQ(fromRawValue<TraditionalFestival>("MidAutumn"), std::nullopt);
}

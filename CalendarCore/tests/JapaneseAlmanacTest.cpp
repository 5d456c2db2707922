#include "CalendarCore/JapaneseAlmanac.h"

#include "CalendarCore/LunarCalendar.h"
#include "MoonPhase.h"
#include "CalendarCore/SexagenaryCycle.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

using namespace CalendarCore;
// Inside the namespace under test, so its names need no file-wide using-directive.
namespace CalendarCore::JapaneseAlmanac {

namespace {

std::int64_t dayNumber(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return (*CivilDate{year, month, day}.dayNumber());
}

// Days of the table holding an item, as dates.
template <class Table, class Item>
std::vector<CivilDate> daysWith(const Table& table, Item item)
{
    std::vector<CivilDate> days;
    for (const auto& [day, items] : table) {
        if (std::ranges::find(items, item) != items.end())
            days.push_back(*CivilDate::fromDayNumber(day));
    }
    return days;
}

} // namespace

TEST(JapaneseAlmanacTest, erasChangeOnTheirFirstDays)
{
    struct Case {
        std::string_view name;
        CivilDate date;
        std::string_view textJa;
        std::string_view textEn;
    };
    constexpr Case cases[] = {
        {"lastDayOfHeisei", {2019, 4, 30}, "平成31年", "Heisei 31"},
        {"reiwa1", {2019, 5, 1}, "令和元年", "Reiwa 1"},
        {"reiwa6", {2024, 1, 1}, "令和6年", "Reiwa 6"},
        {"lastDayOfShowa", {1989, 1, 7}, "昭和64年", "Shōwa 64"},
        {"heisei1", {1989, 1, 8}, "平成元年", "Heisei 1"},
        {"taisho1", {1912, 7, 30}, "大正元年", "Taishō 1"},
        {"meiji1", {1868, 1, 25}, "明治元年", "Meiji 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto found = era(c.date);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->textJa(), c.textJa);
        EXPECT_EQ(found->textEn(), c.textEn);
    }
    EXPECT_EQ(era({2019, 5, 1}), (Era{"令和", "Reiwa", 1}));
    EXPECT_EQ(era({1868, 1, 24}), std::nullopt);
}

TEST(JapaneseAlmanacTest, rokuyoFollowsTheLunarDate)
{
    EXPECT_EQ(rokuyo(LunarDate{1, false, 1}), Rokuyo::sensho);
    EXPECT_EQ(rokuyo(LunarDate{8, false, 15}), Rokuyo::butsumetsu);
    EXPECT_EQ(rokuyo(LunarDate{6, true, 3}), rokuyo(LunarDate{6, false, 3}));
    EXPECT_EQ(rokuyo(CivilDate{2024, 1, 1}), Rokuyo::shakko);       // lunar 11-20
    EXPECT_EQ(rokuyo(CivilDate{2024, 2, 10}), Rokuyo::sensho);      // lunar 1-1
    EXPECT_EQ(rokuyo(CivilDate{2024, 9, 17}), Rokuyo::butsumetsu);  // lunar 8-15
    EXPECT_EQ(rokuyo(CivilDate{2024, 9, 18}), Rokuyo::taian);
    EXPECT_EQ(rokuyo(CivilDate{1900, 12, 31}), std::nullopt);
    EXPECT_EQ(rokuyo(CivilDate{2101, 1, 1}), std::nullopt);
    for (std::int64_t year = 1901; year <= 2100; ++year) {
        const auto newYear = LunarCalendar(year, CalendarBasis::japan).lunarNewYear();
        ASSERT_TRUE(newYear);
        EXPECT_EQ(rokuyo(CivilDate{year, newYear->month, newYear->day}), Rokuyo::sensho) << year;
    }
}

TEST(JapaneseAlmanacTest, zassetsuOf2024And2021)
{
    const ZassetsuTable table = zassetsuByDay(2024);
    const auto on = [&](std::int64_t month, std::int64_t day) {
        const auto found = table.find(dayNumber(2024, month, day));
        return found == table.end() ? std::vector<Zassetsu>{} : found->second;
    };
    using Z = std::vector<Zassetsu>;
    EXPECT_EQ(on(2, 3), Z{Zassetsu::setsubun});
    EXPECT_EQ(on(5, 1), (Z{Zassetsu::hachijuhachiya, Zassetsu::doyoUshi}));   // also an ox day of spring doyo
    EXPECT_EQ(on(8, 31), Z{Zassetsu::nihyakutoka});
    EXPECT_EQ(on(9, 10), Z{Zassetsu::nihyakuhatsuka});
    EXPECT_EQ(on(3, 17), Z{Zassetsu::higanSpringStart});
    EXPECT_EQ(on(3, 23), Z{Zassetsu::higanSpringEnd});
    EXPECT_EQ(on(3, 15), Z{Zassetsu::shanichiSpring});   // the equinox, 3-20, is a 癸 day
    EXPECT_EQ(on(7, 19), Z{Zassetsu::doyo});
    EXPECT_EQ(daysWith(table, Zassetsu::doyoUshi),
              (std::vector<CivilDate>{{2024, 1, 26}, {2024, 4, 19}, {2024, 5, 1}, {2024, 7, 24}, {2024, 8, 5},
                                         {2024, 10, 28}}));
    EXPECT_EQ(zassetsu({2024, 2, 3}), Z{Zassetsu::setsubun});
    EXPECT_EQ(zassetsu({2024, 2, 4}), Z{});
    EXPECT_EQ(zassetsu({2021, 2, 2}), Z{Zassetsu::setsubun});
    EXPECT_TRUE(zassetsuByDay(1900).empty());
    EXPECT_TRUE(zassetsuByDay(2101).empty());
    EXPECT_EQ(zassetsu({2101, 2, 3}), Z{});
}

TEST(JapaneseAlmanacTest, doyoOnAnOxDayListsBoth)
{
    for (std::int64_t year = 1901; year <= 2100; ++year) {
        for (const auto& [day, items] : zassetsuByDay(year)) {
            const auto doyo = std::ranges::find(items, Zassetsu::doyo);
            if (doyo == items.end())
                continue;
            const bool oxDay = SexagenaryCycle::dayIndex(day) % 12 == 1;
            EXPECT_EQ(std::next(doyo) != items.end() && *std::next(doyo) == Zassetsu::doyoUshi, oxDay) << day;
        }
    }
}

TEST(JapaneseAlmanacTest, shanichiIsTheNearestTsuchinoeDay)
{
    const std::int64_t equinox2024 = dayNumber(2024, 3, 20);   // 癸
    EXPECT_EQ(nearestTsuchinoeDay(equinox2024), equinox2024 - 5);
    EXPECT_EQ(nearestTsuchinoeDay(equinox2024 - 5), equinox2024 - 5);   // 戊 itself
    EXPECT_EQ(nearestTsuchinoeDay(equinox2024 + 1), equinox2024 + 5);   // 甲: four days on
    EXPECT_EQ(nearestTsuchinoeDay(equinox2024 - 1), equinox2024 - 5);   // 壬: four days back
}

TEST(JapaneseAlmanacTest, kichijitsuOf2024)
{
    using K = std::vector<Kichijitsu>;
    EXPECT_EQ(kichijitsu({2024, 1, 1}), (K{Kichijitsu::tenshanichi, Kichijitsu::ichiryuManbai}));
    EXPECT_EQ(kichijitsu({2024, 3, 15}), (K{Kichijitsu::tenshanichi, Kichijitsu::ichiryuManbai, Kichijitsu::toraNoHi}));
    EXPECT_EQ(kichijitsu({2024, 1, 6}), K{Kichijitsu::tsuchinotoMi});
    EXPECT_EQ(kichijitsu({2024, 1, 18}), K{Kichijitsu::miNoHi});   // 辛巳
    EXPECT_EQ(solarMonthBranch({2024, 2, 3}), 1);                    // the day before the start of spring
    EXPECT_EQ(solarMonthBranch({2024, 2, 4}), 2);
    EXPECT_EQ(solarMonthBranch({1901, 1, 1}), 0);                    // the 子 month began in 1900
    EXPECT_TRUE(kichijitsu({2101, 1, 1}).empty());
    EXPECT_TRUE(kichijitsuByDay(2101).empty());
    EXPECT_TRUE(kichijitsuByDay(1900).empty());
}

TEST(JapaneseAlmanacTest, yearTableAgreesWithSingleDays)
{
    for (const std::int64_t year : {1901, 2024, 2100}) {
        const KichijitsuTable table = kichijitsuByDay(year);
        for (std::int64_t day = dayNumber(year, 1, 1); day <= dayNumber(year, 12, 31); ++day) {
            const CivilDate date = *CivilDate::fromDayNumber(day);
            const auto found = table.find(day);
            EXPECT_EQ(found == table.end() ? std::vector<Kichijitsu>{} : found->second,
                      kichijitsu(date))
                << day;
        }
    }
}

TEST(JapaneseAlmanacTest, rawValuesAndNames)
{
    EXPECT_EQ(fromRawValue<Rokuyo>(6), std::nullopt);
    EXPECT_EQ(fromRawValue<Rokuyo>(-1), std::nullopt);
    EXPECT_EQ(fromRawValue<Rokuyo>(5), Rokuyo::butsumetsu);
    EXPECT_EQ(fromRawValue<Zassetsu>("Setsubun"), std::nullopt);
    EXPECT_EQ(fromRawValue<Zassetsu>("setsubun"), Zassetsu::setsubun);
    EXPECT_EQ(fromRawValue<Kichijitsu>("ichiryuManbai"), Kichijitsu::ichiryuManbai);
    EXPECT_EQ(nameHant(Rokuyo::butsumetsu), "佛滅");
    EXPECT_EQ(romaji(Rokuyo::shakko), "Shakkō");
    EXPECT_EQ(nameKo(Rokuyo::tomobiki), "우인");
    EXPECT_EQ(nameJa(Zassetsu::doyoUshi), "土用の丑の日");
    EXPECT_EQ(nameEn(Zassetsu::shanichiAutumn), "Autumn Shanichi");
    EXPECT_EQ(nameHans(Kichijitsu::ichiryuManbai), "一粒万倍日");
}

TEST(JapaneseAlmanacTest, daySearchesRefuseArgumentsOutsideTheirRanges)
{
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    struct Case { std::string_view name; std::int64_t dayNumber; bool accepted; };
    constexpr Case cases[] = {
        {"firstDayNumber", civilDayNumbers.lowerBound,     true},
        {"lastDayNumber",  civilDayNumbers.upperBound,     true},
        {"justBeyond",     civilDayNumbers.upperBound + 1, false},
        {"int64Max",       int64Max,                       false},
        {"int64Min",       int64Min,                       false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto error = errorOf([&] { static_cast<void>(nearestTsuchinoeDay(c.dayNumber)); });
        if (c.accepted)
            EXPECT_EQ(error, std::nullopt);
        else
            EXPECT_EQ(error, CalendarCoreError::valueOutOfRange("day number", c.dayNumber, civilDayNumbers));
    }
    struct LongitudeCase { std::string_view name; std::int64_t year; double longitude; bool found; };
    const LongitudeCase longitudes[] = {
        {"springEquinox", 2024, 0.0,                                       true},
        {"notANumber",    2024, std::numeric_limits<double>::quiet_NaN(),  false},
        {"infinite",      2024, std::numeric_limits<double>::infinity(),   false},
        {"int64MaxYear",  int64Max, 0.0,                                   false},
        {"int64MinYear",  int64Min, 0.0,                                   false},
    };
    for (const LongitudeCase& c : longitudes) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(japanDay(c.year, c.longitude).has_value(), c.found);
    }
}

} // namespace CalendarCore::JapaneseAlmanac

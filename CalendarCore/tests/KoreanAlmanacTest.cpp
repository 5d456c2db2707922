#include "CalendarCore/KoreanAlmanac.h"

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
namespace CalendarCore::KoreanAlmanac {

namespace {

using Festivals = std::vector<Festival>;

// The only day of a year's table that holds the festival.
std::int64_t dayOf(const FestivalTable& table, Festival festival)
{
    std::vector<std::int64_t> days;
    for (const auto& [day, items] : table) {
        if (std::ranges::find(items, festival) != items.end())
            days.push_back(day);
    }
    EXPECT_EQ(days.size(), 1u) << rawValue(festival);
    return days.empty() ? 0 : days.front();
}

int stemOf(std::int64_t dayNumber)
{
    return SexagenaryCycle::dayIndex(dayNumber) % 10;
}

} // namespace

TEST(KoreanAlmanacTest, sonEomneunNalEndsInNineOrZero)
{
    for (std::int64_t day = 1; day <= 30; ++day)
        EXPECT_EQ(isSonEomneunNal(day), day % 10 == 9 || day % 10 == 0) << day;
    EXPECT_FALSE(isSonEomneunNal(-1));
    EXPECT_TRUE(isSonEomneunNal({2024, 2, 18}));    // lunar 1-9
    EXPECT_FALSE(isSonEomneunNal({2024, 2, 10}));   // lunar 1-1
    EXPECT_FALSE(isSonEomneunNal({1900, 2, 18}));
    EXPECT_FALSE(isSonEomneunNal({2024, std::numeric_limits<std::int64_t>::max(), 1}));
}

TEST(KoreanAlmanacTest, festivalsOf2024)
{
    struct Case {
        std::string_view name;
        CivilDate date;
        Festivals expected;
    };
    const Case cases[] = {
        {"seollal", {2024, 2, 10}, {Festival::seollal}},
        {"jeongwolDaeboreum", {2024, 2, 24}, {Festival::jeongwolDaeboreum}},
        {"hansik", {2024, 4, 5}, {Festival::hansik}},
        {"dano", {2024, 6, 10}, {Festival::dano}},
        {"yudu", {2024, 7, 20}, {Festival::yudu}},
        {"chobok", {2024, 7, 15}, {Festival::chobok}},
        {"jungbok", {2024, 7, 25}, {Festival::jungbok}},
        {"malbok", {2024, 8, 14}, {Festival::malbok}},
        {"chilseok", {2024, 8, 10}, {Festival::chilseok}},
        {"baekjung", {2024, 8, 18}, {Festival::baekjung}},
        {"chuseok", {2024, 9, 17}, {Festival::chuseok}},
        {"dongji", {2024, 12, 21}, {Festival::dongji}},
        {"ordinaryDay", {2024, 5, 1}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(festivals(c.date), c.expected);
    }
}

TEST(KoreanAlmanacTest, leapMonthDaysCarryNoLunarFestival)
{
    // 2025 has a leap sixth month; its 15th day is 2025-08-08.
    const LunarCalendar calendar(2025, CalendarBasis::korea);
    ASSERT_EQ(calendar.lunarDate(8, 8), (LunarDate{6, true, 15}));
    EXPECT_EQ(festivals({2025, 8, 8}), Festivals{});
    EXPECT_EQ(calendar.lunarDate(7, 9), (LunarDate{6, false, 15}));
    EXPECT_EQ(festivals({2025, 7, 9}), Festivals{Festival::yudu});
}

TEST(KoreanAlmanacTest, bokDaysCountGyeongDaysFromTheirTerms)
{
    bool sawSolsticeOnGyeong = false;
    for (std::int64_t year = 1901; year <= 2100; ++year) {
        const FestivalTable table = festivalsByDay(year);
        const auto solstice = koreaTermDay(year, SolarTerm::summerSolstice);
        const auto autumn = koreaTermDay(year, SolarTerm::startOfAutumn);
        ASSERT_TRUE(solstice && autumn);
        const std::int64_t chobok = dayOf(table, Festival::chobok);
        EXPECT_EQ(dayOf(table, Festival::jungbok) - chobok, 10) << year;
        EXPECT_GE(chobok - *solstice, 20) << year;
        EXPECT_LE(chobok - *solstice, 29) << year;
        EXPECT_EQ(stemOf(chobok), 6) << year;
        const std::int64_t malbok = dayOf(table, Festival::malbok);
        EXPECT_GE(malbok - *autumn, 0) << year;
        EXPECT_LE(malbok - *autumn, 9) << year;
        EXPECT_EQ(stemOf(malbok), 6) << year;
        if (stemOf(*solstice) == 6) {
            sawSolsticeOnGyeong = true;
            EXPECT_EQ(chobok - *solstice, 20) << year;
        }
        EXPECT_EQ(dayOf(table, Festival::hansik), *koreaTermDay(year - 1, SolarTerm::winterSolstice) + 105) << year;
    }
    EXPECT_TRUE(sawSolsticeOnGyeong);
    EXPECT_EQ(gyeongDay(*CivilDate{2024, 6, 21}.dayNumber(), 1), (*CivilDate{2024, 6, 25}.dayNumber()));
}

TEST(KoreanAlmanacTest, yearsOutsideTheRangeHaveNoTable)
{
    EXPECT_TRUE(festivalsByDay(1900).empty());
    EXPECT_TRUE(festivalsByDay(2101).empty());
    EXPECT_EQ(festivals({2101, 1, 1}), Festivals{});
    const FestivalTable first = festivalsByDay(1901);
    EXPECT_EQ(CalendarCore::CivilDate::fromDayNumber(dayOf(first, Festival::hansik))->year, 1901);   // from the solstice of 1900
}

TEST(KoreanAlmanacTest, rawValuesAndNames)
{
    EXPECT_EQ(fromRawValue<Festival>("Seollal"), std::nullopt);
    EXPECT_EQ(fromRawValue<Festival>("seollal"), Festival::seollal);
    EXPECT_EQ(nameHant(Festival::seollal), "설날\xEF\xBC\x88春節\xEF\xBC\x89");
    EXPECT_EQ(nameHans(Festival::chuseok), "秋夕\xEF\xBC\x88中秋\xEF\xBC\x89");
    EXPECT_EQ(nameKo(Festival::jeongwolDaeboreum), "정월대보름");
    EXPECT_EQ(nameEn(Festival::dongji), "Dongji");
    EXPECT_EQ(nameHans(Festival::yudu), "流头");
}

TEST(KoreanAlmanacTest, gyeongDayRefusesArgumentsOutsideItsRanges)
{
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    const std::int64_t solstice = *CivilDate{2024, 6, 21}.dayNumber();
    struct Case { std::string_view name; std::int64_t onOrAfter; std::int64_t ordinal; std::optional<CalendarCoreError> error; };
    const Case cases[] = {
        {"third",          solstice, 3, std::nullopt},
        {"lastDayNumber",  civilDayNumbers.upperBound, 1, std::nullopt},
        {"int64Max",       int64Max, 1, CalendarCoreError::valueOutOfRange("day number", int64Max, civilDayNumbers)},
        {"int64Min",       int64Min, 1, CalendarCoreError::valueOutOfRange("day number", int64Min, civilDayNumbers)},
        {"ordinalZero",    solstice, 0, CalendarCoreError::valueOutOfRange("ordinal", 0, gyeongOrdinals)},
        {"ordinalHuge",    solstice, int64Max, CalendarCoreError::valueOutOfRange("ordinal", int64Max, gyeongOrdinals)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(errorOf([&] { static_cast<void>(gyeongDay(c.onOrAfter, c.ordinal)); }), c.error);
    }
    EXPECT_EQ(gyeongDay(solstice, 3), (*CivilDate{2024, 7, 15}.dayNumber()));   // 초복 2024
}

} // namespace CalendarCore::KoreanAlmanac

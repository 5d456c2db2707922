#include "CalendarCore/SexagenaryCycle.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>

namespace {

using namespace CalendarCore;
namespace SC = CalendarCore::SexagenaryCycle;

constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();

TEST(SexagenaryCycleTest, TablesJoinToTheirTexts)
{
    const auto join = [](const auto& table) {
        std::string text;
        for (const auto character : table) {
            text += character;
        }
        return text;
    };
    EXPECT_EQ(join(SC::stems), "甲乙丙丁戊己庚辛壬癸");
    EXPECT_EQ(join(SC::branches), "子丑寅卯辰巳午未申酉戌亥");
    EXPECT_EQ(join(SC::zodiac), "鼠牛虎兔龍蛇馬羊猴雞狗豬");
}

TEST(SexagenaryCycleTest, NamesOfIndices)
{
    struct Case {
        std::string_view name;
        std::int64_t index;
        std::string_view expected;
    };
    constexpr Case cases[] = {
        {"first", 0, "甲子"},
        {"last", 59, "癸亥"},
        {"甲辰", 40, "甲辰"},
        {"wrapsAtSixty", 60, "甲子"},
        {"minusOneIsLast", -1, "癸亥"},
        {"minusSixty", -60, "甲子"},
        {"int64Max", int64Max, SC::name(7)},   // 2^63 − 1 ≡ 7 (mod 60)
        {"int64Min", int64Min, SC::name(52)},  // −2^63 ≡ 52 (mod 60)
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SC::name(c.index), c.expected);
    }
    for (int i = 0; i < 60; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SC::name(i), std::string(SC::stems[i % 10]) + std::string(SC::branches[i % 12]));
    }
}

TEST(SexagenaryCycleTest, DayNumbersAndDayPillars)
{
    struct Case {
        std::string_view name;
        std::int64_t year, month, day;
        std::int64_t dayNumber;
        int index;
        std::string_view dayName;
    };
    constexpr Case cases[] = {
        {"anchorDay", 1949, 10, 1, 2433191, 0, "甲子"},
        {"j2000", 2000, 1, 1, 2451545, 54, "戊午"},
        {"newYear2024", 2024, 2, 10, 2460351, 40, "甲辰"},
        {"firstSupportedDay", 1901, 1, 1, 2415386, 15, "己卯"},
        {"lastSupportedDay", 2100, 12, 31, 2488434, 43, "丁未"},
        {"monthThirteenRunsOn", 2024, 13, 1, 2460677, 6, "庚午"},   // same as 2025-01-01
        {"dayZeroIsDayBefore", 2024, 2, 0, 2460341, 30, "甲午"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SC::julianDayNumber(c.year, c.month, c.day), c.dayNumber);
        EXPECT_EQ(SC::dayIndex(c.year, c.month, c.day), c.index);
        EXPECT_EQ(SC::dayName(c.year, c.month, c.day), c.dayName);
    }
}

// Inputs far past any calendar must neither overflow (UBSan runs these) nor leave 0...59.
TEST(SexagenaryCycleTest, DayIndexOfOversizedDatesIsExact)
{
    struct Case {
        std::string_view name;
        std::int64_t year, month, day;
        int index;   // (day number − 2433191) mod 60 in unbounded integers
    };
    constexpr Case cases[] = {
        {"maxYear", int64Max, 1, 1, 17},
        {"minYear", int64Min, 1, 1, 57},
        {"maxMonth", 2024, int64Max, 1, 22},
        {"minMonthAndDay", 2024, int64Min, int64Min, 0},
        {"allMax", int64Max, int64Max, int64Max, 46},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SC::dayIndex(c.year, c.month, c.day), c.index);
        EXPECT_EQ(SC::dayName(c.year, c.month, c.day), SC::name(c.index));
    }
    // The day number itself wraps to 64 bits there; only its absence of a trap is promised.
    EXPECT_EQ(SC::julianDayNumber(int64Max, 1, 1), -6986704317915771980);
}

// Every day of the supported years against the standard library's civil calendar, which
// counts days from 1970-01-01 (day number 2440588).
TEST(SexagenaryCycleTest, EveryDayOf1901To2100MatchesTheCivilCalendar)
{
    using namespace std::chrono;
    const sys_days first{year{1901} / January / 1};
    const sys_days last{year{2100} / December / 31};
    int expectedIndex = SC::dayIndex(1901, 1, 1);
    for (sys_days d = first; d <= last; d += days{1}) {
        const year_month_day date{d};
        const auto y = static_cast<int>(date.year());
        const auto m = static_cast<unsigned>(date.month());
        const auto dd = static_cast<unsigned>(date.day());
        const std::int64_t dayNumber = d.time_since_epoch().count() + 2440588;
        const std::int64_t jdn = SC::julianDayNumber(y, m, dd);
        const int index = SC::dayIndex(y, m, dd);
        if (jdn != dayNumber || index != expectedIndex) {
            ADD_FAILURE() << y << '-' << m << '-' << dd << ": day number " << jdn << " (expected " << dayNumber
                          << "), index " << index << " (expected " << expectedIndex << ")";
            return;
        }
        expectedIndex = (expectedIndex + 1) % 60;
    }
}

TEST(SexagenaryCycleTest, YearsAndZodiac)
{
    struct Case {
        std::string_view name;
        std::int64_t year;
        int index;
        std::string_view yearName;
        std::string_view zodiac;
    };
    constexpr Case cases[] = {
        {"anchor", 1984, 0, "甲子", "鼠"},
        {"yearBefore", 1983, 59, "癸亥", "豬"},
        {"dragon", 2024, 40, "甲辰", "龍"},
        {"firstSupported", 1901, 37, "辛丑", "牛"},
        {"lastSupported", 2100, 56, "庚申", "猴"},
        {"zero", 0, 56, "庚申", "猴"},
        {"negative", -1, 55, "己未", "羊"},
        {"int64Max", int64Max, 3, "丁卯", "兔"},
        {"int64Min", int64Min, 48, "壬子", "鼠"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SC::yearIndex(c.year), c.index);
        EXPECT_EQ(SC::yearName(c.year), c.yearName);
        EXPECT_EQ(SC::zodiacName(c.year), c.zodiac);
    }
}

TEST(SexagenaryCycleTest, MonthPillars)
{
    struct Case {
        std::string_view name;
        std::int64_t yearStem, branch;
        int index;
        std::string_view monthName;
    };
    constexpr Case cases[] = {
        {"jiaYearYinMonth", 0, 2, 2, "丙寅"},
        {"jiaYearZiMonthContinues", 0, 0, 12, "丙子"},
        {"jiaYearChouMonthContinues", 0, 1, 13, "丁丑"},
        {"jiaYearHaiMonth", 0, 11, 11, "乙亥"},
        {"wuYearYinMonth", 4, 2, 50, "甲寅"},
        {"guiYearPairsWithWu", 9, 2, 50, "甲寅"},
        {"jiYearPairsWithJia", 5, 2, 2, "丙寅"},
        {"dingYearHaiMonth", 3, 11, 47, "辛亥"},
        {"stemAboveNineUsesModFive", 14, 2, 50, "甲寅"},
        {"negativeStemIsFloored", -1, 2, 50, "甲寅"},   // −1 ≡ 4 (mod 5): a 戊 year
        {"branchTwelveHasNoPillar", 0, 12, 0, "甲子"},
        {"negativeBranchHasNoPillar", 0, -1, 0, "甲子"},
        {"hugeBranchHasNoPillar", 0, int64Max, 0, "甲子"},
        {"hugeStem", int64Min, 2, 26, "庚寅"},   // −2^63 ≡ 2 (mod 5): a 丙 year starts at 庚寅
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(SC::monthIndex(c.yearStem, c.branch), c.index);
        EXPECT_EQ(SC::monthName(c.yearStem, c.branch), c.monthName);
    }
}

// Over the twelve months of each year the stem advances by one per month, so the sixty month
// pillars of a five-year period are each used once, and each pillar keeps the month's branch.
TEST(SexagenaryCycleTest, MonthPillarsCycleThroughAllSixtyInFiveYears)
{
    bool seen[60] = {};
    for (int yearStem = 0; yearStem < 5; ++yearStem) {
        for (int month = 0; month < 12; ++month) {
            const int branch = (month + 2) % 12;   // 寅 first
            const int index = SC::monthIndex(yearStem, branch);
            SCOPED_TRACE(testing::Message() << "stem " << yearStem << " branch " << branch);
            EXPECT_EQ(index % 12, branch);
            EXPECT_EQ(index, SC::monthIndex(yearStem + 5, branch));
            EXPECT_FALSE(seen[index]);
            seen[index] = true;
        }
    }
}

} // namespace

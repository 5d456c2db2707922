#include "CalendarCore/LunarCalendar.h"

#include "CalendarCore/Arithmetic.h"
#include "CalendarCore/CalendarCoreError.h"
#include "MoonPhase.h"
#include "CalendarCore/SolarTermCalculator.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>
#include <thread>
#include <vector>

using namespace CalendarCore;

namespace {

constexpr CalendarBasis china = CalendarBasis::china;
constexpr CalendarBasis japan = CalendarBasis::japan;
constexpr CalendarBasis korea = CalendarBasis::korea;

std::int64_t lunarDayNumber(std::int64_t year, std::int64_t month, std::int64_t day)
{
    return (*CivilDate{year, month, day}.dayNumber());
}

template <class Build>
void expectYearOutOfRange(Build build, std::int64_t requested)
{
    try {
        build();
        ADD_FAILURE() << "no error for " << requested;
    } catch (const CalendarCoreError& error) {
        EXPECT_EQ(error, CalendarCoreError::yearOutOfRange(requested, ClosedRange{1901, 2100}));
    }
}

} // namespace

TEST(LunarCalendarTest, reckoningsDifferWhereAMidnightFallsBetweenTheirClocks)
{
    struct Case {
        std::string_view name;
        std::int64_t year;
        CalendarBasis basis;
        LunarCalendar::MonthDay newYear;
        std::optional<std::int64_t> leapMonth;
    };
    const Case cases[] = {
        {"1916 china (promulgated new moon)", 1916, china, {2, 3}, std::nullopt},
        {"1916 japan", 1916, japan, {2, 4}, std::nullopt},
        {"1958 china", 1958, china, {2, 18}, std::nullopt},
        {"1958 korea on UTC+8:30", 1958, korea, {2, 19}, std::nullopt},
        {"1997 china", 1997, china, {2, 7}, std::nullopt},
        {"1997 japan", 1997, japan, {2, 8}, std::nullopt},
        {"1997 korea", 1997, korea, {2, 8}, std::nullopt},
        {"2012 china", 2012, china, {1, 23}, 4},
        {"2012 japan", 2012, japan, {1, 23}, 3},
        {"2012 korea", 2012, korea, {1, 23}, 3},
        {"2017 china", 2017, china, {1, 28}, 6},
        {"2017 japan", 2017, japan, {1, 28}, 5},
        {"2017 korea", 2017, korea, {1, 28}, 5},
        {"2023 china", 2023, china, {1, 22}, 2},
        {"2027 china", 2027, china, {2, 6}, std::nullopt},
        {"2027 japan", 2027, japan, {2, 7}, std::nullopt},
        {"2027 korea", 2027, korea, {2, 7}, std::nullopt},
        {"2033 china: leap month 11", 2033, china, {1, 31}, 11},
        {"2034 china", 2034, china, {2, 19}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LunarCalendar calendar(c.year, c.basis);
        EXPECT_EQ(calendar.lunarNewYear(), c.newYear);
        EXPECT_EQ(calendar.leapMonth(), c.leapMonth);
    }
}

TEST(LunarCalendarTest, leapSecondMonthOf2023)
{
    const LunarCalendar calendar(2023, china);
    EXPECT_EQ(calendar.lunarDate(3, 22), (LunarDate{2, true, 1}));
    EXPECT_EQ(calendar.lunarDate(3, 21), (LunarDate{2, false, 30}));
    EXPECT_TRUE(calendar.hasThirtyDays({2023, 3, 21}));
    EXPECT_FALSE(calendar.hasThirtyDays({2023, 4, 1}));   // leap 2 has 29 days
    EXPECT_EQ(LunarCalendar::gregorianDate(2023, 2, true, 1, china), (CivilDate{2023, 3, 22}));
    EXPECT_EQ(LunarCalendar::gregorianDate(2023, 3, false, 30, china), std::nullopt);   // month 3 has 29 days
    EXPECT_EQ(LunarCalendar::gregorianDate(2023, 3, true, 1, china), std::nullopt);     // no leap 3
}

TEST(LunarCalendarTest, leapElevenOf2033FollowsTheSolstice)
{
    const std::vector<LunarCalendar::SuiMonth> months = LunarCalendar::suiMonths(2033, china);
    ASSERT_EQ(months.size(), 14u);
    EXPECT_EQ(months[0].month, 11);
    EXPECT_EQ(months[1], (LunarCalendar::SuiMonth{lunarDayNumber(2033, 12, 22), 11, true}));
    EXPECT_EQ(months[2].month, 12);
    EXPECT_EQ(months.back().month, 11);
    EXPECT_FALSE(months.back().isLeap);
    EXPECT_EQ(LunarCalendar::gregorianDate(2033, 11, true, 1, china), (CivilDate{2033, 12, 22}));
}

TEST(LunarCalendarTest, edgeYearsBuildAndTheirNeighboursThrow)
{
    const LunarCalendar first(1901, china);
    EXPECT_EQ(first.table().firstDay(), lunarDayNumber(1900, 12, 22));
    EXPECT_EQ(first.table().lunarDate(lunarDayNumber(1900, 12, 22)), (LunarDate{11, false, 1}));
    const LunarCalendar last(2100, china);
    EXPECT_TRUE(last.lunarDate(12, 31));
    EXPECT_EQ(last.leapMonth(), std::nullopt);

    expectYearOutOfRange([] { (void)LunarCalendar(1900, china); }, 1900);
    expectYearOutOfRange([] { (void)LunarCalendar(2101, korea); }, 2101);
    expectYearOutOfRange([] { (void)LunarCalendar::lunarYearDayRange(2100, china); }, 2101);
    expectYearOutOfRange([] { (void)LunarCalendar::principalTermDays(1899, japan); }, 1899);
    expectYearOutOfRange([] { (void)LunarCalendar::principalTermDays(2102, china); }, 2102);
    expectYearOutOfRange([] { (void)LunarCalendar::suiMonths(2101, china); }, 2102);
    EXPECT_EQ(LunarCalendar::principalTermDays(2101, china).back(), lunarDayNumber(2101, 12, 22));
}

TEST(LunarCalendarTest, gregorianDateAnswersAbsentOutsideItsRange)
{
    EXPECT_EQ(LunarCalendar::gregorianDate(2099, 12, false, 30, china), (CivilDate{2100, 2, 8}));
    EXPECT_EQ(LunarCalendar::gregorianDate(1901, 1, false, 1, china), (CivilDate{1901, 2, 19}));
    struct Case {
        std::string_view name;
        std::int64_t lunarYear;
        std::int64_t month;
        std::int64_t day;
    };
    const Case cases[] = {
        {"lunar year 1900", 1900, 1, 1}, {"lunar year 2100", 2100, 1, 1}, {"month 0", 2024, 0, 1},
        {"month 13", 2024, 13, 1},       {"day 0", 2024, 1, 0},           {"day 31", 2024, 1, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(LunarCalendar::gregorianDate(c.lunarYear, c.month, false, c.day, china), std::nullopt);
    }
}

TEST(LunarCalendarTest, daysOutsideTheTableHaveNoLunarDate)
{
    const LunarCalendar calendar(2024, japan);
    EXPECT_EQ(calendar.table().lunarDate(calendar.table().firstDay() - 1), std::nullopt);
    EXPECT_EQ(calendar.table().lunarDate(calendar.table().lastDay() + 1), std::nullopt);
    EXPECT_TRUE(calendar.table().lunarDate(calendar.table().lastDay()));
    EXPECT_FALSE(calendar.hasThirtyDays({2030, 1, 1}));
}

// Every day of 1901-2100 in every reckoning: the calendar of its year gives it a date that
// continues the day before, each calendar spans 708 to 739 days, and the lunar date leads back
// to the same day.
TEST(LunarCalendarTest, everyDayOf1901To2100HasOneConsistentLunarDate)
{
    for (const CalendarBasis basis : {china, japan, korea}) {
        SCOPED_TRACE(static_cast<int>(basis));
        std::optional<LunarDate> previous;
        std::int64_t lunarYear = 1900;
        int monthsInYear = 0;
        for (std::int64_t year = 1901; year <= 2100; ++year) {
            const LunarCalendar calendar(year, basis);
            const std::int64_t span = calendar.table().lastDay() - calendar.table().firstDay() + 1;
            ASSERT_GE(span, 708);
            ASSERT_LE(span, 739);
            ASSERT_TRUE(calendar.lunarNewYear()) << year;
            for (std::int64_t month = 1; month <= 12; ++month) {
                for (std::int64_t day = 1; CivilDate{year, month, day}.ok(); ++day) {
                    const std::optional<LunarDate> date = calendar.lunarDate(month, day);
                    ASSERT_TRUE(date) << year << '-' << month << '-' << day;
                    if (previous && date->day == 1) {
                        ASSERT_TRUE(previous->day == 29 || previous->day == 30);
                        const bool leapAfterRegular = date->isLeap && date->month == previous->month && !previous->isLeap;
                        const bool nextRegular = !date->isLeap && date->month == floorMod(previous->month, 12) + 1;
                        ASSERT_TRUE(leapAfterRegular || nextRegular) << year << '-' << month << '-' << day;
                    } else if (previous) {
                        ASSERT_EQ(*date, (LunarDate{previous->month, previous->isLeap, previous->day + 1}));
                    }
                    if (date->day == 1) {
                        if (date->month == 1 && !date->isLeap) {
                            ASSERT_EQ(calendar.lunarNewYear(), (LunarCalendar::MonthDay{month, day}));
                            if (lunarYear >= 1901) {
                                ASSERT_TRUE(monthsInYear == 12 || monthsInYear == 13) << lunarYear;
                            }
                            lunarYear = year;
                            monthsInYear = 0;
                        }
                        ++monthsInYear;
                    }
                    if (lunarYear >= 1901 && lunarYear <= 2099) {
                        ASSERT_EQ(LunarCalendar::gregorianDate(lunarYear, date->month, date->isLeap, date->day, basis),
                                  (CivilDate{year, month, day}));
                    }
                    previous = date;
                }
            }
        }
    }
}

TEST(LunarCalendarTest, leapMonthAgreesWithTheMonthsOfItsYear)
{
    int leapYears = 0;
    for (std::int64_t year = 1901; year <= 2099; ++year) {
        const LunarCalendar calendar(year, china);
        const LunarCalendar::DayRange range = LunarCalendar::lunarYearDayRange(year, china);
        const std::optional<std::int64_t> leap = calendar.leapMonth();
        const std::int64_t length = range.last - range.first + 1;
        ASSERT_EQ(leap.has_value(), length > 380) << year;   // 12 months: 353-355 days, 13: 383-385
        if (leap) {
            ++leapYears;
            const auto firstDay = LunarCalendar::gregorianDate(year, *leap, true, 1, china);
            ASSERT_TRUE(firstDay) << year;
            EXPECT_EQ(calendar.table().lunarDate(lunarDayNumber(firstDay->year, firstDay->month, firstDay->day)),
                      (LunarDate{*leap, true, 1}));
        }
    }
    EXPECT_EQ(leapYears, 73);   // 7 leap months in every 19 years, near enough: 199 x 7 / 19
}

// A sui's months 1...12 hold principal terms of the year after the sui year only, so that year's
// term days decide its leap month: every principal term of the years the sui touches either
// falls outside those months or belongs to that year.
TEST(LunarCalendarTest, onlyTheFollowingYearsTermsFallInsideASui)
{
    for (const CalendarBasis basis : {china, korea}) {
        for (std::int64_t suiYear = 1900; suiYear <= 2100; ++suiYear) {
            const std::vector<LunarCalendar::SuiMonth> months = LunarCalendar::suiMonths(suiYear, basis);
            const std::int64_t firstInside = months[1].start;
            const std::int64_t endInside = months.back().start;
            for (std::int64_t year = suiYear; year <= std::min<std::int64_t>(suiYear + 2, 2101); ++year) {
                for (const std::int64_t day : LunarCalendar::principalTermDays(year, basis)) {
                    const bool inside = firstInside <= day && day < endInside;
                    ASSERT_TRUE(!inside || year == suiYear + 1) << suiYear << ' ' << year;
                }
            }
        }
    }
}

TEST(LunarCalendarTest, memoizedYearsGiveTheSameTablesAsFreshOnes)
{
    const LunarCalendar warm(2033, korea);
    LunarCalendar::forgetMemoizedYears();
    std::vector<std::vector<LunarCalendar::SuiMonth>> fromThreads(4);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < fromThreads.size(); ++i) {
        threads.emplace_back([&fromThreads, i] { fromThreads[i] = LunarCalendar(2033, korea).table().months(); });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const auto& months : fromThreads) {
        EXPECT_EQ(months, warm.table().months());
    }
    EXPECT_EQ(LunarCalendar::suiMonths(2032, korea).front().start, warm.table().firstDay());
}

// lunation searches new-moon days around its argument; far outside it used never to return.
TEST(LunarCalendarTest, lunationRefusesDaysOutsideItsRange)
{
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    constexpr ClosedRange days = LunarCalendar::lunationDays;
    struct Case { std::string_view name; std::int64_t dayNumber; bool accepted; };
    constexpr Case cases[] = {
        {"firstDay",     days.lowerBound,     true},    // 1900-01-01
        {"lastDay",      days.upperBound,     true},    // 2150-12-31
        {"dayZero",      0,                   false},
        {"beforeFirst",  days.lowerBound - 1, false},
        {"afterLast",    days.upperBound + 1, false},
        {"int64Max",     int64Max,            false},
        {"int64Min",     int64Min,            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (const CalendarBasis basis : allCases<CalendarBasis>) {
            const auto error = errorOf([&] { static_cast<void>(LunarCalendar::lunation(c.dayNumber, basis)); });
            if (c.accepted)
                EXPECT_EQ(error, std::nullopt);
            else
                EXPECT_EQ(error, CalendarCoreError::valueOutOfRange("day number", c.dayNumber, days));
        }
    }
    for (const CalendarBasis basis : allCases<CalendarBasis>) {
        const std::int64_t newMoon = MoonPhase::newMoonDayJDN(0, basis);
        EXPECT_EQ(LunarCalendar::lunation(newMoon, basis), 0);
        EXPECT_EQ(LunarCalendar::lunation(newMoon - 1, basis), -1);
    }
}

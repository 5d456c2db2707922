#include "Schedule/CivilDateSteps.h"

#include "support/ScheduleFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>

using VeltraneUI::CivilDate;
namespace CivilDateSteps = VeltraneUI::CivilDateSteps;
namespace EventAlerts = VeltraneUI::EventAlerts;

namespace {

std::chrono::year_month_day chronoDay(const CivilDate& date)
{
    return {std::chrono::year(static_cast<int>(date.year)), std::chrono::month(static_cast<unsigned>(date.month)),
            std::chrono::day(static_cast<unsigned>(date.day))};
}

CivilDate civil(const std::chrono::year_month_day& day)
{
    return {static_cast<int>(day.year()), static_cast<unsigned>(day.month()), static_cast<unsigned>(day.day())};
}

// Every day of 1900 to 2100 against the standard library's civil calendar: the next and the previous
// day, the day count from the first day, the month length and the month index.
TEST(CivilDateSteps, everyDayOf1900To2100AgreesWithChrono)
{
    using namespace std::chrono;
    const sys_days first = sys_days{year{1900} / January / 1};
    const sys_days last = sys_days{year{2100} / December / 31};
    const CivilDate firstDate{1900, 1, 1};
    std::int64_t checked = 0;
    for (sys_days day = first; day <= last; day += days{1}) {
        const year_month_day ymd{day};
        const CivilDate date = civil(ymd);
        ASSERT_EQ(EventAlerts::addingDays(1, date), civil(year_month_day{day + days{1}})) << date.description();
        ASSERT_EQ(EventAlerts::addingDays(-1, date), civil(year_month_day{day - days{1}})) << date.description();
        ASSERT_EQ(EventAlerts::daysBetween(firstDate, date), (day - first).count()) << date.description();
        ASSERT_EQ(CivilDateSteps::saneDayNumber(date), day.time_since_epoch().count()) << date.description();
        const auto lastOfMonth = year_month_day_last{ymd.year(), month_day_last{ymd.month()}};
        ASSERT_EQ(CivilDateSteps::daysInMonth(date.year, date.month), static_cast<unsigned>(lastOfMonth.day()))
            << date.description();
        ASSERT_EQ(CivilDateSteps::isLeapYear(date.year), ymd.year().is_leap()) << date.description();
        const auto month = CivilDateSteps::yearMonth(CivilDateSteps::monthIndex(date.year, date.month) + 1);
        const year_month next = year_month{ymd.year(), ymd.month()} + months{1};
        ASSERT_EQ(month, (CivilDateSteps::YearMonth{static_cast<int>(next.year()), static_cast<unsigned>(next.month())}))
            << date.description();
        ++checked;
    }
    EXPECT_EQ(checked, 73414);   // 201 years, 49 of them leap years
}

TEST(CivilDateSteps, dayStepsAcrossLeapDaysAndYears)
{
    struct Case { std::string_view name; CivilDate from; std::int64_t n; CivilDate expected; };
    constexpr Case cases[] = {
        {"intoLeapDay",          {2024, 2, 28},  1,   {2024, 2, 29}},
        {"overLeapDay",          {2024, 2, 28},  2,   {2024, 3, 1}},
        {"commonYear",           {2023, 2, 28},  1,   {2023, 3, 1}},
        {"backOverLeapDay",      {2024, 3, 1},  -1,   {2024, 2, 29}},
        {"backAcrossNewYear",    {2026, 1, 1},  -1,   {2025, 12, 31}},
        {"wholeLeapYear",        {2024, 1, 1},   366, {2025, 1, 1}},
        {"wholeCommonYear",      {2025, 1, 1},   365, {2026, 1, 1}},
        {"century2100NotLeap",   {2100, 2, 28},  1,   {2100, 3, 1}},
        {"century2000Leap",      {2000, 2, 28},  1,   {2000, 2, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventAlerts::addingDays(c.n, c.from), c.expected);
        EXPECT_EQ(EventAlerts::daysBetween(c.from, c.expected), c.n);
        EXPECT_EQ(chronoDay(c.expected), std::chrono::year_month_day{std::chrono::sys_days{chronoDay(c.from)}
                                                                     + std::chrono::days{c.n}});
    }
}

TEST(CivilDateSteps, saneRangeRefusesFarYearsBeforeArithmetic)
{
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    struct Case { std::string_view name; CivilDate date; std::optional<CivilDate> expected; };
    const Case cases[] = {
        {"ordinary",            {2026, 3, 5},              CivilDate{2026, 3, 5}},
        {"looseDayNormalised",  {2023, 2, 30},             CivilDate{2023, 3, 2}},
        {"looseMonth",          {2023, 13, 1},             CivilDate{2024, 1, 1}},
        {"lastSaneYear",        {1'000'000, 12, 31},       CivilDate{1'000'000, 12, 31}},
        {"firstSaneYear",       {-1'000'000, 1, 1},        CivilDate{-1'000'000, 1, 1}},
        {"yearBeyond",          {1'000'001, 1, 1},         std::nullopt},
        {"yearBelow",           {-1'000'001, 12, 31},      std::nullopt},
        {"monthsCarryBeyond",   {1'000'000, 13, 1},        std::nullopt},
        {"hugeYear",            {huge, 1, 1},              std::nullopt},
        {"hugeNegativeDay",     {2026, 1, -huge},          std::nullopt},
        {"hugeMonth",           {2026, huge, 1},           std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CivilDateSteps::saneNormalised(c.date), c.expected);
    }
}

} // namespace

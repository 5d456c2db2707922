#include "CalendarCore/WeekNumber.h"

#include "CalendarCore/SolarTermCalculator.h"

#include "support/Printers.h"
#include "support/ErrorOf.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <string_view>

using namespace CalendarCore;

namespace {

struct IsoWeekCase {
    std::string_view name;
    std::int64_t year;
    std::int64_t month;
    std::int64_t day;
    WeekNumber::Week week;
};

} // namespace

TEST(WeekNumber, weekdayAndDayOfYear)
{
    EXPECT_EQ(WeekNumber::weekday({2000, 1, 1}), 6);   // Saturday
    EXPECT_EQ(WeekNumber::weekday({1901, 1, 1}), 2);   // Tuesday
    EXPECT_EQ(WeekNumber::weekday({2024, 12, 22}), 0);
    EXPECT_EQ(WeekNumber::dayOfYear({2024, 1, 1}), 1);
    EXPECT_EQ(WeekNumber::dayOfYear({2024, 12, 31}), 366);
    EXPECT_EQ(WeekNumber::dayOfYear({2023, 12, 31}), 365);
    EXPECT_EQ(WeekNumber::dayOfYear({2024, 3, 1}), 61);
}

TEST(WeekNumber, isoWeeks)
{
    constexpr IsoWeekCase cases[] = {
        {"newYearInLastWeekOfPreviousYear", 2000, 1, 1, {52, 1999}},
        {"week53", 2021, 1, 1, {53, 2020}},
        {"lateDecemberInNextYearsWeek1", 2024, 12, 30, {1, 2025}},
        {"thursdayNewYear", 2015, 1, 1, {1, 2015}},
        {"lastDayOfWeek53", 2015, 12, 31, {53, 2015}},
        {"midYear", 2024, 6, 15, {24, 2024}},
    };
    for (const IsoWeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeekNumber::iso({c.year, c.month, c.day}), c.week);
    }
}

TEST(WeekNumber, usWeeks)
{
    constexpr IsoWeekCase cases[] = {
        {"lateDecemberInWeek1OfNextYear", 2020, 12, 31, {1, 2021}},
        {"week53", 2022, 12, 31, {53, 2022}},
        {"sundayInWeek1OfNextYear", 2023, 12, 31, {1, 2024}},
        {"newYear", 2022, 1, 1, {1, 2022}},
        {"firstSundayStartsWeek2", 2022, 1, 2, {2, 2022}},
        {"saturdayNewYear", 2000, 1, 1, {1, 2000}},
    };
    for (const IsoWeekCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WeekNumber::us({c.year, c.month, c.day}), c.week);
    }
    EXPECT_EQ(WeekNumber::usWeekOneStart(2022), 2459575);   // Sunday 2021-12-26
}

TEST(WeekNumber, everyDayOfTheRangeAdvancesByOne)
{
    std::int64_t previousWeekday = WeekNumber::weekday({1900, 12, 31});
    WeekNumber::Week previousIso = WeekNumber::iso({1900, 12, 31});
    for (std::int64_t year = 1901; year <= 2100; ++year) {
        std::int64_t ordinal = 0;
        for (std::int64_t month = 1; month <= 12; ++month) {
            for (std::int64_t day = 1; CivilDate{year, month, day}.ok(); ++day) {
                const std::int64_t weekday = WeekNumber::weekday({year, month, day});
                ASSERT_EQ(weekday, (previousWeekday + 1) % 7) << year << "-" << month << "-" << day;
                ASSERT_EQ(WeekNumber::dayOfYear({year, month, day}), ++ordinal);
                const WeekNumber::Week isoWeek = WeekNumber::iso({year, month, day});
                if (weekday == 1)
                    ASSERT_TRUE(isoWeek.week == previousIso.week + 1 || isoWeek.week == 1);
                else
                    ASSERT_EQ(isoWeek, previousIso);
                previousWeekday = weekday;
                previousIso = isoWeek;
            }
        }
    }
}

// Dates whose day number cannot be formed are refused with the date, not computed on wrapped numbers.
TEST(WeekNumber, datesBeyondTheSpanAreRefused)
{
    constexpr std::int64_t int64Max = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t int64Min = std::numeric_limits<std::int64_t>::min();
    struct Case { std::string_view name; CivilDate date; };
    constexpr Case cases[] = {
        {"maxYear",   {int64Max, 1, 1}},
        {"minYear",   {int64Min, 12, 31}},
        {"maxMonth",  {2024, int64Max, 1}},
        {"minDay",    {2024, 1, int64Min}},
        {"justOut",   {CivilDate::maxYear + 1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CalendarCoreError expected = CalendarCoreError::invalidGregorianDate(c.date);
        EXPECT_EQ(errorOf([&] { static_cast<void>(WeekNumber::weekday(c.date)); }), expected);
        EXPECT_EQ(errorOf([&] { static_cast<void>(WeekNumber::dayOfYear(c.date)); }), expected);
        EXPECT_EQ(errorOf([&] { static_cast<void>(WeekNumber::iso(c.date)); }), expected);
        EXPECT_EQ(errorOf([&] { static_cast<void>(WeekNumber::us(c.date)); }), expected);
    }
    // The edges of the span still have weeks.
    EXPECT_EQ(errorOf([] { static_cast<void>(WeekNumber::iso({CivilDate::maxYear, 12, 31})); }), std::nullopt);
    EXPECT_EQ(WeekNumber::us({-CivilDate::maxYear, 1, 1}).week, 1);
    const ClosedRange years{-CivilDate::maxYear, CivilDate::maxYear};
    EXPECT_EQ(errorOf([&] { static_cast<void>(WeekNumber::usWeekOneStart(int64Max)); }),
              CalendarCoreError::yearOutOfRange(int64Max, years));
}

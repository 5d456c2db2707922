#include "CalendarCore/CivilDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>

using CalendarCore::CivilDate;

namespace {

template <class T> concept Addable = requires(T a, T b) { a + b; };
static_assert(!Addable<CivilDate>);   // adding two dates means nothing

TEST(CivilDate, everyDayOf1901To2100RoundTrips)
{
    CivilDate date{1901, 1, 1};
    std::int64_t dayNumber = *date.dayNumber();
    while (date.year <= 2100) {
        ASSERT_EQ(date.dayNumber(), dayNumber) << date.description();
        ASSERT_EQ(CivilDate::fromDayNumber(dayNumber), date);
        const CivilDate next = *CivilDate::shifted(date.year, date.month, date.day, 1);
        ASSERT_EQ(*next.dayNumber() - *date.dayNumber(), 1);
        ASSERT_EQ(next.weekday(), (*date.weekday() + 1) % 7);
        ASSERT_TRUE(next.ok());
        ASSERT_GT(next, date);
        date = next;
        ++dayNumber;
    }
    EXPECT_EQ(date, (CivilDate{2101, 1, 1}));
}

TEST(CivilDate, orderingUsesRawFields)
{
    const CivilDate loose{2023, 2, 30};
    EXPECT_LT(loose, (CivilDate{2023, 3, 1}));   // although it names 2 March
    EXPECT_NE(loose, (CivilDate{2023, 3, 2}));
    EXPECT_LT((CivilDate{2023, 12, 31}), (CivilDate{2024, 1, 1}));
    EXPECT_LT((CivilDate{-1, 12, 31}), (CivilDate{0, 1, 1}));
}

TEST(CivilDate, descriptionPads)
{
    EXPECT_EQ((CivilDate{987, 1, 2}).description(), "0987-01-02");
    EXPECT_EQ((CivilDate{2026, 3, 5}).description(), "2026-03-05");
    EXPECT_EQ((CivilDate{12345, 11, 30}).description(), "12345-11-30");
}

TEST(CivilDate, tupleAndHash)
{
    const CivilDate date = CivilDate::fromTuple({2026, 3, 5});
    EXPECT_EQ(date, (CivilDate{2026, 3, 5}));
    EXPECT_EQ(date.tuple(), (CivilDate::Tuple{2026, 3, 5}));

    const std::unordered_set<CivilDate> excluded{{2026, 3, 5}, {2026, 5, 3}, {2026, 3, 5}};
    EXPECT_EQ(excluded.size(), 2u);
    EXPECT_EQ(excluded.count(CivilDate{2026, 5, 3}), 1u);
    EXPECT_EQ(excluded.count(CivilDate{2026, 3, 3}), 0u);
}

TEST(CivilDate, shifted)
{
    EXPECT_EQ(CivilDate::shifted(2023, 2, 29, 0), (CivilDate{2023, 3, 1}));
    EXPECT_EQ(CivilDate::shifted(2024, 12, 31, 1), (CivilDate{2025, 1, 1}));
    EXPECT_EQ(CivilDate::shifted(2024, 3, 1, -1), (CivilDate{2024, 2, 29}));
}

TEST(CivilDate, valuesFarOutsideFailInOrder)
{
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    constexpr std::int64_t tiny = std::numeric_limits<std::int64_t>::min();
    EXPECT_EQ(CivilDate::shifted(huge, 1, 1, 0), std::nullopt);
    EXPECT_EQ(CivilDate::shifted(2026, tiny, 1, 0), std::nullopt);
    EXPECT_EQ(CivilDate::shifted(2026, 1, huge, 0), std::nullopt);
    EXPECT_EQ(CivilDate::shifted(2026, 1, 1, tiny), std::nullopt);
    EXPECT_EQ(CivilDate::shifted(CivilDate::maxYear, 12, 31, CivilDate::maxDayCount), std::nullopt);
    EXPECT_EQ((CivilDate{huge, huge, huge}).dayNumber(), std::nullopt);
    EXPECT_EQ((CivilDate{huge, huge, huge}).weekday(), std::nullopt);
    EXPECT_FALSE((CivilDate{huge, 1, 1}).ok());
    EXPECT_EQ(CivilDate::fromDayNumber(tiny), std::nullopt);
}

TEST(CivilDate, okNamesRealDays)
{
    struct Case { std::string_view name; CivilDate date; bool ok; };
    constexpr Case cases[] = {
        {"leapDay",            {2024, 2, 29},  true},
        {"commonYearLeapDay",  {2023, 2, 29},  false},
        {"centuryNotLeap",     {1900, 2, 29},  false},
        {"fourHundredLeap",    {2000, 2, 29},  true},
        {"thirtyFirstApril",   {2024, 4, 31},  false},
        {"dayZero",            {2024, 3, 0},   false},
        {"monthThirteen",      {2024, 13, 1},  false},
        {"monthZero",          {2024, 0, 1},   false},
        {"negativeYear",       {-4713, 11, 24}, true},
        {"beyondSpan",         {CivilDate::maxYear + 1, 1, 1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.date.ok(), c.ok);
    }
}

TEST(CivilDate, dayNumberAndWeekday)
{
    struct Case { std::string_view name; CivilDate date; std::int64_t dayNumber; int weekday; };
    constexpr Case cases[] = {
        {"j2000",          {2000, 1, 1},   2451545, 6},
        {"unixEpoch",      {1970, 1, 1},   2440588, 4},
        {"first1901",      {1901, 1, 1},   2415386, 2},
        {"last2100",       {2100, 12, 31}, 2488434, 5},
        {"julianEpoch",    {-4713, 11, 24}, 0,      1},
        {"beforeEpoch",    {-4713, 11, 23}, -1,     0},
        {"looseDay",       {2023, 2, 30},  2460006, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.date.dayNumber(), c.dayNumber);
        EXPECT_EQ(c.date.weekday(), c.weekday);
        EXPECT_EQ(CalendarCore::weekdayOf(c.dayNumber), c.weekday);
    }
}

} // namespace

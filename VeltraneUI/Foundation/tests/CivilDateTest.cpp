#include "Foundation/CivilDate.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <unordered_set>

using VeltraneUI::CivilDate;
namespace EventAlerts = VeltraneUI::EventAlerts;

namespace {

template <class T> concept Addable = requires(T a, T b) { a + b; };
static_assert(!Addable<CivilDate>);   // adding two dates means nothing

TEST(CivilDate, addingDays)
{
    struct Case { std::string_view name; CivilDate from; std::int64_t n; CivilDate expected; };
    constexpr Case cases[] = {
        {"intoLeapDay",          {2024, 2, 28},  1, {2024, 2, 29}},
        {"commonYearFebruary",   {2023, 2, 28},  1, {2023, 3, 1}},
        {"backAcrossNewYear",    {2026, 1, 1},  -1, {2025, 12, 31}},
        {"zero",                 {2026, 3, 5},   0, {2026, 3, 5}},
        {"normalisesOverflow",   {2023, 2, 30},  0, {2023, 3, 2}},
        {"monthThirteen",        {2023, 13, 1},  0, {2024, 1, 1}},
        {"dayZero",              {2024, 3, 0},   0, {2024, 2, 29}},
        {"negativeMonth",        {2024, -1, 10}, 0, {2023, 11, 10}},
        {"centuryNotLeap",       {2100, 2, 28},  1, {2100, 3, 1}},
        {"fourHundredLeap",      {2000, 2, 28},  1, {2000, 2, 29}},
        {"longStep",             {1901, 1, 1},  73048, {2100, 12, 31}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventAlerts::addingDays(c.n, c.from), c.expected);
    }
}

TEST(CivilDate, daysBetween)
{
    struct Case { std::string_view name; CivilDate a; CivilDate b; std::int64_t expected; };
    constexpr Case cases[] = {
        {"acrossLeapDay",      {2024, 2, 28}, {2024, 3, 1},   2},
        {"backwards",          {2024, 3, 1},  {2024, 2, 28}, -2},
        {"sameDay",            {2024, 3, 1},  {2024, 3, 1},   0},
        {"acrossYear",         {2025, 12, 31}, {2026, 1, 1},  1},
        {"unnormalisedEqual",  {2023, 2, 30}, {2023, 3, 2},   0},
        {"wholeRange",         {1901, 1, 1},  {2101, 1, 1},   73049},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventAlerts::daysBetween(c.a, c.b), c.expected);
    }
}

TEST(CivilDate, everyDayOf1901To2100RoundTrips)
{
    CivilDate date{1901, 1, 1};
    std::int64_t dayNumber = *date.dayNumber();
    while (date.year <= 2100) {
        ASSERT_EQ(date.dayNumber(), dayNumber) << date.description();
        ASSERT_EQ(CivilDate::fromDayNumber(dayNumber), date);
        const CivilDate next = EventAlerts::addingDays(1, date);
        ASSERT_EQ(EventAlerts::daysBetween(date, next), 1);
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

    const CivilDate far{huge, huge, huge};
    EXPECT_EQ(EventAlerts::addingDays(1, far), far);
    EXPECT_EQ(EventAlerts::daysBetween(far, CivilDate{2026, 1, 1}), 0);
    EXPECT_EQ(EventAlerts::addingDays(huge, CivilDate{2026, 1, 1}), (CivilDate{2026, 1, 1}));
}

} // namespace

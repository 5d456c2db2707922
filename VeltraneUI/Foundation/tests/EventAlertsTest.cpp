#include "Foundation/EventAlerts.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

using VeltraneUI::CivilDate;
namespace EventAlerts = VeltraneUI::EventAlerts;

namespace {

TEST(EventAlerts, addingDays)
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

TEST(EventAlerts, daysBetween)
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

TEST(EventAlerts, valuesFarOutsideStayPut)
{
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const CivilDate far{huge, huge, huge};
    EXPECT_EQ(EventAlerts::addingDays(1, far), far);
    EXPECT_EQ(EventAlerts::daysBetween(far, CivilDate{2026, 1, 1}), 0);
    EXPECT_EQ(EventAlerts::addingDays(huge, CivilDate{2026, 1, 1}), (CivilDate{2026, 1, 1}));
}

} // namespace

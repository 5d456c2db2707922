#include "Foundation/JumpLanding.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string_view>

namespace {

TEST(JumpLanding, daysInMonth)
{
    struct Case { std::string_view name; std::int64_t year; std::int64_t month; int expected; };
    constexpr Case cases[] = {
        {"leapFebruary",        2024, 2, 29},
        {"fourHundredFebruary", 2000, 2, 29},
        {"centuryFebruary",     2100, 2, 28},
        {"commonFebruary",      2026, 2, 28},
        {"april",               2026, 4, 30},
        {"january",             2026, 1, 31},
        {"december",            2026, 12, 31},
        {"farPastLeap",         -4712, 2, 29},
        {"monthThirteenIsJan",  2026, 13, 31},
        {"monthFourteenIsFeb",  2023, 14, 29},
        {"monthZeroIsDec",      2026, 0, 31},
        {"yearTooLarge",        std::numeric_limits<std::int64_t>::max(), 2, 31},
        {"monthTooLarge",       2026, std::numeric_limits<std::int64_t>::max(), 31},
        {"monthTooSmall",       2026, std::numeric_limits<std::int64_t>::min(), 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeltraneUI::JumpLanding::daysInMonth(c.year, c.month), c.expected);
    }
}

} // namespace

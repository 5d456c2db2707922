#include "Foundation/JumpLanding.h"

#include <CalendarCore/CivilDate.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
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

TEST(JumpLanding, selectionLandsOnlyRealDaysOfTheSupportedYears)
{
    using VeltraneUI::CivilDate;
    struct Case { std::string_view name; std::int64_t year; std::int64_t month; std::int64_t day; std::optional<CivilDate> expected; };
    const Case cases[] = {
        {"before1901",       1900, 12, 31, std::nullopt},
        {"after2100",        2101, 1, 1, std::nullopt},
        {"lastDay",          2100, 12, 31, CivilDate{2100, 12, 31}},
        {"firstDay",         1901, 1, 1, CivilDate{1901, 1, 1}},
        {"monthThirteen",    2026, 13, 40, std::nullopt},
        {"monthZero",        2026, 0, 1, std::nullopt},
        {"dayZero",          2026, 3, 0, std::nullopt},
        {"dayPastTheMonth",  2026, 2, 29, std::nullopt},
        {"leapDay",          2024, 2, 29, CivilDate{2024, 2, 29}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeltraneUI::JumpLanding::selection(c.year, c.month, c.day), c.expected);
    }
}

TEST(JumpLanding, todayFollowsTheDevicesZone)
{
    // TZ is UTC under the test runner.
    const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    const auto before = VeltraneUI::CivilDate::fromDayNumber(CalendarCore::unixEpochDayNumber + seconds / 86400);
    const auto today = VeltraneUI::JumpLanding::today();
    EXPECT_TRUE(today == before || today == VeltraneUI::EventAlerts::addingDays(1, *before)) << today.description();
    // A day of this era, not one counted from the start of the Julian period.
    EXPECT_GE(today.year, 2024);
    EXPECT_LE(today.year, 2200);
}

} // namespace

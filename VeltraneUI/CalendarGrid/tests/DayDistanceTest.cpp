/*
 * Checks the signed count of calendar days between two dates, and which civil day an instant falls
 * on in a given zone.
 */
#include "CalendarGrid/DayDistance.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <gtest/gtest.h>

using namespace VeltraneUI;

TEST(DayDistance, daysCountCivilDays)
{
    EXPECT_EQ(DayDistance::days({2026, 3, 1}, {2026, 3, 1}), 0);
    EXPECT_EQ(DayDistance::days({2026, 2, 28}, {2026, 3, 1}), 1);
    EXPECT_EQ(DayDistance::days({2026, 3, 1}, {2026, 2, 28}), -1);
    EXPECT_EQ(DayDistance::days({2024, 2, 28}, {2024, 3, 1}), 2);
    // One day to reach 1 January 2026, then the 365 days of that year.
    EXPECT_EQ(DayDistance::days({2025, 12, 31}, {2027, 1, 1}), 366);
}

TEST(DayDistance, todayDependsOnTheZone)
{
    const std::int64_t instant = 1772625600;   // 2026-03-04T12:00:00Z
    EXPECT_EQ(DayDistance::today(instant, CalendarCore::FixedOffsetTimeZone(14 * 3600)), (CivilDate{2026, 3, 5}));
    // Noon UTC is exactly midnight at twelve hours behind, so one second less must give the
    // previous day.
    EXPECT_EQ(DayDistance::today(instant, CalendarCore::FixedOffsetTimeZone(-12 * 3600)), (CivilDate{2026, 3, 4}));
    EXPECT_EQ(DayDistance::today(instant - 1, CalendarCore::FixedOffsetTimeZone(-12 * 3600)), (CivilDate{2026, 3, 3}));
    // Instants before 1970 need rounding down; rounding toward zero would give 1 January 1970.
    EXPECT_EQ(DayDistance::today(-1, CalendarCore::FixedOffsetTimeZone(0)), (CivilDate{1969, 12, 31}));
}

#include "Today/NowMarksTimer.h"

#include <CalendarCore/CivilDate.h>
#include <CalendarCore/FixedOffsetTimeZone.h>

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {
using VeltraneUI::NowMarksTimer;

// 2026-03-05 at a wall time of a zone `offsetHours` east of Greenwich.
std::int64_t timerWallTime(int hour, int minute, int offsetHours)
{
    return (*CalendarCore::CivilDate{2026, 3, 5}.dayNumber() - CalendarCore::unixEpochDayNumber) * 86400 + hour * 3600 +
           minute * 60 - offsetHours * 3600;
}
} // namespace

TEST(NowMarksTimerTest, readsTheClockAgainOnChanges)
{
    std::int64_t clock = timerWallTime(12, 10, 8);
    NowMarksTimer timer(std::make_shared<CalendarCore::FixedOffsetTimeZone>(8 * 3600), [&clock] { return clock; });
    EXPECT_EQ(timer.now(), clock);
    EXPECT_EQ(timer.nextBoundary(), timerWallTime(13, 0, 8));

    QSignalSpy ticks(&timer, &NowMarksTimer::nowChanged);
    clock = timerWallTime(13, 30, 8);
    timer.clockChanged();
    ASSERT_EQ(ticks.count(), 1);
    EXPECT_EQ(ticks.front().front().value<std::int64_t>(), clock);
    EXPECT_EQ(timer.nextBoundary(), timerWallTime(15, 0, 8));

    // The same instant in a zone nine hours west: 04:30 there, so the next boundary is 05:00.
    timer.setTimeZone(std::make_shared<CalendarCore::FixedOffsetTimeZone>(-1 * 3600));
    EXPECT_EQ(ticks.count(), 2);
    EXPECT_EQ(timer.nextBoundary(), clock + 30 * 60);

    // No zone reads as UTC: 05:30 there, so the next boundary is 07:00.
    timer.setTimeZone(nullptr);
    EXPECT_EQ(timer.nextBoundary(), clock + 90 * 60);
}

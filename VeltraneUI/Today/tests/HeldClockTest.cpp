#include "Foundation/JumpLanding.h"
#include "Today/NowMarksTimer.h"

#include <CalendarCore/CivilDate.h>
#include <CalendarCore/FixedOffsetTimeZone.h>
#include <Platform/Clock.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

namespace {

// Unix seconds of noon UTC on a day.
std::int64_t heldNoon(CalendarCore::CivilDate day)
{
    return (*day.dayNumber() - CalendarCore::unixEpochDayNumber) * 86400 + 12 * 3600;
}

} // namespace

// The readings of "now" that have no seam of their own follow a held clock.
TEST(HeldClockTest, theDayPaneTimerAndTodayReadTheHeldInstant)
{
    const std::int64_t noon = heldNoon({2031, 7, 20});
    Platform::Clock::Hold hold(static_cast<double>(noon));
    EXPECT_EQ(VeltraneUI::NowMarksTimer::systemNow(), noon);
    VeltraneUI::NowMarksTimer timer(std::make_shared<CalendarCore::FixedOffsetTimeZone>(0));
    EXPECT_EQ(timer.now(), noon);

    // Whatever the machine's zone, noon UTC lies on the day itself or a neighbour.
    const CalendarCore::CivilDate today = VeltraneUI::JumpLanding::today();
    const auto dayNumber = today.dayNumber();
    ASSERT_TRUE(dayNumber.has_value());
    const std::int64_t expected = *CalendarCore::CivilDate{2031, 7, 20}.dayNumber();
    EXPECT_LE(std::abs(*dayNumber - expected), 1);

    // Ten days on, today moves with the clock and not with the machine's.
    hold.advance(10 * 86400);
    EXPECT_EQ(*VeltraneUI::JumpLanding::today().dayNumber() - *dayNumber, 10);
    EXPECT_EQ(VeltraneUI::NowMarksTimer::systemNow(), noon + 10 * 86400);
}

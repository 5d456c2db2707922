#include "Stores/CurrentZone.h"
#include "Stores/SettingsStore.h"

#include "CalendarGrid/DayDistance.h"
#include "Schedule/EventAlerts.h"
#include "Schedule/EventItem.h"
#include "Today/DayDetail.h"

#include "ZoneVariable.h"

#include <QUuid>

#include <gtest/gtest.h>

#include <vector>

namespace {

// TZ=Asia/Shanghai on a machine whose /etc/localtime says UTC: 2026-12-16 20:00 UTC is
// 04:00 on the 17th in Shanghai.
TEST(ProgramZone, todayTheRunningHourAndAlertsFollowTheZoneVariable)
{
    const VeltraneTesting::ZoneVariable tz("Asia/Shanghai");
    constexpr std::int64_t eveningInUtc = 1'797'451'200;
    const auto zone = Veltrane::currentZone();

    EXPECT_EQ(Veltrane::currentZoneID(), "Asia/Shanghai");   // heartbeats, new events, the region guess
    EXPECT_EQ(Veltrane::SettingsStore::Device::current().timeZoneID, "Asia/Shanghai");
    EXPECT_EQ(VeltraneUI::DayDistance::today(eveningInUtc, *zone), (VeltraneUI::CivilDate{2026, 12, 17}));
    EXPECT_EQ(VeltraneUI::DayDetail::currentHourIndex({2026, 12, 17}, eveningInUtc, *zone), 2);   // 寅, 03:00-05:00

    // On the 18th, an all-day event alerted at 09:00 and an event at 12:05 made now (in the zone new
    // events get) ring at 09:00 and 12:05 Shanghai time: 01:00 and 04:05 UTC.
    VeltraneUI::EventItem allDay;
    allDay.id = QUuid::fromString(QStringLiteral("12345678-0000-4000-8000-0000000000AA"));
    allDay.title = "Tea";
    allDay.isAllDay = true;
    allDay.start = allDay.end = {2026, 12, 18};
    allDay.timeZoneID = Veltrane::currentZoneID();
    allDay.alarmOffsetMinutes = 0;
    VeltraneUI::EventItem timed = allDay;
    timed.id = QUuid::fromString(QStringLiteral("12345678-0000-4000-8000-0000000000BB"));
    timed.isAllDay = false;
    timed.startMinutes = 12 * 60 + 5;
    timed.endMinutes = 13 * 60;
    const std::vector<VeltraneUI::EventItem> events{allDay, timed};
    const auto planned = VeltraneUI::EventAlerts::plan(events, eveningInUtc, 540, 10, *zone);
    ASSERT_EQ(planned.size(), 2u);
    EXPECT_EQ(planned[0].fireInstant, eveningInUtc + 29 * 3600);
    EXPECT_EQ(planned[1].fireInstant, eveningInUtc + 32 * 3600 + 5 * 60);
}

} // namespace

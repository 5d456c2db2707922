#include "CalendarCore/SystemTimeZone.h"

#include "ZoneVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using CalendarCore::SystemTimeZone;

// The zone /etc/localtime names, read with TZ out of the way.
std::string machineZoneName()
{
    const VeltraneTesting::ZoneVariable unset(nullptr);
    const auto zone = SystemTimeZone::current();
    return zone ? std::string(zone->name()) : std::string();
}

TEST(CurrentZone, followsTheZoneVariableBeforeTheSystemSetting)
{
    const std::string machine = machineZoneName();
    struct VariableCase {
        const char* tz;
        std::string zone;   // empty: the machine's zone
        std::string file;
    };
    const VariableCase cases[] = {
        {"Asia/Shanghai", "Asia/Shanghai", "/usr/share/zoneinfo/Asia/Shanghai"},
        {":Asia/Taipei", "Asia/Taipei", "/usr/share/zoneinfo/Asia/Taipei"},
        {"/usr/share/zoneinfo/America/New_York", "America/New_York", "/usr/share/zoneinfo/America/New_York"},
        {":/usr/share/zoneinfo/posix/Asia/Tokyo", "Asia/Tokyo", "/usr/share/zoneinfo/posix/Asia/Tokyo"},
        {":/etc/localtime", "", "/etc/localtime"},
        {"CST-8", "", "/etc/localtime"},          // a POSIX rule, not a zone name
        {"Not/AZone", "", "/etc/localtime"},
        {"", "", "/etc/localtime"},
        {nullptr, "", "/etc/localtime"},
    };
    for (const VariableCase& c : cases) {
        SCOPED_TRACE(c.tz == nullptr ? "unset" : c.tz);
        const VeltraneTesting::ZoneVariable tz(c.tz);
        const auto zone = SystemTimeZone::current();
        ASSERT_NE(zone, nullptr);
        const std::string expected = c.zone.empty() ? machine : c.zone;
        EXPECT_EQ(zone->name(), expected);
        EXPECT_EQ(SystemTimeZone::currentSourceFile(), c.file);
    }
}

TEST(CurrentZone, shanghaiOnAUtcMachineGivesShanghaiOffsets)
{
    const VeltraneTesting::ZoneVariable tz("Asia/Shanghai");
    const auto zone = SystemTimeZone::current();
    ASSERT_NE(zone, nullptr);
    // 2026-12-16 20:00 UTC is 04:00 on the 17th in Shanghai.
    EXPECT_EQ(zone->offsetSeconds(1'797'451'200), 8 * 3600);
}

} // namespace

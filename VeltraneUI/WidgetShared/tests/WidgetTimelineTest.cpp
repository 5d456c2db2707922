#include "WidgetShared/WidgetTimeline.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::Region;
using VeltraneUI::WidgetSnapshot;
namespace WidgetTimeline = VeltraneUI::WidgetTimeline;

const CalendarCore::FixedOffsetTimeZone timelineUtc(0);

WidgetSnapshot timelineSnapshot(const char* zone,
                                std::vector<WidgetSnapshot::UpcomingEvent> upcoming = {})
{
    return WidgetSnapshot::make(Language::en, Region::overseas, "system", zone, {}, true, std::move(upcoming), 0);
}

std::vector<CivilDate> entryDates(const std::vector<WidgetTimeline::Entry>& entries)
{
    std::vector<CivilDate> dates;
    for (const WidgetTimeline::Entry& entry : entries)
        dates.push_back(entry.day ? entry.day->date : CivilDate{0, 0, 0});
    return dates;
}

TEST(WidgetTimeline, buildsNowAndTheNextMidnightsInTheSnapshotZone)
{
    struct TimelineCase {
        const char* name;
        const char* zone;
        std::int64_t now;
        std::vector<std::int64_t> instants;
        std::vector<CivilDate> dates;
    };
    const TimelineCase cases[] = {
        {"oneMinuteBeforeMidnight", "Asia/Shanghai", 1'774'022'340,
         {1'774'022'340, 1'774'022'400, 1'774'108'800}, {{2026, 3, 20}, {2026, 3, 21}, {2026, 3, 22}}},
        {"atMidnight", "Asia/Shanghai", 1'774'022'400,
         {1'774'022'400, 1'774'108'800, 1'774'195'200}, {{2026, 3, 21}, {2026, 3, 22}, {2026, 3, 23}}},
        {"acrossSpringForward", "Europe/London", 1'774'692'000,
         {1'774'692'000, 1'774'742'400, 1'774'825'200}, {{2026, 3, 28}, {2026, 3, 29}, {2026, 3, 30}}},
        // The zone's next day is out of the almanac's years: the entry stays, with no day.
        {"lastSupportedDay", "UTC", 4'133'894'400,
         {4'133'894'400, 4'133'980'800, 4'134'067'200}, {{2100, 12, 31}, {0, 0, 0}, {0, 0, 0}}},
        // A zone name the database lacks reads as the device's zone (UTC under test).
        {"unknownZone", "Mars/Olympus", 1'774'022'340,
         {1'774'022'340, 1'774'051'200, 1'774'137'600}, {{2026, 3, 20}, {2026, 3, 21}, {2026, 3, 22}}},
    };
    for (const TimelineCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto entries = WidgetTimeline::entries(timelineSnapshot(c.zone), c.now, timelineUtc);
        std::vector<std::int64_t> instants;
        for (const WidgetTimeline::Entry& entry : entries)
            instants.push_back(entry.instant);
        EXPECT_EQ(instants, c.instants);
        EXPECT_EQ(entryDates(entries), c.dates);
    }
}

TEST(WidgetTimeline, alwaysHoldsACurrentEntry)
{
    // An instant no zone can name a day for.
    constexpr std::int64_t beyondAnyDay = 900'000'000'000'000'000;
    const auto entries = WidgetTimeline::entries(timelineSnapshot("UTC"), beyondAnyDay, timelineUtc);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].instant, beyondAnyDay);
    EXPECT_FALSE(entries[0].day);
    EXPECT_EQ(WidgetTimeline::current(entries, beyondAnyDay), 0u);
    EXPECT_EQ(WidgetTimeline::nextCheck(entries, beyondAnyDay), beyondAnyDay + WidgetTimeline::retrySeconds);
    EXPECT_FALSE(WidgetTimeline::spent(entries, beyondAnyDay + 60));
    EXPECT_TRUE(WidgetTimeline::spent(entries, beyondAnyDay + WidgetTimeline::retrySeconds));
}

TEST(WidgetTimeline, judgesEachEntryAtItsOwnInstant)
{
    // At 23:59 today's 08:00 event has begun and is gone while tomorrow's reads "Tomorrow"; the
    // midnight entry shows tomorrow's as today's, and the next one shows neither.
    const std::vector<WidgetSnapshot::UpcomingEvent> events{{"Early", "2026-03-20", 480, false},
                                                             {"Next", "2026-03-21", 480, false}};
    const auto entries = WidgetTimeline::entries(timelineSnapshot("UTC", events), 1'774'051'140, timelineUtc);
    ASSERT_EQ(entries.size(), 3u);
    ASSERT_TRUE(entries[0].day && entries[1].day);
    ASSERT_EQ(entries[0].day->upcoming.size(), 1u);
    EXPECT_EQ(entries[0].day->upcoming[0].title, "Next");
    EXPECT_EQ(entries[0].day->upcoming[0].when, "Tomorrow 08:00");
    ASSERT_EQ(entries[1].day->upcoming.size(), 1u);
    EXPECT_EQ(entries[1].day->upcoming[0].when, "Today 08:00");
    EXPECT_TRUE(entries[2].day->upcoming.empty());
}

TEST(WidgetTimeline, choosesTheEntryInForceAndWhenToLookAgain)
{
    const std::vector<WidgetTimeline::Entry> entries{{100, std::nullopt}, {200, std::nullopt}, {300, std::nullopt}};
    struct InForceCase {
        const char* name;
        std::int64_t now;
        std::size_t current;
        std::int64_t nextCheck;
        bool spent;
    };
    const InForceCase cases[] = {
        {"first", 150, 0, 200, false},
        {"atSecond", 200, 1, 300, false},
        {"atLast", 300, 2, 300 + WidgetTimeline::retrySeconds, true},
        {"clockSetBack", 50, 0, 100, true},
        {"longAfter", 10'000, 2, 10'000 + WidgetTimeline::retrySeconds, true},
    };
    for (const InForceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetTimeline::current(entries, c.now), c.current);
        EXPECT_EQ(WidgetTimeline::nextCheck(entries, c.now), c.nextCheck);
        EXPECT_EQ(WidgetTimeline::spent(entries, c.now), c.spent);
    }
}

} // namespace

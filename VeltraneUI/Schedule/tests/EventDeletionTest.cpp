#include "Schedule/EventDeletion.h"

#include "Schedule/EventItem.h"
#include "support/ScheduleFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>

using VeltraneUI::CivilDate;
using VeltraneUI::EventDeletion;
using VeltraneUI::EventItem;
using VeltraneUI::ScheduleFixtures::event;
using Recurrence = EventItem::Recurrence;

namespace {

struct Remains {
    std::set<CivilDate> excludedDates;
    std::optional<CivilDate> repeatUntil;
};

TEST(EventDeletion, applying)
{
    const EventItem daily = event(Recurrence::daily, {2026, 1, 1});
    const EventItem weekly = event(Recurrence::weekly, {2026, 1, 5});
    EventItem system = daily;
    system.source = EventItem::Source::system;
    EventItem allDayWeekly = weekly;
    allDayWeekly.isAllDay = true;
    EventItem twoDaysWeekly = allDayWeekly;   // each occurrence spans two days
    twoDaysWeekly.end = {2026, 1, 6};
    struct Case {
        std::string_view name;
        EventItem event;
        EventDeletion deletion;
        std::optional<Remains> expected;   // none: the whole event goes
    };
    const Case cases[] = {
        {"onlyThirdOfDaily", daily, EventDeletion::onlyThis({2026, 1, 3}), Remains{{{2026, 1, 3}}, std::nullopt}},
        {"onlyThisOnDayWithoutOccurrence", weekly, EventDeletion::onlyThis({2026, 1, 6}),
         Remains{{{2026, 1, 6}}, std::nullopt}},
        {"onlyThisLastOneLeft",
         event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {{2026, 1, 2}}, CivilDate{2026, 1, 2}),
         EventDeletion::onlyThis({2026, 1, 1}), std::nullopt},
        {"followingAtSecondWeekly", weekly, EventDeletion::thisAndFollowing({2026, 1, 12}),
         Remains{{}, CivilDate{2026, 1, 11}}},
        {"followingAtFirst", weekly, EventDeletion::thisAndFollowing({2026, 1, 5}), std::nullopt},
        {"followingAtFirstAllDay", allDayWeekly, EventDeletion::thisAndFollowing({2026, 1, 5}), std::nullopt},
        {"followingAtFirstOfTwoDays", twoDaysWeekly, EventDeletion::thisAndFollowing({2026, 1, 5}), std::nullopt},
        {"followingAtSecondAllDay", allDayWeekly, EventDeletion::thisAndFollowing({2026, 1, 12}),
         Remains{{}, CivilDate{2026, 1, 11}}},
        {"followingBeforeFirst", weekly, EventDeletion::thisAndFollowing({2026, 1, 1}), std::nullopt},
        {"followingKeepsEarlierRepeatEnd",
         event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {}, CivilDate{2026, 2, 28}),
         EventDeletion::thisAndFollowing({2026, 3, 10}), Remains{{}, CivilDate{2026, 2, 28}}},
        {"followingDropsLaterExcludedDays",
         event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {{2026, 1, 4}, {2026, 1, 9}, {2026, 1, 10}, {2026, 2, 1}}),
         EventDeletion::thisAndFollowing({2026, 1, 10}), Remains{{{2026, 1, 4}, {2026, 1, 9}}, CivilDate{2026, 1, 9}}},
        {"followingLeavingOnlyExcluded",
         event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {{2026, 1, 1}, {2026, 1, 2}}),
         EventDeletion::thisAndFollowing({2026, 1, 3}), std::nullopt},
        {"allOfSeries", daily, EventDeletion::all(), std::nullopt},
        {"nonRepeating", event(Recurrence::none, {2026, 1, 1}), EventDeletion::onlyThis({2026, 1, 1}), std::nullopt},
        {"custom", event(Recurrence::custom, {2026, 1, 1}), EventDeletion::thisAndFollowing({2026, 2, 1}),
         std::nullopt},
        {"system", system, EventDeletion::onlyThis({2026, 1, 3}), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<EventItem> result = c.event.applying(c.deletion);
        ASSERT_EQ(result.has_value(), c.expected.has_value());
        if (!result)
            continue;
        EXPECT_EQ(result->excludedDates, c.expected->excludedDates);
        EXPECT_EQ(result->repeatUntil, c.expected->repeatUntil);
        EventItem rest = *result;
        rest.excludedDates = c.event.excludedDates;
        rest.repeatUntil = c.event.repeatUntil;
        EXPECT_EQ(rest, c.event);   // nothing else changes, the id included
    }
}

TEST(EventDeletion, equality)
{
    EXPECT_EQ(EventDeletion::onlyThis({2026, 1, 3}), EventDeletion::onlyThis({2026, 1, 3}));
    EXPECT_NE(EventDeletion::onlyThis({2026, 1, 3}), EventDeletion::onlyThis({2026, 1, 4}));
    EXPECT_NE(EventDeletion::onlyThis({2026, 1, 3}), EventDeletion::thisAndFollowing({2026, 1, 3}));
    EXPECT_EQ(EventDeletion::all(), EventDeletion::all());
}

} // namespace

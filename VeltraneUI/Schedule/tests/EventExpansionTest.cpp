#include "Schedule/EventExpansion.h"

#include "Schedule/EventAlerts.h"
#include "Schedule/EventItem.h"
#include "support/ScheduleFixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::ScheduleFixtures::event;
using Recurrence = EventItem::Recurrence;
namespace EventExpansion = VeltraneUI::EventExpansion;

namespace {

struct Span {
    CivilDate start;
    CivilDate end;
    friend bool operator==(const Span&, const Span&) = default;
};

std::ostream& operator<<(std::ostream& out, const Span& span)
{
    return out << span.start.description() << ".." << span.end.description();
}

std::vector<Span> spans(const std::vector<EventItem>& items)
{
    std::vector<Span> result;
    for (const EventItem& item : items)
        result.push_back({item.start, item.end});
    return result;
}

EventItem fromSystem(EventItem item)
{
    item.source = EventItem::Source::system;
    return item;
}

// `item` from `startMinutes` on its start day to `endMinutes` on its end day.
EventItem timed(EventItem item, std::int64_t startMinutes, std::int64_t endMinutes)
{
    item.startMinutes = startMinutes;
    item.endMinutes = endMinutes;
    return item;
}

EventItem allDay(EventItem item)
{
    item.isAllDay = true;
    item.startMinutes = item.endMinutes = 0;
    return item;
}

// The days after its first that an instance of `item` has a minute on, worked out apart from the
// expansion: a timed end at 00:00 is the first minute not taken.
std::int64_t daysCoveredAfterTheFirst(const EventItem& item)
{
    const std::int64_t span = EventExpansion::spanDays(item);
    return span > 0 && !item.isAllDay && item.endMinutes == 0 ? span - 1 : span;
}

TEST(EventExpansion, instances)
{
    struct Case {
        std::string_view name;
        std::vector<EventItem> events;
        CivilDate from;
        CivilDate through;
        std::vector<Span> expected;
    };
    const Case cases[] = {
        {"windowEndsBeforeItBegins", {event(Recurrence::daily, {2026, 1, 1})}, {2026, 2, 2}, {2026, 2, 1}, {}},
        {"oneDayWindowWithEarlierMultiDay",
         {event(Recurrence::none, {2026, 3, 30}, CivilDate{2026, 4, 1}), event(Recurrence::daily, {2026, 3, 1})},
         {2026, 4, 1}, {2026, 4, 1},
         {{{2026, 3, 30}, {2026, 4, 1}}, {{2026, 4, 1}, {2026, 4, 1}}}},
        {"nonRepeatingIntoWindowUnchanged", {event(Recurrence::none, {2026, 3, 30}, CivilDate{2026, 4, 1})},
         {2026, 4, 1}, {2026, 4, 30}, {{{2026, 3, 30}, {2026, 4, 1}}}},
        {"weeklyTwoDayFromDayBefore", {event(Recurrence::weekly, {2026, 3, 31}, CivilDate{2026, 4, 1})},
         {2026, 4, 1}, {2026, 4, 10},
         {{{2026, 3, 31}, {2026, 4, 1}}, {{2026, 4, 7}, {2026, 4, 8}}}},
        {"endBeforeStartRepeating", {event(Recurrence::daily, {2026, 4, 1}, CivilDate{2026, 3, 1})},
         {2026, 4, 2}, {2026, 4, 3}, {{{2026, 4, 2}, {2026, 4, 2}}, {{2026, 4, 3}, {2026, 4, 3}}}},
        {"endBeforeStartKeptWhenSingle", {event(Recurrence::none, {2026, 4, 2}, CivilDate{2026, 3, 1})},
         {2026, 4, 1}, {2026, 4, 3}, {{{2026, 4, 2}, {2026, 3, 1}}}},
        {"customAndSystemOnceOnly",
         {event(Recurrence::custom, {2026, 4, 2}), fromSystem(event(Recurrence::daily, {2026, 4, 3}))},
         {2026, 4, 1}, {2026, 4, 10}, {{{2026, 4, 2}, {2026, 4, 2}}, {{2026, 4, 3}, {2026, 4, 3}}}},
        {"inputOrderKept",
         {event(Recurrence::none, {2026, 4, 9}), event(Recurrence::none, {2026, 4, 2})},
         {2026, 4, 1}, {2026, 4, 10}, {{{2026, 4, 9}, {2026, 4, 9}}, {{2026, 4, 2}, {2026, 4, 2}}}},
        {"endAtMidnightNotOnItsEndDay", {timed(event(Recurrence::none, {2026, 12, 20}, CivilDate{2026, 12, 21}), 1320, 0)},
         {2026, 12, 21}, {2026, 12, 21}, {}},
        {"endAtOneMinutePastOnItsEndDay",
         {timed(event(Recurrence::none, {2026, 12, 20}, CivilDate{2026, 12, 21}), 1320, 1)},
         {2026, 12, 21}, {2026, 12, 21}, {{{2026, 12, 20}, {2026, 12, 21}}}},
        {"dailyToMidnightOnlyItsOwnKeepingItsEnd",
         {timed(event(Recurrence::daily, {2026, 12, 1}, CivilDate{2026, 12, 2}), 1320, 0)},
         {2026, 12, 21}, {2026, 12, 21}, {{{2026, 12, 21}, {2026, 12, 22}}}},
        {"mirroredToMidnightNotOnItsEndDay",
         {fromSystem(timed(event(Recurrence::none, {2026, 12, 20}, CivilDate{2026, 12, 21}), 1320, 0))},
         {2026, 12, 21}, {2026, 12, 21}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto instances = EventExpansion::instances(c.events, c.from, c.through);
        EXPECT_EQ(spans(instances), c.expected);
        for (const EventItem& instance : instances)
            EXPECT_EQ(instance.id, c.events.front().id);
        // The light records name the same instances, each by the index of its event.
        const auto records = EventExpansion::occurrences(c.events, c.from, c.through);
        ASSERT_EQ(records.size(), c.expected.size());
        for (std::size_t i = 0; i < records.size(); ++i) {
            EXPECT_EQ((Span{records[i].start, records[i].end}), c.expected[i]);
            ASSERT_LT(records[i].series, c.events.size());
            EXPECT_EQ(EventExpansion::repeats(c.events[records[i].series]) ? records[i].start
                                                                           : c.events[records[i].series].start,
                      instances[i].start);
        }
    }
}

// Many events of every repeat over a long window: the records follow `instances` one for one.
TEST(EventExpansion, occurrencesFollowInstances)
{
    std::vector<EventItem> events;
    for (const Recurrence recurrence : {Recurrence::daily, Recurrence::weekly, Recurrence::monthly, Recurrence::yearly,
                                        Recurrence::none, Recurrence::custom})
        for (int day = 1; day <= 28; day += 9)
            events.push_back(event(recurrence, {2025, 11, day}, CivilDate{2025, 11, day + day % 3}));
    const CivilDate from{2026, 1, 1};
    const CivilDate through{2027, 2, 4};
    const auto instances = EventExpansion::instances(events, from, through);
    const auto records = EventExpansion::occurrences(events, from, through);
    ASSERT_EQ(records.size(), instances.size());
    std::size_t series = 0;
    for (std::size_t i = 0; i < records.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(records[i].start, instances[i].start);
        EXPECT_EQ(records[i].end, instances[i].end);
        EXPECT_GE(records[i].series, series) << "in the order of the events";
        series = records[i].series;
        EXPECT_EQ(events[series].title, instances[i].title);
    }
    EXPECT_GE(records.capacity(), records.size());
    EXPECT_GT(records.size(), std::size_t{400}) << "the daily repeats alone give a record per day";
}

TEST(EventExpansion, density)
{
    using Density = std::map<CivilDate, std::int64_t>;
    EventItem morning = event(Recurrence::none, {2026, 4, 5});
    EventItem evening = morning;
    evening.startMinutes = 1200;
    EventItem mirrored = fromSystem(event(Recurrence::none, {2026, 12, 22}, CivilDate{2026, 12, 23}));
    mirrored.isAllDay = true;
    struct Case {
        std::string_view name;
        std::vector<EventItem> events;
        CivilDate from;
        CivilDate through;
        Density expected;
    };
    const Case cases[] = {
        {"emptyWhenReversed", {morning}, {2026, 4, 30}, {2026, 4, 1}, {}},
        {"startedBeforeCountsOnItsDaysInside", {event(Recurrence::none, {2026, 3, 30}, CivilDate{2026, 4, 1})},
         {2026, 4, 1}, {2026, 4, 30}, {{{2026, 4, 1}, 1}}},
        {"twoOnOneDay", {morning, evening}, {2026, 4, 1}, {2026, 4, 30}, {{{2026, 4, 5}, 2}}},
        {"multiDayOnEveryDayItCovers", {event(Recurrence::weekly, {2026, 4, 6}, CivilDate{2026, 4, 8})},
         {2026, 4, 1}, {2026, 4, 14},
         {{{2026, 4, 6}, 1}, {{2026, 4, 7}, 1}, {{2026, 4, 8}, 1}, {{2026, 4, 13}, 1}, {{2026, 4, 14}, 1}}},
        {"mirroredTwoDayAllDay", {mirrored},
         {2026, 11, 24}, {2027, 1, 14}, {{{2026, 12, 22}, 1}, {{2026, 12, 23}, 1}}},
        {"endsAfterTheWindow", {event(Recurrence::none, {2026, 4, 29}, CivilDate{2026, 5, 3})},
         {2026, 4, 1}, {2026, 4, 30}, {{{2026, 4, 29}, 1}, {{2026, 4, 30}, 1}}},
        // An end at 00:00 ends the day before; an all-day end day and an end at 00:01 are covered.
        {"timedEndAtMidnight", {timed(event(Recurrence::none, {2026, 12, 20}, CivilDate{2026, 12, 21}), 1320, 0)},
         {2026, 12, 1}, {2026, 12, 31}, {{{2026, 12, 20}, 1}}},
        {"timedEndAtOneMinutePast", {timed(event(Recurrence::none, {2026, 12, 20}, CivilDate{2026, 12, 21}), 1320, 1)},
         {2026, 12, 1}, {2026, 12, 31}, {{{2026, 12, 20}, 1}, {{2026, 12, 21}, 1}}},
        {"allDayToItsEndDay", {allDay(event(Recurrence::none, {2026, 12, 20}, CivilDate{2026, 12, 21}))},
         {2026, 12, 1}, {2026, 12, 31}, {{{2026, 12, 20}, 1}, {{2026, 12, 21}, 1}}},
        {"twoNightsEndingAtMidnight", {timed(event(Recurrence::none, {2026, 12, 19}, CivilDate{2026, 12, 21}), 600, 0)},
         {2026, 12, 1}, {2026, 12, 31}, {{{2026, 12, 19}, 1}, {{2026, 12, 20}, 1}}},
        {"fullDayFromMidnightToMidnight", {timed(event(Recurrence::none, {2026, 12, 20}, CivilDate{2026, 12, 21}), 0, 0)},
         {2026, 12, 1}, {2026, 12, 31}, {{{2026, 12, 20}, 1}}},
        {"dailyToMidnightOncePerDay", {timed(event(Recurrence::daily, {2026, 12, 18}, CivilDate{2026, 12, 19}), 1320, 0)},
         {2026, 12, 20}, {2026, 12, 22}, {{{2026, 12, 20}, 1}, {{2026, 12, 21}, 1}, {{2026, 12, 22}, 1}}},
        {"mirroredToMidnight", {fromSystem(timed(event(Recurrence::none, {2026, 12, 20}, CivilDate{2026, 12, 21}), 1320, 0))},
         {2026, 12, 1}, {2026, 12, 31}, {{{2026, 12, 20}, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventExpansion::density(c.events, c.from, c.through), c.expected);
        const EventExpansion::DensityPlan plan(c.events);
        EXPECT_EQ(EventExpansion::density(plan, c.events, c.from, c.through), c.expected) << "the kept plan";
    }
}

// Daily and weekly series are stepped in day numbers, and monthly and yearly ones are not asked for
// windows they cannot fall in: the instances and the counts must be what the recurrence engine gives,
// whatever the exclusions, ends, spans and windows.
TEST(EventExpansion, steppedSeriesGiveWhatTheEngineGives)
{
    struct Case {
        std::string_view name;
        EventItem event;
    };
    EventItem system = event(Recurrence::daily, {2026, 3, 1});
    system.source = EventItem::Source::system;
    const Case cases[] = {
        {"dailyFromBeforeTheWindow", event(Recurrence::daily, {2025, 12, 31})},
        {"dailyStartingInside", event(Recurrence::daily, {2026, 3, 17})},
        {"dailyStartingAfter", event(Recurrence::daily, {2026, 4, 15})},
        {"weeklyAlignedToItsStart", event(Recurrence::weekly, {2025, 11, 5})},
        {"weeklyStartingOnTheLastDay", event(Recurrence::weekly, {2026, 4, 14})},
        {"multiDayStartedBefore", event(Recurrence::weekly, {2026, 2, 16}, CivilDate{2026, 2, 25})},
        {"excludedDaysInsideAndOutside",
         event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {{2026, 3, 3}, {2026, 1, 5}, {2026, 4, 14}, {2026, 2, 22}})},
        {"excludedDayOffTheWeeklyBeat", event(Recurrence::weekly, {2026, 1, 1}, std::nullopt, {{2026, 3, 6}, {2026, 3, 5}})},
        {"looseExcludedDayMatchesNothing", event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {{2026, 2, 30}})},
        {"looseStart", event(Recurrence::daily, {2026, 2, 30})},
        {"endsInside", event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {}, CivilDate{2026, 3, 9})},
        {"endedBefore", event(Recurrence::weekly, {2026, 1, 1}, std::nullopt, {}, CivilDate{2026, 2, 1})},
        {"endFarInThePast", event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {}, CivilDate{-2'000'000, 1, 1})},
        {"endFarInTheFuture", event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {}, CivilDate{2'000'000, 1, 1})},
        {"centurySpan", event(Recurrence::daily, {2026, 1, 1}, CivilDate{3000, 1, 1})},
        {"monthly", event(Recurrence::monthly, {2025, 1, 31})},
        {"monthlyOnTheThird", event(Recurrence::monthly, {2025, 1, 3})},
        {"monthlyOnTheTwentyNinth", event(Recurrence::monthly, {2025, 1, 29})},
        {"monthlyTwoDaysLong", event(Recurrence::monthly, {2025, 1, 21}, CivilDate{2025, 1, 22})},
        {"monthlyLongerThanTheWindow", event(Recurrence::monthly, {2025, 1, 10}, CivilDate{2025, 4, 10})},
        {"monthlyLooseStart", event(Recurrence::monthly, {2026, 1, 32})},
        {"monthlyExcludedAndEnded", event(Recurrence::monthly, {2025, 6, 14}, std::nullopt, {{2026, 3, 14}}, CivilDate{2026, 4, 13})},
        {"yearly", event(Recurrence::yearly, {2020, 3, 28})},
        {"yearlyLeapDay", event(Recurrence::yearly, {2024, 2, 29})},
        {"yearlyOutsideTheWindow", event(Recurrence::yearly, {2020, 7, 1})},
        {"yearlyStartingLater", event(Recurrence::yearly, {2027, 3, 28})},
        {"yearlyOverNewYear", event(Recurrence::yearly, {2020, 12, 31}, CivilDate{2021, 1, 2})},
        {"systemDailyCountsOnce", system},
        {"single", event(Recurrence::none, {2026, 3, 3})},
        {"singleThreeDaysFromBefore", event(Recurrence::none, {2026, 2, 20}, CivilDate{2026, 2, 22})},
        {"dailyToMidnight", timed(event(Recurrence::daily, {2026, 1, 1}, CivilDate{2026, 1, 2}), 1320, 0)},
        {"weeklyTwoNightsToMidnight", timed(event(Recurrence::weekly, {2026, 2, 16}, CivilDate{2026, 2, 18}), 1320, 0)},
        {"monthlyToMidnight", timed(event(Recurrence::monthly, {2025, 1, 31}, CivilDate{2025, 2, 1}), 1320, 0)},
        {"yearlyOverNewYearToMidnight", timed(event(Recurrence::yearly, {2020, 12, 31}, CivilDate{2021, 1, 1}), 1320, 0)},
        {"singleToMidnightFromBefore", timed(event(Recurrence::none, {2026, 2, 21}, CivilDate{2026, 2, 22}), 1320, 0)},
    };
    // One plan of every case, kept across all the windows as the window keeps it across pages.
    std::vector<EventItem> everyCase;
    for (const Case& c : cases)
        everyCase.insert(everyCase.end(), {c.event, c.event});
    const EventExpansion::DensityPlan plan(everyCase);
    // A month grid's window, single days (the agenda's) and a window over a new year.
    const std::pair<CivilDate, CivilDate> windows[] = {
        {{2026, 2, 22}, {2026, 4, 14}}, {{2026, 3, 28}, {2026, 3, 28}}, {{2028, 2, 29}, {2028, 2, 29}},
        {{2026, 3, 14}, {2026, 3, 14}}, {{2026, 3, 31}, {2026, 3, 31}}, {{2026, 12, 30}, {2027, 1, 2}},
    };
    for (const auto& [from, through] : windows) {
        std::map<CivilDate, std::int64_t> everyCaseDensity;
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " " + from.description() + ".." + through.description());
            const std::vector events{c.event, c.event};
            // The recurrence engine itself, over the window and the days covered looked back.
            const std::int64_t span = daysCoveredAfterTheFirst(c.event);
            const std::int64_t endDays = EventExpansion::spanDays(c.event);
            const CivilDate lookBack = VeltraneUI::EventAlerts::addingDays(-span, from);
            const std::int64_t horizon = VeltraneUI::EventAlerts::daysBetween(lookBack, through);
            std::vector<CivilDate> starts;
            if (EventExpansion::repeats(c.event))
                starts = VeltraneUI::EventAlerts::occurrences(c.event, lookBack, horizon, horizon + 1);
            else if (c.event.start >= lookBack && c.event.start <= through)
                starts = {c.event.start};
            std::vector<Span> expectedSpans;
            std::map<CivilDate, std::int64_t> expectedDensity;
            for (int copy = 0; copy < 2; ++copy) {
                for (const CivilDate& day : starts) {
                    const CivilDate end = EventExpansion::repeats(c.event) ? VeltraneUI::EventAlerts::addingDays(endDays, day)
                                                                           : c.event.end;
                    expectedSpans.push_back({day, end});
                    for (std::int64_t offset = 0; offset <= span; ++offset) {
                        const CivilDate covered = VeltraneUI::EventAlerts::addingDays(offset, day);
                        if (covered >= from && covered <= through)
                            ++expectedDensity[covered];
                    }
                }
            }
            EXPECT_EQ(spans(EventExpansion::instances(events, from, through)), expectedSpans);
            EXPECT_EQ(EventExpansion::density(events, from, through), expectedDensity);
            for (const auto& [day, count] : expectedDensity)
                everyCaseDensity[day] += count;
        }
        SCOPED_TRACE("one plan " + from.description() + ".." + through.description());
        EXPECT_EQ(EventExpansion::density(plan, everyCase, from, through), everyCaseDensity);
    }
}

// The counts and records of one plan over many month grids in a row, over windows longer and shorter
// than a grid's and over single days (a day's agenda), must be what the recurrence engine gives: daily
// and weekly runs broken by excluded days (on the beat or off it), spans reaching into the window from
// months before, ends inside it, month ends and leap days.
TEST(EventExpansion, planCountsAndListsWhatTheEngineGivesMonthAfterMonth)
{
    EventItem allDayOverMonthEnd = event(Recurrence::none, {2026, 4, 29}, CivilDate{2026, 5, 2});
    allDayOverMonthEnd.isAllDay = true;
    EventItem mirroredDaily = event(Recurrence::daily, {2026, 1, 10});
    mirroredDaily.source = EventItem::Source::system;
    const std::vector<EventItem> events{
        event(Recurrence::daily, {2025, 10, 3}),
        event(Recurrence::daily, {2025, 12, 1}, std::nullopt,
              {{2026, 3, 1}, {2026, 3, 2}, {2026, 3, 2}, {2026, 3, 31}, {2026, 4, 1}, {2026, 2, 30}, {2027, 1, 1}}),
        event(Recurrence::daily, {2026, 2, 20}, CivilDate{2026, 2, 22}, {{2026, 3, 10}, {2026, 5, 31}},
              CivilDate{2026, 7, 4}),
        event(Recurrence::daily, {2026, 1, 5}, CivilDate{2026, 2, 14}, {{2026, 3, 3}, {2026, 3, 4}}),
        event(Recurrence::daily, {2026, 5, 17}, std::nullopt, {{2026, 5, 17}}, CivilDate{2026, 5, 19}),
        event(Recurrence::daily, {2024, 1, 1}, CivilDate{2024, 11, 20}),
        event(Recurrence::weekly, {2025, 12, 30}, CivilDate{2026, 1, 2}, {{2026, 3, 31}}),
        event(Recurrence::weekly, {2026, 1, 1}, std::nullopt, {{2026, 3, 5}, {2026, 3, 6}, {2026, 3, 26}, {2026, 4, 2}}),
        event(Recurrence::weekly, {2025, 11, 11}, CivilDate{2025, 11, 30}, {{2026, 3, 3}}, CivilDate{2026, 8, 18}),
        event(Recurrence::weekly, {2026, 4, 12}, CivilDate{2026, 4, 13}, {}, CivilDate{2026, 6, 1}),
        event(Recurrence::monthly, {2025, 1, 31}, std::nullopt, {{2026, 5, 31}}),
        event(Recurrence::monthly, {2025, 11, 29}, CivilDate{2025, 12, 2}),
        event(Recurrence::monthly, {2025, 8, 30}, CivilDate{2025, 10, 25}, {}, CivilDate{2027, 1, 1}),
        event(Recurrence::monthly, {2026, 3, 15}, std::nullopt, {}, CivilDate{2026, 9, 15}),
        event(Recurrence::yearly, {2024, 2, 29}),
        event(Recurrence::yearly, {2023, 12, 31}, CivilDate{2024, 1, 3}),
        event(Recurrence::yearly, {2025, 3, 1}, CivilDate{2026, 4, 5}),
        event(Recurrence::custom, {2026, 3, 9}),
        event(Recurrence::none, {2026, 3, 31}, CivilDate{2026, 4, 2}),
        allDayOverMonthEnd,
        mirroredDaily,
        // Ends at 00:00, which takes no minute of the end day.
        timed(event(Recurrence::daily, {2026, 1, 7}, CivilDate{2026, 1, 8}), 1320, 0),
        timed(event(Recurrence::daily, {2025, 12, 28}, CivilDate{2025, 12, 31}, {{2026, 3, 30}}), 0, 0),
        timed(event(Recurrence::weekly, {2026, 2, 3}, CivilDate{2026, 2, 4}), 1200, 0),
        timed(event(Recurrence::weekly, {2026, 2, 5}, CivilDate{2026, 2, 5}), 1200, 0),
        timed(event(Recurrence::monthly, {2025, 12, 31}, CivilDate{2026, 1, 1}), 1380, 0),
        timed(event(Recurrence::yearly, {2025, 2, 28}, CivilDate{2025, 3, 1}), 1380, 0),
        timed(event(Recurrence::none, {2026, 3, 31}, CivilDate{2026, 4, 1}), 1380, 0),
        allDay(event(Recurrence::daily, {2026, 2, 1}, CivilDate{2026, 2, 2})),
        fromSystem(timed(event(Recurrence::none, {2026, 4, 30}, CivilDate{2026, 5, 1}), 1380, 0)),
    };
    const EventExpansion::DensityPlan plan(events);
    std::vector<EventExpansion::Window> windows{{{2026, 3, 31}, {2026, 3, 31}},
                                                {{2025, 12, 20}, {2026, 6, 10}},
                                                {{2026, 2, 28}, {2026, 3, 1}}};
    for (std::int64_t month = 0; month < 30; ++month)
        windows.push_back(EventExpansion::monthGridWindow(2025 + (month + 10) / 12, (month + 10) % 12 + 1));
    for (const EventExpansion::Window& window : windows) {
        std::map<CivilDate, std::int64_t> expected;
        for (const EventItem& item : events) {
            const std::int64_t span = daysCoveredAfterTheFirst(item);
            const CivilDate lookBack = VeltraneUI::EventAlerts::addingDays(-span, window.from);
            const std::int64_t horizon = VeltraneUI::EventAlerts::daysBetween(lookBack, window.through);
            std::vector<CivilDate> starts;
            if (EventExpansion::repeats(item))
                starts = VeltraneUI::EventAlerts::occurrences(item, lookBack, horizon, horizon + 1);
            else if (item.start >= lookBack && item.start <= window.through)
                starts = {item.start};
            for (const CivilDate& day : starts) {
                for (std::int64_t offset = 0; offset <= span; ++offset) {
                    const CivilDate covered = VeltraneUI::EventAlerts::addingDays(offset, day);
                    if (covered >= window.from && covered <= window.through)
                        ++expected[covered];
                }
            }
        }
        SCOPED_TRACE(window.from.description() + ".." + window.through.description());
        EXPECT_EQ(EventExpansion::density(plan, events, window.from, window.through), expected);
        EXPECT_EQ(EventExpansion::occurrences(plan, events, window.from, window.through),
                  EventExpansion::occurrences(events, window.from, window.through));
    }
    // Every day of half a year, and windows the plan leaves to the engine: too long, or near the end of
    // the sane years.
    for (CivilDate day{2025, 12, 20}; day <= CivilDate{2026, 6, 10}; day = VeltraneUI::EventAlerts::addingDays(1, day)) {
        SCOPED_TRACE(day.description());
        EXPECT_EQ(EventExpansion::occurrences(plan, events, day, day), EventExpansion::occurrences(events, day, day));
    }
    for (const EventExpansion::Window& window : std::vector<EventExpansion::Window>{
             {{2015, 1, 1}, {2026, 12, 31}}, {{2026, 3, 5}, {2026, 3, 4}}}) {
        SCOPED_TRACE(window.from.description() + ".." + window.through.description());
        EXPECT_EQ(EventExpansion::occurrences(plan, events, window.from, window.through),
                  EventExpansion::occurrences(events, window.from, window.through));
    }
}

TEST(EventExpansion, monthGridWindow)
{
    struct Case { std::string_view name; std::int64_t year; std::int64_t month; EventExpansion::Window expected; };
    constexpr Case cases[] = {
        {"march2026",      2026, 3,  {{2026, 2, 22}, {2026, 4, 14}}},
        {"januaryBackIntoDecember", 2026, 1, {{2025, 12, 25}, {2026, 2, 14}}},
        {"leapFebruary",   2024, 2,  {{2024, 1, 25}, {2024, 3, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventExpansion::monthGridWindow(c.year, c.month), c.expected);
    }
}

TEST(EventExpansion, listItems)
{
    const CivilDate today{2026, 3, 1};
    struct Case { std::string_view name; EventItem event; std::vector<Span> expected; };
    std::vector<Span> everyDay;
    for (std::int64_t n = 0; n <= EventExpansion::listHorizonDays; ++n) {
        const CivilDate day = VeltraneUI::EventAlerts::addingDays(n, today);
        everyDay.push_back({day, day});
    }
    std::vector<Span> twoDayDaily{{{2026, 2, 28}, {2026, 3, 1}}};
    for (std::int64_t n = 0; n <= EventExpansion::listHorizonDays; ++n) {
        const CivilDate day = VeltraneUI::EventAlerts::addingDays(n, today);
        twoDayDaily.push_back({day, VeltraneUI::EventAlerts::addingDays(1, day)});
    }
    const Case cases[] = {
        {"yearly200DaysAheadOnce", event(Recurrence::yearly, {2025, 9, 17}), {{{2026, 9, 17}, {2026, 9, 17}}}},
        {"dailyEveryDayOf31", event(Recurrence::daily, {2026, 1, 1}), everyDay},
        {"multiDayRunningToday", event(Recurrence::daily, {2026, 1, 1}, CivilDate{2026, 1, 2}), twoDayDaily},
        {"endedAtMidnightNotRunningToday", timed(event(Recurrence::daily, {2026, 1, 1}, CivilDate{2026, 1, 2}), 1320, 0),
         std::vector<Span>(twoDayDaily.begin() + 1, twoDayDaily.end())},
        {"endedSeriesNotListed", event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {}, CivilDate{2026, 2, 28}),
         {}},
        {"pastSingleStillListed", event(Recurrence::none, {2020, 1, 1}), {{{2020, 1, 1}, {2020, 1, 1}}}},
        {"beyond2100NotFound", event(Recurrence::yearly, {2101, 1, 1}), {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(spans(EventExpansion::listItems(std::vector{c.event}, today)), c.expected);
    }
}

TEST(EventExpansion, absurdSpanAndWindowStayBounded)
{
    // An end a million years out must neither overflow nor make the look-back walk; the window's own
    // days still come out.
    const EventItem longOne = event(Recurrence::daily, {2026, 1, 1}, CivilDate{1'000'000, 1, 1});
    const auto instances = EventExpansion::instances(std::vector{longOne}, {2026, 6, 1}, {2026, 6, 3});
    ASSERT_FALSE(instances.empty());
    EXPECT_EQ(instances.back().start, (CivilDate{2026, 6, 3}));
    EXPECT_EQ(VeltraneUI::EventAlerts::daysBetween(instances.back().start, instances.back().end),
              EventExpansion::maxSpanDays);
    const auto wide = EventExpansion::density(std::vector{event(Recurrence::daily, {-900'000, 1, 1})},
                                              {-900'000, 1, 1}, {900'000, 1, 1});
    EXPECT_EQ(static_cast<std::int64_t>(wide.size()), VeltraneUI::EventAlerts::maxWindowDays + 1);
}

} // namespace

/*
 * Tests the week page's model: the seven days shown, their title, the initial scroll position, the
 * current-time marker and the division of events into an all-day row and a timed grid. The list of
 * days is built first and passed to the other functions, which use it to decide what is visible.
 * Splitting expands an event to its occurrences and covered days, so one event may give several
 * slots. Slot identity therefore combines the event, the occurrence and the day.
 */
#include "CalendarGrid/WeekModel.h"

#include "support/GridTestSupport.h"

#include "Schedule/EventItem.h"

#include <CalendarCore/FixedOffsetTimeZone.h>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

using namespace VeltraneUI;
using GridTesting::event;
using GridTesting::policy;

TEST(WeekModel, daysFromTheFirstWeekday)
{
    // 4 March 2026 is a Wednesday, so a Sunday start steps back three days and a Monday start two.
    const auto sunday = WeekModel::days({2026, 3, 4}, 1);
    EXPECT_EQ(sunday.front(), (CivilDate{2026, 3, 1}));
    EXPECT_EQ(sunday.back(), (CivilDate{2026, 3, 7}));
    const auto monday = WeekModel::days({2026, 3, 4}, 2);
    EXPECT_EQ(monday.front(), (CivilDate{2026, 3, 2}));
    EXPECT_EQ(monday.back(), (CivilDate{2026, 3, 8}));
    EXPECT_EQ(WeekModel::days({2026, 3, 2}, 2).front(), (CivilDate{2026, 3, 2}));   // starts its own week
    const auto newYear = WeekModel::days({2027, 1, 1}, 1);
    EXPECT_EQ(newYear.front(), (CivilDate{2026, 12, 27}));
    // 1 January 2027 is a Friday, hence index 5 in a week that starts on Sunday.
    EXPECT_EQ(newYear[5], (CivilDate{2027, 1, 1}));
}

TEST(WeekModel, titles)
{
    struct Case {
        std::string_view name;
        CivilDate date;
        Language language;
        std::string_view expected;
    };
    // The title comes from the week's days, not from the date asked for. The week of 1 April 2026
    // starts on Monday 30 March, so both months appear. The year is repeated just when it changes,
    // as in the week of 31 December.
    constexpr Case cases[] = {
        {"chinese", {2026, 3, 11}, Language::zhHans, "2026 年 3 月"},
        {"japanese", {2026, 3, 11}, Language::ja, "2026年3月"},
        {"korean", {2026, 3, 11}, Language::ko, "2026년 3월"},
        {"english", {2026, 3, 11}, Language::en, "2026-3"},
        {"acrossMonths", {2026, 4, 1}, Language::zhHant, "2026 年 3 月 – 4 月"},
        {"acrossMonthsEnglish", {2026, 4, 1}, Language::en, "2026-3 – 4"},
        {"acrossYears", {2026, 12, 31}, Language::zhHant, "2026 年 12 月 – 2027 年 1 月"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto week = WeekModel::days(c.date, 2);
        EXPECT_EQ(WeekModel::title(week, c.language), c.expected);
    }
    // An empty week gives an empty title and must not read a first or last day.
    EXPECT_EQ(WeekModel::title({}, Language::en), "");
    EXPECT_TRUE(WeekModel::isInAnchorMonth({2026, 3, 31}, {2026, 3, 1}));
    EXPECT_FALSE(WeekModel::isInAnchorMonth({2026, 4, 1}, {2026, 3, 1}));
}

TEST(WeekModel, scrollPositionAndSlotIdentity)
{
    const CivilDate monday{2026, 3, 2};
    const auto slot = [](CivilDate day, std::int64_t start) {
        WeekModel::Slot made;
        made.eventID = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
        made.day = day;
        made.startMinutes = start;
        return made;
    };
    // Deliberately unsorted and with an earlier slot on Tuesday. The result is the earliest start
    // on the given day, limited to 480 at the latest: 420 wins here, while a first slot at 540 or
    // none at all gives 480.
    const std::vector<WeekModel::Slot> timed{slot(monday, 600), slot(monday, 420), slot({2026, 3, 3}, 60)};
    EXPECT_EQ(WeekModel::defaultScrollMinutes(timed, monday), 420);
    EXPECT_EQ(WeekModel::defaultScrollMinutes(std::vector{slot(monday, 540)}, monday), 480);
    EXPECT_EQ(WeekModel::defaultScrollMinutes({}, monday), 480);

    auto spanning = slot(monday, 0);
    spanning.occurrence = CivilDate{2026, 3, 1};
    // An id reads event, occurrence, day. With no occurrence the middle stays empty but both
    // colons remain, as in the next check.
    EXPECT_EQ(spanning.id(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F:2026-03-01:2026-03-02");
    EXPECT_EQ(slot(monday, 0).id(), "E621E1F8-C36C-495A-93FC-0C247A3E6E5F::2026-03-02");
}

TEST(WeekModel, nowIndicatorInTheWeeksZone)
{
    const auto week = WeekModel::days({2026, 3, 4}, 1);
    const CalendarCore::FixedOffsetTimeZone shanghai(8 * 3600);
    const CalendarCore::FixedOffsetTimeZone honolulu(-10 * 3600);
    const std::int64_t instant = 1772606100;   // 2026-03-04T06:35:00Z, 14:35 in Shanghai
    // The zone decides both day and minute: 14 * 60 + 35 = 875 on the 4th in Shanghai, and 20 * 60
    // + 35 = 1235 on the 3rd at ten hours behind UTC.
    EXPECT_EQ(WeekModel::nowIndicatorMinutes(instant, shanghai, week),
              (WeekModel::NowIndicator{{2026, 3, 4}, 875}));
    EXPECT_EQ(WeekModel::nowIndicatorMinutes(instant, honolulu, week),
              (WeekModel::NowIndicator{{2026, 3, 3}, 1235}));
    // A week later the day is no longer among those shown, so there is no marker.
    EXPECT_EQ(WeekModel::nowIndicatorMinutes(instant + 7 * 86400, shanghai, week), std::nullopt);
}

namespace {

constexpr std::string_view idA = "E621E1F8-C36C-495A-93FC-0C247A3E6E5F";
constexpr std::string_view idB = "0B7C2A9E-4D1F-4C8A-9E2B-5A6F7D8E9C01";

// What a slot shows, without the identity noise.
struct Drawn {
    std::string title;
    CivilDate day;
    std::int64_t start;
    std::int64_t end;
    CivilDate occurrence;
    friend bool operator==(const Drawn&, const Drawn&) = default;
    // Lets the test framework print readable slots when two lists differ.
    friend std::ostream& operator<<(std::ostream& out, const Drawn& d)
    {
        return out << d.title << "@" << d.day.description() << " " << d.start << "-" << d.end << " from "
                   << d.occurrence.description();
    }
};

std::vector<Drawn> drawn(const std::vector<WeekModel::Slot>& made)
{
    std::vector<Drawn> list;
    // An absent occurrence is turned into a default date, so it would not match the real dates in
    // the tables.
    for (const WeekModel::Slot& slot : made)
        list.push_back({slot.title, slot.day, slot.startMinutes, slot.endMinutes, slot.occurrence.value_or(CivilDate{})});
    return list;
}

} // namespace

TEST(WeekModel, splitsEventsIntoTheAllDayRowAndTheTimedGrid)
{
    // Sunday 1 March to Saturday 7 March 2026; Monday is the 2nd.
    const auto week = WeekModel::days({2026, 3, 4}, 1);
    struct Case {
        std::string_view name;
        std::vector<EventItem> events;
        std::vector<Drawn> allDay;
        std::vector<Drawn> timed;
    };
    // Event arguments are id, title, start day and minute, end day and minute, then the all-day
    // flag. All-day events and those running past midnight go to the all-day row, one slot per
    // visible day, each keeping the event's own times and first day. An event over 28 February to
    // 2 March thus gives slots for 1 and 2 March.
    const Case cases[] = {
        {"allDayTuesday",
         {event(idA, "Trip", {2026, 3, 3}, 0, {2026, 3, 3}, 0, true)},
         {{"Trip", {2026, 3, 3}, 0, 0, {2026, 3, 3}}},
         {}},
        {"timedOverMidnight",
         {event(idA, "Late show", {2026, 3, 2}, 1320, {2026, 3, 3}, 60)},
         {{"Late show", {2026, 3, 2}, 1320, 60, {2026, 3, 2}}, {"Late show", {2026, 3, 3}, 1320, 60, {2026, 3, 2}}},
         {}},
        {"threeDaysFromTheSaturdayBefore",
         {event(idA, "Fair", {2026, 2, 28}, 0, {2026, 3, 2}, 0, true)},
         {{"Fair", {2026, 3, 1}, 0, 0, {2026, 2, 28}}, {"Fair", {2026, 3, 2}, 0, 0, {2026, 2, 28}}},
         {}},
        {"timedByStartThenExpansionOrder",
         {event(idA, "Nine", {2026, 3, 5}, 540, {2026, 3, 5}, 600), event(idB, "Half past eight", {2026, 3, 5}, 510, {2026, 3, 5}, 540),
          event(idA, "Nine too", {2026, 3, 5}, 540, {2026, 3, 5}, 570), event(idB, "Monday", {2026, 3, 2}, 900, {2026, 3, 2}, 960)},
         {},
         {{"Monday", {2026, 3, 2}, 900, 960, {2026, 3, 2}},
          {"Half past eight", {2026, 3, 5}, 510, 540, {2026, 3, 5}},
          {"Nine", {2026, 3, 5}, 540, 600, {2026, 3, 5}},
          {"Nine too", {2026, 3, 5}, 540, 570, {2026, 3, 5}}}},
        // An end at 00:00 is the end of the day before: no minute of the next day is taken.
        {"timedToMidnightStaysInTheGrid",
         {event(idA, "Late show", {2026, 3, 2}, 1320, {2026, 3, 3}, 0)},
         {},
         {{"Late show", {2026, 3, 2}, 1320, 1440, {2026, 3, 2}}}},
        {"timedToOneMinutePastRunsOver",
         {event(idA, "Late show", {2026, 3, 2}, 1320, {2026, 3, 3}, 1)},
         {{"Late show", {2026, 3, 2}, 1320, 1, {2026, 3, 2}}, {"Late show", {2026, 3, 3}, 1320, 1, {2026, 3, 2}}},
         {}},
        {"twoNightsToMidnightOnTheirTwoDays",
         {event(idA, "Retreat", {2026, 3, 2}, 1080, {2026, 3, 4}, 0)},
         {{"Retreat", {2026, 3, 2}, 1080, 0, {2026, 3, 2}}, {"Retreat", {2026, 3, 3}, 1080, 0, {2026, 3, 2}}},
         {}},
        {"allDayToItsEndDayCoversIt",
         {event(idA, "Trip", {2026, 3, 2}, 0, {2026, 3, 3}, 0, true)},
         {{"Trip", {2026, 3, 2}, 0, 0, {2026, 3, 2}}, {"Trip", {2026, 3, 3}, 0, 0, {2026, 3, 2}}},
         {}},
        {"titleTrimmed", {event(idA, "  Dentist\n", {2026, 3, 6}, 600, {2026, 3, 6}, 660)}, {}, {{"Dentist", {2026, 3, 6}, 600, 660, {2026, 3, 6}}}},
        {"outsideTheWeek", {event(idA, "Later", {2026, 3, 8}, 600, {2026, 3, 8}, 660)}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Timed slots sort by day, then start, and ties keep their input order, as Nine before
        // Nine too shows. An end at 00:00 on the next day becomes 1440 and stays in the grid,
        // while one minute more moves the event to the all-day row. All-day events count their end
        // day even though its minute is 0.
        const WeekModel::Split split = WeekModel::split(c.events, week);
        EXPECT_EQ(drawn(split.allDay), c.allDay);
        EXPECT_EQ(drawn(split.timed), c.timed);
    }
}

TEST(WeekModel, slotsCarryTheEventsIdentityAndSource)
{
    const auto week = WeekModel::days({2026, 3, 4}, 2);
    // The series starts a week before the visible days, so its slot must carry the occurrence of 2
    // March and not the original date.
    EventItem weekly = event(idA, "Standup", {2026, 2, 23}, 570, {2026, 2, 23}, 585);
    weekly.recurrence = EventItem::Recurrence::weekly;
    // Runs past midnight, so it lands in the all-day row on two days.
    EventItem system = event(idB, "Imported", {2026, 3, 4}, 600, {2026, 3, 5}, 60);
    system.source = EventItem::Source::system;
    const std::vector<EventItem> events{weekly, system};
    const WeekModel::Split split = WeekModel::split(events, week);
    ASSERT_EQ(split.timed.size(), 1U);
    EXPECT_EQ(split.timed[0].id(), std::string(idA) + ":2026-03-02:2026-03-02");   // this week's occurrence
    EXPECT_FALSE(split.timed[0].isSystem);
    // Stops the test here if the size is wrong, because the lines below index both slots.
    ASSERT_EQ(split.allDay.size(), 2U);
    EXPECT_TRUE(split.allDay[0].isSystem);
    // Both slots share the occurrence of 4 March; just the final day tells their ids apart.
    EXPECT_EQ(split.allDay[1].id(), std::string(idB) + ":2026-03-04:2026-03-05");
    // With no days to show, nothing is placed, whatever the events are.
    EXPECT_EQ(WeekModel::split(events, {}), WeekModel::Split{});
}

#include "Schedule/EventAlerts.h"

#include "Schedule/EventItem.h"
#include "support/ScheduleFixtures.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::ScheduleFixtures::event;
using Recurrence = EventItem::Recurrence;
namespace EventAlerts = VeltraneUI::EventAlerts;

namespace {

using Days = std::vector<CivilDate>;

struct Case {
    std::string_view name;
    EventItem event;
    CivilDate from;
    std::int64_t horizonDays;
    std::int64_t limit;
    Days expected;
};

void check(const std::vector<Case>& cases)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EventAlerts::occurrences(c.event, c.from, c.horizonDays, c.limit), c.expected);
    }
}

TEST(EventRecurrence, dailyAndWeekly)
{
    const EventItem weekly = event(Recurrence::weekly, {2026, 1, 5});   // a Monday
    const EventItem daily = event(Recurrence::daily, {2026, 1, 1});
    check({
        {"weeklyFromMidweek",       weekly, {2026, 1, 7},  14, 10, {{2026, 1, 12}, {2026, 1, 19}}},
        {"weeklyBothEndsIncluded",  weekly, {2026, 1, 12}, 14, 10, {{2026, 1, 12}, {2026, 1, 19}, {2026, 1, 26}}},
        {"weeklyJumpsFarAhead",     weekly, {2030, 1, 1},  7,  10, {{2030, 1, 7}}},
        {"dailyZeroHorizon",        daily,  {2026, 3, 1},  0,  10, {{2026, 3, 1}}},
        {"dailyAcrossLeapDay",      event(Recurrence::daily, {2024, 2, 27}), {2024, 2, 28}, 2, 10,
                                    {{2024, 2, 28}, {2024, 2, 29}, {2024, 3, 1}}},
        {"excludedTakesNoSlot",     event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {{2026, 1, 2}}),
                                    {2026, 1, 1}, 400, 3, {{2026, 1, 1}, {2026, 1, 3}, {2026, 1, 4}}},
        {"repeatUntilEndsWindow",   event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {}, CivilDate{2026, 1, 10}),
                                    {2026, 1, 8}, 400, 800, {{2026, 1, 8}, {2026, 1, 9}, {2026, 1, 10}}},
        {"windowBeforeStart",       weekly, {2025, 12, 1}, 45, 2, {{2026, 1, 5}, {2026, 1, 12}}},
        {"repeatUntilBeforeStart",  event(Recurrence::daily, {2026, 1, 5}, std::nullopt, {}, CivilDate{2026, 1, 4}),
                                    {2026, 1, 1}, 400, 800, {}},
        {"limitOneFirstOnOrAfter",  weekly, {2026, 2, 3},  400, 1, {{2026, 2, 9}}},
        {"limitOneSeriesEnded",     event(Recurrence::weekly, {2026, 1, 5}, std::nullopt, {}, CivilDate{2026, 1, 31}),
                                    {2026, 2, 1}, 400, 1, {}},
        {"negativeHorizon",         daily,  {2026, 3, 1},  -1, 10, {}},
        {"zeroLimit",               daily,  {2026, 3, 1},  10, 0,  {}},
    });
}

TEST(EventRecurrence, monthlySkipsShortMonths)
{
    const EventItem on31st = event(Recurrence::monthly, {2026, 1, 31});
    const EventItem on30th = event(Recurrence::monthly, {2023, 1, 30});
    Days no30thInFebruary;
    for (std::int64_t year = 2023; year <= 2026; ++year) {
        for (std::int64_t month = 1; month <= 12; ++month) {
            if (month != 2 && !(year == 2026 && month == 12))
                no30thInFebruary.push_back({year, month, 30});
        }
    }
    check({
        {"the31stOver400Days", on31st, {2026, 1, 1}, 400, 800,
         {{2026, 1, 31}, {2026, 3, 31}, {2026, 5, 31}, {2026, 7, 31}, {2026, 8, 31}, {2026, 10, 31},
          {2026, 12, 31}, {2027, 1, 31}}},
        {"the30thNeverInFebruaryEvenLeap", on30th, {2023, 1, 1},
         EventAlerts::daysBetween({2023, 1, 1}, {2026, 11, 30}), 800, no30thInFebruary},
        {"fromMidMonth",  event(Recurrence::monthly, {2026, 1, 15}), {2026, 3, 16}, 31, 10, {{2026, 4, 15}}},
        {"limitCounts",   on31st, {2026, 1, 1}, 400, 2, {{2026, 1, 31}, {2026, 3, 31}}},
        {"excludedMonth", event(Recurrence::monthly, {2026, 1, 31}, std::nullopt, {{2026, 3, 31}}),
                          {2026, 2, 1}, 120, 10, {{2026, 5, 31}}},
        {"longRunningSeriesFromFarAhead", event(Recurrence::monthly, {1990, 5, 31}), {2026, 4, 1}, 61, 10,
                                          {{2026, 5, 31}}},
    });
}

TEST(EventRecurrence, yearlyLeapDayOnlyInLeapYears)
{
    const EventItem leapDay = event(Recurrence::yearly, {2024, 2, 29});
    check({
        {"nextLeapYearOnly",     leapDay, {2025, 1, 1}, 1200, 800, {{2028, 2, 29}}},
        {"nothingIn2025To2027",  leapDay, {2025, 1, 1}, 1000, 800, {}},
        {"startYearIncluded",    leapDay, {2024, 1, 1}, 366,  800, {{2024, 2, 29}}},
        {"century2100Skipped",   leapDay, {2096, 3, 1}, 3000, 800, {{2104, 2, 29}}},
        {"ordinaryYearly",       event(Recurrence::yearly, {2020, 7, 4}), {2025, 7, 5}, 730, 800,
                                 {{2026, 7, 4}, {2027, 7, 4}}},
    });
}

TEST(EventRecurrence, nonRepeatingAndCustom)
{
    check({
        {"noneInWindow",          event(Recurrence::none, {2026, 3, 5}), {2026, 3, 1}, 10, 10, {{2026, 3, 5}}},
        {"noneBeforeFrom",        event(Recurrence::none, {2026, 3, 5}, CivilDate{2026, 3, 9}), {2026, 3, 6}, 10, 10,
                                  {}},
        {"customAtStartOnly",     event(Recurrence::custom, {2026, 3, 5}), {2026, 3, 1}, 400, 800, {{2026, 3, 5}}},
        {"noneAfterWindow",       event(Recurrence::none, {2026, 3, 5}), {2026, 3, 1}, 3, 10, {}},
        {"noneExcluded",          event(Recurrence::none, {2026, 3, 5}, std::nullopt, {{2026, 3, 5}}),
                                  {2026, 3, 1}, 10, 10, {}},
    });
}

TEST(EventRecurrence, outsideValuesAreRefusedOrSaturated)
{
    constexpr std::int64_t huge = std::numeric_limits<std::int64_t>::max();
    const EventItem daily = event(Recurrence::daily, {2026, 1, 1});
    const std::int64_t maxDays = EventAlerts::maxWindowDays;
    const CivilDate lastOfEra = EventAlerts::addingDays(maxDays, {2026, 1, 1});
    check({
        {"startYearBeyondRange",   event(Recurrence::daily, {1'000'001, 1, 1}), {2026, 1, 1}, 400, 10, {}},
        {"fromYearBeyondRange",    daily, {-5'000'000, 1, 1}, 400, 10, {}},
        {"hugeFieldsInStart",      event(Recurrence::monthly, {huge, huge, huge}), {2026, 1, 1}, 400, 10, {}},
        {"farRepeatEndIsNoEnd",    event(Recurrence::yearly, {2026, 1, 1}, std::nullopt, {}, CivilDate{huge, 1, 1}),
                                   {2026, 1, 1}, 400, 10, {{2026, 1, 1}, {2027, 1, 1}}},
        {"farPastRepeatEndIsEnd",  event(Recurrence::daily, {2026, 1, 1}, std::nullopt, {}, CivilDate{-huge, 1, 1}),
                                   {2026, 1, 1}, 400, 10, {}},
        {"hugeHorizonLimitOne",    daily, {2026, 1, 1}, huge, 1, {{2026, 1, 1}}},
        {"loosestartNormalised",   event(Recurrence::daily, {2023, 2, 30}), {2023, 3, 1}, 1, 10, {{2023, 3, 2}}},
    });
    // A huge window and limit stop at the widest window one call examines.
    const Days all = EventAlerts::occurrences(daily, {2026, 1, 1}, huge, huge);
    ASSERT_EQ(static_cast<std::int64_t>(all.size()), maxDays + 1);
    EXPECT_EQ(all.back(), lastOfEra);
    const EventItem monthly31st = event(Recurrence::monthly, {2026, 1, 31});
    EXPECT_EQ(lastOfEra, (CivilDate{2426, 1, 1}));
    EXPECT_EQ(EventAlerts::occurrences(monthly31st, {2026, 1, 1}, huge, huge).back(), (CivilDate{2425, 12, 31}));
}

} // namespace

namespace {

using VeltraneUI::FireComponents;
using VeltraneUI::Language;
using VeltraneUI::ScheduleFixtures::instant;

constexpr std::int64_t taipei = 8 * 3600;

EventItem withAlert(EventItem item, std::int64_t offsetMinutes)
{
    item.alarmOffsetMinutes = offsetMinutes;
    return item;
}

std::vector<FireComponents> fires(const std::vector<EventAlerts::Planned>& planned)
{
    std::vector<FireComponents> result;
    for (const auto& alert : planned)
        result.push_back(alert.fire);
    return result;
}

TEST(EventAlertPlan, whichEventsGetAlerts)
{
    const CalendarCore::FixedOffsetTimeZone device(taipei);
    EventItem timed = withAlert(event(Recurrence::none, {2026, 3, 12}), 0);
    timed.timeZoneID = "Asia/Taipei";
    EventItem system = timed;
    system.source = EventItem::Source::system;
    EventItem blank = timed;
    blank.title = " \n ";
    struct Case { std::string_view name; EventItem event; std::size_t expected; };
    const Case cases[] = {
        {"offsetZeroAtStart",  timed,                         1},
        {"noOffset",           event(Recurrence::none, {2026, 3, 12}), 0},
        {"negativeOffset",     withAlert(timed, -5),          0},
        {"blankTitle",         blank,                         0},
        {"fromSystemCalendar", system,                        0},
        {"absurdOffset",       withAlert(timed, std::numeric_limits<std::int64_t>::max()), 0},
    };
    const std::int64_t now = instant({2026, 3, 10}, 8, 0, taipei);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto planned = EventAlerts::plan(std::vector{c.event}, now, 540, 10, device);
        ASSERT_EQ(planned.size(), c.expected);
        if (!planned.empty()) {
            EXPECT_EQ(planned.front().fireInstant, instant({2026, 3, 12}, 10, 0, taipei));
        }
    }
}

TEST(EventAlertPlan, timesAndWindow)
{
    const CalendarCore::FixedOffsetTimeZone device(taipei);
    EventItem dailyNine = withAlert(event(Recurrence::daily, {2026, 1, 1}), 10);
    dailyNine.startMinutes = 540;
    dailyNine.timeZoneID = "Asia/Taipei";
    EventItem allDay = withAlert(event(Recurrence::none, {2026, 3, 10}), 1440);
    allDay.isAllDay = true;
    allDay.timeZoneID = "America/New_York";   // plays no part for an all-day event
    EventItem badZone = withAlert(event(Recurrence::none, {2026, 3, 11}), 0);
    badZone.startMinutes = 600;
    badZone.timeZoneID = "Not/AZone";
    struct Case {
        std::string_view name;
        EventItem event;
        std::int64_t now;
        std::vector<FireComponents> expected;
    };
    const Case cases[] = {
        {"todaysAlertPassedThreeAhead", dailyNine, instant({2026, 3, 10}, 8, 55, taipei),
         {{2026, 3, 11, 8, 50}, {2026, 3, 12, 8, 50}, {2026, 3, 13, 8, 50}}},
        {"fireAtNowNotPlanned", dailyNine, instant({2026, 3, 10}, 8, 50, taipei),
         {{2026, 3, 11, 8, 50}, {2026, 3, 12, 8, 50}, {2026, 3, 13, 8, 50}}},
        {"justBeforeFireIsPlanned", dailyNine, instant({2026, 3, 10}, 8, 49, taipei),
         {{2026, 3, 10, 8, 50}, {2026, 3, 11, 8, 50}, {2026, 3, 12, 8, 50}}},
        {"allDayAtTriggerTimeDayBefore", allDay, instant({2026, 3, 1}, 0, 0, taipei), {{2026, 3, 9, 9, 0}}},
        {"invalidZoneIsDevice", badZone, instant({2026, 3, 1}, 0, 0, taipei), {{2026, 3, 11, 10, 0}}},
        {"day400Planned", withAlert(event(Recurrence::none, {2027, 4, 5}), 0), instant({2026, 3, 1}, 0, 0, taipei),
         {{2027, 4, 5, 10, 0}}},
        {"day401NotPlanned", withAlert(event(Recurrence::none, {2027, 4, 6}), 0), instant({2026, 3, 1}, 0, 0, taipei),
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fires(EventAlerts::plan(std::vector{c.event}, c.now, 540, 10, device)), c.expected);
    }
    EXPECT_EQ(EventAlerts::daysBetween({2026, 3, 1}, {2027, 4, 5}), 400);
}

TEST(EventAlertPlan, eventZoneWestOfDevice)
{
    // 18:00 in Los Angeles on 9 March is 10:00 on 10 March in Seoul: dated yesterday by the device
    // when planned at 09:00 on 10 March, and still ahead.
    const auto seoul = CalendarCore::SystemTimeZone::named("Asia/Seoul");
    ASSERT_NE(seoul, nullptr);
    EventItem evening = withAlert(event(Recurrence::daily, {2026, 3, 8}, std::nullopt, {}, CivilDate{2026, 3, 9}), 0);
    evening.startMinutes = 18 * 60;
    evening.timeZoneID = "America/Los_Angeles";
    const auto planned = EventAlerts::plan(std::vector{evening}, instant({2026, 3, 10}, 9, 0, 9 * 3600), 540, 10, *seoul);
    ASSERT_EQ(planned.size(), 1u);
    EXPECT_EQ(planned.front().start, (CivilDate{2026, 3, 9}));
    EXPECT_EQ(planned.front().fire, (FireComponents{2026, 3, 10, 10, 0}));   // PDT is 16 hours behind Seoul
}

TEST(EventAlertPlan, capacityAndOrder)
{
    const CalendarCore::FixedOffsetTimeZone device(0);
    std::vector<EventItem> events;
    for (int i = 0; i < 4; ++i) {
        EventItem item = withAlert(event(Recurrence::daily, {2026, 3, 2}), 0);
        item.id = QUuid::createUuid();
        item.startMinutes = 600 + i;   // three alerts each: 12 candidates
        item.timeZoneID = "UTC";
        events.push_back(item);
    }
    EventItem same = events[0];
    same.id = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-000000000001}"));
    events.push_back(same);   // rings with events[0]: the id decides

    const std::int64_t now = instant({2026, 3, 1}, 12, 0);
    const auto all = EventAlerts::plan(events, now, 540, 100, device);
    ASSERT_EQ(all.size(), 15u);
    for (std::size_t i = 1; i < all.size(); ++i)
        EXPECT_LE(all[i - 1].fireInstant, all[i].fireInstant);
    EXPECT_EQ(all[0].eventID, same.id);
    EXPECT_EQ(all[1].eventID, events[0].id);

    const auto ten = EventAlerts::plan(events, now, 540, 10, device);
    EXPECT_EQ(ten, (std::vector(all.begin(), all.begin() + 10)));
    EXPECT_TRUE(EventAlerts::plan(events, now, 540, 0, device).empty());
}

TEST(EventAlertPlan, identifierAndTexts)
{
    EventAlerts::Planned planned;
    planned.eventID = QUuid::fromString(QStringLiteral("{6f9619ff-8b86-d011-b42d-00c04fc964ff}"));
    planned.title = "Dentist";
    planned.start = {2026, 3, 10};
    planned.startMinutes = 9 * 60 + 5;
    planned.offsetMinutes = 15;
    EXPECT_EQ(planned.id(), "event-6F9619FF-8B86-D011-B42D-00C04FC964FF#2026-03-10");

    EventAlerts::Planned allDay = planned;
    allDay.isAllDay = true;
    allDay.offsetMinutes = 0;
    EventAlerts::Planned dayBefore = allDay;
    dayBefore.offsetMinutes = 1440;
    struct Case { std::string_view name; EventAlerts::Planned planned; Language language; std::string_view body; };
    const Case cases[] = {
        {"timedEnglish",        planned,   Language::en,     "09:05 \u00B7 2026-03-10 \u00B7 15 min before"},
        {"allDayKoreanNoOffset", allDay,   Language::ko,     "종일 \u00B7 2026-03-10"},
        {"allDayDayBeforeHans", dayBefore, Language::zhHans, "全天 \u00B7 2026-03-10 \u00B7 提前 1 天"},
        {"timedJapanese",       planned,   Language::ja,     "09:05 \u00B7 2026-03-10 \u00B7 15分前"},
        {"hongKongTraditional", planned,   Language::zhHK,   "09:05 \u00B7 2026-03-10 \u00B7 提前 15 分鐘"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto text = EventAlerts::notificationText(c.planned, c.language);
        EXPECT_EQ(text.title, "Dentist");
        EXPECT_EQ(text.body, c.body);
    }
}

} // namespace

#include "Schedule/EventAlerts.h"

#include "Schedule/EventItem.h"
#include "support/EventFixtures.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <vector>

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::EventFixtures::event;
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

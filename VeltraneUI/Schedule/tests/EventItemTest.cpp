#include "Schedule/EventItem.h"

#include "support/ScheduleFixtures.h"

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string_view>
#include <unordered_set>
#include <vector>

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::ScheduleFixtures::event;
using Recurrence = EventItem::Recurrence;

namespace {

TEST(EventItem, normalizedEnds)
{
    struct Case {
        std::string_view name;
        CivilDate start; std::int64_t startMinutes;
        CivilDate end; std::int64_t endMinutes;
        CivilDate expectedEnd; std::int64_t expectedEndMinutes;
    };
    constexpr Case cases[] = {
        {"endDayBeforeStart",   {2026, 3, 5}, 630,  {2026, 3, 4}, 540,  {2026, 3, 5}, 690},
        {"lateStartCapped",     {2026, 3, 5}, 1410, {2026, 3, 5}, 600,  {2026, 3, 5}, 1439},
        {"capBoundary",         {2026, 3, 5}, 1379, {2026, 3, 5}, 0,    {2026, 3, 5}, 1439},
        {"endEqualsStartKept",  {2026, 3, 5}, 600,  {2026, 3, 5}, 600,  {2026, 3, 5}, 600},
        {"endAfterStartKept",   {2026, 3, 5}, 600,  {2026, 3, 7}, 0,    {2026, 3, 7}, 0},
        {"hugeStartNoOverflow", {2026, 3, 5}, INT64_MAX, {2026, 3, 4}, 0, {2026, 3, 5}, 1439},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem item = event(Recurrence::none, c.start, c.end);
        item.startMinutes = c.startMinutes;
        item.endMinutes = c.endMinutes;
        const EventItem normal = item.normalized();
        EXPECT_EQ(normal.end, c.expectedEnd);
        EXPECT_EQ(normal.endMinutes, c.expectedEndMinutes);
        EXPECT_EQ(normal.start, c.start);
        EXPECT_EQ(normal.title, item.title);
    }
}

TEST(EventItem, normalizedExcludedDaysAndRepeatEnd)
{
    struct Case {
        std::string_view name;
        Recurrence recurrence;
        std::set<CivilDate> expectedExcluded;
        bool keepsRepeatEnd;
    };
    const Case cases[] = {
        {"dailyDropsDaysBeforeStart", Recurrence::daily,  {{2026, 2, 1}, {2026, 9, 1}}, true},
        {"customLosesAll",            Recurrence::custom, {},                           false},
        {"noneLosesAll",              Recurrence::none,   {},                           false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // 2026-09-01 lies after the repeat end and stays: only days before the start are dropped.
        const EventItem item = event(c.recurrence, {2026, 1, 15}, std::nullopt,
                                     {{2026, 1, 1}, {2026, 2, 1}, {2026, 9, 1}}, CivilDate{2026, 6, 30});
        const EventItem normal = item.normalized();
        EXPECT_EQ(normal.excludedDates, c.expectedExcluded);
        EXPECT_EQ(normal.repeatUntil.has_value(), c.keepsRepeatEnd);
    }
}

TEST(EventItem, titles)
{
    struct Case { std::string_view name; std::string_view title; std::string_view trimmed; bool savable; };
    constexpr Case cases[] = {
        {"blanksAndBreaksOnly",  " \t\n\r\n ",        "",          false},
        {"empty",                "",                  "",          false},
        {"surroundingBlanks",    "  Dentist \n",      "Dentist",   true},
        {"ideographicSpaces",    "\u3000\u7259\u533B\u3000", "\u7259\u533B", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem item = event(Recurrence::none, {2026, 3, 5});
        item.title = std::string(c.title);
        EXPECT_EQ(item.trimmedTitle(), c.trimmed);
        EXPECT_EQ(item.isSavable(), c.savable);
        EXPECT_EQ(item.normalized().title, c.title);   // stored as entered
    }
}

TEST(EventItem, rawValues)
{
    using VeltraneUI::fromRawValue;
    struct Case { std::string_view name; std::string_view raw; std::optional<Recurrence> expected; };
    constexpr Case cases[] = {
        {"weekly",       "weekly",  Recurrence::weekly},
        {"custom",       "custom",  Recurrence::custom},
        {"capitalised",  "Weekly",  std::nullopt},
        {"padded",       " weekly", std::nullopt},
        {"unknown",      "hourly",  std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(fromRawValue<Recurrence>(c.raw), c.expected);
    }
    EXPECT_EQ(fromRawValue<EventItem::Source>("system"), EventItem::Source::system);
    EXPECT_EQ(fromRawValue<EventItem::Category>("meeting"), EventItem::Category::meeting);
    EXPECT_EQ(EventItem{}.category, EventItem::Category::personal);
}

TEST(EventItem, recurrencePickerOptions)
{
    using R = Recurrence;
    EXPECT_EQ(EventItem::recurrencePickerOptions(R::weekly),
              (std::vector<R>{R::none, R::daily, R::weekly, R::monthly, R::yearly}));
    EXPECT_EQ(EventItem::recurrencePickerOptions(R::custom),
              (std::vector<R>{R::none, R::daily, R::weekly, R::monthly, R::yearly, R::custom}));
}

TEST(EventItem, titleInNfcAndNfdIsOneTitleStoredAsGiven)
{
    const std::string composed = "Caf\u00E9 \uD55C";             // é and 한 as single code points
    const std::string decomposed = "Cafe\u0301 \u1112\u1161\u11AB";
    EventItem nfc = event(Recurrence::none, {2026, 3, 5});
    nfc.title = composed;
    EventItem nfd = nfc;
    nfd.title = decomposed;
    nfd.notes = "re\u0301sume\u0301";
    nfc.notes = "r\u00E9sum\u00E9";

    EXPECT_EQ(nfc, nfd);
    EXPECT_EQ(std::hash<EventItem>{}(nfc), std::hash<EventItem>{}(nfd));
    EXPECT_EQ(nfc.title, composed);
    EXPECT_EQ(nfd.title, decomposed);
    EXPECT_EQ(nfd.normalized().title, decomposed);
    const std::unordered_set<EventItem> items{nfc, nfd};
    EXPECT_EQ(items.size(), 1u);
}

TEST(EventItem, equalityReadsEveryField)
{
    const EventItem base = event(Recurrence::daily, {2026, 3, 5});
    struct Case { std::string_view name; void (*change)(EventItem&); };
    const Case cases[] = {
        {"id",          [](EventItem& e) { e.id = QUuid::createUuid(); }},
        {"source",      [](EventItem& e) { e.source = EventItem::Source::system; }},
        {"title",       [](EventItem& e) { e.title = "Tea "; }},
        {"allDay",      [](EventItem& e) { e.isAllDay = true; }},
        {"startMinutes",[](EventItem& e) { e.startMinutes = 601; }},
        {"zone",        [](EventItem& e) { e.timeZoneID = "UTC"; }},
        {"alarmAbsent", [](EventItem& e) { e.alarmOffsetMinutes = 0; }},
        {"emptyNotes",  [](EventItem& e) { e.notes = ""; }},
        {"category",    [](EventItem& e) { e.category = EventItem::Category::work; }},
        {"excluded",    [](EventItem& e) { e.excludedDates.insert({2026, 3, 6}); }},
        {"repeatUntil", [](EventItem& e) { e.repeatUntil = CivilDate{2026, 4, 1}; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem changed = base;
        c.change(changed);
        EXPECT_NE(changed, base);
        EXPECT_NE(std::hash<EventItem>{}(changed), std::hash<EventItem>{}(base));
    }
}

TEST(EventItem, excludedDaysInAnyInsertionOrderAreEqual)
{
    EventItem first = event(Recurrence::daily, {2026, 1, 1});
    EventItem second = first;
    for (const CivilDate& day : {CivilDate{2026, 1, 3}, CivilDate{2026, 1, 2}, CivilDate{2026, 2, 1}})
        first.excludedDates.insert(day);
    for (const CivilDate& day : {CivilDate{2026, 2, 1}, CivilDate{2026, 1, 2}, CivilDate{2026, 1, 3}})
        second.excludedDates.insert(day);
    EXPECT_EQ(first, second);
    EXPECT_EQ(std::hash<EventItem>{}(first), std::hash<EventItem>{}(second));
}

} // namespace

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
    using CalendarCore::fromRawValue;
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
        EXPECT_EQ(CalendarCore::fromRawValue<Recurrence>(c.raw), c.expected);
    }
    EXPECT_EQ(CalendarCore::fromRawValue<EventItem::Source>("system"), EventItem::Source::system);
    EXPECT_EQ(CalendarCore::fromRawValue<EventItem::Category>("meeting"), EventItem::Category::meeting);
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

// An editor's save over an event changed elsewhere meanwhile, one row per field the editor can reach:
// the user's change of that field wins, and every other field keeps what the store holds now, also
// where the store's copy changed it too.
TEST(EventItem, withEditsOfTakesTheUsersFieldsOnly)
{
    using Field = VeltraneUI::ScheduleFixtures::FieldEdit<EventItem>;
    const Field fields[] = {
        {"title",       [](EventItem& e) { e.title = "Tea with Ana"; },       [](EventItem& e) { e.title = "Tea (moved)"; }},
        {"allDay",      [](EventItem& e) { e.isAllDay = true; },              [](EventItem& e) { e.isAllDay = true; }},
        {"start",       [](EventItem& e) { e.start = {2026, 3, 2}; },         [](EventItem& e) { e.start = {2026, 3, 3}; }},
        {"startMinutes",[](EventItem& e) { e.startMinutes = 540; },           [](EventItem& e) { e.startMinutes = 570; }},
        {"end",         [](EventItem& e) { e.end = {2026, 3, 9}; },           [](EventItem& e) { e.end = {2026, 3, 8}; }},
        {"endMinutes",  [](EventItem& e) { e.endMinutes = 700; },             [](EventItem& e) { e.endMinutes = 720; }},
        {"zone",        [](EventItem& e) { e.timeZoneID = "Asia/Tokyo"; },    [](EventItem& e) { e.timeZoneID = "UTC"; }},
        {"recurrence",  [](EventItem& e) { e.recurrence = Recurrence::daily; },
                        [](EventItem& e) { e.recurrence = Recurrence::monthly; }},
        {"alarm",       [](EventItem& e) { e.alarmOffsetMinutes.reset(); },   [](EventItem& e) { e.alarmOffsetMinutes = 60; }},
        {"location",    [](EventItem& e) { e.location = "Daan Park"; },       [](EventItem& e) { e.location = "Home"; }},
        {"url",         [](EventItem& e) { e.url.reset(); },                  [](EventItem& e) { e.url = "https://example.com/b"; }},
        {"tags",        [](EventItem& e) { e.tagsRaw = "tea"; },              [](EventItem& e) { e.tagsRaw = "family"; }},
        {"colour",      [](EventItem& e) { e.colorToken = "red"; },           [](EventItem& e) { e.colorToken = "blue"; }},
        {"notes",       [](EventItem& e) { e.notes.reset(); },                [](EventItem& e) { e.notes = "Bring cups."; }},
        {"category",    [](EventItem& e) { e.category = EventItem::Category::work; },
                        [](EventItem& e) { e.category = EventItem::Category::meeting; }},
        {"excludedAdded",   [](EventItem& e) { e.excludedDates.insert({2026, 3, 12}); },
                            [](EventItem& e) { e.excludedDates.insert({2026, 3, 19}); }},
        {"excludedDropped", [](EventItem& e) { e.excludedDates.erase(CivilDate{2026, 3, 26}); },
                            [](EventItem& e) { e.excludedDates.insert({2026, 3, 19}); }},
        {"repeatUntil", [](EventItem& e) { e.repeatUntil = CivilDate{2026, 6, 1}; },
                        [](EventItem& e) { e.repeatUntil.reset(); }},
    };
    EventItem baseline = event(Recurrence::weekly, {2026, 3, 1}, CivilDate{2026, 3, 1}, {{2026, 3, 26}}, CivilDate{2026, 12, 31});
    baseline.alarmOffsetMinutes = 15;
    baseline.url = "https://example.com/a";
    baseline.notes = "Ask about the garden.";
    VeltraneUI::ScheduleFixtures::expectEditsTakenFieldByField<EventItem>(baseline, fields);

    // A title typed again in another normal form is no change; the id and source stay the store's.
    EventItem composed = baseline;
    composed.title = "Caf\u00E9";
    EventItem typed = composed;
    typed.title = "Cafe\u0301";
    typed.source = EventItem::Source::system;
    typed.id = QUuid::createUuid();
    EventItem storedNow = composed;
    storedNow.title = "Caf\u00E9 (moved)";
    const EventItem merged = storedNow.withEditsOf(composed, typed);
    EXPECT_EQ(merged.title, storedNow.title);
    EXPECT_EQ(merged.id, storedNow.id);
    EXPECT_EQ(merged.source, EventItem::Source::local);
}

} // namespace

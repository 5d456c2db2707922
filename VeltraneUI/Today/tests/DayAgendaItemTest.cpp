#include "Today/DayAgendaItem.h"

#include "Foundation/LunarLookup.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderModel.h"
#include "Schedule/ReminderRule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::DayAgendaItem;
using VeltraneUI::EventItem;
using VeltraneUI::Language;
using VeltraneUI::LunarLookup;
using VeltraneUI::ReminderRule;

QUuid agendaUuid(int n)
{
    return QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(n, 12, 10, QLatin1Char('0')));
}

EventItem agendaEvent(int n, std::string title, CivilDate start, std::optional<std::int64_t> startMinutes,
                      EventItem::Recurrence recurrence = EventItem::Recurrence::none)
{
    EventItem event;
    event.id = agendaUuid(n);
    event.title = std::move(title);
    event.isAllDay = !startMinutes;
    event.start = start;
    event.end = start;
    event.startMinutes = startMinutes.value_or(0);
    event.endMinutes = startMinutes ? std::min<std::int64_t>(*startMinutes + 60, 1439) : 0;
    event.recurrence = recurrence;
    return event;
}

ReminderRule lunarRule(int n, std::string title, std::int64_t month, std::int64_t day, bool leap = false)
{
    ReminderRule rule;
    rule.id = agendaUuid(n);
    rule.title = std::move(title);
    rule.lunarMonth = month;
    rule.lunarDay = day;
    rule.isLeapMonth = leap;
    return rule;
}

std::string upper(int n)
{
    return agendaUuid(n).toString(QUuid::WithoutBraces).toUpper().toStdString();
}

std::vector<std::string> idsOf(const std::vector<DayAgendaItem>& items)
{
    std::vector<std::string> ids;
    for (const DayAgendaItem& item : items)
        ids.push_back(item.id);
    return ids;
}

LunarLookup& chinaLookup()
{
    return LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

} // namespace

TEST(DayAgendaItemTest, emptyWithoutEventsOrReminders)
{
    EXPECT_TRUE(DayAgendaItem::items({2026, 3, 5}, {}, {}, chinaLookup(), Language::en).empty());
}

TEST(DayAgendaItemTest, eventsOrderedAllDayFirstThenByStartThenTitle)
{
    const CivilDate day{2026, 3, 5};
    const std::vector<EventItem> events{
        agendaEvent(1, "Lunch", day, 13 * 60 + 30),
        agendaEvent(2, "Standup", day, 9 * 60),
        agendaEvent(3, "Holiday", day, std::nullopt),
        agendaEvent(4, "Coffee", day, 7 * 60 + 5),
        agendaEvent(5, "Breakfast meeting", day, 9 * 60),
        agendaEvent(6, "Birthday", day, std::nullopt),
        agendaEvent(7, "Tomorrow", {2026, 3, 6}, 9 * 60),
    };
    const auto items = DayAgendaItem::items(day, events, {}, chinaLookup(), Language::en);
    struct LineCase {
        std::string_view title;
        std::string_view detail;
        int uuid;
    };
    constexpr LineCase expected[] = {
        {"Birthday", "All day", 6}, {"Holiday", "All day", 3},           {"Coffee", "07:05", 4},
        {"Breakfast meeting", "09:00", 5}, {"Standup", "09:00", 2}, {"Lunch", "13:30", 1},
    };
    ASSERT_EQ(items.size(), std::size(expected));
    for (std::size_t i = 0; i < items.size(); ++i) {
        SCOPED_TRACE(expected[i].title);
        EXPECT_EQ(items[i].title, expected[i].title);
        EXPECT_EQ(items[i].detail, expected[i].detail);
        EXPECT_EQ(items[i].id, "e-" + upper(expected[i].uuid) + "-2026-03-05");
        EXPECT_EQ(items[i].kind, (DayAgendaItem::Kind{DayAgendaItem::Kind::Case::event, agendaUuid(expected[i].uuid)}));
    }
}

TEST(DayAgendaItemTest, idsNameTheOccurrence)
{
    EventItem weekly = agendaEvent(8, "  Choir  ", {2026, 3, 2}, 19 * 60, EventItem::Recurrence::weekly);
    EventItem overnight = agendaEvent(9, "Night shift", {2026, 3, 4}, 22 * 60);
    overnight.end = {2026, 3, 5};
    overnight.endMinutes = 8 * 60;
    EventItem blank = agendaEvent(10, "   ", {2026, 3, 9}, std::nullopt);
    EventItem system = agendaEvent(11, "From the desktop calendar", {2026, 3, 9}, 8 * 60);
    system.source = EventItem::Source::system;
    const std::vector<EventItem> events{weekly, overnight, blank, system};

    struct OccurrenceCase {
        std::string_view name;
        CivilDate day;
        std::vector<std::string> ids;
    };
    const OccurrenceCase cases[] = {
        {"weeklyOnItsFirstDay", {2026, 3, 2}, {"e-" + upper(8) + "-2026-03-02"}},
        {"overnightKeepsYesterdaysDate", {2026, 3, 5}, {"e-" + upper(9) + "-2026-03-04"}},
        {"weeklyNextWeekWithOthers", {2026, 3, 9},
         {"e-" + upper(10) + "-2026-03-09", "e-" + upper(11) + "-2026-03-09", "e-" + upper(8) + "-2026-03-09"}},
        {"noOccurrence", {2026, 3, 10}, {}},
    };
    for (const OccurrenceCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(idsOf(DayAgendaItem::items(c.day, events, {}, chinaLookup(), Language::en)), c.ids);
    }

    const auto march5 = DayAgendaItem::items({2026, 3, 5}, events, {}, chinaLookup(), Language::en);
    ASSERT_EQ(march5.size(), 1U);
    EXPECT_EQ(march5[0].detail, "22:00") << "begun the day before, it shows its start time alone";
    const auto march9 = DayAgendaItem::items({2026, 3, 9}, events, {}, chinaLookup(), Language::zhHant);
    ASSERT_EQ(march9.size(), 3U);
    EXPECT_EQ(march9[0].title, "");
    EXPECT_EQ(march9[0].detail, "全天");
    EXPECT_EQ(march9[1].kind.kind, DayAgendaItem::Kind::Case::systemEvent);
    EXPECT_EQ(march9[2].title, "Choir");
}

// An occurrence still running from an earlier day shows its start time alone, in every language, and
// takes its place among the day's own by that start minute; its id names the day it began.
TEST(DayAgendaItemTest, anOccurrenceFromAnEarlierDayShowsItsStartTime)
{
    EventItem night = agendaEvent(12, "Night shift", {2026, 12, 20}, 22 * 60);
    night.end = {2026, 12, 21};
    night.endMinutes = 8 * 60;
    EventItem shift = agendaEvent(13, "Shift", {2026, 12, 1}, 8 * 60, EventItem::Recurrence::daily);
    shift.end = {2026, 12, 2};
    shift.endMinutes = 9 * 60;
    EventItem retreat = agendaEvent(14, "Retreat", {2026, 12, 19}, std::nullopt);
    retreat.end = {2026, 12, 21};
    EventItem early = agendaEvent(15, "Early", {2026, 12, 21}, 7 * 60);
    EventItem late = agendaEvent(16, "Late", {2026, 12, 21}, 23 * 60);
    const std::vector<EventItem> events{night, shift, retreat, early, late};
    struct StartCase {
        std::string_view name;
        Language language;
        std::string allDay;
    };
    const StartCase cases[] = {
        {"english", Language::en, "All day"},
        {"japanese", Language::ja, "終日"},
        {"korean", Language::ko, "종일"},
    };
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto items = DayAgendaItem::items({2026, 12, 21}, events, {}, chinaLookup(), c.language);
        std::vector<std::pair<std::string, std::string>> lines;
        for (const DayAgendaItem& item : items)
            lines.emplace_back(item.title, item.detail);
        // By start minute alone: the night begun yesterday at 22:00 comes after today's 08:00.
        const std::vector<std::pair<std::string, std::string>> expected{
            {"Retreat", c.allDay}, {"Early", "07:00"}, {"Shift", "08:00"},
            {"Shift", "08:00"},    {"Night shift", "22:00"}, {"Late", "23:00"}};
        EXPECT_EQ(lines, expected);
        ASSERT_EQ(items.size(), 6U);
        EXPECT_EQ(items[4].id, "e-" + upper(12) + "-2026-12-20");
        // The two shifts share their key and title; each names its own day.
        std::vector<std::string> shiftIds{items[2].id, items[3].id};
        std::ranges::sort(shiftIds);
        EXPECT_EQ(shiftIds, (std::vector<std::string>{"e-" + upper(13) + "-2026-12-20", "e-" + upper(13) + "-2026-12-21"}));
    }
}

TEST(DayAgendaItemTest, remindersFollowEventsOnTheirOccasionDay)
{
    LunarLookup& lookup = chinaLookup();
    ReminderRule midAutumn = lunarRule(20, " Mid-Autumn ", 8, 15);
    midAutumn.leadDays = 3;
    ReminderRule disabled = lunarRule(21, "Disabled", 8, 15);
    disabled.isEnabled = false;
    ReminderRule civil = lunarRule(22, "Anniversary", 1, 1);
    civil.usesLunarCalendar = false;
    civil.kind = VeltraneUI::ReminderKind::anniversary;
    civil.gregorianAnchor = CivilDate{2020, 9, 25};
    const std::vector<ReminderRule> rules{midAutumn, disabled, civil};

    const auto landing = VeltraneUI::ReminderModel::upcomingTargets(midAutumn, {2026, 1, 1}, 1, lookup);
    ASSERT_EQ(landing.size(), 1U);
    const CivilDate occasion = landing.front();
    EXPECT_EQ(occasion, (CivilDate{2026, 9, 25}));

    const std::vector<EventItem> events{agendaEvent(23, "Dinner", occasion, 18 * 60)};
    const auto items = DayAgendaItem::items(occasion, events, rules, lookup, Language::ja);
    EXPECT_EQ(idsOf(items), (std::vector<std::string>{"e-" + upper(23) + "-2026-09-25", "r-" + upper(20), "r-" + upper(22)}));
    ASSERT_EQ(items.size(), 3U);
    EXPECT_EQ(items[1].title, "Mid-Autumn");
    EXPECT_EQ(items[1].detail, "リマインダー");
    EXPECT_EQ(items[1].kind, (DayAgendaItem::Kind{DayAgendaItem::Kind::Case::reminder, agendaUuid(20)}));

    // Advance notice plays no part: three days before, nothing.
    const CivilDate notice = VeltraneUI::EventAlerts::addingDays(-3, occasion);
    EXPECT_TRUE(DayAgendaItem::items(notice, {}, rules, lookup, Language::en).empty());
}

TEST(DayAgendaItemTest, leapRuleThatSkipsIsNotListed)
{
    LunarLookup& lookup = chinaLookup();
    // 2026 has no leap sixth month: the skipping leap rule has no occasion that year, while the
    // falling-back one lands on the ordinary month's day.
    ReminderRule skipping = lunarRule(30, "Skips", 6, 1, true);
    skipping.leapFallback = VeltraneUI::LeapFallback::skipYear;
    ReminderRule fallingBack = lunarRule(31, "Falls back", 6, 1, true);
    const auto ordinary = VeltraneUI::ReminderModel::upcomingTargets(lunarRule(32, "Ordinary", 6, 1), {2026, 1, 1}, 1, lookup);
    ASSERT_EQ(ordinary.size(), 1U);
    ASSERT_EQ(ordinary.front().year, 2026);
    const std::vector<ReminderRule> rules{skipping, fallingBack};
    EXPECT_EQ(idsOf(DayAgendaItem::items(ordinary.front(), {}, rules, lookup, Language::en)),
              (std::vector<std::string>{"r-" + upper(31)}));
}

// The first lines of a day are the first lines of the whole list, ties kept in stored order, and the
// count of the rest takes in the reminders that would follow.
TEST(DayAgendaItemTest, firstLinesAreTheListsHeadAndTheRestIsCounted)
{
    LunarLookup& lookup = chinaLookup();
    const ReminderRule midAutumn = lunarRule(40, "Mid-Autumn", 8, 15);
    const CivilDate day = VeltraneUI::ReminderModel::upcomingTargets(midAutumn, {2026, 1, 1}, 1, lookup).front();
    const std::vector<EventItem> events{
        agendaEvent(41, "Standup", day, 9 * 60),    agendaEvent(42, "Lunch", day, 12 * 60),
        agendaEvent(43, "Standup", day, 9 * 60),    agendaEvent(44, "Holiday", day, std::nullopt),
        agendaEvent(45, "Standup", day, 9 * 60),    agendaEvent(46, "Breakfast", day, 7 * 60),
        agendaEvent(47, "Standup", {2026, 1, 1}, 9 * 60, EventItem::Recurrence::daily),
    };
    const std::vector<ReminderRule> rules{midAutumn, lunarRule(48, "Also", 8, 15)};
    const std::vector<DayAgendaItem> all = DayAgendaItem::items(day, events, rules, lookup, Language::en);
    ASSERT_EQ(all.size(), 9U);
    for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{3}, std::size_t{5}, std::size_t{7},
                                    std::size_t{8}, std::size_t{9}, std::size_t{40}}) {
        SCOPED_TRACE(limit);
        const DayAgendaItem::Page page = DayAgendaItem::firstItems(day, events, rules, lookup, Language::en, limit);
        const std::size_t listed = std::min(limit, all.size());
        EXPECT_EQ(page.lines, std::vector<DayAgendaItem>(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(listed)));
        EXPECT_EQ(page.unlisted, all.size() - listed);
    }
}

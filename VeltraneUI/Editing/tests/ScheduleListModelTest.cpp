#include "Editing/ScheduleListModel.h"

#include "Editing/ScheduleListCopy.h"
#include "Foundation/LunarLookup.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ListSections = VeltraneUI::ScheduleListModel;
using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::Language;

namespace {

constexpr CivilDate sectionsToday{2026, 3, 10};
const QUuid eventUuid = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
const QUuid reminderUuid = QUuid::fromString(QStringLiteral("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}"));

VeltraneUI::LunarLookup& sectionsLookup()
{
    return VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
}

EventItem listedEvent(const CivilDate& day, std::int64_t startMinutes, std::string title = "Tea")
{
    EventItem item;
    item.id = eventUuid;
    item.title = std::move(title);
    item.start = day;
    item.end = day;
    item.startMinutes = startMinutes;
    item.endMinutes = startMinutes + 60;
    item.timeZoneID = "Asia/Taipei";
    return item;
}

VeltraneUI::ReminderListModel::Row listedReminder(std::optional<CivilDate> next)
{
    VeltraneUI::ReminderListModel::Row row;
    row.id = reminderUuid;
    row.title = " Grandma ";
    row.next = next;
    row.isSilent = true;
    return row;
}

std::vector<ListSections::Section> listed(const std::vector<EventItem>& events,
                                          const std::vector<VeltraneUI::ReminderListModel::Row>& reminders,
                                          ListSections::Filter filter, Language language = Language::en)
{
    return ListSections::sections(events, reminders,
                                  {.filter = filter, .language = language, .lookup = sectionsLookup(),
                                   .today = sectionsToday});
}

} // namespace

TEST(ScheduleListModel, sectionsAndOrder)
{
    EventItem systemAllDay = listedEvent({2026, 3, 12}, 600, "Holiday");
    systemAllDay.source = EventItem::Source::system;
    systemAllDay.isAllDay = true;
    systemAllDay.recurrence = EventItem::Recurrence::weekly;
    EventItem midnight = listedEvent({2026, 3, 12}, 0, "  <b>x</b>\n");
    EventItem late = listedEvent({2026, 3, 12}, 1, "Late");
    EventItem past = listedEvent({2025, 12, 1}, 540, "Old");
    const std::vector<EventItem> events{late, midnight, past, systemAllDay};
    const std::vector reminders{listedReminder(CivilDate{2026, 3, 12}), listedReminder(std::nullopt)};

    const auto sections = listed(events, reminders, ListSections::Filter::all);
    ASSERT_EQ(sections.size(), 2U);
    EXPECT_EQ(sections[0].date, (CivilDate{2025, 12, 1}));
    EXPECT_EQ(sections[0].header, "2025-12-01");
    ASSERT_EQ(sections[1].rows.size(), 4U);

    struct SectionRowCase {
        std::string_view name;
        std::string id;
        ListSections::RowKind kind;
        std::string title;
        std::string detail;
        std::optional<std::string> badge;
        bool swipe;
        bool silent;
    };
    const std::string eventText = "event:6F9619FF-8B86-D011-B42D-00C04FC964FF@2026-03-12";
    const std::vector<SectionRowCase> expected{
        {"system all-day first", eventText, ListSections::RowKind::systemEvent, "Holiday", "All day",
         "System Calendar", false, false},
        {"midnight event, markup kept as text", eventText, ListSections::RowKind::event, "<b>x</b>",
         "12:00 AM \u2013 1:00 AM", std::nullopt, true, false},
        {"reminder after midnight events", "reminder:1B4E28BA-2FA1-11D2-883F-0016D3CCA427",
         ListSections::RowKind::reminder, " Grandma ", "2026-03-12", std::nullopt, false, true},
        {"00:01 after the reminder", eventText, ListSections::RowKind::event, "Late",
         "12:01 AM \u2013 1:01 AM", std::nullopt, true, false},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& c = expected[i];
        SCOPED_TRACE(c.name);
        const auto& row = sections[1].rows[i];
        EXPECT_EQ(row.id(), c.id);
        EXPECT_TRUE(row.hasID(c.id));
        EXPECT_EQ(row.kind, c.kind);
        EXPECT_EQ(row.title(), c.title);
        EXPECT_EQ(row.detail(), c.detail);
        EXPECT_EQ(row.sourceBadge(), c.badge);
        EXPECT_EQ(row.allowsSwipeActions, c.swipe);
        EXPECT_EQ(row.isSilent, c.silent);
        EXPECT_FALSE(row.isRecurring);
    }
    EXPECT_EQ(ListSections::todayIndex(sections, sectionsToday), 1U);
}

TEST(ScheduleListModel, filtersAndRepeats)
{
    EventItem daily = listedEvent({2026, 1, 1}, 600);
    daily.recurrence = EventItem::Recurrence::daily;
    EventItem custom = listedEvent({2026, 2, 1}, 600);
    custom.recurrence = EventItem::Recurrence::custom;
    const std::vector reminders{listedReminder(CivilDate{2026, 5, 1})};

    struct FilterCase {
        std::string_view name;
        std::vector<EventItem> events;
        ListSections::Filter filter;
        std::size_t sectionCount;
        std::size_t recurringRows;
    };
    const std::vector<FilterCase> cases{
        {"reminders alone", {}, ListSections::Filter::all, 1, 0},
        {"daily from today through 30 days", {daily}, ListSections::Filter::events, 31, 31},
        {"reminders only", {daily}, ListSections::Filter::reminders, 1, 0},
        {"custom repeat once, not marked", {custom}, ListSections::Filter::events, 1, 0},
        {"events filter drops reminders", {}, ListSections::Filter::events, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto sections = listed(c.events, reminders, c.filter);
        EXPECT_EQ(sections.size(), c.sectionCount);
        std::size_t recurring = 0;
        for (std::size_t i = 0; i < sections.size(); ++i) {
            if (i > 0) {
                EXPECT_LT(sections[i - 1].date, sections[i].date);
            }
            for (const auto& row : sections[i].rows) {
                recurring += row.isRecurring ? 1 : 0;
                if (row.kind == ListSections::RowKind::event) {
                    EXPECT_EQ(ListSections::occurrence(row.id()), sections[i].date);
                    EXPECT_TRUE(row.hasID(row.id()));
                }
            }
        }
        EXPECT_EQ(recurring, c.recurringRows);
    }
    EXPECT_TRUE(listed({}, {}, ListSections::Filter::all).empty());
    const auto dailySections = listed({daily}, {}, ListSections::Filter::all);
    EXPECT_EQ(dailySections.front().date, sectionsToday);
    EXPECT_EQ(ListSections::todayIndex(dailySections, sectionsToday), 0U);
}

// A day the list is opened at lists all its occurrences, also those before today or beyond the
// horizon of repeating events, and no occurrence twice.
TEST(ScheduleListModel, aShownDayListsEveryOccurrenceStartingOnIt)
{
    EventItem daily = listedEvent({2026, 1, 1}, 600, "Standup");
    daily.recurrence = EventItem::Recurrence::daily;
    EventItem single = listedEvent({2026, 6, 1}, 480, "Dentist");
    single.id = QUuid::fromString(QStringLiteral("{00000000-0000-0000-0000-0000000000A1}"));
    const std::vector events{daily, single};
    struct ShownDayCase {
        std::string_view name;
        CivilDate day;
        std::vector<std::string> titles;   // the day's rows, in order
    };
    const std::vector<ShownDayCase> cases{
        {"beyond the horizon", {2026, 6, 1}, {"Dentist", "Standup"}},
        {"before today", {2026, 2, 3}, {"Standup"}},
        {"inside the horizon, listed once", {2026, 3, 12}, {"Standup"}},
        {"before the series began", {2025, 12, 31}, {}},
    };
    for (const ShownDayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto without = listed(events, {}, ListSections::Filter::all);
        const auto sections = ListSections::sections(events, {},
                                                     {.filter = ListSections::Filter::all, .language = Language::en,
                                                      .lookup = sectionsLookup(), .today = sectionsToday,
                                                      .shownDay = c.day});
        const auto found = std::ranges::find(sections, c.day, &ListSections::Section::date);
        std::vector<std::string> titles;
        if (found != sections.end())
            for (const auto& row : found->rows)
                titles.push_back(row.title());
        EXPECT_EQ(titles, c.titles);
        // Every other section is as without the day.
        std::vector<ListSections::Section> others;
        std::ranges::copy_if(sections, std::back_inserter(others), [&](const auto& s) { return s.date != c.day; });
        std::vector<ListSections::Section> othersWithout;
        std::ranges::copy_if(without, std::back_inserter(othersWithout), [&](const auto& s) { return s.date != c.day; });
        EXPECT_EQ(others, othersWithout);
    }
}

// A repeating event's rows share one set of texts; each row still answers to its own id alone.
TEST(ScheduleListModel, aSeriesRowsShareTheirTextsAndKeepTheirOwnIDs)
{
    EventItem daily = listedEvent({2026, 1, 1}, 600);
    daily.recurrence = EventItem::Recurrence::daily;
    daily.colorToken = "teal";
    const auto sections = listed({daily}, {listedReminder(sectionsToday)}, ListSections::Filter::all);
    std::vector<const ListSections::Row*> occurrences;
    const ListSections::Row* reminder = nullptr;
    for (const auto& section : sections)
        for (const auto& row : section.rows) {
            if (row.kind == ListSections::RowKind::event)
                occurrences.push_back(&row);
            else
                reminder = &row;
        }
    ASSERT_EQ(occurrences.size(), 31U);
    ASSERT_NE(reminder, nullptr);
    for (const ListSections::Row* row : occurrences) {
        EXPECT_EQ(row->texts, occurrences[0]->texts);
        EXPECT_EQ(row->colorToken(), std::optional<std::string>("teal"));
    }
    const ListSections::Row& first = *occurrences[0];
    const std::string id = first.id();
    EXPECT_EQ(id, "event:6F9619FF-8B86-D011-B42D-00C04FC964FF@" + sectionsToday.description());
    struct RowMatchCase {
        std::string_view name;
        const ListSections::Row& row;
        std::string id;
        bool matches;
    };
    const std::vector<RowMatchCase> cases{
        {"its own id", first, id, true},
        {"the next day's", first, occurrences[1]->id(), false},
        {"the series' start alone", first, id.substr(0, id.find('@') + 1), false},
        {"more after the day", first, id + "0", false},
        {"empty", first, "", false},
        {"the reminder's own", *reminder, reminder->id(), true},
        {"the reminder's with a day", *reminder, reminder->id() + "@" + sectionsToday.description(), false},
    };
    for (const RowMatchCase& c : cases)
        EXPECT_EQ(c.row.hasID(c.id), c.matches) << c.name;
    // Equal by what they show, shared or not.
    ListSections::Row own = first;
    own.texts = ListSections::sharedTexts(*first.texts);
    EXPECT_EQ(own, first);
    own.day = occurrences[1]->day;
    EXPECT_FALSE(own == first);
}

TEST(ScheduleListModel, todayIndex)
{
    const auto sectionOn = [](CivilDate day) { return ListSections::Section{.date = day, .header = {}, .rows = {}}; };
    struct TodayIndexCase {
        std::string_view name;
        std::vector<ListSections::Section> sections;
        std::optional<std::size_t> index;
    };
    const std::vector<TodayIndexCase> cases{
        {"empty", {}, std::nullopt},
        {"today present", {sectionOn({2026, 3, 1}), sectionOn(sectionsToday), sectionOn({2026, 4, 1})}, 1U},
        {"first after today", {sectionOn({2026, 3, 1}), sectionOn({2026, 3, 11})}, 1U},
        {"all in the past: the last", {sectionOn({2026, 1, 1}), sectionOn({2026, 3, 9})}, 1U},
        {"all ahead: the first", {sectionOn({2026, 5, 1})}, 0U},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListSections::todayIndex(c.sections, sectionsToday), c.index);
    }
}

TEST(ScheduleListModel, rowIDsReadBack)
{
    struct RowIdCase {
        std::string_view name;
        std::string_view id;
        std::optional<QUuid> event;
        std::optional<CivilDate> day;
    };
    const std::vector<RowIdCase> cases{
        {"padded", "event:6F9619FF-8B86-D011-B42D-00C04FC964FF@2026-01-05", eventUuid, CivilDate{2026, 1, 5}},
        {"unpadded", "event:6F9619FF-8B86-D011-B42D-00C04FC964FF@2026-1-5", eventUuid, CivilDate{2026, 1, 5}},
        {"day not checked against the month", "event:6F9619FF-8B86-D011-B42D-00C04FC964FF@2026-02-31", eventUuid,
         CivilDate{2026, 2, 31}},
        {"four numbers", "event:6F9619FF-8B86-D011-B42D-00C04FC964FF@2026-01-05-07", eventUuid, std::nullopt},
        {"month 13", "event:6F9619FF-8B86-D011-B42D-00C04FC964FF@2026-13-05", eventUuid, std::nullopt},
        {"no day", "event:6F9619FF-8B86-D011-B42D-00C04FC964FF", eventUuid, std::nullopt},
        {"reminder", "reminder:1B4E28BA-2FA1-11D2-883F-0016D3CCA427", std::nullopt, std::nullopt},
        {"not a uuid", "event:tea@2026-01-05", std::nullopt, CivilDate{2026, 1, 5}},
        {"empty", "", std::nullopt, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ListSections::eventID(c.id), c.event);
        EXPECT_EQ(ListSections::occurrence(c.id), c.day);
    }
}

TEST(ScheduleListModel, dropFirstCharacters)
{
    struct DropCase {
        std::string_view name;
        std::int64_t count;
        std::string_view text;
        std::string_view rest;
    };
    const std::vector<DropCase> cases{
        {"ascii", 6, "event:abc", "abc"},
        {"shorter than the count", 6, "abcd", ""},
        {"flag counts once", 1, "\xF0\x9F\x87\xB9\xF0\x9F\x87\xBCx", "x"},
        {"combining accent counts once", 1, "e\xCC\x81z", "z"},
        {"nothing dropped", 0, "\xE8\x8C\xB6", "\xE8\x8C\xB6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeltraneUI::dropFirstCharacters(c.count, c.text), c.rest);
    }
}

TEST(ScheduleListCopy, headersAndDatesInFiveLanguages)
{
    struct HeaderCase {
        std::string_view name;
        Language language;
        CivilDate day;
        std::string header;
        std::string reminderDate;
    };
    // 2026-03-19 is the first day of the second lunar month; 2027-03-08 the first of the second too.
    const std::vector<HeaderCase> cases{
        {"en", Language::en, {2026, 3, 19}, "2026-03-19", "2026-03-19"},
        {"zh-Hant", Language::zhHant, {2026, 3, 19}, "3 月 19 日 · 初一", "3 月 19 日"},
        {"zh-HK", Language::zhHK, {2026, 3, 19}, "3 月 19 日 · 初一", "3 月 19 日"},
        {"zh-Hans other year", Language::zhHans, {2027, 3, 8}, "2027 年 3 月 8 日 · 初一", "3 月 8 日"},
        {"ja", Language::ja, {2026, 3, 19}, "3月19日 · 旧暦一日", "3月19日"},
        {"ko other year", Language::ko, {2027, 3, 8}, "2027년 3월 8일 · 음력 1일", "3월 8일"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(VeltraneUI::ScheduleCopy::sectionHeader(c.day, sectionsLookup(), sectionsToday, c.language), c.header);
        EXPECT_EQ(VeltraneUI::ScheduleCopy::reminderDate(c.day, c.language), c.reminderDate);
    }
    EXPECT_EQ(VeltraneUI::ScheduleCopy::reminderDate(std::nullopt, Language::ja), "");
}

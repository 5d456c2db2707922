#include "WidgetShared/WidgetContent.h"
#include "WidgetShared/WidgetStrings.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::Region;
using VeltraneUI::WidgetSnapshot;
namespace Countdown = VeltraneUI::Countdown;
namespace WidgetContent = VeltraneUI::WidgetContent;
using Kind = Countdown::Target::Kind;

// 2026-03-20 12:00 UTC: 20:00 in Shanghai.
constexpr std::int64_t equinoxNoonUtc = 1'774'008'000;

const CalendarCore::FixedOffsetTimeZone utcZone(0);

WidgetSnapshot contentSnapshot(Language language, Region region, std::vector<Countdown::Target> countdowns = {},
                               bool includeNextTerm = true,
                               std::vector<WidgetSnapshot::UpcomingEvent> upcoming = {})
{
    return WidgetSnapshot::make(language, region, "system", "Asia/Shanghai", std::move(countdowns), includeNextTerm,
                                std::move(upcoming), 0);
}

TEST(WidgetContent, buildsTheDaysOfTheTable)
{
    struct ContentDayCase {
        const char* name;
        CivilDate date;
        Language language;
        Region region;
        std::string dayNumber;
        std::string monthText;
        std::string weekday;
        std::optional<std::string> lunar;
        std::optional<std::string> termToday;
        std::string nextTermTitle;
        std::int64_t nextTermDays;
    };
    const ContentDayCase cases[] = {
        // The spring equinox: the day's own term, and the search for the next starts the day after.
        {"termDay", {2026, 3, 20}, Language::zhHans, Region::mainland, "20", "3月", "周五", "二月初二", "春分", "清明", 16},
        {"termDayEnglish", {2026, 3, 20}, Language::en, Region::overseas, "20", "Mar", "Friday", std::nullopt,
         "Spring Equinox", "Pure Brightness", 16},
        // Mid-Autumn: the festival shows as its lunar date; the grid carries its name.
        {"festivalDay", {2026, 9, 25}, Language::ja, Region::japan, "25", "9月", "金曜日", "旧暦八月十五日", std::nullopt,
         "寒露", 13},
        // National Day: the widget marks no public holiday of its own.
        {"holiday", {2026, 10, 1}, Language::ko, Region::korea, "1", "10월", "목요일", "음력 8월 21일", std::nullopt,
         "한로", 7},
    };
    for (const ContentDayCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto day = WidgetContent::day(c.date, contentSnapshot(c.language, c.region), equinoxNoonUtc, utcZone);
        ASSERT_TRUE(day);
        EXPECT_EQ(day->date, c.date);
        EXPECT_EQ(day->dayNumber, c.dayNumber);
        EXPECT_EQ(day->monthText, c.monthText);
        EXPECT_EQ(day->weekday, c.weekday);
        if (c.lunar) {
            EXPECT_EQ(day->lunar, c.lunar);
        }
        EXPECT_EQ(day->termToday, c.termToday);
        ASSERT_TRUE(day->nextTerm);
        EXPECT_EQ(day->nextTerm->title, c.nextTermTitle);
        EXPECT_EQ(day->nextTerm->days, c.nextTermDays);
        EXPECT_EQ(day->nextTerm->kind, Kind::solarTerm);
        EXPECT_LE(day->yi.size(), 3u);
        EXPECT_LE(day->ji.size(), 3u);
        EXPECT_FALSE(day->yi.empty() && day->ji.empty());
        EXPECT_TRUE(day->moonSymbol.starts_with("moonphase."));
        EXPECT_EQ(day->language, c.language);
    }
}

TEST(WidgetContent, aDayOutsideTheAlmanacHasNoContent)
{
    const WidgetSnapshot snapshot = contentSnapshot(Language::en, Region::overseas);
    EXPECT_FALSE(WidgetContent::day({1900, 12, 31}, snapshot, equinoxNoonUtc, utcZone));
    EXPECT_FALSE(WidgetContent::day({2101, 1, 1}, snapshot, equinoxNoonUtc, utcZone));
    EXPECT_FALSE(WidgetContent::day({2026, 2, 30}, snapshot, equinoxNoonUtc, utcZone));
    EXPECT_TRUE(WidgetContent::day({2100, 12, 31}, snapshot, equinoxNoonUtc, utcZone));
}

TEST(WidgetContent, countsDownToPinnedDaysAheadAndDropsPastOnes)
{
    struct CountdownCase {
        const char* name;
        std::vector<Countdown::Target> pinned;
        bool includeNextTerm;
        std::vector<std::string> titles;
        std::vector<std::int64_t> days;
    };
    const CountdownCase cases[] = {
        {"pastDroppedTodayAndAhead",
         {Countdown::Target::make("Exam", {2026, 3, 1}, Kind::reminder),
          Countdown::Target::make("Trip", {2026, 3, 25}, Kind::event),
          Countdown::Target::make("Birthday", {2026, 3, 20}, Kind::reminder)},
         true, {"Birthday", "Trip", "Pure Brightness"}, {0, 5, 16}},
        {"nextTermLeftOut",
         {Countdown::Target::make("Trip", {2026, 3, 25}, Kind::event)}, false, {"Trip"}, {5}},
        {"atMostThree",
         {Countdown::Target::make("A", {2026, 3, 21}, Kind::event), Countdown::Target::make("B", {2026, 3, 22}, Kind::event),
          Countdown::Target::make("C", {2026, 3, 23}, Kind::event), Countdown::Target::make("D", {2026, 3, 24}, Kind::event)},
         true, {"A", "B", "C"}, {1, 2, 3}},
        {"onlyPast", {Countdown::Target::make("Exam", {2026, 3, 19}, Kind::reminder)}, false, {}, {}},
    };
    for (const CountdownCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto day = WidgetContent::day({2026, 3, 20}, contentSnapshot(Language::en, Region::overseas, c.pinned,
                                                                           c.includeNextTerm),
                                            equinoxNoonUtc, utcZone);
        ASSERT_TRUE(day);
        std::vector<std::string> titles;
        std::vector<std::int64_t> days;
        for (const Countdown::Line& line : day->countdowns) {
            titles.push_back(line.title);
            days.push_back(line.days);
        }
        EXPECT_EQ(titles, c.titles);
        EXPECT_EQ(days, c.days);
        // The next term is there whether or not it joins the lines.
        ASSERT_TRUE(day->nextTerm);
        EXPECT_EQ(day->nextTerm->title, "Pure Brightness");
    }
}

TEST(WidgetContent, listsTheTwoSoonestEventsWithTheirWhenTexts)
{
    using Event = WidgetSnapshot::UpcomingEvent;
    // The device clock reads 09:30 on 2026-03-20.
    constexpr std::int64_t nineThirty = 1'773'999'000;
    struct UpcomingCase {
        const char* name;
        std::vector<Event> events;
        Language language;
        std::vector<VeltraneUI::WidgetDay::Upcoming> lines;
    };
    const UpcomingCase cases[] = {
        {"startedEventDropped",
         {Event{"Standup", "2026-03-20", 480, false}, Event{"Lunch", "2026-03-20", 720, false}},
         Language::en, {{"Lunch", "Today 12:00"}}},
        {"startingNowKept", {Event{"Call", "2026-03-20", 570, false}}, Language::en, {{"Call", "Today 09:30"}}},
        {"allDayFirst",
         {Event{"Call", "2026-03-20", 600, false}, Event{"Holiday", "2026-03-20", 300, true}},
         Language::en, {{"Holiday", "Today All day"}, {"Call", "Today 10:00"}}},
        {"sameMinuteKeepsOrder",
         {Event{"A", "2026-03-21", 600, false}, Event{"B", "2026-03-21", 600, false}, Event{"C", "2026-03-21", 600, false}},
         Language::en, {{"A", "Tomorrow 10:00"}, {"B", "Tomorrow 10:00"}}},
        {"looseDateReads", {Event{"Trip", "2026-3-25", 545, false}}, Language::ja, {{"Trip", "3/25 09:05"}}},
        {"twoNumbersSkipped", {Event{"Bad", "2026-03", 0, true}, Event{"Old", "2026-03-19", 0, true}}, Language::en, {}},
        {"tomorrowAllDayChinese", {Event{"假期", "2026-03-21", 0, true}}, Language::zhHans, {{"假期", "明天 全天"}}},
    };
    for (const UpcomingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WidgetContent::upcomingLines(c.events, {2026, 3, 20}, nineThirty, utcZone, c.language), c.lines);
    }
}

TEST(WidgetContent, judgesBegunEventsOnTheDeviceClockNotTheSnapshotZone)
{
    // 2026-03-20 23:30 UTC is 07:30 of the 21st in Shanghai: the device (UTC) is still on the 20th.
    constexpr std::int64_t lateEvening = 1'774'049'400;
    const std::vector<WidgetSnapshot::UpcomingEvent> events{{"Breakfast", "2026-03-21", 480, false}};
    const auto lines = WidgetContent::upcomingLines(events, {2026, 3, 21}, lateEvening, utcZone, Language::en);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].when, "Today 08:00");
    const auto shanghai = CalendarCore::SystemTimeZone::named("Asia/Shanghai");
    ASSERT_TRUE(shanghai);
    EXPECT_TRUE(WidgetContent::upcomingLines(events, {2026, 3, 21}, lateEvening + 3600, *shanghai, Language::en).empty());
}

TEST(WidgetContent, writesMonthTexts)
{
    EXPECT_EQ(WidgetContent::monthText(12, Language::en), "Dec");
    EXPECT_EQ(WidgetContent::monthText(0, Language::en), "Jan");
    EXPECT_EQ(WidgetContent::monthText(13, Language::en), "Dec");
    EXPECT_EQ(WidgetContent::monthText(3, Language::ko), "3월");
    EXPECT_EQ(WidgetContent::monthText(3, Language::zhHK), "3月");
}

TEST(WidgetContent, listsMidnightsAcrossClockChanges)
{
    struct MidnightCase {
        const char* name;
        const char* zone;
        std::int64_t from;
        std::int64_t count;
        std::vector<WidgetContent::Midnight> expected;
    };
    const MidnightCase cases[] = {
        // One minute before midnight in Shanghai: today, then the next two midnights.
        {"acrossMidnight", "Asia/Shanghai", 1'774'022'340, 3,
         {{1'774'022'340, {2026, 3, 20}}, {1'774'022'400, {2026, 3, 21}}, {1'774'108'800, {2026, 3, 22}}}},
        // London springs forward on 2026-03-29: that day has 23 hours.
        {"shortDay", "Europe/London", 1'774'692'000, 3,
         {{1'774'692'000, {2026, 3, 28}}, {1'774'742'400, {2026, 3, 29}}, {1'774'825'200, {2026, 3, 30}}}},
        // London falls back on 2026-10-25: that day has 25 hours.
        {"longDay", "Europe/London", 1'792'836'000, 3,
         {{1'792'836'000, {2026, 10, 24}}, {1'792'882'800, {2026, 10, 25}}, {1'792'972'800, {2026, 10, 26}}}},
        // Sao Paulo skipped midnight on 2018-11-04: that day began at 01:00.
        {"skippedMidnight", "America/Sao_Paulo", 1'541'296'800, 2,
         {{1'541'296'800, {2018, 11, 3}}, {1'541'300'400, {2018, 11, 4}}}},
        {"none", "UTC", 1'774'022'340, 0, {}},
        {"negative", "UTC", 1'774'022'340, -2, {}},
        {"justNow", "UTC", 1'774'022'340, 1, {{1'774'022'340, {2026, 3, 20}}}},
    };
    for (const MidnightCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto zone = CalendarCore::SystemTimeZone::named(c.zone);
        ASSERT_TRUE(zone);
        EXPECT_EQ(WidgetContent::midnights(c.from, c.count, *zone), c.expected);
    }
}

TEST(WidgetContent, namesTheMoonShapes)
{
    EXPECT_EQ(WidgetContent::moonSymbol(VeltraneUI::MoonPhaseModel::Shape::newMoon), "moonphase.new.moon");
    EXPECT_EQ(WidgetContent::moonSymbol(VeltraneUI::MoonPhaseModel::Shape::waningCrescent), "moonphase.waning.crescent");
    // The full moon of 2026-03-03 (a total lunar eclipse).
    const auto day = WidgetContent::day({2026, 3, 3}, contentSnapshot(Language::en, Region::overseas), equinoxNoonUtc,
                                        utcZone);
    ASSERT_TRUE(day);
    EXPECT_EQ(day->moonSymbol, "moonphase.full.moon");
}

TEST(WidgetStrings, fillsEveryTextInEveryLanguage)
{
    for (const Language language : CalendarCore::EnumTraits<Language>::allCases) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(language)));
        const VeltraneUI::WidgetStrings strings(language);
        for (const std::string_view text :
             {strings.yi(), strings.ji(), strings.noEvents(), strings.outOfRange(), strings.calendarName(),
              strings.calendarDescription(), strings.lockName(), strings.lockDescription(), strings.today(),
              strings.tomorrow(), strings.allDay(), strings.openApp(), strings.sizeMenu(), strings.small(),
              strings.medium(), strings.large(), strings.startAtLogin(), strings.close(), strings.appMissing()})
            EXPECT_FALSE(text.empty());
    }
    EXPECT_EQ(VeltraneUI::WidgetStrings(Language::zhHK).outOfRange(), "超出支援範圍");
    EXPECT_EQ(VeltraneUI::WidgetStrings(Language::en).openApp(), "Open Veltrane");
}

} // namespace

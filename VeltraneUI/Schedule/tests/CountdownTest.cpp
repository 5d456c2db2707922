#include "Schedule/Countdown.h"

#include "Foundation/LunarLookup.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"
#include "support/ScheduleFixtures.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

using CalendarCore::CalendarBasis;
using CalendarCore::SolarTerm;
using VeltraneUI::CivilDate;
using VeltraneUI::CountdownStrings;
using VeltraneUI::EventItem;
using VeltraneUI::Language;
using VeltraneUI::LunarLookup;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;
using VeltraneUI::ScheduleFixtures::event;
namespace Countdown = VeltraneUI::Countdown;
using Target = Countdown::Target;
using Kind = Target::Kind;

using VeltraneUI::ScheduleFixtures::chinaLookup;

namespace {

ReminderRule reminder(ReminderKind kind, const CivilDate& anchor, std::string title, bool enabled = true)
{
    ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.kind = kind;
    rule.title = std::move(title);
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = anchor;
    rule.isEnabled = enabled;
    return rule;
}

TEST(Countdown, targets)
{
    const CivilDate today{2026, 3, 1};
    const ReminderRule countdown = reminder(ReminderKind::countdown, {2026, 5, 1}, " Trip \n");
    const ReminderRule disabledCountdown = reminder(ReminderKind::countdown, {2026, 6, 1}, "Off", false);
    const ReminderRule birthday = reminder(ReminderKind::birthday, {1990, 3, 20}, "Mum");
    const ReminderRule unpinned = reminder(ReminderKind::birthday, {1990, 4, 2}, "Not pinned");
    EventItem weekly = event(EventItem::Recurrence::weekly, {2026, 1, 5});   // Mondays
    weekly.id = QUuid::createUuid();
    weekly.title = "Swim ";
    EventItem system = event(EventItem::Recurrence::none, {2026, 3, 5});
    system.id = QUuid::createUuid();
    system.source = EventItem::Source::system;
    EventItem farAway = event(EventItem::Recurrence::none, {2027, 4, 6});   // 401 days ahead
    farAway.id = QUuid::createUuid();

    const std::set<QUuid> pinned{disabledCountdown.id, birthday.id, weekly.id, system.id, farAway.id};
    const std::vector reminders{countdown, disabledCountdown, birthday, unpinned};
    const std::vector events{weekly, system, farAway};
    const auto targets = Countdown::targets(pinned, reminders, events, today, chinaLookup());
    const std::vector<Target> expected{
        Target::make("Trip", {2026, 5, 1}, Kind::reminder),
        Target::make("Mum", {2026, 3, 20}, Kind::reminder),
        Target::make("Mum", {2027, 3, 20}, Kind::reminder),
        Target::make("Swim", {2026, 3, 2}, Kind::event),
        Target::make("Swim", {2026, 3, 9}, Kind::event),
    };
    EXPECT_EQ(targets, expected);
}

TEST(Countdown, lines)
{
    const CivilDate today{2026, 3, 1};
    struct Case { std::string_view name; std::vector<Target> targets; std::int64_t limit; std::vector<std::string> titles; };
    const std::vector<Target> ordering{
        Target::make("C", {2026, 3, 13}, Kind::reminder),
        Target::make("B", {2026, 3, 4}, Kind::reminder),
        Target::make("A", {2026, 3, 13}, Kind::event),
    };
    const Case cases[] = {
        {"byDaysThenTitle", ordering, 3, {"B", "A", "C"}},
        {"limitOne",        ordering, 1, {"B"}},
        {"limitZero",       ordering, 0, {}},
        {"sameKindAndTitleKeepsSooner",
         {Target::make("Tea", {2026, 4, 1}, Kind::reminder), Target::make("Tea", {2026, 3, 5}, Kind::reminder)}, 3,
         {"Tea"}},
        {"reminderAndEventSameTitleBoth",
         {Target::make("Tea", {2026, 3, 5}, Kind::reminder), Target::make("Tea", {2026, 3, 5}, Kind::event)}, 3,
         {"Tea", "Tea"}},
        {"yesterdayAndBadDatesSkipped",
         {Target::make("Past", {2026, 2, 28}, Kind::reminder), Target{"Short", "2026-02", Kind::reminder},
          Target{"None", "soon", Kind::event}, Target::make("Now", today, Kind::solarTerm)}, 3,
         {"Now"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> titles;
        for (const auto& line : Countdown::lines(c.targets, today, c.limit))
            titles.push_back(line.title);
        EXPECT_EQ(titles, c.titles);
    }
    const auto first = Countdown::lines(ordering, today, 3);
    EXPECT_EQ(first.front().days, 3);
    EXPECT_EQ(first.front().date, (CivilDate{2026, 3, 4}));
    EXPECT_EQ(Countdown::lines(std::vector{Target::make("Now", today, Kind::event)}, today, 1).front().days, 0);
}

TEST(Countdown, sameDaySoonerKeepsFirst)
{
    const std::vector targets{Target::make("Tea", {2026, 3, 5}, Kind::reminder),
                              Target::make("Tea", {2026, 3, 5}, Kind::reminder)};
    EXPECT_EQ(Countdown::lines(targets, {2026, 3, 1}, 3).size(), 1u);
}

TEST(Countdown, nextSolarTerm)
{
    const auto onTermDay = Countdown::nextSolarTerm({2026, 2, 4}, Language::ko, CalendarBasis::china);
    ASSERT_TRUE(onTermDay.has_value());
    EXPECT_EQ(*onTermDay, Target::make("입춘", {2026, 2, 4}, Kind::solarTerm));
    const auto dayAfter = Countdown::nextSolarTerm({2026, 2, 5}, Language::en, CalendarBasis::china);
    ASSERT_TRUE(dayAfter.has_value());
    EXPECT_EQ(dayAfter->title, "Rain Water");
    EXPECT_FALSE(Countdown::nextSolarTerm({2100, 12, 31}, Language::en, CalendarBasis::china).has_value());
    EXPECT_EQ(Countdown::termName(SolarTerm::grainFull, Language::zhHK), "小滿");
    EXPECT_EQ(Countdown::termName(SolarTerm::grainFull, Language::ja), "小満");
}

TEST(Countdown, targetCodedForm)
{
    const Target target = Target::make("Tea", {2026, 3, 5}, Kind::solarTerm);
    const nlohmann::json coded = target.json();
    EXPECT_EQ(coded, (nlohmann::json{{"title", "Tea"}, {"date", "2026-03-05"}, {"kind", "solarTerm"}}));
    EXPECT_EQ(Target::fromJson(coded), target);

    struct Case { std::string_view name; nlohmann::json value; };
    const Case refused[] = {
        {"unknownKind",  {{"title", "Tea"}, {"date", "2026-03-05"}, {"kind", "holiday"}}},
        {"missingDate",  {{"title", "Tea"}, {"kind", "event"}}},
        {"numberTitle",  {{"title", 5}, {"date", "2026-03-05"}, {"kind", "event"}}},
        {"notAnObject",  nlohmann::json::array()},
    };
    for (const Case& c : refused) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Target::fromJson(c.value), std::nullopt);
    }
}

TEST(CountdownStrings, texts)
{
    struct Case { std::string_view name; Language language; std::int64_t n; std::string_view days; std::string_view shortDays; };
    constexpr Case cases[] = {
        {"englishToday",     Language::en,     0,  "Today",      "Today"},
        {"englishTomorrow",  Language::en,     1,  "Tomorrow",   "1d"},
        {"englishTwo",       Language::en,     2,  "In 2 days",  "2d"},
        {"koreanTwo",        Language::ko,     2,  "2일 남음",   "2일"},
        {"japaneseFive",     Language::ja,     5,  "あと5日",    "5日"},
        {"traditionalTwelve",Language::zhHant, 12, "還有 12 天", "12 天"},
        {"hongKongToday",    Language::zhHK,   0,  "就是今天",   "今天"},
        {"simplifiedOne",    Language::zhHans, 1,  "明天",       "1 天"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CountdownStrings strings{c.language};
        EXPECT_EQ(strings.days(c.n), c.days);
        EXPECT_EQ(strings.shortDays(c.n), c.shortDays);
    }
    EXPECT_EQ(CountdownStrings{Language::ko}.sectionTitle(), "디데이");
    EXPECT_EQ(CountdownStrings{Language::zhHK}.nextTermSetting(), "倒數下一個節氣");
    EXPECT_EQ(CountdownStrings{Language::en}.pinFooter(),
              "Today shows up to 3, soonest first. Countdown reminders appear automatically.");
}

} // namespace

#include "Sky/AstroAlerts.h"

#include <CalendarCore/SystemTimeZone.h>

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

namespace Alerts = VeltraneUI::AstroAlerts;
namespace Astro = CalendarCore::AstronomicalEvent;
using CalendarCore::CivilDate;
using Kind = Astro::Kind;
using Lead = Alerts::Lead;
using VeltraneUI::Language;
using VeltraneUI::NotificationPermissionState;

const Astro::Kinds everyKind{Kind::solsticesAndEquinoxes, Kind::supermoon, Kind::newAndFullMoon};
const std::vector<Kind> everyKindList(everyKind.begin(), everyKind.end());

const CalendarCore::TimeZone& taipei()
{
    static const auto zone = CalendarCore::SystemTimeZone::named("Asia/Taipei");
    return *zone;
}

std::vector<std::string> ids(const std::vector<Alerts::Scheduled>& plan)
{
    std::vector<std::string> result;
    for (const auto& alert : plan)
        result.push_back(alert.id());
    return result;
}

const CalendarCore::TimeZone& utc()
{
    static const auto zone = CalendarCore::SystemTimeZone::named("UTC");
    return *zone;
}

TEST(AstroAlerts, plans)
{
    struct PlanCase {
        std::string_view name;
        std::vector<Kind> kinds;   // a vector: GCC 12 misreads sets in large aggregate tables
        Lead lead;
        CivilDate today;
        std::int64_t capacity;
        const CalendarCore::TimeZone* zone;
        std::vector<std::string> expected;
    };
    const std::vector<PlanCase> cases{
        // The dates check against the U.S. Naval Observatory's phases in UT, moved to Taipei (UTC+8).
        {"taipei2026EveryKindOneDay", everyKindList, Lead::oneDay, {2026, 1, 1}, 6, &taipei(),
         {"astro-newAndFullMoon-2026-1-3-fullMoon-lead2026-01-02",     // 10:03 UT
          "astro-newAndFullMoon-2026-1-19-newMoon-lead2026-01-18",     // 19:52 UT on the 18th
          "astro-newAndFullMoon-2026-2-2-fullMoon-lead2026-02-01",     // 22:09 UT on the 1st
          "astro-newAndFullMoon-2026-2-17-newMoon-lead2026-02-16",     // 12:01 UT
          "astro-newAndFullMoon-2026-3-3-fullMoon-lead2026-03-02",     // 11:38 UT
          "astro-newAndFullMoon-2026-3-19-newMoon-lead2026-03-18"}},   // 01:23 UT
        {"taipeiSeasonsAndSupermoonsFromNovember", everyKindList, Lead::oneDay, {2026, 11, 1}, 6, &taipei(),
         {"astro-newAndFullMoon-2026-11-9-newMoon-lead2026-11-08",
          "astro-supermoon-2026-11-24-supermoon-lead2026-11-23",       // 14:53 UT, listed once
          "astro-newAndFullMoon-2026-12-9-newMoon-lead2026-12-08",
          "astro-solsticesAndEquinoxes-2026-12-22-winterSolstice-lead2026-12-21",
          "astro-supermoon-2026-12-24-supermoon-lead2026-12-23",
          "astro-newAndFullMoon-2027-1-8-newMoon-lead2027-01-07"}},
        {"supermoonNotChosenIsAFullMoon", {Kind::newAndFullMoon}, Lead::oneDay, {2026, 11, 20}, 2, &taipei(),
         {"astro-newAndFullMoon-2026-11-24-fullMoon-lead2026-11-23",
          "astro-newAndFullMoon-2026-12-9-newMoon-lead2026-12-08"}},
        {"supermoonsAlone", {Kind::supermoon}, Lead::sevenDays, {2026, 1, 1}, 6, &taipei(),
         {"astro-supermoon-2026-11-24-supermoon-lead2026-11-17",
          "astro-supermoon-2026-12-24-supermoon-lead2026-12-17",
          "astro-supermoon-2027-1-22-supermoon-lead2027-01-15"}},
        {"eventTodaySameDay", {Kind::newAndFullMoon}, Lead::sameDay, {2026, 1, 3}, 1, &taipei(),
         {"astro-newAndFullMoon-2026-1-3-fullMoon-lead2026-01-03"}},
        {"passedFireDateIsDropped", {Kind::newAndFullMoon}, Lead::threeDays, {2026, 1, 1}, 1, &taipei(),
         {"astro-newAndFullMoon-2026-1-19-newMoon-lead2026-01-16"}},
        {"thisYearFillsTheCapacity", everyKindList, Lead::sevenDays, {2026, 12, 10}, 2, &utc(),
         {"astro-solsticesAndEquinoxes-2026-12-22-winterSolstice-lead2026-12-15",
          "astro-supermoon-2026-12-24-supermoon-lead2026-12-17"}},
        {"roomLeftLooksAtNextYear", everyKindList, Lead::sevenDays, {2026, 12, 10}, 3, &utc(),
         {"astro-solsticesAndEquinoxes-2026-12-22-winterSolstice-lead2026-12-15",
          "astro-supermoon-2026-12-24-supermoon-lead2026-12-17",
          "astro-newAndFullMoon-2027-1-7-newMoon-lead2026-12-31"}},   // 20:24 UT
        {"noKinds", {}, Lead::oneDay, {2026, 1, 1}, 6, &taipei(), {}},
        {"capacityZero", everyKindList, Lead::oneDay, {2026, 1, 1}, 0, &taipei(), {}},
        {"negativeCapacity", everyKindList, Lead::oneDay, {2026, 1, 1}, -1, &taipei(), {}},
    };
    for (const PlanCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Alerts::Settings settings{{c.kinds.begin(), c.kinds.end()}, c.lead};
        const auto plan = Alerts::plan(settings, c.today, c.capacity, *c.zone);
        EXPECT_EQ(ids(plan), c.expected);
        for (const auto& alert : plan) {
            EXPECT_FALSE(alert.fireDate < c.today);
            EXPECT_EQ(Alerts::daysAhead(alert), Alerts::days(c.lead));
        }
    }
}

TEST(AstroAlerts, pendingPlanUsesTheBudgetShare)
{
    static_assert(Alerts::pendingCapacity == 6);
    const Alerts::Settings settings{everyKind, Lead::oneDay};
    EXPECT_EQ(Alerts::planPending(settings, {2026, 1, 1}, taipei()), Alerts::plan(settings, {2026, 1, 1}, 6, taipei()));
}

TEST(AstroAlerts, lastSupportedYearPlansOnlyItsOwnRest)
{
    const auto plan = Alerts::plan({everyKind, Lead::oneDay}, {2100, 12, 1}, 6, taipei());
    ASSERT_FALSE(plan.empty());
    EXPECT_LT(plan.size(), 6u);
    for (const auto& alert : plan)
        EXPECT_EQ(alert.event.year, 2100);
}

TEST(AstroAlerts, rollingNote)
{
    struct RollingCase {
        std::string_view name;
        Alerts::Settings settings;
        CivilDate today;
        bool shown;
    };
    const RollingCase cases[] = {
        {"noKinds",                {{}, Lead::oneDay},                            {2026, 1, 1},  false},
        {"everyKind",              {everyKind, Lead::oneDay},                     {2026, 1, 1},  true},
        {"seasonsOverTwoYears",    {{Kind::solsticesAndEquinoxes}, Lead::oneDay}, {2026, 1, 1},  true},
        {"seasonsFromDecember",    {{Kind::solsticesAndEquinoxes}, Lead::oneDay}, {2026, 12, 1}, false},
        {"supermoonsOnly",         {{Kind::supermoon}, Lead::oneDay},             {2026, 1, 1},  false},
    };
    for (const RollingCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Alerts::showsRollingNote(c.settings, c.today, taipei()), c.shown);
    }
}

TEST(AstroAlerts, permissionIsAskedByTheFirstKindOnly)
{
    using State = NotificationPermissionState;
    const Alerts::Settings off{{}, Lead::oneDay};
    const Alerts::Settings one{{Kind::supermoon}, Lead::oneDay};
    const Alerts::Settings two{{Kind::supermoon, Kind::newAndFullMoon}, Lead::oneDay};
    const Alerts::Settings oneLater{{Kind::supermoon}, Lead::sevenDays};
    struct PermissionCase {
        std::string_view name;
        Alerts::Settings before;
        Alerts::Settings after;
        State state;
        bool asks;
    };
    const PermissionCase cases[] = {
        {"firstKindUndetermined", off, one,      State::notDetermined, true},
        {"firstKindDenied",       off, one,      State::denied,        false},
        {"firstKindAuthorized",   off, one,      State::authorized,    false},
        {"secondKind",            one, two,      State::notDetermined, false},
        {"leadChange",            one, oneLater, State::notDetermined, false},
        {"switchedOff",           one, off,      State::notDetermined, false},
    };
    for (const PermissionCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Alerts::shouldRequestNotificationPermission(c.before, c.after, c.state), c.asks);
    }
    EXPECT_EQ(CalendarCore::fromRawValue<State>("denied"), State::denied);
    EXPECT_EQ(CalendarCore::fromRawValue<State>("provisional"), std::nullopt);
}

TEST(AstroAlerts, leads)
{
    struct LeadCase {
        std::int64_t days;
        std::optional<Lead> lead;
    };
    const LeadCase cases[] = {{0, Lead::sameDay}, {1, Lead::oneDay}, {3, Lead::threeDays}, {7, Lead::sevenDays},
                              {2, std::nullopt},  {4, std::nullopt}, {-1, std::nullopt},   {8, std::nullopt}};
    for (const LeadCase& c : cases) {
        SCOPED_TRACE(c.days);
        EXPECT_EQ(Alerts::leadOfDays(c.days), c.lead);
        EXPECT_EQ(CalendarCore::fromRawValue<Lead>(c.days), c.lead);
    }
}

TEST(AstroAlerts, notificationTexts)
{
    const Astro::Occurrence fullMoon{Kind::newAndFullMoon, 2026, 3, 14, Astro::Detail::fullMoon};
    const Astro::Occurrence solstice{Kind::solsticesAndEquinoxes, 2026, 6, 21, Astro::Detail::summerSolstice};
    const Astro::Occurrence supermoon{Kind::supermoon, 2026, 11, 24, Astro::Detail::supermoon};
    const Astro::Occurrence newMoon{Kind::newAndFullMoon, 2026, 1, 19, Astro::Detail::newMoon};
    struct TextCase {
        std::string_view name;
        Alerts::Scheduled alert;
        Language language;
        std::string_view title;
        std::string_view body;
    };
    const TextCase cases[] = {
        {"enOneDay",     {fullMoon, {2026, 3, 13}},  Language::en,     "New & full moon", "3/14 — Full moon, in 1 day"},
        {"enToday",      {fullMoon, {2026, 3, 14}},  Language::en,     "New & full moon", "Today, 3/14 — Full moon"},
        {"enThreeDays",  {solstice, {2026, 6, 18}},  Language::en,     "Solstices & equinoxes", "6/21 — Summer solstice, in 3 days"},
        {"enSevenDays",  {supermoon, {2026, 11, 17}}, Language::en,    "Supermoon", "11/24 — Supermoon, in 7 days"},
        {"zhHantAhead",  {fullMoon, {2026, 3, 13}},  Language::zhHant, "朔與望", "3 月 14 日　望（滿月）（1 天後）"},
        {"zhHKToday",    {solstice, {2026, 6, 21}},  Language::zhHK,   "至點與分點", "今天 6 月 21 日　夏至"},
        {"zhHansAhead",  {newMoon, {2026, 1, 16}},   Language::zhHans, "朔与望", "1 月 19 日　朔（新月）（3 天后）"},
        {"jaAhead",      {supermoon, {2026, 11, 17}}, Language::ja,    "スーパームーン", "11月24日　スーパームーン（7日後）"},
        {"jaToday",      {newMoon, {2026, 1, 19}},   Language::ja,     "新月と満月", "今日 1月19日　新月"},
        {"koAhead",      {fullMoon, {2026, 3, 13}},  Language::ko,     "삭과 망", "3월 14일 — 망(보름달)(1일 후)"},
        {"koToday",      {solstice, {2026, 6, 21}},  Language::ko,     "하지·동지와 춘분·추분", "오늘 6월 21일 — 하지"},
        {"unformedFireDateReadsToday", {fullMoon, {2'000'000'000, 1, 1}}, Language::en, "New & full moon", "Today, 3/14 — Full moon"},
    };
    for (const TextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Alerts::NotificationText text = Alerts::notificationText(c.alert, c.language);
        EXPECT_EQ(text.title, c.title);
        EXPECT_EQ(text.body, c.body);
    }
}

TEST(AstroAlerts, identifiersAndHashes)
{
    const Alerts::Scheduled alert{{Kind::newAndFullMoon, 2026, 3, 3, Astro::Detail::fullMoon}, {2026, 3, 2}};
    EXPECT_EQ(alert.id(), "astro-newAndFullMoon-2026-3-3-fullMoon-lead2026-03-02");
    EXPECT_TRUE(alert.id().starts_with(Alerts::idPrefix));
    Alerts::Scheduled moved = alert;
    moved.fireDate = {2026, 2, 24};
    EXPECT_NE(moved.id(), alert.id());
    EXPECT_NE(std::hash<Alerts::Scheduled>{}(moved), std::hash<Alerts::Scheduled>{}(alert));

    const Alerts::Settings a{{Kind::supermoon, Kind::newAndFullMoon}, Lead::oneDay};
    const Alerts::Settings b{{Kind::newAndFullMoon, Kind::supermoon}, Lead::oneDay};
    EXPECT_EQ(a, b);
    EXPECT_EQ(std::hash<Alerts::Settings>{}(a), std::hash<Alerts::Settings>{}(b));
    EXPECT_TRUE(a.isAnyOn());
    EXPECT_FALSE(Alerts::Settings{}.isAnyOn());
    EXPECT_EQ(Alerts::Settings{}.lead, Lead::oneDay);
}

} // namespace

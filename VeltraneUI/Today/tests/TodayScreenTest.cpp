#include "Today/TodayScreen.h"

#include "DayPresentation/AlmanacDayPresenter.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/FixedOffsetTimeZone.h>

#include <gtest/gtest.h>

#include <memory>
#include <utility>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::PresentationPolicy;
using VeltraneUI::Region;
using VeltraneUI::TodayScreen;
using Section = TodayScreen::Section;

std::shared_ptr<const CalendarCore::TimeZone> screenZone(int hours)
{
    return std::make_shared<CalendarCore::FixedOffsetTimeZone>(hours * 3600);
}

PresentationPolicy screenPolicy(Language language, Region region, int zoneHours = 8)
{
    return PresentationPolicy({.language = language, .productRegion = region, .timeZone = screenZone(zoneHours)});
}

std::int64_t noonOf(const CivilDate& date, int zoneHours = 8)
{
    return (*date.dayNumber() - CalendarCore::unixEpochDayNumber) * 86400 + (12 - zoneHours) * 3600;
}

TodayScreen::Inputs screenInputs(const CivilDate& date, const PresentationPolicy& policy)
{
    const auto day = CalendarCore::Almanac::day(date, CalendarCore::PostingRules::TriggerKey::semantic);
    return {
        .presentation = VeltraneUI::AlmanacDayPresenter::present(day, policy, VeltraneUI::AppPreferences{}),
        .policy = policy,
        .now = noonOf(date),
        .offers = {.previousDay = true, .nextDay = true, .today = true, .openAgendaItem = true, .reportError = true,
                   .moonPhases = true, .multiCity = true, .useCurrentLocation = true, .pickCity = true,
                   .openSystemSettings = true},
    };
}

} // namespace

TEST(TodayScreenTest, sectionOrderFollowsTheProductRegion)
{
    struct OrderCase {
        std::string_view name;
        Language language;
        Region region;
        std::vector<Section> sections;
        std::optional<std::string> heading;
        std::string_view skyTitle;
    };
    const OrderCase cases[] = {
        {"japanSkyFirstWithTheReferenceHeading", Language::ja, Region::japan,
         {Section::header, Section::calendar, Section::sky, Section::localNotes, Section::referenceHeading,
          Section::almanac, Section::shareAndReport, Section::disclaimer, Section::sourceNote},
         "中国伝統の暦注（参考）", "天象"},
        {"koreaInEnglish", Language::en, Region::korea,
         {Section::header, Section::calendar, Section::sky, Section::localNotes, Section::referenceHeading,
          Section::almanac, Section::shareAndReport, Section::disclaimer, Section::sourceNote},
         "Traditional Chinese almanac (for reference)", "Sky"},
        {"mainlandSkyAfterTheCard", Language::zhHans, Region::mainland,
         {Section::header, Section::calendar, Section::almanac, Section::sky, Section::shareAndReport,
          Section::disclaimer, Section::sourceNote},
         std::nullopt, "天象"},
        {"overseasSkyFirstNoHeading", Language::en, Region::overseas,
         {Section::header, Section::calendar, Section::sky, Section::almanac, Section::shareAndReport,
          Section::disclaimer, Section::sourceNote},
         std::nullopt, "Sky"},
        {"hongKongSkyLate", Language::zhHK, Region::hongKong,
         {Section::header, Section::calendar, Section::almanac, Section::sky, Section::shareAndReport,
          Section::disclaimer, Section::sourceNote},
         std::nullopt, "天象"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A plain weekday without a holiday: 2026-03-05.
        TodayScreen::Inputs inputs = screenInputs({2026, 3, 5}, screenPolicy(c.language, c.region));
        ASSERT_TRUE(inputs.presentation.provenanceFooter.has_value());
        const TodayScreen screen = TodayScreen::make(inputs);
        std::vector<Section> expected = c.sections;
        if (!inputs.presentation.localTitle || inputs.presentation.localNotes.empty())
            std::erase(expected, Section::localNotes);
        EXPECT_EQ(screen.sections, expected);
        EXPECT_EQ(screen.referenceHeading, c.heading);
        EXPECT_EQ(screen.sky.title, c.skyTitle);
        EXPECT_EQ(std::count(screen.sections.begin(), screen.sections.end(), Section::sky), 1);
    }
}

TEST(TodayScreenTest, sunCardPlaceFollowsTheRegionAndTheSource)
{
    struct SunPlaceCase {
        std::string_view name;
        Language language;
        Region region;
        TodayScreen::SunPlace place;
        std::string_view cityKey;
        std::string_view label;
        std::string_view symbol;
        std::vector<TodayScreen::SunCard::Button> buttons;
        std::size_t notes;
    };
    using Button = TodayScreen::SunCard::Button;
    using VeltraneUI::LocationAccess::PrimarySource;
    using VeltraneUI::LocationAccess::State;
    const VeltraneUI::City here{"__currentLocation", 35.0, 139.0, "Asia/Tokyo"};
    const SunPlaceCase cases[] = {
        {"overseasTakesTheUnitedStatesCity", Language::en, Region::overseas, {}, "newyork", "New York",
         "mappin.and.ellipse", {Button::useCurrentLocation, Button::pickCity}, 0},
        {"mainlandTakesBeijing", Language::zhHans, Region::mainland, {}, "beijing", "北京", "mappin.and.ellipse",
         {Button::useCurrentLocation, Button::pickCity}, 0},
        {"japanTakesTokyo", Language::ja, Region::japan, {}, "tokyo", "東京", "mappin.and.ellipse",
         {Button::useCurrentLocation, Button::pickCity}, 0},
        {"currentLocationInUse", Language::en, Region::japan,
         {.city = here, .source = PrimarySource::currentLocation, .access = State::authorized, .fixFailed = true},
         "__currentLocation", "Current location", "location.fill", {Button::pickCity}, 0},
        {"pickedCityWithAccess", Language::en, Region::japan,
         {.source = PrimarySource::pickedCity, .access = State::authorized}, "tokyo", "Tokyo", "mappin.and.ellipse",
         {Button::useCurrentLocation, Button::pickCity}, 0},
        {"deniedWithFailedFix", Language::en, Region::taiwan,
         {.source = PrimarySource::pickedCity, .access = State::denied, .fixFailed = true}, "taipei", "Taipei",
         "mappin.and.ellipse", {Button::pickCity, Button::openSystemSettings}, 2},
        {"restricted", Language::ko, Region::korea, {.access = State::restricted}, "seoul", "서울",
         "mappin.and.ellipse", {Button::pickCity, Button::openSystemSettings}, 1},
    };
    for (const SunPlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        TodayScreen::Inputs inputs = screenInputs({2026, 3, 5}, screenPolicy(c.language, c.region));
        inputs.sun = c.place;
        const TodayScreen::SunCard sun = TodayScreen::make(inputs).sky.sun;
        EXPECT_EQ(sun.place.key, c.cityKey);
        EXPECT_FALSE(sun.polarLine.has_value());
        EXPECT_EQ(sun.placeLabel, c.label);
        EXPECT_EQ(sun.placeSymbol, c.symbol);
        std::vector<Button> buttons;
        for (const auto& action : sun.actions)
            buttons.push_back(action.button);
        EXPECT_EQ(buttons, c.buttons);
        EXPECT_EQ(sun.notes.size(), c.notes);
        EXPECT_FALSE(sun.riseSet.empty());
        EXPECT_FALSE(sun.daylight.empty());
    }
}

TEST(TodayScreenTest, polarDaysShowOnlyTheirLine)
{
    struct PolarCase {
        std::string_view name;
        Language language;
        CivilDate date;
        std::string_view line;
    };
    const PolarCase cases[] = {
        {"polarNightEnglish", Language::en, {2026, 12, 21}, "Sun never rises"},
        {"polarNightSimplified", Language::zhHans, {2026, 12, 21}, "全天无日出"},
        {"polarNightTraditional", Language::zhHant, {2026, 12, 21}, "全天無日出"},
        {"midnightSunEnglish", Language::en, {2026, 6, 21}, "Sun never sets"},
        {"midnightSunSimplified", Language::zhHans, {2026, 6, 21}, "全天有日照"},
    };
    const VeltraneUI::City tromso{"tromso", 69.649, 18.956, "Europe/Oslo"};
    for (const PolarCase& c : cases) {
        SCOPED_TRACE(c.name);
        TodayScreen::Inputs inputs = screenInputs(c.date, screenPolicy(c.language, Region::overseas));
        inputs.sun.city = tromso;
        const TodayScreen::SunCard sun = TodayScreen::make(inputs).sky.sun;
        EXPECT_EQ(sun.polarLine, std::optional<std::string>(c.line));
        EXPECT_TRUE(sun.placeLabel.empty());
        EXPECT_TRUE(sun.riseSet.empty());
        EXPECT_TRUE(sun.daylight.empty());
    }
}

TEST(TodayScreenTest, cardsAndLinksFollowTheDayAndTheOffers)
{
    const CivilDate day{2026, 3, 5};
    TodayScreen::Inputs inputs = screenInputs(day, screenPolicy(Language::en, Region::taiwan));
    for (int i = 0; i < 5; ++i)
        inputs.countdowns.push_back({.title = "Line " + std::to_string(i), .date = day, .days = i});
    inputs.agenda = {
        {.id = "s-1", .title = "Team call", .detail = "09:00", .kind = {VeltraneUI::DayAgendaItem::Kind::Case::systemEvent, {}}},
        {.id = "e-1", .title = "Dentist", .detail = "14:30", .kind = {VeltraneUI::DayAgendaItem::Kind::Case::event, QUuid::createUuid()}},
    };
    TodayScreen screen = TodayScreen::make(inputs);
    EXPECT_TRUE(screen.isToday);
    ASSERT_EQ(screen.countdowns.size(), 3U);
    EXPECT_EQ(screen.countdowns[0], (TodayScreen::CountdownRow{"Line 0", "Today"}));
    EXPECT_EQ(screen.countdowns[2].title, "Line 2");
    EXPECT_EQ(screen.countdownTitle, "Countdown");
    EXPECT_EQ(screen.agendaTitle, "On this day");
    ASSERT_EQ(screen.agenda.size(), 2U);
    EXPECT_FALSE(screen.agenda[0].opens);
    EXPECT_TRUE(screen.agenda[1].opens);
    EXPECT_EQ((std::vector<Section>(screen.sections.begin(), screen.sections.begin() + 3)),
              (std::vector<Section>{Section::header, Section::countdown, Section::agenda}));
    EXPECT_FALSE(screen.header.distance.has_value());
    ASSERT_EQ(screen.sky.links.size(), 2U);
    EXPECT_EQ(screen.sky.links[0].title, "Multi-city sunrise & sunset");
    EXPECT_EQ(screen.sky.links[1].title, "Coming days");
    EXPECT_EQ(screen.reportTitle, std::optional<std::string>("Something wrong with this day?"));
    EXPECT_EQ(screen.shareTitle, "Share this day");
    EXPECT_LE(screen.sky.phases.size(), 4U);
    EXPECT_GE(screen.sky.phases.size(), 1U);

    // The day after, seen on the same clock: no countdowns, a distance, nothing offered.
    inputs.presentation.civilDate = {2026, 3, 6};
    inputs.offers = {};
    screen = TodayScreen::make(inputs);
    EXPECT_FALSE(screen.isToday);
    EXPECT_EQ(std::count(screen.sections.begin(), screen.sections.end(), Section::countdown), 0);
    EXPECT_EQ(screen.header.distance, std::optional<std::string>("In 1 day"));
    EXPECT_FALSE(screen.agenda[1].opens);
    EXPECT_TRUE(screen.sky.links.empty());
    EXPECT_FALSE(screen.reportTitle.has_value());
    EXPECT_TRUE(screen.sky.sun.actions.empty());
}

// A busy day lists its first lines and counts the rest, in every language.
TEST(TodayScreenTest, aBusyDaysAgendaIsCapped)
{
    struct Case {
        Language language;
        std::size_t lines;
        std::optional<std::string> more;
        std::size_t unlisted = 0;   // lines the owner left out of `agenda`, counted only
    };
    const Case cases[] = {
        {Language::en, 3, std::nullopt},
        {Language::en, 3, "and 5 more", 5},
        {Language::en, TodayScreen::agendaLimit, "and 988 more", 988},
        {Language::en, TodayScreen::agendaLimit + 2, "and 7 more", 5},
        {Language::en, TodayScreen::agendaLimit, std::nullopt},
        {Language::en, TodayScreen::agendaLimit + 1, "and 1 more"},
        {Language::en, 600, "and 588 more"},
        {Language::zhHant, 20, "還有 8 項"},
        {Language::zhHans, 20, "还有 8 项"},
        {Language::ja, 20, "ほか 8 件"},
        {Language::ko, 20, "외 8개"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const CivilDate day{2026, 3, 5};
        TodayScreen::Inputs inputs = screenInputs(day, screenPolicy(c.language, Region::taiwan));
        for (std::size_t i = 0; i < c.lines; ++i)
            inputs.agenda.push_back({.id = "e-" + std::to_string(i), .title = "Line " + std::to_string(i), .detail = "09:00",
                                     .kind = {VeltraneUI::DayAgendaItem::Kind::Case::event, QUuid::createUuid()}});
        inputs.agendaUnlisted = c.unlisted;
        const TodayScreen screen = TodayScreen::make(inputs);
        ASSERT_EQ(screen.agenda.size(), std::min(c.lines, TodayScreen::agendaLimit));
        EXPECT_EQ(screen.agenda.front().item.title, "Line 0");
        EXPECT_EQ(screen.agenda.back().item.title, "Line " + std::to_string(screen.agenda.size() - 1));
        EXPECT_EQ(screen.agendaMore, c.more);
    }
}

TEST(TodayScreenTest, todayIsReadInThePolicysZone)
{
    // 00:30 on 6 March in UTC+8 is still 5 March in UTC.
    const CivilDate sixth{2026, 3, 6};
    const std::int64_t justAfterMidnight = (*sixth.dayNumber() - CalendarCore::unixEpochDayNumber) * 86400 - 8 * 3600 + 1800;
    EXPECT_TRUE(TodayScreen::isTodayIn(sixth, justAfterMidnight, screenPolicy(Language::en, Region::taiwan, 8)));
    EXPECT_FALSE(TodayScreen::isTodayIn(sixth, justAfterMidnight, screenPolicy(Language::en, Region::taiwan, 0)));
}

TEST(TodayScreenTest, endsOfTheSupportedYears)
{
    struct RangeCase {
        std::string_view name;
        CivilDate date;
        bool previous;
        bool next;
    };
    const RangeCase cases[] = {
        {"firstDay", {1901, 1, 1}, false, true},
        {"lastDay", {2100, 12, 31}, true, false},
        {"ordinary", {2026, 3, 5}, true, true},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const TodayScreen screen = TodayScreen::make(screenInputs(c.date, screenPolicy(Language::en, Region::taiwan)));
        ASSERT_EQ(screen.header.buttons.size(), 3U);
        EXPECT_EQ(screen.header.buttons[0].reactsToClicks, c.previous);
        EXPECT_EQ(screen.header.buttons[2].reactsToClicks, c.next);
        EXPECT_FALSE(TodayScreen::unavailable(c.date, Language::en).has_value());
    }
}

TEST(TodayScreenTest, outOfRangeDayOffersGoToToday)
{
    struct OutOfRangeCase {
        std::string_view name;
        CivilDate date;
        Language language;
        std::string_view button;
    };
    const OutOfRangeCase cases[] = {
        {"afterTheLastYear", {2101, 1, 1}, Language::en, "Go to today"},
        {"beforeTheFirstYear", {1900, 12, 31}, Language::en, "Go to today"},
        {"afterTheLastYearKorean", {2101, 1, 1}, Language::ko, "오늘로 이동"},
    };
    for (const OutOfRangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const auto view = TodayScreen::unavailable(c.date, c.language);
        ASSERT_TRUE(view.has_value());
        ASSERT_EQ(view->buttons.size(), 1U);
        EXPECT_EQ(view->buttons[0].action, VeltraneUI::DayUnavailable::Action::today);
        EXPECT_EQ(view->buttons[0].text, c.button);
    }
}

TEST(TodayScreenTest, textsInEveryLanguage)
{
    struct ScreenTextCase {
        Language language;
        std::string_view share;
        std::string_view report;
        std::string_view agenda;
        std::string_view countdown;
        std::string_view calendar;
        std::string_view sky;
    };
    const ScreenTextCase cases[] = {
        {Language::zhHant, "分享這一天", "這一天的資料有誤？", "這一天", "倒數", "今日辰冊", "天象"},
        {Language::zhHK, "分享這一天", "這一天的資料有誤？", "這一天", "倒數", "今日辰冊", "天象"},
        {Language::zhHans, "分享这一天", "这一天的资料有误？", "这一天", "倒数", "今日辰册", "天象"},
        {Language::en, "Share this day", "Something wrong with this day?", "On this day", "Countdown", "Calendar", "Sky"},
        {Language::ja, "この日を共有", "この日の情報に誤りがありますか？", "この日の予定", "カウントダウン", "今日の暦", "天象"},
        {Language::ko, "이 날 공유", "이 날의 정보가 잘못되었나요?", "이 날의 일정", "디데이", "오늘의 달력", "해와 달"},
    };
    for (const ScreenTextCase& c : cases) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(c.language)));
        const TodayScreen screen = TodayScreen::make(screenInputs({2026, 3, 5}, screenPolicy(c.language, Region::taiwan)));
        EXPECT_EQ(screen.shareTitle, c.share);
        EXPECT_EQ(screen.reportTitle, std::optional<std::string>(c.report));
        EXPECT_EQ(screen.agendaTitle, c.agenda);
        EXPECT_EQ(screen.countdownTitle, c.countdown);
        EXPECT_EQ(screen.calendarTitle, c.calendar);
        EXPECT_EQ(screen.sky.title, c.sky);
    }
    // Another day than today does not call itself today.
    struct OtherDayCase {
        Language language;
        std::string_view calendar;
    };
    for (const OtherDayCase& c : {OtherDayCase{Language::zhHant, "當日辰冊"}, OtherDayCase{Language::zhHans, "当日辰册"},
                                  OtherDayCase{Language::ja, "この日の暦"}, OtherDayCase{Language::ko, "이날의 달력"},
                                  OtherDayCase{Language::en, "Calendar"}}) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(c.language)));
        TodayScreen::Inputs inputs = screenInputs({2026, 3, 5}, screenPolicy(c.language, Region::taiwan));
        inputs.now = noonOf({2026, 3, 9});
        EXPECT_EQ(TodayScreen::make(inputs).calendarTitle, c.calendar);
    }
}

TEST(TodayScreenTest, theMoonFollowsTheDayAndTheZoneWhenADayIsShownAgain)
{
    // Fourteen hours east and twelve west of Greenwich: every instant falls on another local date.
    const CivilDate day{2026, 3, 5};
    const auto moonOf = [&](const CivilDate& date, const PresentationPolicy& policy) {
        const TodayScreen screen = TodayScreen::make(screenInputs(date, policy));
        return std::pair(screen.sky.ageLine, screen.sky.phases);
    };
    const PresentationPolicy east = screenPolicy(Language::en, Region::hongKong, 14);
    const PresentationPolicy west = screenPolicy(Language::en, Region::hongKong, -12);
    const auto eastMoon = moonOf(day, east);
    const auto westMoon = moonOf(day, west);
    EXPECT_NE(westMoon.second, eastMoon.second);
    // The same zone in another object, and each zone again: the same moon as the first time.
    EXPECT_EQ(moonOf(day, screenPolicy(Language::en, Region::hongKong, -12)), westMoon);
    EXPECT_EQ(moonOf(day, east), eastMoon);
    EXPECT_EQ(moonOf(day, west), westMoon);
    // Another day in the same zone.
    const auto later = moonOf(CivilDate{2026, 3, 20}, east);
    EXPECT_NE(later.second, eastMoon.second);
    EXPECT_NE(later.first, eastMoon.first);
}

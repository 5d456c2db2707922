// Pages on the sections' stacks through the real window: a page on screen is never replaced while the
// user is on it. A change behind it (an event or reminder saved, a setting written) reaches the page
// in place, and a change made from the page (a city picked, the current location asked for, a new
// fix) shows on the page at once.
#include "support/ScenarioWindow.h"

#include "../Stores/tests/support/ScriptedPositionSource.h"
#include "RootView/SkyEntry.h"
#include "Stores/CityStore.h"
#include "Stores/LocationService.h"

#include "CalendarGrid/DayDistanceStrings.h"
#include "CalendarGridViews/DayCellView.h"
#include "DayFinderViews/DayFinderPage.h"
#include "DayFinderViews/SearchPage.h"
#include "EditingViews/EventDetailView.h"
#include "EditingViews/ReminderListView.h"
#include "EditingViews/ScheduleViews.h"
#include "Foundation/EventAlerts.h"
#include "Holidays/HolidayStore.h"
#include "Settings/SettingsIndexModel.h"
#include "SettingsViews/SettingsPages.h"
#include "SkyPages/CityPickerSheet.h"
#include "SkyPages/SunTimesPage.h"

#include <QPointer>

#include <functional>

namespace {

using Veltrane::Push;
using VeltraneTest::ScriptedPositionSource;

// Lets queued signals and deferred deletions run, as the event loop would between two clicks.
void pageLifeSettle()
{
    for (int turn = 0; turn < 3; ++turn) {
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

template <typename Page>
Page* pageLifeTop(const ScenarioWindow& app, RootTab tab)
{
    QWidget* top = app.view().stack(tab).topPage();
    return top ? top->findChild<Page*>() : nullptr;
}

// More, then the settings page of `destination`: the page on top of the section.
template <typename Page>
Page* pageLifeSettings(const ScenarioWindow& app, VUI::SettingsIndexModel::Destination destination)
{
    app.openSection(RootTab::more);
    app.root().push(Push::settings(std::string(VUI::SettingsIndexModel::rawValue(destination))));
    pageLifeSettle();
    return pageLifeTop<Page>(app, RootTab::more);
}

// Pick a Day, opened: the day finder at the root of its section.
VUI::DayFinderPage* pageLifeFinder(const ScenarioWindow& app)
{
    app.openSection(RootTab::pick);
    QWidget* top = app.topOf(RootTab::pick);
    auto* finder = qobject_cast<VUI::DayFinderPage*>(top);
    return finder || !top ? finder : top->findChild<VUI::DayFinderPage*>();
}

// The day the month grid marks as today; none when it shows no such day.
std::optional<std::int64_t> pageLifeGridToday(const ScenarioWindow& app)
{
    VUI::MonthView& grid = app.window->monthView();
    for (std::size_t i = 0; i < grid.cells().size(); ++i)
        if (grid.cellView(i) && grid.cellView(i)->isToday())
            return grid.cells()[i].day;
    return std::nullopt;
}

// "Pick a city" on the open multi-city page, then "Use current location" and two fixes: the page
// shows each at once, and stays the same page.
TEST(PageLifeScenario, theMultiCityPageFollowsAPickAndTheLocationWhileOpen)
{
    ScriptedPositionSource* source = nullptr;
    ScenarioWindow app({.region = "KR",
                        .today = CalendarCore::CivilDate{2026, 12, 17},
                        .locationSource = [&source](QObject* parent) { return source = new ScriptedPositionSource(parent); }});
    ASSERT_NE(source, nullptr);
    app.root().push(Push::page(Push::Page::sunTimes));
    pageLifeSettle();
    const QPointer<VUI::SunTimesPage> page = pageLifeTop<VUI::SunTimesPage>(app, RootTab::calendar);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page->inputs().primaryCity.key, "seoul");

    scenarioClick(scenarioChild<QAbstractButton>(page, "pickCity"));
    auto* picker = qobject_cast<VUI::CityPickerSheet*>(app.view().cityPickerSheet());
    ASSERT_NE(picker, nullptr);
    scenarioClick(picker->row("beijing"));
    pageLifeSettle();
    EXPECT_EQ(app.root().cities().primaryCityKey(), "beijing");
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(pageLifeTop<VUI::SunTimesPage>(app, RootTab::calendar), page.data());
    EXPECT_EQ(page->inputs().primaryCity.key, "beijing");
    EXPECT_NE(page->findChild<QWidget*>("city-beijing"), nullptr);
    EXPECT_EQ(page->findChild<QWidget*>("city-seoul"), nullptr);

    scenarioClick(scenarioChild<QAbstractButton>(page, "useCurrentLocation"));
    EXPECT_EQ(source->requests, 1) << "the first fix lets the desktop ask";
    EXPECT_EQ(page->inputs().primarySource, VUI::LocationAccess::PrimarySource::currentLocation);
    source->answer(37.5665, 126.978);
    pageLifeSettle();
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(pageLifeTop<VUI::SunTimesPage>(app, RootTab::calendar), page.data());
    EXPECT_EQ(page->inputs().locationState, VUI::LocationAccess::State::authorized);
    ASSERT_TRUE(page->inputs().liveCoordinate);
    EXPECT_DOUBLE_EQ(page->inputs().liveCoordinate->latitude, 37.5665);
    EXPECT_NE(page->findChild<QWidget*>(QStringLiteral("city-") + QString::fromUtf8(VUI::SunTimesPage::currentLocationKey)), nullptr);

    // A new fix, asked for elsewhere (the day pane's sun card), shows here too.
    Veltrane::LocationService* location = app.window->skyEntry().location();
    ASSERT_NE(location, nullptr);
    location->requestFix();
    source->answer(35.1796, 129.0756);
    pageLifeSettle();
    ASSERT_TRUE(page->inputs().liveCoordinate);
    EXPECT_DOUBLE_EQ(page->inputs().liveCoordinate->latitude, 35.1796);
}

// What is typed into the search stays while the events change; the results follow them.
TEST(PageLifeScenario, aSearchKeepsItsTypingWhileTheEventsChange)
{
    ScenarioWindow app;
    app.openSection(RootTab::schedule);
    app.root().push(Push::page(Push::Page::search));
    pageLifeSettle();
    const QPointer<VUI::SearchPage> page = pageLifeTop<VUI::SearchPage>(app, RootTab::schedule);
    ASSERT_FALSE(page.isNull());
    scenarioType(page->field(), QStringLiteral("Dentist"));
    page->field()->setCursorPosition(3);
    EXPECT_TRUE(page->output().results.empty());

    ASSERT_TRUE(app.root().events().save(scenarioAllDayEvent("Dentist"), 1000));
    pageLifeSettle();
    ASSERT_FALSE(page.isNull()) << "the search page is not replaced";
    EXPECT_EQ(pageLifeTop<VUI::SearchPage>(app, RootTab::schedule), page.data());
    EXPECT_EQ(page->field()->text(), QStringLiteral("Dentist"));
    EXPECT_EQ(page->field()->cursorPosition(), 3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !page.isNull() && !page->output().results.empty(); }, VeltraneTesting::answerLimitMs))
        << "the new event is found";
}

// A settings page stays while its own switch writes a preference and while the stores change.
TEST(PageLifeScenario, aSettingsPageStaysThroughItsOwnSwitchAndAStoreChange)
{
    ScenarioWindow app;
    const QPointer<VUI::CalendarSettingsPage> page =
        pageLifeSettings<VUI::CalendarSettingsPage>(app, VUI::SettingsIndexModel::Destination::calendarSettings);
    ASSERT_FALSE(page.isNull());
    const bool shown = app.root().settings().prefs().showLunarDay;
    scenarioClick(scenarioChild<QAbstractButton>(page, "showLunarDay"));
    pageLifeSettle();
    EXPECT_NE(app.root().settings().prefs().showLunarDay, shown);
    ASSERT_FALSE(page.isNull()) << "a preference written from the page does not rebuild it";
    EXPECT_EQ(pageLifeTop<VUI::CalendarSettingsPage>(app, RootTab::more), page.data());

    ASSERT_TRUE(app.root().events().save(scenarioAllDayEvent("Dentist"), 1000));
    pageLifeSettle();
    ASSERT_FALSE(page.isNull()) << "nor does a store change";
    EXPECT_EQ(pageLifeTop<VUI::CalendarSettingsPage>(app, RootTab::more), page.data());
}

// The day finder stays while a preference is written elsewhere (the window's policy is set again,
// as after a clock change) and while the stores change.
TEST(PageLifeScenario, theDayFinderStaysThroughAPreferenceAndAStoreChange)
{
    ScenarioWindow app;
    const QPointer<VUI::DayFinderPage> page = pageLifeFinder(app);
    ASSERT_FALSE(page.isNull());
    VUI::AppPreferences prefs = app.root().settings().prefs();
    prefs.showLunarDay = !prefs.showLunarDay;
    app.root().settings().setPrefs(prefs);
    pageLifeSettle();
    ASSERT_FALSE(page.isNull()) << "a preference that changes no look rebuilds nothing";
    ASSERT_TRUE(app.root().events().save(scenarioAllDayEvent("Dentist"), 1000));
    pageLifeSettle();
    ASSERT_FALSE(page.isNull());
    EXPECT_TRUE(page->isVisible());
}

// The reminders page takes a new reminder in place; an event's page stays while other events change
// and shows its own event's change.
TEST(PageLifeScenario, listAndEventPagesTakeStoreChangesInPlace)
{
    ScenarioWindow app;
    app.openSection(RootTab::schedule);
    app.root().push(Push::page(Push::Page::reminders));
    pageLifeSettle();
    const QPointer<VUI::ReminderListView> reminders = pageLifeTop<VUI::ReminderListView>(app, RootTab::schedule);
    ASSERT_FALSE(reminders.isNull());
    EXPECT_TRUE(reminders->content().rows.empty());
    ASSERT_TRUE(app.root().reminders().save(scenarioBirthday("Grandmother"), 1000));
    pageLifeSettle();
    ASSERT_FALSE(reminders.isNull());
    EXPECT_EQ(pageLifeTop<VUI::ReminderListView>(app, RootTab::schedule), reminders.data());
    EXPECT_EQ(reminders->content().rows.size(), 1U);

    VUI::EventItem shown = scenarioAllDayEvent("Dentist");
    ASSERT_TRUE(app.root().events().save(shown, 1000));
    app.root().popPush();
    app.root().push(Push::eventDetail(shown.id, std::nullopt));
    pageLifeSettle();
    QPointer<VUI::EventDetailView> detail = pageLifeTop<VUI::EventDetailView>(app, RootTab::schedule);
    ASSERT_FALSE(detail.isNull());
    ASSERT_TRUE(app.root().events().save(scenarioAllDayEvent("Haircut"), 1000));
    ASSERT_TRUE(app.root().reminders().save(scenarioBirthday("Grandfather"), 1000));
    pageLifeSettle();
    ASSERT_FALSE(detail.isNull()) << "other events leave the page as it is";
    EXPECT_EQ(pageLifeTop<VUI::EventDetailView>(app, RootTab::schedule), detail.data());

    shown.title = "Dentist, moved";
    ASSERT_TRUE(app.root().events().save(shown, 2000));
    pageLifeSettle();
    detail = pageLifeTop<VUI::EventDetailView>(app, RootTab::schedule);
    ASSERT_FALSE(detail.isNull());
    bool retitled = false;
    for (const QLabel* label : detail->findChildren<QLabel*>())
        retitled = retitled || label->text() == QStringLiteral("Dentist, moved");
    EXPECT_TRUE(retitled) << "its own event's change shows";
}

// Past midnight the Events list and Pick a Day's results count from the new day, in the same pass as
// the month grid turns and never before it: a change of the stores a moment after midnight, before
// the grid's reading, leaves them on the old day too.
TEST(PageLifeScenario, theEventsListAndTheFoundDaysTurnWithTheGridAtMidnight)
{
    // One second before midnight of 17 December 2026 in the tests' zone (UTC); the clock is moved by hand.
    const CalendarCore::CivilDate thursday{2026, 12, 17};
    const CalendarCore::CivilDate friday{2026, 12, 18};
    const std::int64_t midnight = (*friday.dayNumber() - CalendarCore::unixEpochDayNumber) * 86'400;
    Veltrane::ReferenceTime::Seconds clock = Veltrane::ReferenceTime::fromUnixSeconds(midnight - 1);
    ScenarioWindow app({.clock = [&clock] { return clock; }});
    ASSERT_EQ(pageLifeGridToday(app), 17);

    const QPointer<VUI::DayFinderPage> page = pageLifeFinder(app);
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(page->today(), thursday);
    page->toggleActivity(VUI::DayFinder::Activity::wedding);
    page->search();
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->state().results.has_value() && !page->isSearching(); },
                                VeltraneTesting::answerLimitMs));
    ASSERT_FALSE(page->state().results->empty());
    const CalendarCore::CivilDate found = page->state().results->front().date;
    const auto distanceShown = [&]() -> QString {
        pageLifeSettle();
        const QWidget* row = page->findChild<QWidget*>(QStringLiteral("result-") + QString::fromStdString(found.description()));
        const auto* distance = row ? row->findChild<QLabel*>(QStringLiteral("distance")) : nullptr;
        return distance ? distance->text() : QString();
    };
    const auto distanceFrom = [&](const CalendarCore::CivilDate& today) {
        return QString::fromStdString(VUI::DayDistanceStrings{VUI::Language::en}
                                          .text(VUI::EventAlerts::daysBetween(today, found))
                                          .value_or("Today"));
    };
    EXPECT_EQ(distanceShown(), distanceFrom(thursday));

    ASSERT_TRUE(app.root().events().save(scenarioAllDayEvent("Dentist"), 1000));
    app.openSection(RootTab::schedule);
    const auto listToday = [&]() -> std::optional<CalendarCore::CivilDate> {
        const auto* list = qobject_cast<VUI::ScheduleListView*>(app.view().scheduleRoot());
        return list ? std::optional(list->inputs().today) : std::nullopt;
    };
    ASSERT_EQ(listToday(), thursday);

    clock = Veltrane::ReferenceTime::fromUnixSeconds(midnight);
    // A store changes before the grid's own reading comes (no turn of the loop between, so its timer
    // cannot come first): the pages wait for that reading.
    ASSERT_TRUE(app.root().events().save(scenarioAllDayEvent("Haircut"), 2000));
    EXPECT_EQ(pageLifeGridToday(app), 17);
    EXPECT_EQ(listToday(), thursday) << "the list does not turn before the grid";
    EXPECT_EQ(page->today(), thursday);

    ASSERT_TRUE(QTest::qWaitFor([&] { return pageLifeGridToday(app) == 18; }, VeltraneTesting::answerLimitMs))
        << "the grid turns at midnight";
    EXPECT_EQ(listToday(), friday) << "the Events list turned with it";
    EXPECT_EQ(page->today(), friday) << "so did Pick a Day";
    ASSERT_FALSE(page.isNull());
    EXPECT_EQ(distanceShown(), distanceFrom(friday)) << "the found day counts from the new today";
    EXPECT_EQ(page->state().results->front().date, found) << "the results stay";
}

// Past midnight into a new year the open search lists the festivals of the new year and the next,
// when the grid turns, with what was typed left as it was.
TEST(PageLifeScenario, theSearchTurnsWithTheGridAtNewYear)
{
    const CalendarCore::CivilDate newYear{2027, 1, 1};
    const std::int64_t midnight = (*newYear.dayNumber() - CalendarCore::unixEpochDayNumber) * 86'400;
    Veltrane::ReferenceTime::Seconds clock = Veltrane::ReferenceTime::fromUnixSeconds(midnight - 1);
    ScenarioWindow app({.clock = [&clock] { return clock; }});
    app.root().settings().setRegionCode(VUI::RegionCode::CN);
    app.root().settings().setLanguage(VUI::Language::en);
    app.openSection(RootTab::schedule);
    app.root().push(Push::page(Push::Page::search));
    pageLifeSettle();
    const QPointer<VUI::SearchPage> page = pageLifeTop<VUI::SearchPage>(app, RootTab::schedule);
    ASSERT_FALSE(page.isNull());
    scenarioType(page->field(), QStringLiteral("lunar new year"));
    const auto festivalDays = [&] {
        std::vector<CalendarCore::CivilDate> days;
        for (const auto& result : page->output().inGroup(VUI::SearchModel::Group::festival))
            days.push_back(result.date.value_or(CalendarCore::CivilDate{}));
        return days;
    };
    using Days = std::vector<CalendarCore::CivilDate>;
    EXPECT_EQ(festivalDays(), (Days{{2026, 2, 17}, {2027, 2, 6}}));

    clock = Veltrane::ReferenceTime::fromUnixSeconds(midnight);
    ASSERT_TRUE(QTest::qWaitFor([&] { return pageLifeGridToday(app) == 1; }, VeltraneTesting::answerLimitMs))
        << "the grid turns at midnight";
    pageLifeSettle();
    ASSERT_FALSE(page.isNull()) << "the search page is not replaced";
    EXPECT_EQ(page->today(), newYear);
    EXPECT_EQ(festivalDays(), (Days{{2027, 2, 6}, {2028, 1, 26}}));
    EXPECT_EQ(page->field()->text(), QStringLiteral("lunar new year"));
}

// More > Notifications follows an answer on notifications given elsewhere, while it stays open: an
// allow from a silent reminder's Open Settings takes its warning away, and Don't Allow when an event
// with an alert is saved puts it up.
TEST(PageLifeScenario, theNotificationsPageFollowsAnAnswerGivenElsewhere)
{
    struct AnswerCase {
        const char* name;
        bool askedBefore;
        std::function<void(ScenarioWindow&)> answer;
        bool warns;
    };
    const AnswerCase cases[] = {
        {"allowed from a reminder's Open Settings", true,
         [](ScenarioWindow& app) {
             VUI::ReminderRule silent = scenarioBirthday("Grandmother");
             ASSERT_TRUE(app.root().reminders().save(silent, 1000));
             app.root().reminders().silenceAll();
             app.openSection(RootTab::schedule);
             app.root().push(Push::page(Push::Page::reminders));
             pageLifeSettle();
             QWidget* list = app.view().stack(RootTab::schedule).topPage();
             ASSERT_NE(list, nullptr);
             auto* open = list->findChild<QAbstractButton*>(QStringLiteral("openSettings"));
             ASSERT_NE(open, nullptr);
             open->click();
             pageLifeSettle();
             app.openSection(RootTab::more);
         },
         false},
        {"Don't Allow when an event with an alert is saved", false,
         [](ScenarioWindow& app) {
             ASSERT_TRUE(scenarioNewEvent(app, QStringLiteral("Dentist"), std::nullopt, 30));
             ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().state().calendarNotice.has_value(); },
                                         VeltraneTesting::answerLimitMs));
         },
         true},
    };
    for (const AnswerCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScenarioAnswers services;
        services.asked = c.askedBefore;
        ScenarioSetup setup;
        setup.today = CalendarCore::CivilDate{2026, 5, 1};
        setup.services = &services;
        ScenarioWindow app(std::move(setup));
        const QPointer<VUI::NotificationSettingsPage> page =
            pageLifeSettings<VUI::NotificationSettingsPage>(app, VUI::SettingsIndexModel::Destination::notifications);
        ASSERT_FALSE(page.isNull());
        const auto warns = [&] {
            const QWidget* notice = page ? page->findChild<QWidget*>(QStringLiteral("permissionNotice")) : nullptr;
            return notice != nullptr;
        };
        ASSERT_EQ(warns(), !c.warns) << "before the answer";

        c.answer(app);
        pageLifeSettle();
        ASSERT_FALSE(page.isNull());
        EXPECT_EQ(pageLifeTop<VUI::NotificationSettingsPage>(app, RootTab::more), page.data()) << "the same page";
        EXPECT_EQ(warns(), c.warns) << "after the answer";
    }
}

// An open Delete question on the Events list stays while something else changes (a reminder saved, as
// a sync round saves one, and another event); the list shows the change under it.
TEST(PageLifeScenario, theEventsListKeepsAnOpenDeleteQuestionThroughOtherChanges)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 12, 17}});
    const VUI::EventItem dentist = scenarioAllDayEvent("Dentist");
    ASSERT_TRUE(app.root().events().save(dentist, 1000));
    app.openSection(RootTab::schedule);
    pageLifeSettle();
    const QPointer<VUI::ScheduleListView> list = qobject_cast<VUI::ScheduleListView*>(app.view().scheduleRoot());
    ASSERT_FALSE(list.isNull());
    const std::string row = scenarioRowID(dentist.id, {2026, 12, 20});
    ASSERT_TRUE(list->confirmDeletion(row));

    ASSERT_TRUE(app.root().reminders().save(scenarioBirthday("Grandmother"), 1000));
    VUI::EventItem haircut = scenarioAllDayEvent("Haircut");
    haircut.start = haircut.end = VUI::CivilDate{2026, 12, 21};
    ASSERT_TRUE(app.root().events().save(haircut, 1000));
    pageLifeSettle();
    ASSERT_FALSE(list.isNull()) << "the list is not replaced under the question";
    EXPECT_EQ(app.view().scheduleRoot(), list.data());
    EXPECT_EQ(list->pendingDeleteRowID(), row) << "the question stays open";
    EXPECT_TRUE(app.scheduleRow(scenarioRowID(haircut.id, {2026, 12, 21})).isValid()) << "the new event shows";
}

// A holiday download that announces next year reaches Pick a Day while it stays: a new search no
// longer says that the year is not announced.
TEST(PageLifeScenario, pickADayReadsTheHolidaysOfTheLatestDownload)
{
    ScenarioWindow app({.region = "CN", .today = CalendarCore::CivilDate{2026, 12, 17}});
    const QPointer<VUI::DayFinderPage> page = pageLifeFinder(app);
    ASSERT_FALSE(page.isNull());
    const auto searchNotes = [&] {
        page->search();
        EXPECT_TRUE(QTest::qWaitFor([&] { return page->state().results.has_value() && !page->isSearching(); },
                                    VeltraneTesting::answerLimitMs));
        pageLifeSettle();
        QStringList notes;
        for (const QLabel* note : page->findChildren<QLabel*>(QStringLiteral("holidayNotice")))
            notes << note->text();
        return notes.join(QLatin1Char('\n'));
    };
    page->toggleActivity(VUI::DayFinder::Activity::wedding);
    ASSERT_TRUE(searchNotes().contains(QStringLiteral("2027"))) << "the carried data has not announced 2027";

    // The carried document with next year's days off, as a download brings it.
    VUI::HolidayData newer = VUI::HolidayData::bundled();
    newer.version = VUI::HolidayData::bundledVersion + 1;
    auto& years = newer.regions.at("CN").years;
    VUI::HolidayData::Year next = years.at("2026");
    // The days off a year later; make-up workdays fall on other weekdays then, and are left out.
    std::erase_if(next.items, [](const VUI::HolidayData::Item& item) { return item.k != "off" || item.substitute; });
    for (VUI::HolidayData::Item& item : next.items)
        for (std::string* day : {&item.from, &item.to})
            day->replace(0, 4, "2027");
    years["2027"] = next;
    ASSERT_EQ(newer.validate(), std::vector<std::string>{});
    app.root().holidays().refresh(true, true, 900'000'000, [&](std::optional<std::string>, VUI::HolidayStore::FetchDone done) {
        done(VUI::HolidayFetchResult::data(newer, newer.encoded().dump(), std::nullopt));
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.root().holidays().calendar().version() == newer.version; },
                                VeltraneTesting::answerLimitMs));
    pageLifeSettle();
    ASSERT_FALSE(page.isNull()) << "Pick a Day stays";
    EXPECT_FALSE(searchNotes().contains(QStringLiteral("2027"))) << "2027 is announced now";
}

} // namespace

// Pages on the sections' stacks through the real window: a page on screen is never replaced while the
// user is on it. A change behind it (an event or reminder saved, a setting written) reaches the page
// in place, and a change made from the page (a city picked, the current location asked for, a new
// fix) shows on the page at once.
#include "support/ScenarioWindow.h"

#include "../Stores/tests/support/ScriptedPositionSource.h"
#include "RootView/SkyEntry.h"
#include "Stores/CityStore.h"
#include "Stores/LocationService.h"

#include "DayFinderViews/DayFinderPage.h"
#include "DayFinderViews/SearchPage.h"
#include "EditingViews/EventDetailView.h"
#include "EditingViews/ReminderListView.h"
#include "Settings/SettingsIndexModel.h"
#include "SettingsViews/SettingsPages.h"
#include "SkyPages/CityPickerSheet.h"
#include "SkyPages/SunTimesPage.h"

#include <QPointer>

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

VUI::EventItem pageLifeEvent(const char* title)
{
    VUI::EventItem event;
    event.id = QUuid::createUuid();
    event.title = title;
    event.start = event.end = VUI::CivilDate{2026, 12, 20};
    event.isAllDay = true;
    return event;
}

VUI::ReminderRule pageLifeReminder(const char* title)
{
    VUI::ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.kind = VUI::ReminderKind::birthday;
    rule.title = title;
    rule.lunarMonth = 3;
    rule.lunarDay = 15;
    return rule;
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

    ASSERT_TRUE(app.root().events().save(pageLifeEvent("Dentist"), 1000));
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
    app.openSection(RootTab::more);
    app.root().push(Push::settings(std::string(
        VUI::SettingsIndexModel::rawValue(VUI::SettingsIndexModel::Destination::calendarSettings))));
    pageLifeSettle();
    const QPointer<VUI::CalendarSettingsPage> page = pageLifeTop<VUI::CalendarSettingsPage>(app, RootTab::more);
    ASSERT_FALSE(page.isNull());
    const bool shown = app.root().settings().prefs().showLunarDay;
    scenarioClick(scenarioChild<QAbstractButton>(page, "showLunarDay"));
    pageLifeSettle();
    EXPECT_NE(app.root().settings().prefs().showLunarDay, shown);
    ASSERT_FALSE(page.isNull()) << "a preference written from the page does not rebuild it";
    EXPECT_EQ(pageLifeTop<VUI::CalendarSettingsPage>(app, RootTab::more), page.data());

    ASSERT_TRUE(app.root().events().save(pageLifeEvent("Dentist"), 1000));
    pageLifeSettle();
    ASSERT_FALSE(page.isNull()) << "nor does a store change";
    EXPECT_EQ(pageLifeTop<VUI::CalendarSettingsPage>(app, RootTab::more), page.data());
}

// The day finder stays while a preference is written elsewhere (the window's policy is set again,
// as after a clock change) and while the stores change.
TEST(PageLifeScenario, theDayFinderStaysThroughAPreferenceAndAStoreChange)
{
    ScenarioWindow app;
    app.openSection(RootTab::pick);
    QWidget* top = app.topOf(RootTab::pick);
    ASSERT_NE(top, nullptr);
    auto* finder = qobject_cast<VUI::DayFinderPage*>(top);
    const QPointer<VUI::DayFinderPage> page = finder ? finder : top->findChild<VUI::DayFinderPage*>();
    ASSERT_FALSE(page.isNull());
    VUI::AppPreferences prefs = app.root().settings().prefs();
    prefs.showLunarDay = !prefs.showLunarDay;
    app.root().settings().setPrefs(prefs);
    pageLifeSettle();
    ASSERT_FALSE(page.isNull()) << "a preference that changes no look rebuilds nothing";
    ASSERT_TRUE(app.root().events().save(pageLifeEvent("Dentist"), 1000));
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
    ASSERT_TRUE(app.root().reminders().save(pageLifeReminder("Grandmother"), 1000));
    pageLifeSettle();
    ASSERT_FALSE(reminders.isNull());
    EXPECT_EQ(pageLifeTop<VUI::ReminderListView>(app, RootTab::schedule), reminders.data());
    EXPECT_EQ(reminders->content().rows.size(), 1U);

    VUI::EventItem shown = pageLifeEvent("Dentist");
    ASSERT_TRUE(app.root().events().save(shown, 1000));
    app.root().popPush();
    app.root().push(Push::eventDetail(shown.id, std::nullopt));
    pageLifeSettle();
    QPointer<VUI::EventDetailView> detail = pageLifeTop<VUI::EventDetailView>(app, RootTab::schedule);
    ASSERT_FALSE(detail.isNull());
    ASSERT_TRUE(app.root().events().save(pageLifeEvent("Haircut"), 1000));
    ASSERT_TRUE(app.root().reminders().save(pageLifeReminder("Grandfather"), 1000));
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

} // namespace

// Whole-window stories of what the stores feed to the screen: the today screen's countdowns and sun city,
// mirrored events in the grids, the "now" marks after a zone change, the app's calendar and questions in
// the interface language, an unreadable events file, and the edit scope of a repeating event.
#include "Shell/AppServices.h"
#include "RootView/DayPane.h"
#include "RootView/PermissionQuestion.h"
#include "Shell/AppCopy.h"
#include "Stores/CityStore.h"
#include "Stores/CurrentZone.h"
#include "Stores/ReferenceTime.h"
#include "SystemCalendar/SystemCalendarWriter.h"
#include "support/ScenarioWindow.h"

#include "CalendarGridViews/DayCellView.h"
#include "CalendarGridViews/JumpSheet.h"
#include "CalendarGridViews/WeekView.h"
#include "Foundation/JumpLanding.h"
#include "Sky/AstroAlerts.h"
#include "Sky/CityLibrary.h"
#include "Stores/LocationService.h"
#include "Today/NowMarksTimer.h"
#include "TodayViews/TodayView.h"
#include "testing/TestWaits.h"

#include <CalendarCore/CivilDate.h>
#include <CalendarCore/TimeZone.h>
#include <Platform/SystemCalendarStore.h>

#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <map>

namespace {

namespace VUI = VeltraneUI;
using Veltrane::RootTab;

// The today screen in the calendar section's day pane, once its rebuilt widgets are in place.
VUI::TodayView* wiringToday(const ScenarioWindow& app)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* pane = qobject_cast<Veltrane::DayPane*>(app.view().calendar().dayPane());
    return pane ? pane->todayView() : nullptr;
}

// Whether the screen's countdown card has a row of `title`, in its inputs and on screen.
bool wiringShowsCountdown(const VUI::TodayView& screen, const char* title)
{
    const auto& lines = screen.inputs().countdowns;
    const bool listed = std::ranges::any_of(lines, [&](const VUI::Countdown::Line& line) { return line.title == title; });
    bool drawn = false;
    for (const QWidget* row : screen.findChildren<QWidget*>(QStringLiteral("countdownRow")))
        for (const QLabel* label : row->findChildren<QLabel*>())
            drawn = drawn || label->text() == QString::fromUtf8(title);
    return listed && drawn;
}

VUI::EventItem wiringEvent(const char* title, const CalendarCore::CivilDate& day, VUI::EventItem::Source source,
                           VUI::EventItem::Recurrence recurrence = VUI::EventItem::Recurrence::none)
{
    VUI::EventItem event = Veltrane::RootController::newEventDraft(day, 10 * 60);
    event.title = title;
    event.source = source;
    event.recurrence = recurrence;
    event.alarmOffsetMinutes.reset();
    return event;
}

// The system calendar's events, as the mirror would hold them.
class MirrorServices final : public Veltrane::ShellServices {
public:
    std::vector<VUI::EventItem> mirror;
    [[nodiscard]] std::vector<VUI::EventItem> mirroredEvents() const override { return mirror; }
};

// Answers the next question of the app when it is up: checks its words, then presses `button`.
struct QuestionAnswer {
    QString text;
    QString allowText;
    bool seen = false;
};

void answerNextQuestion(QuestionAnswer& answer, const char* button)
{
    QTimer::singleShot(0, [&answer, button] {
        QMessageBox* box = nullptr;
        if (!QTest::qWaitFor([&] {
                for (QWidget* top : QApplication::topLevelWidgets())
                    if (auto* found = qobject_cast<QMessageBox*>(top); found && found->isVisible())
                        box = found;
                return box != nullptr;
            },
            VeltraneTesting::answerLimitMs))
            return;
        answer.seen = true;
        answer.text = box->text();
        if (auto* allow = box->findChild<QPushButton*>(QStringLiteral("allow")))
            answer.allowText = allow->text();
        if (auto* pressed = box->findChild<QPushButton*>(QString::fromLatin1(button)))
            pressed->click();
    });
}

} // namespace

// A pinned countdown shows on the today screen, and again after the app starts anew on the same files.
TEST(WiringScenario, aPinnedCountdownShowsOnTheTodayScreenBeforeAndAfterARestart)
{
    // The countdown card belongs to today's screen, and the screen reads the machine's clock.
    QString folder;
    {
        ScenarioWindow app;
        folder = app.folder.path();
        app.folder.setAutoRemove(false);
        const VUI::EventItem trip = wiringEvent("Trip to Kyoto", VUI::EventAlerts::addingDays(20, app.root().todayCivilDate()),
                                                VUI::EventItem::Source::local);
        ASSERT_TRUE(app.root().events().save(trip, app.root().now()));
        ASSERT_NE(wiringToday(app), nullptr);
        EXPECT_FALSE(wiringShowsCountdown(*wiringToday(app), "Trip to Kyoto")) << "nothing pinned yet";
        app.root().setCountdownPinned(trip.id, true);
        VUI::TodayView* screen = wiringToday(app);
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(wiringShowsCountdown(*screen, "Trip to Kyoto"));
    }
    ScenarioWindow again({}, folder);
    VUI::TodayView* screen = wiringToday(again);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(wiringShowsCountdown(*screen, "Trip to Kyoto"));
    QDir(folder).removeRecursively();
}

// The sun card names the user's city; "Pick a city" on the card changes it for the card and the
// sun-times page alike; the user's preferences reach the screen.
TEST(WiringScenario, theSunCardsCityIsTheUsersAndPickingOneChangesItEverywhere)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    app.root().cities().setPrimaryCityKey("tokyo");
    VUI::TodayView* screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(screen->inputs().sun.city);
    EXPECT_EQ(screen->inputs().sun.city->key, "tokyo");
    EXPECT_NE(screen->inputs().sun.access, VUI::LocationAccess::State::restricted)
        << "a desktop without a location service is no parental restriction";

    auto* pick = screen->findChild<QPushButton*>(QStringLiteral("pickCity"));
    ASSERT_NE(pick, nullptr);
    scenarioClick(pick);
    ASSERT_NE(app.view().cityPickerSheet(), nullptr) << "the card's button opens the picker";
    const auto seoul = VUI::CityLibrary::city("seoul");
    ASSERT_TRUE(seoul);
    app.view().applyCityPick(*seoul, Veltrane::CityPickerMode::primary);
    EXPECT_EQ(app.view().cityPickerSheet(), nullptr);
    screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->inputs().sun.city->key, "seoul");
    EXPECT_EQ(app.window->skyEntry().sunTimesInputs().primaryCity.key, "seoul");

    VUI::AppPreferences prefs = app.root().settings().prefs();
    prefs.expandAdvancedDrawer = !prefs.expandAdvancedDrawer;
    app.root().settings().setPrefs(prefs);
    screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->inputs().prefs.expandAdvancedDrawer, prefs.expandAdvancedDrawer);
}

// The week view shows the system calendar's events beside the user's, and the month grid counts them
// and the coming reminders, as the schedule lists them.
TEST(WiringScenario, mirroredEventsAndRemindersReachTheWeekViewAndTheMonthGrid)
{
    MirrorServices services;
    const VUI::EventItem dentist = wiringEvent("Dentist", {2026, 5, 6}, VUI::EventItem::Source::system);
    services.mirror = {dentist};
    ScenarioSetup setup{.today = CalendarCore::CivilDate{2026, 5, 1}};
    setup.services = &services;
    ScenarioWindow app(std::move(setup));
    const VUI::EventItem lunch = wiringEvent("Lunch", {2026, 5, 7}, VUI::EventItem::Source::local);
    ASSERT_TRUE(app.root().events().save(lunch, app.root().now()));
    app.selectDay("veltrane://day/2026-05-06");

    EXPECT_EQ(app.marksOn({2026, 5, 6}), 1) << "the mirrored event counts in the grid";
    EXPECT_EQ(app.marksOn({2026, 5, 7}), 1);

    VUI::ReminderRule birthday;
    birthday.id = QUuid::createUuid();
    birthday.title = "Mother";
    birthday.kind = VUI::ReminderKind::birthday;
    birthday.usesLunarCalendar = false;
    birthday.gregorianAnchor = CalendarCore::CivilDate{1960, 5, 12};
    ASSERT_TRUE(app.root().reminders().save(birthday, app.root().now()));
    app.root().change([](Veltrane::RootState&) {});
    EXPECT_EQ(app.marksOn({2026, 5, 12}), 1) << "the coming reminder counts on its day";

    app.root().change([](Veltrane::RootState& s) { s.calendarViewMode = Veltrane::CalendarViewMode::week; });
    std::vector<std::string> titles;
    for (const VUI::WeekModel::Slot& slot : app.window->weekView().eventSlots().timed)
        titles.push_back(slot.title);
    EXPECT_NE(std::ranges::find(titles, "Dentist"), titles.end());
    EXPECT_NE(std::ranges::find(titles, "Lunch"), titles.end());

    // An event arrives in the system calendar: the week and the day pane's agenda take it in.
    const VUI::EventItem review = wiringEvent("Review", {2026, 5, 6}, VUI::EventItem::Source::system);
    services.mirror.push_back(review);
    app.window->mirrorChanged();
    titles.clear();
    for (const VUI::WeekModel::Slot& slot : app.window->weekView().eventSlots().timed)
        titles.push_back(slot.title);
    EXPECT_NE(std::ranges::find(titles, "Review"), titles.end());
    VUI::TodayView* screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(std::ranges::any_of(screen->inputs().agenda, [](const VUI::DayAgendaItem& item) { return item.title == "Review"; }));
}

// After the zone changes the "now" marks move at once: the pane reads the clock and the new zone
// without waiting for its next boundary.
TEST(WiringScenario, aZoneChangeRefreshesTheNowMarksAtOnce)
{
    ScenarioWindow app;
    VUI::TodayView* screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    const std::int64_t before = screen->inputs().now;
    ASSERT_TRUE(QTest::qWaitFor([&] { return VUI::NowMarksTimer::systemNow() > before; }, VeltraneTesting::answerLimitMs));
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Asia/Tokyo");
    app.window->systemChanged(2);   // the zone changed
    screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    EXPECT_GT(screen->inputs().now, before) << "the marks were read again";
    const std::int64_t instant = screen->inputs().now;
    EXPECT_EQ(screen->inputs().policy.sharedTimeZone()->offsetSeconds(instant), Veltrane::currentZone()->offsetSeconds(instant))
        << "the pane took the zone the system has now";
    if (zone.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", zone);
    app.window->systemChanged(2);
}

// At local midnight the month grid's today and the day pane's marks turn together, on one reading of
// the clock: the grid never marks yesterday as today while the pane already counts it a day ago, nor
// turns before the pane does.
TEST(WiringScenario, theGridsTodayAndTheDayPaneTurnTogetherAtMidnight)
{
    // One second before midnight of 20 December 2026 in the tests' zone (UTC); the clock is moved by hand.
    const std::int64_t midnight = (*CalendarCore::CivilDate{2026, 12, 21}.dayNumber() - CalendarCore::unixEpochDayNumber) * 86'400;
    Veltrane::ReferenceTime::Seconds clock = Veltrane::ReferenceTime::fromUnixSeconds(midnight - 1);
    ScenarioWindow app({.clock = [&clock] { return clock; }});
    const auto gridToday = [&]() -> std::optional<std::int64_t> {
        VUI::MonthView& grid = app.window->monthView();
        for (std::size_t i = 0; i < grid.cells().size(); ++i)
            if (grid.cellView(i) && grid.cellView(i)->isToday())
                return grid.cells()[i].day;
        return std::nullopt;
    };
    VUI::TodayView* screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->inputs().presentation.civilDate, (CalendarCore::CivilDate{2026, 12, 20}));
    ASSERT_TRUE(screen->screen().isToday);
    ASSERT_EQ(gridToday(), 20);

    clock = Veltrane::ReferenceTime::fromUnixSeconds(midnight);
    // The calendar is drawn again (its minute tick, a click) before the marks' own timer comes.
    app.view().calendar().render();
    EXPECT_EQ(gridToday(), 20) << "the grid waits for the pane's reading";
    EXPECT_TRUE(wiringToday(app)->screen().isToday);

    ASSERT_TRUE(QTest::qWaitFor([&] { return !wiringToday(app)->screen().isToday; }, VeltraneTesting::answerLimitMs))
        << "the pane turns at midnight";
    EXPECT_EQ(gridToday(), 21) << "the grid turned with it";
    EXPECT_EQ(wiringToday(app)->screen().header.distance, std::optional<std::string>("1 day ago"));
}

// The app's own calendar is titled in the interface language and renamed when it changes; the calendar
// and notification questions speak that language and say the other calendars are shown too.
TEST(WiringScenario, theAppsCalendarAndItsQuestionsSpeakTheInterfaceLanguage)
{
    QTemporaryDir calendars;
    ASSERT_TRUE(calendars.isValid());
    const std::filesystem::path root = std::filesystem::path(calendars.path().toStdString()) / "calendars";
    std::filesystem::create_directories(root);
    Platform::Defaults defaults(std::filesystem::path(calendars.path().toStdString()) / "defaults.json");
    Veltrane::SystemCalendarWriter writer(defaults, std::make_unique<Platform::SystemCalendarStore>(defaults, root), "UTC");
    Veltrane::MainWindow* shown = nullptr;
    const auto language = [&shown] { return shown ? shown->root().settings().language() : VUI::Language::en; };
    Veltrane::AppServices services({.writer = &writer,
                                    .askCalendarAccess = [language] { return Veltrane::askCalendarAccess(language()); },
                                    .language = language});
    ScenarioSetup setup{.language = "zh-Hans-CN"};
    setup.services = &services;
    ScenarioWindow app(std::move(setup));
    shown = app.window.get();
    ASSERT_EQ(app.root().settings().language(), VUI::Language::zhHans);

    const auto ownTitle = [&]() -> std::optional<std::string> {
        for (const auto& calendar : writer.store().calendars())
            if (calendar.id.find(std::string(Veltrane::SystemCalendarWriter::calendarFolder)) != std::string::npos)
                return calendar.title;
        return std::nullopt;
    };
    QuestionAnswer asked;
    answerNextQuestion(asked, "allow");
    app.root().settings().setWriteSystemCalendar(true);
    app.root().requestSyncPass();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ownTitle().has_value(); }, VeltraneTesting::answerLimitMs));
    EXPECT_TRUE(asked.seen);
    EXPECT_EQ(asked.text.toStdString(), Veltrane::AppCopy::calendarQuestion(VUI::Language::zhHans));
    EXPECT_EQ(asked.allowText.toStdString(), Veltrane::AppCopy::allow(VUI::Language::zhHans));
    EXPECT_EQ(ownTitle(), "辰册");

    app.root().settings().setLanguage(VUI::Language::ja);
    EXPECT_TRUE(QTest::qWaitFor([&] { return ownTitle() == "辰帖"; }, VeltraneTesting::answerLimitMs)) << "a new language renames it";

    QuestionAnswer notifications;
    answerNextQuestion(notifications, "dontAllow");
    std::optional<bool> allowed;
    Veltrane::askNotificationPermission(VUI::Language::ko, [&](bool answer) { allowed = answer; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return allowed.has_value(); }, VeltraneTesting::answerLimitMs));
    EXPECT_FALSE(*allowed);
    EXPECT_EQ(notifications.text.toStdString(), Veltrane::AppCopy::notificationQuestion(VUI::Language::ko));
    EXPECT_EQ(notifications.allowText.toStdString(), "허용");
    EXPECT_NE(std::string(Veltrane::AppCopy::calendarQuestion(VUI::Language::en)).find("other calendars"), std::string::npos);
}

// An events file that cannot be read shows the failure in the schedule and offers no new event.
TEST(WiringScenario, anUnreadableEventsFileShowsTheFailedSchedule)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QDir(folder.path()).mkpath(QStringLiteral("records"));
    QFile broken(folder.path() + QStringLiteral("/records/events.json"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{ this is not json");
    broken.close();
    ScenarioWindow app({}, folder.path());
    ASSERT_TRUE(app.root().events().loadFailed());
    app.openSection(RootTab::schedule);
    ASSERT_NE(app.view().scheduleRoot(), nullptr);
    EXPECT_EQ(app.view().scheduleRoot()->objectName(), QStringLiteral("scheduleLoadFailed"));
    EXPECT_FALSE(app.window->menuItem(Veltrane::MenuCommands::Item::newEvent)->isEnabled());
    EXPECT_FALSE(app.view().calendar().newEventEnabled());
    EXPECT_EQ(QFile(broken.fileName()).size(), 18) << "the file is left as it was";
}

// The colour most of a picture is painted in: a button's face.
QRgb wiringFace(const QImage& picture)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000U];
    return std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first;
}

// With the events file unreadable, New event is off and looks it: its face is not the accent face of
// the working button, in either look, and it says why.
TEST(WiringScenario, newEventOffForAnUnreadableFileLooksOffAndSaysWhy)
{
    for (const auto mode : {VUI::AppPreferences::AppearanceMode::light, VUI::AppPreferences::AppearanceMode::dark}) {
        SCOPED_TRACE(std::string(VUI::rawValue(mode)));
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QDir(folder.path()).mkpath(QStringLiteral("records"));
        QFile broken(folder.path() + QStringLiteral("/records/events.json"));
        ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
        broken.write("{ this is not json");
        broken.close();
        ScenarioWindow off({.appearance = mode}, folder.path());
        ScenarioWindow on({.appearance = mode});
        ASSERT_TRUE(off.root().events().loadFailed());
        const auto newEvent = [](const ScenarioWindow& app) {
            auto* bar = app.view().calendar().findChild<Veltrane::CalendarActionBar*>();
            return bar ? bar->button(2, bar->showsIcons()) : nullptr;
        };
        QToolButton* offButton = newEvent(off);
        QToolButton* onButton = newEvent(on);
        ASSERT_NE(offButton, nullptr);
        ASSERT_NE(onButton, nullptr);
        EXPECT_FALSE(offButton->isEnabled());
        EXPECT_TRUE(onButton->isEnabled());
        const QImage offPicture = offButton->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage onPicture = onButton->grab().toImage().convertToFormat(QImage::Format_RGB32);
        EXPECT_NE(QColor(wiringFace(offPicture)).name().toStdString(), QColor(wiringFace(onPicture)).name().toStdString())
            << "the button that is off has the working button's face";
        const QString why = VUI::qText(Veltrane::AppCopy::eventsLoadFailed(VUI::Language::en));
        EXPECT_TRUE(offButton->toolTip().contains(why)) << offButton->toolTip().toStdString();
        EXPECT_EQ(offButton->accessibleDescription(), why);
        EXPECT_FALSE(onButton->toolTip().contains(why));
    }
}

// Changing one occurrence of a weekly event asks for which events the change holds; "this event only"
// leaves the series whole but for that day, which gets an event of its own.
TEST(WiringScenario, editingARepeatingEventAsksForWhichEvents)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    VUI::EventItem lesson = wiringEvent("Piano lesson", {2026, 5, 4}, VUI::EventItem::Source::local,
                                        VUI::EventItem::Recurrence::weekly);
    ASSERT_TRUE(app.root().events().save(lesson, app.root().now()));
    app.openSection(RootTab::schedule);
    ASSERT_TRUE(app.clickScheduleRow(scenarioRowID(lesson.id, {2026, 5, 11}), VUI::ScheduleRowsView::Part::row));
    QWidget* page = app.topOf(RootTab::schedule);
    scenarioClick(scenarioChild<QAbstractButton>(page, "editEvent"));
    QDialog* sheet = app.view().eventEditorSheet();
    ASSERT_NE(sheet, nullptr);
    scenarioType(scenarioChild<QLineEdit>(sheet, "title"), QStringLiteral("Cello lesson"));
    scenarioClick(scenarioChild<QPushButton>(sheet, "save"));
    QMessageBox* question = app.view().editScopeQuestion();
    ASSERT_NE(question, nullptr) << "saving asks first";
    EXPECT_EQ(app.root().events().events().front().title, "Piano lesson") << "nothing is written before the answer";
    scenarioClick(scenarioChild<QPushButton>(question, "thisOnly"));
    app.waitForWrites();
    EXPECT_EQ(app.view().eventEditorSheet(), nullptr);
    const auto& events = app.root().events().events();
    ASSERT_EQ(events.size(), 2U);
    const auto series = std::ranges::find_if(events, [&](const VUI::EventItem& e) { return e.id == lesson.id; });
    ASSERT_NE(series, events.end());
    EXPECT_EQ(series->title, "Piano lesson");
    EXPECT_TRUE(series->excludedDates.contains({2026, 5, 11}));
    const auto single = std::ranges::find_if(events, [&](const VUI::EventItem& e) { return e.id != lesson.id; });
    EXPECT_EQ(single->title, "Cello lesson");
    EXPECT_EQ(single->start, (CalendarCore::CivilDate{2026, 5, 11}));
    EXPECT_EQ(single->recurrence, VUI::EventItem::Recurrence::none);

    // "This and all future events" from a later week: the series ends the day before.
    scenarioClick(scenarioChild<QAbstractButton>(app.topOf(RootTab::schedule), "back"));
    ASSERT_TRUE(app.clickScheduleRow(scenarioRowID(lesson.id, {2026, 5, 25}), VUI::ScheduleRowsView::Part::row));
    scenarioClick(scenarioChild<QAbstractButton>(app.topOf(RootTab::schedule), "editEvent"));
    sheet = app.view().eventEditorSheet();
    ASSERT_NE(sheet, nullptr);
    scenarioType(scenarioChild<QLineEdit>(sheet, "title"), QStringLiteral("Violin lesson"));
    scenarioClick(scenarioChild<QPushButton>(sheet, "save"));
    ASSERT_NE(app.view().editScopeQuestion(), nullptr);
    scenarioClick(scenarioChild<QPushButton>(app.view().editScopeQuestion(), "thisAndFollowing"));
    app.waitForWrites();
    const auto& after = app.root().events().events();
    ASSERT_EQ(after.size(), 3U);
    const auto cut = std::ranges::find_if(after, [&](const VUI::EventItem& e) { return e.id == lesson.id; });
    ASSERT_TRUE(cut->repeatUntil);
    EXPECT_EQ(*cut->repeatUntil, (CalendarCore::CivilDate{2026, 5, 24}));
    const auto later = std::ranges::find_if(after, [](const VUI::EventItem& e) { return e.title == "Violin lesson"; });
    ASSERT_NE(later, after.end());
    EXPECT_EQ(later->start, (CalendarCore::CivilDate{2026, 5, 25}));
    EXPECT_EQ(later->recurrence, VUI::EventItem::Recurrence::weekly);
}

// The series is deleted by another process while the question is open: the answer brings nothing
// back, the window says the event is gone and the editor stays with the typed title.
TEST(WiringScenario, aSeriesDeletedWhileItsScopeIsAskedIsNotBroughtBack)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    const VUI::EventItem lesson = wiringEvent("Piano lesson", {2026, 5, 4}, VUI::EventItem::Source::local,
                                              VUI::EventItem::Recurrence::weekly);
    ASSERT_TRUE(app.root().events().save(lesson, app.root().now()));
    app.openSection(RootTab::schedule);
    ASSERT_TRUE(app.clickScheduleRow(scenarioRowID(lesson.id, {2026, 5, 11}), VUI::ScheduleRowsView::Part::row));
    scenarioClick(scenarioChild<QAbstractButton>(app.topOf(RootTab::schedule), "editEvent"));
    QDialog* sheet = app.view().eventEditorSheet();
    ASSERT_NE(sheet, nullptr);
    scenarioType(scenarioChild<QLineEdit>(sheet, "title"), QStringLiteral("Cello lesson"));
    scenarioClick(scenarioChild<QPushButton>(sheet, "save"));
    ASSERT_NE(app.view().editScopeQuestion(), nullptr);

    Veltrane::EventStore elsewhere(false, std::filesystem::path(app.folder.path().toStdString()) / "records");
    elsewhere.remove(lesson.id);
    scenarioClick(scenarioChild<QPushButton>(app.view().editScopeQuestion(), "thisOnly"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().notice() != nullptr; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(app.view().notice()->text(), QStringLiteral("This event no longer exists"));
    EXPECT_EQ(app.view().eventEditorSheet(), sheet);
    EXPECT_EQ(scenarioChild<QLineEdit>(sheet, "title")->text(), QStringLiteral("Cello lesson"));
    EXPECT_TRUE(app.root().events().events().empty());
    elsewhere.reload();
    EXPECT_TRUE(elsewhere.events().empty());
}

// A link that arrives while the editor holds unsaved typing asks "Discard changes?": keeping the edit
// stays; discarding closes the editor and goes to the linked day.
TEST(WiringScenario, aLinkHeldBackByUnsavedEditsAsksToDiscardThem)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    app.window->menuItem(Veltrane::MenuCommands::Item::newEvent)->trigger();
    QDialog* sheet = app.view().eventEditorSheet();
    ASSERT_NE(sheet, nullptr);
    scenarioType(scenarioChild<QLineEdit>(sheet, "title"), QStringLiteral("Half typed"));
    ASSERT_TRUE(app.root().state().editorHasUnsavedChanges);
    app.window->openMessage(QStringLiteral("veltrane://day/2026-07-01"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().discardQuestion() != nullptr; }, VeltraneTesting::answerLimitMs));
    scenarioClick(scenarioChild<QPushButton>(app.view().discardQuestion(), "keepEditing"));
    EXPECT_NE(app.view().eventEditorSheet(), nullptr);
    EXPECT_NE(app.root().state().date, (CalendarCore::CivilDate{2026, 7, 1}));

    app.window->openMessage(QStringLiteral("veltrane://day/2026-07-01"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.view().discardQuestion() != nullptr; }, VeltraneTesting::answerLimitMs));
    scenarioClick(scenarioChild<QPushButton>(app.view().discardQuestion(), "discard"));
    EXPECT_EQ(app.view().eventEditorSheet(), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return app.root().state().date == CalendarCore::CivilDate{2026, 7, 1}; }, VeltraneTesting::answerLimitMs));
}

// Pictures of the calendar section beside the today screen, to look at: the smallest and a large
// window, light and dark, in Simplified Chinese and English.
TEST(WiringScenario, picturesOfTheCalendarAndTheTodayScreen)
{
    struct Picture {
        const char* language;
        const char* tag;
        QSize size;
        VUI::AppPreferences::AppearanceMode mode;
    };
    using Mode = VUI::AppPreferences::AppearanceMode;
    for (const Picture& picture : {Picture{"zh-Hans-CN", "zh-Hans", {860, 600}, Mode::light},
                                   Picture{"zh-Hans-CN", "zh-Hans", {1600, 1000}, Mode::dark},
                                   Picture{"zh-Hans-CN", "zh-Hans", {860, 600}, Mode::dark},
                                   Picture{"zh-Hans-CN", "zh-Hans", {1600, 1000}, Mode::light},
                                   Picture{"en-US", "en", {860, 600}, Mode::light},
                                   Picture{"en-US", "en", {1600, 1000}, Mode::dark},
                                   Picture{"en-US", "en", {860, 600}, Mode::dark},
                                   Picture{"en-US", "en", {1600, 1000}, Mode::light}}) {
        const QString name = QStringLiteral("wiring-%1-%2x%3-%4")
                                 .arg(QLatin1String(picture.tag))
                                 .arg(picture.size.width())
                                 .arg(picture.size.height())
                                 .arg(picture.mode == Mode::dark ? QStringLiteral("dark") : QStringLiteral("light"));
        SCOPED_TRACE(name.toStdString());
        ScenarioWindow app({.language = picture.language});
        VUI::AppPreferences prefs = app.root().settings().prefs();
        prefs.appearanceMode = picture.mode;
        app.root().settings().setPrefs(prefs);
        const VUI::CivilDate today = app.root().todayCivilDate();
        VUI::EventItem event = wiringEvent(picture.tag == std::string_view("en") ? "Choir practice" : "合唱排练",
                                           today, VUI::EventItem::Source::local);
        ASSERT_TRUE(app.root().events().save(event, app.root().now()));
        app.root().setCountdownPinned(event.id, true);
        app.window->resize(picture.size);
        QApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
        const QPixmap shot = app.window->grab();
        EXPECT_TRUE(shot.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + name + QStringLiteral(".png")));
        if (VUI::TodayView* screen = wiringToday(app)) {
            // The whole today screen, scrolled through: its column at the pane's width.
            QWidget* column = screen->widget();
            const QPixmap full = column->grab();
            EXPECT_TRUE(full.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + name + QStringLiteral("-today.png")));
            // Wider than the pane, it scrolls sideways rather than cutting its right edge off.
            EXPECT_TRUE(column->width() <= screen->viewport()->width() || screen->horizontalScrollBar()->isVisible())
                << "the screen never runs off to the right unseen";
        } else {
            ADD_FAILURE() << "no today screen";
        }
    }
}

// The week view opens on the selected day's week; paging keeps the selected day in the pane.
TEST(WiringScenario, theWeekViewOpensOnTheSelectedDay)
{
    ScenarioWindow app({.today = CalendarCore::CivilDate{2026, 5, 1}});
    app.selectDay("veltrane://day/2026-05-20");
    app.root().change([](Veltrane::RootState& s) { s.date = CalendarCore::CivilDate{2026, 5, 1}; });
    QAction* week = nullptr;
    for (QMenu* menu : app.view().calendar().findChildren<QMenu*>())
        for (QAction* action : menu->actions())
            if (action->data().toInt() == static_cast<int>(Veltrane::CalendarViewMode::week))
                week = action;
    ASSERT_NE(week, nullptr);
    week->trigger();
    QApplication::processEvents();
    const auto& days = app.window->weekView().week();
    EXPECT_NE(std::ranges::find(days, CalendarCore::CivilDate{2026, 5, 20}), days.end());
    app.root().shiftPeriod(1);
    EXPECT_EQ(Veltrane::CalendarSection::paneDay(app.root()), (CalendarCore::CivilDate{2026, 5, 20}))
        << "paging leaves the selected day in the pane";
}

// The sidebar takes the keyboard: the arrow keys move between the sections.
TEST(WiringScenario, theSidebarIsReachedAndUsedByKeyboard)
{
    ScenarioWindow app;
    QListWidget& sidebar = app.view().sidebar();
    EXPECT_NE(sidebar.focusPolicy() & Qt::TabFocus, 0);
    sidebar.setFocus(Qt::TabFocusReason);
    QTest::keyClick(&sidebar, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(app.root().state().tab, RootTab::pick);
    QTest::keyClick(&sidebar, Qt::Key_Down);
    EXPECT_EQ(app.root().state().tab, RootTab::schedule);
}

namespace {

// A desktop that has not been asked about notifications yet, and allows them when asked.
class UndecidedNotifications final : public Veltrane::ShellServices {
public:
    int asked = 0;
    bool decided = false;
    [[nodiscard]] bool notificationsAuthorized() const override { return decided; }
    [[nodiscard]] bool notificationsUndecided() const override { return !decided; }
    void requestAuthorization(Done done) override
    {
        ++asked;
        decided = true;
        done();
    }
};

} // namespace

// Turning the first sky alert on asks whether notifications may ring, as the page says it will; the page
// then shows the answer. The sun card's "Open Settings" says what to turn on where nothing can be opened.
TEST(WiringScenario, theFirstSkyAlertAsksForNotificationsAndLocationSettingsSaySomething)
{
    UndecidedNotifications services;
    ScenarioSetup setup;
    setup.services = &services;
    ScenarioWindow app(std::move(setup));
    VUI::AstroAlerts::Settings none = app.root().settings().astroAlerts();
    none.kinds.clear();
    app.root().settings().setAstroAlerts(none);
    app.root().push(Veltrane::Push::page(Veltrane::Push::Page::astroAlerts));
    QWidget* page = app.topOf(RootTab::calendar);
    ASSERT_NE(page, nullptr);
    auto* first = page->findChild<QAbstractButton*>(QStringLiteral("kind-") + QString::fromUtf8(CalendarCore::rawValue(
                                                        CalendarCore::allCases<CalendarCore::AstronomicalEvent::Kind>.front())));
    ASSERT_NE(first, nullptr);
    scenarioClick(first);
    EXPECT_TRUE(QTest::qWaitFor([&] { return services.asked == 1; }, VeltraneTesting::answerLimitMs)) << "turning it on asks";
    EXPECT_FALSE(app.root().settings().astroAlerts().kinds.empty());

    scenarioClick(scenarioChild<QAbstractButton>(app.topOf(RootTab::calendar), "back"));
    VUI::TodayView* screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    if (app.window->skyEntry().location()->hasBackend())
        GTEST_SKIP() << "this desktop has GeoClue: Open Settings starts its settings app";
    auto* settings = screen->findChild<QPushButton*>(QStringLiteral("openSystemSettings"));
    ASSERT_NE(settings, nullptr) << "location access reads as off, with the way to turn it on";
    scenarioClick(settings);
    EXPECT_TRUE(QTest::qWaitFor([&] { return scenarioDialog(*app.window, "locationSettingsNotice") != nullptr; }, VeltraneTesting::answerLimitMs))
        << "without GeoClue a notice says why";
    if (QMessageBox* notice = scenarioDialog(*app.window, "locationSettingsNotice"))
        notice->close();
}

namespace {

// A window held on a day that is not the machine's reads that day as today everywhere it asks for
// today: the day pane's "now" marks and wording, and the Go to Date sheet's Today.
TEST(WiringScenario, theWindowReadsTodayFromItsOwnClock)
{
    const CalendarCore::CivilDate machine = VUI::JumpLanding::today();
    const CalendarCore::CivilDate held = machine == CalendarCore::CivilDate{2031, 3, 14} ? CalendarCore::CivilDate{2031, 3, 15}
                                                                                       : CalendarCore::CivilDate{2031, 3, 14};
    ScenarioWindow app({.language = "ja-JP", .region = "JP", .today = held});
    VUI::TodayView* screen = wiringToday(app);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->inputs().presentation.civilDate, held);
    EXPECT_EQ(screen->inputs().now, *Veltrane::ReferenceTime::unixSeconds(app.root().now()));
    EXPECT_TRUE(screen->screen().isToday);
    EXPECT_EQ(screen->screen().calendarTitle, "今日の暦");

    // Away from the held day, Go to Date's Today comes back to it.
    app.root().change([](Veltrane::RootState& s) { s.showJump = true; });
    QApplication::processEvents();
    VUI::JumpSheet* sheet = app.window->jumpSheet();
    ASSERT_NE(sheet, nullptr);
    auto* today = sheet->findChild<QPushButton*>(QStringLiteral("today"));
    ASSERT_NE(today, nullptr);
    QTest::mouseClick(today, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(app.root().state().date, held);
}

} // namespace

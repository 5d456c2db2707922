// Whole-window stories of the settings: the real window, the More section's index and pages, clicked
// as a user would; every change shows at once in the grid, the texts, the theme, the mirrored
// calendars and the notification agent's list.
#include "Shell/AppServices.h"
#include "MainWindow.h"
#include "RootView/RootTexts.h"
#include "RootView/RootView.h"
#include "Shell/SchedulerPlanning.h"
#include "Stores/ReminderStore.h"
#include "SystemCalendar/SystemCalendarService.h"
#include "support/ScenarioSessionBus.h"

#include "CalendarGridViews/MonthView.h"
#include "Kit/PageContext.h"
#include "Notifications/NotificationScheduler.h"
#include "Settings/CalendarAccess.h"
#include "testing/TestWaits.h"

#include <Platform/NotificationCenter.h>
#include <Platform/SystemCalendarStore.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

namespace {

namespace VUI = VeltraneUI;
using Veltrane::RootTab;

// What a story may vary before open() builds the window; left alone, it gives an English-speaking
// user in the United States on 10 February 2026. The setup owns notifications until open() moves
// it on, so open() takes the setup by value and one setup serves one window. services is a plain
// pointer to an object the test holds.
struct SettingsStorySetup {
    std::optional<CalendarCore::CivilDate> today = CalendarCore::CivilDate{2026, 2, 10};   // none: the machine's clock
    Veltrane::ShellServices* services = nullptr;
    const char* regionCode = "US";
    const char* language = "en-US";
    std::unique_ptr<Veltrane::NotificationPlanning> notifications{};
};

// The app's window over a folder of its own (English, United States unless told), onboarding done, shown.
struct SettingsStoryWindow {
    // Declared before window and so destroyed after it: the window is gone before the folder that
    // holds its files is removed.
    QTemporaryDir folder;
    std::unique_ptr<Veltrane::MainWindow> window;

    [[nodiscard]] std::filesystem::path path() const { return folder.path().toStdString(); }
    // Each call makes a new object over the same defaults.json. A story can therefore write a key
    // before open(), as the calendar story does with its calendar root.
    [[nodiscard]] Platform::Defaults defaults() const { return Platform::Defaults(path() / "defaults.json"); }

    // Everything the window starts from is settled before it is constructed: the onboarding flag
    // is written, the files are pointed into the story's own folder and the clock is chosen.
    // Showing it and running the event loop once lets the first layout happen before a story
    // clicks anything.
    void open(SettingsStorySetup setup)
    {
        Platform::Defaults standard = defaults();
        EXPECT_FALSE(standard.setBoolean(std::string(Veltrane::SettingsStore::didFinishOnboardingKey), true));
        Veltrane::RootEnvironment environment;
        environment.standardDefaults = standard;
        environment.groupDefaults = Platform::Defaults(path() / "group.json");
        // The zone is UTC whatever the machine uses, so the noon computed below falls on the
        // chosen civil day and the stories read the same everywhere.
        environment.device = Veltrane::SettingsStore::Device{.regionCode = setup.regionCode, .timeZoneID = "UTC",
                                                             .preferredLanguages = {setup.language}};
        environment.recordDirectory = path() / "records";
        environment.holidayCacheFile = path() / "holidays.json";
        if (const auto day = setup.today)
            environment.now = [day] {
                // Noon of the chosen day in Unix seconds. For 2026-02-10 the day difference is
                // 20,494, so the sum is 20,494 × 86,400 + 43,200 = 1,770,724,800. The lambda keeps
                // its own copy of the day, because it can be called after open() has returned and
                // setup is gone.
                return Veltrane::ReferenceTime::fromUnixSeconds((*day->dayNumber() - CalendarCore::unixEpochDayNumber) * 86'400
                                                                + 12 * 3'600);
            };
        environment.notifications = std::move(setup.notifications);
        window = std::make_unique<Veltrane::MainWindow>(
            Veltrane::MainWindowSetup{.environment = std::move(environment), .services = setup.services});
        window->show();
        QApplication::processEvents();
    }

    [[nodiscard]] Veltrane::RootController& root() const { return window->root(); }
    [[nodiscard]] Veltrane::RootView& view() const { return window->rootView(); }
    // The page now on top of the section's stack. Ask again after each click that can open, close
    // or rebuild a page; a pointer kept from before may belong to a page that is already deleted.
    [[nodiscard]] QWidget* top(RootTab tab) const { return view().stack(tab).currentWidget(); }

    // Finds the row by the tab number stored under Qt::UserRole, not by its position, so a new
    // order of the sidebar does not break the stories. With no such row it records a failure and
    // returns, and the calling test runs on.
    void openSection(RootTab tab) const
    {
        QListWidget& sidebar = view().sidebar();
        for (int row = 0; row < sidebar.count(); ++row)
            if (sidebar.item(row)->data(Qt::UserRole).toInt() == static_cast<int>(tab)) {
                // visualItemRect() answers in the viewport's coordinates, so the click goes to the
                // viewport and not to the list widget itself.
                QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {}, sidebar.visualItemRect(sidebar.item(row)).center());
                QApplication::processEvents();
                return;
            }
        ADD_FAILURE() << "no sidebar item";
    }

    // A click on the child button `name` of the More section's top page.
    void tap(const char* name) const
    {
        // processEvents() does not by itself carry out deleteLater(). Without this step a page
        // that was closed or rebuilt could still be in the tree, and findChild() could return its
        // old button instead of the live one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* page = top(RootTab::more);
        auto* button = page ? page->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
        // An ASSERT in a helper leaves only the helper. The test itself goes on after a missing
        // button, so the first failure in the log is the one to read.
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    }

    // Looks the day up among the cells the month grid holds now. The answer is empty both when the
    // day is outside the grid and when its cell has no second line, so compare with an expected
    // text to tell that the day was found.
    [[nodiscard]] std::optional<std::string> secondaryOn(const CalendarCore::CivilDate& day) const
    {
        for (const VUI::MonthCell& cell : window->monthView().cells())
            if (cell.year == day.year && cell.month == day.month && cell.day == day.day)
                return cell.secondary;
        return std::nullopt;
    }
};

void writeText(const std::filesystem::path& file, const std::string& text)
{
    // The folders on the way to the file are made first, since an ofstream does not create them; a
    // test can write "home/family/a.ics" into an empty directory.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

// An all-day event of one day, "YYYYMMDD".
std::string oneEvent(const std::string& uid, const std::string& title, const std::string& day)
{
    // The event has a start date and no end, which in iCalendar means that one day. The texts go
    // in unescaped, so titles must do without commas, semicolons, backslashes and line breaks.
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//test//EN\r\nBEGIN:VEVENT\r\nUID:" + uid + "\r\nSUMMARY:" + title
           + "\r\nDTSTART;VALUE=DATE:" + day + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
}

// Keeps only the events that came from the system calendars and sorts their titles, so a
// comparison does not depend on the order in which the folders were read. Equal titles stay as
// separate entries.
std::vector<std::string> mirroredTitles(const Veltrane::RootController& root)
{
    std::vector<std::string> out;
    for (const VUI::EventItem& item : root.shownEvents())
        if (item.source == VUI::EventItem::Source::system)
            out.push_back(item.title);
    std::ranges::sort(out);
    return out;
}

// The folders are read on a worker thread: the mirror follows a choice once that read is delivered.
std::vector<std::string> settledMirroredTitles(const Veltrane::RootController& root, const std::vector<std::string>& expected)
{
    // The caller compares what was seen; a wait that runs out shows there.
    (void)QTest::qWaitFor([&] { return mirroredTitles(root) == expected; }, VeltraneTesting::answerLimitMs);
    // Reads the list anew after the wait. As the wait ends at the first match, a caller should
    // expect a list that differs from the one before its click; otherwise the old state already
    // satisfies it and nothing has been waited for.
    return mirroredTitles(root);
}

} // namespace

// A user in Taiwan chooses Japan and Japanese in the More section: the grid shows the rokuyo and every text turns
// Japanese at once, without a restart.
TEST(SettingsScenario, japanAndJapaneseShowAtOnce)
{
    SettingsStoryWindow app;
    app.open({.regionCode = "TW", .language = "zh-Hant-TW"});
    // The lunar year begins on 17 February 2026, so the 20th is the fourth day of the first month,
    // 初四. The same date is read again after the change to Japan.
    EXPECT_EQ(app.secondaryOn({2026, 2, 20}), std::optional<std::string>("初四"));
    app.window->menuItem(Veltrane::MenuCommands::Item::settings)->trigger();
    QApplication::processEvents();
    EXPECT_EQ(app.root().state().tab, RootTab::more);
    ASSERT_EQ(app.top(RootTab::more)->objectName(), QStringLiteral("settingsIndex"));

    app.tap("row-region");
    app.tap("region-6");   // Japan
    EXPECT_EQ(app.root().settings().regionCode(), VUI::RegionCode::JP);
    // tap() searches only the top page, so the region page has to be left before the index's
    // language row can be found.
    app.tap("back");
    app.tap("row-language");
    app.tap("language-ja");
    EXPECT_EQ(app.root().settings().language(), VUI::Language::ja);
    // Choosing a language by hand also ends following the system's language; both halves of the
    // setting have to change.
    EXPECT_FALSE(app.root().settings().followsSystemLanguage());

    // The rokuyo follows from lunar month plus day, modulo six: 1 + 4 = 5, which is 仏滅 when 大安
    // counts as 0.
    EXPECT_EQ(app.secondaryOn({2026, 2, 20}), std::optional<std::string>("仏滅"));
    // The expected title comes from the same text table the window uses, so this checks that the
    // sidebar changed language and not the wording itself.
    const QString calendarTitle = QString::fromStdString(std::string(Veltrane::RootTexts::sectionTitle(RootTab::calendar, VUI::Language::ja)));
    EXPECT_EQ(app.view().sidebar().item(0)->text(), calendarTitle);
    EXPECT_EQ(app.window->menuItem(Veltrane::MenuCommands::Item::settings)->text(),
              QString::fromStdString(std::string(Veltrane::MenuCommands::title(Veltrane::MenuCommands::Item::settings, VUI::Language::ja))));
    app.tap("back");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The index is fetched again after the deferred deletions, so the rows read below are the ones
    // a user sees after coming back and not those from before the language change.
    QWidget* index = app.top(RootTab::more);
    auto* about = index->findChild<QAbstractButton*>("row-about");
    ASSERT_NE(about, nullptr);
    EXPECT_EQ(about->accessibleName(), QStringLiteral("このアプリについて"));
    auto* region = index->findChild<QAbstractButton*>("row-region");
    ASSERT_NE(region, nullptr);
    // Searched inside the region row and not on the whole page, because a name such as "value"
    // need not be unique there.
    auto* value = region->findChild<QLabel*>("value");
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->text(), QStringLiteral("日本"));
}

// A theme card re-themes the window at once; the appearance and text size follow the same way.
TEST(SettingsScenario, aThemeAndTheLookApplyAtOnce)
{
    SettingsStoryWindow app;
    app.open({});
    app.openSection(RootTab::more);
    app.tap("row-appearance");
    app.tap("appearanceMode-dark");
    EXPECT_EQ(app.root().settings().prefs().appearanceMode, VUI::AppPreferences::AppearanceMode::dark);
    EXPECT_EQ(app.window->context().appearance(), VUI::Appearance::dark);
    app.tap("textSize-large");
    EXPECT_EQ(app.window->context().textSize(), VUI::AppPreferences::TextSize::large);
    app.tap("themes");
    app.tap("card-almanac");
    EXPECT_EQ(app.root().settings().themeKey(), "almanac");
    // context().color() resolves the accent for the look in force. Dark was chosen above, so the
    // expected colour is that of almanac in dark; moving the appearance tap below this line would
    // check another combination.
    EXPECT_EQ(app.window->context().color(app.window->context().theme().accent()), QColor(QStringLiteral("#F2938C")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The card is looked up anew, since the one that was clicked may have been replaced when the
    // theme changed.
    auto* card = app.top(RootTab::more)->findChild<QAbstractButton*>("card-almanac");
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->accessibleName().endsWith(QStringLiteral("In use")));
    // The window at its smallest, in the new look.
    app.window->resize(Veltrane::MainWindow::smallestSize);
    // Two steps back, from the themes to the appearance page and from there to the index, which is
    // the page in the picture.
    app.tap("back");
    app.tap("back");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QApplication::processEvents();
    // Only the saving of the picture is checked. Its pixels are compared with nothing; the file is
    // there for a person to look at.
    EXPECT_TRUE(app.window->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/SettingsWindow-almanac-dark.png")));
}

// Calendar access turned on with a folder of three calendars; two picked, their events show.
TEST(SettingsScenario, calendarAccessAndTwoOfThreeCalendars)
{
    SettingsStoryWindow app;
    // A calendar here is a folder with .ics files, known by its path below this root, such as
    // "home/family". That makes three: family, work and sport. "home" has a display name but no
    // events of its own and is not counted.
    const std::filesystem::path root = app.path() / "calendars";
    writeText(root / "home/displayname", "Home");
    writeText(root / "home/family/displayname", "Family");
    writeText(root / "home/family/color", "#FF7F00");
    writeText(root / "home/family/a.ics", oneEvent("a-1", "Dinner", "20260212"));
    writeText(root / "home/work/b.ics", oneEvent("b-1", "Review", "20260213"));
    writeText(root / "home/sport/c.ics", oneEvent("c-1", "Match", "20260214"));
    Platform::Defaults defaults = app.defaults();
    // The root is stored before the calendar service is constructed from these defaults.
    ASSERT_FALSE(defaults.setString(Platform::SystemCalendarStore::rootKey, root.string()));
    // This instant must agree with the window's day: it is the value open() computes for the
    // default today, so service and window see the same date.
    Veltrane::SystemCalendarService calendars(defaults, nullptr, 1770724800);   // 2026-02-10 noon
    Veltrane::AppServices services({.calendars = &calendars});
    app.open({.services = &services});
    calendars.reload();

    app.openSection(RootTab::schedule);
    QWidget* schedule = app.view().scheduleRoot();
    ASSERT_NE(schedule, nullptr);
    auto* learnMore = schedule->findChild<QAbstractButton*>("learnMore");
    ASSERT_NE(learnMore, nullptr) << "the undecided state offers the import";
    QTest::mouseClick(learnMore, Qt::LeftButton);
    QApplication::processEvents();
    // "Learn more" has put a page on the schedule's stack, so the top is now another widget than
    // the schedule root above.
    QWidget* page = app.top(RootTab::schedule);
    ASSERT_NE(page->findChild<QWidget*>("calendarAccess"), nullptr);
    auto* proceed = page->findChild<QAbstractButton*>("continue");
    ASSERT_NE(proceed, nullptr);
    QTest::mouseClick(proceed, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(calendars.state(), VUI::CalendarAccess::State::authorized);

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Fetched again: the page pointer from before the click belongs to the access page, which the
    // picker has replaced.
    page = app.top(RootTab::schedule);
    ASSERT_NE(page->findChild<QWidget*>("calendarPicker"), nullptr) << "the picker replaces the access page";
    // The counterpart of tap() for the schedule section. It looks the button up at each click, so
    // a picker that rebuilds its rows after a choice is still clicked in its present form.
    const auto click = [&](const char* name) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* button = app.top(RootTab::schedule)->findChild<QAbstractButton*>(QString::fromLatin1(name));
        ASSERT_NE(button, nullptr) << name;
        QTest::mouseClick(button, Qt::LeftButton);
        QApplication::processEvents();
    };
    // Right after access is given all three calendars are chosen. The expected titles stand in
    // alphabetical order because mirroredTitles() sorts them.
    EXPECT_EQ(settledMirroredTitles(app.root(), {"Dinner", "Match", "Review"}),
              (std::vector<std::string>{"Dinner", "Match", "Review"}));
    click("deselectAll");
    // Waiting for the empty list here makes the later result come from the two clicks alone and
    // not from the choice before.
    EXPECT_TRUE(settledMirroredTitles(app.root(), {}).empty());
    click("calendar-home/family");
    click("calendar-home/work");
    // The IDs are the folder paths that also end the buttons' names. Sport is left out, so "Match"
    // must be missing below.
    EXPECT_EQ(calendars.selectedCalendarIDs(), (std::set<std::string>{"home/family", "home/work"}));
    EXPECT_EQ(settledMirroredTitles(app.root(), {"Dinner", "Review"}), (std::vector<std::string>{"Dinner", "Review"}));
    click("done");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(app.top(RootTab::schedule), app.view().scheduleRoot());
    bool listed = false;
    // Review is on 13 February, three days after the story's today. The section it stands in does
    // not matter, so all rows are searched.
    for (const auto& section : app.root().scheduleContent().sections)
        for (const auto& row : section.rows)
            listed = listed || row.title() == "Review";
    EXPECT_TRUE(listed) << "the schedule list shows a picked calendar's event";
}

// Reminder notifications turned off on the notification page: the agent's pending list loses them.
TEST(SettingsScenario, notificationsOffEmptiesThePendingList)
{
    VeltraneScenario::ScenarioSessionBus bus;
    if (bus.address().isEmpty())
        GTEST_SKIP() << "no private session bus";
    ASSERT_TRUE(bus.standInForNotificationServer());
    // The agent takes the answer on notifications only from the app: this test program stands in for it.
    struct AppStandIn {
        // Sets the variable to the real path of the running program, read through /proc/self/exe.
        // It is set before the notification center below is given the agent's program, and removed
        // at the end so that later tests in this process do not inherit it.
        AppStandIn()
        {
            qputenv("VELTRANE_APP_EXECUTABLE", QFile::encodeName(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()));
        }
        ~AppStandIn() { qunsetenv("VELTRANE_APP_EXECUTABLE"); }
    } appStandIn;
    {
        // The agent goes with the story, also when a step fails half-way.
        struct AgentEnd {
            // Declared before the center and the window, so its destructor runs after theirs and
            // the agent ends last. The bus lives outside this block and is still there to end it.
            VeltraneScenario::ScenarioSessionBus& bus;
            ~AgentEnd() { bus.endOwnerOf(QStringLiteral("org.veltrane.Notifier")); }
        } agentEnd{bus};
        // The prompt answers yes at once in place of a dialog, and the bus address keeps the
        // requests on the private bus, away from the desktop's own notifications.
        Platform::NotificationCenter center(Platform::NotificationCenter::Options{
            .prompt = [](std::function<void(bool)> answer) { answer(true); },
            .busAddress = bus.address().toStdString(),
            .agentProgram = VELTRANE_NOTIFIER_PROGRAM,
        });
        // The agent is up (it is started at login) and the user allowed notifications before this story.
        ASSERT_TRUE(bus.waitForOwnerOf(QStringLiteral("org.veltrane.Notifier")));
        VUI::NotificationScheduler scheduler(center);
        scheduler.requestAuthorizationIfNeeded([](auto) {});
        ASSERT_TRUE(QTest::qWaitFor([&] {
            return scheduler.authorization() == VUI::NotificationScheduler::Authorization::authorized;
        }, VeltraneTesting::answerLimitMs));
        // Declared before app, so the window that was handed its address is destroyed first.
        Veltrane::AppServices services({.scheduler = &scheduler});
        SettingsStoryWindow app;
        // The agent plans by the machine's clock: so does the story.
        app.open({.today = std::nullopt,
                  .services = &services,
                  .notifications = std::make_unique<Veltrane::SchedulerPlanning>(scheduler, Veltrane::ReferenceTime::now)});
        // The start-up's own planning round is over before the story begins.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !app.root().isReplanning(); }, VeltraneTesting::answerLimitMs));
        // A lunar date that comes round again, not a fixed day, because this story runs on the
        // machine's clock and needs an occurrence still ahead. Lunar months have 29 or 30 days, so
        // day 15 exists in each first month.
        VUI::ReminderRule rule;
        rule.id = QUuid::createUuid();
        rule.title = "Lantern day";
        rule.kind = VUI::ReminderKind::lunarRecurring;
        rule.lunarMonth = 1;
        rule.lunarDay = 15;
        std::optional<VUI::SaveOutcome> saved;
        // The outcome arrives through the callback, so the test waits until saved holds a value
        // before it looks at which one.
        app.root().saveReminder(rule, [&saved](VUI::SaveOutcome outcome) { saved = outcome; });
        ASSERT_TRUE(QTest::qWaitFor([&] { return saved.has_value(); }, VeltraneTesting::answerLimitMs));
        ASSERT_EQ(saved, VUI::SaveOutcome::saved);

        // Turns the center's callback into a plain answer by waiting for it. An empty result means
        // no answer came in time, which is different from a count of zero.
        const auto reminderCount = [&]() -> std::optional<int> {
            std::optional<std::vector<Platform::NotificationRequest>> listing;
            center.pendingRequests([&](std::vector<Platform::NotificationRequest> requests) { listing = std::move(requests); });
            if (!QTest::qWaitFor([&] { return listing.has_value(); }, VeltraneTesting::answerLimitMs))
                return std::nullopt;
            return static_cast<int>(std::ranges::count_if(*listing, [](const Platform::NotificationRequest& request) {
                // Counts by the identifier's prefix, so requests of other kinds in the list do not
                // disturb the result.
                return request.identifier.starts_with("reminder:");
            }));
        };
        // The list must hold a reminder first, or finding it empty later would prove nothing. A
        // missing answer counts as zero here and the wait goes on.
        ASSERT_TRUE(QTest::qWaitFor([&] { return reminderCount().value_or(0) > 0; }, VeltraneTesting::answerLimitMs))
            << "planned first";

        app.openSection(RootTab::more);
        app.tap("row-notifications");
        app.tap("reminderNotifications");
        EXPECT_FALSE(app.root().settings().prefs().reminderNotificationsEnabled);
        // An empty optional does not equal 0, so a listing that was not answered cannot pass for
        // an emptied list.
        EXPECT_TRUE(QTest::qWaitFor([&] { return reminderCount() == 0; }, VeltraneTesting::answerLimitMs)) << "the pending list is emptied";
    }
}

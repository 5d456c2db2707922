/*
 * Drives the main window through resizing, menu actions, links and sheets, then checks the
 * resulting sizes, state, palettes and stored settings. In-process cases build a window over a
 * temporary folder, act through openMessage, a menu item or the root controller, and read the
 * answer back from the month view or the root state. An accepted link takes effect on a later turn
 * of the event loop, so those checks poll with a time limit, while refused links are checked by
 * running the loop once and comparing with a state copied beforehand. Two cases start the built
 * program as a child process, with a SingleInstance already listening in the test so that the
 * child hands over and exits.
 */
#include "MainWindow.h"
#include "OnboardingViews/OnboardingSheet.h"
#include "RootView/OnboardingFlow.h"
#include "RootView/RootView.h"

#include "Shell/RootController.h"
#include "Stores/SettingsStore.h"

#include "CalendarGridViews/JumpSheet.h"
#include "CalendarGridViews/MonthView.h"
#include "Foundation/AppPreferences.h"
#include "Foundation/Appearance.h"
#include "Foundation/SingleInstance.h"
#include "Kit/PageContext.h"
#include "testing/TestWaits.h"

#include <Platform/Defaults.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <vector>

namespace {

// A window over settings of its own folder, as a desktop set to `language` (a locale) would start it.
struct AppWindowFixture {
    // Declared before the window so that it is destroyed after it: the folder is removed once
    // nothing in the window can still be using its files.
    QTemporaryDir folder;
    std::unique_ptr<Veltrane::MainWindow> window;

    // Everything the window reads at its start is written first and the window is built last.
    // Leaving textSize empty writes no preferences at all, so the store's own default applies.
    explicit AppWindowFixture(const char* language = "en-US", bool onboarded = true,
                              std::optional<VeltraneUI::AppPreferences::TextSize> textSize = std::nullopt)
    {
        // The ASSERT_ macros return from the function they are in, which does not compile in a
        // constructor, so a failure here is recorded and the setup goes on.
        EXPECT_TRUE(folder.isValid());
        const std::filesystem::path path = folder.path().toStdString();
        Platform::Defaults standard(path / "defaults.json");
        if (onboarded) {
            // A result that tests false counts as success here. With onboarded false the key stays
            // absent, and that is what makes the window treat the start as a first run.
            EXPECT_FALSE(standard.setBoolean(std::string(Veltrane::SettingsStore::didFinishOnboardingKey), true));
        }
        Veltrane::RootEnvironment environment;
        environment.standardDefaults = standard;
        environment.groupDefaults = Platform::Defaults(path / "group.json");
        // Region and time zone are pinned so that the results do not depend on the machine running
        // the tests; the preferred language is the one part a caller varies.
        environment.device = Veltrane::SettingsStore::Device{.regionCode = "US", .timeZoneID = "UTC",
                                                             .preferredLanguages = {language}};
        environment.recordDirectory = path / "records";
        environment.holidayCacheFile = path / "holidays.json";
        if (textSize) {
            // Chosen at an earlier start.
            Veltrane::SettingsStore earlier(standard, *environment.device);
            // Reads the whole set, changes one field and writes the set back, so the other
            // preferences keep the values the store gave them.
            VeltraneUI::AppPreferences prefs = earlier.prefs();
            prefs.textSize = *textSize;
            earlier.setPrefs(prefs);
        }
        // The environment is moved away here, so whatever reads it, such as the earlier store
        // above, has to come before this line.
        window = std::make_unique<Veltrane::MainWindow>(Veltrane::MainWindowSetup{.environment = std::move(environment)});
        window->show();
    }

    // True when the grid's month and the selected day both match; no selection gives false. With 1
    // May selected while the grid still stands on April, the answer is false, so waiting on this
    // covers both changes.
    [[nodiscard]] bool shows(int year, int month, int day) const
    {
        const auto& selected = window->monthView().selected();
        return window->monthView().year() == year && window->monthView().month() == month && selected
               && selected->year == year && selected->month == month && selected->day == day;
    }
};

} // namespace

TEST(AppWindow, opensAt1120By780AndStaysAtLeast860By600)
{
    AppWindowFixture app;
    EXPECT_EQ(app.window->size(), QSize(1120, 780));
    EXPECT_EQ(app.window->objectName(), QStringLiteral("main"));
    // Asks for less than the minimum in both directions; Qt holds the window at its minimum size
    // instead, which the next checks measure.
    app.window->resize(500, 400);
    EXPECT_GE(app.window->centralWidget()->width(), 860);
    // 860 x 600 is the whole window's least size, menu bar included.
    EXPECT_GE(app.window->height(), 600);
    EXPECT_GE(app.window->minimumSizeHint().width(), 860);
}

// Right after a start the window goes down to 860 x 600 exactly, menu bar included, whatever script
// the menus are set in and whatever the text size.
TEST(AppWindow, theSmallestWindowRightAfterAStartIs860By600)
{
    using TextSize = VeltraneUI::AppPreferences::TextSize;
    struct SmallestCase {
        const char* name;
        const char* language;
        TextSize textSize;
    };
    const std::vector<SmallestCase> cases{
        {"English", "en-US", TextSize::standard},
        {"Simplified Chinese", "zh-Hans-CN", TextSize::standard},
        {"Japanese at the largest text", "ja-JP", TextSize::extraLarge},
        {"Korean at the largest text", "ko-KR", TextSize::extraLarge},
    };
    for (const SmallestCase& c : cases) {
        SCOPED_TRACE(c.name);
        AppWindowFixture app(c.language, true, c.textSize);
        // Lets the layout work queued by show() finish, so that the resize meets the minimum size
        // as it stands after a start.
        QApplication::processEvents();
        // 1 x 1 lies below the minimum both ways, so the window stops at that minimum. The exact
        // comparison with 860 x 600 then fails if wider menu titles or larger text push the
        // minimum up.
        app.window->resize(1, 1);
        QApplication::processEvents();
        EXPECT_EQ(app.window->size(), QSize(860, 600));
    }
}

TEST(AppWindow, menusSpeakTheSettingsLanguageAndRestWhileASheetIsUp)
{
    struct MenuCase {
        const char* name;
        const char* locale;
        QString goTitle;
        QString todayTitle;
    };
    const std::vector<MenuCase> cases{
        {"Korean", "ko-KR", QStringLiteral("이동"), QStringLiteral("오늘")},
        {"Japanese", "ja-JP", QStringLiteral("移動"), QStringLiteral("今日")},
        {"English", "en-US", QStringLiteral("Go"), QStringLiteral("Today")},
    };
    for (const MenuCase& row : cases) {
        SCOPED_TRACE(row.name);
        AppWindowFixture app(row.locale);
        QMenu& go = app.window->goMenu();
        EXPECT_EQ(go.title(), row.goTitle);
        QAction* today = app.window->menuItem(Veltrane::MenuCommands::Item::today);
        ASSERT_NE(today, nullptr);
        EXPECT_EQ(today->text(), row.todayTitle);
        // The shortcut is the same in each row: it must not change with the language as the title
        // does.
        EXPECT_EQ(today->shortcut(), QKeySequence(Qt::ControlModifier | Qt::Key_T));
        EXPECT_TRUE(go.menuAction()->isEnabled());
        EXPECT_TRUE(today->isEnabled());

        app.window->menuItem(Veltrane::MenuCommands::Item::jump)->trigger();
        ASSERT_NE(app.window->jumpSheet(), nullptr) << "Go to Date opens the sheet";
        // menuAction() is the menu's entry in the menu bar. An item's own isEnabled() does not
        // report the state of that entry, so the loop below checks the items separately.
        EXPECT_FALSE(go.menuAction()->isEnabled());
        for (const auto item : Veltrane::MenuCommands::allItems)
            EXPECT_FALSE(app.window->menuItem(item)->isEnabled());

        // The sheet follows the state: clearing showJump has to take it down and wake the menus
        // before change() returns, since no events are run before the checks.
        app.window->root().change([](Veltrane::RootState& s) { s.showJump = false; });
        EXPECT_EQ(app.window->jumpSheet(), nullptr);
        EXPECT_TRUE(go.menuAction()->isEnabled());
        EXPECT_TRUE(today->isEnabled());
    }
}

TEST(AppWindow, aFirstRunPutsUpTheOnboardingSheetThatEscapeDoesNotClose)
{
    AppWindowFixture app("ko-KR", false);
    EXPECT_TRUE(app.window->root().showsOnboarding()) << "the first-run check stands";
    EXPECT_TRUE(app.window->root().isAnySheetOpen());
    VeltraneUI::OnboardingSheet* sheet = app.window->rootView().onboarding().sheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    // Window modality blocks input to the parent window without a nested event loop, so the test
    // keeps control while the sheet is up.
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    EXPECT_FALSE(app.window->goMenu().menuAction()->isEnabled()) << "the menu waits for the onboarding";
    QTest::keyClick(sheet, Qt::Key_Escape);
    // QWidget::close() returns false when the widget refuses the close event.
    EXPECT_FALSE(sheet->close()) << "the close button does not end it either";
    EXPECT_TRUE(sheet->isVisible());
    // A refused close must not count as finishing, or the next start would skip the onboarding.
    EXPECT_FALSE(app.window->root().settings().didFinishOnboarding());
}

TEST(AppWindow, menuDayStepsMoveTheSelection)
{
    AppWindowFixture app;
    app.window->openMessage(QStringLiteral("veltrane://day/2026-05-01"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.shows(2026, 5, 1); }, VeltraneTesting::answerLimitMs));
    // Starting on the first of a month makes the step back cross into April, so the grid has to
    // turn its page as well. Two steps forward from 30 April then give 1 May and 2 May.
    app.window->menuItem(Veltrane::MenuCommands::Item::previousDay)->trigger();
    EXPECT_TRUE(app.shows(2026, 4, 30));
    app.window->menuItem(Veltrane::MenuCommands::Item::nextDay)->trigger();
    app.window->menuItem(Veltrane::MenuCommands::Item::nextDay)->trigger();
    EXPECT_TRUE(app.shows(2026, 5, 2));
}

TEST(AppWindow, onlyWellFormedLinksMoveTheWindow)
{
    struct LinkCase {
        const char* name;
        QString message;
        bool moves;
    };
    // The refused rows each break one thing: the scheme, the calendar (February has no 30th), the
    // form altogether, or the end of the text, where a valid date is followed by an extra letter.
    const std::vector<LinkCase> cases{
        {"a day link", QStringLiteral("veltrane://day/2026-05-01"), true},
        {"another scheme", QStringLiteral("https://day/2026-05-01"), false},
        {"no such day", QStringLiteral("veltrane://day/2026-02-30"), false},
        {"not a link", QStringLiteral("--help"), false},
        {"garbage", QStringLiteral("veltrane://day/2026-05-01x"), false},
    };
    for (const LinkCase& row : cases) {
        SCOPED_TRACE(row.name);
        // A fresh window for each row, so that the day opened by the first link cannot show up in
        // the rows after it.
        AppWindowFixture app;
        // A copy, not a reference: a reference would follow the live state, and the comparison
        // below would hold whatever happened.
        const Veltrane::RootState before = app.window->root().state();
        app.window->openMessage(row.message);
        if (row.moves) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return app.shows(2026, 5, 1); }, VeltraneTesting::answerLimitMs));
        } else {
            // A refused link queues nothing: once the loop has run what is queued, nothing moved.
            QCoreApplication::processEvents();
            EXPECT_FALSE(app.shows(2026, 5, 1));
            EXPECT_TRUE(app.window->root().state() == before);
        }
    }
}

// The real program, started while a window listens, hands its link over and leaves.
TEST(AppWindow, aSecondStartOfTheProgramBringsTheRunningWindowToItsDay)
{
    struct SecondStartCase {
        const char* name;
        QString argument;
        bool moves;
    };
    const std::vector<SecondStartCase> cases{
        {"a day", QStringLiteral("veltrane://day/2026-05-01"), true},
        {"a malformed link", QStringLiteral("veltrane://day/2026-13-01"), false},
    };
    for (const SecondStartCase& row : cases) {
        SCOPED_TRACE(row.name);
        // Each row has its own runtime folder, so its socket cannot meet that of another row or of
        // a program the user has running.
        QTemporaryDir runtime;
        // Owner-only access (0700) is what the XDG base directory specification asks of a runtime
        // directory.
        ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        AppWindowFixture app;
        VeltraneUI::SingleInstance instance(QDir(runtime.path()).filePath(QStringLiteral("veltrane.socket")));
        // The test has to be the listening side before the child starts; otherwise the child would
        // find nobody to hand its link to.
        ASSERT_EQ(instance.start({}), VeltraneUI::SingleInstance::Role::primary);
        // Naming the window as the receiver ends the connection when the window is destroyed.
        QObject::connect(&instance, &VeltraneUI::SingleInstance::messageReceived, app.window.get(),
                         &Veltrane::MainWindow::openMessage);
        const Veltrane::RootState before = app.window->root().state();

        QProcess second;
        // Starts from the full system environment, because the child may need the rest of it to
        // run, and then overrides single entries.
        auto environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        second.setProcessEnvironment(environment);
        second.start(QStringLiteral(VELTRANE_APP_PROGRAM), {row.argument});
        ASSERT_TRUE(second.waitForStarted(VeltraneTesting::answerLimitMs));
        // The event loop runs meanwhile, so the window takes the message while the process leaves.
        ASSERT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, VeltraneTesting::answerLimitMs));
        // Checked apart from the exit code, which means nothing after a crash. The malformed link
        // must also end with 0.
        EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(second.exitCode(), 0);
        if (row.moves) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return app.shows(2026, 5, 1); }, VeltraneTesting::answerLimitMs));
        } else {
            // The message (if any) reached the window before the program left; what it queued runs now.
            QCoreApplication::processEvents();
            EXPECT_TRUE(app.window->root().state() == before);
        }
    }
}

// The real program started with --skip-onboarding (and handing over to a running one) keeps the region
// it guessed, from the zone TZ names, so that no later start guesses again.
TEST(AppWindow, skippingTheOnboardingKeepsTheGuessedRegion)
{
    QTemporaryDir runtime;
    // Takes the child's settings and data, so the run neither reads nor changes those of the
    // user's own profile.
    QTemporaryDir profile;
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    // With an instance already listening, the program hands over and leaves, which is the exit the
    // test waits for. Nothing is connected to its messages.
    VeltraneUI::SingleInstance instance(QDir(runtime.path()).filePath(QStringLiteral("veltrane.socket")));
    ASSERT_EQ(instance.start({}), VeltraneUI::SingleInstance::Role::primary);

    QProcess program;
    auto environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), profile.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), profile.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("TZ"), QStringLiteral("Asia/Tokyo"));
    // The C locale names no country, which leaves TZ as the source of the region: Asia/Tokyo has
    // to give JP.
    for (const char* name : {"LANG", "LC_ALL", "LC_MESSAGES"})
        environment.insert(QString::fromLatin1(name), QStringLiteral("C"));
    environment.remove(QStringLiteral("LANGUAGE"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELTRANE_APP_PROGRAM), {QStringLiteral("--skip-onboarding")});
    ASSERT_TRUE(program.waitForStarted(VeltraneTesting::answerLimitMs));
    ASSERT_TRUE(QTest::qWaitFor([&] { return program.state() == QProcess::NotRunning; }, 2 * VeltraneTesting::answerLimitMs));
    EXPECT_EQ(program.exitCode(), 0);

    // Opened after the child has exited, so its writes are done. The path follows from the
    // XDG_CONFIG_HOME set above.
    const Platform::Defaults stored(std::filesystem::path(profile.filePath(QStringLiteral("config")).toStdString()) /
                                    "veltrane" / "defaults.json");
    EXPECT_EQ(stored.boolean(Veltrane::SettingsStore::didFinishOnboardingKey), true);
    // Compared as an optional, so a region that was never stored fails the check just as a wrong
    // one does.
    EXPECT_EQ(stored.string(Veltrane::SettingsStore::regionCodeKey), std::optional<std::string>("JP"));
}

// A picture of the whole window, menu bar included, to look at.
TEST(AppWindow, drawsItsFrameAndBody)
{
    AppWindowFixture app("ko-KR");
    app.window->openMessage(QStringLiteral("veltrane://day/2026-05-01"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.shows(2026, 5, 1); }, VeltraneTesting::answerLimitMs));
    const QPixmap picture = app.window->grab();
    // grab() counts in device pixels: at a ratio of 2 the picture is 2240 x 1560 for the same
    // window.
    EXPECT_EQ(picture.size(), QSize(1120, 780) * picture.devicePixelRatio());
    EXPECT_TRUE(picture.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/app-window-ko.png")));
    EXPECT_TRUE(app.window->menuBar()->isVisible());
}

// The menu bar and its menus take the light or dark palette of the window below them.
TEST(AppWindow, theMenuBarFollowsTheTheme)
{
    AppWindowFixture app;
    QMenuBar* bar = app.window->menuBar();
    // One window goes through the appearances in turn, so each check follows a live switch, and
    // the last appearance in the list is the one in the picture.
    for (const VeltraneUI::Appearance appearance : VeltraneUI::allAppearances) {
        SCOPED_TRACE(std::string(VeltraneUI::rawValue(appearance)));
        app.window->context().setAppearanceChoice(appearance);
        // Read back from the context after the switch, so no colour is fixed here. No events run
        // before the comparison, so the menu bar must have changed by the time setAppearanceChoice
        // returns.
        const QColor paper = app.window->context().palette().color(QPalette::Window);
        EXPECT_EQ(bar->palette().color(QPalette::Window), paper);
        EXPECT_EQ(bar->palette().color(QPalette::WindowText), app.window->context().palette().color(QPalette::WindowText));
        // findChildren searches the whole tree below the bar, so nested menus are covered; the
        // object name tells which one failed.
        for (const QMenu* menu : bar->findChildren<QMenu*>())
            EXPECT_EQ(menu->palette().color(QPalette::Window), paper) << menu->objectName().toStdString();
    }
    // The panes rebuilt for the new theme are laid out and the old ones gone before the picture.
    for (int round = 0; round < 4; ++round) {
        // Deferred deletes are sent explicitly because processEvents() alone may leave them
        // waiting when no event loop is running. Deleting and laying out can post further events,
        // hence several rounds.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        QCoreApplication::processEvents();
    }
    EXPECT_TRUE(app.window->grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/app-window-dark.png")));
}

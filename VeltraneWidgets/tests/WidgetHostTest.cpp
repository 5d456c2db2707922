/*
 * Tests the widget host and its window over real files in a temporary folder, with clock, zone,
 * languages and app launcher supplied by the test. HostFixture holds these, and its store() writes
 * the snapshot that the app would leave. Most tests prepare the files and the clock, build a host
 * and a window on it, change something, then look at the host's entry, the drawn texts or the
 * recorded launch. File changes and timers arrive only while the event loop turns, so such tests
 * wait, while recheckClock() and systemChanged() act at once. Two further tests cover a second
 * start, once within this process and once with real programs.
 */
#include "DesktopWidgetView.h"
#include "WidgetHost.h"
#include "Foundation/SingleInstance.h"
#include "testing/TestWaits.h"

#include "Kit/ThemeColors.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <Platform/Defaults.h>

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QPainter>
#include <QProcess>
#include <QSettings>
#include <QSignalSpy>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <functional>
#include <filesystem>
#include <vector>

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::Region;
using VeltraneUI::WidgetSize;
using VeltraneUI::WidgetSnapshot;
using VeltraneWidgets::DesktopWidgetView;
using VeltraneWidgets::WidgetHost;

// 2026-03-20 10:00 UTC.
constexpr std::int64_t hostMorning = 1'774'000'800;

struct LaunchRecord {
    QString program;
    QStringList arguments;
    int count = 0;
};

// A widget over files in a temporary folder, with its own clock and a stand-in for the app.
struct HostFixture {
    QTemporaryDir folder;
    std::filesystem::path suiteFile;
    std::filesystem::path appSettingsFile;
    // The host reads this through the lambda in setup(), so an assignment moves its time at once.
    // The host acts on it only when its timer fires or when recheckClock() or systemChanged() is
    // called.
    std::int64_t clock = hostMorning;
    LaunchRecord launched;

    // Only works out the paths. Neither folder is created here, and the cases of a missing file
    // and of the app's first run depend on that.
    HostFixture()
    {
        const std::filesystem::path root = folder.path().toStdString();
        suiteFile = root / "share" / "veltrane" / "group.defaults.json";
        appSettingsFile = root / "config" / "veltrane" / "defaults.json";
    }

    // Builds a fresh setup over the same paths on each call, so two hosts made one after the other
    // share their files as two runs of the program would. The clock and launcher lambdas hold this
    // fixture's address: it must outlive each host and stay where it is.
    WidgetHost::Setup setup()
    {
        WidgetHost::Setup setup;
        setup.suiteFile = suiteFile;
        setup.settingsFile = appSettingsFile.parent_path() / "widget.json";
        setup.appSettingsFile = appSettingsFile;
        setup.clock = [this] { return clock; };
        setup.deviceZone = [] { return std::make_shared<CalendarCore::FixedOffsetTimeZone>(0); };
        setup.preferredLanguages = [] { return std::vector<std::string>{"ja-JP"}; };
        setup.appProgram = QStringLiteral("/opt/stand-in/veltrane");
        setup.launcher = [this](const QString& program, const QStringList& arguments) {
            // The right side is built before the assignment, so the old count is read, raised by
            // one and stored with the new program and arguments.
            launched = {program, arguments, launched.count + 1};
            return true;
        };
        // Keeps the real desktop's events out of the tests; they call systemChanged() themselves
        // at the moment they need it.
        setup.watchSystemEvents = false;
        return setup;
    }

    // Writes the snapshot under the suite's key through a Defaults object that lives only for this
    // statement, so the host has to find the change in the file. setData() gives a value that
    // tests true on failure, hence ASSERT_FALSE. A failed assertion leaves only this method, and
    // the calling test goes on.
    void store(const WidgetSnapshot& snapshot)
    {
        const std::string text = snapshot.encoded();
        ASSERT_FALSE(Platform::Defaults(suiteFile).setData(WidgetSnapshot::defaultsKey,
                                                           Platform::Defaults::Data(text.begin(), text.end())));
    }
};

// The snapshot's zone is Shanghai while the fixture's device zone is UTC, so the two can be told
// apart: at the starting clock it is 18:00 in one and 10:00 in the other. The shown date follows
// the first, and whether an event is still ahead follows the second.
WidgetSnapshot hostSnapshot(Language language, std::vector<WidgetSnapshot::UpcomingEvent> upcoming = {})
{
    return WidgetSnapshot::make(language, Region::mainland, "system", "Asia/Shanghai", {}, true, std::move(upcoming),
                                0);
}

// Each case leaves the suite in another unreadable state, and all must end the same way: language
// from the preferred list (ja-JP gives "ja"), today's date from the clock, and a window that still
// draws the day.
TEST(WidgetHost, showsTheFallbackWhenNoSnapshotCanBeRead)
{
    struct UnreadableCase {
        const char* name;
        std::function<void(HostFixture&)> prepare;
    };
    const UnreadableCase cases[] = {
        {"noFile", [](HostFixture&) {}},
        {"notJson",
         [](HostFixture& f) {
             std::filesystem::create_directories(f.suiteFile.parent_path());
             QFile file(QString::fromStdString(f.suiteFile.string()));
             ASSERT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("{not json");
         }},
        {"olderFormat",
         [](HostFixture& f) {
             const std::string text = R"({"language":"en","region":"overseas"})";
             ASSERT_FALSE(Platform::Defaults(f.suiteFile).setData(WidgetSnapshot::defaultsKey,
                                                                  Platform::Defaults::Data(text.begin(), text.end())));
         }},
        {"oversized",
         [](HostFixture& f) {
             // The title alone is as long as the size limit, so the file with the rest of the
             // snapshot around it is sure to exceed it.
             f.store(hostSnapshot(Language::en,
                                  {WidgetSnapshot::UpcomingEvent{std::string(WidgetHost::maxFileBytes, 'x'), "2026-03-20", 600, false}}));
         }},
        {"aFolderInItsPlace", [](HostFixture& f) { std::filesystem::create_directories(f.suiteFile); }},
    };
    for (const UnreadableCase& c : cases) {
        SCOPED_TRACE(c.name);
        HostFixture f;
        c.prepare(f);
        // Without a file the default time stands in. Should the host create the file, its real
        // write time would differ from that default and the check below would fail too.
        const auto before = std::filesystem::exists(f.suiteFile) ? std::filesystem::last_write_time(f.suiteFile)
                                                                 : std::filesystem::file_time_type{};
        WidgetHost host(f.setup());
        EXPECT_FALSE(host.snapshotStored());
        EXPECT_EQ(host.snapshot().language, "ja");
        // An assertion rather than an expectation, because the next line dereferences the day.
        ASSERT_TRUE(host.entry().day);
        EXPECT_EQ(host.entry().day->date, (CivilDate{2026, 3, 20}));
        EXPECT_EQ(host.timeline().size(), 3u);
        // The widget never writes the suite.
        if (std::filesystem::exists(f.suiteFile)) {
            EXPECT_EQ(std::filesystem::last_write_time(f.suiteFile), before);
        }
        DesktopWidgetView window(host, QString());
        // Grabbing paints the widget without showing it, so the texts read next come from a real
        // paint.
        window.grab();
        EXPECT_TRUE(window.dayView().drawnTexts().contains(QStringLiteral("20")));
    }
}

TEST(WidgetHost, rewritingTheSnapshotUpdatesTheRunningWidget)
{
    HostFixture f;
    // 900 minutes is 15:00. It is already 18:00 in Shanghai, but 10:00 on the device, so the event
    // still counts as upcoming.
    f.store(hostSnapshot(Language::en, {{"Dentist", "2026-03-20", 900, false}}));
    WidgetHost host(f.setup());
    DesktopWidgetView window(host, QString());
    window.grab();
    ASSERT_TRUE(host.snapshotStored());
    ASSERT_EQ(host.entry().day->upcoming.size(), 1u);
    EXPECT_EQ(host.entry().day->upcoming[0].title, "Dentist");

    // The app replaces the file by rename, as every write of the suite does.
    QSignalSpy changed(&host, &WidgetHost::changed);
    f.store(hostSnapshot(Language::zhHans, {{"牙医", "2026-03-21", 540, false}}));
    // The notice of the changed file is delivered by the event loop, which qWaitFor() keeps
    // turning until the new language shows or the limit passes.
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.snapshot().language == "zh-Hans"; }, VeltraneTesting::answerLimitMs));
    // At least one, not exactly one: the test does not fix how many notices a single replacement
    // of the file brings.
    EXPECT_GE(changed.count(), 1);
    ASSERT_EQ(host.entry().day->upcoming.size(), 1u);
    EXPECT_EQ(host.entry().day->upcoming[0].title, "牙医");
    // 540 minutes is 09:00, and the 21st is the day after the fixture's date, so the word for
    // tomorrow takes the place of the date.
    EXPECT_EQ(host.entry().day->upcoming[0].when, "明天 09:00");
    EXPECT_EQ(window.context().language(), Language::zhHans);
    window.grab();
    EXPECT_TRUE(window.dayView().drawnTexts().contains(QStringLiteral("3月 \u00B7 周五")));
}

TEST(WidgetHost, seesTheSuiteFolderAppearOnTheAppsFirstRun)
{
    HostFixture f;
    // Built while neither the suite file nor its folder exists, so the host must notice the folder
    // being made as well as the file in it.
    WidgetHost host(f.setup());
    EXPECT_FALSE(host.snapshotStored());
    f.store(hostSnapshot(Language::ko));
    ASSERT_TRUE(QTest::qWaitFor([&] { return host.snapshotStored(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(host.snapshot().language, "ko");
}

TEST(WidgetHost, followsTheClockAcrossMidnightAndAfterItWasSet)
{
    HostFixture f;
    f.store(hostSnapshot(Language::en));
    // 23:59:59 in Shanghai.
    f.clock = 1'774'022'399;
    WidgetHost host(f.setup());
    EXPECT_EQ(host.entry().day->date, (CivilDate{2026, 3, 20}));
    // Midnight in Shanghai, one second after the clock above: the next check falls where the shown
    // date changes, although it is only 16:00 on the device.
    EXPECT_EQ(host.nextCheck(), 1'774'022'400);
    QSignalSpy changed(&host, &WidgetHost::changed);
    // Moved before the event loop turns again, so that the timer's handler already reads the new
    // day. With the old value it would still find the 20th.
    f.clock = 1'774'022'400;
    // The timer fires a second after; the test clock is already there.
    ASSERT_TRUE(changed.wait(VeltraneTesting::answerLimitMs));
    EXPECT_EQ(host.entry().day->date, (CivilDate{2026, 3, 21}));

    // The clock is set back a day: the timeline is built afresh from the new time.
    f.clock = 1'773'936'000;
    // The pending timer was set for the earlier time and cannot tell that the clock went
    // backwards, so the host is told directly. The new time is exactly 86,400 seconds before the
    // last one, midnight at the start of the 20th in Shanghai.
    host.recheckClock();
    EXPECT_EQ(host.entry().day->date, (CivilDate{2026, 3, 20}));
    EXPECT_EQ(host.timeline().front().instant, 1'773'936'000);
}

TEST(WidgetHost, looksAtTheClockAgainAfterASuspendOrAZoneChange)
{
    HostFixture f;
    f.store(hostSnapshot(Language::en, {{"Call", "2026-03-22", 600, false}}));
    auto deviceZone = std::make_shared<CalendarCore::FixedOffsetTimeZone>(0);
    WidgetHost::Setup setup = f.setup();
    // Captured by reference, so that assigning another zone to the local variable later changes
    // what the host gets at its next call. The variable is declared before the host and therefore
    // outlives it.
    setup.deviceZone = [&deviceZone] { return deviceZone; };
    WidgetHost host(setup);
    // Two days ahead there is no word such as "Today", so the date itself is shown.
    EXPECT_EQ(host.entry().day->upcoming[0].when, "3/22 10:00");

    // Asleep for two days and a half: no timer has fired, the machine wakes on the 22nd at 11:00 UTC.
    f.clock = 1'774'177'200;
    QSignalSpy changed(&host, &WidgetHost::changed);
    host.systemChanged();
    // Counted straight after the call with no turn of the event loop between, so the signal must
    // come from within systemChanged(), and once only.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(host.entry().day->date, (CivilDate{2026, 3, 22}));
    EXPECT_EQ(host.entry().instant, 1'774'177'200);
    // 19:00 in Shanghai; on the device (UTC) the 10:00 call has begun.
    EXPECT_TRUE(host.entry().day->upcoming.empty());

    // The desktop moves to a zone where it is still 09:00: the call is ahead again.
    deviceZone = std::make_shared<CalendarCore::FixedOffsetTimeZone>(-2 * 3600);
    // 11:00 UTC is 09:00 at two hours behind, an hour before the call. The clock has not moved:
    // the zone alone brings the event back.
    host.systemChanged();
    ASSERT_EQ(host.entry().day->upcoming.size(), 1u);
    EXPECT_EQ(host.entry().day->upcoming[0].when, "Today 10:00");
}

TEST(WidgetHost, aClickStartsTheAppOnTheShownDay)
{
    HostFixture f;
    f.store(hostSnapshot(Language::en));
    WidgetHost host(f.setup());
    DesktopWidgetView window(host, QString());
    window.show();
    // Sent straight to the window, at a point inside even the 170 by 170 size.
    QTest::mouseClick(&window, Qt::LeftButton, {}, QPoint(40, 40));
    EXPECT_EQ(f.launched.count, 1);
    EXPECT_EQ(f.launched.program, QStringLiteral("/opt/stand-in/veltrane"));
    // By the usual command line convention "--" ends the options, so the link after it is taken as
    // a plain argument. The date in the link is that of the shown entry.
    EXPECT_EQ(f.launched.arguments, (QStringList{QStringLiteral("--"), QStringLiteral("veltrane://day/2026-03-20")}));

    // Without a day (past the almanac's years) the app opens as it is.
    f.clock = 4'134'067'200;   // 2101-01-02
    host.recheckClock();
    EXPECT_FALSE(host.entry().day);
    QMenu* menu = window.buildMenu();
    // Actions are looked up by object name because their labels change with the snapshot's
    // language.
    QAction* open = menu->findChild<QAction*>("openApp");
    ASSERT_TRUE(open);
    EXPECT_EQ(open->text(), QStringLiteral("Open Veltrane"));
    open->trigger();
    EXPECT_EQ(f.launched.count, 2);
    // With no day there is no link to pass, so the argument list is empty, without even the "--".
    EXPECT_TRUE(f.launched.arguments.isEmpty());
    EXPECT_EQ(window.toolTip(), QStringLiteral("Open Veltrane"));

    // A program that cannot be started is said so; nothing else happens.
    WidgetHost::Setup missing = f.setup();
    // No launcher is given, and the program path below points at nothing in the temporary folder,
    // so openApp() has to answer false.
    missing.launcher = {};
    missing.appProgram = f.folder.filePath(QStringLiteral("no-such-program"));
    WidgetHost failing(missing);
    EXPECT_FALSE(failing.openApp());
    // This window belongs to the first host, whose clock is still in 2101. The new grab repaints
    // it, and the message must be the only text drawn.
    window.grab();
    EXPECT_EQ(window.dayView().drawnTexts(), QStringList{QStringLiteral("Out of range")});
}

TEST(WidgetHost, remembersTheSizeChosenFromTheMenu)
{
    HostFixture f;
    f.store(hostSnapshot(Language::ja));
    {
        // The first host and window live only in this block. Both are gone before the next host is
        // built, so the size can reach it only through the settings file.
        WidgetHost host(f.setup());
        DesktopWidgetView window(host, QString());
        EXPECT_EQ(window.size(), QSize(170, 170));
        QMenu* menu = window.buildMenu();
        QAction* large = menu->findChild<QAction*>("size-large");
        ASSERT_TRUE(large);
        EXPECT_EQ(large->text(), QStringLiteral("大"));
        large->trigger();
        // The window takes the new size within the trigger itself; no turn of the event loop is
        // needed.
        EXPECT_EQ(window.size(), QSize(364, 382));
    }
    WidgetHost again(f.setup());
    EXPECT_EQ(again.size(), WidgetSize::large);
    DesktopWidgetView window(again, QString());
    EXPECT_EQ(window.size(), QSize(364, 382));
}

TEST(WidgetHost, turnsTheStartAtLoginOnAndOff)
{
    HostFixture f;
    WidgetHost host(f.setup());
    // The autostart folder does not exist yet, so switching the start on has to create it along
    // with the file.
    const QString entry = f.folder.filePath(QStringLiteral("autostart/veltrane-widget.desktop"));
    DesktopWidgetView window(host, entry);
    window.buildMenu()->findChild<QAction*>("startAtLogin")->trigger();
    ASSERT_TRUE(QFile::exists(entry));
    QFile file(entry);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("Exec=\"")));
    // The menu is asked for again after each change, so the tick is checked against the present
    // state and not against the one the first menu was built with.
    EXPECT_TRUE(window.buildMenu()->findChild<QAction*>("startAtLogin")->isChecked());
    window.buildMenu()->findChild<QAction*>("startAtLogin")->trigger();
    EXPECT_FALSE(QFile::exists(entry));
    // section() counts from zero, so this is the fifth line, the one with Exec. The desktop entry
    // format needs two layers of escaping: "$" inside quotes takes a backslash, which is itself
    // doubled in the file, and "%" is doubled because a single one starts a field code. So $x%
    // becomes \\$x%% in the file.
    EXPECT_EQ(DesktopWidgetView::autostartEntry(QStringLiteral("/opt/a b/$x%")).section('\n', 4, 4),
              QStringLiteral("Exec=\"/opt/a b/\\\\$x%%\""));
}

TEST(WidgetHost, installsAnIconAndEntriesTheDesktopCanRead)
{
    QSvgRenderer icon(QStringLiteral(VELTRANE_WIDGET_DATA_DIR "/veltrane.svg"));
    ASSERT_TRUE(icon.isValid());
    // A format with alpha, cleared first because a new QImage holds undefined pixels; the corner
    // check below relies on untouched pixels being transparent.
    QImage image(128, 128, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    icon.render(&painter);
    // Ends painting before the image is read and saved.
    painter.end();
    EXPECT_GT(image.pixelColor(64, 30).alpha(), 0);   // the binding
    EXPECT_EQ(image.pixelColor(2, 2).alpha(), 0);      // a rounded corner
    ASSERT_TRUE(image.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/WidgetIcon.png")));

    for (const char* name : {"veltrane-widget.desktop", "veltrane-widget-autostart.desktop.in"}) {
        SCOPED_TRACE(name);
        // Desktop entries have the group and key layout of INI files, so QSettings can read them,
        // the template included.
        QSettings entry(QStringLiteral(VELTRANE_WIDGET_DATA_DIR "/") + QString::fromUtf8(name), QSettings::IniFormat);
        entry.beginGroup(QStringLiteral("Desktop Entry"));
        EXPECT_EQ(entry.value(QStringLiteral("Type")).toString(), QStringLiteral("Application"));
        EXPECT_EQ(entry.value(QStringLiteral("Icon")).toString(), QStringLiteral("veltrane"));
        // Only the end is compared, which leaves room for a folder in front of the program's name.
        EXPECT_TRUE(entry.value(QStringLiteral("Exec")).toString().endsWith(QStringLiteral("veltrane-widget")));
    }
}

// The widget in its three sizes, in Simplified Chinese and Japanese, light and dark, for a person to
// look at in build/test-output/.
TEST(WidgetHost, rendersEverySizeInBothLooks)
{
    const std::vector<WidgetSnapshot::UpcomingEvent> events{{"项目评审", "2026-03-20", 900, false},
                                                             {"Flight to Osaka", "2026-03-22", 0, true}};
    const std::vector<VeltraneUI::Countdown::Target> pinned{
        VeltraneUI::Countdown::Target::make("生日", {2026, 3, 28}, VeltraneUI::Countdown::Target::Kind::reminder)};
    struct RenderCase {
        Language language;
        Region region;
        const char* appearance;
    };
    // Five looks in three sizes give fifteen pictures, each under a file name of its own made from
    // size, language and appearance.
    const RenderCase cases[] = {{Language::zhHans, Region::mainland, "light"}, {Language::zhHans, Region::mainland, "dark"},
                                {Language::ja, Region::japan, "light"},        {Language::ja, Region::japan, "dark"},
                                // English words are long: the full rows wrap.
                                {Language::en, Region::overseas, "light"}};
    for (const RenderCase& c : cases) {
        HostFixture f;
        f.store(WidgetSnapshot::make(c.language, c.region, "system", "Asia/Shanghai", pinned, true, events, 0));
        // The appearance comes from the app's own settings file, not from the snapshot, and is
        // saved before the host is built so that the first picture already has it.
        VeltraneUI::AppPreferences prefs;
        prefs.appearanceMode = std::string_view(c.appearance) == "dark" ? VeltraneUI::AppPreferences::AppearanceMode::dark
                                                                        : VeltraneUI::AppPreferences::AppearanceMode::light;
        Platform::Defaults appSettings(f.appSettingsFile);
        ASSERT_FALSE(prefs.save(appSettings));
        WidgetHost host(f.setup());
        EXPECT_EQ(host.appearanceMode(), prefs.appearanceMode);
        DesktopWidgetView window(host, QString());
        for (const WidgetSize size : {WidgetSize::small, WidgetSize::medium, WidgetSize::large}) {
            // The same window is kept for all three sizes and follows the host, so each later grab
            // also tests a change of size.
            host.setSize(size);
            const QString name = QStringLiteral("Widget-%1-%2-%3.png")
                                     .arg(QString::fromUtf8(VeltraneUI::rawValue(size).data()),
                                          QString::fromUtf8(VeltraneUI::rawValue(c.language).data()),
                                          QString::fromUtf8(c.appearance));
            const QImage image = window.grab().toImage();
            ASSERT_TRUE(image.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + name));
            EXPECT_FALSE(window.dayView().drawnTexts().isEmpty());
            // A point four pixels above the bottom edge, in the middle, stands for the background.
            // It must stay free of text, or the lightness compared with 128 would be that of a
            // letter.
            const QColor middle = image.pixelColor(image.width() / 2, image.height() - 4);
            EXPECT_EQ(middle.lightness() < 128, std::string_view(c.appearance) == "dark") << name.toStdString();
        }
    }
}

} // namespace

namespace {

TEST(WidgetHost, closeWidgetEndsTheProgram)
{
    HostFixture f;
    WidgetHost host(f.setup());
    DesktopWidgetView window(host, QString());
    window.show();
    bool gaveUp = false;
    // Queued before exec(), which blocks: a timer of zero fires on the loop's first turn, so the
    // menu action runs inside the running program as a user's click would.
    QTimer::singleShot(0, &window, [&window] { window.buildMenu()->findChild<QAction*>("closeWidget")->trigger(); });
    QTimer::singleShot(120'000, qApp, [&gaveUp] {
        gaveUp = true;
        QCoreApplication::exit(1);
    });
    EXPECT_EQ(QCoreApplication::exec(), 0);
    EXPECT_FALSE(gaveUp) << "the closed widget left its program running";
    EXPECT_FALSE(window.isVisible());
}

// A later start of the widget brings the running one forward, as the app's own second start does:
// shown again when minimized, raised and active, above the others until the focus goes elsewhere.
TEST(WidgetHost, aSecondStartBringsTheRunningWidgetForward)
{
    HostFixture f;
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    // Rights for the owner alone, as a user's runtime directory has.
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    const QString socket = QDir(runtime.path()).filePath(QStringLiteral("veltrane-widget.socket"));
    VeltraneUI::SingleInstance running(socket);
    ASSERT_EQ(running.start({}), VeltraneUI::SingleInstance::Role::primary);

    WidgetHost host(f.setup());
    DesktopWidgetView window(host, QString());
    window.followInstance(running);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    // A second window to hold the focus, without which the widget's coming forward could not be
    // observed.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    struct Case {
        const char* name;
        std::function<void()> before;
    };
    // The cases run in turn on the same window. Each round ends with the other window active and
    // the widget below it, which is where the next one starts.
    const Case cases[] = {
        {"behind another window", [] {}},
        {"minimized", [&window] { window.showMinimized(); }},
        {"hidden", [&window] { window.hide(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.before();
        // Minimizing or hiding the widget can move the focus, so the other window is made active
        // again before the later start.
        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, VeltraneTesting::answerLimitMs));
        // Made anew in each round and gone at its end, while the first instance keeps the socket
        // throughout. The hand-over is answered at once; the window comes forward while the wait
        // below turns the event loop.
        VeltraneUI::SingleInstance later(socket);
        EXPECT_EQ(later.start({}), VeltraneUI::SingleInstance::Role::handedOver);
        EXPECT_TRUE(QTest::qWaitFor([&] { return window.isActiveWindow(); }, VeltraneTesting::answerLimitMs));
        EXPECT_TRUE(window.isVisible());
        EXPECT_FALSE(window.isMinimized());
        // windowHandle() is null until the native window exists, so it is checked before its flags
        // are read.
        ASSERT_TRUE(window.windowHandle());
        EXPECT_FALSE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint));

        other.activateWindow();
        ASSERT_TRUE(QTest::qWaitFor([&] { return other.isActiveWindow(); }, VeltraneTesting::answerLimitMs));
        EXPECT_TRUE(window.windowHandle()->flags().testFlag(Qt::WindowStaysOnBottomHint)) << "below the others again";
    }
}

// The real program, twice, on the offscreen platform: the second start leaves at once, and the
// first stays the only widget.
TEST(WidgetHost, aSecondWidgetProgramLeavesTheFirstAlone)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    const QString runtime = home.filePath(QStringLiteral("runtime"));
    ASSERT_TRUE(QDir().mkpath(runtime));
    ASSERT_TRUE(QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The rest of the environment is inherited, but everything that would reach the user's desktop
    // is redirected: no screen, a home and folders of its own, and bus addresses where nothing
    // listens.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    environment.insert(QStringLiteral("HOME"), home.path());
    for (const char* folder : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        environment.insert(QString::fromLatin1(folder), home.filePath(QString::fromLatin1(folder)));
    environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));
    environment.insert(QStringLiteral("DBUS_SYSTEM_BUS_ADDRESS"), QStringLiteral("unix:path=") + home.filePath(QStringLiteral("no-bus")));

    QProcess first;
    first.setProcessEnvironment(environment);
    first.start(QStringLiteral(VELTRANE_WIDGET_PROGRAM), QStringList{});
    ASSERT_TRUE(first.waitForStarted(VeltraneTesting::answerLimitMs));
    const QString socket = QDir(runtime).filePath(QStringLiteral("veltrane-widget.socket"));
    // The second program may start only once the first holds the socket, or either could become
    // the primary one. The wait also ends if the first program stops, so a failed start does not
    // cost the whole limit.
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(socket) || first.state() == QProcess::NotRunning; }, 2 * VeltraneTesting::answerLimitMs));

    QProcess second;
    second.setProcessEnvironment(environment);
    second.start(QStringLiteral(VELTRANE_WIDGET_PROGRAM), QStringList{});
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.state() == QProcess::NotRunning; }, 2 * VeltraneTesting::answerLimitMs))
        << "a second widget kept running";
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    // main() returns 0 when the running widget has taken over or is busy.
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    // Asks the first program to end and kills it only if it does not. Both processes are waited
    // for before the temporary folder they use is removed.
    first.terminate();
    if (!first.waitForFinished(VeltraneTesting::answerLimitMs))
        first.kill();
    second.kill();
    second.waitForFinished(VeltraneTesting::answerLimitMs);
}

} // namespace

namespace {

// In the dark look the widget's own menu is dark too, its rows readable on it.
TEST(WidgetHost, theMenuTakesTheWidgetsLook)
{
    for (const auto mode : {VeltraneUI::AppPreferences::AppearanceMode::light, VeltraneUI::AppPreferences::AppearanceMode::dark}) {
        const bool dark = mode == VeltraneUI::AppPreferences::AppearanceMode::dark;
        SCOPED_TRACE(dark ? "dark" : "light");
        HostFixture f;
        VeltraneUI::AppPreferences prefs;
        prefs.appearanceMode = mode;
        Platform::Defaults appSettings(f.appSettingsFile);
        ASSERT_FALSE(prefs.save(appSettings));
        WidgetHost host(f.setup());
        DesktopWidgetView window(host, QString());
        window.show();
        QMenu* menu = window.buildMenu();
        // popup() returns at once, where exec() would block until the menu closes. The events
        // processed next let it appear before it is grabbed.
        menu->popup(window.mapToGlobal(QPoint(10, 10)));
        QApplication::processEvents();
        const QImage picture = menu->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor face = picture.pixelColor(picture.width() / 2, picture.height() - 3);
        EXPECT_EQ(face.lightness() < 128, dark) << face.name().toStdString();
        QAction* open = menu->findChild<QAction*>("openApp");
        ASSERT_NE(open, nullptr);
        const QRect row = menu->actionGeometry(open);
        // 1.0 is the contrast of a colour with itself, the lowest possible. The best pixel of the
        // row is sought, not an average, since most pixels are bare background and the edges of
        // letters are blended; only the core of a stroke has the text's full colour.
        double best = 1.0;
        for (int y = row.top(); y <= row.bottom(); ++y)
            for (int x = row.left(); x <= row.right(); ++x)
                best = std::max(best, VeltraneUI::ThemeColors::contrast(picture.pixelColor(x, y), face));
        EXPECT_GE(best, 4.5) << "the row's text on the menu's face";
        menu->close();
    }
}

} // namespace

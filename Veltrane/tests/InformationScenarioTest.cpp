// The information pages through the real window: More > Privacy opens the privacy centre, whose rows
// open the local data inventory (counted by the stores over the profile's real files) and the licences; an explanation
// sheet's "Sources" link opens the source page. And every library the built program links is credited.
#include "support/ScenarioWindow.h"

#include "Foundation/SiteLinks.h"
#include "Information/OpenSourceLicences.h"
#include "Information/PrivacyCopy.h"
#include "testing/TestWaits.h"

#include <QClipboard>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

#include <fstream>
#include <set>

namespace {

// Points the data and settings folders at `root` while it lives, as a user's profile would.
struct ProfileFolders {
    QByteArray data = qgetenv("XDG_DATA_HOME");
    QByteArray config = qgetenv("XDG_CONFIG_HOME");

    explicit ProfileFolders(const std::filesystem::path& root)
    {
        qputenv("XDG_DATA_HOME", QByteArray::fromStdString((root / "data").string()));
        qputenv("XDG_CONFIG_HOME", QByteArray::fromStdString((root / "config").string()));
    }
    ~ProfileFolders()
    {
        for (const auto& [name, value] : {std::pair{"XDG_DATA_HOME", data}, std::pair{"XDG_CONFIG_HOME", config}}) {
            if (value.isNull())
                qunsetenv(name);
            else
                qputenv(name, value);
        }
    }
};

QWidget* pushedPage(const ScenarioWindow& app, RootTab tab, const char* name)
{
    QWidget* top = app.topOf(tab);
    return top ? top->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

QString rowValue(const QWidget* page, const char* row)
{
    const auto* holder = page ? page->findChild<QWidget*>(QString::fromLatin1(row)) : nullptr;
    const auto* value = holder ? holder->findChild<QLabel*>(QStringLiteral("value")) : nullptr;
    return value ? value->text() : QStringLiteral("<none>");
}

TEST(InformationScenario, morePrivacyOpensTheCentreAndItsPages)
{
    QTemporaryDir profile;
    ASSERT_TRUE(profile.isValid());
    const std::filesystem::path root = profile.path().toStdString();
    // The window's stores read the records of "app/records", the folder the inventory lists as the
    // profile's data folder.
    const std::filesystem::path records = root / "app" / "records";
    std::filesystem::create_directories(records);
    std::filesystem::create_directories(root / "data");
    std::filesystem::create_directory_symlink(records, root / "data" / "veltrane");
    // A later program's events: two records the event store does not read.
    std::ofstream(records / "events.json")
        << R"({"format":"veltrane.events","version":99,"records":[{"id":"1"},{"id":"2"}]})";
    std::ofstream(records / "reminders.json") << "not json";
    ProfileFolders folders(root);

    ScenarioWindow app({}, QString::fromStdString((root / "app").string()));
    app.openSection(RootTab::more);
    scenarioClick(scenarioChild<QAbstractButton>(app.topOf(RootTab::more), "row-privacy"));
    QWidget* centre = pushedPage(app, RootTab::more, "privacyCentrePage");
    ASSERT_NE(centre, nullptr);
    EXPECT_TRUE(centre->isVisible());
    EXPECT_EQ(rowValue(centre, "calendarState"), "Not requested");

    scenarioClick(scenarioChild<QAbstractButton>(centre, "dataInventory"));
    QWidget* inventory = pushedPage(app, RootTab::more, "localDataInventoryPage");
    ASSERT_NE(inventory, nullptr);
    EXPECT_EQ(rowValue(inventory, "events"), "Cannot read right now");
    EXPECT_EQ(rowValue(inventory, "reminders"), "Cannot read right now");
    EXPECT_EQ(rowValue(inventory, "savedCities"), "0 items");
    EXPECT_EQ(rowValue(inventory, "file:cities.json"), "Not created yet");

    scenarioClick(scenarioChild<QAbstractButton>(app.topOf(RootTab::more), "back"));
    centre = pushedPage(app, RootTab::more, "privacyCentrePage");
    ASSERT_NE(centre, nullptr);
    scenarioClick(scenarioChild<QAbstractButton>(centre, "licences"));
    QWidget* licences = pushedPage(app, RootTab::more, "openSourceLicencesPage");
    ASSERT_NE(licences, nullptr);
    EXPECT_NE(licences->findChild<QWidget*>("qt6:fullText"), nullptr);
    const QImage shot = app.window->grab().toImage();
    EXPECT_TRUE(shot.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/InformationScenario-licences.png")));
}

TEST(InformationScenario, anExplanationSheetsSourcesLinkOpensTheSourcePage)
{
    ScenarioWindow app;
    app.root().push(Veltrane::Push::page(Veltrane::Push::Page::fullSpirits));
    QApplication::processEvents();
    QWidget* spirits = app.topOf(RootTab::calendar);
    ASSERT_NE(spirits, nullptr);
    auto* footer = scenarioChild<QAbstractButton>(spirits, "footerSources");
    ASSERT_NE(footer, nullptr);
    EXPECT_TRUE(footer->isVisible());
    scenarioClick(footer);
    QWidget* source = pushedPage(app, RootTab::calendar, "sourcePage");
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isVisible());
    EXPECT_TRUE(scenarioChild<QLabel>(source, "observatoryNote")->text().contains("73,049"));
}

// A desktop that names no browser: its xdg-mime knows no program for web links and no BROWSER is
// set, so nothing is started, while this lives.
struct NoBrowserDesktop {
    QTemporaryDir bin;
    QByteArray path = qgetenv("PATH");
    QByteArray browser = qgetenv("BROWSER");

    NoBrowserDesktop()
    {
        EXPECT_TRUE(bin.isValid());
        QFile mime(bin.filePath(QStringLiteral("xdg-mime")));
        EXPECT_TRUE(mime.open(QIODevice::WriteOnly));
        mime.write("#!/bin/sh\nexit 0\n");
        mime.close();
        mime.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", bin.path().toUtf8() + ':' + path);
        qunsetenv("BROWSER");
    }
    ~NoBrowserDesktop()
    {
        qputenv("PATH", path);
        if (!browser.isNull())
            qputenv("BROWSER", browser);
    }
};

// Without a browser, the privacy centre's web links offer their address to copy; Escape closes the notice.
TEST(InformationScenario, aWebLinkNoBrowserOpensOffersItsAddress)
{
    NoBrowserDesktop desktop;
    ScenarioWindow app;
    app.openSection(RootTab::more);
    scenarioClick(scenarioChild<QAbstractButton>(app.topOf(RootTab::more), "row-privacy"));
    struct LinkCase {
        const char* row;
        VeltraneUI::SiteLinks::Page page;
    };
    for (const LinkCase& c : {LinkCase{"privacyPolicy", VeltraneUI::SiteLinks::Page::privacy},
                              LinkCase{"accessibilityStatement", VeltraneUI::SiteLinks::Page::accessibility}}) {
        SCOPED_TRACE(c.row);
        const auto openLink = [&]() -> QMessageBox* {
            QWidget* centre = pushedPage(app, RootTab::more, "privacyCentrePage");
            EXPECT_NE(centre, nullptr);
            if (centre == nullptr)
                return nullptr;
            scenarioClick(scenarioChild<QAbstractButton>(centre, c.row));
            QMessageBox* notice = nullptr;
            (void)QTest::qWaitFor([&] { return (notice = scenarioDialog(*app.window, "linkFallback")) != nullptr; },
                                  VeltraneTesting::answerLimitMs);
            return notice;
        };
        const QString address = QString::fromStdString(VeltraneUI::SiteLinks::url(c.page, VeltraneUI::Language::en));
        QMessageBox* notice = openLink();
        ASSERT_NE(notice, nullptr) << "no word that the link did not open";
        EXPECT_EQ(notice->text(), address);
        EXPECT_EQ(notice->informativeText().toStdString(), std::string(VeltraneUI::PrivacyCopy::noBrowser(VeltraneUI::Language::en)));
        QTest::keyClick(notice, Qt::Key_Escape);
        QApplication::processEvents();
        EXPECT_EQ(scenarioDialog(*app.window, "linkFallback"), nullptr) << "Escape leaves the notice up";
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

        notice = openLink();
        ASSERT_NE(notice, nullptr);
        QApplication::clipboard()->clear();
        scenarioClick(scenarioChild<QPushButton>(notice, "copyAddress"));
        EXPECT_EQ(QApplication::clipboard()->text(), address);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// The libraries the built program names as its own dependencies (its dynamic section's NEEDED
// entries), less the C and C++ runtime, each have an entry on the licences page. A checking build (the
// sanitizers) also names the sanitizers' runtimes and, linking without dropping unused libraries, the
// OpenGL dispatch libraries of Qt Gui's link interface; the shipped program names neither.
TEST(LinkedLibraries, everyLinkedLibraryIsCredited)
{
    QProcess objdump;
    objdump.start(QStringLiteral("objdump"), {QStringLiteral("-p"), QStringLiteral(VELTRANE_APP_PROGRAM)});
    ASSERT_TRUE(objdump.waitForFinished(VeltraneTesting::answerLimitMs));
    ASSERT_EQ(objdump.exitCode(), 0) << objdump.readAllStandardError().toStdString();
    const QString output = QString::fromUtf8(objdump.readAllStandardOutput());
    const QRegularExpression needed(QStringLiteral(R"(NEEDED\s+(\S+))"));
    const std::set<QString> runtime{"libc.so.6", "libm.so.6", "libstdc++.so.6", "libgcc_s.so.1", "libpthread.so.0",
                                    "libdl.so.2", "librt.so.1"};
    std::set<std::string> ids;
    for (const auto& entry : VeltraneUI::OpenSourceLicences::entries())
        ids.insert(entry.id);
    int libraries = 0;
    for (auto match = needed.globalMatch(output); match.hasNext();) {
        const QString library = match.next().captured(1);
        if (runtime.contains(library) || library.startsWith(QStringLiteral("ld-linux"))
            || library.startsWith(QStringLiteral("libasan.")) || library.startsWith(QStringLiteral("libubsan."))
            || library.startsWith(QStringLiteral("libtsan.")) || library == QStringLiteral("libGLX.so.0")
            || library == QStringLiteral("libOpenGL.so.0"))
            continue;
        ++libraries;
        const auto id = VeltraneUI::OpenSourceLicences::entryForLibrary(library.toStdString());
        ASSERT_TRUE(id.has_value()) << library.toStdString() << " has no licences entry";
        EXPECT_TRUE(ids.contains(std::string(*id))) << library.toStdString();
    }
    EXPECT_GE(libraries, 5);
}

} // namespace

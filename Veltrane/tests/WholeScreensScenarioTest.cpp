// Whole-window stories of screens that were dead ends or spoke the wrong words: the More section's
// entries, the settings that change what the day pane shows, Qt's own dialogs in the interface
// language and the pages that name what they show.
#include "support/ScenarioWindow.h"

#include "RootView/DayPane.h"
#include "RootView/OnboardingFlow.h"
#include "Stores/SettingsStore.h"

#include "Kit/FileDialogs.h"
#include "Kit/QtText.h"
#include "Kit/QtTranslations.h"
#include "Online/OnlineStrings.h"
#include "Settings/CalendarAccess.h"
#include "Settings/SettingsCopy.h"
#include "TodayViews/DayAlmanacView.h"
#include "TodayViews/ProvenanceSheet.h"
#include "TodayViews/TodayView.h"
#include "testing/TestWaits.h"

#include <Platform/SystemCalendarStore.h>

#include <QFileDialog>
#include <QFileInfo>
#include <QHeaderView>
#include <QTreeView>
#include <QTimer>

#include <algorithm>
#include <filesystem>
#include <map>

namespace {

// The child button `name` of a section's top page, clicked.
void wholeTap(const ScenarioWindow& app, RootTab tab, const char* name)
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* page = app.topOf(tab);
    auto* button = page ? page->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    ASSERT_NE(button, nullptr) << name;
    QTest::mouseClick(button, Qt::LeftButton);
    QApplication::processEvents();
}

// The system calendar allowed, but its folder is not there.
struct FolderMissingServices : Veltrane::ShellServices {
    [[nodiscard]] VUI::CalendarAccess::State calendarAccessState() const override
    {
        return VUI::CalendarAccess::State::restricted;
    }
};

// A plain start builds the More section's page with the feature tour's entry, from the first frame on.
TEST(WholeScreensScenario, theFeatureTourEntryIsInMoreFromTheStart)
{
    ScenarioWindow app(ScenarioSetup{.shows = false});
    QPushButton* entry = app.view().onboarding().tourEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->parentWidget(), app.view().stack(RootTab::more).widget(0)) << "on the page the section shows";
    app.window->show();
    QApplication::processEvents();
    app.openSection(RootTab::more);
    entry = app.view().onboarding().tourEntry();
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->isVisible());
}

// "Report a date error" in More runs the problem report; without a mail client its notice comes up,
// its buttons in the interface language (Qt's own OK too).
TEST(WholeScreensScenario, reportingAnErrorFromMoreRunsTheProblemReport)
{
    ScenarioWindow app(ScenarioSetup{.language = "zh-Hans-CN", .region = "CN"});
    app.openSection(RootTab::more);
    // No program can be found: the mail handler cannot be asked, as on a desktop without mail.
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", "");
    wholeTap(app, RootTab::more, "row-reportError");
    qputenv("PATH", path);
    EXPECT_EQ(app.topOf(RootTab::more)->findChild<QWidget*>("comingPage"), nullptr);
    EXPECT_NE(app.topOf(RootTab::more)->objectName(), QStringLiteral("comingPage"));
    QMessageBox* notice = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] { return (notice = scenarioDialog(*app.window, "mailFallback")) != nullptr; }, VeltraneTesting::answerLimitMs));
    QAbstractButton* ok = notice->button(QMessageBox::Ok);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->text().remove(QLatin1Char('&')), QStringLiteral("确定"));
    notice->close();
}

// Qt's own texts follow the interface language, and a change of it.
TEST(WholeScreensScenario, qtsOwnDialogsSpeakTheInterfaceLanguage)
{
    ScenarioWindow app(ScenarioSetup{.language = "ja-JP", .region = "JP"});
    const auto cancel = [] { return QCoreApplication::translate("QPlatformTheme", "Cancel"); };
    const auto lookIn = [] { return QCoreApplication::translate("QFileDialog", "Look in:"); };
    EXPECT_EQ(cancel(), QStringLiteral("キャンセル"));
    EXPECT_NE(lookIn(), QStringLiteral("Look in:"));
    app.root().settings().setLanguage(VUI::Language::zhHant);
    QApplication::processEvents();
    EXPECT_EQ(cancel(), QStringLiteral("取消"));
    app.root().settings().setLanguage(VUI::Language::en);
    QApplication::processEvents();
    EXPECT_EQ(cancel(), QStringLiteral("Cancel"));
    EXPECT_EQ(lookIn(), QStringLiteral("Look in:"));
}

// Qt's file dialog writes a folder's and a file's type, a size and a date as the interface language
// writes them, not in English: sizes with their units in the language, dates without a day-period
// letter Qt cannot write, and a type column as wide as its types.
TEST(WholeScreensScenario, fileDialogsWriteTypesSizesAndDatesInTheInterfaceLanguage)
{
    struct DialogCase {
        const char* locale;
        const char* region;
        VUI::Language language;
        const char* afternoon;   // the date's day period, in the language
    };
    for (const DialogCase& c : {DialogCase{"ja-JP", "JP", VUI::Language::ja, ""}, DialogCase{"zh-Hans-CN", "CN", VUI::Language::zhHans, ""},
                                DialogCase{"zh-Hant-TW", "TW", VUI::Language::zhHant, "下午"}, DialogCase{"ko-KR", "KR", VUI::Language::ko, "오후"}}) {
        SCOPED_TRACE(c.locale);
        ScenarioWindow app(ScenarioSetup{.language = c.locale, .region = c.region});
        QTemporaryDir files;
        ASSERT_TRUE(QDir(files.path()).mkdir(QStringLiteral("kept")));
        const QDateTime evening(QDate(2026, 12, 17), QTime(18, 36));
        const auto write = [&files, &evening](const QString& name, qint64 bytes) {
            QFile saved(files.path() + QLatin1Char('/') + name);
            const bool written = saved.open(QIODevice::WriteOnly) && saved.write(QByteArray(bytes, ' ')) == bytes && saved.flush()
                                 && saved.setFileTime(evening, QFileDevice::FileModificationTime);
            saved.close();
            return written;
        };
        ASSERT_TRUE(write(QStringLiteral("events.json"), 500));
        ASSERT_TRUE(write(QStringLiteral("reminders.json"), 2500));
        std::unique_ptr<QFileDialog> dialog(
            VUI::FileDialogs::make(app.window.get(), {.kind = VUI::FileDialogs::Question::Kind::openFile, .start = files.path()}));
        dialog->setOption(QFileDialog::DontUseNativeDialog);
        dialog->show();
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        ASSERT_NE(list, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) == 3; }, VeltraneTesting::answerLimitMs));
        const QLocale written = VUI::QtTranslations::locale(c.language);
        const std::map<QString, QString> sizes{
            {QStringLiteral("events.json"), QStringLiteral("500 ") + VUI::qText(VUI::QtFillInCopy::sizeUnit(0, c.language))},
            {QStringLiteral("reminders.json"), written.toString(2.5, 'f', 1) + QLatin1Char(' ') + VUI::qText(VUI::QtFillInCopy::sizeUnit(1, c.language))}};
        // Read whole before any wait: the list may sort its rows again while events run.
        int widestType = 0;
        for (int row = 0; row < 3; ++row) {
            const auto cell = [&](int column) { return list->model()->index(row, column, list->rootIndex()).data().toString(); };
            widestType = std::max(widestType, list->fontMetrics().horizontalAdvance(cell(2)));
            if (cell(0) == QStringLiteral("kept")) {
                EXPECT_EQ(cell(2).toStdString(), std::string(VUI::QtFillInCopy::folder(c.language)));
                continue;
            }
            SCOPED_TRACE(cell(0).toStdString());
            EXPECT_EQ(cell(1).toStdString(), sizes.at(cell(0)).toStdString());
            EXPECT_FALSE(cell(1).contains(QStringLiteral("byte"), Qt::CaseInsensitive) || cell(1).contains(QStringLiteral("KiB")));
            const QString date = cell(3);
            EXPECT_FALSE(date.contains(QLatin1Char('B'))) << date.toStdString();
            EXPECT_TRUE(date.contains(QStringLiteral("17"))) << date.toStdString();
            EXPECT_TRUE(date.contains(QStringLiteral("6:36")) || date.contains(QStringLiteral("18:36"))) << date.toStdString();
            EXPECT_TRUE(date.contains(QString::fromUtf8(c.afternoon))) << date.toStdString();
            EXPECT_FALSE(cell(2).contains(QStringLiteral("document"), Qt::CaseInsensitive)) << cell(2).toStdString();
        }
        // Every type shows whole in its column.
        EXPECT_TRUE(QTest::qWaitFor([list, widestType] { return list->header()->sectionSize(2) >= widestType + 6; },
                                    VeltraneTesting::answerLimitMs))
            << "types " << widestType << " wide in " << list->header()->sectionSize(2);
        dialog->reject();
    }
}

// The settings index names the online-service row as its page does; with the calendar folder missing,
// its row offers what the access page offers, and the chooser starts near the calendar folder.
TEST(WholeScreensScenario, theIndexRowsSayWhatTheirPagesDo)
{
    QTemporaryDir kept;
    const std::filesystem::path calendars = std::filesystem::path(kept.path().toStdString()) / "calendars";
    std::filesystem::create_directories(calendars);
    ASSERT_FALSE(Platform::Defaults(std::filesystem::path(kept.path().toStdString()) / "defaults.json")
                     .setString(std::string(Platform::SystemCalendarStore::rootKey), (calendars / "missing").string()));
    FolderMissingServices services;
    ScenarioWindow app(ScenarioSetup{.language = "zh-Hant-TW", .region = "TW", .services = &services}, kept.path());
    for (const VUI::Language language : {VUI::Language::zhHant, VUI::Language::zhHans, VUI::Language::en}) {
        app.root().settings().setLanguage(language);
        app.openSection(RootTab::more);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget* index = app.topOf(RootTab::more);
        auto* online = index->findChild<QAbstractButton*>("row-onlineService");
        ASSERT_NE(online, nullptr);
        EXPECT_EQ(online->accessibleName(), VUI::qText(VUI::OnlineStrings::title(language)));
        auto* calendar = index->findChild<QAbstractButton*>("row-systemCalendar");
        ASSERT_NE(calendar, nullptr);
        EXPECT_EQ(calendar->accessibleName(), VUI::qText(VUI::SettingsCopy::systemCalendarFolderMissingTitle(language)));
    }
    wholeTap(app, RootTab::more, "row-systemCalendar");
    QString started;
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&] {
        if (auto* chooser = qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            started = chooser->directory().absolutePath();
            watch.stop();
            chooser->reject();
        }
    });
    watch.start(20);
    wholeTap(app, RootTab::more, "chooseFolder");
    watch.stop();
    EXPECT_EQ(started, QString::fromStdString(calendars.string()));
}

// The privacy centre leads to where the notification answer is changed.
TEST(WholeScreensScenario, thePrivacyCentreLeadsToTheNotificationSettings)
{
    ScenarioWindow app;
    app.openSection(RootTab::more);
    wholeTap(app, RootTab::more, "row-privacy");
    wholeTap(app, RootTab::more, "notificationSettings");
    const auto& path = app.root().state().paths.at(RootTab::more);
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.back(), Veltrane::Push::settings("notifications"));
}

// Settings > Calendar's drawer switch opens and closes the day pane's advanced drawer, and a start
// with it on shows the drawer open.
TEST(WholeScreensScenario, theAdvancedDrawerFollowsItsSetting)
{
    const auto drawerOpen = [](const ScenarioWindow& app) {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* almanac = app.view().calendar().dayPane()->findChild<VUI::DayAlmanacView*>();
        return almanac && almanac->advancedExpanded() && almanac->findChild<QWidget*>("advancedBody") != nullptr;
    };
    QTemporaryDir kept;
    {
        ScenarioWindow app(ScenarioSetup{.today = CalendarCore::CivilDate{2026, 3, 10}}, kept.path());
        EXPECT_FALSE(drawerOpen(app));
        app.openSection(RootTab::more);
        wholeTap(app, RootTab::more, "row-calendarSettings");
        wholeTap(app, RootTab::more, "expandAdvancedDrawer");
        ASSERT_TRUE(app.root().settings().prefs().expandAdvancedDrawer);
        EXPECT_TRUE(drawerOpen(app));
    }
    ScenarioWindow again(ScenarioSetup{.today = CalendarCore::CivilDate{2026, 3, 10}}, kept.path());
    EXPECT_TRUE(drawerOpen(again)) << "the stored setting opens it at the start";
}

// A language chosen while "Follow system" is on turns the switch off on the page that shows it.
TEST(WholeScreensScenario, choosingALanguageTurnsFollowingTheSystemOff)
{
    ScenarioWindow app;
    app.root().settings().setFollowsSystemLanguage(true);
    app.openSection(RootTab::more);
    wholeTap(app, RootTab::more, "row-language");
    wholeTap(app, RootTab::more, "language-ja");
    EXPECT_EQ(app.root().settings().language(), VUI::Language::ja);
    EXPECT_FALSE(app.root().settings().followsSystemLanguage());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    auto* toggle = app.topOf(RootTab::more)->findChild<QAbstractButton*>("followSystem");
    ASSERT_NE(toggle, nullptr);
    auto* drawn = toggle->findChild<QCheckBox*>("switch");
    ASSERT_NE(drawn, nullptr);
    EXPECT_FALSE(drawn->isChecked());
    // One click turns it on again.
    wholeTap(app, RootTab::more, "followSystem");
    EXPECT_TRUE(app.root().settings().followsSystemLanguage());
}

// "This event only" leaves the page on the changed day's own event, which names its date.
TEST(WholeScreensScenario, theEventPageFollowsAChangeOfOneOccurrence)
{
    ScenarioWindow app(ScenarioSetup{.today = CalendarCore::CivilDate{2026, 5, 1}});
    app.selectDay("veltrane://day/2026-05-04");
    const auto made = scenarioNewEvent(app, QStringLiteral("Piano lesson"), VUI::EventItem::Recurrence::weekly, std::nullopt);
    ASSERT_TRUE(made);
    app.openSection(RootTab::schedule);
    ASSERT_TRUE(app.clickScheduleRow(scenarioRowID(made->id, {2026, 5, 11}), VUI::ScheduleRowsView::Part::row));
    QWidget* page = app.topOf(RootTab::schedule);
    EXPECT_EQ(page->findChild<QLabel*>("dateLine"), nullptr) << "a repeating event names the occurrence instead";
    ASSERT_NO_FATAL_FAILURE(scenarioRetitleFromEventPage(app, page, QStringLiteral("Cello lesson"), "thisOnly"));
    ASSERT_EQ(app.root().events().events().size(), 2U);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    page = app.topOf(RootTab::schedule);
    ASSERT_NE(page, app.view().scheduleRoot());
    EXPECT_EQ(scenarioChild<QLabel>(page, "eventTitle")->text(), QStringLiteral("Cello lesson"));
    const QLabel* date = scenarioChild<QLabel>(page, "dateLine");
    ASSERT_NE(date, nullptr);
    EXPECT_EQ(date->text(), QStringLiteral("2026-05-11"));
}

} // namespace

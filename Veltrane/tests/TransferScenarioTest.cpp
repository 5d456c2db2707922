// The export and import of events and reminders through the real window: File > Export... writes the
// file where the (stand-in) save dialog says, File > Import... reads it into another profile, shows
// the plan and imports on a click.
#include "MainWindow.h"
#include "RootView/RootView.h"
#include "RootView/TransferFlow.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "support/ScenarioWindow.h"

#include "DataTransfer/DataArchive.h"
#include "DataTransferViews/DataExportSheet.h"
#include "DataTransferViews/DataImportSheet.h"
#include "testing/HeldFileLock.h"
#include "testing/TestWaits.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

namespace VUI = VeltraneUI;
using Item = Veltrane::MenuCommands::Item;

// The app's window, in English, whose file dialogs are stand-ins.
struct TransferWindow : ScenarioWindow {
    std::vector<std::string> questions;   // what the stand-in dialogs were asked

    [[nodiscard]] Veltrane::TransferFlow& transfer() const { return window->rootView().transfer(); }

    // The dialogs answer with `path`, or cancel when it is empty.
    void answerDialogsWith(const std::filesystem::path& path)
    {
        // One answer serves both the save and the open dialog. The path is copied into it, so
        // calling answerDialogsWith() again replaces the answer. The question is recorded before
        // the path is looked at, so a cancelled dialog is recorded too.
        const auto answer = [this, path](const Veltrane::TransferFileChooser::Question& question) -> std::optional<std::filesystem::path> {
            questions.push_back(question.suggestedName + "|" + question.filterName);
            if (path.empty())
                return std::nullopt;
            return path;
        };
        transfer().setFileChooser({.save = answer, .open = answer});
    }

    // Checks that the item is enabled before triggering it, because trigger() on a disabled action
    // does nothing and the test would fail later at a less clear place.
    void choose(Item item) const
    {
        QAction* action = window->menuItem(item);
        ASSERT_NE(action, nullptr);
        ASSERT_TRUE(action->isEnabled());
        action->trigger();
        QApplication::processEvents();
    }
};

// An event with many fields filled in, so that a field lost on the way through the archive shows
// in the comparison. It runs from 1080 to 1200 minutes, 18:00 to 20:00, repeats yearly with 2027
// left out, and its title has characters of three and four bytes in UTF-8. Each call makes a new
// id, so compare with the same object and not with a second call.
VUI::EventItem festival()
{
    VUI::EventItem item;
    item.id = QUuid::createUuid();
    item.title = "端午節家宴 🐉";
    item.start = item.end = VUI::CivilDate{2026, 6, 19};
    item.startMinutes = 1080;
    item.endMinutes = 1200;
    item.timeZoneID = "Asia/Taipei";
    item.recurrence = VUI::EventItem::Recurrence::yearly;
    item.excludedDates = {VUI::CivilDate{2027, 6, 19}};
    item.alarmOffsetMinutes = 60;
    return item;
}

// A birthday on day 30 of a leap sixth month, with the rule for years without it set, so the leap
// fields have to survive the round trip as well.
VUI::ReminderRule leapBirthday()
{
    VUI::ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.kind = VUI::ReminderKind::birthday;
    rule.title = "外婆生日";
    rule.lunarMonth = 6;
    rule.lunarDay = 30;
    rule.isLeapMonth = true;
    rule.leapFallback = VUI::LeapFallback::skipYear;
    return rule;
}

// Reads the whole file byte for byte. A file that cannot be opened gives an empty string and no
// error.
std::string fileText(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(TransferScenario, ExportFromOneProfileAndImportIntoAnother)
{
    // The archive lies outside both profiles' folders, so it is still there when the source window
    // and its folder are gone.
    QTemporaryDir exports;
    ASSERT_TRUE(exports.isValid());
    const std::filesystem::path file = std::filesystem::path(exports.path().toStdString()) / "mine.json";
    const VUI::EventItem event = festival();
    const VUI::ReminderRule rule = leapBirthday();

    {
        TransferWindow source;
        ASSERT_TRUE(source.window->root().events().save(event, 1000));
        ASSERT_TRUE(source.window->root().reminders().save(rule, 1000));
        source.answerDialogsWith(file);

        source.choose(Item::exportData);
        VUI::DataExportSheet* sheet = source.transfer().exportSheet();
        ASSERT_NE(sheet, nullptr);
        const auto* eventCount = sheet->findChild<QWidget*>("eventCount")->findChild<QLabel*>("value");
        EXPECT_EQ(eventCount->text(), "1 item");
        EXPECT_FALSE(source.window->menuItem(Item::importData)->isEnabled()) << "the menu waits while a sheet is up";
        QTest::mouseClick(sheet->findChild<QPushButton*>("export"), Qt::LeftButton);
        // The test waits for the file and does not expect it right after the click.
        ASSERT_TRUE(QTest::qWaitFor([&] { return std::filesystem::exists(file); }, VeltraneTesting::answerLimitMs));
        EXPECT_EQ(source.transfer().exportSheet(), nullptr);
        // One export asks exactly one question; a second dialog would add another entry.
        ASSERT_EQ(source.questions.size(), 1U);
        EXPECT_EQ(source.questions[0],
                  VUI::DataArchive::suggestedFileName(source.window->root().todayCivilDate()) + "|JSON files");
        // decode() answers with a variant, so the test makes sure it holds an Archive before
        // std::get, which would throw otherwise.
        const auto decoded = VUI::DataArchive::decode(fileText(file));
        ASSERT_TRUE(std::holds_alternative<VUI::DataArchive::Archive>(decoded));
        EXPECT_EQ(std::get<VUI::DataArchive::Archive>(decoded).events.size(), 1U);
        // The mask keeps the nine read, write and execute bits. What is left must be 0600: the
        // exported personal data is readable and writable by its owner alone.
        EXPECT_EQ(std::filesystem::status(file).permissions() & std::filesystem::perms::all,
                  std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }

    // A second window with a profile of its own, made after the source window's scope has ended.
    // Only the file connects the two.
    TransferWindow target;
    target.answerDialogsWith(file);
    target.choose(Item::importData);
    VUI::DataImportSheet* sheet = target.transfer().importSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_EQ(sheet->shown(), VUI::DataImportSheet::Shown::noFile);
    QTest::mouseClick(sheet->findChild<QPushButton*>("chooseFile"), Qt::LeftButton);
    // The file's plan is waited for after the click, as the sheet may still be reading when the
    // click returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->shown() == VUI::DataImportSheet::Shown::plan; }, VeltraneTesting::answerLimitMs));
    // One event and one reminder, neither of them known to this profile, make two items to create.
    EXPECT_EQ(sheet->findChild<QWidget*>("created")->findChild<QLabel*>("value")->text(), "2 items");
    EXPECT_TRUE(target.window->root().events().events().empty()) << "nothing is written before Import";

    QTest::mouseClick(sheet->findChild<QPushButton*>("import"), Qt::LeftButton);
    // The sheet's disappearance is the sign that the import is over. From here on the sheet
    // pointer must not be used.
    ASSERT_TRUE(QTest::qWaitFor([&] { return target.transfer().importSheet() == nullptr; }, VeltraneTesting::answerLimitMs));
    ASSERT_EQ(target.window->root().events().events().size(), 1U);
    // The whole event is compared, its id included, so the import has to keep the id and not make
    // a new one.
    EXPECT_EQ(target.window->root().events().events()[0], event);
    ASSERT_EQ(target.window->root().reminders().rules().size(), 1U);
    EXPECT_EQ(target.window->root().reminders().rules()[0], rule);
    EXPECT_FALSE(target.transfer().service().plan());
}

TEST(TransferScenario, AnUnwritablePlaceShowsTheSaveFailure)
{
    TransferWindow app;
    // The parent folder does not exist, so the write has to fail, whatever rights the test runs
    // with.
    app.answerDialogsWith(std::filesystem::path(app.folder.path().toStdString()) / "no-such-folder" / "x.json");
    app.choose(Item::exportData);
    QTest::mouseClick(app.transfer().exportSheet()->findChild<QPushButton*>("export"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.window->rootView().notice() != nullptr; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(app.window->rootView().notice()->text(), "Couldn't save to that location. Try a different folder.");
}

TEST(TransferScenario, ABadFileShowsItsErrorAndCancellingForgetsIt)
{
    TransferWindow app;
    const std::filesystem::path bad = std::filesystem::path(app.folder.path().toStdString()) / "notes.json";
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the sheet reads the file.
    std::ofstream(bad) << "not an archive";
    app.answerDialogsWith(bad);
    app.choose(Item::importData);
    VUI::DataImportSheet* sheet = app.transfer().importSheet();
    QTest::mouseClick(sheet->findChild<QPushButton*>("chooseFile"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->shown() == VUI::DataImportSheet::Shown::error; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(sheet->findChild<QLabel*>("errorMessage")->text(), "This file cannot be read — it may not be one this app exported.");
    // A chooser closed without a choice changes nothing.
    app.answerDialogsWith({});
    QTest::mouseClick(sheet->findChild<QPushButton*>("chooseAnotherFile"), Qt::LeftButton);
    // The end of pickingFile shows that the chooser has come and gone. Checking the sheet earlier
    // could find the old error simply because nothing had happened yet.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !app.window->root().state().pickingFile; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(sheet->shown(), VUI::DataImportSheet::Shown::error);
    QTest::mouseClick(sheet->cancelButton(), Qt::LeftButton);
    EXPECT_EQ(app.transfer().importSheet(), nullptr);
    // Cancelling clears the error in the service too, so the next import does not begin with this
    // one's message.
    EXPECT_FALSE(app.transfer().service().error());
    EXPECT_TRUE(app.window->menuItem(Item::importData)->isEnabled());
}

TEST(TransferScenario, AnImportTheStoreCannotWriteSaysSo)
{
    TransferWindow app;
    const std::filesystem::path folder = app.folder.path().toStdString();
    // Puts an events file with version 99 in place, which makes the event store refuse to write.
    // The reload lets the running store take notice of the file.
    std::ofstream(folder / "records" / "events.json") << R"({"format": "veltrane.events", "version": 99, "records": []})";
    app.window->root().events().reload();
    const std::filesystem::path file = folder / "archive.json";
    // Builds the archive in code, without an export through a window. The file is sound, so the
    // plan is reached and the failure comes only when the event is saved.
    std::ofstream(file) << *VUI::DataArchive::encode(VUI::DataArchive::exportArchive({festival()}, {}, "x", {}));
    app.answerDialogsWith(file);
    app.choose(Item::importData);
    VUI::DataImportSheet* sheet = app.transfer().importSheet();
    QTest::mouseClick(sheet->findChild<QPushButton*>("chooseFile"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->shown() == VUI::DataImportSheet::Shown::plan; }, VeltraneTesting::answerLimitMs));
    QTest::mouseClick(sheet->findChild<QPushButton*>("import"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.window->rootView().notice() != nullptr; }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(app.window->rootView().notice()->text(), "Some items could not be saved. Try importing again.");
    // The sheet closes after a failed import as well; the message is left to the window's notice.
    EXPECT_EQ(app.transfer().importSheet(), nullptr);
}

// The import writes on the stores' writer threads: while the events file's lock is held elsewhere the
// window runs and the sheet shows it is importing, taking no second Import and no Cancel; the records
// land once the lock is free.
TEST(TransferScenario, TheWindowRunsWhileTheImportWaitsForTheFilesLock)
{
    TransferWindow app;
    const std::filesystem::path folder = app.folder.path().toStdString();
    const std::filesystem::path file = folder / "archive.json";
    const VUI::EventItem event = festival();
    const VUI::ReminderRule rule = leapBirthday();
    std::ofstream(file) << *VUI::DataArchive::encode(VUI::DataArchive::exportArchive({event}, {rule}, "x", {}));
    app.answerDialogsWith(file);
    app.choose(Item::importData);
    VUI::DataImportSheet* sheet = app.transfer().importSheet();
    QTest::mouseClick(sheet->findChild<QPushButton*>("chooseFile"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->shown() == VUI::DataImportSheet::Shown::plan; }, VeltraneTesting::answerLimitMs));

    // Taken only after the plan is shown, so choosing and reading the file go undisturbed and it
    // is the write that meets the lock.
    VeltraneTesting::HeldFileLock lock(folder / "records" / ".events.json.lock");
    ASSERT_TRUE(lock.held());
    QPushButton* import = sheet->findChild<QPushButton*>("import");
    QTest::mouseClick(import, Qt::LeftButton);
    bool ticked = false;
    // A timer of zero fires only when the window's event loop runs. If the import blocked this
    // thread, the tick would not come while the lock is held.
    QTimer::singleShot(0, [&ticked] { ticked = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return ticked; }, VeltraneTesting::answerLimitMs));
    // An ASSERT, because the lines below use the sheet pointer, which would be dead if the sheet
    // had closed already.
    ASSERT_EQ(app.transfer().importSheet(), sheet) << "the import did not wait for the lock, or the window's thread did";
    EXPECT_TRUE(sheet->isImporting());
    EXPECT_FALSE(import->isEnabled());
    EXPECT_FALSE(sheet->cancelButton()->isEnabled());
    // QDialog calls reject() for the Escape key, so this tries that way out besides the disabled
    // Cancel button.
    sheet->reject();
    EXPECT_EQ(app.transfer().importSheet(), sheet) << "Escape does not drop the import under way";
    // With the lock still held no event may have landed; finding one here would mean the write did
    // not respect the lock.
    EXPECT_TRUE(app.window->root().events().events().empty());

    lock.release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return app.transfer().importSheet() == nullptr; }, VeltraneTesting::answerLimitMs));
    // The single click before the wait must give exactly one event, complete and not doubled.
    ASSERT_EQ(app.window->root().events().events().size(), 1U);
    EXPECT_EQ(app.window->root().events().events()[0], event);
    ASSERT_EQ(app.window->root().reminders().rules().size(), 1U);
    EXPECT_EQ(app.window->root().reminders().rules()[0], rule);
}

} // namespace

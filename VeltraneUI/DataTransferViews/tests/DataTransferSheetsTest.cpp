#include "DataTransferViews/DataExportSheet.h"
#include "DataTransferViews/DataImportSheet.h"

#include "Kit/PageContext.h"
#include "Kit/ThemedListView.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using VeltraneUI::Appearance;
using VeltraneUI::DataExportSheet;
using VeltraneUI::DataImportSheet;
using VeltraneUI::Language;
using VeltraneUI::PageContext;
using VeltraneUI::PresentationPolicy;
namespace DataArchive = VeltraneUI::DataArchive;
using Disposition = VeltraneUI::DataArchive::Disposition;

PresentationPolicy sheetPolicy(Language language)
{
    PresentationPolicy::Choices choices;
    choices.language = language;
    return PresentationPolicy(choices);
}

QString labelText(const QWidget& sheet, const char* name)
{
    const auto* label = sheet.findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<none>");
}

QString valueOf(const QWidget& sheet, const char* row)
{
    const auto* holder = sheet.findChild<QWidget*>(QString::fromLatin1(row));
    const auto* value = holder ? holder->findChild<QLabel*>(QStringLiteral("value")) : nullptr;
    return value ? value->text() : QStringLiteral("<none>");
}

QPushButton* button(const QWidget& sheet, const char* name)
{
    return sheet.findChild<QPushButton*>(QString::fromLatin1(name));
}

// Button names of the list, in the order shown.
std::vector<std::string> listButtons(const VeltraneUI::TransferSheet& sheet)
{
    std::vector<std::string> names;
    for (const QPushButton* shown : sheet.list()->findChildren<QPushButton*>())
        names.push_back(shown->objectName().toStdString());
    return names;
}

DataArchive::Plan samplePlan()
{
    DataArchive::Plan plan;
    for (int i = 0; i < 3; ++i)
        plan.events.emplace_back(QUuid::createUuid(), Disposition::created);
    plan.reminders = {{QUuid::createUuid(), Disposition::created},
                      {QUuid::createUuid(), Disposition::skippedOlder},
                      {QUuid::createUuid(), Disposition::skippedOlder}};
    return plan;
}

void settle(QWidget& sheet)
{
    sheet.resize(VeltraneUI::ThemedSheet::idealSheetSize);
    sheet.show();
    QApplication::processEvents();
    QApplication::processEvents();
}

TEST(DataExportSheet, ShowsTheCountsAndCallsItsCallbacks)
{
    PageContext context(sheetPolicy(Language::en));
    int exports = 0;
    int cancels = 0;
    DataExportSheet sheet(context, 0, 1, [&] { ++exports; }, [&] { ++cancels; });
    settle(sheet);
    EXPECT_EQ(labelText(sheet, "sheetTitle"), "Export data");
    EXPECT_EQ(valueOf(sheet, "eventCount"), "0 items");
    EXPECT_EQ(valueOf(sheet, "reminderCount"), "1 item");
    EXPECT_EQ(labelText(sheet, "intro"),
              "Exports a JSON file with the events and reminders you created in Veltrane. After switching devices or "
              "reinstalling, read them back with Import.");
    ASSERT_NE(button(sheet, "export"), nullptr);
    EXPECT_TRUE(button(sheet, "export")->isEnabled());
    QTest::mouseClick(button(sheet, "export"), Qt::LeftButton);
    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    QTest::keyClick(&sheet, Qt::Key_Escape);
    EXPECT_EQ(exports, 1);
    EXPECT_EQ(cancels, 2);
    EXPECT_TRUE(sheet.isVisible()) << "the sheet never closes itself";
    EXPECT_EQ(DataExportSheet::itemCountText(12345, Language::en), "12345 items");
}

// At the largest text in a sheet as low as the smallest window, each paragraph is as high as its lines.
TEST(DataExportSheet, ParagraphsAreAsHighAsTheirLinesAtTheLargestText)
{
    PageContext context(sheetPolicy(Language::en));
    context.setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
    DataExportSheet sheet(context, 2, 3, {}, {});
    settle(sheet);
    sheet.resize(VeltraneUI::ThemedSheet::idealSheetSize.width(), 600);
    QApplication::processEvents();
    for (const char* name : {"intro", "excludedSystemEvents", "excludedPreferences"}) {
        const auto* label = sheet.findChild<QLabel*>(QString::fromLatin1(name));
        ASSERT_NE(label, nullptr) << name;
        EXPECT_LE(label->heightForWidth(label->width()), label->height() + 1) << name;
    }
}

TEST(DataExportSheet, HongKongReadsTraditionalChinese)
{
    PageContext context(sheetPolicy(Language::zhHK));
    DataExportSheet sheet(context, 2, 3, {}, {});
    settle(sheet);
    EXPECT_EQ(labelText(sheet, "sheetTitle"), "資料匯出");
    EXPECT_EQ(valueOf(sheet, "eventCount"), "2 條");
    EXPECT_EQ(button(sheet, "export")->text(), "匯出");
    EXPECT_EQ(sheet.cancelButton()->text(), "取消");
}

TEST(DataImportSheet, ShowsOneOfThreeStates)
{
    PageContext context(sheetPolicy(Language::en));
    int picks = 0;
    int confirms = 0;
    int cancels = 0;
    DataImportSheet sheet(context, std::nullopt, std::nullopt, [&] { ++picks; }, [&] { ++confirms; }, [&] { ++cancels; });
    settle(sheet);
    EXPECT_EQ(sheet.shown(), DataImportSheet::Shown::noFile);
    EXPECT_EQ(listButtons(sheet), std::vector<std::string>{"chooseFile"});
    QTest::mouseClick(button(sheet, "chooseFile"), Qt::LeftButton);
    EXPECT_EQ(picks, 1);

    sheet.showState(samplePlan(), std::nullopt);
    QApplication::processEvents();
    EXPECT_EQ(sheet.shown(), DataImportSheet::Shown::plan);
    EXPECT_EQ(valueOf(sheet, "created"), "4 items");
    EXPECT_EQ(valueOf(sheet, "updated"), "0 items");
    EXPECT_EQ(valueOf(sheet, "skippedOlder"), "2 items");
    EXPECT_NE(labelText(sheet, "note"), "<none>");
    EXPECT_EQ(listButtons(sheet), std::vector<std::string>{"import"});
    QTest::mouseClick(button(sheet, "import"), Qt::LeftButton);
    EXPECT_EQ(confirms, 1);

    // An error wins over a plan: no rows, no note, no Import.
    sheet.showState(samplePlan(), DataArchive::ImportError::newerFormat(7));
    QApplication::processEvents();
    EXPECT_EQ(sheet.shown(), DataImportSheet::Shown::error);
    EXPECT_EQ(labelText(sheet, "errorMessage"), "This file comes from a newer version of the app. Update first, then import.");
    EXPECT_EQ(labelText(sheet, "note"), "<none>");
    EXPECT_EQ(listButtons(sheet), std::vector<std::string>{"chooseAnotherFile"});
    QTest::mouseClick(button(sheet, "chooseAnotherFile"), Qt::LeftButton);
    EXPECT_EQ(picks, 2);
    QTest::mouseClick(sheet.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
}

TEST(DataImportSheet, APlanThatChangesNothingStillOffersImport)
{
    PageContext context(sheetPolicy(Language::en));
    DataArchive::Plan plan;
    plan.events = {{QUuid::createUuid(), Disposition::skippedOlder}};
    DataImportSheet sheet(context, plan, std::nullopt, {}, {}, {});
    settle(sheet);
    EXPECT_EQ(valueOf(sheet, "created"), "0 items");
    EXPECT_EQ(valueOf(sheet, "updated"), "0 items");
    EXPECT_EQ(valueOf(sheet, "skippedOlder"), "1 item");
    ASSERT_NE(button(sheet, "import"), nullptr);
    EXPECT_TRUE(button(sheet, "import")->isEnabled());
}

// The two sheets in each state, Traditional Chinese and English, light and dark, at the sheet's
// smallest and its usual size, into build/test-output/.
TEST(DataTransferSheetPictures, BothSheets)
{
    struct Shot {
        const char* name;
        std::optional<DataArchive::Plan> plan;
        std::optional<DataArchive::ImportError> error;
    };
    const Shot importShots[] = {
        {"noFile", std::nullopt, std::nullopt},
        {"plan", samplePlan(), std::nullopt},
        {"error", std::nullopt, DataArchive::ImportError::notReadable()},
    };
    for (const Language language : {Language::zhHant, Language::en}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            PageContext context(sheetPolicy(language));
            context.setAppearanceChoice(appearance);
            const QString suffix = QStringLiteral("-%1-%2")
                                       .arg(language == Language::en ? QStringLiteral("en") : QStringLiteral("zhHant"),
                                            appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark"));
            for (const QSize size : {VeltraneUI::ThemedSheet::minimumSheetSize, VeltraneUI::ThemedSheet::idealSheetSize}) {
                const QString sized = suffix + QStringLiteral("-%1").arg(size.height());
                DataExportSheet exportSheet(context, 128, 12, {}, {});
                exportSheet.resize(size);
                exportSheet.show();
                QApplication::processEvents();
                EXPECT_TRUE(exportSheet.grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/DataExportSheet%1.png").arg(sized)));
                for (const Shot& shot : importShots) {
                    DataImportSheet importSheet(context, shot.plan, shot.error, {}, {}, {});
                    importSheet.resize(size);
                    importSheet.show();
                    QApplication::processEvents();
                    EXPECT_TRUE(importSheet.grab().toImage().save(
                        QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/DataImportSheet-%1%2.png").arg(QString::fromLatin1(shot.name), sized)));
                }
            }
        }
    }
}

} // namespace

#include "SkyPages/CityPickerSheet.h"

#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Sky/CityLibrary.h"
#include "SkyPages/SkyListPage.h"
#include "testing/TestWaits.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using VeltraneUI::CityPickerMode;
using VeltraneUI::CityPickerSheet;
using VeltraneUI::Language;

std::set<std::string> pickerTakenKeys(std::size_t count)
{
    std::set<std::string> keys;
    const auto& all = VeltraneUI::CityLibrary::all();
    for (std::size_t n = 0; n < count; ++n)
        keys.insert(all[all.size() - 1 - n].key);   // from the end, so Taipei stays free
    return keys;
}

struct PickerRowsCase {
    const char* name;
    CityPickerMode mode;
    std::set<std::string> taken;
    std::size_t enabledRows;
    bool showsLimit;
};

TEST(CityPickerSheet, disablesTakenPrimaryAndAtTheLimitEveryRow)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
    const std::vector<PickerRowsCase> cases{
        {"primary mode, all free", CityPickerMode::primary, pickerTakenKeys(9), 21, false},
        {"add, eight taken", CityPickerMode::add, pickerTakenKeys(8), 21 - 8 - 1, false},
        {"add, nine taken", CityPickerMode::add, pickerTakenKeys(9), 0, true},
        {"add, unknown keys count", CityPickerMode::add, {"a", "b", "c", "d", "e", "f", "g", "h", "i"}, 0, true},
    };
    for (const PickerRowsCase& row : cases) {
        SCOPED_TRACE(row.name);
        int picks = 0;
        CityPickerSheet sheet(context, {.mode = row.mode, .takenKeys = row.taken, .primaryCityKey = "taipei"},
                              {.onPick = [&](const VeltraneUI::City&) { ++picks; }, .onCancel = {}});
        std::size_t enabled = 0;
        for (const auto& city : sheet.cities())
            enabled += sheet.row(city.key)->isEnabled() ? 1 : 0;
        EXPECT_EQ(enabled, row.enabledRows);
        auto* limit = sheet.findChild<QLabel*>("limitMessage");
        EXPECT_EQ(limit != nullptr, row.showsLimit);
        if (limit != nullptr) {
            EXPECT_EQ(limit->text(), QStringLiteral("You can add up to 9 cities — that is the limit"));
        }
        sheet.show();
        QTest::mouseClick(sheet.row("taipei"), Qt::LeftButton);
        EXPECT_EQ(picks, row.mode == CityPickerMode::primary ? 1 : 0);
    }
}

// At the largest text in a sheet as low as the smallest window, a long list scrolls and every row is
// as high as its name and note.
TEST(CityPickerSheet, rowsAreAsHighAsTheirTextsAtTheLargestText)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
    context.setTextSize(VeltraneUI::AppPreferences::TextSize::extraLarge);
    CityPickerSheet sheet(context, {.mode = CityPickerMode::add, .takenKeys = {}, .primaryCityKey = "taipei"}, {});
    sheet.resize(560, 600);
    sheet.show();
    QApplication::processEvents();
    int texts = 0;
    for (const auto& city : sheet.cities())
        for (const QLabel* label : sheet.row(city.key)->findChildren<QLabel*>()) {
            ++texts;
            EXPECT_GE(label->height(), label->minimumSizeHint().height()) << label->text().toStdString();
        }
    EXPECT_EQ(texts, static_cast<int>(sheet.cities().size()) + 1) << "every name, and the primary city's note";
}

TEST(CityPickerSheet, notesTakenBeforePrimaryBeforeLimit)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
    auto taken = pickerTakenKeys(9);
    taken.erase(taken.begin());
    taken.insert("taipei");
    CityPickerSheet sheet(context, {.mode = CityPickerMode::add, .takenKeys = taken, .primaryCityKey = "taipei"}, {});
    EXPECT_EQ(sheet.note("taipei"), "Added");
    CityPickerSheet free(context, {.mode = CityPickerMode::add, .takenKeys = {}, .primaryCityKey = "tokyo"}, {});
    EXPECT_EQ(free.note("tokyo"), "Already shown above");
    EXPECT_EQ(free.note("london"), std::nullopt);
    EXPECT_EQ(sheet.note("kaohsiung"), "At the limit");
    EXPECT_EQ(free.findChild<QLabel*>("sheetTitle")->text(), QStringLiteral("Add city"));
    EXPECT_EQ(free.windowModality(), Qt::WindowModal);
}

struct PickerSearchCase {
    const char* query;
    bool findsLondon;
    std::size_t shown;
};

TEST(CityPickerSheet, searchesTheNamesInEveryLanguage)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::zhHant}));
    CityPickerSheet sheet(context, {.mode = CityPickerMode::primary, .regionCode = VeltraneUI::RegionCode::JP, .takenKeys = {}, .primaryCityKey = {}}, {});
    EXPECT_EQ(sheet.cities().front().key, "tokyo");
    sheet.show();
    const std::vector<PickerSearchCase> cases{
        {"倫敦", true, 1}, {"伦敦", true, 1}, {"london", true, 1}, {"ロンドン", true, 1},
        {"런던", true, 1}, {"  LON ", true, 1}, {"", true, 21}, {"atlantis", false, 0},
    };
    for (const PickerSearchCase& row : cases) {
        SCOPED_TRACE(row.query);
        sheet.findChild<QLineEdit*>("search")->setText(QString::fromUtf8(row.query));
        EXPECT_EQ(sheet.row("london")->isVisibleTo(&sheet), row.findsLondon);
        std::size_t shown = 0;
        for (const auto& city : sheet.cities())
            shown += sheet.row(city.key)->isVisibleTo(&sheet) ? 1 : 0;
        EXPECT_EQ(shown, row.shown);
        EXPECT_EQ(sheet.findChild<QWidget*>("noMatch")->isVisibleTo(&sheet), row.shown == 0);
    }
}

// The sheet opens ready for typing, in both of its modes: keys go to the search, not to Cancel.
TEST(CityPickerSheet, typingStartsInTheSearch)
{
    VeltraneUI::PageContext context(VeltraneUI::PresentationPolicy({.language = Language::en}));
    for (const CityPickerMode mode : {CityPickerMode::primary, CityPickerMode::add}) {
        SCOPED_TRACE(mode == CityPickerMode::primary ? "primary" : "add");
        int cancels = 0;
        CityPickerSheet sheet(context, {.mode = mode, .takenKeys = {}, .primaryCityKey = "taipei"},
                              {.onPick = {}, .onCancel = [&] { ++cancels; }});
        sheet.show();
        sheet.activateWindow();
        auto* search = sheet.findChild<QLineEdit*>("search");
        ASSERT_NE(search, nullptr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }, VeltraneTesting::answerLimitMs))
            << "focus on " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "nothing");
        QTest::keyClicks(QApplication::focusWidget(), "lond");
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        EXPECT_EQ(search->text(), QStringLiteral("lond "));
        EXPECT_TRUE(sheet.row("london")->isVisibleTo(&sheet));
        EXPECT_FALSE(sheet.row("tokyo")->isVisibleTo(&sheet));
        EXPECT_EQ(cancels, 0);
    }
}

TEST(CityPickerSheet, cancelCallsOnlyTheCancelAction)
{
    VeltraneUI::PageContext context;
    int cancels = 0;
    int picks = 0;
    CityPickerSheet sheet(context, {}, {.onPick = [&](const VeltraneUI::City&) { ++picks; }, .onCancel = [&] { ++cancels; }});
    sheet.show();
    QTest::mouseClick(sheet.findChild<QPushButton*>("cancel"), Qt::LeftButton);
    EXPECT_EQ(cancels, 1);
    EXPECT_EQ(picks, 0);
    EXPECT_EQ(sheet.findChild<QPushButton*>("cancel")->text(), QStringLiteral("取消"));
}

} // namespace

#include "CalendarGridViews/JumpSheet.h"

#include "support/GridTestSupport.h"

#include "Foundation/JumpLanding.h"
#include "Kit/PageContext.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <string_view>

using namespace VeltraneUI;
using GridTesting::event;
using GridTesting::policy;

namespace {

template <class T>
T* child(const QWidget& parent, const char* name)
{
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

} // namespace

TEST(JumpSheet, shortcutsHandBackTheirDays)
{
    PageContext context(policy(Language::en, Region::mainland));
    struct Case {
        std::string_view name;
        CivilDate initial;
        const char* button;
        CivilDate expected;
    };
    const Case cases[] = {
        {"firstOfTheOpeningMonth", {2026, 3, 18}, "firstOfMonth", {2026, 3, 1}},
        {"nextTerm", {2026, 3, 18}, "nextSolarTerm", {2026, 3, 20}},
        {"nextTermOnATermDay", {2026, 3, 20}, "nextSolarTerm", {2026, 4, 5}},
        {"today", {2030, 1, 1}, "today", {2031, 5, 6}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        JumpSheet sheet(context, c.initial, {2031, 5, 6});
        sheet.show();
        QSignalSpy jump(&sheet, &JumpSheet::jumpRequested);
        QTest::mouseClick(child<QPushButton>(sheet, c.button), Qt::LeftButton);
        ASSERT_EQ(jump.count(), 1);
        EXPECT_EQ(jump.front(), (QVariantList{static_cast<int>(c.expected.year), static_cast<int>(c.expected.month),
                                              static_cast<int>(c.expected.day)}));
        EXPECT_TRUE(sheet.isVisible());   // the presenter closes it
    }
}

TEST(JumpSheet, wheelsDoneAndCancel)
{
    PageContext context(policy(Language::zhHans, Region::mainland));
    JumpSheet sheet(context, {2025, 8, 1}, {2025, 8, 1});
    sheet.show();
    QSignalSpy jump(&sheet, &JumpSheet::jumpRequested);
    QSignalSpy cancel(&sheet, &JumpSheet::cancelRequested);

    EXPECT_EQ(child<QLabel>(sheet, "title")->text().toStdString(), "跳转到");
    EXPECT_EQ(child<QComboBox>(sheet, "gregorianDay")->count(), 31);
    QTest::mouseClick(child<QPushButton>(sheet, "lunarMode"), Qt::LeftButton);
    EXPECT_EQ(sheet.wheels().mode, JumpWheels::Mode::lunar);
    EXPECT_EQ(child<QComboBox>(sheet, "lunarMonth")->currentText().toStdString(), "六月");
    EXPECT_EQ(child<QComboBox>(sheet, "lunarDay")->currentText().toStdString(), "初八");
    EXPECT_TRUE(child<QCheckBox>(sheet, "leapMonth")->isChecked());
    EXPECT_TRUE(child<QCheckBox>(sheet, "leapMonth")->isEnabled());

    child<QComboBox>(sheet, "lunarMonth")->setCurrentIndex(6);   // seventh month
    EXPECT_FALSE(child<QCheckBox>(sheet, "leapMonth")->isEnabled());
    EXPECT_FALSE(child<QCheckBox>(sheet, "leapMonth")->isChecked());
    EXPECT_FALSE(child<QLabel>(sheet, "leapNote")->isHidden());
    EXPECT_EQ(child<QLabel>(sheet, "leapNote")->text().toStdString(), "农历 2025 年闰六月，非闰七月。");

    QTest::mouseClick(child<QPushButton>(sheet, "gregorianMode"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(sheet, "done"), Qt::LeftButton);
    ASSERT_EQ(jump.count(), 1);
    EXPECT_EQ(jump.back(), (QVariantList{2025, 8, 1}));   // the Gregorian wheels kept their day
    QTest::mouseClick(child<QPushButton>(sheet, "lunarMode"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(sheet, "done"), Qt::LeftButton);
    ASSERT_EQ(jump.count(), 2);
    EXPECT_EQ(jump.back(), (QVariantList{2025, 8, 30}));   // the 8th of the seventh month

    QTest::keyClick(&sheet, Qt::Key_Escape);
    QTest::mouseClick(child<QPushButton>(sheet, "cancel"), Qt::LeftButton);
    EXPECT_EQ(cancel.count(), 2);
    EXPECT_TRUE(sheet.isVisible());
}

// Typed digits pick the number typed, whatever row was showing; a pause starts a new number.
TEST(JumpSheet, typedDigitsPickTheirNumber)
{
    PageContext context(policy(Language::en, Region::mainland));
    struct TypedCase {
        const char* name;
        const char* box;
        QString keys;
        qlonglong expected;
    };
    const TypedCase cases[] = {
        {"one", "gregorianDay", QStringLiteral("1"), 1},
        {"oneSeven", "gregorianDay", QStringLiteral("17"), 17},
        {"three", "gregorianDay", QStringLiteral("3"), 3},
        {"noThirtyNineStartsOver", "gregorianDay", QStringLiteral("39"), 9},
        {"year", "gregorianYear", QStringLiteral("2031"), 2031},
        {"yearPrefix", "gregorianYear", QStringLiteral("19"), 1901},
    };
    for (const TypedCase& c : cases) {
        SCOPED_TRACE(c.name);
        JumpSheet sheet(context, {2026, 3, 16}, {2026, 3, 16});   // the day wheel shows 16, so "1" would move on to 17
        sheet.show();
        auto* box = child<QComboBox>(sheet, c.box);
        box->setFocus();
        QTest::keyClicks(box, c.keys);
        EXPECT_EQ(box->currentData().toLongLong(), c.expected);
    }
}

// The chosen calendar is filled with the accent, so it reads as chosen on a dark background too.
TEST(JumpSheet, chosenModeStandsOutInBothAppearances)
{
    for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
        SCOPED_TRACE(appearance == Appearance::dark ? "dark" : "light");
        PageContext context(policy(Language::zhHans, Region::mainland));
        context.setAppearanceChoice(appearance);
        JumpSheet sheet(context, {2025, 8, 1}, {2025, 8, 1});
        sheet.resize(JumpSheet::idealSheetSize.width(), 420);
        sheet.show();
        QApplication::processEvents();
        const QImage picture = sheet.grab().toImage();
        const auto middle = [&](const char* name) {
            const QWidget* button = child<QPushButton>(sheet, name);
            return picture.pixelColor(button->mapTo(&sheet, button->rect().center() + QPoint(0, button->height() / 4)));
        };
        const QColor accent = context.color(context.theme().accent());
        const QColor chosen = middle("gregorianMode");
        const QColor other = middle("lunarMode");
        EXPECT_LT(std::abs(chosen.red() - accent.red()) + std::abs(chosen.green() - accent.green())
                      + std::abs(chosen.blue() - accent.blue()), 30);
        EXPECT_GT(std::abs(chosen.lightness() - other.lightness()) + std::abs(chosen.hue() - other.hue()), 40);
        EXPECT_TRUE(picture.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/JumpSheet-gregorian-zhHans-")
                                 + (appearance == Appearance::dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                 + QStringLiteral(".png")));
    }
}

TEST(JumpSheet, lunarWheelTexts)
{
    struct Case {
        std::string_view name;
        std::string actual;
        std::string_view expected;
    };
    const Case cases[] = {
        {"monthEnglish", JumpSheet::lunarMonthText(12, Language::en), "M12"},
        {"monthTraditional", JumpSheet::lunarMonthText(12, Language::zhHant), "臘月"},
        {"dayChinese", JumpSheet::lunarDayText(21, Language::zhHans), "廿一"},
        {"dayJapanese", JumpSheet::lunarDayText(21, Language::ja), "二十一日"},
        {"dayKorean", JumpSheet::lunarDayText(3, Language::ko), "3일"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST(JumpSheetPictures, lunarMode)
{
    PageContext context(policy(Language::zhHant, Region::taiwan));
    context.setAppearanceChoice(Appearance::light);
    JumpSheet sheet(context, {2025, 8, 1}, {2025, 8, 1});
    sheet.setMode(JumpWheels::Mode::lunar);
    sheet.resize(JumpSheet::idealSheetSize.width(), 420);
    sheet.show();
    QApplication::processEvents();
    EXPECT_TRUE(sheet.grab().toImage().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/JumpSheet-lunar-zhHant.png")));
}

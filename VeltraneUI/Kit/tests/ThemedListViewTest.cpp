#include "Kit/ThemedListView.h"

#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"
#include "support/KitTestSupport.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;

// A list already on screen takes the new palette's colours when the context's theme changes.
TEST(ThemedListViewTest, recoloursWhenThemeChanges)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::light);
    context.setTheme(Theme(DesignTokens::Region::cn, "inkwash"));
    ThemedListView list(context);
    list.addRow(new RoleLabelView(context, DesignTokens::TypeRole::body, QStringLiteral("Account")));
    list.resize(320, 240);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    EXPECT_EQ(KitTest::rendered(list).pixelColor(2, 2), QColor(0xF2, 0xED, 0xE4));   // inkwash surface

    context.setTheme(Theme(DesignTokens::Region::cn, "almanac"));
    EXPECT_EQ(KitTest::rendered(list).pixelColor(2, 2), QColor(0xF4, 0xE4, 0xC4));   // almanac surface
    const auto* label = list.findChild<RoleLabelView*>();
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(0x2B, 0x1D, 0x0E));   // almanac ink

    context.setTheme(Theme(DesignTokens::Region::cn, "system"));
    EXPECT_EQ(KitTest::rendered(list).pixelColor(2, 2).rgb(), context.palette().color(QPalette::Window).rgb());
}

// Rows longer than the view scroll: however large their text, none is squeezed below it, and a row of
// small text keeps the height of a hit target.
TEST(ThemedListViewTest, rowsKeepTheirTextsHeightInAShortView)
{
    PageContext context;
    ThemedListView list(context);
    QFont large;
    large.setPixelSize(30);
    for (int n = 0; n < 12; ++n) {
        auto* label = new QLabel(QStringLiteral("City %1").arg(n));
        label->setObjectName(QStringLiteral("large"));
        label->setFont(large);
        list.addRow(label);
    }
    list.addRow(new QLabel(QStringLiteral("small")));
    list.resize(320, 240);
    list.show();
    QApplication::processEvents();
    for (const QLabel* label : list.findChildren<QLabel*>(QStringLiteral("large")))
        EXPECT_GE(label->height(), label->minimumSizeHint().height()) << label->text().toStdString();
    for (const QFrame* row : list.findChildren<QFrame*>(QStringLiteral("row")))
        EXPECT_GE(row->height(), 44);
}

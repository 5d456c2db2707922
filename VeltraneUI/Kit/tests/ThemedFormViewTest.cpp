#include "Kit/ThemedFormView.h"

#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"
#include "support/KitTestSupport.h"

#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QLineEdit>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

void fill(ThemedFormView& form)
{
    form.addSection(QStringLiteral("Event"));
    form.addField(QStringLiteral("Title"), new QLineEdit(QStringLiteral("Dragon boat race")));
    form.addField(QStringLiteral("All day"), new QCheckBox);
    form.addSection(QStringLiteral("Alert"));
    form.addField(QStringLiteral("Days ahead"), new QLineEdit(QStringLiteral("1")));
    form.resize(480, 360);
}

// A point inside the first row, in form coordinates.
QPoint insideFirstRow(ThemedFormView& form)
{
    const auto* row = form.findChild<QFrame*>("row");
    return row->mapTo(&form, QPoint(4, 4));
}

} // namespace

TEST(ThemedFormViewTest, labelledFieldsInRows)
{
    PageContext context;
    ThemedFormView form(context);
    fill(form);
    EXPECT_EQ(form.rowCount(), 3);
    const auto labels = form.findChildren<RoleLabelView*>("fieldLabel");
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Title"));
    EXPECT_EQ(form.findChildren<RoleLabelView*>("sectionTitle").size(), 2);
    form.show();
    QApplication::processEvents();
    for (const auto* row : form.findChildren<QFrame*>("row")) {
        EXPECT_GE(row->minimumSizeHint().height(), 44);
        EXPECT_GE(row->height(), 44);
    }
}

TEST(ThemedFormViewTest, rendersInEveryPalette)
{
    for (const auto& palette : DesignTokens::allThemes) {
        for (const Appearance appearance : allAppearances) {
            const std::string name = KitTest::caseName(palette, appearance);
            SCOPED_TRACE(name);
            PageContext context;
            const Theme theme(DesignTokens::Region::intl, palette);
            context.setTheme(theme);
            context.setAppearanceChoice(appearance);
            ThemedFormView form(context);
            fill(form);
            const QImage image = KitTest::rendered(form);
            EXPECT_TRUE(KitTest::saveForReview(image, "form-" + name));

            const QPoint row = insideFirstRow(form);
            if (theme.usesSystemPalette()) {
                EXPECT_EQ(image.pixelColor(2, 2).rgb(), context.palette().color(QPalette::Window).rgb());
                EXPECT_EQ(image.pixelColor(row).rgb(), context.palette().color(QPalette::Base).rgb());
            } else {
                EXPECT_EQ(image.pixelColor(2, 2), KitTest::tokenColor(theme.groupedBackgroundPair()->hex(appearance)));
                EXPECT_EQ(image.pixelColor(row), KitTest::tokenColor(theme.rowBackgroundPair()->hex(appearance)));
            }
        }
    }
}

TEST(ThemedFormViewTest, nightflightSwapsSurfaceAndPaper)
{
    PageContext context;
    context.setTheme(Theme(DesignTokens::Region::cn, "nightflight"));
    ThemedFormView form(context);
    fill(form);
    context.setAppearanceChoice(Appearance::dark);
    QImage image = KitTest::rendered(form);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0x0B, 0x12, 0x20));
    EXPECT_EQ(image.pixelColor(insideFirstRow(form)), QColor(0x13, 0x1C, 0x2E));
    context.setAppearanceChoice(Appearance::light);
    image = KitTest::rendered(form);
    EXPECT_EQ(image.pixelColor(2, 2), QColor(0xE3, 0xEA, 0xF2));
    EXPECT_EQ(image.pixelColor(insideFirstRow(form)), QColor(0xF1, 0xF5, 0xF9));
}

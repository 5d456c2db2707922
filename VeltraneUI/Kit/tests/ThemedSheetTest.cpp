#include "Kit/ThemedSheet.h"

#include "Kit/PageContext.h"
#include "Kit/ThemedFormView.h"
#include "support/KitTestSupport.h"

#include <QLineEdit>
#include <QMainWindow>

#include <gtest/gtest.h>

using namespace VeltraneUI;

TEST(ThemedSheetTest, isWindowModalAtItsSizes)
{
    PageContext context;
    QMainWindow window;
    ThemedSheet sheet(context, &window);
    EXPECT_EQ(sheet.windowModality(), Qt::WindowModal);
    EXPECT_EQ(sheet.minimumSize(), QSize(520, 560));
    EXPECT_EQ(sheet.size(), QSize(560, 720));
    sheet.resize(300, 300);
    EXPECT_EQ(sheet.size(), QSize(520, 560));
}

TEST(ThemedSheetTest, drawsOnPaperInEveryPalette)
{
    for (const auto& palette : DesignTokens::allThemes) {
        for (const Appearance appearance : allAppearances) {
            const std::string name = KitTest::caseName(palette, appearance);
            SCOPED_TRACE(name);
            PageContext context;
            context.setTheme(Theme(DesignTokens::Region::cn, palette));
            context.setAppearanceChoice(appearance);
            ThemedSheet sheet(context);
            auto* form = new ThemedFormView(context);
            form->addSection(QStringLiteral("Reminder"));
            form->addField(QStringLiteral("Title"), new QLineEdit(QStringLiteral("Lantern festival")));
            sheet.setContent(form);
            form->setFixedHeight(200);   // leave paper showing below the form

            const QImage image = KitTest::rendered(sheet);
            EXPECT_TRUE(KitTest::saveForReview(image, "sheet-" + name));
            const QColor expected = palette.key == "system" ? context.palette().color(QPalette::Window)
                                                              : KitTest::tokenColor(palette.paper.hex(appearance));
            EXPECT_EQ(image.pixelColor(image.width() / 2, image.height() - 4).rgb(), expected.rgb());
        }
    }
}

TEST(ThemedSheetTest, systemPaletteInDarkIsDark)
{
    PageContext context;
    context.setAppearanceChoice(Appearance::dark);
    ThemedSheet sheet(context);
    const QImage image = KitTest::rendered(sheet);
    EXPECT_LT(image.pixelColor(10, 10).lightnessF(), 0.2);
}

#include "Kit/ThemedSheet.h"

#include "Kit/PageContext.h"
#include "Kit/ThemedFormView.h"
#include "support/KitTestSupport.h"

#include <QApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QScreen>
#include <QTest>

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

// A sheet asked to be taller than its screen opens no taller than the screen's free area, frame and all,
// and on it: over its window, alone, and when its smallest size is taller than the screen.
TEST(ThemedSheetTest, opensWithinTheScreen)
{
    struct TallCase {
        const char* name;
        bool overWindow;
        int minimumHeight;
    };
    for (const TallCase c : {TallCase{"over its window", true, 560}, TallCase{"alone", false, 560},
                             TallCase{"smallest taller than the screen", true, 5000}}) {
        SCOPED_TRACE(c.name);
        PageContext context;
        QMainWindow window;
        if (c.overWindow) {
            window.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        }
        ThemedSheet sheet(context, c.overWindow ? &window : nullptr);
        sheet.setMinimumHeight(c.minimumHeight);
        sheet.resize(ThemedSheet::idealSheetSize.width(), 5000);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        QApplication::processEvents();
        const QRect free = sheet.screen()->availableGeometry();
        const QRect frame = sheet.frameGeometry();
        EXPECT_TRUE(free.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x" << frame.height();
        EXPECT_EQ(frame.height(), free.height()) << "as tall as it may be";
        EXPECT_GT(frame.height(), sheet.height()) << "the platform frames the sheet";
    }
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

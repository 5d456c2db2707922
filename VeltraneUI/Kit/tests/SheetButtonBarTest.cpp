#include "Kit/SheetButtonBar.h"

#include "Foundation/Spacing.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

struct BarSheetCase {
    const char* name;
    bool leading;
    bool trailing;
    SheetButtonBar::Title placement;
};

} // namespace

// Every sheet's bar has the same margins; a centred title stays in the middle whichever buttons there
// are, and a leading title starts at the margin.
TEST(SheetButtonBarTest, placesTheButtonsAtTheEdgesAndTheTitleAsAsked)
{
    const BarSheetCase cases[] = {
        {"both", true, true, SheetButtonBar::Title::centred},
        {"cancelOnly", true, false, SheetButtonBar::Title::centred},
        {"doneOnly", false, true, SheetButtonBar::Title::centred},
        {"leadingTitle", false, true, SheetButtonBar::Title::leading},
    };
    const int side = static_cast<int>(Spacing::screen);
    const int edge = static_cast<int>(Spacing::sm);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        QWidget sheet;
        auto* leading = row.leading ? new QPushButton(QStringLiteral("Cancel")) : nullptr;
        auto* title = new QLabel(QStringLiteral("New Event"));
        auto* trailing = row.trailing ? new QPushButton(QStringLiteral("Save changes")) : nullptr;
        auto* bar = new SheetButtonBar(leading, title, trailing, row.placement);
        sheet.setLayout(bar);
        sheet.resize(560, 60);
        sheet.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&sheet));
        EXPECT_EQ(bar->contentsMargins(), QMargins(side, edge, side, edge));
        if (leading != nullptr) {
            EXPECT_EQ(leading->geometry().left(), side);
        }
        if (trailing != nullptr) {
            EXPECT_EQ(trailing->geometry().right(), sheet.width() - side - 1);
        }
        if (row.placement == SheetButtonBar::Title::centred)
            EXPECT_NEAR(title->geometry().center().x(), sheet.width() / 2, 1);
        else
            EXPECT_EQ(title->geometry().left(), side);
    }
}

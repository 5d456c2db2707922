#include "Kit/WindowTheming.h"

#include "Kit/PageContext.h"
#include "Kit/SymbolIcons.h"

#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include <gtest/gtest.h>

using namespace VeltraneUI;

namespace {

struct Measures {
    int menuText = 0;
    int menuRow = 0;
    int menuIcon = 0;
    int toolIcon = 0;
    int pushIcon = 0;
};

Measures measured(QMenu& menu, QAction& action, const QToolButton& tool, const QPushButton& push)
{
    menu.ensurePolished();
    (void)menu.sizeHint();   // lays the rows out
    return {.menuText = QFontInfo(menu.font()).pixelSize(),
            .menuRow = menu.actionGeometry(&action).height(),
            .menuIcon = menu.style()->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &menu),
            .toolIcon = tool.iconSize().height(),
            .pushIcon = push.iconSize().height()};
}

} // namespace

// Menus are windows of their own and icons are sized by the style: both still grow with the text
// size, for menus and buttons made before the change and after it.
TEST(WindowTheming, menusAndButtonIconsFollowTheTextSize)
{
    PageContext context;
    WindowTheming theming(context);
    const QIcon icon = SymbolIcons::tintedIcon("calendar", Qt::black);
    QMenu menu;
    QAction* action = menu.addAction(icon, QStringLiteral("Go to Date"));
    QToolButton tool;
    tool.setIcon(icon);
    QPushButton push(icon, QStringLiteral("Today"));
    const Measures standard = measured(menu, *action, tool, push);
    EXPECT_EQ(standard.menuText, QFontInfo(context.font(DesignTokens::TypeRole::body)).pixelSize());

    context.setTextSize(AppPreferences::TextSize::extraLarge);
    QMenu later;
    QAction* laterAction = later.addAction(icon, QStringLiteral("Go to Date"));
    for (const auto& [name, largest] : {std::pair{"menu made before", measured(menu, *action, tool, push)},
                                        std::pair{"menu made after", measured(later, *laterAction, tool, push)}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(largest.menuText, QFontInfo(context.font(DesignTokens::TypeRole::body)).pixelSize());
        EXPECT_GT(largest.menuText, standard.menuText);
        EXPECT_GT(largest.menuRow, standard.menuRow);
        EXPECT_GT(largest.menuIcon, standard.menuIcon);
        EXPECT_GT(largest.toolIcon, standard.toolIcon);
        EXPECT_GT(largest.pushIcon, standard.pushIcon);
    }
    context.setTextSize(AppPreferences::TextSize::standard);
    EXPECT_EQ(measured(menu, *action, tool, push).toolIcon, standard.toolIcon);
}

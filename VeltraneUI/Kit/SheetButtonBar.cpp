#include "Kit/SheetButtonBar.h"

#include "Foundation/Spacing.h"

namespace VeltraneUI {

SheetButtonBar::SheetButtonBar(QWidget* leadingButton, QWidget* title, QWidget* trailingButton, Title placement)
{
    setObjectName("sheetButtonBar");
    const int side = static_cast<int>(Spacing::screen);
    const int edge = static_cast<int>(Spacing::sm);
    setContentsMargins(side, edge, side, edge);
    if (placement == Title::leading) {
        if (leadingButton != nullptr)
            addWidget(leadingButton);
        if (title != nullptr)
            addWidget(title, 1);
        if (trailingButton != nullptr)
            addWidget(trailingButton);
        return;
    }
    // Equal stretch on both sides of the title keeps it in the middle; each button keeps to its edge. A
    // missing button leaves an empty widget, not a spacer, so that the spacing beside it stays too.
    addWidget(leadingButton != nullptr ? leadingButton : balance(), 1, Qt::AlignLeft | Qt::AlignVCenter);
    if (title != nullptr)
        addWidget(title);
    addWidget(trailingButton != nullptr ? trailingButton : balance(), 1, Qt::AlignRight | Qt::AlignVCenter);
}

QWidget* SheetButtonBar::balance()
{
    auto* empty = new QWidget;
    empty->setObjectName("balance");
    return empty;
}

} // namespace VeltraneUI

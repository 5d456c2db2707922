#include "Kit/LaidOutPushButton.h"

#include <QLayout>

#include <algorithm>

namespace VeltraneUI {

LaidOutPushButton::LaidOutPushButton(QWidget* parent) : QPushButton(parent) {}

QSize LaidOutPushButton::sizeHint() const
{
    const QSize own = QPushButton::sizeHint();
    return layout() ? own.expandedTo(layout()->totalSizeHint()) : own;
}

QSize LaidOutPushButton::minimumSizeHint() const
{
    const QSize own = QPushButton::minimumSizeHint();
    if (!layout())
        return own;
    const QSize laidOut = layout()->totalMinimumSize();
    // Wrapping lines are as high as the width they get asks (heightForWidth), not as at their narrowest.
    return {std::max(own.width(), laidOut.width()), hasHeightForWidth() ? own.height() : std::max(own.height(), laidOut.height())};
}

bool LaidOutPushButton::hasHeightForWidth() const
{
    return layout() && layout()->hasHeightForWidth();
}

int LaidOutPushButton::heightForWidth(int width) const
{
    if (!hasHeightForWidth())
        return QPushButton::heightForWidth(width);
    return std::max(QPushButton::sizeHint().height(), layout()->totalHeightForWidth(width));
}

} // namespace VeltraneUI

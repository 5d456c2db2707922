#include "DayPresentationViews/TapAreaView.h"

namespace VeltraneUI {

TapAreaView::TapAreaView(QWidget* parent) : QAbstractButton(parent)
{
    setCursor(Qt::PointingHandCursor);
}

void TapAreaView::passClicksThrough(QWidget& child)
{
    child.setAttribute(Qt::WA_TransparentForMouseEvents);
}

void TapAreaView::paintEvent(QPaintEvent*) {}

} // namespace VeltraneUI

#include "Kit/PaintedListView.h"

#include "Kit/PageContext.h"

#include <utility>

namespace VeltraneUI {

PaintedListView::PaintedListView(PageContext& context, QAbstractItemModel& model, QWidget* parent)
    : QListView(parent), m_context(context)
{
    setModel(&model);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setUniformItemSizes(false);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setCursor(Qt::PointingHandCursor);
}

void PaintedListView::followTheme(std::function<void()> refreshDelegate)
{
    m_context.follow(this, [this, refresh = std::move(refreshDelegate)] {
        if (refresh)
            refresh();
        QPalette palette = m_context.palette();
        if (const auto grouped = m_context.theme().groupedBackground())
            palette.setColor(QPalette::Window, m_context.color(*grouped));
        setPalette(palette);
        viewport()->setPalette(palette);
        scheduleDelayedItemsLayout();
    });
}

} // namespace VeltraneUI

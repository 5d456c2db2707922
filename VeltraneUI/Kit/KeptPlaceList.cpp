#include "Kit/KeptPlaceList.h"

#include "Kit/ThemedListView.h"

#include <QBoxLayout>
#include <QScrollBar>

namespace VeltraneUI {

KeptPlaceList::KeptPlaceList(PageContext& context, QWidget& owner, QBoxLayout& layout, int index) noexcept
    : m_context(context), m_owner(owner), m_layout(layout), m_index(index)
{
}

int KeptPlaceList::rebuild(const Fill& fill)
{
    int place = 0;
    if (m_list != nullptr) {
        place = m_list->verticalScrollBar()->value();
        m_layout.removeWidget(m_list);
        m_list->hide();
        m_list->setParent(nullptr);
        m_list->deleteLater();
    }
    m_list = new ThemedListView(m_context, &m_owner);
    m_list->setObjectName("list");
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    if (fill)
        fill(*m_list);
    m_layout.insertWidget(m_index, m_list, 1);
    m_list->show();
    m_list->widget()->adjustSize();
    m_list->verticalScrollBar()->setValue(place);
    return place;
}

} // namespace VeltraneUI

#include "InformationViews/InformationPage.h"

#include "Kit/PageContext.h"

#include <QVBoxLayout>

namespace VeltraneUI {

InformationPage::InformationPage(PageContext& context, QWidget* parent) : PageView(context, parent)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

void InformationPage::rebuild()
{
    // A new list keeps no row of the old language; the scroll position returns to the top.
    auto* fresh = new InformationListView(context(), this);
    fresh->setObjectName("informationList");
    fill(*fresh);
    if (m_list != nullptr) {
        layout()->replaceWidget(m_list, fresh);
        // Out of the page at once, so that nothing finds its rows; gone once the event loop turns.
        m_list->hide();
        m_list->setParent(nullptr);
        m_list->deleteLater();
    } else {
        layout()->addWidget(fresh);
    }
    m_list = fresh;
}

} // namespace VeltraneUI

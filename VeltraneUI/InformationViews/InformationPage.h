#pragma once

#include "InformationViews/InformationListView.h"
#include "Kit/PageView.h"

namespace VeltraneUI {

// A page whose list is built again, whole, whenever the language, theme or text size changes.
class InformationPage : public PageView {
    Q_OBJECT
public:
    explicit InformationPage(PageContext& context, QWidget* parent = nullptr);

    [[nodiscard]] InformationListView* list() const noexcept { return m_list; }

protected:
    // Builds the rows; called at first show of the page and after every change of the context.
    virtual void fill(InformationListView& list) = 0;
    void rebuild();

private:
    InformationListView* m_list = nullptr;
};

} // namespace VeltraneUI

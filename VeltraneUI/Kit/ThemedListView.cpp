#include "Kit/ThemedListView.h"

namespace VeltraneUI {

ThemedListView::ThemedListView(PageContext& context, QWidget* parent) : GroupedScrollView(context, parent)
{
    setObjectName("themedList");
}

} // namespace VeltraneUI

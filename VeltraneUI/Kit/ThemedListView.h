#pragma once

#include "Kit/GroupedScrollView.h"

namespace VeltraneUI {

// A list of rows on the palette's grouped background, each row on the palette's row background.
// With the system palette it looks like a plain desktop list.
class ThemedListView : public GroupedScrollView {
    Q_OBJECT
public:
    explicit ThemedListView(PageContext& context, QWidget* parent = nullptr);
};

} // namespace VeltraneUI

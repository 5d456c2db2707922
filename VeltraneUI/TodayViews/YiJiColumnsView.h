#pragma once

#include "Today/YiJiColumns.h"

#include <QWidget>

#include <functional>

namespace VeltraneUI {

class PageContext;

// The favourable and unfavourable columns side by side ("goodColumn", "badColumn"), each a coloured
// header ("header"), "—" when its list is empty ("emptyMark"), and one button per shown item
// ("item-<n>") that hands the item to `onTap`.
class YiJiColumnsView : public QWidget {
    Q_OBJECT
public:
    YiJiColumnsView(PageContext& context, const YiJiColumns& columns, std::function<void(const DisplayItem&)> onTap,
                    QWidget* parent = nullptr);
};

} // namespace VeltraneUI

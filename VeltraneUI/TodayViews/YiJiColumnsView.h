#pragma once

#include "Today/YiJiColumns.h"

#include <QWidget>

#include <functional>
#include <vector>

class QLabel;
class QVBoxLayout;

namespace VeltraneUI {

class PageContext;
class ShapeButtonView;
class StyledTextView;
class TapAreaView;

// The favourable and unfavourable columns side by side ("goodColumn", "badColumn"), each a coloured
// header ("header"), "—" when its list is empty ("emptyMark"), and one button per shown item
// ("item-<n>") that hands the item to `onTap`.
class YiJiColumnsView : public QWidget {
    Q_OBJECT
public:
    YiJiColumnsView(PageContext& context, const YiJiColumns& columns, std::function<void(const DisplayItem&)> onTap,
                    QWidget* parent = nullptr);

    // Another day's columns. Rows are kept and refilled; a column with fewer items hides the rows it
    // does not need, so paging through days makes no new widgets once the longest list has been shown.
    void refill(const YiJiColumns& columns);

private:
    struct Row {
        TapAreaView* button = nullptr;
        StyledTextView* text = nullptr;
    };
    struct ColumnView {
        QWidget* box = nullptr;
        QVBoxLayout* layout = nullptr;
        ShapeButtonView* header = nullptr;
        StyledTextView* title = nullptr;
        StyledTextView* emptyMark = nullptr;   // made the first time a list is empty
        std::vector<Row> rows;                 // the shown ones first; the rest hidden
    };

    void makeColumn(ColumnView& view, const QString& name);
    void fill(ColumnView& view, const YiJiColumns::Column& column, bool bad);

    PageContext& m_context;
    std::function<void(const DisplayItem&)> m_onTap;
    YiJiColumns m_columns;   // as shown; a click hands over the item its row shows now
    ColumnView m_good;
    ColumnView m_bad;
};

} // namespace VeltraneUI

#pragma once

#include "DayPresentation/DisplayItem.h"

#include <QWidget>

class QLabel;

#include <functional>

namespace VeltraneUI {

class PageContext;

// One display item as a row: its text (a line never starts with the separator dot), a "?" badge for
// an uncertain rendering, and for an interpretive item a trailing symbol; an interpretive row is a
// button that hands the whole item to `onProvenance`. An astronomical row does nothing on a click.
class AlmanacRowView : public QWidget {
    Q_OBJECT
public:
    // What a click on an interpretive row leads to: an explanation (info symbol) or another page (chevron).
    enum class Click { explains, pushes };

    AlmanacRowView(PageContext& context, DisplayItem item, Click click,
                   std::function<void(const DisplayItem&)> onProvenance, QWidget* parent = nullptr);

    [[nodiscard]] const DisplayItem& item() const noexcept { return m_item; }

    // Another item into this row; false, and nothing changed, when it would be drawn with other parts
    // (another kind, or with or without the uncertainty badge).
    bool refill(DisplayItem item);

    // The item's text as shown: " · " becomes a no-break space, the dot and a space, and a short
    // bracketed part without spaces (a pillar's characters) is joined so that no line breaks inside it.
    [[nodiscard]] static QString shownText(const std::string& text);

private:
    void nameArea();

    PageContext& m_context;
    DisplayItem m_item;
    QLabel* m_text = nullptr;
};

} // namespace VeltraneUI

#pragma once

#include <QListView>

#include <functional>

class QAbstractItemModel;

namespace VeltraneUI {

class PageContext;

// A list whose rows a delegate paints on the palette's grouped background: nothing is made per row, so
// thousands of rows cost only the ones on screen. No frame, no horizontal scroll bar, no selection,
// scrolling by pixels, a pointing hand over the rows.
class PaintedListView : public QListView {
    Q_OBJECT
public:
    PaintedListView(PageContext& context, QAbstractItemModel& model, QWidget* parent = nullptr);

protected:
    [[nodiscard]] PageContext& context() const noexcept { return m_context; }
    // Follows the page's language and theme: `refreshDelegate` takes the new fonts and colours, then
    // the rows are laid out and painted again.
    void followTheme(std::function<void()> refreshDelegate);

private:
    PageContext& m_context;
};

} // namespace VeltraneUI

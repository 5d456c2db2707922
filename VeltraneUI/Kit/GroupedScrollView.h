#pragma once

#include <QScrollArea>

class QFrame;
class QVBoxLayout;

namespace VeltraneUI {

class PageContext;

// Rows in groups on a scrolling background, in the theme's colours: the grouped background behind,
// the row background in each row. With the system palette both stay the desktop's own (its window
// and base colours). The base of the themed list and the themed form.
class GroupedScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit GroupedScrollView(PageContext& context, QWidget* parent = nullptr);

    // Starts a new group under a title (plain text; empty for none).
    void addSection(const QString& title);
    // Adds a row to the current group (a group is started when there is none). Takes ownership.
    void addRow(QWidget* content);

    [[nodiscard]] int rowCount() const noexcept { return m_rowCount; }

    // Lays out every level of the rows now, inner ones first, and takes the content's new height. A
    // row that changed tells its parents one level per turn of the event loop: without this, a place
    // measured right after new rows would be measured with the old heights, and a scroll would stop
    // at the old end.
    void layOutNow();

protected:
    [[nodiscard]] PageContext& context() const noexcept { return m_context; }

private:
    void refresh();

    PageContext& m_context;
    QWidget* const m_content;
    QVBoxLayout* const m_layout;
    QVBoxLayout* m_group = nullptr;
    int m_rowCount = 0;
};

} // namespace VeltraneUI

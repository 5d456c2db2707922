#pragma once

#include "Editing/ScheduleListModel.h"
#include "Foundation/Language.h"

#include "Kit/PaintedListView.h"

#include <QAbstractListModel>
#include <QPersistentModelIndex>

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

class QTimer;

namespace VeltraneUI {

class PageContext;

// The dated sections of the schedule list as rows of a model: a header row per section, then its
// rows. It points at the sections the page keeps; the page resets it with each new set.
class ScheduleRowsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        rowIdRole = Qt::UserRole + 1,   // the model's row id; empty for a header
        detailRole,
        badgeRole,           // the source badge; none without one
        silentRole,          // bool
        actionsRole,         // bool: Edit and Delete are offered
        headerRole,          // bool
        systemRole,          // bool: a mirrored system event
        sectionRole,         // the section's index
    };

    explicit ScheduleRowsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    void show(const ScheduleListModel::SectionList* sections);

    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    [[nodiscard]] QModelIndex indexOfRow(const std::string& rowID) const;
    [[nodiscard]] QModelIndex indexOfSection(std::size_t section) const;
    [[nodiscard]] const ScheduleListModel::Row* rowAt(const QModelIndex& index) const;

private:
    struct Entry {
        std::size_t section;
        std::optional<std::size_t> row;   // none: the section's header
    };
    const ScheduleListModel::SectionList* m_sections = nullptr;
    std::vector<Entry> m_entries;
};

// The sections' rows, painted by a delegate: nothing is made per row, so thousands of rows open at
// once. A row's own events carry drawn Edit and Delete buttons. Mouse: a click opens the row, or edits
// or deletes it on those buttons; a held mirrored row reports the hold instead. Keys: Return opens the
// current row, Delete or Backspace deletes it, the menu key (or Shift+F10) and a right click offer Edit
// and Delete.
class ScheduleRowsView : public PaintedListView {
    Q_OBJECT
public:
    enum class Part { row, edit, remove };

    ScheduleRowsView(PageContext& context, ScheduleRowsModel& model, QWidget* parent = nullptr);

    // Where a part of the row `rowID` is drawn in the viewport; empty when the row or part is not shown.
    [[nodiscard]] QRect partRect(const std::string& rowID, Part part) const;

    // Lets the list scroll far enough for section `section` to reach its top, with blank room below the
    // last rows when they are fewer than the list is high; none: the list ends with its last row.
    void keepRoomToTop(std::optional<std::size_t> section);
    // Scrolls to `value` once the rows of new data are laid out, so that the room above stands.
    void scrollToLaidOut(int value);

signals:
    void rowChosen(const std::string& rowID, ScheduleRowsView::Part part);
    void rowHeld(const std::string& rowID);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void updateGeometries() override;

private:
    [[nodiscard]] std::optional<Part> partAt(const QPoint& point, const QModelIndex& index) const;
    void offerMenu(const QModelIndex& index, const QPoint& globalPos);

    QTimer* const m_hold;
    QPersistentModelIndex m_pressed;
    std::optional<Part> m_pressedPart;
    QPoint m_pressOrigin;
    bool m_held = false;
    std::optional<std::size_t> m_roomToTop;
};

} // namespace VeltraneUI

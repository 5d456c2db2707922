#pragma once

#include "DayFinder/SearchModel.h"
#include "Foundation/Language.h"

#include "Kit/PaintedListView.h"

#include <QAbstractListModel>
#include <QItemSelection>
#include <QPersistentModelIndex>

#include <cstddef>
#include <vector>

namespace VeltraneUI {

class PageContext;

// The rows of a search's output: a heading per group that has results, then its results. The model
// holds the output's place, not the output: the page keeps it and resets the model with each new one.
// Texts are made when a row is drawn, so a large output costs nothing for the rows off screen.
class SearchResultsModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        kindRole = Qt::UserRole + 1,   // Kind
        dateRole,                      // the result's day as text; none for a heading or no day
        resultIndexRole,               // the place in the output's results; -1 for a heading
        resultIdRole,                  // SearchModel::Result::id()
        objectNameRole,                // "group-<raw>" or "result-<n>", the names the rows had as widgets
    };
    enum class Kind { heading, result };

    explicit SearchResultsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

    // `output` outlives the model's use of it, up to the next call.
    void show(const SearchModel::Output* output, Language language);

    // Without the base class's checks through virtual calls: the view asks for every row at each layout.
    [[nodiscard]] QModelIndex index(int row, int column = 0, const QModelIndex& parent = {}) const override;
    [[nodiscard]] int rowCount(const QModelIndex& parent = {}) const override;
    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
    [[nodiscard]] Qt::ItemFlags flags(const QModelIndex& index) const override;

    // `row` is one of the model's rows.
    [[nodiscard]] bool isHeading(int row) const
    {
        return m_entries[static_cast<std::size_t>(row)].kind == Kind::heading;
    }
    // The row of result `resultIndex`; -1 when there is none.
    [[nodiscard]] int rowOfResult(std::size_t resultIndex) const;

private:
    struct Entry {
        Kind kind;
        SearchModel::Group group;
        int result;        // index into the output's results; -1 for a heading
        int resultOrder;   // n of "result-n"
    };
    const SearchModel::Output* m_output = nullptr;
    Language m_language = Language::en;
    std::vector<Entry> m_entries;
};

// The list of a search's output: headings and result rows painted by a delegate, so that only the rows on
// screen cost anything. A click on an openable result, Return on the current one, or an assistive
// tool's action on a row reports it.
class SearchResultsView : public PaintedListView {
    Q_OBJECT
public:
    SearchResultsView(PageContext& context, SearchResultsModel& model, QWidget* parent = nullptr);

    // The rectangle of the row named `objectName` ("result-0") in the viewport; empty when not shown.
    [[nodiscard]] QRect rowRect(const QString& objectName) const;
    [[nodiscard]] QModelIndex rowNamed(const QString& objectName) const;

signals:
    void resultChosen(int resultIndex);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void choose(const QModelIndex& index);
    void noteSelectionChange(const QItemSelection& selected);
    void settleSelection();
    void layOutRows();

    bool m_handlingInput = false;   // a click or a key is being handled: its selection is its own
    bool m_settlePending = false;
    bool m_layoutPending = false;
    QPersistentModelIndex m_assisted;   // the row an assistive tool selected, until it is opened
};

} // namespace VeltraneUI

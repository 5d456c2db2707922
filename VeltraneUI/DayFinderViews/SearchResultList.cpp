/*
 * Lays out search results as one flat list of group headings and result rows, paints them, and
 * reports the one the user chooses. SearchResultsModel::show() builds the rows once per output;
 * each row holds a position in the output's results, which stay with the caller and must outlive
 * their use here, with show() called again after they change. The delegate measures and paints
 * rows from fonts and colours cached in refresh(). Clicks, Enter and an assistive tool's selection
 * all meet in choose(), which emits the result's position. Layout after a reset and clean-up after
 * a selection are queued, each at most once at a time.
 */
#include "DayFinderViews/SearchResultList.h"

#include "DayFinder/SearchCopy.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/VeltraneFont.h"

#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyledItemDelegate>

#include <algorithm>
#include <array>
#include <utility>

namespace VeltraneUI {

namespace {

// Rounds a non-negative measure to the nearest pixel, so 10.5 gives 11.
int resultPoints(double value) { return static_cast<int>(value + 0.5); }

// The least height of a result's content; a larger title font raises it in refresh().
constexpr int resultRowHeight = 36;
constexpr int resultChevronPoints = 12;

// Where a row's parts go: the card of rows inset from the view's edges, the gap above a row and the
// card's own padding above the first and below the last row.
struct ResultRowGeometry {
    // Both card edges are pixel columns that belong to the card, as with QRect::right(). A row 400
    // wide from x 0 with a margin of 16 gives 16 and 383, so the width is 383 - 16 + 1 = 368.
    int cardLeft;
    int cardRight;
    int above;   // the gap and padding above the row's content
    QRect content;
};

// Measures and paints the rows. The heights that sizeHint() adds up and geometry() takes apart
// must follow the same rules, or the content would no longer fit the row it was given.
class SearchRowDelegate : public QStyledItemDelegate {
public:
    SearchRowDelegate(PageContext& context, QObject* parent) : QStyledItemDelegate(parent), m_context(context) {}

    // Everything that depends on the theme, type size or language is computed here and kept, so
    // that measuring thousands of rows does no font work. It has to run before the first row is
    // measured or painted, and again when one of these changes.
    void refresh()
    {
        const Language language = m_context.language();
        m_title = textStyleFont(TextStyle::body, FontDesign::standard, m_context.typeSize(), language);
        m_date = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language);
        m_heading = textStyleFont(TextStyle::subheadline, FontDesign::standard, m_context.typeSize(), language);
        m_heading.setWeight(QFont::DemiBold);
        m_secondary = m_context.color(DynamicColor::labelSecondary());
        m_chevron = SymbolIcons::tintedIcon("chevron.right", m_secondary).pixmap(resultChevronPoints, resultChevronPoints);
        m_headingHeight = QFontMetrics(m_heading).height();
        // The 4 extra pixels match the 2 that paint() trims above and below the line. A title font
        // 20 high keeps the row at 36; one 40 high makes it 44.
        m_resultHeight = std::max(resultRowHeight, QFontMetrics(m_title).height() + 4);
        m_cardPadding = resultPoints(DesignTokens::metric(DesignTokens::spacing, "listRowVertical", 11));
    }

    // Splits a row's rectangle into margins and content. With a screen margin of 16, a small gap
    // of 8 and a padding of 11, the first row's content starts 27 below its top and a later row's
    // 8 below; the last row also leaves 27 at its bottom. A list of one row gets both ends.
    [[nodiscard]] ResultRowGeometry geometry(const QRect& rect, const QModelIndex& index) const
    {
        const int screen = resultPoints(Spacing::screen);
        const int padding = m_cardPadding;
        const int above = (index.row() == 0 ? screen + padding : resultPoints(Spacing::sm));
        const int below = index.row() + 1 == index.model()->rowCount() ? padding + screen : 0;
        const int inset = screen + resultPoints(Spacing::lg);
        // The clamps keep the content empty instead of negative when the view is narrower than
        // both insets or the row lower than its margins.
        QRect content(rect.left() + inset, rect.top() + above, std::max(0, rect.width() - 2 * inset),
                      std::max(0, rect.height() - above - below));
        return {rect.left() + screen, rect.right() - screen, above, content};
    }

    // Asked of every row whenever the rows are laid out, so read straight from the model.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The cast holds only while the view shows a SearchResultsModel directly; a proxy model in
        // between would make it invalid.
        const auto& model = static_cast<const SearchResultsModel&>(*index.model());
        const bool heading = model.isHeading(index.row());
        const int screen = resultPoints(Spacing::screen);
        const int padding = m_cardPadding;
        // The same gaps as in geometry(), which takes them off again; change both together. With
        // the numbers given there, a heading 18 high in the first row asks for 27 + 18 = 45, plus
        // 27 more if it were also the last.
        const int above = index.row() == 0 ? screen + padding : resultPoints(Spacing::sm);
        const int below = index.row() + 1 == model.rowCount() ? padding + screen : 0;
        return {0, above + (heading ? m_headingHeight : m_resultHeight) + below};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const ResultRowGeometry place = geometry(option.rect, index);
        const bool last = index.row() + 1 == index.model()->rowCount();
        // The card behind the rows: the rows' background from the first row's padding to the last's.
        QRect card(place.cardLeft, option.rect.top(), place.cardRight - place.cardLeft + 1, option.rect.height());
        // The outer margins of the first and last rows stay unpainted, so the card stands clear of
        // the list's ends. Rows in between fill their whole height, gap included, and so join into
        // one unbroken card.
        if (index.row() == 0)
            card.setTop(option.rect.top() + resultPoints(Spacing::screen));
        if (last)
            card.setBottom(place.content.bottom() + m_cardPadding);
        painter->fillRect(card, option.palette.color(QPalette::Base));

        const QRect content = place.content;
        if (isHeading(index)) {
            painter->setFont(m_heading);
            painter->setPen(m_secondary);
            painter->drawText(content, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QFontMetrics(m_heading).elidedText(index.data().toString(), Qt::ElideRight, content.width()));
            // A heading ends here, without chevron, date or focus ring.
            return;
        }
        const bool enabled = index.flags().testFlag(Qt::ItemIsEnabled);
        const QPalette::ColorGroup group = enabled ? QPalette::Active : QPalette::Disabled;
        QRect line = content.adjusted(resultPoints(Spacing::sm), 2, -resultPoints(Spacing::sm), -2);
        const int gap = 6;
        // The parts are placed from the right edge inwards, each one moving line's right edge. The
        // + 1 is there because right() is the last pixel inside: with line.right() at 299 the
        // chevron covers 288 to 299, and the text after it may reach 282.
        const QRect chevron(line.right() - resultChevronPoints + 1, line.center().y() - resultChevronPoints / 2,
                            resultChevronPoints, resultChevronPoints);
        painter->drawPixmap(chevron, m_chevron);
        line.setRight(chevron.left() - gap);
        const QString date = index.data(SearchResultsModel::dateRole).toString();
        // The date is measured in full before the title, so a long title is elided and the date is
        // not. Continuing from 282, a date 60 wide starts at 223 and leaves the title up to 217.
        if (!date.isEmpty()) {
            const QFontMetrics metrics(m_date);
            const int width = metrics.horizontalAdvance(date);
            const QRect dateRect(line.right() - width + 1, line.top(), width, line.height());
            painter->setFont(m_date);
            painter->setPen(enabled ? m_secondary : option.palette.color(QPalette::Disabled, QPalette::WindowText));
            painter->drawText(dateRect, Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine, date);
            line.setRight(dateRect.left() - gap);
        }
        painter->setFont(m_title);
        painter->setPen(option.palette.color(group, QPalette::WindowText));
        // A wide date in a narrow view can leave line with a negative width, hence the floor of 0
        // for the elision.
        painter->drawText(line, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QFontMetrics(m_title).elidedText(index.data().toString(), Qt::ElideRight, std::max(0, line.width())));
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            QPainterPath ring;
            // Half a pixel inwards puts the centre of the 1-pixel pen in the middle of the
            // outermost pixels, which keeps the ring sharp and inside the content.
            ring.addRoundedRect(QRectF(content).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            // Saved and restored so that the antialiasing and the dashed pen do not carry over to
            // the next row drawn with this painter.
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(m_context.color(m_context.theme().accent()), 1, Qt::DashLine));
            painter->drawPath(ring);
            painter->restore();
        }
    }

private:
    [[nodiscard]] static bool isHeading(const QModelIndex& index)
    {
        return index.data(SearchResultsModel::kindRole).toInt() == static_cast<int>(SearchResultsModel::Kind::heading);
    }

    PageContext& m_context;
    QFont m_title;
    QFont m_date;
    QFont m_heading;
    QColor m_secondary;
    QPixmap m_chevron;
    int m_headingHeight = 0;
    int m_resultHeight = resultRowHeight;
    int m_cardPadding = 0;
};

} // namespace

// Takes the output by pointer and rebuilds all rows within one model reset, which also invalidates
// the persistent indexes views hold. Null leaves the list empty. For results of groups A, B, A,
// with A first in allGroups, the rows are heading A, result 0, result 2, heading B, result 1.
void SearchResultsModel::show(const SearchModel::Output* output, Language language)
{
    beginResetModel();
    m_output = output;
    m_language = language;
    m_entries.clear();
    if (output != nullptr) {
        // Group by group without a pass over the results for each group: count each group's results,
        // then place every result under its heading, in the order found.
        constexpr std::size_t groups = SearchModel::allGroups.size();
        // A group's enum value serves as its slot in these arrays, so the values must stay within
        // 0 and the size of allGroups less one.
        std::array<std::size_t, groups> counts{};
        for (const SearchModel::Result& result : output->results)
            ++counts[static_cast<std::size_t>(result.group)];
        const auto headings = static_cast<std::size_t>(std::ranges::count_if(counts, [](std::size_t n) { return n != 0; }));
        // Sized exactly once, since each entry below is written by row number: three results in
        // two groups make five rows.
        m_entries.resize(output->results.size() + headings);
        // For each group, the next free row and the next number among the results alone. In the
        // example A starts at row 1 with number 0, and B at row 4 with number 2.
        std::array<std::size_t, groups> nextRow{};
        std::array<int, groups> nextOrder{};
        std::size_t row = 0;
        int order = 0;
        for (const SearchModel::Group group : SearchModel::allGroups) {
            const auto g = static_cast<std::size_t>(group);
            if (counts[g] == 0)
                continue;
            // Headings carry -1 for both the result's position and its number, as they stand for
            // neither.
            m_entries[row] = {Kind::heading, group, -1, -1};
            nextRow[g] = row + 1;
            nextOrder[g] = order;
            row += counts[g] + 1;
            order += static_cast<int>(counts[g]);
        }
        // One pass in the order found: each result takes its group's next row, so that order
        // survives within the group.
        for (std::size_t i = 0; i < output->results.size(); ++i) {
            const SearchModel::Group group = output->results[i].group;
            const auto g = static_cast<std::size_t>(group);
            m_entries[nextRow[g]++] = {Kind::result, group, static_cast<int>(i), nextOrder[g]++};
        }
    }
    endResetModel();
}

// The list is flat: a valid index has column 0 and no parent, and headings count as rows too.
QModelIndex SearchResultsModel::index(int row, int column, const QModelIndex& parent) const
{
    const bool inside = row >= 0 && static_cast<std::size_t>(row) < m_entries.size() && column == 0 && !parent.isValid();
    return inside ? createIndex(row, column) : QModelIndex();
}

int SearchResultsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

// Scans from the top for the row that holds this result, or gives -1. In the example of show(),
// result 1 is found at row 4.
int SearchResultsModel::rowOfResult(std::size_t resultIndex) const
{
    for (std::size_t row = 0; row < m_entries.size(); ++row)
        if (m_entries[row].result == static_cast<int>(resultIndex))
            return static_cast<int>(row);
    return -1;
}

QVariant SearchResultsModel::data(const QModelIndex& index, int role) const
{
    // After show(nullptr) no row has data, whatever index a caller still holds.
    if (!index.isValid() || index.row() >= rowCount() || m_output == nullptr)
        return {};
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    if (entry.kind == Kind::heading) {
        switch (role) {
        case Qt::DisplayRole:
        case Qt::AccessibleTextRole: return qText(SearchCopy::groupTitle(entry.group, m_language));
        case kindRole: return static_cast<int>(Kind::heading);
        case resultIndexRole: return -1;
        case objectNameRole: return QStringLiteral("group-") + qText(SearchModel::rawValue(entry.group));
        default: return {};
        }
    }
    // Read from the caller's output at the time of asking, by the position stored in show().
    const SearchModel::Result& result = m_output->results[static_cast<std::size_t>(entry.result)];
    switch (role) {
    case Qt::DisplayRole: return qText(result.title);
    case Qt::AccessibleTextRole:
        // The date is painted apart from the title, so the spoken text has to join the two.
        return result.date ? qText(result.title) + QStringLiteral(", ") + qText(result.date->description()) : qText(result.title);
    case Qt::ToolTipRole: return qText(result.title);
    case dateRole: return result.date ? qText(result.date->description()) : QString();
    case kindRole: return static_cast<int>(Kind::result);
    case resultIndexRole: return entry.result;
    case resultIdRole: return qText(result.id());
    // Numbered by place on the screen, across groups and without headings, not by position in the
    // results: result 1 of the example is the third one shown and is named "result-2".
    case objectNameRole: return QStringLiteral("result-%1").arg(entry.resultOrder);
    default: return {};
    }
}

Qt::ItemFlags SearchResultsModel::flags(const QModelIndex& index) const
{
    if (!index.isValid() || index.row() >= rowCount() || m_output == nullptr)
        return Qt::NoItemFlags;
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    if (entry.kind == Kind::heading)
        return Qt::NoItemFlags;
    const SearchModel::Result& result = m_output->results[static_cast<std::size_t>(entry.result)];
    // The same three cases that SearchPage::open() tries, so a result it could do nothing with is
    // disabled: painted greyed, and refused by choose().
    const bool openable = result.eventID || result.reminderID || SearchModel::openableDate(result);
    return openable ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

SearchResultsView::SearchResultsView(PageContext& context, SearchResultsModel& model, QWidget* parent)
    : PaintedListView(context, model, parent)
{
    // Owned by the view as its QObject child, because setItemDelegate() does not take ownership.
    auto* delegate = new SearchRowDelegate(context, this);
    setItemDelegate(delegate);
    // A row's accessible action selects it; the delegate never draws the selection.
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QListView::clicked, this, &SearchResultsView::choose);
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, &SearchResultsView::noteSelectionChange);
    // Making a row current selects it first; such a selection is the caller's, not an assistive tool's.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& current) {
        if (m_assisted == current)
            m_assisted = QPersistentModelIndex();
    });
    followTheme([delegate] { delegate->refresh(); });
    // New rows are laid out before the frame that shows them, with the field's new text, and once for
    // all the keys handled before that frame; left to the view's own timer they would come a frame later.
    connect(&model, &QAbstractItemModel::modelReset, this, [this] {
        // exchange() gives the flag's former value, so only the first reset queues a layout: three
        // keys handled in a row cause three resets and one layout.
        if (!std::exchange(m_layoutPending, true))
            QMetaObject::invokeMethod(this, &SearchResultsView::layOutRows, Qt::QueuedConnection);
    });
}

void SearchResultsView::layOutRows()
{
    // Cleared before the layout runs, so that a reset from here on queues a new one.
    m_layoutPending = false;
    executeDelayedItemsLayout();
}

namespace {

// Marks a click or key as being handled for as long as the view's own handler runs.
class InputScope {
public:
    // The former value is kept and put back, so that a scope inside another one leaves the flag
    // set for the outer one when it ends.
    explicit InputScope(bool& flag) : m_flag(flag), m_before(std::exchange(flag, true)) {}
    ~InputScope() { m_flag = m_before; }
    InputScope(const InputScope&) = delete;
    InputScope& operator=(const InputScope&) = delete;

private:
    bool& m_flag;
    bool m_before;
};

} // namespace

void SearchResultsView::noteSelectionChange(const QItemSelection& selected)
{
    // No row stays selected (the current row has its ring instead), so an assistive tool's action,
    // which selects the row it is on, always lands; a row it selected, not a click or a key, opens once
    // the action is over.
    if (selected.isEmpty())
        return;
    // Held as a persistent index: if the model is reset before settleSelection() runs, it turns
    // invalid and no row opens in its place.
    if (!m_handlingInput && !selected.indexes().isEmpty())
        m_assisted = selected.indexes().front();
    // Queued, so the selection is not cleared from within its own change signal; several changes
    // before then share one call.
    if (!std::exchange(m_settlePending, true))
        QMetaObject::invokeMethod(this, &SearchResultsView::settleSelection, Qt::QueuedConnection);
}

// Clears the selection and, if an assistive tool had made it, makes that row current and opens it.
void SearchResultsView::settleSelection()
{
    m_settlePending = false;
    const QModelIndex chosen = std::exchange(m_assisted, QPersistentModelIndex());
    {
        // Changes made here count as handled input, so noteSelectionChange() does not take them
        // for an assistive tool's action.
        const InputScope scope(m_handlingInput);
        selectionModel()->clearSelection();
        // NoUpdate moves the current row, and with it the ring, without selecting the row again.
        if (chosen.isValid())
            selectionModel()->setCurrentIndex(chosen, QItemSelectionModel::NoUpdate);
    }
    if (chosen.isValid())
        choose(chosen);
}

// Stops at the first row with this name; an invalid index means there is none.
QModelIndex SearchResultsView::rowNamed(const QString& objectName) const
{
    const QModelIndexList found = model()->match(model()->index(0, 0), SearchResultsModel::objectNameRole, objectName, 1,
                                                 Qt::MatchExactly);
    return found.isEmpty() ? QModelIndex() : found.front();
}

QRect SearchResultsView::rowRect(const QString& objectName) const
{
    const QModelIndex index = rowNamed(objectName);
    if (!index.isValid())
        return {};
    const QRect rect = visualRect(index);
    // Relies on the delegate set in the constructor staying in place. The rectangle returned is
    // the content alone, in viewport coordinates, without the gaps and margins around it.
    auto* delegate = static_cast<SearchRowDelegate*>(itemDelegate());
    return delegate->geometry(rect, index).content;
}

// The one gate for clicks, Enter and assistive actions. Headings, disabled results and the invalid
// index of a list without a current row end here; for row 4 in the example of show() it emits 1.
void SearchResultsView::choose(const QModelIndex& index)
{
    if (!index.isValid() || !index.flags().testFlag(Qt::ItemIsEnabled)
        || index.data(SearchResultsModel::kindRole).toInt() != static_cast<int>(SearchResultsModel::Kind::result))
        return;
    emit resultChosen(index.data(SearchResultsModel::resultIndexRole).toInt());
}

void SearchResultsView::mousePressEvent(QMouseEvent* event)
{
    // The base handler selects the pressed row. Without the mark that would look like an assistive
    // selection and open the row on press.
    const InputScope scope(m_handlingInput);
    PaintedListView::mousePressEvent(event);
}

void SearchResultsView::mouseMoveEvent(QMouseEvent* event)
{
    // Moving with the button held can select further rows, which must not open either.
    const InputScope scope(m_handlingInput);
    PaintedListView::mouseMoveEvent(event);
}

void SearchResultsView::mouseReleaseEvent(QMouseEvent* event)
{
    // The view emits clicked from its release handling, so choose() and whatever the host does in
    // answer run with the mark set.
    const InputScope scope(m_handlingInput);
    PaintedListView::mouseReleaseEvent(event);
}

// Return and Enter open the current row and go no further. Other keys reach the list with the mark
// set, so the arrows move through the rows without opening them.
void SearchResultsView::keyPressEvent(QKeyEvent* event)
{
    const InputScope scope(m_handlingInput);
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose(currentIndex());
        event->accept();
        return;
    }
    QListView::keyPressEvent(event);
}

} // namespace VeltraneUI

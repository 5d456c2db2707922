/*
 * Lists dated sections as one flat run of painted rows and turns mouse and key input on them into
 * signals. The model flattens the caller's sections into entries, a header and then its rows, and
 * answers roles by looking back into those sections, so they have to stay alive and unchanged
 * until the next show(). The delegate reads the roles to measure and paint, and its places() also
 * serves the view's hit tests, which keeps drawn buttons and clickable areas the same. A press
 * records row and part; the release, or the hold timer before it, decides which signal goes out.
 */
#include "EditingViews/ScheduleRowList.h"

#include "EditingViews/ScheduleViewParts.h"

#include "Editing/EventDetailModel.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/VeltraneFont.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace VeltraneUI {

namespace {

constexpr int rowListHoldMilliseconds = 500;
// Compared with the sum of the horizontal and vertical distance: 6 across and 5 down make 11,
// which ends the hold.
constexpr int rowListHoldSlop = 10;
constexpr int rowListSymbolPoints = 12;

bool rowListBool(const QModelIndex& index, int role) { return index.data(role).toBool(); }

// Where the parts of a row go inside the card inset from the view's edges.
struct RowListPlaces {
    QRect card;      // the row's background
    QRect text;      // title line and detail line
    QRect edit;      // empty without actions
    QRect remove;
};

// Paints headers and rows from fonts, colours, texts and heights cached by refresh(), so that
// painting a row does not look them up again. The cache goes stale when theme, text size or
// language changes, until refresh() runs again.
class ScheduleRowDelegate : public QStyledItemDelegate {
public:
    ScheduleRowDelegate(PageContext& context, QObject* parent) : QStyledItemDelegate(parent), m_context(context) {}

    void refresh()
    {
        const Language language = m_context.language();
        m_title = textStyleFont(TextStyle::body, FontDesign::standard, m_context.typeSize(), language);
        m_detail = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language);
        m_badge = textStyleFont(TextStyle::caption, FontDesign::standard, m_context.typeSize(), language);
        m_header = m_context.font(DesignTokens::TypeRole::groupLabel);
        m_primary = m_context.palette().color(QPalette::WindowText);
        m_secondary = m_context.color(DynamicColor::labelSecondary());
        m_accent = scheduleTint(m_context, std::nullopt);
        m_destructive = scheduleTint(m_context, scheduleDeleteTint);
        // The pixmap has the colour baked in, so m_secondary must be set before it.
        m_silent = SymbolIcons::struckIcon("bell", m_secondary).pixmap(rowListSymbolPoints, rowListSymbolPoints);
        m_editText = qText(EventDetailModel::editButton(language));
        m_deleteText = qText(EventDetailModel::deleteButton(language));
        const int vertical = schedulePoints(DesignTokens::metric(DesignTokens::spacing, "listRowVertical", 11));
        // Room for both text lines, the 3 pixels between them and the padding, but never less than
        // the hit target. With font heights of 20 and 16 and a padding of 11 that is 20 + 3 + 16 +
        // 22 = 61.
        m_rowHeight = std::max(schedulePoints(DesignTokens::minimumHitTarget),
                               QFontMetrics(m_title).height() + 3 + QFontMetrics(m_detail).height() + 2 * vertical);
        // These are the same insets paint() takes off a header's rectangle, so a change here needs
        // the same change there.
        m_headerHeight = schedulePoints(Spacing::sm) + schedulePoints(Spacing::md) + QFontMetrics(m_header).height()
                         + schedulePoints(Spacing::sm);
    }

    // Lays a row out from the right: Delete ends at the content's right edge, Edit sits a gap
    // before it, and the text gets what is left. With the content's right at 400, widths of 50 and
    // 34 and a gap of 12, Delete starts at 351, Edit at 305, and the text ends at 293. Without
    // actions both button rectangles stay empty and the text takes the full width.
    [[nodiscard]] RowListPlaces places(const QRect& rect, const QModelIndex& index) const
    {
        const int screen = schedulePoints(Spacing::screen);
        const int lg = schedulePoints(Spacing::lg);
        RowListPlaces places;
        // One pixel less than the row, which leaves a line between neighbouring cards.
        places.card = QRect(rect.left() + screen, rect.top(), std::max(0, rect.width() - 2 * screen), rect.height() - 1);
        QRect content = places.card.adjusted(lg, 0, -lg, 0);
        if (rowListBool(index, ScheduleRowsModel::actionsRole)) {
            const QFontMetrics metrics(m_detail);
            const int gap = schedulePoints(Spacing::md);
            const int deleteWidth = metrics.horizontalAdvance(m_deleteText) + 4;
            const int editWidth = metrics.horizontalAdvance(m_editText) + 4;
            const int height = metrics.height() + 8;
            const int top = content.center().y() - height / 2;
            places.remove = QRect(content.right() - deleteWidth + 1, top, deleteWidth, height);
            places.edit = QRect(places.remove.left() - gap - editWidth, top, editWidth, height);
            content.setRight(places.edit.left() - gap);
        }
        places.text = content;
        return places;
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return {0, rowListBool(index, ScheduleRowsModel::headerRole) ? m_headerHeight : m_rowHeight};
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        if (rowListBool(index, ScheduleRowsModel::headerRole)) {
            const int screen = schedulePoints(Spacing::screen);
            const QRect text = option.rect.adjusted(screen + schedulePoints(Spacing::lg), schedulePoints(Spacing::sm) + schedulePoints(Spacing::md),
                                                    -screen, -schedulePoints(Spacing::sm));
            painter->setFont(m_header);
            painter->setPen(m_secondary);
            // A header has no card or buttons, so it is drawn here and left early; the painter
            // must be restored on this path as well.
            painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                              QFontMetrics(m_header).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
            painter->restore();
            return;
        }
        const RowListPlaces place = places(option.rect, index);
        painter->fillRect(place.card, option.palette.color(QPalette::Base));
        const QFontMetrics titleMetrics(m_title);
        const QFontMetrics detailMetrics(m_detail);
        // The two lines are centred as one block, with the same 3 pixel gap that m_rowHeight
        // allows for.
        const int linesHeight = titleMetrics.height() + 3 + detailMetrics.height();
        const int top = place.text.center().y() - linesHeight / 2;
        QRect titleLine(place.text.left(), top, place.text.width(), titleMetrics.height());
        // The bell takes the right end of the title line, and the title and badge share what is
        // left. If the line ends at 293, the 12 pixel bell starts at 282 and the line then ends at
        // 276.
        if (index.data(ScheduleRowsModel::silentRole).toBool()) {
            const QRect bell(titleLine.right() - rowListSymbolPoints + 1, titleLine.center().y() - rowListSymbolPoints / 2,
                             rowListSymbolPoints, rowListSymbolPoints);
            painter->drawPixmap(bell, m_silent);
            titleLine.setRight(bell.left() - 6);
        }
        const QString badge = index.data(ScheduleRowsModel::badgeRole).toString();
        QString title = titleMetrics.elidedText(index.data().toString(), Qt::ElideRight, std::max(0, titleLine.width()));
        painter->setFont(m_title);
        painter->setPen(m_primary);
        painter->drawText(titleLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, title);
        // The badge follows the elided title and gets only the space the title leaves. On a line
        // from 0 to 199 a title 150 wide puts the badge at 156 with 43 pixels; a title that fills
        // the line leaves it none.
        if (!badge.isEmpty()) {
            const int left = titleLine.left() + titleMetrics.horizontalAdvance(title) + 6;
            const QRect badgeRect(left, titleLine.top(), std::max(0, titleLine.right() - left), titleLine.height());
            painter->setFont(m_badge);
            painter->setPen(m_secondary);
            painter->drawText(badgeRect, Qt::AlignLeft | Qt::AlignBottom | Qt::TextSingleLine,
                              QFontMetrics(m_badge).elidedText(badge, Qt::ElideRight, badgeRect.width()));
        }
        // QRect::bottom() is the last pixel inside the rectangle, so adding 4 leaves the 3 pixel
        // gap counted in linesHeight.
        const QRect detailLine(place.text.left(), titleLine.bottom() + 4, place.text.width(), detailMetrics.height());
        painter->setFont(m_detail);
        painter->setPen(m_secondary);
        painter->drawText(detailLine, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          detailMetrics.elidedText(index.data(ScheduleRowsModel::detailRole).toString(), Qt::ElideRight, detailLine.width()));
        // The painter still has the detail font here, which is the font places() measures the
        // button texts with.
        if (!place.edit.isEmpty()) {
            painter->setPen(m_accent);
            painter->drawText(place.edit, Qt::AlignCenter | Qt::TextSingleLine, m_editText);
            painter->setPen(m_destructive);
            painter->drawText(place.remove, Qt::AlignCenter | Qt::TextSingleLine, m_deleteText);
        }
        if (option.state.testFlag(QStyle::State_HasFocus)) {
            // drawRect() with a one pixel pen reaches one pixel past the rectangle on the right
            // and bottom, hence 2 there and 1 on the other sides.
            painter->setPen(QPen(m_context.color(m_context.theme().accent()), 1, Qt::DashLine));
            painter->drawRect(place.card.adjusted(1, 1, -2, -2));
        }
        painter->restore();
    }

    PageContext& m_context;
    QFont m_title;
    QFont m_detail;
    QFont m_badge;
    QFont m_header;
    QColor m_primary;
    QColor m_secondary;
    QColor m_accent;
    QColor m_destructive;
    QPixmap m_silent;
    QString m_editText;
    QString m_deleteText;
    // Both heights apply only until the first refresh().
    int m_rowHeight = 44;
    int m_headerHeight = 30;
};

} // namespace

// Keeps the pointer and copies nothing; null empties the list. Two sections with 2 and 1 rows give
// five entries: header, row, row, header, row. A section without rows still gets its header. The
// reset also invalidates persistent indexes, so a press the view had recorded is dropped and can't
// end on a row of the new data.
void ScheduleRowsModel::show(const ScheduleListModel::SectionList* sections)
{
    beginResetModel();
    m_sections = sections;
    m_entries.clear();
    if (sections != nullptr) {
        std::size_t count = 0;
        for (const auto& section : *sections)
            count += section.rows.size() + 1;
        m_entries.reserve(count);
        for (std::size_t s = 0; s < sections->size(); ++s) {
            m_entries.push_back({s, std::nullopt});
            for (std::size_t r = 0; r < (*sections)[s].rows.size(); ++r)
                m_entries.push_back({s, r});
        }
    }
    endResetModel();
}

int ScheduleRowsModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: the entries belong to the invalid root index, and an entry has no
    // children.
    return parent.isValid() ? 0 : static_cast<int>(m_entries.size());
}

// Null for a header, an invalid index or one past the end. The result points into the caller's
// sections and is good only as long as they are.
const ScheduleListModel::Row* ScheduleRowsModel::rowAt(const QModelIndex& index) const
{
    if (!index.isValid() || m_sections == nullptr || index.row() >= rowCount())
        return nullptr;
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    return entry.row ? &(*m_sections)[entry.section].rows[*entry.row] : nullptr;
}

QVariant ScheduleRowsModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || m_sections == nullptr || index.row() >= rowCount())
        return {};
    const Entry& entry = m_entries[static_cast<std::size_t>(index.row())];
    const ScheduleListModel::Section& section = (*m_sections)[entry.section];
    if (role == sectionRole)
        return static_cast<int>(entry.section);
    if (role == headerRole)
        return !entry.row.has_value();
    // A header answers just its text from here on. Other roles give an invalid QVariant, which
    // reads as false or an empty string, so callers can ask a header for row roles.
    if (!entry.row) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
            return qText(section.header);
        return {};
    }
    const ScheduleListModel::Row& row = section.rows[*entry.row];
    switch (role) {
    case Qt::DisplayRole: return qText(row.title());
    case Qt::AccessibleTextRole: return qText(row.title());
    case Qt::AccessibleDescriptionRole: return qText(row.detail());
    case rowIdRole: return qText(row.id());
    case detailRole: return qText(row.detail());
    case badgeRole: return row.sourceBadge() ? qText(*row.sourceBadge()) : QString();
    case silentRole: return row.isSilent;
    case actionsRole: return row.allowsSwipeActions;
    case systemRole: return row.kind == ScheduleListModel::RowKind::systemEvent;
    default: return {};
    }
}

Qt::ItemFlags ScheduleRowsModel::flags(const QModelIndex& index) const
{
    // Headers get no flags, so they can be neither selected nor enabled.
    if (rowAt(index) == nullptr)
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

// Searches from the top and returns the first row that accepts the id, or an invalid index.
QModelIndex ScheduleRowsModel::indexOfRow(const std::string& rowID) const
{
    if (m_sections == nullptr)
        return {};
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& entry = m_entries[i];
        if (entry.row && (*m_sections)[entry.section].rows[*entry.row].hasID(rowID))
            return index(static_cast<int>(i), 0);
    }
    return {};
}

// Gives the section's header entry, or an invalid index when there is no such section.
QModelIndex ScheduleRowsModel::indexOfSection(std::size_t section) const
{
    const auto found = std::ranges::find_if(m_entries, [section](const Entry& entry) {
        return entry.section == section && !entry.row;
    });
    return found == m_entries.end() ? QModelIndex() : index(static_cast<int>(found - m_entries.begin()), 0);
}

ScheduleRowsView::ScheduleRowsView(PageContext& context, ScheduleRowsModel& model, QWidget* parent)
    : PaintedListView(context, model, parent), m_hold(new QTimer(this))
{
    auto* delegate = new ScheduleRowDelegate(context, this);
    setItemDelegate(delegate);
    setFocusPolicy(Qt::StrongFocus);
    m_hold->setObjectName("holdTimer");
    m_hold->setSingleShot(true);
    m_hold->setInterval(rowListHoldMilliseconds);
    // The press may have lost its row to a model reset while the timer ran. m_held is set before
    // the signal, so a release that arrives while a slot is still running is not taken for a tap.
    connect(m_hold, &QTimer::timeout, this, [this] {
        if (!m_pressed.isValid())
            return;
        m_held = true;
        emit rowHeld(m_pressed.data(ScheduleRowsModel::rowIdRole).toString().toStdString());
    });
    followTheme([delegate] { delegate->refresh(); });
}

void ScheduleRowsView::keepRoomToTop(std::optional<std::size_t> section)
{
    if (section == m_roomToTop)
        return;
    m_roomToTop = section;
    // Recomputes the scroll range from the rows, which also takes away the blank room when the
    // section is cleared.
    updateGeometries();
}

void ScheduleRowsView::scrollToLaidOut(int value)
{
    // A list view lays out new rows lazily. Until then the scroll bar has its old range and would
    // clamp the value to it.
    executeDelayedItemsLayout();
    verticalScrollBar()->setValue(value);
}

void ScheduleRowsView::updateGeometries()
{
    // The base class must set the range for the rows first, as the code below only ever raises it.
    PaintedListView::updateGeometries();
    if (!m_roomToTop)
        return;
    const QModelIndex header = static_cast<const ScheduleRowsModel*>(model())->indexOfSection(*m_roomToTop);
    if (!header.isValid())
        return;
    // The rows below the section may be fewer than the list is high, in any font and text size.
    QScrollBar* bar = verticalScrollBar();
    // Adding the offset makes the position independent of the current scrolling. With rows 1000
    // high in a view of 600 the maximum is 400; a header at 700 raises it to 700, which leaves 300
    // blank below the last row.
    const int top = visualRect(header).top() + verticalOffset();
    if (top > bar->maximum())
        bar->setMaximum(top);
}

// The buttons lie inside the card, so they are tested before it. Rows without actions have empty
// button rectangles, which contain no point. The margins beside the card and the headers count as
// no part.
std::optional<ScheduleRowsView::Part> ScheduleRowsView::partAt(const QPoint& point, const QModelIndex& index) const
{
    if (!index.isValid() || index.data(ScheduleRowsModel::headerRole).toBool())
        return std::nullopt;
    const auto* delegate = static_cast<const ScheduleRowDelegate*>(itemDelegate());
    const RowListPlaces place = delegate->places(visualRect(index), index);
    if (place.edit.contains(point))
        return Part::edit;
    if (place.remove.contains(point))
        return Part::remove;
    return place.card.contains(point) ? std::optional(Part::row) : std::nullopt;
}

QRect ScheduleRowsView::partRect(const std::string& rowID, Part part) const
{
    const QModelIndex index = static_cast<const ScheduleRowsModel*>(model())->indexOfRow(rowID);
    if (!index.isValid())
        return {};
    const auto* delegate = static_cast<const ScheduleRowDelegate*>(itemDelegate());
    const RowListPlaces place = delegate->places(visualRect(index), index);
    switch (part) {
    // The text area and not the whole card, so that this rectangle never overlaps the buttons.
    case Part::row: return place.text;
    case Part::edit: return place.edit;
    case Part::remove: return place.remove;
    }
    return {};
}

void ScheduleRowsView::mousePressEvent(QMouseEvent* event)
{
    QListView::mousePressEvent(event);
    // The old press is cleared before any early return, so pressing another button or an empty
    // spot cancels what was pending.
    m_held = false;
    m_hold->stop();
    m_pressed = QPersistentModelIndex();
    m_pressedPart.reset();
    if (event->button() != Qt::LeftButton)
        return;
    const QModelIndex index = indexAt(event->position().toPoint());
    m_pressedPart = partAt(event->position().toPoint(), index);
    if (!m_pressedPart)
        return;
    m_pressed = index;
    m_pressOrigin = event->position().toPoint();
    // Only a mirrored system row pressed outside its buttons can be held.
    if (*m_pressedPart == Part::row && index.data(ScheduleRowsModel::systemRole).toBool())
        m_hold->start();
}

void ScheduleRowsView::mouseMoveEvent(QMouseEvent* event)
{
    // Ends the hold for good, even if the pointer comes back. The press itself stays, so a release
    // on the same part still counts as a click.
    if ((event->position().toPoint() - m_pressOrigin).manhattanLength() > rowListHoldSlop)
        m_hold->stop();
    QListView::mouseMoveEvent(event);
}

void ScheduleRowsView::mouseReleaseEvent(QMouseEvent* event)
{
    QListView::mouseReleaseEvent(event);
    m_hold->stop();
    // The press is taken out of the members before rowChosen goes out, so a slot that resets the
    // model or causes new events meets a cleared state.
    const QPersistentModelIndex pressed = std::exchange(m_pressed, QPersistentModelIndex());
    const std::optional<Part> part = std::exchange(m_pressedPart, std::nullopt);
    // m_held is tested first so that it is cleared on each release, whatever the other conditions
    // say.
    if (std::exchange(m_held, false) || event->button() != Qt::LeftButton || !pressed.isValid() || !part)
        return;   // the hold was the action, not a tap
    const QModelIndex index = indexAt(event->position().toPoint());
    // The release has to be on the row and part of the press: pressing Delete and letting go over
    // the title does nothing.
    if (index != QModelIndex(pressed) || partAt(event->position().toPoint(), index) != part)
        return;
    emit rowChosen(index.data(ScheduleRowsModel::rowIdRole).toString().toStdString(), *part);
}

// Qt sends this event in place of the second press. Unless it is handled as one, the second
// release finds no recorded row.
void ScheduleRowsView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // A second click is one more press, never an edit.
    mousePressEvent(event);
}

void ScheduleRowsView::keyPressEvent(QKeyEvent* event)
{
    const QModelIndex current = currentIndex();
    const bool isRow = current.isValid() && !current.data(ScheduleRowsModel::headerRole).toBool();
    const std::string id = isRow ? current.data(ScheduleRowsModel::rowIdRole).toString().toStdString() : std::string();
    // Handled keys are accepted even when they do nothing, as on a row without actions, so they
    // reach neither the base class nor a parent. Delete checks actionsRole here, while the menu
    // keys leave that check to offerMenu(). F10 without Shift goes on to the base class.
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space:
        if (isRow)
            emit rowChosen(id, Part::row);
        event->accept();
        return;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        if (isRow && current.data(ScheduleRowsModel::actionsRole).toBool())
            emit rowChosen(id, Part::remove);
        event->accept();
        return;
    case Qt::Key_Menu:
        if (isRow)
            offerMenu(current, viewport()->mapToGlobal(visualRect(current).center()));
        event->accept();
        return;
    case Qt::Key_F10:
        if (event->modifiers().testFlag(Qt::ShiftModifier)) {
            if (isRow)
                offerMenu(current, viewport()->mapToGlobal(visualRect(current).center()));
            event->accept();
            return;
        }
        break;
    default:
        break;
    }
    QListView::keyPressEvent(event);
}

void ScheduleRowsView::contextMenuEvent(QContextMenuEvent* event)
{
    // A request from the keyboard means the current row, wherever the pointer happens to be.
    const QModelIndex index = event->reason() == QContextMenuEvent::Mouse ? indexAt(event->pos()) : currentIndex();
    offerMenu(index, event->globalPos());
}

void ScheduleRowsView::offerMenu(const QModelIndex& index, const QPoint& globalPos)
{
    if (!index.isValid() || !index.data(ScheduleRowsModel::actionsRole).toBool())
        return;
    // The id is copied because exec() runs its own event loop, during which the model may be reset
    // and the index go stale.
    const std::string id = index.data(ScheduleRowsModel::rowIdRole).toString().toStdString();
    const Language language = context().language();
    QMenu menu(this);
    menu.setObjectName("rowMenu");
    menu.addAction(qText(EventDetailModel::editButton(language)), this, [this, id] { emit rowChosen(id, Part::edit); });
    menu.addAction(qText(EventDetailModel::deleteButton(language)), this, [this, id] { emit rowChosen(id, Part::remove); });
    menu.exec(globalPos);
}

} // namespace VeltraneUI

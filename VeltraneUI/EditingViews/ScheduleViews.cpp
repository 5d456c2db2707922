#include "EditingViews/ScheduleViews.h"

#include "EditingViews/ScheduleRowList.h"
#include "EditingViews/ScheduleViewParts.h"

#include "Editing/EventDetailModel.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "Editing/ScheduleScreenCopy.h"
#include "Foundation/DesignTokens.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/Spacing.h"
#include "Foundation/TextStyle.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/UnavailableNoticeView.h"
#include "Kit/VeltraneFont.h"
#include "Schedule/EventExpansion.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace VeltraneUI {

namespace {

// A press held this long without moving further than the slop is a long press.
constexpr int scheduleHoldMilliseconds = 500;
constexpr int scheduleHoldSlopPoints = 10;
constexpr int scheduleSymbolPoints = 12;

// Calls `held` when a press on `target` lasts the hold time without moving beyond the slop; the
// release that ends such a press is not a click.
class ScheduleHoldFilter : public QObject {
public:
    ScheduleHoldFilter(QAbstractButton* target, std::function<void()> held)
        : QObject(target), m_target(target), m_held(std::move(held)), m_timer(new QTimer(this))
    {
        m_timer->setSingleShot(true);
        m_timer->setInterval(scheduleHoldMilliseconds);
        connect(m_timer, &QTimer::timeout, this, [this] {
            m_fired = true;
            // Up at once: a dialog the hold opens may take the release away from the button.
            m_target->setDown(false);
            if (m_held)
                m_held();
        });
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_target)
            return false;
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() == Qt::LeftButton) {
                m_fired = false;
                m_origin = mouse->position();
                m_timer->start();
            }
            break;
        }
        case QEvent::MouseMove: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if ((mouse->position() - m_origin).manhattanLength() > scheduleHoldSlopPoints)
                m_timer->stop();
            break;
        }
        case QEvent::MouseButtonRelease:
            m_timer->stop();
            if (m_fired) {
                m_fired = false;
                m_target->setDown(false);
                return true;   // the hold was the action, not a tap
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    QAbstractButton* const m_target;
    std::function<void()> m_held;
    QTimer* const m_timer;
    QPointF m_origin;
    bool m_fired = false;
};

// The look of a list row around `content`: the rows' background with the list's row padding.
QWidget* scheduleCardRow(QWidget* content)
{
    auto* row = new QFrame;
    row->setObjectName("row");
    row->setBackgroundRole(QPalette::Base);
    row->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(row);
    const int vertical = schedulePoints(DesignTokens::metric(DesignTokens::spacing, "listRowVertical", 11));
    layout->setContentsMargins(schedulePoints(Spacing::lg), vertical, schedulePoints(Spacing::lg), vertical);
    layout->addWidget(content);
    return row;
}

void scheduleFollowAccent(PageContext& context, QToolButton* button, std::string_view systemImage)
{
    const std::string image(systemImage);
    context.follow(button, [&context, button, image] {
        const QColor accent = context.color(context.theme().accent());
        QPalette palette = context.palette();
        palette.setColor(QPalette::ButtonText, accent);
        button->setPalette(palette);
        button->setIcon(SymbolIcons::tintedIcon(image, accent));
    });
}

} // namespace

// ---------------------------------------------------------------------------------------------------
// The schedule list

std::string_view ScheduleListView::pageTitle(Language language) noexcept { return ScheduleScreenCopy::scheduleTitleText(language); }
std::string_view ScheduleListView::remindersButton(Language language) noexcept { return ScheduleScreenCopy::scheduleRemindersText(language); }
std::string_view ScheduleListView::searchLabel(Language language) noexcept { return ScheduleScreenCopy::scheduleSearchText(language); }
std::string_view ScheduleListView::newEventButton(Language language) noexcept { return ScheduleScreenCopy::scheduleNewEventText(language); }
std::string_view ScheduleListView::learnMoreButton(Language language) noexcept { return ScheduleScreenCopy::scheduleLearnMoreText(language); }
std::string_view ScheduleListView::dismissLabel(Language language) noexcept { return ScheduleScreenCopy::scheduleDismissText(language); }

ScheduleListView::ScheduleListView(PageContext& context, ScheduleListInputs inputs, ScheduleListActions actions,
                                   QWidget* parent)
    : PageView(context, parent),
      m_inputs(std::move(inputs)),
      m_actions(std::move(actions)),
      m_title(new RoleLabelView(context, DesignTokens::TypeRole::screenTitle, {}, this)),
      m_reminders(new QToolButton(this)),
      m_search(new QToolButton(this)),
      m_more(new QToolButton(this)),
      m_newEvent(new QPushButton(this)),
      m_layout(new QVBoxLayout(this)),
      m_rowsModel(new ScheduleRowsModel(this)),
      m_rows(new ScheduleRowsView(context, *m_rowsModel, this))
{
    m_title->setObjectName("pageTitle");
    m_reminders->setObjectName("reminders");
    m_search->setObjectName("search");
    m_more->setObjectName("moreMenu");
    m_newEvent->setObjectName("newEvent");

    const int margin = schedulePoints(Spacing::screen);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(margin, margin, margin, 0);
    bar->setSpacing(schedulePoints(Spacing::sm));
    bar->addWidget(m_title, 1);
    bar->addWidget(m_reminders, 0, Qt::AlignVCenter);
    bar->addWidget(m_search, 0, Qt::AlignVCenter);
    bar->addWidget(m_more, 0, Qt::AlignVCenter);

    m_reminders->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_reminders->setCursor(Qt::PointingHandCursor);
    m_search->setAutoRaise(true);
    m_search->setCursor(Qt::PointingHandCursor);
    m_more->setAutoRaise(true);
    m_more->setPopupMode(QToolButton::InstantPopup);
    m_more->setMenu(new QMenu(m_more));
    m_more->setStyleSheet(QStringLiteral("QToolButton::menu-indicator { image: none; width: 0px; }"));
    scheduleFollowAccent(context, m_search, "magnifyingglass");
    scheduleFollowAccent(context, m_more, "ellipsis.circle");
    scheduleFollowAccent(context, m_reminders, "bell");
    context.follow(m_reminders, [this] {
        // Bordered, in a capsule of the accent.
        const QColor accent = this->context().color(this->context().theme().accent());
        m_reminders->setStyleSheet(QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 11px; "
                                                  "padding: 3px 10px; color: %1; }")
                                       .arg(accent.name(QColor::HexArgb)));
    });
    connect(m_reminders, &QToolButton::clicked, this, [this] {
        if (m_actions.onReminders)
            m_actions.onReminders();
    });
    connect(m_search, &QToolButton::clicked, this, [this] {
        if (m_actions.onSearch)
            m_actions.onSearch();
    });

    // The plus bar over the bottom edge: a tap is a new event, a hold a new reminder.
    auto* bottom = new QFrame(this);
    bottom->setObjectName("bottomBar");
    bottom->setAutoFillBackground(true);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(schedulePoints(Spacing::lg), schedulePoints(Spacing::sm),
                                     schedulePoints(Spacing::lg), schedulePoints(Spacing::sm));
    bottomLayout->addWidget(m_newEvent);
    m_newEvent->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_newEvent->setCursor(Qt::PointingHandCursor);
    context.follow(m_newEvent, [this, bottom] {
        PageContext& page = this->context();
        const QColor accent = page.color(page.theme().accent());
        const QColor onAccent = page.color(page.theme().onAccent());
        m_newEvent->setIcon(SymbolIcons::tintedIcon("plus", onAccent));
        m_newEvent->setFont(textStyleFont(TextStyle::headline, FontDesign::standard, page.typeSize(), page.language()));
        m_newEvent->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; "
                                                 "border-radius: 8px; padding: 10px; }"
                                                 "QPushButton:pressed { background: %3; }")
                                      .arg(accent.name(QColor::HexArgb), onAccent.name(QColor::HexArgb),
                                           accent.darker(120).name(QColor::HexArgb)));
        QPalette palette = page.palette();
        if (const auto grouped = page.theme().groupedBackground())
            palette.setColor(QPalette::Window, page.color(*grouped));
        bottom->setPalette(palette);
    });
    connect(m_newEvent, &QAbstractButton::clicked, this, [this] {
        if (m_actions.onNewEvent)
            m_actions.onNewEvent();
    });
    new ScheduleHoldFilter(m_newEvent, [this] {
        if (m_actions.onLongPressPlus)
            m_actions.onLongPressPlus();
    });

    m_rows->setObjectName("list");
    connect(m_rows, &ScheduleRowsView::rowChosen, this, [this](const std::string& id, ScheduleRowsView::Part part) {
        chooseRow(id, static_cast<int>(part));
    });
    connect(m_rows, &ScheduleRowsView::rowHeld, this, [this](const std::string& id) {
        if (const ScheduleListModel::Row* row = findRow(id); row && row->kind == ScheduleListModel::RowKind::systemEvent)
            showReadOnlyNotice();
    });

    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addLayout(bar);
    m_layout->addWidget(m_rows, 1);   // the filter and card go in above it
    m_layout->addWidget(bottom);

    context.follow(this, [this] { render(); });
}

void ScheduleListView::setInputs(ScheduleListInputs inputs)
{
    if (inputs.filter != m_inputs.filter || inputs.shownDay != m_inputs.shownDay || inputs.shownDayAsks != m_inputs.shownDayAsks)
        m_todayScrollPending = true;
    m_inputs = std::move(inputs);
    render();
}

bool ScheduleListView::showsReadOnlyNotice() const
{
    return scheduleDialogOpen(m_readOnlyNotice);
}

std::optional<std::string> ScheduleListView::pendingDeleteRowID() const
{
    if (!m_pendingDelete)
        return std::nullopt;
    return m_pendingDelete->id();
}

const ScheduleListModel::Row* ScheduleListView::findRow(const std::string& rowID) const
{
    for (const auto& section : m_inputs.sections)
        for (const auto& row : section.rows)
            if (row.hasID(rowID))
                return &row;
    return nullptr;
}

bool ScheduleListView::confirmDeletion(const std::string& rowID)
{
    const ScheduleListModel::Row* row = findRow(rowID);
    if (row == nullptr || !row->allowsSwipeActions || scheduleDialogOpen(m_deleteConfirmation))
        return false;
    m_pendingDelete = *row;
    const auto day = ScheduleListModel::occurrence(row->id());
    EventDeleteQuestion question{.title = row->title(),
                                 .occurrence = row->isRecurring ? day : std::nullopt,
                                 .repetition = row->isRecurring ? ScheduleCopy::Repetition::repeating
                                                                : ScheduleCopy::Repetition::single};
    m_deleteConfirmation = openEventDeleteQuestion(this, context(), question, [this, id = row->id()](const EventDeletion& deletion) {
        m_pendingDelete.reset();
        if (m_actions.onDelete)
            m_actions.onDelete(id, deletion);
    });
    connect(m_deleteConfirmation, &QDialog::finished, this, [this] { m_pendingDelete.reset(); });
    return true;
}

void ScheduleListView::showReadOnlyNotice()
{
    if (scheduleDialogOpen(m_readOnlyNotice))
        return;
    const Language language = context().language();
    auto* box = new QMessageBox(this);
    box->setObjectName("readOnlyNotice");
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setPalette(context().palette());
    PageView::setTypesettingLanguage(*box, language);
    box->setTextFormat(Qt::PlainText);
    box->setIcon(QMessageBox::Information);
    box->setText(qText(ScheduleCopy::readOnlyNotice(language)));
    QPushButton* ok = box->addButton(qText(ReminderCopy::ok(language)), QMessageBox::AcceptRole);
    ok->setObjectName("ok");
    box->setDefaultButton(ok);
    m_readOnlyNotice = box;
    box->open();
}

void ScheduleListView::chooseFilter(ScheduleListModel::Filter filter)
{
    if (filter == m_inputs.filter)
        return;
    m_inputs.filter = filter;
    m_todayScrollPending = true;
    const QWidget* before = m_top;
    if (m_actions.onFilterChange)
        m_actions.onFilterChange(filter);
    // A host that answers later still sees its choice in the picker.
    if (m_top == before)
        render();
}

void ScheduleListView::refreshToolbar()
{
    const Language language = context().language();
    m_title->setText(qText(pageTitle(language)));
    setWindowTitle(qText(pageTitle(language)));
    m_reminders->setText(qText(remindersButton(language)));
    m_search->setVisible(static_cast<bool>(m_actions.onSearch));
    m_search->setAccessibleName(qText(searchLabel(language)));
    m_search->setToolTip(qText(searchLabel(language)));
    m_newEvent->setText(qText(newEventButton(language)));
    QMenu* menu = m_more->menu();
    menu->clear();
    if (m_inputs.calendarMenuTitle) {
        QAction* item = menu->addAction(qText(*m_inputs.calendarMenuTitle));
        item->setObjectName("calendarMenuItem");
        connect(item, &QAction::triggered, this, [this] {
            if (m_actions.onImportCalendar)
                m_actions.onImportCalendar();
        });
    }
    // The symbol has no words of its own: the menu's one command names it.
    m_more->setToolTip(m_inputs.calendarMenuTitle ? qText(*m_inputs.calendarMenuTitle) : QString());
    m_more->setAccessibleName(m_more->toolTip());
}

void ScheduleListView::render()
{
    refreshToolbar();
    if (m_top != nullptr) {
        // Out of the screen at once so that nothing finds it; deleted once the event that led here is
        // over (a button of it may be the one whose click asked for this).
        m_layout->removeWidget(m_top);
        m_top->hide();
        m_top->setParent(nullptr);
        m_top->deleteLater();
    }
    m_top = new QWidget(this);
    m_top->setObjectName("listTop");
    m_top->setAutoFillBackground(true);
    QPalette palette = context().palette();
    if (const auto grouped = context().theme().groupedBackground())
        palette.setColor(QPalette::Window, context().color(*grouped));
    m_top->setPalette(palette);
    auto* top = new QVBoxLayout(m_top);
    const int margin = schedulePoints(Spacing::screen);
    top->setContentsMargins(margin, margin, margin, 0);
    top->setSpacing(schedulePoints(Spacing::sm));
    buildFilter(*top);
    if (m_inputs.showsImportCard)
        buildImportCard(*top);
    if (m_inputs.sections.empty())
        buildEmptyState(*top);
    m_layout->insertWidget(m_layout->indexOf(m_rows), m_top);

    // The list keeps its place through new rows; a new filter goes to today once laid out.
    const int scroll = m_rows->verticalScrollBar()->value();
    m_rowsModel->show(&m_inputs.sections);
    m_rows->keepRoomToTop(ScheduleListModel::todayIndex(m_inputs.sections, openingDay()));
    if (isVisible()) {
        QTimer::singleShot(0, m_rows, [this, scroll] {
            if (m_todayScrollPending)
                scrollToToday();
            else
                m_rows->scrollToLaidOut(scroll);
        });
    }
}

void ScheduleListView::chooseRow(const std::string& rowID, int part)
{
    const ScheduleListModel::Row* row = findRow(rowID);
    if (row == nullptr)
        return;
    switch (static_cast<ScheduleRowsView::Part>(part)) {
    case ScheduleRowsView::Part::row:
        if (m_actions.onSelect)
            m_actions.onSelect(rowID);
        break;
    case ScheduleRowsView::Part::edit:
        if (row->allowsSwipeActions && m_actions.onEdit)
            m_actions.onEdit(rowID);
        break;
    case ScheduleRowsView::Part::remove:
        confirmDeletion(rowID);
        break;
    }
}

void ScheduleListView::buildFilter(QBoxLayout& top)
{
    auto* picker = new QWidget;
    picker->setObjectName("filter");
    auto* layout = new QHBoxLayout(picker);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* group = new QButtonGroup(picker);
    group->setExclusive(true);
    PageContext& page = context();
    const auto& filters = CalendarCore::EnumTraits<ScheduleListModel::Filter>::allCases;
    for (std::size_t i = 0; i < filters.size(); ++i) {
        const ScheduleListModel::Filter filter = filters[i];
        auto* segment = new QToolButton(picker);
        segment->setObjectName(QStringLiteral("filter.") + qText(ScheduleListModel::rawValue(filter)));
        segment->setText(qText(ScheduleCopy::filterName(filter, page.language())));
        segment->setCheckable(true);
        segment->setChecked(filter == m_inputs.filter);
        segment->setCursor(Qt::PointingHandCursor);
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        const bool first = i == 0;
        const bool last = i + 1 == filters.size();
        page.follow(segment, [&page, segment, first, last] {
            const QColor accent = page.color(page.theme().accent());
            const QColor onAccent = page.color(page.theme().onAccent());
            const QString left = first ? QStringLiteral("6px") : QStringLiteral("0px");
            const QString right = last ? QStringLiteral("6px") : QStringLiteral("0px");
            segment->setFont(textStyleFont(TextStyle::callout, FontDesign::standard, page.typeSize(), page.language()));
            segment->setStyleSheet(
                QStringLiteral("QToolButton { border: 1px solid %1; %5 padding: 4px 8px; color: %1; background: transparent;"
                               " border-top-left-radius: %3; border-bottom-left-radius: %3;"
                               " border-top-right-radius: %4; border-bottom-right-radius: %4; }"
                               "QToolButton:checked { background: %1; color: %2; }")
                    .arg(accent.name(QColor::HexArgb), onAccent.name(QColor::HexArgb), left, right,
                         first ? QString() : QStringLiteral("border-left: none;")));
        });
        group->addButton(segment);
        layout->addWidget(segment);
        connect(segment, &QToolButton::clicked, this, [this, filter] { chooseFilter(filter); });
    }
    top.addWidget(picker);
}

void ScheduleListView::buildImportCard(QBoxLayout& above)
{
    PageContext& page = context();
    const Language language = page.language();
    auto* card = new QWidget;
    card->setObjectName("importCard");
    auto* column = new QVBoxLayout(card);
    column->setContentsMargins(0, schedulePoints(Spacing::xs), 0, schedulePoints(Spacing::xs));
    column->setSpacing(schedulePoints(Spacing::sm));
    auto* top = new QHBoxLayout;
    top->setSpacing(schedulePoints(Spacing::sm));
    QLabel* text = scheduleText(page, TextStyle::callout, ScheduleCopy::importCardText(language), ScheduleTone::primary,
                                ScheduleWrap::wraps, card);
    text->setObjectName("importCardText");
    top->addWidget(text, 1, Qt::AlignTop);
    auto* close = new QToolButton(card);
    close->setObjectName("dismissImportCard");
    close->setAutoRaise(true);
    close->setCursor(Qt::PointingHandCursor);
    close->setAccessibleName(qText(dismissLabel(language)));
    close->setToolTip(qText(dismissLabel(language)));
    close->setIconSize(QSize(scheduleSymbolPoints, scheduleSymbolPoints));
    page.follow(close, [&page, close] {
        close->setIcon(SymbolIcons::tintedIcon("xmark", page.color(DynamicColor::labelSecondary())));
    });
    connect(close, &QToolButton::clicked, this, [this] {
        if (m_actions.onDismissImportCard)
            m_actions.onDismissImportCard();
    });
    top->addWidget(close, 0, Qt::AlignTop);
    column->addLayout(top);
    QPushButton* learnMore = scheduleTextButton(page, learnMoreButton(language), TextStyle::footnote, std::nullopt, card);
    learnMore->setObjectName("learnMore");
    connect(learnMore, &QPushButton::clicked, this, [this] {
        if (m_actions.onImportCalendar)
            m_actions.onImportCalendar();
    });
    column->addWidget(learnMore);
    above.addWidget(scheduleCardRow(card));
}

void ScheduleListView::buildEmptyState(QBoxLayout& top)
{
    PageContext& page = context();
    const Language language = page.language();
    const bool everything = m_inputs.filter == ScheduleListModel::Filter::all;
    auto* empty = new QWidget;
    empty->setObjectName("emptyState");
    auto* column = new QVBoxLayout(empty);
    column->setContentsMargins(0, schedulePoints(6), 0, schedulePoints(6));
    column->setSpacing(schedulePoints(Spacing::sm));
    const std::string_view title =
        everything ? ScheduleCopy::emptyScheduleTitle(language) : ScheduleCopy::emptyFilterMessage(language);
    QLabel* heading = scheduleText(page, TextStyle::headline, title, ScheduleTone::primary, ScheduleWrap::wraps, empty);
    heading->setObjectName("emptyTitle");
    column->addWidget(heading);
    if (everything) {
        QLabel* message = scheduleText(page, TextStyle::footnote, ScheduleCopy::emptyScheduleMessage(language),
                                       ScheduleTone::secondary, ScheduleWrap::wraps, empty);
        message->setObjectName("emptyMessage");
        column->addWidget(message);
    }
    top.addWidget(scheduleCardRow(empty));
}

void ScheduleListView::scrollToToday()
{
    if (!m_todayScrollPending)
        return;
    const auto index = ScheduleListModel::todayIndex(m_inputs.sections, openingDay());
    // Today's section first: the top, so that the card above the list stays whole.
    if (!index || *index == 0) {
        m_rows->verticalScrollBar()->setValue(0);
        m_todayScrollPending = false;
        return;
    }
    if (!isVisible())
        return;   // the show scrolls
    m_rows->scrollTo(m_rowsModel->indexOfSection(*index), QAbstractItemView::PositionAtTop);
    m_todayScrollPending = false;
}

std::optional<std::size_t> ScheduleListView::topSectionIndex() const
{
    if (m_inputs.sections.empty())
        return std::nullopt;
    const QModelIndex top = m_rows->indexAt(QPoint(m_rows->viewport()->width() / 2, 1));
    if (!top.isValid())
        return std::size_t{0};
    return static_cast<std::size_t>(top.data(ScheduleRowsModel::sectionRole).toInt());
}

void ScheduleListView::showEvent(QShowEvent* event)
{
    PageView::showEvent(event);
    // Positions are known once the pending layout and resize events of the show have run.
    if (m_todayScrollPending)
        QTimer::singleShot(0, this, &ScheduleListView::scrollToToday);
}

} // namespace VeltraneUI

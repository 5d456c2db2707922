#include "EditingViews/ReminderListView.h"

#include "Editing/ReminderFormCopy.h"
#include "Editing/ReminderScreenCopy.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemedListView.h"

#include <CalendarCore/EnumTraits.h>

#include <QContextMenuEvent>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace VeltraneUI {

namespace {

// The tint of destructive row actions.
constexpr DesignTokens::ColorPair listDeleteTint{"#9E2B25", "#EE8B82"};
constexpr double pausedRowOpacity = 0.55;
constexpr int listSymbolSize = 14;
const char* const reminderRowIdProperty = "reminderRowId";

int listPoints(double value)
{
    return static_cast<int>(value + 0.5);
}

// A row that takes a click anywhere outside its own buttons, and offers its delete action on the
// context menu as well as on its trailing button.
class ReminderListRow : public QWidget {
public:
    ReminderListRow(std::function<void()> clicked, std::function<void()> deleteRequested, QString deleteText)
        : m_clicked(std::move(clicked)), m_deleteRequested(std::move(deleteRequested)), m_deleteText(std::move(deleteText))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        // Taking the press is what brings the release here.
        event->setAccepted(event->button() == Qt::LeftButton);
    }

    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_clicked)
            m_clicked();
    }

    void contextMenuEvent(QContextMenuEvent* event) override
    {
        if (!m_deleteRequested)
            return;
        QMenu menu(this);
        QAction* remove = menu.addAction(m_deleteText);
        if (menu.exec(event->globalPos()) == remove)
            m_deleteRequested();
    }

private:
    std::function<void()> m_clicked;
    std::function<void()> m_deleteRequested;
    QString m_deleteText;
};

QWidget* listColumn(int spacing, QWidget* parent = nullptr)
{
    auto* widget = new QWidget(parent);
    auto* layout = new QVBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return widget;
}

RoleLabelView* listText(PageContext& context, DesignTokens::TypeRole role, std::string_view text, bool secondary,
                        QWidget* parent)
{
    auto* label = new RoleLabelView(context, role, qText(text), parent);
    if (secondary)
        label->setTone(RoleLabelView::Tone::secondary);
    label->setWordWrap(true);
    return label;
}

void tintListButton(PageContext& context, QAbstractButton* button, DynamicColor color)
{
    context.follow(button, [&context, button, color] {
        QPalette palette = button->palette();
        palette.setColor(QPalette::ButtonText, context.color(color));
        button->setPalette(palette);
    });
}

} // namespace

ReminderListView::ReminderListView(PageContext& context, Content content, Actions actions, QWidget* parent)
    : PageView(context, parent),
      m_content(std::move(content)),
      m_actions(std::move(actions)),
      m_title(new RoleLabelView(context, DesignTokens::TypeRole::screenTitle, {}, this)),
      m_add(new QToolButton(this)),
      m_layout(new QVBoxLayout(this)),
      m_list(context, *this, *m_layout)
{
    setObjectName("reminderList");
    const Language language = context.language();
    const QString title = qText(ReminderScreenCopy::listTitle(language));
    setWindowTitle(title);
    m_title->setObjectName("pageTitle");
    m_title->setText(title);
    m_add->setObjectName("add");
    m_add->setAutoRaise(true);
    m_add->setAccessibleName(qText(ReminderScreenCopy::addReminder(language)));
    m_add->setToolTip(m_add->accessibleName());
    context.follow(m_add, [this, &context] {
        m_add->setIcon(SymbolIcons::tintedIcon("plus", context.color(context.theme().accent())));
    });
    connect(m_add, &QToolButton::clicked, this, [this] {
        if (m_actions.onAdd)
            m_actions.onAdd();
    });
    auto* bar = new QHBoxLayout;
    const int margin = listPoints(Spacing::screen);
    bar->setContentsMargins(margin, margin, margin, 0);
    bar->addWidget(m_title, 1);
    bar->addWidget(m_add, 0, Qt::AlignVCenter);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    m_layout->addLayout(bar);
    render();
}

ReminderListView::~ReminderListView() = default;

void ReminderListView::setContent(Content content)
{
    m_content = std::move(content);
    render();
}

void ReminderListView::render()
{
    m_add->setEnabled(!m_content.loadFailed);
    m_list.rebuild([this](ThemedListView& list) {
        if (m_content.loadFailed) {
            list.addSection({});
            auto* failure = listText(context(), DesignTokens::TypeRole::link,
                                     ReminderCopy::loadFailed(context().language()), false, nullptr);
            failure->setObjectName("loadFailed");
            list.addRow(failure);
        } else if (!m_content.rows.empty()) {
            buildRows(list);
            if (m_content.didTrim)
                buildTrimBanner(list);
        } else {
            buildEmptyState(list);
        }
        refreshExpansions();
    });
}

void ReminderListView::buildRows(ThemedListView& list)
{
    const Language language = context().language();
    for (const auto group : CalendarCore::allCases<ReminderListModel::Group>) {
        bool started = false;
        for (const auto& row : m_content.rows) {
            if (row.group != group)
                continue;
            if (!started) {
                list.addSection(qText(group == ReminderListModel::Group::lunarRecurring
                                          ? ReminderScreenCopy::lunarGroupTitle(language)
                                          : ReminderCopy::datedGroupTitle(language)));
                started = true;
            }
            list.addRow(makeRow(row));
        }
    }
}

QWidget* ReminderListView::makeRow(const ReminderListModel::Row& row)
{
    PageContext& context = this->context();
    const Language language = context.language();
    const QUuid id = row.id;
    auto* widget = new ReminderListRow(
        [this, id] {
            if (m_actions.onSelect)
                m_actions.onSelect(id);
        },
        [this, id] { requestDelete(id); }, qText(ReminderScreenCopy::deleteAction(language)));
    widget->setObjectName(QStringLiteral("row-") + id.toString(QUuid::WithoutBraces));
    auto* layout = new QHBoxLayout(widget);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(listPoints(Spacing::sm));
    auto* body = listColumn(listPoints(Spacing::xs), widget);
    layout->addWidget(body, 1);

    auto* firstLine = new QWidget(body);
    auto* firstLayout = new QHBoxLayout(firstLine);
    firstLayout->setContentsMargins(0, 0, 0, 0);
    firstLayout->setSpacing(listPoints(Spacing::sm));
    auto* title = listText(context, DesignTokens::TypeRole::body, row.title, false, firstLine);
    title->setObjectName("title");
    firstLayout->addWidget(title);
    if (row.isSilent) {
        auto* bell = new QToolButton(firstLine);
        bell->setObjectName("silentBell");
        bell->setAutoRaise(true);
        bell->setAccessibleName(qText(ReminderScreenCopy::notificationsOff(language)));
        bell->setToolTip(bell->accessibleName());
        bell->setIconSize(QSize(listSymbolSize, listSymbolSize));
        context.follow(bell, [&context, bell] { bell->setIcon(SymbolIcons::struckIcon("bell", context.color(DynamicColor::labelSecondary()))); });
        connect(bell, &QToolButton::clicked, this, [this, id] { toggleSilentExplanation(id); });
        firstLayout->addWidget(bell, 0, Qt::AlignTop);
    }
    firstLayout->addStretch(1);
    body->layout()->addWidget(firstLine);

    auto* detail = listText(context, DesignTokens::TypeRole::meta, ReminderScreenCopy::rowDetail(row, language),
                            !row.isPaused, body);
    detail->setObjectName("detail");
    if (row.isPaused)
        detail->setTone(RoleLabelView::Tone::accent);
    detail->setAccessibleName(qText(ReminderScreenCopy::rowDetailAccessibleText(row, language)));
    body->layout()->addWidget(detail);
    const auto addNote = [&](const char* name, std::string_view text) {
        auto* note = listText(context, DesignTokens::TypeRole::disclaimer, text, true, body);
        note->setObjectName(QString::fromLatin1(name));
        body->layout()->addWidget(note);
    };
    if (row.wasTrimmed && !row.isPaused)
        addNote("queuedNote", ReminderCopy::queuedNote(language));
    if (row.leapNote)
        addNote("leapNote", *row.leapNote);
    if (row.shortMonthNote)
        addNote("shortMonthNote", *row.shortMonthNote);
    if (row.isSilent) {
        auto* explanation = listColumn(4, body);
        explanation->setObjectName("silentExplanation");
        explanation->setProperty(reminderRowIdProperty, id);
        explanation->setContentsMargins(0, 2, 0, 0);
        explanation->layout()->addWidget(
            listText(context, DesignTokens::TypeRole::disclaimer, ReminderCopy::silentBanner(language), true, explanation));
        auto* settings = new QPushButton(qText(ReminderScreenCopy::openSettings(language)), explanation);
        settings->setObjectName("openSettings");
        settings->setFlat(true);
        settings->setFont(context.font(DesignTokens::TypeRole::disclaimer));
        settings->setStyleSheet(QStringLiteral("QPushButton { border: none; padding: 2px 0px; text-align: left; }"));
        settings->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
        tintListButton(context, settings, context.theme().accent());
        connect(settings, &QPushButton::clicked, this, [this] {
            if (m_actions.onOpenSettings)
                m_actions.onOpenSettings();
        });
        explanation->layout()->addWidget(settings);
        body->layout()->addWidget(explanation);
    }

    auto* remove = new QToolButton(widget);
    remove->setObjectName("delete");
    remove->setAutoRaise(true);
    remove->setAccessibleName(qText(ReminderScreenCopy::deleteAction(language)));
    remove->setToolTip(remove->accessibleName());
    remove->setIconSize(QSize(listSymbolSize, listSymbolSize));
    context.follow(remove, [&context, remove] {
        remove->setIcon(SymbolIcons::tintedIcon("trash", context.color(DynamicColor(listDeleteTint))));
    });
    connect(remove, &QToolButton::clicked, this, [this, id] { requestDelete(id); });
    layout->addWidget(remove, 0, Qt::AlignVCenter);

    if (row.isPaused) {
        auto* fade = new QGraphicsOpacityEffect(widget);
        fade->setOpacity(pausedRowOpacity);
        widget->setGraphicsEffect(fade);
    }
    return widget;
}

void ReminderListView::buildTrimBanner(ThemedListView& list)
{
    const Language language = context().language();
    list.addSection({});
    auto* banner = new ReminderListRow([this] { toggleTrimDetail(); }, {}, {});
    banner->setObjectName("queuedBanner");
    auto* layout = new QVBoxLayout(banner);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto* title = listText(context(), DesignTokens::TypeRole::meta, ReminderCopy::queuedBannerTitle(language), false, banner);
    title->setObjectName("queuedTitle");
    layout->addWidget(title);
    auto* detail = listText(context(), DesignTokens::TypeRole::disclaimer, ReminderCopy::queuedBannerDetail(language),
                            true, banner);
    detail->setObjectName("queuedDetail");
    layout->addWidget(detail);
    list.addRow(banner);
}

void ReminderListView::buildEmptyState(ThemedListView& list)
{
    const Language language = context().language();
    list.addSection({});
    auto* empty = listColumn(listPoints(Spacing::sm));
    empty->setObjectName("emptyState");
    empty->layout()->setContentsMargins(0, 8, 0, 8);
    auto* title = listText(context(), DesignTokens::TypeRole::sectionTitle, ReminderCopy::emptyListTitle(language),
                           false, empty);
    title->setObjectName("emptyTitle");
    empty->layout()->addWidget(title);
    auto* message = listText(context(), DesignTokens::TypeRole::meta, ReminderCopy::emptyListMessage(language), true, empty);
    message->setObjectName("emptyMessage");
    empty->layout()->addWidget(message);
    auto* add = new QPushButton(qText(ReminderScreenCopy::addReminder(language)), empty);
    add->setObjectName("emptyAdd");
    add->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    add->setCursor(Qt::PointingHandCursor);
    context().follow(add, [this, add] {
        const QColor accent = context().color(context().theme().accent());
        const QColor onAccent = context().color(context().theme().onAccent());
        add->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; border: none;"
                                          " border-radius: 6px; padding: 6px 14px; }")
                               .arg(accent.name(QColor::HexArgb), onAccent.name(QColor::HexArgb)));
    });
    connect(add, &QPushButton::clicked, this, [this] {
        if (m_actions.onAdd)
            m_actions.onAdd();
    });
    empty->layout()->addWidget(add);
    list.addRow(empty);
}

void ReminderListView::refreshExpansions()
{
    if (m_list.list() == nullptr)
        return;
    for (QWidget* explanation : m_list.list()->findChildren<QWidget*>("silentExplanation"))
        explanation->setVisible(m_silentExplainRow && explanation->property(reminderRowIdProperty).toUuid() == *m_silentExplainRow);
    if (auto* detail = m_list.list()->findChild<QWidget*>("queuedDetail"))
        detail->setVisible(m_showTrimExplain);
}

void ReminderListView::toggleSilentExplanation(const QUuid& id)
{
    m_silentExplainRow = m_silentExplainRow == id ? std::nullopt : std::optional(id);
    refreshExpansions();
}

void ReminderListView::toggleTrimDetail()
{
    m_showTrimExplain = !m_showTrimExplain;
    refreshExpansions();
}

void ReminderListView::requestDelete(const QUuid& id)
{
    const auto found = std::ranges::find(m_content.rows, id, &ReminderListModel::Row::id);
    if (found == m_content.rows.end())
        return;
    m_pendingDelete = *found;
    confirmDelete();
}

void ReminderListView::confirmDelete()
{
    const Language language = context().language();
    if (m_confirmation == nullptr) {
        m_confirmation = new QMessageBox(this);
        m_confirmation->setObjectName("deleteConfirmation");
        m_confirmation->setIcon(QMessageBox::NoIcon);
        m_confirmation->setTextFormat(Qt::PlainText);
        m_confirmation->setInformativeText(qText(ReminderCopy::deleteReminderMessage(language)));
        QPushButton* remove = m_confirmation->addButton(qText(ReminderScreenCopy::deleteAction(language)),
                                                        QMessageBox::DestructiveRole);
        remove->setObjectName("confirmDelete");
        tintListButton(context(), remove, DynamicColor(listDeleteTint));
        QPushButton* cancel =
            m_confirmation->addButton(qText(ReminderScreenCopy::cancel(language)), QMessageBox::RejectRole);
        cancel->setObjectName("cancelDelete");
        m_confirmation->setDefaultButton(cancel);
        m_confirmation->setWindowModality(Qt::WindowModal);
        connect(m_confirmation, &QMessageBox::finished, this,
                [this, remove] { finishDelete(m_confirmation->clickedButton() == remove); });
    }
    // The title goes in as typed: plain text, whatever it holds.
    m_confirmation->setText(qText(ReminderCopy::deletePrompt(m_pendingDelete->title, language)));
    m_confirmation->open();
}

void ReminderListView::finishDelete(bool deleting)
{
    const auto row = std::exchange(m_pendingDelete, std::nullopt);
    if (deleting && row && m_actions.onDelete)
        m_actions.onDelete(row->id);
}

} // namespace VeltraneUI

#include "OnlineViews/InboxPage.h"

#include "OnlineViews/OnlineViewParts.h"

#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemedListView.h"
#include "Online/InboxDates.h"
#include "Online/NotificationStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
#include <utility>

namespace VeltraneUI {

namespace {

using OnlineViewParts::Tone;

// The unread dot; its space stays when the message is read.
class UnreadDot : public QWidget {
public:
    UnreadDot(QColor colour, bool unread) : m_colour(colour), m_unread(unread) { setFixedSize(8, 8); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (!m_unread)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(m_colour);
        painter.drawEllipse(rect());
    }

private:
    QColor m_colour;
    bool m_unread;
};

QLabel* testBadge(PageContext& context)
{
    QLabel* badge = OnlineViewParts::text(context, qText(NotificationStrings::testBadge(context.language())),
                                          TextStyle::caption2, Tone::secondary, true);
    badge->setObjectName(QStringLiteral("testBadge"));
    badge->setWordWrap(false);
    const QColor secondary = OnlineViewParts::toneColor(context, Tone::secondary);
    badge->setStyleSheet(QStringLiteral("QLabel { color: %1; border: 1px solid %1; border-radius: 8px; padding: 1px 5px; }")
                             .arg(QStringLiteral("rgba(%1, %2, %3, %4)")
                                      .arg(secondary.red())
                                      .arg(secondary.green())
                                      .arg(secondary.blue())
                                      .arg(secondary.alphaF())));
    badge->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    return badge;
}

// Two lines at most: the row shows the start, the message page the whole.
QString clipped(const QFontMetrics& metrics, const std::string& text, int width)
{
    const QString full = QString::fromStdString(text);
    return metrics.elidedText(full, Qt::ElideRight, width * 2 - metrics.averageCharWidth() * 4);
}

RowButton* messageRow(PageContext& context, const InboxItem& item)
{
    const Language language = context.language();
    auto* row = new RowButton;
    row->setObjectName(QStringLiteral("inboxRow"));
    row->setAccessibleDescription(item.read ? QString() : qText(NotificationStrings::unreadA11y(language)));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    layout->setSpacing(10);
    auto* dotColumn = new QVBoxLayout;
    dotColumn->setContentsMargins(0, 6, 0, 0);
    dotColumn->addWidget(new UnreadDot(OnlineViewParts::toneColor(context, Tone::accent), !item.read));
    dotColumn->addStretch(1);
    layout->addLayout(dotColumn);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(3);
    auto* titleLine = new QHBoxLayout;
    titleLine->setSpacing(6);
    QLabel* title = OnlineViewParts::text(context, QString::fromStdString(item.title), TextStyle::body, Tone::primary, !item.read);
    title->setObjectName(QStringLiteral("title"));
    title->setMaximumHeight(title->fontMetrics().lineSpacing() * 2 + 2);
    // The test badge follows the title, not the row's far edge.
    titleLine->addWidget(title, 0);
    if (item.test)
        titleLine->addWidget(testBadge(context), 0, Qt::AlignTop);
    titleLine->addStretch(1);
    texts->addLayout(titleLine);
    QLabel* body = OnlineViewParts::text(context, {}, TextStyle::footnote, Tone::secondary);
    body->setText(clipped(body->fontMetrics(), item.body, 520));
    body->setMaximumHeight(body->fontMetrics().lineSpacing() * 2 + 2);
    texts->addWidget(body);
    texts->addWidget(OnlineViewParts::text(context, QString::fromStdString(InboxDates::dateText(item.at, language)),
                                           TextStyle::caption, Tone::secondary));
    for (QLabel* label : row->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addLayout(texts, 1);
    QLabel* chevron = OnlineViewParts::text(context, QStringLiteral("›"), TextStyle::body, Tone::secondary);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    layout->addWidget(chevron, 0, Qt::AlignTop);
    return row;
}

} // namespace

InboxPage::InboxPage(PageContext& context, Content content, Actions actions, QWidget* parent)
    : PageView(context, parent), m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("inboxPage"));
    const Language language = context.language();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(16, 8, 16, 0);
    header->addWidget(OnlineViewParts::text(context, qText(NotificationStrings::inboxTitle(language)), TextStyle::title2,
                                            Tone::primary, true),
                      1);
    m_header = header;
    m_layout->addLayout(header);
    apply(std::move(content));
}

void InboxPage::setContent(Content content)
{
    if (m_list && content.items == m_content.items && content.onlineOn == m_content.onlineOn
        && content.loading == m_content.loading)
        return;
    apply(std::move(content));
}

void InboxPage::apply(Content content)
{
    PageContext& context = this->context();
    const Language language = context.language();
    // The message at the top of the view and how far below the view's top it starts: new messages
    // above it leave it where it is, as do messages that go.
    std::optional<std::pair<std::int64_t, int>> anchor;
    if (m_list && m_list->isVisible() && m_rows.size() == m_content.items.size()) {
        for (std::size_t i = 0; i < m_rows.size(); ++i) {
            const int top = m_rows[i]->mapTo(m_list->viewport(), QPoint(0, 0)).y();
            if (top + m_rows[i]->height() > 0) {
                anchor = std::pair(m_content.items[i].nid, top);
                break;
            }
        }
    }
    m_content = std::move(content);
    // Refresh is offered only while online.
    if (m_content.onlineOn && !m_refresh) {
        m_refresh = OnlineViewParts::linkButton(context, qText(NotificationStrings::refresh(language)), m_actions.onRefresh);
        m_refresh->setObjectName(QStringLiteral("refreshInbox"));
        m_header->addWidget(m_refresh);
    } else if (!m_content.onlineOn && m_refresh) {
        delete std::exchange(m_refresh, nullptr);
    }
    if (m_refresh)
        m_refresh->setEnabled(!m_content.loading);
    // The rows are built again in a new list that takes the old one's place and keeps the message at
    // its top where it was; without that message, the old scroll position.
    const int scrolled = m_list ? m_list->verticalScrollBar()->value() : 0;
    ThemedListView* list = OnlineViewParts::freshList(context, *m_layout, m_list);
    m_rows.clear();
    if (scrolled > 0 || anchor)
        QTimer::singleShot(0, list, [this, list, scrolled, anchor] {
            if (list != m_list)
                return;
            list->layOutNow();
            const auto kept = anchor ? std::ranges::find(m_content.items, anchor->first, &InboxItem::nid) : m_content.items.end();
            if (kept == m_content.items.end() || m_rows.size() != m_content.items.size()) {
                list->verticalScrollBar()->setValue(scrolled);
                return;
            }
            const QWidget* row = m_rows[static_cast<std::size_t>(kept - m_content.items.begin())];
            list->verticalScrollBar()->setValue(row->mapTo(list->widget(), QPoint(0, 0)).y() - anchor->second);
        });
    list->addSection({});
    if (!m_content.onlineOn) {
        list->addRow(OnlineViewParts::onlineOffNote(context, m_actions.onOpenOnlineService));
        return;
    }
    if (m_content.items.empty()) {
        auto* empty = new QWidget;
        empty->setObjectName(QStringLiteral("inboxEmpty"));
        auto* lines = new QVBoxLayout(empty);
        lines->setSpacing(6);
        lines->addWidget(OnlineViewParts::text(
            context, qText(m_content.loading ? NotificationStrings::loading(language) : NotificationStrings::inboxEmpty(language)),
            TextStyle::callout, Tone::primary, true));
        if (!m_content.loading)
            lines->addWidget(OnlineViewParts::text(context, qText(NotificationStrings::inboxEmptyNote(language)),
                                                   TextStyle::footnote, Tone::secondary));
        list->addRow(empty);
        return;
    }
    for (const InboxItem& item : m_content.items) {
        RowButton* row = messageRow(context, item);
        connect(row, &RowButton::clicked, this, [onOpen = m_actions.onOpen, item] {
            if (onOpen)
                onOpen(item);
        });
        m_rows.push_back(row);
        list->addRow(row);
    }
}

InboxMessagePage::InboxMessagePage(PageContext& context, std::optional<InboxItem> item, bool loading, bool hasLink,
                                   std::function<void()> onLink, QWidget* parent)
    : PageView(context, parent)
{
    setObjectName(QStringLiteral("inboxMessagePage"));
    const Language language = context.language();
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(20, 20, 20, 20);
    layout->setSpacing(12);
    if (!item) {
        layout->addWidget(OnlineViewParts::text(
            context, qText(loading ? NotificationStrings::loading(language) : NotificationStrings::notFound(language)),
            TextStyle::body, Tone::secondary));
    } else {
        auto* dateLine = new QHBoxLayout;
        dateLine->setSpacing(8);
        dateLine->addWidget(OnlineViewParts::text(context, QString::fromStdString(InboxDates::dateText(item->at, language)),
                                                  TextStyle::footnote, Tone::secondary));
        if (item->test)
            dateLine->addWidget(testBadge(context));
        dateLine->addStretch(1);
        layout->addLayout(dateLine);
        QLabel* title = OnlineViewParts::text(context, QString::fromStdString(item->title), TextStyle::title2, Tone::primary, true);
        title->setObjectName(QStringLiteral("messageTitle"));
        layout->addWidget(title);
        QLabel* body = OnlineViewParts::text(context, QString::fromStdString(item->body), TextStyle::body);
        body->setObjectName(QStringLiteral("messageBody"));
        body->setTextInteractionFlags(Qt::TextSelectableByMouse);
        layout->addWidget(body);
        if (hasLink) {
            auto* go = new QPushButton(qText(NotificationStrings::openLink(language)));
            go->setObjectName(QStringLiteral("openLink"));
            const QColor accent = OnlineViewParts::toneColor(context, Tone::accent);
            const QColor onAccent = context.color(context.theme().onAccent());
            go->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 6px; "
                                             "padding: 6px 14px; }")
                                  .arg(accent.name(), onAccent.name()));
            connect(go, &QPushButton::clicked, this, [onLink = std::move(onLink)] {
                if (onLink)
                    onLink();
            });
            layout->addSpacing(8);
            layout->addWidget(go, 0, Qt::AlignLeft);
        }
    }
    // The title above all of it, made last so that the message's own texts come first among the labels.
    QLabel* pageTitle = OnlineViewParts::text(context, qText(NotificationStrings::inboxTitle(language)), TextStyle::title2,
                                              Tone::primary, true);
    pageTitle->setObjectName(QStringLiteral("pageTitle"));
    layout->insertWidget(0, pageTitle);
    layout->addStretch(1);
    scroll->setWidget(content);
    outer->addWidget(scroll);
}

} // namespace VeltraneUI

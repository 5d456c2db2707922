#include "OnlineViews/OnlineLinksView.h"

#include "OnlineViews/OnlineViewParts.h"

#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemedListView.h"
#include "Online/NotificationStrings.h"
#include "Online/OnlineStrings.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace VeltraneUI {

namespace {

RowButton* linkRow(PageContext& context, const QString& title, const QString& value, std::function<void()> pressed)
{
    using OnlineViewParts::Tone;
    auto* row = new RowButton;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 4, 0, 4);
    QLabel* name = OnlineViewParts::text(context, title, TextStyle::body);
    name->setWordWrap(false);
    layout->addWidget(name, 1);
    if (!value.isEmpty()) {
        QLabel* badge = OnlineViewParts::text(context, value, TextStyle::footnote, Tone::accent, true);
        badge->setObjectName(QStringLiteral("badge"));
        badge->setWordWrap(false);
        layout->addWidget(badge);
    }
    layout->addWidget(OnlineViewParts::text(context, QStringLiteral("›"), TextStyle::body, Tone::secondary));
    for (QLabel* label : row->findChildren<QLabel*>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    QObject::connect(row, &RowButton::clicked, row, [pressed = std::move(pressed)] {
        if (pressed)
            pressed();
    });
    return row;
}

} // namespace

OnlineLinksView::OnlineLinksView(PageContext& context, int unread, Actions actions, QWidget* parent) : PageView(context, parent)
{
    setObjectName(QStringLiteral("onlineLinks"));
    const Language language = context.language();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* list = new ThemedListView(context);
    layout->addWidget(list, 1);
    list->addSection({});
    m_inbox = linkRow(context, qText(NotificationStrings::inboxTitle(language)),
                      unread > 0 ? QString::fromStdString(NotificationStrings::unreadCount(unread, language)) : QString(),
                      std::move(actions.onInbox));
    m_inbox->setObjectName(QStringLiteral("inboxLink"));
    list->addRow(m_inbox);
    m_notifications = linkRow(context, qText(NotificationStrings::notificationsTitle(language)), {}, std::move(actions.onNotifications));
    m_notifications->setObjectName(QStringLiteral("notificationsLink"));
    list->addRow(m_notifications);
    m_online = linkRow(context, qText(OnlineStrings::title(language)), {}, std::move(actions.onOnlineService));
    m_online->setObjectName(QStringLiteral("onlineServiceLink"));
    list->addRow(m_online);
}

} // namespace VeltraneUI

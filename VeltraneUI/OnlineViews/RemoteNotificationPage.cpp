#include "OnlineViews/RemoteNotificationPage.h"

#include "OnlineViews/OnlineViewParts.h"

#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/ThemedListView.h"
#include "Kit/VeltraneFont.h"
#include "Online/NotificationStrings.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace VeltraneUI {

RemoteNotificationPage::RemoteNotificationPage(PageContext& context, bool onlineOn,
                                                   const std::vector<AppNotifications::TypeRow>& rows,
                                                   std::function<void(const std::string&, bool)> onType,
                                                   std::function<void()> onOpenOnlineService, QWidget* parent)
    : PageView(context, parent)
{
    using OnlineViewParts::Tone;
    setObjectName(QStringLiteral("notificationSettingsPage"));
    const Language language = context.language();
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = OnlineViewParts::text(context, qText(NotificationStrings::notificationsTitle(language)), TextStyle::title2,
                                          Tone::primary, true);
    title->setContentsMargins(16, 8, 16, 0);
    layout->addWidget(title);
    auto* list = new ThemedListView(context);
    layout->addWidget(list, 1);
    list->addSection(qText(NotificationStrings::sectionTitle(language)));
    if (!onlineOn) {
        list->addRow(OnlineViewParts::onlineOffNote(context, std::move(onOpenOnlineService)));
        return;
    }
    QLabel* inboxOnly = OnlineViewParts::text(context, qText(NotificationStrings::inboxOnly(language)), TextStyle::footnote,
                                              Tone::secondary);
    inboxOnly->setObjectName(QStringLiteral("inboxOnly"));
    list->addRow(inboxOnly);
    list->addSection({});
    for (const AppNotifications::TypeRow& row : rows) {
        auto* line = new QWidget;
        auto* lineLayout = new QHBoxLayout(line);
        lineLayout->setContentsMargins(0, 0, 0, 0);
        lineLayout->setSpacing(6);
        auto* toggle = new QCheckBox(QString::fromStdString(row.name));
        toggle->setObjectName(QString::fromStdString("type-" + row.key));
        toggle->setFont(textStyleFont(TextStyle::body, FontDesign::standard, context.typeSize(), language));
        toggle->setChecked(row.isOn);
        connect(toggle, &QCheckBox::toggled, this, [onType, key = row.key](bool on) {
            if (onType)
                onType(key, on);
        });
        lineLayout->addWidget(toggle);
        if (row.isMarketing)
            lineLayout->addWidget(OnlineViewParts::text(context, qText(NotificationStrings::marketingTag(language)),
                                                        TextStyle::caption2, Tone::secondary));
        lineLayout->addStretch(1);
        m_switches.emplace(row.key, toggle);
        list->addRow(line);
    }
    QLabel* footer = OnlineViewParts::text(context, qText(NotificationStrings::typesFooter(language)), TextStyle::footnote,
                                           Tone::secondary);
    list->addRow(footer);
}

} // namespace VeltraneUI

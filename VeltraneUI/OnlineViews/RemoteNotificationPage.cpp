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
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

RemoteNotificationPage::RemoteNotificationPage(PageContext& context, bool onlineOn,
                                                   const std::vector<AppNotifications::TypeRow>& rows,
                                                   std::function<void(const std::string&, bool)> onType,
                                                   std::function<void()> onOpenOnlineService, QWidget* parent)
    : PageView(context, parent), m_onType(std::move(onType)), m_onOpenOnlineService(std::move(onOpenOnlineService))
{
    using OnlineViewParts::Tone;
    setObjectName(QStringLiteral("notificationSettingsPage"));
    const Language language = context.language();
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    QLabel* title = OnlineViewParts::text(context, qText(NotificationStrings::notificationsTitle(language)), TextStyle::title2,
                                          Tone::primary, true);
    title->setContentsMargins(16, 8, 16, 0);
    m_layout->addWidget(title);
    build(onlineOn, rows);
}

void RemoteNotificationPage::setContent(bool onlineOn, const std::vector<AppNotifications::TypeRow>& rows)
{
    const auto sameRow = [](const AppNotifications::TypeRow& a, const AppNotifications::TypeRow& b) {
        AppNotifications::TypeRow other = b;
        other.isOn = a.isOn;
        return a == other;
    };
    if (!onlineOn && !m_onlineOn) {
        // Only the note stands, whatever the rows: there are no switches to set.
        m_rows = rows;
        return;
    }
    if (onlineOn == m_onlineOn && std::ranges::equal(rows, m_rows, sameRow)) {
        // The same switches: each takes its value where it stands, with the focus.
        for (const AppNotifications::TypeRow& row : rows) {
            QCheckBox* toggle = m_switches.at(row.key);
            const QSignalBlocker quiet(toggle);
            toggle->setChecked(row.isOn);
        }
        m_rows = rows;
        return;
    }
    build(onlineOn, rows);
}

void RemoteNotificationPage::build(bool onlineOn, const std::vector<AppNotifications::TypeRow>& rows)
{
    using OnlineViewParts::Tone;
    PageContext& context = this->context();
    const Language language = context.language();
    m_onlineOn = onlineOn;
    m_rows = rows;
    m_switches.clear();
    ThemedListView* list = OnlineViewParts::freshList(context, *m_layout, m_list);
    list->addSection(qText(NotificationStrings::sectionTitle(language)));
    if (!onlineOn) {
        list->addRow(OnlineViewParts::onlineOffNote(context, m_onOpenOnlineService));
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
        connect(toggle, &QCheckBox::toggled, this, [this, key = row.key](bool on) {
            if (m_onType)
                m_onType(key, on);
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

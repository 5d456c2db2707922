#include "OnlineViews/OnlineNoticeSheet.h"

#include "OnlineViews/OnlineViewParts.h"

#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Online/OnlineStrings.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace VeltraneUI {

OnlineNoticeSheet::OnlineNoticeSheet(PageContext& context, bool defaultsOn, std::function<void(OnlineServiceChoice)> onChoose,
                                     QWidget* parent)
    : ThemedSheet(context, parent)
{
    using OnlineViewParts::Tone;
    setObjectName(QStringLiteral("onlineNotice"));
    const Language language = context.language();
    auto* scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* body = new QWidget;
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(16);
    layout->addWidget(OnlineViewParts::text(context, qText(OnlineStrings::title(language)), TextStyle::title2, Tone::primary, true));
    layout->addWidget(OnlineViewParts::text(
        context, qText(defaultsOn ? OnlineStrings::noticeBodyDefaultOn(language) : OnlineStrings::noticeBodyDefaultOff(language)),
        TextStyle::body));
    const auto addList = [&](const LocalizedText& title, const std::vector<std::string_view>& items) {
        auto* block = new QVBoxLayout;
        block->setSpacing(4);
        block->addWidget(OnlineViewParts::text(context, qText(title(language)), TextStyle::subheadline, Tone::secondary, true));
        for (const std::string_view item : items)
            block->addWidget(OnlineViewParts::text(context, QStringLiteral("·  ") + qText(item), TextStyle::callout));
        layout->addLayout(block);
    };
    addList(OnlineStrings::collectedTitle, OnlineStrings::collected(language));
    addList(OnlineStrings::notificationsTitle, OnlineStrings::notificationsCollected(language));
    addList(OnlineStrings::notCollectedTitle, OnlineStrings::notCollected(language));
    m_on = new QPushButton(qText(defaultsOn ? OnlineStrings::noticeKeepOn(language) : OnlineStrings::noticeTurnOn(language)));
    m_on->setObjectName(QStringLiteral("noticeOn"));
    m_off = new QPushButton(qText(defaultsOn ? OnlineStrings::noticeTurnOff(language) : OnlineStrings::noticeKeepOff(language)));
    m_off->setObjectName(QStringLiteral("noticeOff"));
    const QColor accent = OnlineViewParts::toneColor(context, Tone::accent);
    m_on->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 8px; padding: 9px; }")
                            .arg(accent.name(), context.color(context.theme().onAccent()).name()));
    m_off->setStyleSheet(QStringLiteral("QPushButton { color: %1; border: 1px solid %1; border-radius: 8px; padding: 8px; }")
                             .arg(accent.name()));
    for (QPushButton* button : {m_on, m_off}) {
        button->setAutoDefault(false);
        layout->addWidget(button);
    }
    layout->addStretch(1);
    scroll->setWidget(body);
    setContent(scroll);
    connect(m_on, &QPushButton::clicked, this, [onChoose] {
        if (onChoose)
            onChoose(OnlineServiceChoice::on);
    });
    connect(m_off, &QPushButton::clicked, this, [onChoose] {
        if (onChoose)
            onChoose(OnlineServiceChoice::off);
    });
}

} // namespace VeltraneUI

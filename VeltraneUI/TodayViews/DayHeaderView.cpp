#include "TodayViews/DayHeaderView.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "TodayViews/ShapeButtonView.h"

#include <QAccessible>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>
#include <vector>

namespace VeltraneUI {

namespace {

QString headerButtonName(DayHeaderContent::Button::Role role)
{
    switch (role) {
    case DayHeaderContent::Button::Role::previous: return QStringLiteral("previous");
    case DayHeaderContent::Button::Role::next: return QStringLiteral("next");
    case DayHeaderContent::Button::Role::today: break;
    }
    return QStringLiteral("today");
}

} // namespace

DayHeaderView::DayHeaderView(PageContext& context, DayHeaderContent content, QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_title(new RoleLabelView(context, DesignTokens::TypeRole::dayNumberLarge, {}, this)),
      m_meta(new RoleLabelView(context, DesignTokens::TypeRole::meta, {}, this)),
      m_distance(new RoleLabelView(context, DesignTokens::TypeRole::meta, {}, this)),
      m_buttonRow(new QWidget(this)),
      m_buttons(new QHBoxLayout(m_buttonRow))
{
    m_title->setObjectName(QStringLiteral("title"));
    m_title->setAccessibleDescription(QStringLiteral("heading"));
    // At the largest text a long date is wider than the narrowest pane: it takes a second line.
    m_title->setWordWrap(true);
    m_meta->setObjectName(QStringLiteral("meta"));
    m_meta->setTone(RoleLabelView::Tone::secondary);
    m_meta->setWordWrap(true);
    m_distance->setObjectName(QStringLiteral("distance"));
    m_distance->setTone(RoleLabelView::Tone::accent);
    m_context.follow(m_distance, [this] {
        QFont font = m_distance->font();
        font.setWeight(QFont::DemiBold);
        m_distance->setFont(font);
    });
    m_buttonRow->setObjectName(QStringLiteral("buttonRow"));
    m_buttonRow->installEventFilter(this);
    m_buttons->setContentsMargins(0, static_cast<int>(Spacing::sm), 0, 0);
    m_buttons->setSpacing(static_cast<int>(Spacing::sm));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(static_cast<int>(Spacing::xs));
    layout->addWidget(m_title);
    layout->addWidget(m_meta);
    layout->addWidget(m_distance);
    layout->addWidget(m_buttonRow);
    setContent(std::move(content));
    // After the labels have taken the new text size.
    m_context.follow(this, [this] { QMetaObject::invokeMethod(this, &DayHeaderView::spreadButtons, Qt::QueuedConnection); });
}

void DayHeaderView::setContent(DayHeaderContent content)
{
    m_content = std::move(content);
    m_title->setText(qText(m_content.title));
    m_meta->setText(qText(m_content.meta));
    m_distance->setText(qText(m_content.distance.value_or(std::string())));
    m_distance->setVisible(m_content.distance.has_value());
    // Most days show the same three buttons; paging keeps them.
    if (m_content.buttons != m_shownButtons || m_buttons->count() == 0)
        rebuildButtons();
}

void DayHeaderView::rebuildButtons()
{
    m_shownButtons = m_content.buttons;
    while (QLayoutItem* item = m_buttons->takeAt(0)) {
        // The click that changed the day may still be running in the button.
        if (QWidget* button = item->widget()) {
            button->hide();
            button->setObjectName({});
            button->deleteLater();
        }
        delete item;
    }
    m_buttonRow->setVisible(!m_content.buttons.empty());
    for (const DayHeaderContent::Button& content : m_content.buttons) {
        auto* button = new ShapeButtonView(m_context, std::nullopt, m_buttonRow);
        button->setObjectName(headerButtonName(content.role));
        button->setMinimumHeight(44);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        button->setEnabled(content.reactsToClicks || content.current);
        button->setCheckable(content.current);
        button->setChecked(content.current);
        button->setAccessibleName(qText(content.text));
        if (content.current)
            button->setInert();
        const Theme theme = m_context.theme();
        button->setPaint({.fill = content.current ? theme.accentFill() : theme.surface()});

        auto* label = new StyledTextView(m_context, TextStyle::subheadline, qText(content.text), button);
        label->setObjectName(QStringLiteral("label"));
        label->wraps();
        label->setAlignment(Qt::AlignCenter);
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * 2 + 2);
        label->weight(content.current ? QFont::DemiBold : QFont::Normal);
        label->color(content.current ? theme.onAccent() : content.dimmed ? DynamicColor::labelSecondary() : theme.accent());
        ShapeButtonView::passClicksThrough(*label);
        auto* inner = new QVBoxLayout(button);
        inner->setContentsMargins(static_cast<int>(Spacing::xs), 0, static_cast<int>(Spacing::xs), 0);
        inner->addWidget(label, 0, Qt::AlignVCenter);

        if (content.reactsToClicks) {
            connect(button, &QAbstractButton::clicked, this, [this, role = content.role] {
                switch (role) {
                case DayHeaderContent::Button::Role::previous: emit previousRequested(); break;
                case DayHeaderContent::Button::Role::today: emit todayRequested(); break;
                case DayHeaderContent::Button::Role::next: emit nextRequested(); break;
                }
            });
        }
        m_buttons->addWidget(button, 1);
    }
    spreadButtons();
}

void DayHeaderView::spreadButtons()
{
    // Equal shares while each text fits its share on one line; else shares by the texts' widths, so
    // that "‹ 前一日" beside a short "今日" stays whole in a narrow pane. A row too narrow even for
    // that still wraps the longest.
    std::vector<int> needs;
    for (int i = 0; i < m_buttons->count(); ++i) {
        const QWidget* button = m_buttons->itemAt(i)->widget();
        const auto* label = button != nullptr ? button->findChild<QLabel*>(QStringLiteral("label")) : nullptr;
        needs.push_back(label != nullptr ? label->fontMetrics().horizontalAdvance(label->text()) + 1 : 0);
    }
    if (needs.empty())
        return;
    const int margins = 2 * static_cast<int>(Spacing::xs);
    const int count = static_cast<int>(needs.size());
    const int share = (m_buttonRow->width() - m_buttons->spacing() * (count - 1)) / count - margins;
    const bool equal = share >= *std::ranges::max_element(needs);
    for (int i = 0; i < count; ++i)
        m_buttons->setStretch(i, equal ? 1 : needs[static_cast<std::size_t>(i)] + margins);
}

bool DayHeaderView::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_buttonRow && event->type() == QEvent::Resize)
        spreadButtons();
    return QWidget::eventFilter(watched, event);
}

} // namespace VeltraneUI

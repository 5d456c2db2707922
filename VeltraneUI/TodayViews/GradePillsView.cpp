#include "TodayViews/GradePillsView.h"

#include "DayPresentationViews/StyledTextView.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "TodayViews/ShapeButtonView.h"

#include <QBoxLayout>
#include <QResizeEvent>

namespace VeltraneUI {

GradePillsView::GradePillsView(PageContext& context, const GradePills& pills, QWidget* parent)
    : QWidget(parent), m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
{
    setObjectName(QStringLiteral("gradePills"));
    setAccessibleName(qText(pills.accessibleLabel));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(static_cast<int>(Spacing::sm));
    const int sm = static_cast<int>(Spacing::sm);
    for (std::size_t i = 0; i < pills.pills.size(); ++i) {
        const GradePills::Pill& pill = pills.pills[i];
        auto* shape = new ShapeButtonView(context, std::nullopt, this);
        shape->setObjectName(QStringLiteral("pill-%1").arg(i));
        shape->setInert();
        shape->setCheckable(true);
        shape->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        auto* text = new StyledTextView(context, TextStyle::callout, {}, shape);
        text->setObjectName(QStringLiteral("text"));
        text->setAlignment(Qt::AlignCenter);
        text->wraps();
        fillPill(context, *shape, pill);
        ShapeButtonView::passClicksThrough(*text);
        auto* inner = new QVBoxLayout(shape);
        inner->setContentsMargins(sm, sm, sm, sm);
        inner->addWidget(text);
        m_layout->addWidget(shape, 1);
        m_pills.push_back(shape);
    }
}

void GradePillsView::fillPill(PageContext& context, ShapeButtonView& shape, const GradePills::Pill& pill)
{
    shape.setChecked(pill.current);
    shape.setAccessibleName(qText(pill.text));
    if (pill.current)
        shape.setPaint({.fill = context.theme().accentFill()});
    else
        shape.setPaint({.stroke = DynamicColor::labelSecondary(), .strokeOpacity = 0.4});
    auto* text = shape.findChild<StyledTextView*>(QStringLiteral("text"));
    text->setText(qText(pill.text));
    text->weight(pill.current ? QFont::Bold : QFont::Normal);
    text->color(pill.current ? context.theme().onAccent() : DynamicColor::labelSecondary());
}

bool GradePillsView::refill(PageContext& context, const GradePills& pills)
{
    if (pills.pills.size() != m_pills.size())
        return false;
    setAccessibleName(qText(pills.accessibleLabel));
    for (std::size_t i = 0; i < m_pills.size(); ++i)
        fillPill(context, *m_pills[i], pills.pills[i]);
    arrange(width());
    return true;
}

bool GradePillsView::isStacked() const noexcept
{
    return m_layout->direction() == QBoxLayout::TopToBottom;
}

void GradePillsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

void GradePillsView::arrange(int width)
{
    // A row when every pill's text fits on its line beside the others; else a column.
    int needed = m_layout->spacing() * static_cast<int>(m_pills.size() - 1);
    for (const ShapeButtonView* pill : m_pills) {
        const auto* text = pill->findChild<QLabel*>(QStringLiteral("text"));
        needed += text->fontMetrics().horizontalAdvance(text->text()) + 2 * static_cast<int>(Spacing::sm) + 2;
    }
    const auto direction = width >= needed ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    if (direction != m_layout->direction())
        m_layout->setDirection(direction);
}

} // namespace VeltraneUI

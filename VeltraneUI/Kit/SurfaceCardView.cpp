#include "Kit/SurfaceCardView.h"

#include "Foundation/Radius.h"
#include "Kit/PageContext.h"
#include "Kit/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

namespace VeltraneUI {

SurfaceCardView::SurfaceCardView(PageContext& context, std::optional<DynamicColor> fill, QWidget* parent)
    : QWidget(parent), m_context(context), m_fill(fill)
{
    m_context.follow(this, [this] { update(); });
}

SurfaceCardView::SurfaceCardView(PageContext& context, ThemeSurface, QWidget* parent)
    : SurfaceCardView(context, std::nullopt, parent)
{
    m_themeSurface = true;
}

std::optional<DynamicColor> SurfaceCardView::fill() const noexcept
{
    return m_themeSurface ? std::optional(m_context.theme().surface()) : m_fill;
}

void SurfaceCardView::setLeadingRule(DynamicColor color, double opacity, double width)
{
    m_rule = Rule{color, opacity, width};
    update();
}

QWidget* SurfaceCardView::divider(PageContext& context, QWidget* parent)
{
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("divider"));
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    context.follow(line, [&context, line] {
        QPalette palette = line->palette();
        QColor color = context.color(DynamicColor::labelSecondary());
        color.setAlphaF(color.alphaF() * 0.3F);
        palette.setColor(QPalette::Window, color);
        line->setPalette(palette);
    });
    return line;
}

void SurfaceCardView::paintEvent(QPaintEvent*)
{
    const std::optional<DynamicColor> filled = fill();
    if (!filled && !m_rule)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    card.addRoundedRect(QRectF(rect()), Radius::card, Radius::card);
    painter.setClipPath(card);
    if (filled) {
        // A desktop colour (the system palette's surface) resolves from the page's palette, which
        // already follows the appearance.
        painter.fillRect(rect(), ThemeColors::resolve(*filled, m_context.appearance(), m_context.palette()));
    }
    if (m_rule) {
        QColor bar = m_context.color(m_rule->color);
        bar.setAlphaF(bar.alphaF() * static_cast<float>(m_rule->opacity));
        const QRectF strip = layoutDirection() == Qt::RightToLeft
            ? QRectF(width() - m_rule->width, 0, m_rule->width, height())
            : QRectF(0, 0, m_rule->width, height());
        painter.fillRect(strip, bar);
    }
}

} // namespace VeltraneUI

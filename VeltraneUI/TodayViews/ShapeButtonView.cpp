#include "TodayViews/ShapeButtonView.h"

#include "Kit/PageContext.h"
#include "Kit/ThemeColors.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace VeltraneUI {

ShapeButtonView::ShapeButtonView(PageContext& context, std::optional<double> cornerRadius, QWidget* parent)
    : QAbstractButton(parent), m_context(context), m_cornerRadius(cornerRadius)
{
    setCursor(Qt::PointingHandCursor);
    m_context.follow(this, [this] { update(); });
}

void ShapeButtonView::setPaint(const Paint& paint)
{
    m_paint = paint;
    update();
}

void ShapeButtonView::setInert()
{
    setCursor(Qt::ArrowCursor);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    m_inert = true;
}

bool ShapeButtonView::hitButton(const QPoint& pos) const
{
    // An inert shape keeps its checked state whatever reaches it.
    return !m_inert && QAbstractButton::hitButton(pos);
}

void ShapeButtonView::passClicksThrough(QWidget& child)
{
    child.setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ShapeButtonView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const auto colorOf = [this](const DynamicColor& color, double opacity) {
        QColor resolved = ThemeColors::resolve(color, m_context.appearance(), m_context.palette());
        resolved.setAlphaF(resolved.alphaF() * static_cast<float>(opacity));
        return resolved;
    };
    const double inset = m_paint.stroke ? m_paint.strokeWidth / 2 : 0;
    const QRectF shape = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    const double radius = std::min(m_cornerRadius.value_or(shape.height() / 2), shape.height() / 2);
    QPainterPath path;
    path.addRoundedRect(shape, radius, radius);
    if (m_paint.fill)
        painter.fillPath(path, colorOf(*m_paint.fill, m_paint.fillOpacity));
    if (m_paint.stroke) {
        painter.setPen(QPen(colorOf(*m_paint.stroke, m_paint.strokeOpacity), m_paint.strokeWidth));
        painter.drawPath(path);
    }
    // The focus ring only after keyboard navigation, as the desktop's own buttons do.
    if (hasFocus() && window()->testAttribute(Qt::WA_KeyboardFocusChange)) {
        QColor ring = m_context.color(m_context.theme().accent());
        ring.setAlphaF(0.5F);
        painter.setPen(QPen(ring, 1, Qt::DashLine));
        painter.drawPath(path);
    }
}

} // namespace VeltraneUI

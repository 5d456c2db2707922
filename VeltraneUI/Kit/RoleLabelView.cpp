#include "Kit/RoleLabelView.h"

#include "Kit/PageContext.h"
#include "Kit/PlainTextMeasures.h"

#include <optional>

namespace VeltraneUI {

RoleLabelView::RoleLabelView(PageContext& context, DesignTokens::TypeRole role, const QString& text, QWidget* parent)
    : QLabel(parent), m_context(context), m_role(role)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    setText(text);
    m_context.follow(this, [this] { refresh(); });
}

void RoleLabelView::setRole(DesignTokens::TypeRole role)
{
    m_role = role;
    refresh();
}

void RoleLabelView::setTone(Tone tone)
{
    m_tone = tone;
    refresh();
}

void RoleLabelView::setTint(std::optional<DynamicColor> tint)
{
    m_tint = tint;
    refresh();
}

int RoleLabelView::heightForWidth(int width) const
{
    return PlainTextMeasures::height(*this, width, [this](int w) { return QLabel::heightForWidth(w); });
}

QSize RoleLabelView::sizeHint() const
{
    return PlainTextMeasures::find(*this, PlainTextMeasures::Measure::sizeHint, [this] { return QLabel::sizeHint(); });
}

QSize RoleLabelView::minimumSizeHint() const
{
    return PlainTextMeasures::find(*this, PlainTextMeasures::Measure::minimumSizeHint, [this] { return QLabel::minimumSizeHint(); });
}

void RoleLabelView::refresh()
{
    setFont(m_context.font(m_role));
    std::optional<QColor> color;
    if (m_tint) {
        color = m_context.color(*m_tint);
    } else {
        switch (m_tone) {
        case Tone::ink: break;
        case Tone::secondary: color = m_context.color(DynamicColor::labelSecondary()); break;
        case Tone::accent: color = m_context.color(m_context.theme().accent()); break;
        case Tone::error: color = m_context.color(DynamicColor::errorText()); break;
        }
    }
    QPalette palette = m_context.palette();
    if (color) {
        // On a row's base background a label draws in the Text role, elsewhere in WindowText.
        palette.setColor(QPalette::WindowText, *color);
        palette.setColor(QPalette::Text, *color);
    }
    setPalette(palette);
}

} // namespace VeltraneUI

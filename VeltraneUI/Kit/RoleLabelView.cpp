#include "Kit/RoleLabelView.h"

#include "Kit/PageContext.h"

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

void RoleLabelView::refresh()
{
    setFont(m_context.font(m_role));
    QPalette palette = m_context.palette();
    if (m_tint) {
        palette.setColor(QPalette::WindowText, m_context.color(*m_tint));
    } else {
        switch (m_tone) {
        case Tone::ink:
            break;
        case Tone::secondary:
            palette.setColor(QPalette::WindowText, m_context.color(DynamicColor::labelSecondary()));
            break;
        case Tone::accent:
            palette.setColor(QPalette::WindowText, m_context.color(m_context.theme().accent()));
            break;
        case Tone::error:
            palette.setColor(QPalette::WindowText, m_context.color(DynamicColor::errorText()));
            break;
        }
    }
    setPalette(palette);
}

} // namespace VeltraneUI

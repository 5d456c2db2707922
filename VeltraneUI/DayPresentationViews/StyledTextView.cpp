#include "DayPresentationViews/StyledTextView.h"

#include "Kit/PageContext.h"
#include "Kit/VeltraneFont.h"

namespace VeltraneUI {

StyledTextView::StyledTextView(PageContext& context, TextStyle style, const QString& text, QWidget* parent)
    : QLabel(parent), m_context(context), m_style(style)
{
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
    // Inside a button a label would take the button's text role; the colour set here is the text's.
    setForegroundRole(QPalette::WindowText);
    setText(text);
    m_context.follow(this, [this] { refresh(); });
}

StyledTextView& StyledTextView::weight(QFont::Weight weight)
{
    m_weight = weight;
    refresh();
    return *this;
}

StyledTextView& StyledTextView::color(std::optional<DynamicColor> color)
{
    m_color = color;
    refresh();
    return *this;
}

StyledTextView& StyledTextView::wraps(bool wraps)
{
    setWordWrap(wraps);
    // The height follows the width only when the policy says so; a new policy drops the flag that
    // setWordWrap set.
    QSizePolicy policy(wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Minimum);
    policy.setHeightForWidth(wraps);
    setSizePolicy(policy);
    return *this;
}

void StyledTextView::refresh()
{
    QFont font = textStyleFont(m_style, FontDesign::standard, m_context.typeSize(), m_context.language());
    if (m_weight)
        font.setWeight(*m_weight);
    setFont(font);
    QPalette palette = m_context.palette();
    if (m_color)
        palette.setColor(QPalette::WindowText, m_context.color(*m_color));
    setPalette(palette);
}

} // namespace VeltraneUI

/*
 * A text label that takes its font and colours from the page context and rebuilds them whenever
 * the context calls the refresh registered in the constructor. The weight and colour setters store
 * an override and refresh at once; setters return the label, so calls can be chained.
 */
#include "DayPresentation/StyledTextView.h"

#include "Kit/PageContext.h"
#include "Kit/VeltraneFont.h"

namespace VeltraneUI {

StyledTextView::StyledTextView(PageContext& context, TextStyle style, const QString& text, QWidget* parent)
    : QLabel(parent), m_context(context), m_style(style)
{
    // Without this QLabel guesses the format, and text that looks like markup would be rendered as
    // such.
    setTextFormat(Qt::PlainText);
    setTextInteractionFlags(Qt::NoTextInteraction);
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

// Without wrapping the width is fixed at the size hint, so a layout neither stretches nor squeezes
// the line.
StyledTextView& StyledTextView::wraps(bool wraps)
{
    setWordWrap(wraps);
    setSizePolicy(wraps ? QSizePolicy::Preferred : QSizePolicy::Fixed, QSizePolicy::Minimum);
    return *this;
}

// Starts again from the context's font and palette each time, so an override that was cleared
// leaves no trace.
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

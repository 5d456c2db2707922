#include "DayPresentationViews/StyledTextView.h"

#include <QResizeEvent>

#include "Kit/PageContext.h"
#include "Kit/PlainTextMeasures.h"
#include "Kit/ThemeColors.h"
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
    // Setting the font and palette again asks for a new layout even when nothing differs; the context's
    // changes come through `follow`.
    if (m_weight == weight)
        return *this;
    m_weight = weight;
    refresh();
    return *this;
}

StyledTextView& StyledTextView::color(std::optional<DynamicColor> color)
{
    if (m_color == color)
        return *this;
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

StyledTextView& StyledTextView::elides()
{
    m_whole = text();
    setWordWrap(false);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setToolTip(*m_whole);
    if (accessibleName().isEmpty())
        setAccessibleName(*m_whole);
    showElided();
    return *this;
}

int StyledTextView::heightForWidth(int width) const
{
    return PlainTextMeasures::height(*this, width, [this](int w) { return QLabel::heightForWidth(w); });
}

QSize StyledTextView::sizeHint() const
{
    return PlainTextMeasures::find(*this, PlainTextMeasures::Measure::sizeHint, [this] { return QLabel::sizeHint(); });
}

QSize StyledTextView::minimumSizeHint() const
{
    return PlainTextMeasures::find(*this, PlainTextMeasures::Measure::minimumSizeHint, [this] { return QLabel::minimumSizeHint(); });
}

void StyledTextView::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    showElided();
}

void StyledTextView::showElided()
{
    if (m_whole)
        setText(fontMetrics().elidedText(*m_whole, Qt::ElideRight, contentsRect().width()));
}

void StyledTextView::refresh()
{
    QFont font = textStyleFont(m_style, FontDesign::standard, m_context.typeSize(), m_context.language());
    if (m_weight)
        font.setWeight(*m_weight);
    setFont(font);
    QPalette palette = m_context.palette();
    if (m_color) {
        // The secondary label has alpha, which thin small text loses more of: it is made a text of the page.
        const QColor colour = m_context.color(*m_color);
        palette.setColor(QPalette::WindowText,
                         *m_color == DynamicColor::labelSecondary() ? ThemeColors::readableText(colour, palette) : colour);
    }
    setPalette(palette);
    showElided();
}

} // namespace VeltraneUI

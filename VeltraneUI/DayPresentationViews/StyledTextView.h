#pragma once

#include "Foundation/DynamicColor.h"
#include "Foundation/TextStyle.h"

#include <QFont>
#include <QLabel>
#include <QString>

#include <optional>

namespace VeltraneUI {

class PageContext;

// Plain text in a desktop text style, a weight and a colour of the theme (none: the page's text
// colour), following the page context. A wrapping label takes as many lines as its width needs.
class StyledTextView : public QLabel {
    Q_OBJECT
public:
    StyledTextView(PageContext& context, TextStyle style, const QString& text = {}, QWidget* parent = nullptr);

    StyledTextView& weight(QFont::Weight weight);
    StyledTextView& color(std::optional<DynamicColor> color);
    StyledTextView& wraps(bool wraps = true);
    // One line as wide as the layout gives, the end of a longer text replaced by "…"; the whole
    // text stays the accessible name and the tooltip.
    StyledTextView& elides();

    // Measured once per text, font and frame for the whole program (see `PlainTextMeasures`).
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void showElided();

    std::optional<QString> m_whole;   // set while the text elides

    PageContext& m_context;
    TextStyle m_style;
    std::optional<QFont::Weight> m_weight;
    std::optional<DynamicColor> m_color;
};

} // namespace VeltraneUI

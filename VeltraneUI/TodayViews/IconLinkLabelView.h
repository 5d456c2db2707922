#pragma once

#include "Foundation/DynamicColor.h"

#include <QWidget>

#include <string>

class QLabel;

namespace VeltraneUI {

class PageContext;
class StyledTextView;

// A link's label: a symbol in a frame of fixed width ("symbol"), then the title ("title"), which
// wraps; both in the callout style and one colour. At least 44 points high, leading-aligned. The
// symbol's frame grows with the user's text size, so titles of several links line up.
class IconLinkLabelView : public QWidget {
    Q_OBJECT
public:
    static constexpr double standardIconWidth = 24;

    IconLinkLabelView(PageContext& context, const QString& title, std::string systemImage, DynamicColor color,
                      double iconWidth = standardIconWidth, QWidget* parent = nullptr);

private:
    void refresh();

    PageContext& m_context;
    const std::string m_systemImage;
    const DynamicColor m_color;
    const double m_iconWidth;
    QLabel* const m_symbol;
    StyledTextView* const m_title;
};

} // namespace VeltraneUI

#pragma once

#include "Foundation/DynamicColor.h"

#include <QWidget>

#include <optional>

namespace VeltraneUI {

class PageContext;

// A container drawn as a rounded card: a fill colour (none: clear) clipped to the card radius, and
// optionally a thin bar down the leading edge. Children are laid out by the owner.
class SurfaceCardView : public QWidget {
    Q_OBJECT
public:
    SurfaceCardView(PageContext& context, std::optional<DynamicColor> fill, QWidget* parent = nullptr);
    // Filled with the surface of whichever theme the context shows, now and after a theme change.
    struct ThemeSurface {};
    SurfaceCardView(PageContext& context, ThemeSurface, QWidget* parent = nullptr);

    // A bar `width` points wide down the leading edge, in `color` at `opacity`.
    void setLeadingRule(DynamicColor color, double opacity, double width);
    [[nodiscard]] std::optional<DynamicColor> fill() const noexcept;

    // A hairline between the rows of a card, in a faint secondary colour; named "divider".
    [[nodiscard]] static QWidget* divider(PageContext& context, QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    struct Rule {
        DynamicColor color;
        double opacity;
        double width;
    };

    PageContext& m_context;
    std::optional<DynamicColor> m_fill;
    bool m_themeSurface = false;
    std::optional<Rule> m_rule;
};

} // namespace VeltraneUI

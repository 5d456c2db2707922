#pragma once

#include "Foundation/DynamicColor.h"

#include <QAbstractButton>

#include <optional>

namespace VeltraneUI {

class PageContext;

// A button drawn as a filled and outlined shape behind its children: a capsule (ends fully rounded)
// or a rounded rectangle. Children that only show text let clicks through to it, so its whole
// rectangle takes the click. Also used, without a click, for capsule labels.
class ShapeButtonView : public QAbstractButton {
    Q_OBJECT
public:
    struct Paint {
        std::optional<DynamicColor> fill{};
        double fillOpacity = 1;
        std::optional<DynamicColor> stroke{};   // drawn inside the edge
        double strokeOpacity = 1;
        double strokeWidth = 1;
    };

    // `cornerRadius`: none for a capsule.
    ShapeButtonView(PageContext& context, std::optional<double> cornerRadius, QWidget* parent = nullptr);

    void setPaint(const Paint& paint);
    // No pointer, no focus, no clicks: a label in a shape.
    void setInert();

    // Lets clicks on `child` reach the button.
    static void passClicksThrough(QWidget& child);

protected:
    void paintEvent(QPaintEvent* event) override;
    [[nodiscard]] bool hitButton(const QPoint& pos) const override;

private:
    bool m_inert = false;
    PageContext& m_context;
    std::optional<double> m_cornerRadius;
    Paint m_paint;
};

} // namespace VeltraneUI

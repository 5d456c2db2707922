#pragma once

#include "Today/GradePills.h"

#include <QWidget>

class QBoxLayout;

namespace VeltraneUI {

class PageContext;
class ShapeButtonView;

// The three grade pills side by side, or stacked when the width cannot hold them in a row. Pills are
// named "pill-0" to "pill-2".
class GradePillsView : public QWidget {
    Q_OBJECT
public:
    GradePillsView(PageContext& context, const GradePills& pills, QWidget* parent = nullptr);

    [[nodiscard]] bool isStacked() const noexcept;

    // Another day's pills into the pills there are; false, and nothing changed, when their number differs.
    bool refill(PageContext& context, const GradePills& pills);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void arrange(int width);
    static void fillPill(PageContext& context, ShapeButtonView& shape, const GradePills::Pill& pill);

    QBoxLayout* const m_layout;
    std::vector<ShapeButtonView*> m_pills;
};

} // namespace VeltraneUI

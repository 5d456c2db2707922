#pragma once

#include "WidgetShared/WidgetDay.h"
#include "WidgetShared/WidgetSize.h"

#include <QWidget>

#include <optional>

namespace VeltraneUI {

class PageContext;

// One widget day drawn in one size, in the language, palette and light or dark look of `context`.
// Draws no background and adds no margin: the host does both. Without a day it shows the
// out-of-range text alone. Repaints when the context changes.
class VeltraneWidgetView : public QWidget {
    Q_OBJECT
public:
    explicit VeltraneWidgetView(PageContext& context, QWidget* parent = nullptr);

    void setContent(std::optional<WidgetDay> day, WidgetSize size);

    [[nodiscard]] const std::optional<WidgetDay>& day() const noexcept { return m_day; }
    [[nodiscard]] WidgetSize size() const noexcept { return m_size; }

    // Every text drawn by the last paint, in drawing order, for tests and the accessible name.
    [[nodiscard]] const QStringList& drawnTexts() const noexcept { return m_drawnTexts; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    PageContext& m_context;
    std::optional<WidgetDay> m_day;
    WidgetSize m_size = WidgetSize::small;
    QStringList m_drawnTexts;
};

} // namespace VeltraneUI

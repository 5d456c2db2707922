#pragma once

#include "CalendarGrid/MonthCell.h"
#include "Foundation/TextStyle.h"

#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <limits>
#include <optional>

class QPainter;
class QVariantAnimation;

namespace VeltraneUI {

class PageContext;

// One day of the month grid, drawn from its MonthCell: the date number, a filled disc on today, a ring
// on the selected day, the sub-line (a tinted tag for terms and festivals), the holiday badge, up to
// three event dots, a faint tint on weekend days of the month and a rounded tint behind the selected
// day. It decides nothing about dates; the month view hands it the cell and the flags. It reports a
// press through `clicked` and carries the day's combined spoken label as its accessible name.
// With its natural height the parts stand one under another; in a shorter row the badge moves beside
// the number or beside the sub-line's text, then the ring narrows, the sub-line's and the number's text get smaller, and the event
// dots and then the sub-line give way.
class DayCellView : public QWidget {
    Q_OBJECT
public:
    explicit DayCellView(PageContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const MonthCell& cell() const noexcept { return m_cell; }
    void setCell(const MonthCell& cell);

    // Today, selected and attention; attention turning true starts one pulse of the date.
    struct Flags {
        bool isToday = false;
        bool isSelected = false;
        bool attention = false;
    };
    void setFlags(const Flags& flags);
    [[nodiscard]] bool isToday() const noexcept { return m_isToday; }
    [[nodiscard]] bool isSelected() const noexcept { return m_isSelected; }
    [[nodiscard]] bool reducesMotion() const noexcept { return m_reduceMotion; }

    void setCompact(bool compact);
    // Upper bound of the ring diameter in points; infinity for none.
    void setMaxRing(double maxRing);
    // With reduced motion an attention pulse changes nothing.
    void setReduceMotion(bool reduceMotion) noexcept { m_reduceMotion = reduceMotion; }

    // The ring diameter W in force: min(maxRing, 38 x compact factor x text-size factor).
    [[nodiscard]] double ringDiameter() const noexcept;
    // The height of the tallest cell of the grid, which every cell asks for so that rows line up.
    void setRowHeight(int height);
    // The height that shows every part one under another, and the least that shows the number, the
    // sub-line and the badge.
    [[nodiscard]] double naturalHeight() const;
    [[nodiscard]] double leastHeight() const;
    // 0 at rest, up to 1 at the height of a pulse.
    [[nodiscard]] double pulse() const noexcept { return m_pulse; }

    // Where the sub-line's and the badge's texts are drawn in the cell at its size now, and the texts
    // as drawn (shrunk or elided to fit); an empty rectangle and text for a part that is absent or
    // gives way.
    struct DrawnText {
        QRectF box;
        QString shown;
    };
    struct DrawnParts {
        DrawnText subLine;
        DrawnText badge;
    };
    [[nodiscard]] DrawnParts drawnParts() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct PaintState;
    struct Layout;
    struct SubLinePlace;

    void refresh();
    void startPulse();
    // Tells assistive technology that the selected state moved.
    void announceSelection();
    // The narrowest ring that still holds a number of the style.
    [[nodiscard]] double leastRing(TextStyle number) const;
    // Where each part goes in a cell of `size`.
    [[nodiscard]] Layout arrange(QSizeF size) const;
    [[nodiscard]] Layout arrange(QSizeF size, TextStyle badgeStyle) const;
    // The sub-line is a tinted tag (a term or festival of the month), and its font in `style`.
    [[nodiscard]] bool subLineIsTag() const noexcept;
    [[nodiscard]] const QFont& subLineFont(TextStyle style, Language language) const;
    // Where the sub-line goes; none when it is absent or gives way.
    [[nodiscard]] std::optional<SubLinePlace> subLinePlace(const Layout& layout, Language language) const;

    // The sections of a paint, each where the layout puts it.
    void paintBackground(QPainter& painter, const PaintState& state) const;
    void paintDate(QPainter& painter, const PaintState& state, const Layout& layout) const;
    void paintSubLine(QPainter& painter, const PaintState& state, const Layout& layout) const;
    void paintBadge(QPainter& painter, const PaintState& state, const Layout& layout) const;
    void paintEventDots(QPainter& painter, const PaintState& state, const Layout& layout) const;

    PageContext& m_context;
    QVariantAnimation* const m_pulseAnimation;
    MonthCell m_cell;
    bool m_isToday = false;
    bool m_isSelected = false;
    bool m_attention = false;
    bool m_compact = false;
    bool m_reduceMotion = false;
    double m_maxRing = std::numeric_limits<double>::infinity();
    double m_pulse = 0;
    int m_rowHeight = 0;
};

} // namespace VeltraneUI

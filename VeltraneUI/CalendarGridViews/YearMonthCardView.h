#pragma once

#ifndef Q_MOC_RUN
#include "CalendarGrid/MonthCell.h"
#endif

#include <QFont>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace VeltraneUI {

class PageContext;

// One small month of the year view: its title over 42 Sunday-first day numbers without weekday
// header, solar-term days bold in the accent. A click on a day of the month asks for that day, a
// click on the title or the padding for the month; a click on a blank cell does nothing.
class YearMonthCardView : public QWidget {
    Q_OBJECT
public:
    YearMonthCardView(PageContext& context, std::int64_t month, QWidget* parent = nullptr);

    void setCells(std::vector<MonthCell> cells);
    [[nodiscard]] const std::vector<MonthCell>& cells() const noexcept { return m_cells; }
    [[nodiscard]] std::int64_t month() const noexcept { return m_month; }
    // The rectangle of cell `index` (0-41) in the card's coordinates.
    [[nodiscard]] QRectF cellRect(std::size_t index) const;
    // The font day `index` is drawn in: smaller, down to half size, where its number is wider than its cell.
    [[nodiscard]] QFont dayFont(std::size_t index) const;

    // The width at which every day's number shows at the text size's full size.
    [[nodiscard]] int fullSizeWidth() const;
    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return false; }

signals:
    void monthRequested(int month);
    void dayRequested(int year, int month, int day);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Return, Enter or Space on the focused card opens its month.
    void keyPressEvent(QKeyEvent* event) override;

private:
    void refresh();
    [[nodiscard]] double titleHeight() const;
    [[nodiscard]] double cellHeight() const;

    PageContext& m_context;
    const std::int64_t m_month;
    std::vector<MonthCell> m_cells;
};

} // namespace VeltraneUI

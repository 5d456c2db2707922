#pragma once

#ifndef Q_MOC_RUN
#include "CalendarGrid/YearCellCache.h"
#endif

#include <QScrollArea>

#include <array>
#include <cstdint>
#include <vector>

class QGridLayout;
class QPushButton;
class QVBoxLayout;

namespace VeltraneUI {

class PageContext;
class YearMonthCardView;

// One Gregorian year on a scrolling page: twelve small months in three columns (two or one where three
// would draw their days smaller than the text size asks), the year's solar
// terms (the first four until the list is expanded), and in 1901 and 2100 a note that the year is the
// edge of the supported range. A click on a month card asks for the month, on a day or a term row for
// the day, on the note for the data notes. The small months come from a cache kept per year and
// presentation, so redrawing or returning to a year builds nothing.
class YearView : public QScrollArea {
    Q_OBJECT
public:
    YearView(PageContext& context, std::int64_t year, QWidget* parent = nullptr);
    ~YearView() override;

    void setYear(std::int64_t year);
    [[nodiscard]] std::int64_t year() const noexcept { return m_year; }
    [[nodiscard]] bool termsExpanded() const noexcept { return m_expanded; }
    void setTermsExpanded(bool expanded);
    [[nodiscard]] YearMonthCardView* card(std::int64_t month) const noexcept;
    [[nodiscard]] const YearCellCache& cache() const noexcept { return m_cache; }

signals:
    void openMonthRequested(int month);
    void openDayRequested(int year, int month, int day);
    void dataNotesRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void refreshTerms();
    // Puts the cards in as many columns, three at most, as the width holds at their full text size.
    void placeCards();

    PageContext& m_context;
    YearCellCache m_cache;
    std::int64_t m_year;
    bool m_expanded = false;
    std::array<YearMonthCardView*, 12> m_cards{};
    QGridLayout* const m_months;
    int m_columns = 0;
    QPushButton* const m_termsHeader;
    QWidget* const m_termRows;
    QVBoxLayout* const m_termLayout;
    QPushButton* const m_edgeNote;
};

} // namespace VeltraneUI

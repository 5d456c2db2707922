#pragma once

// moc cannot parse the C++20 library headers these pull in; it needs none of their types.
#ifndef Q_MOC_RUN
#include "CalendarGrid/DateComponents.h"
#include "CalendarGrid/MonthCell.h"
#include "CalendarGrid/MonthGrid.h"
#include "Foundation/AppPreferences.h"
#endif

#include <QWidget>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QGridLayout;

namespace VeltraneUI {

class DayCellView;
class MonthWeekdayHeaderView;
class PageContext;
class RoleLabelView;

// One Gregorian month as six rows of seven day cells, optionally under a weekday header, with a note
// under the grid when the month cannot be built. It builds its 42 cells with MonthGrid::cells once
// per rebuild key (month, display region, reckoning, language, the four preferences that shape a
// cell, event density, holiday version and region) and only re-flags them when the selection, today
// or the attention day move. A click on a day selects it; a click on the selected day asks to open it.
// The caller owns the selection: the view writes it only on a click and then says so.
class MonthView : public QWidget {
    Q_OBJECT
public:
    MonthView(PageContext& context, std::int64_t year, std::int64_t month, const AppPreferences& preferences,
              QWidget* parent = nullptr);
    ~MonthView() override;

    void setMonth(std::int64_t year, std::int64_t month);
    // Another month with its counts, built once: set apart, the month would be built with the counts
    // of the month before and then again.
    void setMonth(std::int64_t year, std::int64_t month, MonthGrid::EventDensity density);
    [[nodiscard]] std::int64_t year() const noexcept { return m_year; }
    [[nodiscard]] std::int64_t month() const noexcept { return m_month; }
    void setPreferences(const AppPreferences& preferences);
    void setSelected(std::optional<DateComponents> selected);
    [[nodiscard]] const std::optional<DateComponents>& selected() const noexcept { return m_selected; }
    void setToday(const DateComponents& today);
    void setAttention(std::optional<DateComponents> attention);
    void setDensity(MonthGrid::EventDensity density);
    // The holiday calendar whose marks of the presentation's holiday region the cells show; none: no
    // badges. Cells are rebuilt when its version or the region changes.
    void setHolidays(std::optional<HolidayCalendar> holidays);
    void setShowsWeekdayHeader(bool shows);
    void setCompact(bool compact);
    // With reduced motion the attention pulse of a day changes nothing.
    void setReduceMotion(bool reduceMotion);

    // The current 42 cells (none when the month cannot be built) and how often they were built.
    [[nodiscard]] const std::vector<MonthCell>& cells() const noexcept { return m_cellList; }
    [[nodiscard]] int buildCount() const noexcept { return m_buildCount; }
    [[nodiscard]] DayCellView* cellView(std::size_t index) const noexcept;

signals:
    // A click changed the selection; read it from selected().
    void selectionChanged();
    // A click on the selected day.
    void openDayRequested(int year, int month, int day);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Everything that shapes a cell; the density is compared by value, entry by entry.
    struct CellKey {
        std::int64_t year = 0;
        std::int64_t month = 0;
        DesignTokens::Region region = DesignTokens::Region::cn;
        CalendarCore::CalendarBasis basis = CalendarCore::CalendarBasis::china;
        Language language = Language::en;
        bool showSolarTermName = true;
        bool showFestivalAbbr = true;
        bool showLunarDay = true;
        AppPreferences::FirstWeekday firstWeekday = AppPreferences::FirstWeekday::system;
        MonthGrid::EventDensity density;
        std::int64_t holidayVersion = -1;
        std::string holidayRegion;
        friend bool operator==(const CellKey&, const CellKey&) = default;
    };

    [[nodiscard]] CellKey currentKey() const;
    void rebuildIfNeeded();
    void applyFlags();
    void applyLayout();
    void evenRows();
    void handleClick(std::size_t index);

    PageContext& m_context;
    MonthWeekdayHeaderView* const m_header;
    QWidget* const m_grid;
    QGridLayout* const m_gridLayout;
    RoleLabelView* const m_note;
    std::array<DayCellView*, MonthGrid::fixedCellCount> m_cellViews{};
    std::vector<QWidget*> m_separators;

    std::int64_t m_year;
    std::int64_t m_month;
    AppPreferences m_preferences;
    std::optional<DateComponents> m_selected;
    DateComponents m_today;
    std::optional<DateComponents> m_attention;
    MonthGrid::EventDensity m_density;
    std::optional<HolidayCalendar> m_holidays;
    bool m_showsWeekdayHeader = true;
    bool m_compact = false;

    std::optional<CellKey> m_builtKey;
    std::vector<MonthCell> m_cellList;
    int m_buildCount = 0;
};

} // namespace VeltraneUI

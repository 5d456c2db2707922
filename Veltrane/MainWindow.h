#pragma once

#include <QMainWindow>

#include <cstdint>
#include <memory>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {
class CalendarPagingBarView;
class HolidayStore;
class MonthView;
class PageContext;
class RoleLabelView;
} // namespace VeltraneUI

namespace Veltrane {

// The app's only window. Until the root view exists its content is the current month's grid with
// its paging bar: previous and next month within 1901-2100, back to today, and drags across the grid.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* identifier = "main";
    static constexpr QSize minimumContentSize{860, 600};
    static constexpr QSize defaultSize{1120, 780};

    explicit MainWindow(QWidget* parent = nullptr);
    ~MainWindow() override;

    [[nodiscard]] VeltraneUI::PageContext& context() const noexcept { return *m_context; }
    [[nodiscard]] VeltraneUI::MonthView& monthView() const noexcept { return *m_monthView; }
    [[nodiscard]] VeltraneUI::HolidayStore& holidayStore() const noexcept { return *m_holidays; }

    // Shows the month `steps` months away from the one shown, when it lies in 1901-2100.
    void showMonth(std::int64_t steps);
    // Shows and selects today.
    void showToday();

private:
    void refreshMonth();
    void refreshToday();

    VeltraneUI::PageContext* const m_context;
    VeltraneUI::HolidayStore* const m_holidays;
    VeltraneUI::RoleLabelView* const m_title;
    VeltraneUI::CalendarPagingBarView* const m_paging;
    VeltraneUI::MonthView* const m_monthView;
    std::int64_t m_year = 2026;
    std::int64_t m_month = 1;
};

} // namespace Veltrane

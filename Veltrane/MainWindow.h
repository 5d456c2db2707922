#pragma once

#include <QMainWindow>

#ifndef Q_MOC_RUN
#include "CalendarGrid/CalendarPaging.h"
#include "Foundation/EventAlerts.h"
#endif

#include <cstdint>
#include <memory>

class QStackedWidget;

namespace Platform {
class DesktopAnimations;
}

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {
class CalendarPagingBarView;
class HolidayStore;
class JumpSheet;
class MonthView;
class WeekView;
class YearView;
class PageContext;
class RoleLabelView;
} // namespace VeltraneUI

namespace Veltrane {

class SkyEntry;

// The app's only window. Until the root view exists its content is the calendar in a month, week or
// year mode with its paging bar (previous and next period within 1901-2100, back to today, drags across
// the month grid) and a button that opens the go-to-date sheet.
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

    [[nodiscard]] VeltraneUI::WeekView& weekView() const noexcept { return *m_weekView; }
    [[nodiscard]] VeltraneUI::YearView& yearView() const noexcept { return *m_yearView; }
    [[nodiscard]] VeltraneUI::CalendarPaging::Mode mode() const noexcept { return m_mode; }
    // The open go-to-date sheet, or null.
    [[nodiscard]] VeltraneUI::JumpSheet* jumpSheet() const noexcept { return m_jumpSheet; }

    // Shows the month `steps` months away from the one shown, when it lies in 1901-2100.
    void showMonth(std::int64_t steps);
    // Steps the shown month, week or year, within 1901-2100.
    void step(std::int64_t steps);
    void setMode(VeltraneUI::CalendarPaging::Mode mode);
    // Shows and selects today.
    void showToday();
    // Shows `date` in the current mode and selects it in the month grid.
    void showDate(const VeltraneUI::CivilDate& date);
    void openJumpSheet();
    // The sun, moon and sky-alert pages until the root view's navigation reaches them.
    [[nodiscard]] SkyEntry& skyEntry();

private:
    void refreshMonth();
    void refreshToday();
    void closeJumpSheet();

    VeltraneUI::PageContext* const m_context;
    VeltraneUI::HolidayStore* const m_holidays;
    VeltraneUI::RoleLabelView* const m_title;
    VeltraneUI::CalendarPagingBarView* const m_paging;
    VeltraneUI::MonthView* const m_monthView;
    VeltraneUI::WeekView* const m_weekView;
    VeltraneUI::YearView* const m_yearView;
    QStackedWidget* const m_modes;
    VeltraneUI::JumpSheet* m_jumpSheet = nullptr;
    SkyEntry* m_sky = nullptr;
    std::unique_ptr<Platform::DesktopAnimations> m_animations;
    VeltraneUI::CalendarPaging::Mode m_mode = VeltraneUI::CalendarPaging::Mode::month;
    std::int64_t m_year = 2026;
    std::int64_t m_month = 1;
    VeltraneUI::CivilDate m_anchor{2026, 1, 1};   // the day the week and year modes show
};

} // namespace Veltrane

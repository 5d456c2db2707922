#pragma once

#include <QMainWindow>

#ifndef Q_MOC_RUN
#include "CalendarGrid/CalendarPaging.h"
#include "Foundation/EventAlerts.h"
#include "Shell/MenuCommands.h"
#include "Shell/RootController.h"
#endif

#include <cstdint>
#include <map>
#include <memory>

class QAction;
class QMenu;
class QStackedWidget;

namespace Platform {
class DesktopAnimations;
class SystemEvents;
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

class AppLifecycle;
class ShellServices;

// What the window's controller and lifecycle are built on; every part left empty takes the real one.
struct MainWindowSetup {
    RootEnvironment environment;
    ShellServices* services = nullptr;   // none: services that do nothing yet; outlives the window
};
class DayPane;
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
    explicit MainWindow(MainWindowSetup setup, QWidget* parent = nullptr);
    ~MainWindow() override;

    [[nodiscard]] RootController& root() const noexcept { return *m_root; }
    [[nodiscard]] AppLifecycle& lifecycle() const noexcept { return *m_lifecycle; }
    [[nodiscard]] QMenu& goMenu() const noexcept { return *m_goMenu; }
    [[nodiscard]] QAction* menuItem(MenuCommands::Item item) const;
    // A message of a later start: a link of the app is opened and the window comes forward; an empty
    // one only brings the window forward; anything else changes nothing.
    void openMessage(const QString& text);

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    void refreshMenus();
    void followRoot();
    void applySettings();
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
    DayPane* m_dayPane = nullptr;   // the chosen day's today screen beside the calendar
    SkyEntry* m_sky = nullptr;
    std::unique_ptr<Platform::DesktopAnimations> m_animations;
    VeltraneUI::CalendarPaging::Mode m_mode = VeltraneUI::CalendarPaging::Mode::month;
    std::int64_t m_year = 2026;
    std::int64_t m_month = 1;
    VeltraneUI::CivilDate m_anchor{2026, 1, 1};   // the day the week and year modes show

    std::unique_ptr<ShellServices> m_quietServices;
    RootController* m_root = nullptr;
    AppLifecycle* m_lifecycle = nullptr;
    std::unique_ptr<Platform::SystemEvents> m_systemEvents;
    VeltraneCommandActions m_menuActions;
    std::map<MenuCommands::Item, QAction*> m_menuItems;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_goMenu = nullptr;
    QAction* m_quit = nullptr;
    RootState m_shown;   // the controller's state the window last followed
    bool m_launched = false;
};

} // namespace Veltrane

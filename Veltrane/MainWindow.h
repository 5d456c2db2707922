#pragma once

#include <QMainWindow>

#ifndef Q_MOC_RUN
#include "Shell/MenuCommands.h"
#include "OnlineTasks/OnlineTasks.h"
#include "Shell/RootController.h"
#include "Stores/LocationService.h"
#endif

#include <map>
#include <memory>

class QAction;
class QMenu;

namespace Platform {
class DesktopAnimations;
class SystemEvents;
}

namespace VeltraneUI {
class HolidayStore;
class JumpSheet;
class MonthView;
class WeekView;
class YearView;
class PageContext;
class QtTranslations;
} // namespace VeltraneUI

namespace Veltrane {

class AppLifecycle;
class RootView;
class ShellServices;
class SkyEntry;

// What the window's controller and lifecycle are built on; every part left empty takes the real one.
struct MainWindowSetup {
    RootEnvironment environment;
    ShellServices* services = nullptr;   // none: services that do nothing yet; outlives the window
    OnlineSetup online;                  // the online service's address, credential store and notice
    LocationService::SourceFactory locationSource;   // none: the desktop's positioning service
};

// The app's only window: the root view (sidebar, section stacks, calendar, sheets) under a menu bar in
// the settings language, on the root controller and its lifecycle.
class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr const char* identifier = "main";
    // The smallest window, menu bar included.
    static constexpr QSize smallestSize{860, 600};
    // The first size, where the screen has room for it.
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
    // The desktop reports a set clock, a wake from sleep or a new time zone: the zone is applied again
    // and every "now" mark of the window read at once.
    void systemChanged(int change);
    // The system calendars' mirror changed: every page that shows events is built again.
    void mirrorChanged();

    [[nodiscard]] VeltraneUI::PageContext& context() const noexcept { return *m_context; }
    [[nodiscard]] RootView& rootView() const noexcept { return *m_rootView; }
    [[nodiscard]] SkyEntry& skyEntry() const noexcept { return *m_sky; }
    [[nodiscard]] OnlineTasks& online() const noexcept { return *m_online; }
    [[nodiscard]] VeltraneUI::HolidayStore& holidayStore() const noexcept;
    // The calendar section's panes and the open go-to-date sheet (null when none is up).
    [[nodiscard]] VeltraneUI::MonthView& monthView() const noexcept;
    [[nodiscard]] VeltraneUI::WeekView& weekView() const noexcept;
    [[nodiscard]] VeltraneUI::YearView& yearView() const noexcept;
    [[nodiscard]] VeltraneUI::JumpSheet* jumpSheet() const noexcept;

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildMenus();
    void refreshMenus();
    void applySettings();

    VeltraneUI::PageContext* const m_context;
    VeltraneUI::QtTranslations* const m_qtTexts;
    std::unique_ptr<ShellServices> m_quietServices;
    RootController* m_root = nullptr;
    AppLifecycle* m_lifecycle = nullptr;
    RootView* m_rootView = nullptr;
    SkyEntry* m_sky = nullptr;
    OnlineTasks* m_online = nullptr;
    std::unique_ptr<Platform::DesktopAnimations> m_animations;
    std::unique_ptr<Platform::SystemEvents> m_systemEvents;
    VeltraneCommandActions m_menuActions;
    std::map<MenuCommands::Item, QAction*> m_menuItems;
    QMenu* m_fileMenu = nullptr;
    QMenu* m_goMenu = nullptr;
    QAction* m_quit = nullptr;
    bool m_launched = false;
    // The events read on request: read, and the lifecycle started, once the first frame is out.
    bool m_eventsRequested = false;
    void readEventsThenLaunch();
};

} // namespace Veltrane

#include "MainWindow.h"

#include "RootView/DayPane.h"
#include "RootView/OnlinePages.h"
#include "RootView/AppPages.h"
#include "RootView/OnboardingFlow.h"
#include "RootView/RootView.h"
#include "Shell/AppLifecycle.h"
#include "Shell/MenuCommands.h"
#include "RootView/SkyEntry.h"
#include "Stores/CityStore.h"
#include "Stores/EventStore.h"
#include "Stores/LocationService.h"
#include "Stores/SettingsStore.h"

#include "CalendarGrid/DayDistance.h"
#include "CalendarGridViews/MonthView.h"
#include "Foundation/Language.h"
#include "Kit/PageContext.h"
#include "Kit/WindowTheming.h"
#include "Kit/QtText.h"
#include "Kit/QtTranslations.h"
#include "Kit/ScreenRoom.h"

#include <CalendarCore/SystemTimeZone.h>
#include <Platform/DesktopAnimations.h>
#include <Platform/SystemEvents.h>

#include <QDateTime>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>
#include <QWindow>

namespace Veltrane {

namespace {

VeltraneUI::PresentationPolicy devicePolicy()
{
    return VeltraneUI::PresentationPolicy({
        .language = VeltraneUI::deviceDefaultLanguage(),
        .obsoleteWords = VeltraneUI::ObsoleteWordPolicy::hide,
        .themeKey = VeltraneUI::DesignTokens::themeSystem.key,
        .timeZone = CalendarCore::SystemTimeZone::current(),
    });
}

constexpr int minuteMilliseconds = 60 * 1000;
constexpr int eventsReadLatestMilliseconds = 2000;   // after showing, when no expose has come

// The context takes the stored settings before any page follows it, so that start-up builds each
// page once, in the stored language and look.
void applyToContext(VeltraneUI::PageContext& context, const SettingsStore& settings)
{
    context.setPolicy(settings.policy());
    context.setTextSize(settings.prefs().textSize);
    context.setAppearanceMode(settings.prefs().appearanceMode);
}

// Han characters take the shapes of the interface language's own script.
void typesetMenus(QMainWindow& window, const VeltraneUI::PageContext& context, VeltraneUI::Language language)
{
    window.setLocale(QLocale(VeltraneUI::qText(VeltraneUI::typesettingIdentifier(language))));
    window.menuBar()->setFont(context.font(VeltraneUI::DesignTokens::TypeRole::body));
    // The menu bar's height, which follows its font, comes off the content's share of the smallest window.
    if (QWidget* content = window.centralWidget())
        content->setMinimumSize(MainWindow::smallestSize - QSize(0, window.menuBar()->sizeHint().height()));
}

} // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(MainWindowSetup{}, parent) {}

MainWindow::MainWindow(MainWindowSetup setup, QWidget* parent)
    : QMainWindow(parent), m_context(new VeltraneUI::PageContext(devicePolicy(), this)),
      m_qtTexts(new VeltraneUI::QtTranslations(this))
{
    setObjectName(identifier);
    setWindowTitle(QStringLiteral("Veltrane"));
    m_context->followDesktopColorScheme();
    new VeltraneUI::WindowTheming(*m_context, this);

    // The frame: the controller that owns the shared state, its lifecycle and the menu bar. A first
    // run puts up the onboarding sheet once the window shows.
    if (!setup.environment.syncPass)
        setup.environment.syncPass = [this](std::function<void()> done) {
            if (m_lifecycle)
                m_lifecycle->syncPass(std::move(done));
        };
    if (!setup.services)
        m_quietServices = std::make_unique<ShellServices>();
    setup.environment.services = setup.services ? setup.services : m_quietServices.get();
    m_root = new RootController(std::move(setup.environment), this);
    m_lifecycle = new AppLifecycle(*m_root, setup.services ? *setup.services : *m_quietServices, this);
    applyToContext(*m_context, m_root->settings());
    // Qt's own dialogs and buttons speak the interface language too.
    m_qtTexts->apply(m_root->settings().language());

    m_rootView = new RootView(*m_root, *m_context, this);
    auto* location = setup.locationSource ? new LocationService(setup.locationSource, this) : new LocationService(this);
    m_sky = new SkyEntry(*m_context,
                         {.cities = m_root->cities(),
                          .settings = m_root->settings(),
                          .location = location,
                          .today = [this] { return m_root->todayCivilDate(); },
                          .permission = [this] { return m_root->notificationPermission(); },
                          .askPermission =
                              [this](std::function<void()> answered) {
                                  // Refused once, the desktop keeps no setting for it: the question again.
                                  if (m_root->notificationsDenied())
                                      m_root->allowNotificationsAgain(std::move(answered));
                                  else
                                      m_root->askNotificationPermission(std::move(answered));
                              }},
                         this);
    ShellServices* shellServices = setup.services ? setup.services : m_quietServices.get();
    if (!setup.online.notificationsAllowed)
        setup.online.notificationsAllowed = [shellServices] { return shellServices && shellServices->notificationsAuthorized(); };
    m_online = new OnlineTasks(*m_root, std::move(setup.online), this);
    m_rootView->onboarding().setPosterFetch(m_online->posterFetch());
    RootPages pages = appPages(*m_rootView, *m_sky);
    addOnlinePages(pages, *m_rootView, *m_online);
    m_rootView->setPages(std::move(pages));
    // Queued: a page whose own switch changed the state is built again after its signal returns.
    connect(m_online, &OnlineTasks::changed, m_rootView, &RootView::pagesChanged, Qt::QueuedConnection);
    m_online->presentNoticeOver(this, *m_context);
    connect(m_lifecycle, &AppLifecycle::calendarAccessChanged, m_rootView, &RootView::refreshStores);
    setCentralWidget(m_rootView);
    // Motion stays on unless the desktop says it wants none.
    m_animations = std::make_unique<Platform::DesktopAnimations>(
        [this](bool enabled) { m_rootView->calendar().monthView().setReduceMotion(!enabled); });

    // The week's current-time line moves with the minute; today turns with the calendar's now marks.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, [this] { m_rootView->calendar().render(); });
    clock->start(minuteMilliseconds);
    m_systemEvents = std::make_unique<Platform::SystemEvents>(
        [this](Platform::SystemEvents::Change change) { systemChanged(static_cast<int>(change)); });
    buildMenus();
    for (auto signal : {&SettingsStore::languageChanged, &SettingsStore::prefsChanged, &SettingsStore::themeKeyChanged,
                        &SettingsStore::regionCodeChanged})
        connect(&m_root->settings(), signal, this, &MainWindow::applySettings);
    // The app's own calendar is titled in the interface language: a sync pass renames it.
    connect(&m_root->settings(), &SettingsStore::languageChanged, m_root, &RootController::requestSyncPass);
    connect(m_rootView, &RootView::commandActionsChanged, this, &MainWindow::refreshMenus);
    connect(m_root, &RootController::stateChanged, this, &MainWindow::refreshMenus);
    // A screen lower or narrower than the preferred size gets the window as large as it holds, at
    // least the smallest window.
    resize(defaultSize);
    VeltraneUI::ScreenRoom::fit(*this, smallestSize);
    refreshMenus();
    // Once the menus carry their titles: the bar's height is theirs.
    typesetMenus(*this, *m_context, m_root->settings().language());
}

MainWindow::~MainWindow() = default;

VeltraneUI::HolidayStore& MainWindow::holidayStore() const noexcept
{
    return m_root->holidays();
}

VeltraneUI::MonthView& MainWindow::monthView() const noexcept
{
    return m_rootView->calendar().monthView();
}

VeltraneUI::WeekView& MainWindow::weekView() const noexcept
{
    return m_rootView->calendar().weekView();
}

VeltraneUI::YearView& MainWindow::yearView() const noexcept
{
    return m_rootView->calendar().yearView();
}

VeltraneUI::JumpSheet* MainWindow::jumpSheet() const noexcept
{
    return m_rootView->jumpSheet();
}

} // namespace Veltrane

namespace Veltrane {

void MainWindow::buildMenus()
{
    using MenuCommands::Item;
    const auto add = [this](QMenu* menu, Item item) {
        auto* action = menu->addAction(QString());
        action->setObjectName(QStringLiteral("menu-%1").arg(static_cast<int>(item)));
        action->setShortcut(QKeySequence(MenuCommands::shortcut(item)));
        connect(action, &QAction::triggered, this, [this, item] {
            // A command changes the state, which rebuilds the menu's actions: it runs from a copy.
            const VeltraneCommandActions actions = m_menuActions;
            MenuCommands::trigger(&actions, item);
        });
        m_menuItems[item] = action;
    };
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->setObjectName("fileMenu");
    add(m_fileMenu, Item::newEvent);
    add(m_fileMenu, Item::settings);
    m_fileMenu->addSeparator();
    add(m_fileMenu, Item::exportData);
    add(m_fileMenu, Item::importData);
    m_fileMenu->addSeparator();
    m_quit = m_fileMenu->addAction(QString());
    connect(m_quit, &QAction::triggered, this, &QWidget::close);
    m_quit->setShortcut(QKeySequence::Quit);
    m_goMenu = menuBar()->addMenu(QString());
    m_goMenu->setObjectName("goMenu");
    add(m_goMenu, Item::today);
    m_goMenu->addSeparator();
    add(m_goMenu, Item::previousDay);
    add(m_goMenu, Item::nextDay);
    m_goMenu->addSeparator();
    add(m_goMenu, Item::jump);
    add(m_goMenu, Item::search);
    // The bar and its menus take the app's light or dark palette, as the window below them does.
    m_context->follow(menuBar(), [this] {
        const QPalette palette = m_context->palette();
        menuBar()->setPalette(palette);
        for (QMenu* menu : {m_fileMenu, m_goMenu})
            menu->setPalette(palette);
    });
}

QAction* MainWindow::menuItem(MenuCommands::Item item) const
{
    const auto found = m_menuItems.find(item);
    return found == m_menuItems.end() ? nullptr : found->second;
}

void MainWindow::refreshMenus()
{
    m_menuActions = m_rootView->commandActions();
    const VeltraneUI::Language language = m_menuActions.language;
    m_fileMenu->setTitle(VeltraneUI::qText(MenuCommands::fileMenuTitle(language)));
    m_quit->setText(VeltraneUI::qText(MenuCommands::quitTitle(language)));
    m_goMenu->setTitle(VeltraneUI::qText(MenuCommands::menuTitle(language)));
    m_goMenu->menuAction()->setEnabled(!m_root->isAnySheetOpen());
    for (const auto& [item, action] : m_menuItems) {
        action->setText(VeltraneUI::qText(MenuCommands::title(item, language)));
        action->setEnabled(MenuCommands::isEnabled(&m_menuActions, item));
    }
}

void MainWindow::applySettings()
{
    m_qtTexts->apply(m_root->settings().language());
    applyToContext(*m_context, m_root->settings());
    refreshMenus();
    typesetMenus(*this, *m_context, m_root->settings().language());
}

void MainWindow::openMessage(const QString& text)
{
    if (!text.isEmpty() && !m_root->openURL(text.toStdString()))
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void MainWindow::systemChanged(int change)
{
    // The policy carries the zone; setting it again makes every page read the zone anew.
    applySettings();
    m_rootView->calendar().clockChanged();
    for (DayPane* pane : findChildren<DayPane*>())
        pane->refresh();
    m_rootView->calendar().render();
    if (static_cast<Platform::SystemEvents::Change>(change) != Platform::SystemEvents::Change::resumed)
        m_lifecycle->clockChanged();
}

void MainWindow::mirrorChanged()
{
    m_rootView->storesChanged();
    for (DayPane* pane : findChildren<DayPane*>())
        pane->refresh();
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (std::exchange(m_launched, true))
        return;
    if (m_root->events().isLoaded()) {
        m_lifecycle->launch();
        return;
    }
    // The window is painted the moment it is exposed; the events are read once that frame is out, and
    // the lifecycle (sync, alerts) starts on them, never on a list not read yet. Should no expose come,
    // the timer reads them all the same.
    if (QWindow* handle = windowHandle())
        handle->installEventFilter(this);
    QTimer::singleShot(eventsReadLatestMilliseconds, this, [this] { readEventsThenLaunch(); });
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Expose && watched == windowHandle() && windowHandle()->isExposed()) {
        watched->removeEventFilter(this);
        QMetaObject::invokeMethod(this, [this] { readEventsThenLaunch(); }, Qt::QueuedConnection);
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::readEventsThenLaunch()
{
    if (std::exchange(m_eventsRequested, true))
        return;
    // A save made before this has read the file already; nothing is read over it.
    if (!m_root->events().isLoaded())
        m_root->events().reload();
    m_lifecycle->launch();
}

} // namespace Veltrane

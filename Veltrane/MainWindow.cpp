#include "MainWindow.h"

#include "Shell/AppLifecycle.h"
#include "SkyEntry.h"
#include "Stores/CityStore.h"
#include "Stores/LocationService.h"
#include "Stores/SettingsStore.h"

#include "CalendarGrid/CalendarPaging.h"
#include "CalendarGrid/CalendarPagingBarView.h"
#include "CalendarGrid/CalendarPagingSwipe.h"
#include "CalendarGrid/DayAccessibility.h"
#include "CalendarGrid/DayCellView.h"
#include "CalendarGrid/DayDistance.h"
#include "CalendarGrid/JumpSheet.h"
#include "CalendarGrid/MonthView.h"
#include "CalendarGrid/WeekModel.h"
#include "CalendarGrid/WeekView.h"
#include "CalendarGrid/YearView.h"
#include "DayPane.h"
#include "Foundation/JumpLanding.h"
#include "Foundation/Labels.h"
#include "Foundation/Language.h"
#include "Holidays/HolidayStore.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/PageView.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SymbolIcons.h"

#include <CalendarCore/SystemTimeZone.h>
#include <Platform/DesktopAnimations.h>
#include <Platform/SystemEvents.h>

#include <QDateTime>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QMenu>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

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

VeltraneUI::CivilDate today(const VeltraneUI::PageContext& context)
{
    return VeltraneUI::DayDistance::today(QDateTime::currentSecsSinceEpoch(), context.policy().timeZone());
}

constexpr int pageMargin = 24;

// The mode buttons' texts until the root view's calendar section brings its own.
QString modeText(VeltraneUI::CalendarPaging::Mode mode, VeltraneUI::Language language)
{
    using VeltraneUI::CalendarPaging::Mode;
    const bool chinese = language != VeltraneUI::Language::en && language != VeltraneUI::Language::ko;
    switch (mode) {
    case Mode::month: return chinese ? QStringLiteral("月") : language == VeltraneUI::Language::ko ? QStringLiteral("월") : QStringLiteral("Month");
    case Mode::week: return chinese ? QStringLiteral("週") : language == VeltraneUI::Language::ko ? QStringLiteral("주") : QStringLiteral("Week");
    case Mode::year: return chinese ? QStringLiteral("年") : language == VeltraneUI::Language::ko ? QStringLiteral("연") : QStringLiteral("Year");
    }
    return {};
}
constexpr int minuteMilliseconds = 60 * 1000;

// The File menu's own texts, per interface language: en, zhHant and zhHK, zhHans, ja, ko.
struct FileMenuText {
    std::string_view en, zhHant, zhHans, ja, ko;

    [[nodiscard]] std::string_view in(VeltraneUI::Language language) const noexcept
    {
        switch (language) {
        case VeltraneUI::Language::zhHant:
        case VeltraneUI::Language::zhHK: return zhHant;
        case VeltraneUI::Language::zhHans: return zhHans;
        case VeltraneUI::Language::en: return en;
        case VeltraneUI::Language::ja: return ja;
        case VeltraneUI::Language::ko: return ko;
        }
        return en;
    }
};

constexpr FileMenuText fileMenuTitle{"File", "檔案", "文件", "ファイル", "파일"};
constexpr FileMenuText quitTitle{"Quit Veltrane", "結束 Veltrane", "退出 Veltrane", "Veltrane を終了", "Veltrane 종료"};

} // namespace

MainWindow::MainWindow(QWidget* parent) : MainWindow(MainWindowSetup{}, parent) {}

MainWindow::MainWindow(MainWindowSetup setup, QWidget* parent)
    : QMainWindow(parent),
      m_context(new VeltraneUI::PageContext(devicePolicy(), this)),
      // Downloads of newer holiday data come with the online service; until then the store serves
      // the cached or the carried document and is never refreshed.
      m_holidays(new VeltraneUI::HolidayStore(VeltraneUI::HolidayCache(VeltraneUI::HolidayCache::defaultURL()),
                                              Platform::Defaults::standard(), VeltraneUI::HolidayData::bundled(), this)),
      m_title(new VeltraneUI::RoleLabelView(*m_context, VeltraneUI::DesignTokens::TypeRole::screenTitle)),
      m_paging(new VeltraneUI::CalendarPagingBarView(*m_context, VeltraneUI::CalendarPaging::Mode::month,
                                                     VeltraneUI::CalendarPagingBarView::TodayButton::shown)),
      m_monthView(new VeltraneUI::MonthView(*m_context, 2026, 1,
                                            VeltraneUI::AppPreferences::defaults(m_context->policy().productRegion()))),
      m_weekView(new VeltraneUI::WeekView(*m_context, {2026, 1, 1},
                                          VeltraneUI::AppPreferences::defaults(m_context->policy().productRegion()))),
      m_yearView(new VeltraneUI::YearView(*m_context, 2026)),
      m_modes(new QStackedWidget)
{
    setObjectName(identifier);
    setWindowTitle(QStringLiteral("Veltrane"));
    m_context->followDesktopColorScheme();
    // Motion stays on unless the desktop says it wants none.
    m_animations = std::make_unique<Platform::DesktopAnimations>([this](bool enabled) { m_monthView->setReduceMotion(!enabled); });

    auto* content = new VeltraneUI::PageView(*m_context, this);
    content->setObjectName("content");
    content->setMinimumSize(minimumContentSize);
    m_title->setObjectName("monthTitle");
    m_monthView->setObjectName("monthView");

    m_weekView->setObjectName("weekView");
    m_yearView->setObjectName("yearView");
    m_modes->setObjectName("modes");
    m_modes->addWidget(m_monthView);
    m_modes->addWidget(m_weekView);
    m_modes->addWidget(m_yearView);

    auto* bar = new QHBoxLayout;
    bar->addWidget(m_title);
    bar->addStretch(1);
    auto* modeGroup = new QButtonGroup(this);
    for (const auto mode : CalendarCore::allCases<VeltraneUI::CalendarPaging::Mode>) {
        auto* button = new QToolButton(content);
        button->setObjectName(QStringLiteral("mode-") + QString::fromUtf8(VeltraneUI::CalendarPaging::rawValue(mode).data()));
        button->setCheckable(true);
        button->setChecked(mode == m_mode);
        modeGroup->addButton(button);
        bar->addWidget(button);
        connect(button, &QToolButton::clicked, this, [this, mode] { setMode(mode); });
        m_context->follow(button, [this, button, mode] { button->setText(modeText(mode, m_context->language())); });
    }
    auto* jump = new QToolButton(content);
    jump->setObjectName("jumpTo");
    m_context->follow(jump, [this, jump] { jump->setText(QString::fromStdString(VeltraneUI::JumpSheet::titleText(m_context->language()))); });
    connect(jump, &QToolButton::clicked, this, &MainWindow::openJumpSheet);
    bar->addWidget(jump);
    // A stand-in entry to the sky pages; the root view's sections replace it.
    auto* sky = new QToolButton(content);
    sky->setObjectName("skyPages");
    sky->setPopupMode(QToolButton::InstantPopup);
    sky->setIcon(VeltraneUI::SymbolIcons::icon("moon", palette().color(QPalette::ButtonText)));
    auto* skyMenu = new QMenu(sky);
    QAction* sunTimes = skyMenu->addAction({}, this, [this] { skyEntry().showSunTimes(); });
    QAction* moonPhases = skyMenu->addAction({}, this, [this] { skyEntry().showMoonPhases(); });
    QAction* skyAlerts = skyMenu->addAction({}, this, [this] { skyEntry().showAstroAlerts(); });
    m_context->follow(skyMenu, [this, sunTimes, moonPhases, skyAlerts] {
        const auto language = m_context->language();
        sunTimes->setText(QString::fromStdString(VeltraneUI::SunTimesCopy::multiCityTitle(language)));
        moonPhases->setText(QString::fromUtf8(VeltraneUI::MoonPhasePage::titleText(language).data()));
        skyAlerts->setText(QString::fromUtf8(VeltraneUI::AstroAlertsPage::titleText(language).data()));
    });
    sky->setMenu(skyMenu);
    bar->addWidget(sky);
    bar->addSpacing(pageMargin / 2);
    bar->addWidget(m_paging);
    auto* page = new QVBoxLayout(content);
    page->setContentsMargins(pageMargin, pageMargin, pageMargin, pageMargin);
    page->addLayout(bar);
    // The chosen day's today screen stands beside the calendar.
    m_dayPane = new DayPane(*m_context, *m_holidays, content);
    auto* panes = new QHBoxLayout;
    panes->addWidget(m_modes, 3);
    panes->addWidget(m_dayPane, 2);
    page->addLayout(panes, 1);
    setCentralWidget(content);

    connect(m_paging, &VeltraneUI::CalendarPagingBarView::previousRequested, this, [this] { step(-1); });
    connect(m_paging, &VeltraneUI::CalendarPagingBarView::nextRequested, this, [this] { step(1); });
    connect(m_monthView, &VeltraneUI::MonthView::selectionChanged, this, [this] {
        if (const auto& selected = m_monthView->selected(); selected && selected->year && selected->month && selected->day)
            m_anchor = {*selected->year, *selected->month, *selected->day};
        m_dayPane->showDay(m_anchor);
    });
    connect(m_dayPane, &DayPane::dayRequested, this, &MainWindow::showDate);
    connect(m_dayPane, &DayPane::todayRequested, this, &MainWindow::showToday);
    connect(m_weekView, &VeltraneUI::WeekView::daySelected, this, [this](int year, int month, int day) {
        m_anchor = {year, month, day};
        m_monthView->setSelected(VeltraneUI::DateComponents::of(m_anchor));
    });
    connect(m_yearView, &VeltraneUI::YearView::openMonthRequested, this, [this](int month) {
        m_month = month;
        m_year = m_anchor.year;
        setMode(VeltraneUI::CalendarPaging::Mode::month);
    });
    connect(m_yearView, &VeltraneUI::YearView::openDayRequested, this, [this](int year, int month, int day) {
        setMode(VeltraneUI::CalendarPaging::Mode::month);
        showDate({year, month, day});
    });
    connect(m_paging, &VeltraneUI::CalendarPagingBarView::todayRequested, this, &MainWindow::showToday);
    auto* swipe = new VeltraneUI::CalendarPagingSwipe(*m_monthView);
    for (std::size_t i = 0; m_monthView->cellView(i) != nullptr; ++i)
        m_monthView->cellView(i)->installEventFilter(swipe);
    connect(swipe, &VeltraneUI::CalendarPagingSwipe::previousRequested, this, [this] { showMonth(-1); });
    connect(swipe, &VeltraneUI::CalendarPagingSwipe::nextRequested, this, [this] { showMonth(1); });
    m_context->follow(this, [this] { refreshMonth(); });
    m_monthView->setHolidays(m_holidays->calendar());
    connect(m_holidays, &VeltraneUI::HolidayStore::calendarChanged, this,
            [this] { m_monthView->setHolidays(m_holidays->calendar()); });

    // Today moves at midnight; a look once a minute is enough for a day grid.
    auto* clock = new QTimer(this);
    connect(clock, &QTimer::timeout, this, &MainWindow::refreshToday);
    clock->start(minuteMilliseconds);

    // The frame: the controller that owns the shared state, its lifecycle and the menu bar. The
    // window has no onboarding screen yet, so a first run shows none.
    setup.environment.onboarding = OnboardingPresentation::notPresented;
    if (!setup.environment.syncPass)
        setup.environment.syncPass = [this](std::function<void()> done) {
            if (m_lifecycle)
                m_lifecycle->syncPass(std::move(done));
        };
    m_root = new RootController(std::move(setup.environment), this);
    if (!setup.services)
        m_quietServices = std::make_unique<ShellServices>();
    m_lifecycle = new AppLifecycle(*m_root, setup.services ? *setup.services : *m_quietServices, this);
    m_systemEvents = std::make_unique<Platform::SystemEvents>([this](Platform::SystemEvents::Change change) {
        refreshToday();
        if (change != Platform::SystemEvents::Change::resumed)
            m_lifecycle->clockChanged();
    });
    buildMenus();
    applySettings();
    for (auto signal : {&SettingsStore::languageChanged, &SettingsStore::prefsChanged, &SettingsStore::themeKeyChanged,
                        &SettingsStore::regionCodeChanged})
        connect(&m_root->settings(), signal, this, &MainWindow::applySettings);
    m_shown = m_root->state();
    connect(m_root, &RootController::stateChanged, this, &MainWindow::followRoot);
    // A day chosen in the grid is the controller's selection, so the menu's day steps start there.
    connect(m_monthView, &VeltraneUI::MonthView::selectionChanged, this, [this] {
        if (const auto& selected = m_monthView->selected(); selected && selected != m_root->state().selected)
            m_root->change([&](RootState& s) { s.selected = selected; });
    });

    showToday();
    resize(defaultSize);
    refreshMenus();
}

MainWindow::~MainWindow() = default;

SkyEntry& MainWindow::skyEntry()
{
    if (m_sky == nullptr) {
        auto* location = new LocationService(this);
        m_sky = new SkyEntry(*m_context, {m_root->cities(), m_root->settings(), location, [this] { return today(*m_context); }}, this);
    }
    return *m_sky;
}

void MainWindow::setMode(VeltraneUI::CalendarPaging::Mode mode)
{
    m_mode = mode;
    if (mode != VeltraneUI::CalendarPaging::Mode::month && (m_anchor.year != m_year || m_anchor.month != m_month))
        m_anchor = {m_year, m_month, 1};
    m_paging->setMode(mode);
    m_modes->setCurrentIndex(static_cast<int>(mode));
    if (auto* button = findChild<QToolButton*>(QStringLiteral("mode-") +
                                               QString::fromUtf8(VeltraneUI::CalendarPaging::rawValue(mode).data())))
        button->setChecked(true);
    refreshMonth();
}

void MainWindow::step(std::int64_t steps)
{
    if (m_mode == VeltraneUI::CalendarPaging::Mode::month) {
        showMonth(steps);
        return;
    }
    const auto target = VeltraneUI::CalendarPaging::shifted(m_anchor, m_mode, steps);
    if (!target)
        return;
    m_anchor = *target;
    m_year = target->year;
    m_month = target->month;
    refreshMonth();
}

void MainWindow::showDate(const VeltraneUI::CivilDate& date)
{
    m_anchor = date;
    m_year = date.year;
    m_month = date.month;
    m_monthView->setSelected(VeltraneUI::DateComponents::of(date));
    m_dayPane->showDay(date);
    refreshMonth();
}

void MainWindow::openJumpSheet()
{
    if (m_jumpSheet)
        return;
    const auto& selected = m_monthView->selected();
    const VeltraneUI::CivilDate initial = selected && selected->year && selected->month && selected->day
                                              ? VeltraneUI::CivilDate{*selected->year, *selected->month, *selected->day}
                                              : VeltraneUI::CivilDate{m_year, m_month, 1};
    m_jumpSheet = new VeltraneUI::JumpSheet(*m_context, initial, this);
    connect(m_jumpSheet, &VeltraneUI::JumpSheet::cancelRequested, this, &MainWindow::closeJumpSheet);
    connect(m_jumpSheet, &VeltraneUI::JumpSheet::jumpRequested, this, [this](int year, int month, int day) {
        closeJumpSheet();
        m_root->landJump(year, month, day);
    });
    m_jumpSheet->show();
    m_root->change([](RootState& s) { s.showJump = true; });
}

void MainWindow::closeJumpSheet()
{
    if (!m_jumpSheet)
        return;
    m_jumpSheet->hide();
    m_jumpSheet->deleteLater();
    m_jumpSheet = nullptr;
    m_root->change([](RootState& s) { s.showJump = false; });
}

void MainWindow::showMonth(std::int64_t steps)
{
    const auto target = VeltraneUI::CalendarPaging::shifted({m_year, m_month, 1}, VeltraneUI::CalendarPaging::Mode::month, steps);
    if (!target)
        return;
    m_year = target->year;
    m_month = target->month;
    m_anchor = {m_year, m_month, 1};
    refreshMonth();
}

void MainWindow::showToday()
{
    const VeltraneUI::CivilDate now = today(*m_context);
    if (VeltraneUI::CalendarPaging::contains(now)) {
        m_year = now.year;
        m_month = now.month;
        m_anchor = now;
        m_monthView->setSelected(VeltraneUI::DateComponents::of(now));
        m_dayPane->showDay(now);
    }
    refreshToday();
    refreshMonth();
}

void MainWindow::refreshToday()
{
    m_monthView->setToday(VeltraneUI::DateComponents::of(today(*m_context)));
    m_weekView->setNow(QDateTime::currentSecsSinceEpoch(), m_context->policy().sharedTimeZone());
}

void MainWindow::refreshMonth()
{
    using VeltraneUI::CalendarPaging::canShift;
    using VeltraneUI::CalendarPaging::Mode;
    m_monthView->setMonth(m_year, m_month);
    m_weekView->setAnchor(m_anchor);
    m_yearView->setYear(m_anchor.year);
    const VeltraneUI::Language language = m_context->language();
    const VeltraneUI::CivilDate shown = m_mode == Mode::month ? VeltraneUI::CivilDate{m_year, m_month, 1} : m_anchor;
    switch (m_mode) {
    case Mode::month:
        m_title->setText(QString::fromStdString(VeltraneUI::DayAccessibility::monthLabel(m_year, m_month, language)));
        break;
    case Mode::week: m_title->setText(QString::fromStdString(VeltraneUI::WeekModel::title(m_weekView->week(), language))); break;
    case Mode::year: m_title->setText(QString::fromStdString(VeltraneUI::Labels{language}.yearLabel(m_anchor.year))); break;
    }
    m_paging->setCanPrevious(canShift(shown, m_mode, -1));
    m_paging->setCanNext(canShift(shown, m_mode, 1));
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
        connect(action, &QAction::triggered, this, [this, item] { MenuCommands::trigger(&m_menuActions, item); });
        m_menuItems[item] = action;
    };
    m_fileMenu = menuBar()->addMenu(QString());
    m_fileMenu->setObjectName("fileMenu");
    add(m_fileMenu, Item::newEvent);
    add(m_fileMenu, Item::settings);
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
}

QAction* MainWindow::menuItem(MenuCommands::Item item) const
{
    const auto found = m_menuItems.find(item);
    return found == m_menuItems.end() ? nullptr : found->second;
}

void MainWindow::refreshMenus()
{
    m_menuActions = m_root->commandActions();
    // Screens this window does not have yet: their commands stay off until the screens come.
    m_menuActions.newEvent = nullptr;
    m_menuActions.settings = nullptr;
    m_menuActions.search = nullptr;
    const VeltraneUI::Language language = m_menuActions.language;
    m_fileMenu->setTitle(VeltraneUI::qText(fileMenuTitle.in(language)));
    m_quit->setText(VeltraneUI::qText(quitTitle.in(language)));
    m_goMenu->setTitle(VeltraneUI::qText(MenuCommands::menuTitle(language)));
    m_goMenu->menuAction()->setEnabled(!m_root->isAnySheetOpen());
    for (const auto& [item, action] : m_menuItems) {
        action->setText(VeltraneUI::qText(MenuCommands::title(item, language)));
        action->setEnabled(MenuCommands::isEnabled(&m_menuActions, item));
    }
}

void MainWindow::applySettings()
{
    const SettingsStore& settings = m_root->settings();
    m_context->setPolicy(settings.policy());
    m_context->setTextSize(settings.prefs().textSize);
    m_context->setAppearanceMode(settings.prefs().appearanceMode);
    // Han characters take the shapes of the interface language's own script.
    const VeltraneUI::Language language = settings.language();
    setLocale(QLocale(VeltraneUI::qText(VeltraneUI::typesettingIdentifier(language))));
    menuBar()->setFont(m_context->font(VeltraneUI::DesignTokens::TypeRole::body));
    refreshMenus();
}

void MainWindow::followRoot()
{
    const RootState& state = m_root->state();
    const RootState before = std::exchange(m_shown, state);
    if (state.selected != before.selected || state.date != before.date) {
        const auto& selected = state.selected;
        if (selected && selected->year && selected->month && selected->day)
            showDate({*selected->year, *selected->month, *selected->day});
        else
            showDate(state.date);
    }
    if (state.showJump && !m_jumpSheet)
        openJumpSheet();
    else if (!state.showJump && m_jumpSheet)
        closeJumpSheet();
    refreshMenus();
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

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!std::exchange(m_launched, true))
        m_lifecycle->launch();
}

} // namespace Veltrane

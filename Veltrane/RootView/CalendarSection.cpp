#include "RootView/CalendarSection.h"

#include "RootView/RootTexts.h"
#include "Shell/AppCopy.h"
#include "Shell/RootController.h"
#include "RootView/DayPane.h"
#include "Stores/CurrentZone.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "Stores/SettingsStore.h"

#include "CalendarGrid/CalendarPaging.h"
#include "CalendarGridViews/CalendarPagingBarView.h"
#include "CalendarGridViews/MonthView.h"
#include "CalendarGridViews/WeekView.h"
#include "CalendarGridViews/YearView.h"
#include "DayFinder/SearchCopy.h"
#include "Foundation/JumpLanding.h"
#include "Foundation/LunarLookup.h"
#include "Schedule/ReminderSchedulePlanner.h"
#include "Foundation/Spacing.h"
#include "Holidays/HolidayStore.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemeColors.h"
#include "Foundation/EventAlerts.h"
#include "Stores/ReferenceTime.h"
#include "Schedule/EventExpansion.h"
#include "CalendarGrid/DayDistance.h"
#include "Today/NowMarksTimer.h"
#include "TodayViews/DayUnavailableView.h"

#include <CalendarCore/CalendarCoreError.h>
#include <CalendarCore/SystemTimeZone.h>

#include <QActionGroup>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMenu>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace Veltrane {

namespace {

using VeltraneUI::CivilDate;

constexpr int actionBarMinimumHeight = 44;
constexpr std::array<std::string_view, 3> actionBarSymbols{"smallcircle.filled.circle", "calendar", "plus"};

// Tells when a watched widget's layout is asked for again: its content's size hints changed.
class PaneLayoutWatcher : public QObject {
public:
    PaneLayoutWatcher(QObject* parent, std::function<void()> changed) : QObject(parent), m_changed(std::move(changed)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            m_changed();
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_changed;
};

QToolButton* barButton(QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setAutoRaise(false);
    button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

CalendarActionBar::CalendarActionBar(VeltraneUI::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context), m_wide(new QWidget(this)), m_narrow(new QWidget(this))
{
    setObjectName("actionBar");
    setMinimumHeight(actionBarMinimumHeight);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    for (bool compact : {false, true}) {
        QWidget* row = compact ? m_narrow : m_wide;
        auto* layout = new QHBoxLayout(row);
        layout->setContentsMargins(static_cast<int>(VeltraneUI::Spacing::screen), static_cast<int>(VeltraneUI::Spacing::xs),
                                   static_cast<int>(VeltraneUI::Spacing::screen), static_cast<int>(VeltraneUI::Spacing::xs));
        layout->setSpacing(static_cast<int>(VeltraneUI::Spacing::sm));
        auto& buttons = compact ? m_icons : m_words;
        for (int index = 0; index < 3; ++index) {
            buttons[index] = barButton(row);
            buttons[index]->setObjectName(QStringLiteral("%1%2").arg(compact ? "icon" : "word").arg(index));
            if (index == 2) {
                if (compact)
                    layout->addStretch(1);
                else
                    layout->addSpacing(static_cast<int>(VeltraneUI::Spacing::sm));
            }
            layout->addWidget(buttons[index]);
        }
        if (!compact)
            layout->addStretch(1);
        for (int index = 0; index < 3; ++index) {
            connect(buttons[index], &QToolButton::clicked, this, [this, index] {
                if (index == 0)
                    emit todayRequested();
                else if (index == 1)
                    emit jumpRequested();
                else
                    emit newEventRequested();
            });
        }
    }
    // The wide row's New event sits after the first two; the row's stretch comes last.
    m_context.follow(this, [this] { refresh(); });
}

QToolButton* CalendarActionBar::button(int index, bool compact) const noexcept
{
    if (index < 0 || index > 2)
        return nullptr;
    return compact ? m_icons[static_cast<std::size_t>(index)] : m_words[static_cast<std::size_t>(index)];
}

QSize CalendarActionBar::minimumSizeHint() const
{
    return {m_narrow->sizeHint().width(), std::max(actionBarMinimumHeight, m_narrow->sizeHint().height())};
}

void CalendarActionBar::refresh()
{
    const VeltraneUI::Language language = m_context.language();
    const QColor accent = m_context.color(m_context.theme().accent());
    const QColor onAccent = m_context.color(m_context.theme().onAccent());
    const std::array<QString, 3> texts{VeltraneUI::qText(RootTexts::todayText(language)),
                                       VeltraneUI::qText(RootTexts::goToDateShort(language)),
                                       VeltraneUI::qText(RootTexts::newEventText(language))};
    const QFont font = m_context.font(VeltraneUI::DesignTokens::TypeRole::body);
    const QString outlined = QStringLiteral("QToolButton { border: 1px solid %1; border-radius: 15px; padding: 5px 14px; color: %1; }")
                                 .arg(accent.name(QColor::HexArgb));
    const QString filled = QStringLiteral("QToolButton { border: none; border-radius: 15px; padding: 5px 14px; background: %1; color: %2; }")
                               .arg(accent.name(QColor::HexArgb), onAccent.name(QColor::HexArgb));
    // A button that is off drops the accent: a muted face and text, so it does not look pressable.
    const QColor muted = m_context.color(VeltraneUI::DynamicColor::labelSecondary());
    const QString off = QStringLiteral("QToolButton:disabled { border: 1px solid %1; background: %2; color: %1; }")
                            .arg(muted.name(QColor::HexArgb), VeltraneUI::ThemeColors::withOpacity(muted, 0.12).name(QColor::HexArgb));
    for (int index = 0; index < 3; ++index) {
        const auto i = static_cast<std::size_t>(index);
        const bool prominent = index == 2;
        for (QToolButton* button : {m_words[i], m_icons[i]}) {
            button->setFont(font);
            button->setStyleSheet((prominent ? filled : outlined) + off);
            button->setAccessibleName(texts[i]);
            button->setToolTip(texts[i]);
            button->setAccessibleDescription({});
            if (prominent && m_newEventOff && m_eventsUnreadable) {
                const QString why = VeltraneUI::qText(AppCopy::eventsLoadFailed(language));
                button->setToolTip(texts[i] + QLatin1Char('\n') + why);
                button->setAccessibleDescription(why);
            }
            button->setMinimumHeight(30);
        }
        m_words[i]->setText(texts[i]);
        m_words[i]->setToolButtonStyle(prominent ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
        const QColor ink = prominent ? (m_newEventOff ? muted : onAccent) : accent;
        if (prominent)
            m_words[i]->setIcon(VeltraneUI::SymbolIcons::tintedIcon("plus", ink));
        m_icons[i]->setToolButtonStyle(Qt::ToolButtonIconOnly);
        m_icons[i]->setIcon(VeltraneUI::SymbolIcons::tintedIcon(actionBarSymbols[i], ink));
    }
    m_wide->adjustSize();
    m_narrow->adjustSize();
    choose();
}

void CalendarActionBar::setNewEventOff(bool off, bool eventsUnreadable)
{
    if (m_newEventOff == off && m_eventsUnreadable == eventsUnreadable)
        return;
    m_newEventOff = off;
    m_eventsUnreadable = eventsUnreadable;
    for (const bool compact : {false, true})
        button(2, compact)->setEnabled(!off);
    refresh();
}

void CalendarActionBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    choose();
}

void CalendarActionBar::choose()
{
    m_compact = m_wide->sizeHint().width() > width();
    m_wide->setVisible(!m_compact);
    m_narrow->setVisible(m_compact);
    for (QWidget* row : {m_wide, m_narrow})
        row->setGeometry(0, 0, width(), height());
}

CalendarSection::CalendarSection(RootController& root, VeltraneUI::PageContext& context, QWidget* parent)
    : QWidget(parent),
      m_root(root),
      m_context(context),
      m_nowMarks(new VeltraneUI::NowMarksTimer(
          context.policy().sharedTimeZone(), [&root] { return ReferenceTime::unixSeconds(root.now()).value_or(0); }, this)),
      m_title(new QToolButton(this)),
      m_search(new QToolButton(this)),
      m_viewMode(new QToolButton(this)),
      m_modeMenu(new QMenu(this)),
      m_column(new QWidget(this)),
      m_paging(new VeltraneUI::CalendarPagingBarView(context, VeltraneUI::CalendarPaging::Mode::month,
                                                     VeltraneUI::CalendarPagingBarView::TodayButton::hidden)),
      m_panes(new QStackedWidget),
      m_month(new VeltraneUI::MonthView(context, root.state().date.year, root.state().date.month, root.settings().prefs())),
      m_week(new VeltraneUI::WeekView(context, root.state().date, root.settings().prefs())),
      m_year(new VeltraneUI::YearView(context, root.state().date.year)),
      m_divider(new QFrame(this)),
      m_dayPaneSlot(new QHBoxLayout),
      m_actions(new CalendarActionBar(context, this))
{
    setObjectName("calendarSection");
    m_title->setObjectName("periodTitle");
    m_title->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_title->setLayoutDirection(Qt::RightToLeft);   // the chevron after the title
    m_title->setAutoRaise(true);
    m_search->setObjectName("search");
    m_search->setAutoRaise(true);
    m_viewMode->setObjectName("viewMode");
    m_viewMode->setAutoRaise(true);
    m_viewMode->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_viewMode->setLayoutDirection(Qt::RightToLeft);   // the chevron after the mode
    connect(m_viewMode, &QToolButton::clicked, this,
            [this] { m_modeMenu->popup(m_viewMode->mapToGlobal(QPoint(0, m_viewMode->height()))); });
    auto* modes = new QActionGroup(this);
    for (const CalendarViewMode mode : CalendarCore::allCases<CalendarViewMode>) {
        QAction* action = m_modeMenu->addAction(QString());
        action->setCheckable(true);
        action->setData(static_cast<int>(mode));
        modes->addAction(action);
        connect(action, &QAction::triggered, this, [this, mode] {
            m_root.change([mode](RootState& s) {
                // The week shown is the selected day's when the month on screen holds that day.
                if (mode == CalendarViewMode::week && s.calendarViewMode == CalendarViewMode::month && s.selected
                    && s.selected->year == s.date.year && s.selected->month == s.date.month && s.selected->day) {
                    if (const auto day = VeltraneUI::JumpLanding::selection(*s.selected->year, *s.selected->month, *s.selected->day))
                        s.date = *day;
                }
                s.calendarViewMode = mode;
            });
        });
    }

    auto* toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(static_cast<int>(VeltraneUI::Spacing::screen), static_cast<int>(VeltraneUI::Spacing::sm),
                                static_cast<int>(VeltraneUI::Spacing::screen), static_cast<int>(VeltraneUI::Spacing::sm));
    toolbar->addWidget(m_title);
    toolbar->addStretch(1);
    toolbar->addWidget(m_search);
    toolbar->addWidget(m_viewMode);

    m_column->setObjectName("periodColumn");
    m_column->setFixedWidth(periodColumnWidth);
    m_column->setFocusPolicy(Qt::StrongFocus);
    m_month->setObjectName("monthView");
    m_week->setObjectName("weekView");
    m_year->setObjectName("yearView");
    m_panes->setObjectName("periodPanes");
    m_panes->addWidget(m_month);
    m_panes->addWidget(m_week);
    m_panes->addWidget(m_year);
    auto* column = new QVBoxLayout(m_column);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_paging);
    column->addWidget(m_panes, 1);
    // The arrow keys move the day wherever the focus is inside the column.
    m_column->installEventFilter(this);
    for (QWidget* child : m_column->findChildren<QWidget*>())
        child->installEventFilter(this);

    m_divider->setFrameShape(QFrame::VLine);
    m_divider->setFrameShadow(QFrame::Plain);
    m_divider->setObjectName("divider");

    auto* body = new QHBoxLayout;
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(0);
    body->addWidget(m_column);
    body->addWidget(m_divider);
    body->addLayout(m_dayPaneSlot, 1);

    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addLayout(toolbar);
    page->addLayout(body, 1);
    page->addWidget(m_actions);

    connect(m_title, &QToolButton::clicked, this, [this] { m_root.change([](RootState& s) { s.showJump = true; }); });
    connect(m_search, &QToolButton::clicked, this, [this] { m_root.push(Push::page(Push::Page::search)); });
    connect(m_paging, &VeltraneUI::CalendarPagingBarView::previousRequested, this, [this] { requestPage(-1); });
    connect(m_paging, &VeltraneUI::CalendarPagingBarView::nextRequested, this, [this] { requestPage(1); });
    connect(m_month, &VeltraneUI::MonthView::selectionChanged, this, [this] {
        const auto selected = m_month->selected();
        m_root.change([&](RootState& s) { s.selected = selected; });
    });
    connect(m_month, &VeltraneUI::MonthView::openDayRequested, this,
            [this](int year, int month, int day) { m_root.selectDate(year, month, day); });
    connect(m_week, &VeltraneUI::WeekView::daySelected, this, [this](int year, int month, int day) {
        if (const auto date = VeltraneUI::JumpLanding::selection(year, month, day))
            openWeekDay(*date);
    });
    connect(m_week, &VeltraneUI::WeekView::openDayRequested, this, [this](int year, int month, int day) {
        // The day page shows the pane's day, so the day opened becomes it first.
        if (const auto date = VeltraneUI::JumpLanding::selection(year, month, day)) {
            openWeekDay(*date);
            m_root.push(Push::page(Push::Page::day));
        }
    });
    connect(m_week, &VeltraneUI::WeekView::openEventRequested, this, [this](const QString& id, int year, int month, int day) {
        m_root.push(Push::eventDetail(QUuid::fromString(id), VeltraneUI::JumpLanding::selection(year, month, day)));
    });
    connect(m_week, &VeltraneUI::WeekView::newEventRequested, this, [this](int year, int month, int day, int minutes) {
        if (!m_newEventEnabled)
            return;
        if (const auto date = VeltraneUI::JumpLanding::selection(year, month, day))
            m_root.newEventOnDay(*date, minutes);
    });
    connect(m_year, &VeltraneUI::YearView::openMonthRequested, this, [this](int month) {
        if (m_root.selectDate(m_root.state().date.year, month, 1))
            m_root.change([](RootState& s) { s.calendarViewMode = CalendarViewMode::month; });
    });
    connect(m_year, &VeltraneUI::YearView::openDayRequested, this, [this](int year, int month, int day) {
        if (m_root.selectDate(year, month, day))
            m_root.change([](RootState& s) { s.calendarViewMode = CalendarViewMode::month; });
    });
    connect(m_year, &VeltraneUI::YearView::dataNotesRequested, this, [this] { m_root.push(Push::settings("dataNotes")); });
    connect(m_actions, &CalendarActionBar::todayRequested, this, [this] { m_root.showToday(); });
    connect(m_actions, &CalendarActionBar::jumpRequested, this, [this] { m_root.change([](RootState& s) { s.showJump = true; }); });
    connect(m_actions, &CalendarActionBar::newEventRequested, this, [this] {
        if (m_newEventEnabled)
            m_root.newEventForSelectedDay();
    });
    setNewEventEnabled(false);
    connect(&m_root.holidays(), &VeltraneUI::HolidayStore::calendarChanged, this, [this] { render(); });
    // Today turns when the marks say so, in the same pass as every day pane's marks.
    connect(m_nowMarks, &VeltraneUI::NowMarksTimer::nowChanged, this, [this] { render(); });

    m_context.follow(this, [this] {
        // Another zone in the policy: "now" is read in it (which renders again).
        if (&m_nowMarks->timeZone() != m_context.policy().sharedTimeZone().get())
            clockChanged();
        else
            render();
    });
}

CalendarSection::~CalendarSection() = default;

void CalendarSection::clockChanged()
{
    m_nowMarks->setTimeZone(m_context.policy().sharedTimeZone());
}

VeltraneUI::CivilDate CalendarSection::today() const
{
    return VeltraneUI::DayDistance::today(m_nowMarks->now(), m_nowMarks->timeZone());
}

void CalendarSection::setDayPaneBuilder(DayPaneBuilder builder)
{
    m_dayPaneBuilder = std::move(builder);
    m_paneKey.reset();
    renderDayPane();
}

std::optional<CivilDate> CalendarSection::paneDay(const RootController& root)
{
    const RootState& s = root.state();
    if (s.selected && s.selected->year && s.selected->month && s.selected->day) {
        if (const auto day = VeltraneUI::JumpLanding::selection(*s.selected->year, *s.selected->month, *s.selected->day))
            return day;
    }
    return VeltraneUI::JumpLanding::selection(s.date.year, s.date.month, s.date.day);
}

void CalendarSection::render()
{
    ++m_renders;
    fitColumn();
    const RootState& s = m_root.state();
    const VeltraneUI::Language language = m_context.language();
    const auto mode = pagingMode(s.calendarViewMode);

    m_title->setText(VeltraneUI::qText(RootTexts::periodTitle(s.date, s.calendarViewMode, language)));
    m_title->setFont(m_context.font(VeltraneUI::DesignTokens::TypeRole::screenTitle));
    m_title->setIcon(VeltraneUI::SymbolIcons::tintedIcon("chevron.down", m_context.color(VeltraneUI::DynamicColor::labelSecondary())));
    m_title->setAccessibleName(m_title->text());
    m_title->setAccessibleDescription(VeltraneUI::qText(RootTexts::goToDateLong(language)));
    const QColor accent = m_context.color(m_context.theme().accent());
    m_search->setIcon(VeltraneUI::SymbolIcons::tintedIcon("magnifyingglass", accent));
    m_search->setToolTip(VeltraneUI::qText(VeltraneUI::SearchCopy::title(language)));
    m_search->setAccessibleName(m_search->toolTip());
    m_viewMode->setText(VeltraneUI::qText(RootTexts::viewModeText(s.calendarViewMode, language)));
    m_viewMode->setIcon(VeltraneUI::SymbolIcons::tintedIcon("chevron.down", accent));
    QColor line = m_context.color(VeltraneUI::DynamicColor::labelSecondary());
    line.setAlphaF(0.3F);
    // Set only when it differs: each sheet set polishes the divider again.
    if (const QString sheet = QStringLiteral("color: %1;").arg(line.name(QColor::HexArgb)); m_divider->styleSheet() != sheet)
        m_divider->setStyleSheet(sheet);
    m_viewMode->setToolTip(VeltraneUI::qText(RootTexts::changeViewText(language)));
    m_viewMode->setAccessibleName(m_viewMode->toolTip());
    for (QAction* action : m_modeMenu->actions()) {
        const auto option = static_cast<CalendarViewMode>(action->data().toInt());
        action->setText(VeltraneUI::qText(RootTexts::viewModeText(option, language)));
        action->setChecked(option == s.calendarViewMode);
    }

    m_canPrevious = VeltraneUI::CalendarPaging::canShift(s.date, mode, -1);
    m_canNext = VeltraneUI::CalendarPaging::canShift(s.date, mode, 1);
    m_paging->setMode(mode);
    m_paging->setCanPrevious(m_canPrevious);
    m_paging->setCanNext(m_canNext);
    m_panes->setCurrentIndex(static_cast<int>(s.calendarViewMode));

    // The marks' reading, not a fresh one: the grid turns with the day panes, never before them.
    const VeltraneUI::CivilDate today = this->today();
    m_month->setMonth(s.date.year, s.date.month, monthDensity());
    m_month->setSelected(s.selected);
    m_month->setToday(VeltraneUI::DateComponents::of(today));
    m_month->setAttention(s.jumpPulse);
    m_month->setHolidays(m_root.holidays().calendar());
    if (s.calendarViewMode == CalendarViewMode::week) {
        m_week->setAnchor(s.date);
        // The user's events followed by the mirrored ones, as the schedule lists them.
        m_week->setEvents(m_root.shownEvents());
        m_week->setNow(ReferenceTime::unixSeconds(m_root.now()).value_or(0), m_context.policy().sharedTimeZone());
    }
    if (s.calendarViewMode == CalendarViewMode::year)
        m_year->setYear(s.date.year);
    renderDayPane();
}

VeltraneUI::MonthGrid::EventDensity CalendarSection::monthDensity() const
{
    const RootState& s = m_root.state();
    const auto window = VeltraneUI::EventExpansion::monthGridWindow(s.date.year, s.date.month);
    auto density = m_root.eventDensity(window.from, window.through);
    // Each coming reminder counts on the day it is about.
    for (const auto& occurrence : m_root.reminderPlan().scheduled)
        ++density[occurrence.target];
    return density;
}

void CalendarSection::renderDayPane()
{
    const auto day = paneDay(m_root);
    const DayViewKey key{.day = day, .retry = m_root.state().dayRetry, .language = static_cast<int>(m_context.language())};
    if (m_paneKey == key || !m_dayPaneBuilder)
        return;
    ++m_paneRenders;
    // Another day in the same language: the pane shows it in place of building itself again.
    if (auto* pane = qobject_cast<DayPane*>(m_dayPane);
        pane && day && m_paneKey && m_paneKey->retry == key.retry && m_paneKey->language == key.language
        && pane->todayView() && !VeltraneUI::TodayScreen::unavailable(*day, m_context.policy().language())) {
        try {
            // Shown again once the day is in, the pane is laid out whole at once, as a new one would be.
            pane->hide();
            pane->showDay(*day);
            pane->show();
            m_paneKey = key;
            return;
        } catch (const CalendarCore::CalendarCoreError&) {
            // The day cannot be computed: the builder's notice takes the pane's place below.
        }
    }
    m_paneKey = key;
    ++m_paneBuilds;
    std::optional<CalendarCore::Almanac::Day> almanac;
    if (day) {
        try {
            almanac = CalendarCore::Almanac::day(*day, CalendarCore::PostingRules::TriggerKey::semantic);
        } catch (const CalendarCore::CalendarCoreError&) {
            almanac.reset();
        }
    }
    QWidget* pane = m_dayPaneBuilder(almanac, this);
    if (!pane) {
        const int year = static_cast<int>(m_root.state().date.year);
        auto* unavailable = new VeltraneUI::DayUnavailableView(
            m_context, year >= 1901 && year <= 2100 ? VeltraneUI::DayUnavailable::Reason::failed
                                                    : VeltraneUI::DayUnavailable::Reason::outOfRange,
            this);
        connect(unavailable, &VeltraneUI::DayUnavailableView::todayRequested, this, [this] { m_root.showToday(); });
        connect(unavailable, &VeltraneUI::DayUnavailableView::retryRequested, this,
                [this] { m_root.change([](RootState& s) { ++s.dayRetry; }); });
        connect(unavailable, &VeltraneUI::DayUnavailableView::reportRequested, this, [this] {
            const VeltraneUI::CivilDate shown = m_root.state().date;
            DayPane::reportProblem(shown, m_root.settings().regionCode(), m_context.language(), window(),
                                   m_mail ? m_mail : VeltraneUI::UrlOpener(&VeltraneUI::LinkOpening::openWithDesktop));
        });
        pane = unavailable;
    }
    pane->setObjectName("dayPane");
    if (m_dayPane) {
        m_dayPaneSlot->removeWidget(m_dayPane);
        m_dayPane->hide();
        m_dayPane->deleteLater();
    }
    m_dayPane = pane;
    m_dayPaneSlot->addWidget(pane, 1);
    pane->show();
    fitColumn();
}

void CalendarSection::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    fitColumn();
}

void CalendarSection::fitColumn()
{
    // The day pane's page reads top to bottom: it keeps the width its content needs, and the period
    // column gives way for it rather than the page scrolling sideways.
    // The pane's content may need another width later (a larger text, another day, a page built after
    // the pane): each new layout of the pane or its page fits the column again.
    if (!m_paneWatcher)
        m_paneWatcher = new PaneLayoutWatcher(this, [this] { fitColumn(); });
    int paneNeeds = 0;
    const auto watch = [this](QWidget* widget) {
        if (!m_watched.contains(widget)) {
            m_watched.push_back(widget);
            widget->installEventFilter(m_paneWatcher);
        }
    };
    m_watched.removeIf([](const QPointer<QWidget>& gone) { return gone.isNull(); });
    if (m_dayPane) {
        watch(m_dayPane);
        if (auto* page = m_dayPane->findChild<QScrollArea*>(); page && page->widget()) {
            watch(page->widget());
            paneNeeds = page->widget()->minimumSizeHint().width() + page->verticalScrollBar()->sizeHint().width()
                        + 2 * page->frameWidth();
        }
    }
    const int room = width() - m_divider->sizeHint().width() - paneNeeds;
    int columnWidth = std::clamp(room, periodColumnMinimumWidth, periodColumnWidth);
    const ColumnFit fit{.sectionWidth = width(),
                        .language = static_cast<int>(m_context.language()),
                        .textSize = static_cast<int>(m_context.textSize()),
                        .columnWidth = columnWidth};
    if (m_columnFit && m_columnFit->sectionWidth == fit.sectionWidth && m_columnFit->language == fit.language
        && m_columnFit->textSize == fit.textSize)
        columnWidth = std::min(columnWidth, m_columnFit->columnWidth);
    m_columnFit = fit;
    m_columnFit->columnWidth = columnWidth;
    m_column->setFixedWidth(columnWidth);
}

void CalendarSection::requestPage(std::int64_t periods)
{
    // Clicks that queue up behind one another only add up; the period they land on is built once the
    // queue has drained.
    m_pendingPages += periods;
    if (m_pageFlushPosted)
        return;
    m_pageFlushPosted = true;
    QMetaObject::invokeMethod(this, &CalendarSection::flushPages, Qt::QueuedConnection);
}

void CalendarSection::flushPages()
{
    m_pageFlushPosted = false;
    std::int64_t periods = std::exchange(m_pendingPages, 0);
    const RootState& s = m_root.state();
    const auto mode = pagingMode(s.calendarViewMode);
    // Past the last page the clicks stop where a single click would have stopped.
    while (periods != 0 && !VeltraneUI::CalendarPaging::canShift(s.date, mode, periods))
        periods += periods > 0 ? -1 : 1;
    if (periods != 0)
        m_root.shiftPeriod(periods);
}

void CalendarSection::openWeekDay(const CivilDate& day)
{
    m_root.selectDate(day.year, day.month, day.day);
    m_root.change([&](RootState& s) { s.selected = VeltraneUI::DateComponents::of(day); });
}

void CalendarSection::setNewEventEnabled(bool enabled)
{
    m_newEventEnabled = enabled;
    m_actions->setNewEventOff(!enabled, m_root.events().loadFailed());
}

void CalendarSection::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_column->setFocus(Qt::OtherFocusReason);
}

bool CalendarSection::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        std::optional<std::int64_t> offset;
        switch (key->key()) {
        case Qt::Key_Left: offset = -1; break;
        case Qt::Key_Right: offset = 1; break;
        case Qt::Key_Up: offset = -7; break;
        case Qt::Key_Down: offset = 7; break;
        case Qt::Key_PageUp:
        case Qt::Key_PageDown:
            if (key->modifiers() != Qt::NoModifier)
                break;
            requestPage(key->key() == Qt::Key_PageUp ? -1 : 1);
            return true;
        default: break;
        }
        if (offset && key->modifiers() == Qt::NoModifier)
            return m_root.handleDayKeyPress(*offset);
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace Veltrane

/*
 * Keeps the window's widgets in step with the controller's state. User actions change
 * RootController, whose stateChanged signal runs RootView::render(); that selects the section,
 * lets every SectionStack match its path of pushed pages, and then opens or closes sheets, editors
 * and questions. Pages come from the builders in RootPages, with built-in pages or the coming page
 * where a builder gives none. A pushed page is kept until its path, the look generation or, for
 * pages about a day, the pane's day changes. Store changes enter through storesChanged(), which
 * also refreshes pages that watch their own data.
 */
#include "RootView/RootView.h"

#include "RootView/RootSections.h"
#include "RootView/RootTexts.h"
#include "RootView/TransferFlow.h"
#include "Shell/AppCopy.h"
#include "Stores/CityStore.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "Stores/SettingsStore.h"

#include "CalendarGridViews/JumpSheet.h"
#include "CalendarGridViews/MonthView.h"
#include "CalendarGridViews/WeekView.h"
#include "RootView/OnboardingFlow.h"
#include "DayPresentation/AlmanacRuleChain.h"
#include "DayPresentationViews/FullSpiritsPage.h"
#include "DayPresentationViews/YongshiDetailPage.h"
#include "EditingViews/ReminderListView.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/PageView.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/UnavailableNoticeView.h"
#include "Today/NowMarksTimer.h"

#include <CalendarCore/CalendarCoreError.h>

#include <QDialog>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace Veltrane {

namespace {

// Returns a reference, so a section without an entry needs a vector that outlives the call: the
// static empty one. Looking up with find() also leaves the state without a new entry, which a
// const map requires.
const std::vector<Push>& pathOf(const RootState& state, RootTab tab)
{
    static const std::vector<Push> empty;
    const auto found = state.paths.find(tab);
    return found == state.paths.end() ? empty : found->second;
}

// A plain day summary for the day pane until the today screen is plugged in: the day's title and the
// links the today screen offers to the day's pages.
QWidget* plainDayPane(RootView& view, const CalendarCore::Almanac::Day& day, QWidget* parent)
{
    VeltraneUI::PageContext& context = view.context();
    auto* page = new VeltraneUI::PageView(context, parent);
    auto* layout = new QVBoxLayout(page);
    const int margin = static_cast<int>(VeltraneUI::Spacing::xl);
    layout->setContentsMargins(margin, margin, margin, margin);
    layout->setSpacing(static_cast<int>(VeltraneUI::Spacing::md));
    // Title and icon tints are fixed when the page is built. A pushed page gets new ones because a
    // new look or another day makes follow() build it again.
    auto* title = new VeltraneUI::RoleLabelView(context, VeltraneUI::DesignTokens::TypeRole::screenTitle,
                                                VeltraneUI::qText(RootTexts::dayTitle({day.year, day.month, day.day}, context.language())), page);
    title->setObjectName("dayTitle");
    layout->addWidget(title);
    struct DayLink {
        const char* name;
        const char* symbol;
        Push::Page page;
    };
    for (const DayLink& link : {DayLink{"fullSpiritsLink", "info.circle", Push::Page::fullSpirits},
                                DayLink{"sunTimesLink", "sun.max", Push::Page::sunTimes},
                                DayLink{"moonPhasesLink", "moon", Push::Page::moonPhases}}) {
        auto* button = new QToolButton(page);
        button->setObjectName(link.name);
        button->setIcon(VeltraneUI::SymbolIcons::tintedIcon(link.symbol, context.color(context.theme().accent())));
        button->setAutoRaise(true);
        // The target is copied into the handler, since `link` refers to a list that ends with the
        // loop. The page is the connection's context, so the connection ends with it.
        QObject::connect(button, &QToolButton::clicked, page, [&view, target = link.page] {
            view.controller().push(Push::page(target));
        });
        layout->addWidget(button, 0, Qt::AlignLeft);
    }
    layout->addStretch(1);
    return page;
}

} // namespace

// Asks whether a page that cannot take new data in place must be built again.
class StaleCheck : public QObject {
public:
    // refreshStale() finds the check by this name, so the constructor and the search must use the
    // same constant.
    static constexpr const char* name = "staleCheck";
    // The page is the parent and therefore the owner: the check is deleted with the page and
    // nobody else has to keep a pointer to it.
    StaleCheck(std::function<bool()> stale, QObject* page) : QObject(page), m_stale(std::move(stale)) { setObjectName(name); }
    // An empty function counts as stale, so such a page is built again at each refresh.
    [[nodiscard]] bool stale() const { return !m_stale || m_stale(); }

private:
    std::function<bool()> m_stale;
};

// The root always sits at index 0, and the pushed page of depth d at index d + 1. m_shown and
// m_builtFor have one entry for each pushed page, in the same order, and must grow and shrink
// together with the widgets.
SectionStack::SectionStack(RootView& view, RootTab tab, QWidget* root, QWidget* parent)
    : QStackedWidget(parent), m_view(view), m_tab(tab)
{
    addWidget(root);
}

// Depth counts pushed pages only: depth 0 is widget 1, the first page above the root. A depth
// beyond the path gives null.
QWidget* SectionStack::page(std::size_t depth) const
{
    return depth < m_shown.size() ? widget(static_cast<int>(depth) + 1) : nullptr;
}

QWidget* SectionStack::topPage() const
{
    // Null means that only the root is there.
    return m_shown.empty() ? nullptr : page(m_shown.size() - 1);
}

void SectionStack::setRoot(QWidget* root)
{
    // The new root goes in before the old one comes out, so the stack is never empty between the
    // two. The old root has then moved to index 1, which is why it is removed by pointer and not
    // by index.
    QWidget* gone = widget(0);
    insertWidget(0, root);
    if (gone) {
        removeWidget(gone);
        gone->hide();
        gone->deleteLater();
    }
    // The last widget is the top of the path, so a user on a pushed page stays there while the
    // root below is exchanged.
    setCurrentIndex(count() - 1);
}

// Brings the widgets to `path` with as few new pages as possible: the common beginning stays, the
// rest is taken off, and what is missing is built. From [day, fullSpirits] to [day, sunTimes],
// `keep` is 1: the first page stays, the second goes, and sunTimes is built at index 2.
void SectionStack::follow(const std::vector<Push>& path, const BuiltFor& now)
{
    std::size_t keep = 0;
    while (keep < path.size() && keep < m_shown.size() && path[keep] == m_shown[keep])
        ++keep;
    // Taken from the top down, so the last widget is the page that the last entries of m_shown and
    // m_builtFor describe.
    while (m_shown.size() > keep) {
        QWidget* gone = widget(count() - 1);
        removeWidget(gone);
        // Deleted later, because the change may have come from a click inside this very page, such
        // as its Back button, whose signal is still being handled.
        gone->deleteLater();
        m_shown.pop_back();
        m_builtFor.pop_back();
    }
    for (std::size_t depth = 0; depth < keep; ++depth) {
        const BuiltFor& built = m_builtFor[depth];
        // A new look concerns every kept page, another day only those about the day. If the pane
        // moves from 5 to 6 January, an open sunTimes page is built again while a search page
        // keeps what the user typed.
        if (built.look != now.look || (RootView::isAboutDay(m_shown[depth]) && built.day != now.day))
            rebuildAt(depth, now);
    }
    for (std::size_t depth = keep; depth < path.size(); ++depth) {
        addWidget(m_view.destination(path[depth], this));
        m_shown.push_back(path[depth]);
        m_builtFor.push_back(now);
    }
    // Whatever was added, removed or built again, the top of the path is what shows; with an empty
    // path that is the root at index 0.
    setCurrentIndex(count() - 1);
}

// Exchanges one pushed page where it stands, leaving those above and below alone. The new page
// takes the index and shifts the old one up by one, so the old one is removed by its pointer.
void SectionStack::rebuildAt(std::size_t depth, const BuiltFor& now)
{
    const int index = static_cast<int>(depth) + 1;
    QWidget* gone = widget(index);
    insertWidget(index, m_view.destination(m_shown[depth], this));
    removeWidget(gone);
    gone->hide();
    gone->deleteLater();
    // When refreshStale() calls, `now` is this same entry and the record stays as it was; when
    // follow() calls, it takes the new day and look.
    m_builtFor[depth] = now;
    setCurrentIndex(count() - 1);
}

void SectionStack::refreshStale()
{
    for (std::size_t depth = 0; depth < m_shown.size(); ++depth) {
        // The check hangs on the content inside the frame, which findChild() reaches because it
        // searches all descendants. StaleCheck declares no Q_OBJECT, so the search is by name and
        // the type is settled by dynamic_cast. A page without a check is left alone.
        const auto* check = dynamic_cast<const StaleCheck*>(page(depth)->findChild<QObject*>(StaleCheck::name));
        if (check && check->stale())
            rebuildAt(depth, m_builtFor[depth]);
    }
}

// The stacks are made first, because render() looks each of them up with at() and setPages()
// already renders. The transfer and onboarding flows also exist before that first pass. The
// sidebar, the section widget and the sidebar's rows follow the one order of rootSections().
RootView::RootView(RootController& root, VeltraneUI::PageContext& context, QWidget* parent)
    : QWidget(parent),
      m_root(root),
      m_context(context),
      m_splitter(new QSplitter(Qt::Horizontal, this)),
      m_sidebar(new QListWidget),
      m_sections(new QStackedWidget),
      m_calendar(new CalendarSection(root, context))
{
    setObjectName("rootView");
    m_sidebar->setObjectName("sidebar");
    m_sidebar->setMinimumWidth(sidebarMinimumWidth);
    m_sidebar->setMaximumWidth(sidebarMaximumWidth);
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setIconSize({18, 18});
    m_sidebar->setSpacing(2);
    m_sidebar->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_sidebar->setTextElideMode(Qt::ElideRight);
    // Tab reaches the sections, and the arrow keys move between them; a click leaves the focus where it
    // was, so no focus frame stands around the section a mouse chose.
    m_sidebar->setFocusPolicy(Qt::TabFocus);
    m_sections->setObjectName("sections");
    for (const RootSection& section : rootSections()) {
        auto* row = new QListWidgetItem(m_sidebar);
        // The row carries its tab, so handlers find the section from the item and need not rely on
        // the row number.
        row->setData(Qt::UserRole, static_cast<int>(section.tab));
        row->setSizeHint({sidebarIdealWidth, 34});
        // Builders get no parent; adding the page to its stack gives it one. A section without a
        // page of its own yet starts with the coming page.
        QWidget* rootPage = section.rootPage(*this, nullptr);
        if (!rootPage)
            rootPage = comingPage(nullptr);
        auto* stack = new SectionStack(*this, section.tab, rootPage);
        stack->setObjectName(QStringLiteral("stack-%1").arg(static_cast<int>(section.tab)));
        m_stacks.emplace(section.tab, stack);
        m_sections->addWidget(stack);
    }
    // renderSchedule() hands this widget to updateSchedule, so it must always be the root the
    // schedule's stack holds now.
    m_scheduleRoot = m_stacks.at(RootTab::schedule)->widget(0);
    m_splitter->addWidget(m_sidebar);
    m_splitter->addWidget(m_sections);
    // Extra width goes to the sections when the window grows; the sidebar keeps its own.
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setCollapsible(0, false);
    m_splitter->setCollapsible(1, false);
    m_splitter->setSizes({sidebarIdealWidth, 1000});
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_splitter);

    // Choosing a row selects its section; an empty click keeps the section.
    connect(m_sidebar, &QListWidget::currentRowChanged, this, [this](int row) {
        // render() sets the current row itself while m_rendering is on. Without this test that
        // would come back as if the user had chosen the section.
        if (row < 0 || m_rendering)
            return;
        const auto tab = static_cast<RootTab>(m_sidebar->item(row)->data(Qt::UserRole).toInt());
        m_root.change([tab](RootState& s) { s.tab = tab; });
    });
    // The selection is the current row, never none: a click on empty space clears it, and an assistive
    // tool's action selects a row without making it current; either is settled once it is over.
    connect(m_sidebar->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] {
        // Waits until the event loop is free, when the click or action has finished with both
        // selection and current row. With row 2 current and row 4 selected, row 4 becomes current
        // and its section opens; with nothing selected, row 2 is selected again.
        QTimer::singleShot(0, this, [this] {
            const int current = m_sidebar->currentRow();
            const QList<QListWidgetItem*> chosen = m_sidebar->selectedItems();
            const auto other = std::ranges::find_if(chosen, [&](QListWidgetItem* item) { return m_sidebar->row(item) != current; });
            if (other != chosen.end())
                m_sidebar->setCurrentRow(m_sidebar->row(*other));
            else if (chosen.isEmpty() && current >= 0)
                m_sidebar->setCurrentRow(current);
        });
    });
    connect(&m_root, &RootController::stateChanged, this, &RootView::render);
    // The pages draw with the settings' policy: its language, region, theme and time zone.
    SettingsStore& settings = m_root.settings();
    // Sets the whole policy whichever setting changed. What follows from it is decided in the
    // context's follow handler below, which compares the look.
    const auto followSettings = [this] { m_context.setPolicy(m_root.settings().policy()); };
    for (auto signal : {&SettingsStore::languageChanged, &SettingsStore::regionCodeChanged, &SettingsStore::themeKeyChanged,
                        &SettingsStore::prefsChanged})
        connect(&settings, signal, this, followSettings);
    // The month and week grids keep preferences of their own beside the policy, so this signal has
    // two handlers.
    connect(&settings, &SettingsStore::prefsChanged, this, [this] {
        m_calendar->monthView().setPreferences(m_root.settings().prefs());
        m_calendar->weekView().setPreferences(m_root.settings().prefs());
    });
    for (auto signal : {&SettingsStore::didFinishOnboardingChanged, &SettingsStore::onlineServiceChanged})
        connect(&settings, signal, this, &RootView::render);
    // Called once by hand, so the context has the saved settings before the first render and not
    // only after the first change.
    followSettings();
    m_transfer = new TransferFlow(m_root, m_context, *this, this);
    m_onboarding = new OnboardingFlow(m_root, m_context, *this, this);
    // With no builders yet, this still installs the day pane's builder and makes the first full
    // pass; a later call with real builders replaces it all.
    setPages({});
    connect(&m_root.cities(), &CityStore::citiesChanged, this, &RootView::storesChanged);
    connect(&m_root.events(), &EventStore::eventsChanged, this, &RootView::storesChanged);
    // render() reads this flag to allow or refuse new events, so the commands are announced as
    // changed too.
    connect(&m_root.events(), &EventStore::loadFailedChanged, this, [this] {
        storesChanged();
        emit commandActionsChanged();
    });
    connect(&m_root.reminders(), &ReminderStore::rulesChanged, this, &RootView::storesChanged);
    connect(&m_root.reminders(), &ReminderStore::loadFailedChanged, this, &RootView::storesChanged);
    // At midnight the pages count from the new today in the same pass as the grid turns, on the
    // marks' same reading: the Events list and Pick a Day never lag behind it, nor run ahead of it.
    m_today = m_calendar->today();
    // The timer also reports changes within a day; only a new date goes on. m_today is set before
    // the refresh, so a further signal for the same date stops at the comparison.
    connect(&m_calendar->nowMarks(), &VeltraneUI::NowMarksTimer::nowChanged, this, [this] {
        const VeltraneUI::CivilDate today = m_calendar->today();
        if (today == m_today)
            return;
        m_today = today;
        storesChanged();
    });
    m_context.follow(this, [this] {
        setPalette(m_context.palette());
        setAutoFillBackground(true);
        const VeltraneUI::Language language = m_context.language();
        const QColor tint = m_context.color(m_context.theme().accent());
        // Titles and symbols are written into the existing rows, so the current row and the
        // selection are untouched by a change of language or theme.
        for (int row = 0; row < m_sidebar->count(); ++row) {
            QListWidgetItem* item = m_sidebar->item(row);
            const auto tab = static_cast<RootTab>(item->data(Qt::UserRole).toInt());
            const RootSection& section = rootSection(tab);
            item->setText(VeltraneUI::qText(section.title(language)));
            item->setIcon(VeltraneUI::SymbolIcons::tintedIcon(section.symbol, tint));
        }
        m_sidebar->setFont(m_context.font(VeltraneUI::DesignTokens::TypeRole::body));
        // The chosen section on a pale wash of the accent, so its symbol keeps its colour.
        QColor wash = tint;
        wash.setAlphaF(0.16F);
        // HexArgb writes the alpha into the colour's name; the plain name would lose it and paint
        // the row in the solid accent. The text colour is given for selected rows too, so
        // selection changes only the background.
        m_sidebar->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"
                                                "QListWidget::item { padding: 4px 6px; border-radius: 6px; color: %2; }"
                                                "QListWidget::item:selected { background: %1; color: %2; }")
                                     .arg(wash.name(QColor::HexArgb), m_context.palette().color(QPalette::WindowText).name()));
        // A policy set again with the same look (a clock or zone change, a preference) builds nothing again.
        const Look look{.language = language,
                        .region = m_context.policy().productRegion(),
                        .theme = m_context.theme(),
                        .appearance = m_context.appearance(),
                        .typeSize = m_context.typeSize(),
                        .palette = m_context.palette()};
        // The generation must go up before render(), as follow() compares it with the one each
        // page was built for. Clearing m_scheduleTakesContent makes the schedule a new page,
        // because an update in place would leave the old look on it. If only the time zone
        // changed, this block is skipped and render() alone runs.
        if (m_look != look) {
            m_look = look;
            ++m_lookGeneration;
            m_scheduleShown.reset();
            m_scheduleTakesContent = false;
            rebuildRootPages(false);
        }
        render();
        emit commandActionsChanged();
    });
}

RootView::~RootView()
{
    // The sheets are children of the window; they go with the view.
    delete m_jumpSheet;
    delete m_cityPickerSheet;
    delete m_eventEditor;
    delete m_reminderEditor;
}

void RootView::setPages(RootPages pages)
{
    m_pages = std::move(pages);
    // The builder reads m_pages when it runs and not now. No day means no pane; a missing dayPane,
    // or one that returns null, falls back to the plain pane.
    m_calendar->setDayPaneBuilder([this](const std::optional<CalendarCore::Almanac::Day>& day, QWidget* parent) -> QWidget* {
        if (!day)
            return nullptr;
        if (m_pages.dayPane) {
            if (QWidget* pane = m_pages.dayPane(day, parent))
                return pane;
        }
        return plainDayPane(*this, *day, parent);
    });
    // The roots come first and the generation after them: render() then finds every pushed page
    // built for an older generation and builds it with the new builders.
    rebuildRootPages(true);
    ++m_lookGeneration;   // new builders: every page is built again
    m_scheduleShown.reset();
    m_scheduleTakesContent = false;
    render();
    emit commandActionsChanged();
}

// The order matters. render() first brings paths and days up to date, so pages that are leaving
// are gone; then the signal lets open pages take new data in place; last, pages that cannot do so
// are asked whether they are stale. Forgetting m_scheduleShown makes a visible schedule take its
// content again even when it compares equal.
void RootView::storesChanged()
{
    m_scheduleShown.reset();
    render();
    emit shownDataChanged();
    for (const auto& [tab, stack] : m_stacks)
        stack->refreshStale();
}

void RootView::rebuildWhenStale(QWidget* page, std::function<bool()> stale)
{
    // No pointer is kept, as the page owns the check. Without such a check, refreshStale() passes
    // the page by.
    new StaleCheck(std::move(stale), page);
}

// Tells follow() which pages depend on the pane's day. destination() offers the day to every page
// builder, but a page that uses it and is not named here would go on showing the day it was built
// for. Terms count as well, since their explanation is worked out for that day.
bool RootView::isAboutDay(const Push& push)
{
    if (std::holds_alternative<Push::Term>(push.destination))
        return true;
    const auto* page = std::get_if<Push::Page>(&push.destination);
    return page
           && (*page == Push::Page::day || *page == Push::Page::sunTimes || *page == Push::Page::moonPhases
               || *page == Push::Page::fullSpirits);
}

void RootView::rebuildRootPages(bool pagesChanged)
{
    for (const RootSection& section : rootSections()) {
        // The argument picks which of the section's two flags is asked. A section with that flag
        // off keeps its root, and so does one whose builder returns null.
        if (!(pagesChanged ? section.rebuiltWithPages : section.rebuiltWithLook))
            continue;
        if (QWidget* page = section.rootPage(*this, nullptr))
            m_stacks.at(section.tab)->setRoot(page);
    }
    // A new More page comes without the feature tour's entry.
    if (m_onboarding)
        m_onboarding->addTourEntry();
}

void RootView::pagesChanged()
{
    // The settings index and the online pages follow this signal in place; the user's page stays.
    emit shownDataChanged();
    // Unlike setPages(), this leaves the generation alone, so only pages whose check reports stale
    // are built again.
    for (const auto& [tab, stack] : m_stacks)
        stack->refreshStale();
}

SectionStack& RootView::stack(RootTab tab) const
{
    // at() relies on the constructor having made a stack for each section in the table; a tab
    // without a row there would throw.
    return *m_stacks.at(tab);
}

// Starts from the controller's actions and changes only what depends on this view: whether an
// editor can be shown, and where Today lands.
VeltraneCommandActions RootView::commandActions() const
{
    VeltraneCommandActions actions = m_root.commandActions();
    // Nothing could show a new event.
    if (!m_pages.eventEditor)
        actions.newEvent = nullptr;
    // An action that is null stays null, so a Today command the controller withholds is not
    // brought back here.
    if (actions.today) {
        // Today always lands on the calendar's root, whichever page was showing.
        actions.today = [guard = QPointer<RootController>(&m_root)] {
            if (!guard)
                return;
            // Section and path change together, so the pushed pages are gone before showToday()
            // runs.
            guard->change([](RootState& s) {
                s.tab = RootTab::calendar;
                s.paths[RootTab::calendar].clear();
            });
            guard->showToday();
        };
    }
    return actions;
}

// The one place where state becomes widgets. It can run at any time and as often as wanted,
// because each step compares what is shown with what is asked for and acts only on a difference.
void RootView::render()
{
    // Setting rows and pages can raise signals that lead back here; the outer pass is already at
    // work, so the inner one returns.
    if (m_rendering)
        return;
    m_rendering = true;
    const RootState& s = m_root.state();
    const auto sections = rootSections();
    // One number serves for both the sidebar row and the section widget, as both were filled from
    // rootSections() in the same order.
    const auto tabIndex = static_cast<int>(std::ranges::find(sections, s.tab, &RootSection::tab) - sections.begin());
    if (m_sidebar->currentRow() != tabIndex)
        m_sidebar->setCurrentRow(tabIndex);
    m_sections->setCurrentIndex(tabIndex);
    const SectionStack::BuiltFor now{.day = CalendarSection::paneDay(m_root), .look = m_lookGeneration};
    // Hidden sections follow too, so a section is already up to date when the user turns to it.
    for (const RootSection& section : sections)
        m_stacks.at(section.tab)->follow(pathOf(s, section.tab), now);
    m_calendar->setNewEventEnabled(m_pages.eventEditor && !m_root.events().loadFailed());
    m_calendar->render();
    renderSchedule();
    refreshReminderPages();
    // Off before the sheets and questions, so a state change made while they are put up renders
    // again and is not turned away at the top.
    m_rendering = false;
    renderSheets();
    renderEditors();
    renderDiscardQuestion();
    renderNotice();
    const bool modal = m_root.isAnySheetOpen();
    // The commands are announced only when the first sheet opens or the last one closes, not at
    // each render in between.
    if (modal != m_lastModal) {
        m_lastModal = modal;
        emit commandActionsChanged();
    }
}

void RootView::refreshReminderPages()
{
    // The entries turn null once their pages are deleted, so closed lists drop out here and need
    // not sign off.
    std::erase_if(m_reminderPages, [](const QPointer<VeltraneUI::ReminderListView>& page) { return page.isNull(); });
    if (m_reminderPages.empty())
        return;
    // Worked out once for all open lists, and not at all when none is open.
    const ReminderListContent content = m_root.reminderListContent(m_root.todayCivilDate());
    const VeltraneUI::ReminderListView::Content now{.rows = content.rows,
                                                    .didTrim = content.didTrim,
                                                    .notificationsDenied = content.notificationsDenied,
                                                    .loadFailed = content.loadFailed};
    for (VeltraneUI::ReminderListView* page : m_reminderPages) {
        const VeltraneUI::ReminderListView::Content& shown = page->content();
        if (shown.rows != now.rows || shown.didTrim != now.didTrim || shown.notificationsDenied != now.notificationsDenied
            || shown.loadFailed != now.loadFailed)
            page->setContent(now);
    }
}

// Puts the Back bar over a page. `content` comes without a parent and belongs to the frame from
// here on, so taking the frame off the stack deletes both.
QWidget* RootView::framedPage(QWidget* content, QWidget* parent)
{
    auto* frame = new VeltraneUI::PageView(m_context, parent);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* bar = new QHBoxLayout;
    bar->setContentsMargins(static_cast<int>(VeltraneUI::Spacing::sm), static_cast<int>(VeltraneUI::Spacing::sm),
                            static_cast<int>(VeltraneUI::Spacing::sm), 0);
    auto* back = new QToolButton(frame);
    back->setObjectName("back");
    back->setAutoRaise(true);
    back->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    back->setIcon(VeltraneUI::SymbolIcons::tintedIcon("chevron.left", m_context.color(m_context.theme().accent())));
    back->setText(VeltraneUI::qText(RootTexts::backText(m_context.language())));
    // Every pushed page has such a button with the same key. Qt gives a shortcut only to a visible
    // widget, and just one page is visible, so they do not compete.
    back->setShortcut(QKeySequence::Back);
    // The button removes nothing itself: the pop changes the state, and follow() takes the page
    // off.
    connect(back, &QToolButton::clicked, this, [this] { m_root.popPush(); });
    bar->addWidget(back);
    bar->addStretch(1);
    layout->addLayout(bar);
    content->setParent(frame);
    layout->addWidget(content, 1);
    return frame;
}

QWidget* RootView::comingPage(QWidget* parent)
{
    const VeltraneUI::Language language = m_context.language();
    auto* page = new VeltraneUI::PageView(m_context, parent);
    page->setObjectName("comingPage");
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(new VeltraneUI::UnavailableNoticeView(m_context, VeltraneUI::qText(RootTexts::comingTitle(language)),
                                                            "info.circle", VeltraneUI::qText(RootTexts::comingDetail(language))));
    return page;
}

// Makes the page for one entry of a path. The host's builder comes first, then a built-in page,
// then the coming page; the result is framed, except for a term that leaves at once. It is called
// from within follow(), so it must not change the path directly.
QWidget* RootView::destination(const Push& push, QWidget* parent)
{
    const VeltraneUI::Language language = m_context.language();
    // Pages opened from the day pane speak of the day it shows.
    const VeltraneUI::CivilDate day = CalendarSection::paneDay(m_root).value_or(VeltraneUI::CivilDate{2026, 1, 1});
    QWidget* content = nullptr;
    if (const auto* page = std::get_if<Push::Page>(&push.destination)) {
        // Reminders take a route of their own because an open list must be entered for later
        // updates; the general table is asked only when that route is not there.
        if (*page == Push::Page::reminders && m_pages.reminders)
            content = remindersPage();
        else if (const auto built = m_pages.pages.find(*page); built != m_pages.pages.end() && built->second)
            content = built->second(day, nullptr);
        else if (*page == Push::Page::fullSpirits) {
            auto* spirits = new VeltraneUI::FullSpiritsPage(m_context, day.year, day.month, day.day);
            connect(spirits, &VeltraneUI::FullSpiritsPage::sourcesRequested, this,
                    [this] { m_root.push(Push::settings("sources")); });
            content = spirits;
        } else if (*page == Push::Page::day) {
            std::optional<CalendarCore::Almanac::Day> almanac;
            // Almanac::day() throws for a day it cannot work out. That ends as "no almanac", and
            // the coming page is shown instead of the error leaving through render().
            try {
                almanac = CalendarCore::Almanac::day(day, CalendarCore::PostingRules::TriggerKey::semantic);
            } catch (const CalendarCore::CalendarCoreError&) {
                almanac.reset();
            }
            if (almanac && m_pages.dayPane)
                content = m_pages.dayPane(almanac, nullptr);
            if (!content && almanac)
                content = plainDayPane(*this, *almanac, nullptr);
        }
    } else if (const auto* term = std::get_if<Push::Term>(&push.destination)) {
        std::optional<VeltraneUI::AlmanacRuleChain::Entry> entry;
        try {
            entry = VeltraneUI::AlmanacRuleChain::entry(term->key, static_cast<int>(day.year), static_cast<int>(day.month),
                                                        static_cast<int>(day.day), m_context.policy());
        } catch (const CalendarCore::CalendarCoreError&) {
            entry.reset();
        }
        if (!entry) {
            // Nothing to explain: the page leaves at once, and the user stays where they were.
            QTimer::singleShot(0, &m_root, [guard = QPointer<RootController>(&m_root), push] {
                if (!guard)
                    return;
                const auto& paths = guard->state().paths;
                const auto found = paths.find(guard->state().tab);
                if (found != paths.end() && !found->second.empty() && found->second.back() == push)
                    guard->popPush();
            });
            // Holds the place for that moment, so the stack keeps one widget for each entry of the
            // path. It goes without a frame and a Back button.
            auto* empty = new QWidget(parent);
            empty->setObjectName("leaving");
            return empty;
        }
        auto* detail = new VeltraneUI::YongshiDetailPage(m_context, std::move(*entry));
        // The sources take the term's place in the path: from [day, term] it becomes [day,
        // sources], and Back then leads to the day, not to the term.
        connect(detail, &VeltraneUI::YongshiDetailPage::sourcesRequested, this,
                [this] { m_root.replaceTopPush(Push::settings("sources")); });
        content = detail;
    } else if (const auto* settings = std::get_if<Push::Settings>(&push.destination)) {
        // A builder for this one destination wins over the general settings builder.
        if (const auto built = m_pages.settingsPages.find(settings->destination);
            built != m_pages.settingsPages.end() && built->second)
            content = built->second(nullptr);
        else if (m_pages.settings)
            content = m_pages.settings(settings->destination, nullptr);
    } else if (const auto* message = std::get_if<Push::InboxMessage>(&push.destination)) {
        if (m_pages.inboxMessage)
            content = m_pages.inboxMessage(message->id, nullptr);
    } else if (const auto* event = std::get_if<Push::EventDetail>(&push.destination)) {
        // Looks the event up afresh by its id each time and returns a copy, or nothing when the
        // event or the controller is gone. The page's stale check uses it long after this call.
        const auto shownEvent = [root = QPointer<RootController>(&m_root), id = event->id]() -> std::optional<VeltraneUI::EventItem> {
            if (!root)
                return std::nullopt;
            const std::vector<VeltraneUI::EventItem> events = root->shownEvents();
            const auto found = std::ranges::find_if(events, [&](const VeltraneUI::EventItem& item) { return item.id == id; });
            return found == events.end() ? std::nullopt : std::optional<VeltraneUI::EventItem>(*found);
        };
        const std::optional<VeltraneUI::EventItem> shown = shownEvent();
        if (!shown)
            content = new VeltraneUI::UnavailableNoticeView(m_context, VeltraneUI::qText(VeltraneUI::ScheduleCopy::eventGone(language)),
                                                            "calendar.badge.exclamationmark");
        else if (m_pages.eventDetail)
            content = eventDetailPage(*event);
        // The page shows one event as it was built: only a change of that event builds it again.
        if (content)
            rebuildWhenStale(content, [shownEvent, shown] { return shownEvent() != shown; });
    }
    if (!content)
        content = comingPage(nullptr);
    return framedPage(content, parent);
}

void RootView::renderSheets()
{
    const RootState& s = m_root.state();
    // State and pointer are read as a pair: a flag without a sheet opens one, a sheet without its
    // flag closes it, and when both agree nothing happens. Repeated renders thus never open a
    // second sheet.
    if (s.showJump && !m_jumpSheet) {
        m_jumpSheet = new VeltraneUI::JumpSheet(m_context, s.date, m_root.todayCivilDate(), window());
        m_jumpSheet->setObjectName("jumpSheet");
        connect(m_jumpSheet, &VeltraneUI::JumpSheet::cancelRequested, this,
                [this] { m_root.change([](RootState& st) { st.showJump = false; }); });
        connect(m_jumpSheet, &VeltraneUI::JumpSheet::jumpRequested, this, [this](int year, int month, int day) {
            // The jump lands while the sheet is still up; the flag falls afterwards, and the
            // render that follows closes the sheet.
            m_root.landJump(year, month, day);
            m_root.change([](RootState& st) { st.showJump = false; });
        });
        m_jumpSheet->show();
    } else if (!s.showJump && m_jumpSheet) {
        // The member is cleared before the sheet is touched, so a render set off meanwhile does
        // not meet a sheet that is on its way out.
        VeltraneUI::JumpSheet* sheet = std::exchange(m_jumpSheet, nullptr);
        sheet->hide();
        sheet->deleteLater();
    }

    // Covers both a picker no longer wanted and one open in another mode. In the second case the
    // old sheet goes here and the block below opens the new one in the same pass.
    if (m_cityPickerSheet && m_cityPickerMode != s.cityPicker) {
        QDialog* sheet = std::exchange(m_cityPickerSheet, nullptr);
        m_cityPickerMode.reset();
        // Disconnected first, so a finished() from the old sheet cannot clear a state that may
        // already ask for the next picker.
        sheet->disconnect(this);
        sheet->hide();
        sheet->deleteLater();
    }
    if (s.cityPicker && !m_cityPickerSheet) {
        QDialog* sheet = m_pages.cityPicker ? m_pages.cityPicker(*s.cityPicker, window()) : nullptr;
        if (!sheet) {
            // Nothing can show the picker: the state must not keep the menu withdrawn.
            QTimer::singleShot(0, &m_root, [guard = QPointer<RootController>(&m_root)] {
                if (guard)
                    guard->change([](RootState& st) { st.cityPicker.reset(); });
            });
            return;
        }
        m_cityPickerSheet = sheet;
        m_cityPickerMode = s.cityPicker;
        sheet->setObjectName("cityPickerSheet");
        connect(sheet, &QDialog::finished, this, [this] { m_root.change([](RootState& st) { st.cityPicker.reset(); }); });
        sheet->show();
    }
    if (m_transfer)
        m_transfer->render();
}

// Keeps one message box equal to an optional text: opened when a text appears, rewritten when it
// changes, closed when it goes. `box` must be a member of the view, because the handler below
// keeps the reference to it after this call has returned.
void RootView::followNotice(QMessageBox*& box, const std::optional<std::string>& text, const char* name,
                            std::function<void(RootState&)> dismiss)
{
    if (text && !box) {
        box = new QMessageBox(window());
        box->setObjectName(name);
        box->setIcon(QMessageBox::NoIcon);
        // Plain text, so nothing in the message is taken for markup.
        box->setTextFormat(Qt::PlainText);
        box->setText(VeltraneUI::qText(*text));
        QPushButton* ok = box->addButton(VeltraneUI::qText(RootTexts::okText(m_context.language())), QMessageBox::AcceptRole);
        ok->setObjectName("ok");
        connect(box, &QMessageBox::finished, this, [this, &box, dismiss = std::move(dismiss)] {
            // The member is emptied before the state changes: change() can render at once, and
            // that pass must find no box rather than the one now closing.
            if (QMessageBox* shown = std::exchange(box, nullptr))
                shown->deleteLater();
            m_root.change(dismiss);
        });
        // open() returns at once and the answer arrives by signal, so render() is not held up.
        box->open();
    } else if (text && box) {
        box->setText(VeltraneUI::qText(*text));
    } else if (!text && box) {
        QMessageBox* shown = std::exchange(box, nullptr);
        // The state has already dropped the text, so the box must not report a dismissal of its
        // own.
        shown->disconnect(this);
        shown->hide();
        shown->deleteLater();
    }
}

void RootView::renderNotice()
{
    // Each notice has its own box and its own piece of state, so several can be up together and
    // closing one leaves the others.
    const RootState& s = m_root.state();
    followNotice(m_notice, s.calendarNotice, "calendarNotice", [](RootState& st) { st.calendarNotice.reset(); });
    // A reminder was saved while the desktop refuses notifications.
    const auto silent = s.savedButSilent ? std::optional<std::string>(VeltraneUI::ReminderCopy::savedButSilent(m_context.language()))
                                         : std::nullopt;
    followNotice(m_silentNotice, silent, "savedButSilentNotice", [](RootState& st) { st.savedButSilent = false; });
    // Deleting an event could not be written; the event is as it was.
    const auto writeFailed = s.eventWriteFailed ? std::optional<std::string>(AppCopy::eventWriteFailed(m_context.language()))
                                                : std::nullopt;
    followNotice(m_writeFailedNotice, writeFailed, "eventWriteFailedNotice",
                 [](RootState& st) { st.eventWriteFailed = false; });
}

SchedulePageArguments RootView::schedulePageArguments(ScheduleContent content)
{
    // Each action acts on the controller as it is when the user acts.
    const QPointer<RootController> root(&m_root);
    const QPointer<RootView> view(this);
    ScheduleActions actions{
        .onSelect = [root](const std::string& rowID) { if (root) root->selectScheduleRow(rowID); },
        .onEdit = [root](const std::string& rowID) { if (root) root->editScheduleRow(rowID); },
        .onDelete = [root](const std::string& rowID, const VeltraneUI::EventDeletion& deletion) {
            if (root)
                root->deleteScheduleRow(rowID, deletion);
        },
        .onNewEvent = [root, view] {
            // Tested at the moment of the click, as the builders or the result of loading may have
            // changed since the page was built.
            if (root && view && view->m_pages.eventEditor && !root->events().loadFailed())
                root->newEventForToday();
        },
        .onLongPressPlus = [root] { if (root) root->newReminderDraft(); },
        .onReminders = [root] { if (root) root->push(Push::page(Push::Page::reminders)); },
        .onImportCalendar = [root] { if (root) root->push(Push::page(Push::Page::calendarAccess)); },
        .onDismissImportCard = [root] { if (root) root->change([](RootState& s) { s.importCardDismissed = true; }); },
        .onSearch = [root] { if (root) root->push(Push::page(Push::Page::search)); },
        .onFilter = [root](ScheduleFilter filter) { if (root) root->change([filter](RootState& s) { s.scheduleFilter = filter; }); },
    };
    return {.content = std::move(content), .policy = m_context.policy(), .actions = std::move(actions)};
}

QWidget* RootView::schedulePage(QWidget* parent)
{
    // Needs the content that renderSchedule() stores just before it asks for the page. Without it
    // the answer is null, which leaves the page in the section as it is.
    if (!m_pages.schedule || !m_scheduleShown)
        return nullptr;
    return m_pages.schedule(schedulePageArguments(*m_scheduleShown), parent);
}

// Chooses between three ways: equal content does nothing, new content is offered to the open page,
// and a page that cannot take it is replaced. After a deleted row the list normally updates in
// place; after a new language m_scheduleTakesContent is false and a new page is built.
void RootView::renderSchedule()
{
    // Built when the section shows, from the stores as they are then.
    if (!m_pages.schedule || m_root.state().tab != RootTab::schedule)
        return;
    ScheduleContent content = m_root.scheduleContent(m_calendar->today());
    if (m_scheduleShown == content)
        return;
    // The list the user is on takes the new content in place: an open question on it stays.
    const bool taken = m_scheduleTakesContent && m_pages.updateSchedule
                       && m_pages.updateSchedule(m_scheduleRoot, schedulePageArguments(content));
    // Stored before the page is built, because schedulePage() reads the content from this member.
    m_scheduleShown = std::move(content);
    if (taken)
        return;
    QWidget* page = rootSection(RootTab::schedule).rootPage(*this, nullptr);
    if (!page)
        page = comingPage(nullptr);
    // Pointer and flag are set along with the new root, so the next update goes to this page and
    // not to the one being deleted.
    m_scheduleRoot = page;
    m_scheduleTakesContent = true;
    m_stacks.at(RootTab::schedule)->setRoot(page);
}

// Calls m_pages.reminders without testing it; destination() comes here only when it is set.
QWidget* RootView::remindersPage()
{
    QWidget* page = m_pages.reminders(remindersPageArguments(), nullptr);
    if (page)
        connect(this, &RootView::shownDataChanged, page, [this, page] {
            if (m_pages.updateReminders)
                m_pages.updateReminders(page, remindersPageArguments());
        });
    // A new answer on notifications reaches an open list through a render, not a store change.
    if (auto* list = qobject_cast<VeltraneUI::ReminderListView*>(page))
        m_reminderPages.emplace_back(list);
    return page;
}

ReminderPageArguments RootView::remindersPageArguments()
{
    // Read once, so the rows and the day they are counted from cannot fall on two sides of
    // midnight.
    const VeltraneUI::CivilDate today = m_root.todayCivilDate();
    const QPointer<RootController> root(&m_root);
    const QPointer<RootView> view(this);
    return {.content = m_root.reminderListContent(today),
         .policy = m_context.policy(),
         .today = today,
         .onAdd = [root] { if (root) root->newReminderDraft(); },
         .onSelect = [root](const QUuid& id) { if (root) root->openAgendaReminder(id); },
         .onDelete = [root](const QUuid& id) { if (root) root->deleteReminder(id); },
         .onOpenSettings = [root, view] {
             // The host's own way to the settings wins. Only without it is the controller asked to
             // allow notifications again, and the view may be gone when that answer comes, so it
             // is checked once more.
             if (view && view->m_pages.openSystemSettings) {
                 view->m_pages.openSystemSettings();
                 return;
             }
             if (root)
                 root->allowNotificationsAgain([view] {
                     if (view)
                         view->storesChanged();   // the rows' silent marks follow the answer
                 });
         }};
}

// destination() has made sure that the builder is set. The event is searched for by id and handed
// over as it is now; null lets the caller fall back to the coming page.
QWidget* RootView::eventDetailPage(const Push::EventDetail& detail)
{
    const std::vector<VeltraneUI::EventItem> events = m_root.shownEvents();
    const auto found = std::ranges::find_if(events, [&](const VeltraneUI::EventItem& item) { return item.id == detail.id; });
    if (found == events.end())
        return nullptr;
    const QPointer<RootController> root(&m_root);
    return m_pages.eventDetail({.event = *found,
                                .occurrence = detail.occurrence,
                                .policy = m_context.policy(),
                                .onEdit = [root, id = detail.id, day = detail.occurrence] { if (root) root->editEvent(id, day); },
                                .onDelete = [root, id = detail.id](const VeltraneUI::EventDeletion& deletion) {
                                    if (root)
                                        root->deleteEventAndGoBack(id, deletion);
                                }},
                               nullptr);
}

namespace {

// Closes a sheet the root view put up, without it reporting back.
void dropSheet(QDialog*& sheet, QObject* listener)
{
    // The caller's pointer is emptied and the listener disconnected before hiding, so the sheet's
    // end is not taken for a cancel by the user.
    if (QDialog* gone = std::exchange(sheet, nullptr)) {
        gone->disconnect(listener);
        gone->hide();
        gone->deleteLater();
    }
}

// The sheet of an editor while its state holds a value, built once per edited id; Escape or the
// window's close button count as a cancel. A sheet the builder cannot make lets the state close
// again, so that the menu is not left withdrawn.
template <class Value, class Arguments>
void followEditor(QWidget* owner, RootController& root, QDialog*& sheet, std::optional<QUuid>& builtFor,
                  const std::optional<Value>& editing, const std::function<QDialog*(const Arguments&, QWidget*)>& builder,
                  const std::function<Arguments(const Value&)>& arguments, const char* name)
{
    const std::optional<QUuid> wanted = editing ? std::optional<QUuid>(editing->id) : std::nullopt;
    // Compared by id, not by value: the sheet stays, with what was typed, while the same item is
    // edited. When the state goes from item A to item B, A's sheet is dropped and B's is built in
    // this same call.
    if (sheet && builtFor != wanted) {
        dropSheet(sheet, owner);
        builtFor.reset();
    }
    if (!editing || sheet)
        return;
    QDialog* built = builder ? builder(arguments(*editing), owner->window()) : nullptr;
    const QPointer<RootController> guard(&root);
    if (!built) {
        // Put off until render() has finished, as closing the state changes it and starts another
        // pass.
        QTimer::singleShot(0, &root, [guard] {
            if (guard)
                guard->cancelEventEditing();
        });
        return;
    }
    // Recorded before show(), so a render set off by showing the sheet finds it and builds no
    // second one.
    sheet = built;
    builtFor = wanted;
    built->setObjectName(name);
    built->setWindowModality(Qt::WindowModal);
    QObject::connect(built, &QDialog::finished, owner, [guard] {
        if (guard)
            guard->cancelEventEditing();
    });
    built->show();
}

} // namespace

// Both editors share followEditor(), each with its own sheet pointer and id. The template types
// are spelled out because they cannot be deduced from the lambdas passed as std::function.
void RootView::renderEditors()
{
    const RootState& s = m_root.state();
    const QPointer<RootController> root(&m_root);
    const auto unsavedReport = [root](bool unsaved) {
        if (root)
            root->setEditorHasUnsavedChanges(unsaved);
    };
    followEditor<VeltraneUI::EventItem, EventEditorSheetArguments>(
        this, m_root, m_eventEditor, m_eventEditorFor, s.editingEvent, m_pages.eventEditor,
        [&](const VeltraneUI::EventItem& event) -> EventEditorSheetArguments {
            // The outer lambda runs within this call and may use references. The handlers inside
            // it live as long as the sheet, so they hold guarded pointers by value.
            return {.editor = m_root.eventEditorArguments(event),
                    .onSave = [root, view = QPointer<RootView>(this)](const VeltraneUI::EventItem& saved,
                                                                       VeltraneUI::SaveDone done) {
                        if (!root) {
                            // `done` is answered even without a controller, so the sheet is not
                            // left waiting for its save.
                            done(VeltraneUI::SaveOutcome::failed);
                            return;
                        }
                        // A day here means that the save must first be told which occurrences it
                        // is for. `done` then goes with the question, which takes over the duty to
                        // answer it.
                        if (const auto day = root->editScopeDay(saved); day && view) {
                            // The sheet stays up, unchanged, while the question is open.
                            view->askEditScope(saved, *day, std::move(done));
                            return;
                        }
                        root->saveEditedEvent(saved, std::move(done));
                    },
                    .onCancel = [root] { if (root) root->cancelEventEditing(); },
                    .onLunarRecurrence = [root] { if (root) root->switchToLunarReminder(); },
                    .onUnsavedChanges = unsavedReport};
        },
        "eventEditorSheet");
    followEditor<VeltraneUI::ReminderRule, ReminderEditorSheetArguments>(
        this, m_root, m_reminderEditor, m_reminderEditorFor, s.editing, m_pages.reminderEditor,
        [&](const VeltraneUI::ReminderRule& rule) -> ReminderEditorSheetArguments {
            return {.editor = m_root.reminderEditorArguments(rule),
                    .onSave = [root](const VeltraneUI::ReminderRule& saved, VeltraneUI::SaveDone done) {
                        if (root)
                            root->saveReminder(saved, std::move(done));
                        else
                            done(VeltraneUI::SaveOutcome::failed);
                    },
                    .onCancel = [root] { if (root) root->cancelReminderEditing(); },
                    .onUnsavedChanges = unsavedReport};
        },
        "reminderEditorSheet");
}

void RootView::askEditScope(const VeltraneUI::EventItem& edited, const VeltraneUI::CivilDate& day,
                            VeltraneUI::SaveDone done)
{
    // Answered once: by the save a choice starts, or as kept when the box closes without one.
    auto pending = std::make_shared<VeltraneUI::SaveDone>(std::move(done));
    const auto answer = [pending](VeltraneUI::SaveOutcome outcome) {
        if (const VeltraneUI::SaveDone once = std::exchange(*pending, {}))
            once(outcome);
    };
    const VeltraneUI::Language language = m_context.language();
    delete std::exchange(m_scopeQuestion, nullptr);
    // Placed over the editor when one is up, as the editor is window-modal and a question beneath
    // it could not be reached.
    auto* box = new QMessageBox(m_eventEditor ? static_cast<QWidget*>(m_eventEditor) : window());
    m_scopeQuestion = box;
    box->setObjectName("editScopeQuestion");
    box->setIcon(QMessageBox::NoIcon);
    box->setTextFormat(Qt::PlainText);
    box->setText(VeltraneUI::qText(AppCopy::editScopeQuestion(language)));
    box->setWindowTitle(box->text());
    struct Scope {
        const char* name;
        std::string_view title;
        std::optional<VeltraneUI::EventDeletion> choice;
    };
    // The choice decides the button's role: three rows save with their scope, and the one without
    // a choice is Cancel, which also stands for Escape.
    for (const Scope& scope : {Scope{"thisOnly", AppCopy::saveThisOnly(language), VeltraneUI::EventDeletion::onlyThis(day)},
                               Scope{"thisAndFollowing", AppCopy::saveThisAndFollowing(language),
                                     VeltraneUI::EventDeletion::thisAndFollowing(day)},
                               Scope{"all", AppCopy::saveAll(language), VeltraneUI::EventDeletion::all()},
                               Scope{"cancel", AppCopy::cancel(language), std::nullopt}}) {
        QPushButton* button = box->addButton(VeltraneUI::qText(scope.title),
                                             scope.choice ? QMessageBox::AcceptRole : QMessageBox::RejectRole);
        button->setObjectName(scope.name);
        if (!scope.choice) {
            box->setEscapeButton(button);
            continue;
        }
        // The event and the choice are copied, because the box and its list of scopes can be gone
        // before the save reports back. Taking `done` out of `pending` ties the answer to this
        // save.
        connect(button, &QPushButton::clicked, this, [this, edited, choice = *scope.choice, pending] {
            m_root.saveEditedEvent(edited, choice,
                                   [view = QPointer<RootView>(this), done = std::exchange(*pending, {})](
                                       VeltraneUI::SaveOutcome outcome) {
                                       // A save that did not succeed is told as a notice in the
                                       // state, and the editor hears "kept" instead of the
                                       // failure. When the view is gone there is no window for the
                                       // notice, and the outcome passes on as it came.
                                       if (outcome != VeltraneUI::SaveOutcome::saved && view) {
                                           // Said over the window: the answer was given to the question.
                                           const VeltraneUI::Language language = view->m_context.language();
                                           view->m_root.change([&](RootState& s) {
                                               s.calendarNotice = std::string(
                                                   outcome == VeltraneUI::SaveOutcome::gone
                                                       ? VeltraneUI::ScheduleCopy::eventGone(language)
                                                       : VeltraneUI::ScheduleCopy::saveFailed(language));
                                           });
                                           outcome = VeltraneUI::SaveOutcome::kept;
                                       }
                                       if (done)
                                           done(outcome);
                                   });
        });
    }
    connect(box, &QMessageBox::finished, this, [this, box, answer] {
        // A newer question may already be in the member; only this box's own pointer is cleared.
        if (m_scopeQuestion == box)
            m_scopeQuestion = nullptr;
        // A choice answers through its save, which may be told of after the box has closed.
        QAbstractButton* clicked = box->clickedButton();
        // The box can finish before the clicked handler of its button has run. Answering "kept"
        // for a choice would then use up `done`, and the save would have nobody left to tell.
        if (!clicked || box->buttonRole(clicked) != QMessageBox::AcceptRole)
            answer(VeltraneUI::SaveOutcome::kept);
        box->deleteLater();
    });
    box->setWindowModality(Qt::WindowModal);
    box->open();
}

void RootView::renderDiscardQuestion()
{
    const bool asked = m_root.state().discardChangesAsked;
    if (asked && !m_discardQuestion) {
        const VeltraneUI::Language language = m_context.language();
        // Goes over the editor whose changes are in question, the event editor first, or over the
        // window when neither is up.
        QWidget* over = m_eventEditor ? m_eventEditor : m_reminderEditor ? m_reminderEditor : window();
        auto* box = new QMessageBox(over);
        m_discardQuestion = box;
        box->setObjectName("discardQuestion");
        box->setIcon(QMessageBox::NoIcon);
        box->setTextFormat(Qt::PlainText);
        box->setText(VeltraneUI::qText(VeltraneUI::ScheduleCopy::discardTitle(language)));
        box->setInformativeText(VeltraneUI::qText(AppCopy::discardForLinkDetail(language)));
        // The question is the box's own text; its title bar names the app only.
        box->setWindowTitle(QStringLiteral("Veltrane"));
        QPushButton* discard = box->addButton(VeltraneUI::qText(AppCopy::discard(language)), QMessageBox::DestructiveRole);
        discard->setObjectName("discard");
        QPushButton* keep = box->addButton(VeltraneUI::qText(AppCopy::keepEditing(language)), QMessageBox::RejectRole);
        keep->setObjectName("keepEditing");
        // Keeping is both the default and the escape button, so Enter or Escape never throws the
        // changes away.
        box->setDefaultButton(keep);
        box->setEscapeButton(keep);
        const QPointer<RootController> root(&m_root);
        connect(box, &QMessageBox::finished, this, [this, box, discard, root] {
            const bool discarding = box->clickedButton() == discard;
            // Cleared before the controller is told, since its answer changes the state and may
            // render again at once.
            if (m_discardQuestion == box)
                m_discardQuestion = nullptr;
            box->deleteLater();
            if (!root)
                return;
            if (discarding)
                root->discardChangesAndContinue();
            else
                root->keepEditing();
        });
        box->setWindowModality(Qt::WindowModal);
        box->open();
    } else if (!asked && m_discardQuestion) {
        QMessageBox* box = std::exchange(m_discardQuestion, nullptr);
        // The state withdrew the question, so closing the box must not count as an answer; still
        // connected, it could be taken for "keep editing".
        box->disconnect(this);
        box->hide();
        box->deleteLater();
    }
}

// Adds the picked city or makes it the primary one, then closes the picker through the state.
void RootView::applyCityPick(const VeltraneUI::City& city, CityPickerMode mode)
{
    CityStore& cities = m_root.cities();
    std::optional<std::string> notice;
    if (mode == CityPickerMode::add) {
        // A full list or a city already in it closes the picker with no notice; only a city that
        // should have been added and could not be saved brings one.
        const bool refused = cities.cities().size() >= CityStore::maxCities
                             || std::ranges::any_of(cities.cities(), [&](const VeltraneUI::City& saved) { return saved.key == city.key; });
        if (!refused && !cities.add(city))
            notice = std::string(RootTexts::citySaveFailedText(m_context.language()));
    } else {
        cities.setPrimaryCityKey(city.key);
        // A city chosen by hand also ends the use of the current location.
        cities.setUsesCurrentLocation(false);
    }
    // Both parts go into one change, so a single render closes the picker and then opens the
    // notice.
    m_root.change([&](RootState& s) {
        s.cityPicker.reset();
        if (notice)
            s.calendarNotice = notice;
    });
}

} // namespace Veltrane

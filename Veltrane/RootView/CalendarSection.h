#pragma once

#include "Shell/RootNavigation.h"

#include "CalendarGrid/MonthGrid.h"
#include "Schedule/EventItem.h"

#include <CalendarCore/Almanac.h>
#include <CalendarCore/CivilDate.h>

#include <QList>
#include <QPointer>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>

class QFrame;
class QHBoxLayout;
class QMenu;
class QStackedWidget;
class QToolButton;
class QUrl;

namespace VeltraneUI {
class CalendarPagingBarView;
class MonthView;
class NowMarksTimer;
class PageContext;
class WeekView;
class YearView;
} // namespace VeltraneUI

namespace Veltrane {

class RootController;

// The row of Today, Go to date and New event under the calendar: words when they fit, icons when the
// pane is too narrow for them.
class CalendarActionBar : public QWidget {
    Q_OBJECT
public:
    explicit CalendarActionBar(VeltraneUI::PageContext& context, QWidget* parent = nullptr);

    [[nodiscard]] bool showsIcons() const noexcept { return m_compact; }
    [[nodiscard]] QToolButton* button(int index, bool compact) const noexcept;
    [[nodiscard]] QSize minimumSizeHint() const override;
    // New event is off, and says why when the events file cannot be read.
    void setNewEventOff(bool off, bool eventsUnreadable);

signals:
    void todayRequested();
    void jumpRequested();
    void newEventRequested();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void refresh();
    void choose();

    VeltraneUI::PageContext& m_context;
    QWidget* const m_wide;
    QWidget* const m_narrow;
    std::array<QToolButton*, 3> m_words{};
    std::array<QToolButton*, 3> m_icons{};
    bool m_compact = false;
    bool m_newEventOff = false;
    bool m_eventsUnreadable = false;
};

// What a view of the pane's day was built for: a change of any part builds it again.
struct DayViewKey {
    std::optional<VeltraneUI::CivilDate> day;
    std::int64_t retry = 0;   // the unavailable view's Retry
    int language = 0;
    friend bool operator==(const DayViewKey&, const DayViewKey&) = default;
};

// What the day pane shows for a day; none gives the unavailable view.
using DayPaneBuilder = std::function<QWidget*(const std::optional<CalendarCore::Almanac::Day>& day, QWidget* parent)>;

// The calendar section's root: the toolbar (period title, search, view mode), the period column
// (paging bar over the month, week or year pane) beside the day pane, and the action bar. Everything
// it shows comes from the controller's state; everything it does goes back to the controller.
class CalendarSection : public QWidget {
    Q_OBJECT
public:
    static constexpr int periodColumnWidth = 420;
    // How narrow the column gets in the smallest window, so that the day pane is whole beside it.
    static constexpr int periodColumnMinimumWidth = 320;

    CalendarSection(RootController& root, VeltraneUI::PageContext& context, QWidget* parent = nullptr);
    ~CalendarSection() override;

    void setDayPaneBuilder(DayPaneBuilder builder);
    // How the unavailable view's problem report reaches a mail program; unset: the desktop's.
    void setMailOpener(std::function<bool(const QUrl&)> opener) { m_mail = std::move(opener); }
    // New event (the action bar's, a tap in the week grid) opens the event editor only while there
    // is one to open.
    void setNewEventEnabled(bool enabled);
    [[nodiscard]] bool newEventEnabled() const noexcept { return m_newEventEnabled; }
    // Brings every part in line with the controller's state.
    void render();
    // The window's one reading of "now" for today and the day panes' marks: it tells at midnight (and
    // at each double-hour), and the month grid's today turns on that same reading.
    [[nodiscard]] VeltraneUI::NowMarksTimer& nowMarks() const noexcept { return *m_nowMarks; }
    // Today on the marks' last reading: what the grid marks, and what every page counts from.
    [[nodiscard]] VeltraneUI::CivilDate today() const;
    // The wall clock was set or the zone changed: "now" is read again at once.
    void clockChanged();

    [[nodiscard]] QToolButton* titleButton() const noexcept { return m_title; }
    [[nodiscard]] QToolButton* searchButton() const noexcept { return m_search; }
    [[nodiscard]] QToolButton* viewModeButton() const noexcept { return m_viewMode; }
    [[nodiscard]] QWidget* periodColumn() const noexcept { return m_column; }
    [[nodiscard]] VeltraneUI::CalendarPagingBarView& pagingBar() const noexcept { return *m_paging; }
    [[nodiscard]] VeltraneUI::MonthView& monthView() const noexcept { return *m_month; }
    [[nodiscard]] VeltraneUI::WeekView& weekView() const noexcept { return *m_week; }
    [[nodiscard]] VeltraneUI::YearView& yearView() const noexcept { return *m_year; }
    [[nodiscard]] QStackedWidget& periodPanes() const noexcept { return *m_panes; }
    [[nodiscard]] QWidget* dayPane() const noexcept { return m_dayPane; }
    [[nodiscard]] CalendarActionBar& actionBar() const noexcept { return *m_actions; }
    [[nodiscard]] bool canPageBack() const noexcept { return m_canPrevious; }
    // How often the day pane showed another day, and how often it was built from nothing for it.
    [[nodiscard]] int dayPaneRenders() const noexcept { return m_paneRenders; }
    [[nodiscard]] int dayPaneBuilds() const noexcept { return m_paneBuilds; }
    // How often the section was brought in line with the state.
    [[nodiscard]] int renders() const noexcept { return m_renders; }
    [[nodiscard]] bool canPageForward() const noexcept { return m_canNext; }

    // The day the day pane shows: the selected day when it can be computed, else the shown date.
    [[nodiscard]] static std::optional<VeltraneUI::CivilDate> paneDay(const RootController& root);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The period column takes the focus when the section comes up, so the arrow keys work at once.
    void showEvent(QShowEvent* event) override;

private:
    void renderDayPane();
    // The column as wide as the day pane leaves room for, up to its own width.
    void fitColumn();
    // A page back or forward asked for; pages asked for before the last one is shown only add up.
    void requestPage(std::int64_t periods);
    void flushPages();
    // The events per day of the shown month's grid, the coming reminders on the days they are about.
    [[nodiscard]] VeltraneUI::MonthGrid::EventDensity monthDensity() const;
    void openWeekDay(const VeltraneUI::CivilDate& day);

    RootController& m_root;
    VeltraneUI::PageContext& m_context;
    VeltraneUI::NowMarksTimer* const m_nowMarks;
    QToolButton* const m_title;
    QToolButton* const m_search;
    QToolButton* const m_viewMode;
    QMenu* const m_modeMenu;
    QWidget* const m_column;
    VeltraneUI::CalendarPagingBarView* const m_paging;
    QStackedWidget* const m_panes;
    VeltraneUI::MonthView* const m_month;
    VeltraneUI::WeekView* const m_week;
    VeltraneUI::YearView* const m_year;
    QFrame* const m_divider;
    QHBoxLayout* const m_dayPaneSlot;
    QWidget* m_dayPane = nullptr;
    QObject* m_paneWatcher = nullptr;   // fits the column when the day pane's content changes
    QList<QPointer<QWidget>> m_watched;
    // What the column was fitted for: the section's width and the look. While they stay, the column
    // only gives way, so paging from day to day does not move the grid back and forth.
    struct ColumnFit {
        int sectionWidth = 0;
        int language = 0;
        int textSize = 0;
        int columnWidth = 0;
    };
    std::optional<ColumnFit> m_columnFit;
    CalendarActionBar* const m_actions;
    DayPaneBuilder m_dayPaneBuilder;
    std::function<bool(const QUrl&)> m_mail;
    // What the day pane was last built for, so that it is rebuilt only when that changes.
    std::optional<DayViewKey> m_paneKey;
    bool m_canPrevious = false;
    bool m_canNext = false;
    bool m_newEventEnabled = false;
    std::int64_t m_pendingPages = 0;
    bool m_pageFlushPosted = false;
    int m_paneRenders = 0;
    int m_renders = 0;
    int m_paneBuilds = 0;
};

} // namespace Veltrane

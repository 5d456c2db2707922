#pragma once

#include "Foundation/AppPreferences.h"
#include "Foundation/RegionCode.h"
#include "Today/DayAgendaItem.h"
#include "TodayViews/ProblemReport.h"
#include "Today/TodayScreen.h"

#include <CalendarCore/CivilDate.h>

#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

class QVBoxLayout;

namespace VeltraneUI {
class HolidayStore;
class NowMarksTimer;
class PageContext;
class TodayView;
class DayUnavailableView;
} // namespace VeltraneUI

namespace Veltrane {

// The day pane beside the calendar until the root view takes it over: the chosen day's today screen,
// or for a day outside 1901-2100 the notice with its way back to today. Day steps and "today" are
// asked of the window; the problem report opens the mail itself.
class DayPane : public QWidget {
    Q_OBJECT
public:
    // `now` is the window's one reading of the clock, which the pane's "now" marks and the month grid's
    // today share, so that they turn together.
    DayPane(VeltraneUI::PageContext& context, VeltraneUI::HolidayStore& holidays, VeltraneUI::NowMarksTimer& now,
            QWidget* parent = nullptr);
    ~DayPane() override;

    // The first lines of a day's agenda (at most `TodayScreen::agendaLimit`) and the count of the rest,
    // read at every rebuild; none: the pane shows no agenda.
    using AgendaSource = std::function<VeltraneUI::DayAgendaItem::Page(const CalendarCore::CivilDate& day)>;

    // What the stores hold for the screen, read at every rebuild. `inputs` fills the countdowns, the
    // preferences, the sun card's place and the offers that need the stores; `region` is the settings
    // region the problem report names; `mail` hands the report to the desktop. Unset parts keep the
    // pane's defaults (the product region's preferences and city, the desktop's opener).
    struct Feeds {
        std::function<void(VeltraneUI::TodayScreen::Inputs&)> inputs;
        std::function<VeltraneUI::RegionCode()> region;
        VeltraneUI::ProblemReport::UrlOpener mail;
    };

    // Opens the problem-report mail about `day`, or the address-and-copy notice over `parent` when no
    // mail program takes it.
    static void reportProblem(const CalendarCore::CivilDate& day, VeltraneUI::RegionCode region,
                              VeltraneUI::Language language, QWidget* parent, const VeltraneUI::ProblemReport::UrlOpener& mail);

    void showDay(const CalendarCore::CivilDate& date);
    void setFeeds(Feeds feeds);
    // Takes the agenda's lines from `source`, whose lines open when clicked, and shows them.
    void setAgendaSource(AgendaSource source);
    // Builds the day again: what its agenda reads changed.
    void refresh() { rebuild(); }
    [[nodiscard]] const CalendarCore::CivilDate& day() const noexcept { return m_day; }
    // The screen shown, or null while the notice stands in its place.
    [[nodiscard]] VeltraneUI::TodayView* todayView() const noexcept { return m_today; }
    [[nodiscard]] VeltraneUI::DayUnavailableView* unavailableView() const noexcept { return m_unavailable; }

signals:
    void dayRequested(const CalendarCore::CivilDate& date);
    void todayRequested();
    void agendaItemRequested(const VeltraneUI::DayAgendaItem& item);
    // The agenda's "and N more": every line of the day.
    void agendaListRequested(const CalendarCore::CivilDate& day);

private:
    void rebuild();
    void report();

    VeltraneUI::PageContext& m_context;
    VeltraneUI::HolidayStore& m_holidays;
    VeltraneUI::NowMarksTimer& m_now;
    QVBoxLayout* const m_layout;
    CalendarCore::CivilDate m_day{2026, 1, 1};
    AgendaSource m_agenda;
    Feeds m_feeds;
    VeltraneUI::TodayView* m_today = nullptr;
    VeltraneUI::DayUnavailableView* m_unavailable = nullptr;
};

} // namespace Veltrane

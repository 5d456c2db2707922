/*
 * Keeps one day on view in either of two child widgets, the day's screen or the unavailable
 * notice, and never holds both at once. Callers and the connected stores change one input each
 * (the day, the feeds, the agenda source, the holidays, the policy), and rebuild() then reads them
 * afresh and decides which child stands. Requests from the child go out as signals, so the pane
 * moves to another day only when its owner answers with showDay(). The problem report alone is
 * carried out here.
 */
#include "RootView/DayPane.h"

#include "DayPresentation/AlmanacDayPresenter.h"
#include "Foundation/RegionCode.h"
#include "Holidays/HolidayStore.h"
#include "Kit/PageContext.h"
#include "Shell/VersionTexts.h"
#include "Stores/CurrentZone.h"
#include "Today/DayDetail.h"
#include "TodayViews/DayUnavailableView.h"
#include "Today/NowMarksTimer.h"
#include "TodayViews/ProblemReport.h"
#include "TodayViews/TodayView.h"

#include <CalendarCore/Almanac.h>

#include <QScrollBar>
#include <QVBoxLayout>

namespace Veltrane {

DayPane::DayPane(VeltraneUI::PageContext& context, VeltraneUI::HolidayStore& holidays, VeltraneUI::NowMarksTimer& now,
                 QWidget* parent)
    : QWidget(parent),
      m_context(context),
      m_holidays(holidays),
      m_now(now),
      m_layout(new QVBoxLayout(this))
{
    setObjectName(QStringLiteral("dayPane"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    // Either signal can come before the first showDay(); rebuild() then works on the initial
    // m_day, 1 January 2026. The same holds for feeds or an agenda source set early.
    connect(&m_holidays, &VeltraneUI::HolidayStore::calendarChanged, this, &DayPane::rebuild);
    connect(&m_context, &VeltraneUI::PageContext::policyChanged, this, &DayPane::rebuild);
}

DayPane::~DayPane() = default;

void DayPane::showDay(const CalendarCore::CivilDate& date)
{
    // Compared before m_day is overwritten, or the answer would always be false. Showing the same
    // day again leaves the scroll bar alone.
    const bool anotherDay = date != m_day;
    m_day = date;
    rebuild();
    // Another day starts at its top, as a pane built for it would.
    if (anotherDay && m_today)
        m_today->verticalScrollBar()->setValue(0);
}

void DayPane::setFeeds(Feeds feeds)
{
    m_feeds = std::move(feeds);
    rebuild();
}

void DayPane::setAgendaSource(AgendaSource source)
{
    m_agenda = std::move(source);
    rebuild();
}

void DayPane::rebuild()
{
    const VeltraneUI::PresentationPolicy& policy = m_context.policy();
    // Decided before anything is computed, so for such a day neither the almanac, the agenda
    // source nor the feeds are asked.
    if (const auto notice = VeltraneUI::TodayScreen::unavailable(m_day, policy.language())) {
        // The screen may be the one asking; it goes once its click is over.
        if (m_today) {
            // Deletion waits for the event loop, so without hiding it the old screen would share
            // the layout with the notice until then.
            m_today->hide();
            m_today->deleteLater();
        }
        // Cleared at once, so that the next rebuild makes a new screen instead of filling the one
        // about to be deleted.
        m_today = nullptr;
        // Going from one unavailable day to another keeps the notice that already stands, with its
        // connections.
        if (!m_unavailable) {
            m_unavailable = new VeltraneUI::DayUnavailableView(m_context, VeltraneUI::DayUnavailable::Reason::outOfRange, this);
            connect(m_unavailable, &VeltraneUI::DayUnavailableView::todayRequested, this, &DayPane::todayRequested);
            connect(m_unavailable, &VeltraneUI::DayUnavailableView::reportRequested, this, &DayPane::report);
            m_layout->addWidget(m_unavailable);
            m_unavailable->show();
        }
        return;
    }
    // The same handover the other way: the notice's own request for today may have led here, so it
    // too must outlive its signal.
    if (m_unavailable) {
        m_unavailable->hide();
        m_unavailable->deleteLater();
    }
    m_unavailable = nullptr;
    const auto almanacDay = CalendarCore::Almanac::day(m_day, CalendarCore::PostingRules::TriggerKey::semantic);
    VeltraneUI::TodayScreen::Inputs inputs{
        .policy = policy,
        .prefs = VeltraneUI::AppPreferences::defaults(policy.productRegion()),
        .now = m_now.now(),
        .holidays = &m_holidays.calendar(),
        // Day steps, today, the report and the links to the pages of the root view's stacks.
        .offers = {.previousDay = true, .nextDay = true, .today = true, .openAgendaItem = static_cast<bool>(m_agenda),
                   .openAgendaList = static_cast<bool>(m_agenda),
                   .reportError = true, .moonPhases = true, .multiCity = true, .pickCity = true,
                   .terms = true, .fullSpirits = true},
    };
    // Read on each rebuild for the current day. Without a source the agenda fields stay at their
    // defaults, and both agenda offers above are false.
    if (m_agenda) {
        VeltraneUI::DayAgendaItem::Page agenda = m_agenda(m_day);
        inputs.agenda = std::move(agenda.lines);
        inputs.agendaUnlisted = agenda.unlisted;
    }
    // The feed may overwrite what was set so far, the default preferences included. It has to run
    // before present(), which reads inputs.prefs; the other way round the day would be presented
    // with the defaults.
    if (m_feeds.inputs)
        m_feeds.inputs(inputs);
    inputs.presentation = VeltraneUI::AlmanacDayPresenter::present(almanacDay, policy, inputs.prefs);
    // A standing screen is refilled in place, so the connections below are made once per screen
    // and a signal is not answered twice.
    if (m_today) {
        m_today->setInputs(std::move(inputs));
        return;
    }
    m_today = new VeltraneUI::TodayView(m_context, m_now, std::move(inputs), this);
    // Beside the fixed period column of the smallest window the screen may be wider than the pane: it
    // scrolls sideways then rather than cutting its right edge off.
    m_today->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The day is read from m_day when the signal comes, not when the screen was built, so a reused
    // screen steps from the day now shown. When shifted() gives no day, nothing is emitted.
    connect(m_today, &VeltraneUI::TodayView::previousDayRequested, this, [this] {
        if (const auto day = VeltraneUI::DayDetail::shifted(m_day, -1))
            emit dayRequested(*day);
    });
    connect(m_today, &VeltraneUI::TodayView::nextDayRequested, this, [this] {
        if (const auto day = VeltraneUI::DayDetail::shifted(m_day, 1))
            emit dayRequested(*day);
    });
    connect(m_today, &VeltraneUI::TodayView::todayRequested, this, &DayPane::todayRequested);
    connect(m_today, &VeltraneUI::TodayView::reportRequested, this, &DayPane::report);
    connect(m_today, &VeltraneUI::TodayView::agendaItemRequested, this, &DayPane::agendaItemRequested);
    connect(m_today, &VeltraneUI::TodayView::agendaListRequested, this, [this] { emit agendaListRequested(m_day); });
    m_layout->addWidget(m_today);
    m_today->show();
}

void DayPane::report()
{
    // The region and mail feeds are tested first because calling an empty std::function throws.
    // The region is asked for at the moment of the report, so it is the current one.
    const VeltraneUI::PresentationPolicy& policy = m_context.policy();
    reportProblem(m_day, m_feeds.region ? m_feeds.region() : VeltraneUI::codeForRegion(policy.productRegion(), VeltraneUI::RegionCode::US),
                  policy.language(), window(), m_feeds.mail ? m_feeds.mail : VeltraneUI::UrlOpener(&VeltraneUI::LinkOpening::openWithDesktop));
}

void DayPane::reportProblem(const CalendarCore::CivilDate& day, VeltraneUI::RegionCode region, VeltraneUI::Language language,
                            QWidget* parent, const VeltraneUI::ProblemReport::UrlOpener& mail)
{
    // Needs no pane: the day, region and language come from the caller, while the time zone and
    // app version are read as the report is sent.
    VeltraneUI::ProblemReport::send(
        {
            .viewedDate = day,
            .timeZoneIdentifier = currentZoneID(),
            .regionCode = region,
            .language = language,
            .appVersion = VersionTexts::currentAppVersion(),
        },
        parent, mail);
}

} // namespace Veltrane

#include "Shell/ShellNavigation.h"

#include "Shell/AppLifecycle.h"
#include "Shell/RootController.h"

#include "CalendarGrid/CalendarPaging.h"
#include "Editing/ScheduleListModel.h"
#include "Foundation/JumpLanding.h"

#include <QTimer>

#include <algorithm>

namespace Veltrane {

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::DateComponents;

// A day of the supported years that exists, from components that may lack any part.
std::optional<CivilDate> supportedDay(const std::optional<DateComponents>& components)
{
    if (!components || !components->year || !components->month || !components->day)
        return std::nullopt;
    return VeltraneUI::JumpLanding::selection(*components->year, *components->month, *components->day);
}

} // namespace

ShellNavigation::ShellNavigation(RootController& root) : m_root(root), m_jumpPulse(new QTimer(&root))
{
    // Precise: a coarse timer may fire up to 5 % early, and this time is promised.
    m_jumpPulse->setTimerType(Qt::PreciseTimer);
    m_jumpPulse->setSingleShot(true);
    m_jumpPulse->setInterval(RootController::jumpPulseMilliseconds);
    QObject::connect(m_jumpPulse, &QTimer::timeout, &root,
                     [&root] { root.change([](RootState& s) { s.jumpPulse.reset(); }); });
}

void ShellNavigation::push(const Push& destination)
{
    m_root.change([&](RootState& s) {
        std::vector<Push>& stack = s.paths[s.tab];
        if (stack.empty() || !(stack.back() == destination))
            stack.push_back(destination);
    });
}

void ShellNavigation::replaceTopPush(const Push& destination)
{
    m_root.change([&](RootState& s) {
        std::vector<Push>& stack = s.paths[s.tab];
        if (!stack.empty())
            stack.pop_back();
        stack.push_back(destination);
    });
}

void ShellNavigation::popPush()
{
    m_root.change([](RootState& s) {
        const auto found = s.paths.find(s.tab);
        if (found != s.paths.end() && !found->second.empty())
            found->second.pop_back();
    });
}

bool ShellNavigation::selectDate(std::int64_t year, std::int64_t month, std::int64_t day)
{
    const auto date = VeltraneUI::JumpLanding::selection(year, month, day);
    if (!date)
        return false;
    m_root.change([&](RootState& s) { s.date = *date; });
    return true;
}

std::optional<CivilDate> ShellNavigation::dayPaneDay() const
{
    const RootState& state = m_root.state();
    if (const auto selected = supportedDay(state.selected))
        return selected;
    return VeltraneUI::JumpLanding::selection(state.date.year, state.date.month, state.date.day);
}

void ShellNavigation::shiftSelectedDay(std::int64_t days)
{
    const auto from = dayPaneDay();
    if (!from)
        return;
    const auto moved = CivilDate::shifted(from->year, from->month, from->day, days);
    if (!moved || !VeltraneUI::CalendarPaging::contains(*moved))
        return;
    m_root.change([&](RootState& s) {
        s.date = *moved;
        s.selected = DateComponents::of(*moved);
    });
}

void ShellNavigation::showDayInCalendar(std::int64_t days)
{
    m_root.change([](RootState& s) {
        s.tab = RootTab::calendar;
        s.paths[RootTab::calendar].clear();
    });
    shiftSelectedDay(days);
}

void ShellNavigation::showDayInSchedule(const CivilDate& day)
{
    m_root.change([&](RootState& s) {
        s.tab = RootTab::schedule;
        s.paths[RootTab::schedule].clear();
        s.scheduleFilter = ScheduleFilter::all;
        s.scheduleDay = day;
        ++s.scheduleDayAsks;
    });
}

bool ShellNavigation::handleDayKeyPress(std::int64_t days)
{
    shiftSelectedDay(days);
    return true;
}

void ShellNavigation::shiftPeriod(std::int64_t periods)
{
    const RootState& state = m_root.state();
    const auto moved = VeltraneUI::CalendarPaging::shifted(state.date, pagingMode(state.calendarViewMode), periods);
    if (moved)
        selectDate(moved->year, moved->month, moved->day);
}

void ShellNavigation::showToday()
{
    const CivilDate today = m_root.todayCivilDate();
    m_root.change([&](RootState& s) {
        s.date = today;
        s.selected = DateComponents::of(today);
    });
}

bool ShellNavigation::landJump(std::int64_t year, std::int64_t month, std::int64_t day)
{
    const auto date = VeltraneUI::JumpLanding::selection(year, month, day);
    if (!date)
        return false;
    m_root.change([&](RootState& s) {
        s.date = *date;
        s.selected = DateComponents::of(*date);
        s.jumpPulse = DateComponents::of(*date);
    });
    // One timer for every jump: a newer jump restarts it, so an older one never clears a newer highlight.
    m_jumpPulse->start();
    return true;
}

void ShellNavigation::showFoundDay(const CivilDate& day)
{
    const auto date = VeltraneUI::JumpLanding::selection(day.year, day.month, day.day);
    m_root.change([&](RootState& s) {
        s.tab = RootTab::calendar;
        s.paths[RootTab::calendar].clear();
        s.calendarViewMode = CalendarViewMode::month;
        if (date) {
            s.date = *date;
            s.selected = DateComponents::of(*date);
        }
    });
}

LinkRouting ShellNavigation::openDeepLink(const VeltraneUI::DeepLink& link)
{
    const RootState& state = m_root.state();
    if ((state.editingEvent || state.editing) && state.editorHasUnsavedChanges) {
        m_pendingLink = link;
        m_root.change([](RootState& s) { s.discardChangesAsked = true; });
        return LinkRouting::waitingForEditor;
    }
    m_pendingLink.reset();
    routeLink(link);
    return LinkRouting::routed;
}

void ShellNavigation::routeLink(const VeltraneUI::DeepLink& link)
{
    m_root.change([&](RootState& s) {
        s.editing.reset();
        s.editingEvent.reset();
        s.editorHasUnsavedChanges = false;
        s.discardChangesAsked = false;
        if (const auto* event = std::get_if<VeltraneUI::DeepLink::Event>(&link.target)) {
            s.tab = RootTab::schedule;
            s.paths[RootTab::schedule] = {Push::eventDetail(event->id, event->occurrence)};
            return;
        }
        const CivilDate& date = std::get<VeltraneUI::DeepLink::Day>(link.target).date;
        s.tab = RootTab::calendar;
        s.paths[RootTab::calendar].clear();
        // The day is shown and selected, as a landed jump is; a day outside the range changes neither.
        if (const auto day = VeltraneUI::JumpLanding::selection(date.year, date.month, date.day)) {
            s.date = *day;
            s.selected = DateComponents::of(*day);
        }
    });
}

bool ShellNavigation::openURL(std::string_view url)
{
    const auto link = VeltraneUI::DeepLink::parse(url);
    if (!link)
        return false;
    // Routed on a later turn of the event loop, after the request that brought the URL is handled.
    QMetaObject::invokeMethod(&m_root, [this, link = *link] { openDeepLink(link); }, Qt::QueuedConnection);
    return true;
}

void ShellNavigation::discardChangesAndContinue()
{
    if (auto link = std::exchange(m_pendingLink, std::nullopt))
        routeLink(*link);
    else
        m_root.editingSession().closeEditors();
}

void ShellNavigation::keepEditing()
{
    m_pendingLink.reset();
    m_root.change([](RootState& s) { s.discardChangesAsked = false; });
}

void ShellNavigation::routePendingLink()
{
    if (auto link = std::exchange(m_pendingLink, std::nullopt))
        routeLink(*link);
}

void ShellNavigation::openAgendaEvent(const QUuid& id, const CivilDate& day)
{
    push(Push::eventDetail(id, day));
}

void ShellNavigation::selectScheduleRow(std::string_view rowID)
{
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID)) {
        ShellServices* services = m_root.services();
        const std::vector<VeltraneUI::EventItem> mirrored = services ? services->mirroredEvents()
                                                                     : std::vector<VeltraneUI::EventItem>{};
        if (std::ranges::any_of(mirrored, [&](const VeltraneUI::EventItem& event) { return event.id == *id; }))
            return;   // the system calendar's event: nothing of ours to show
        push(Push::eventDetail(*id, VeltraneUI::ScheduleListModel::occurrence(rowID)));
        return;
    }
    if (rowID.starts_with("reminder:"))
        push(Push::page(Push::Page::reminders));
}

} // namespace Veltrane

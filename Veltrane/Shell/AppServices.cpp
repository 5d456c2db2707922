/*
 * Forwards each lifecycle request to an optional part held in `m_parts` and gives a quiet answer
 * when that part is absent, so callers need no null checks of their own. The scheduler, the
 * calendars and the writer are plain pointers that are not owned here and must outlive this
 * object. A `done` callback runs at once when its part is missing and is otherwise handed on to
 * the part, except for calendar access, which is answered before the call returns. Edits found by
 * the calendar writer are translated into store changes on the way back.
 */
#include "Shell/AppServices.h"

#include "SystemCalendar/SystemCalendarService.h"
#include "SystemCalendar/SystemCalendarWriter.h"

#include "Notifications/NotificationScheduler.h"

namespace Veltrane {

void AppServices::syncAccount(std::function<void(std::optional<bool>)> done)
{
    // Answers false rather than none: none would end the sync pass here, while false lets it go on
    // to the system calendar with nothing changed.
    if (!m_parts.syncAccount) {
        done(false);
        return;
    }
    m_parts.syncAccount(std::move(done));
}

void AppServices::refreshCalendarState()
{
    if (m_parts.calendars)
        m_parts.calendars->refreshState();
}

bool AppServices::calendarAccessGranted() const
{
    return m_parts.calendars && m_parts.calendars->state() == VeltraneUI::CalendarAccess::State::authorized;
}

VeltraneUI::CalendarAccess::State AppServices::calendarAccessState() const
{
    return m_parts.calendars ? m_parts.calendars->state() : VeltraneUI::CalendarAccess::State::notDetermined;
}

std::vector<VeltraneUI::EventItem> AppServices::mirroredEvents() const
{
    return m_parts.calendars ? m_parts.calendars->mirror() : std::vector<VeltraneUI::EventItem>{};
}

void AppServices::loadCalendars()
{
    if (m_parts.calendars)
        m_parts.calendars->loadCalendars();
}

void AppServices::refreshMirror()
{
    if (m_parts.calendars)
        m_parts.calendars->refreshMirror(std::nullopt, SystemCalendarService::defaultSpanDays);
}

void AppServices::reloadSystemCalendar()
{
    if (m_parts.calendars)
        m_parts.calendars->reload();
}

void AppServices::dateShown(std::int64_t unixSeconds)
{
    // The mirror is read again only when the shown moment calls for a new centre, so moving
    // between nearby days costs no re-read.
    if (m_parts.calendars && SystemCalendarService::needsRecentre(m_parts.calendars->center(), unixSeconds))
        m_parts.calendars->refreshMirror(unixSeconds, SystemCalendarService::defaultSpanDays);
}

void AppServices::requestCalendarAccess(std::function<void(bool granted)> done)
{
    // An empty std::function throws when called, so a missing question is replaced by one that
    // refuses.
    std::function<bool()> ask = m_parts.askCalendarAccess;
    if (!ask)
        ask = [] { return false; };
    // Without a writer the && stops early: the user is not asked and the answer is false.
    done(m_parts.writer && m_parts.writer->requestAccess(ask));
}

std::vector<VeltraneUI::PickerCalendar> AppServices::pickerCalendars() const
{
    return m_parts.calendars ? m_parts.calendars->calendars() : std::vector<VeltraneUI::PickerCalendar>{};
}

std::set<std::string> AppServices::selectedCalendarIDs() const
{
    return m_parts.calendars ? m_parts.calendars->selectedCalendarIDs() : std::set<std::string>{};
}

void AppServices::setSelectedCalendarIDs(const std::set<std::string>& ids)
{
    if (!m_parts.calendars)
        return;
    // The choice is stored before the mirror is refreshed, so the re-read already goes by the new
    // selection.
    m_parts.calendars->setSelectedCalendarIDs(ids);
    m_parts.calendars->refreshMirror(std::nullopt, SystemCalendarService::defaultSpanDays);
}

void AppServices::setCalendarAccessAllowed(bool allowed)
{
    if (m_parts.calendars)
        m_parts.calendars->setAccessAllowed(allowed);
}

void AppServices::setCalendarRoot(const std::filesystem::path& root)
{
    if (m_parts.calendars)
        m_parts.calendars->setRoot(root);
}

ShellServices::CalendarChanges AppServices::writeCalendar(const std::vector<VeltraneUI::EventItem>& local,
                                                          const std::map<QUuid, ReferenceTime::Seconds>& updatedAt)
{
    CalendarChanges changes;
    if (!m_parts.writer)
        return changes;
    const VeltraneUI::Language language = m_parts.language ? m_parts.language() : VeltraneUI::Language::en;
    for (auto& edit : m_parts.writer->sync(local, updatedAt, SystemCalendarWriter::calendarTitle(language))) {
        // An upsert becomes the changed event and the other kind a removal by id. A third kind of
        // edit would make std::get throw, so it needs its own branch here.
        if (auto* upsert = std::get_if<SystemCalendarWriter::Upsert>(&edit))
            changes.emplace_back(std::move(upsert->event));
        else
            changes.emplace_back(RecordRemoval{std::get<SystemCalendarWriter::Delete>(edit).id});
    }
    return changes;
}

void AppServices::removeCalendar()
{
    if (m_parts.writer)
        m_parts.writer->removeCalendar();
}

void AppServices::refreshAuthorization(Done done)
{
    if (m_parts.scheduler)
        m_parts.scheduler->refreshAuthorization(std::move(done));
    else
        done();
}

bool AppServices::notificationsAuthorized() const
{
    return m_parts.scheduler
           && m_parts.scheduler->authorization() == VeltraneUI::NotificationScheduler::Authorization::authorized;
}

bool AppServices::notificationsUndecided() const
{
    // Without a scheduler the permission is neither authorized nor undecided, so both queries
    // answer false.
    return m_parts.scheduler
           && m_parts.scheduler->authorization() == VeltraneUI::NotificationScheduler::Authorization::notDetermined;
}

bool AppServices::notificationServiceMissing() const
{
    // With no scheduler at all this is false too: the service is reported missing only when a
    // scheduler exists and finds none running.
    return m_parts.scheduler && !m_parts.scheduler->serviceRunning();
}

void AppServices::requestAuthorization(Done done)
{
    if (!m_parts.scheduler) {
        done();
        return;
    }
    // The scheduler's answer is dropped; a caller that needs it reads `notificationsAuthorized`
    // once `done` has run.
    m_parts.scheduler->requestAuthorizationIfNeeded([done = std::move(done)](auto) { done(); });
}

void AppServices::requestAuthorizationAgain(Done done)
{
    if (!m_parts.scheduler) {
        done();
        return;
    }
    m_parts.scheduler->requestAuthorizationAgain([done = std::move(done)](auto) { done(); });
}

} // namespace Veltrane

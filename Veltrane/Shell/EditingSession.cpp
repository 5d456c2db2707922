#include "Shell/EditingSession.h"

#include "Shell/OnceWhileAlive.h"
#include "Shell/RootController.h"
#include "Shell/ShellNavigation.h"
#include "Shell/ShellPlanning.h"
#include "Stores/CurrentZone.h"
#include "Stores/EventStore.h"
#include "Stores/RecordFields.h"
#include "Stores/ReminderStore.h"

#include "Editing/ScheduleListCopy.h"
#include "Editing/ScheduleListModel.h"

#include <QPointer>

#include <algorithm>

namespace Veltrane {

namespace {

using VeltraneUI::CivilDate;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;

} // namespace

void EditingSession::closeEditors()
{
    m_editOccurrence.reset();
    m_root.change([](RootState& s) {
        s.editing.reset();
        s.editingEvent.reset();
        s.editorHasUnsavedChanges = false;
        s.discardChangesAsked = false;
    });
}

void EditingSession::openAgendaReminder(const QUuid& id)
{
    const auto& rules = m_root.reminders().rules();
    const auto found = std::find_if(rules.begin(), rules.end(), [&](const ReminderRule& rule) { return rule.id == id; });
    m_root.change([&](RootState& s) {
        s.editing = found != rules.end() ? std::optional<ReminderRule>(*found) : std::nullopt;
        s.editorHasUnsavedChanges = false;
    });
}

DeletionOutcome EditingSession::deleteEvent(const QUuid& id, const VeltraneUI::EventDeletion& deletion)
{
    const auto& events = m_root.events().events();
    const auto found = std::find_if(events.begin(), events.end(), [&](const EventItem& event) { return event.id == id; });
    if (found == events.end())
        return DeletionOutcome::notFound;
    const std::optional<EventItem> remaining = found->applying(deletion);
    DeletionOutcome outcome = DeletionOutcome::writeFailed;
    if (remaining) {
        if (m_root.events().save(*remaining, m_root.now()))
            outcome = DeletionOutcome::changed;
    } else {
        const EventStore::Change removal = RecordRemoval{id};
        if (m_root.events().apply({&removal, 1}, m_root.now()).front())
            outcome = DeletionOutcome::removed;
    }
    if (outcome == DeletionOutcome::writeFailed)
        m_root.change([](RootState& s) { s.eventWriteFailed = true; });
    // Re-planned after the caller is done, whatever the write did: a failed write changed nothing, so
    // the plan comes out as it was.
    QMetaObject::invokeMethod(
        &m_root, [this] { m_root.rescheduleNotifications(m_root.todayCivilDate()); }, Qt::QueuedConnection);
    return outcome;
}

DeletionOutcome EditingSession::deleteEventAndGoBack(const QUuid& id, const VeltraneUI::EventDeletion& deletion)
{
    const DeletionOutcome outcome = deleteEvent(id, deletion);
    if (outcome != DeletionOutcome::writeFailed)
        m_root.popPush();
    return outcome;
}

bool EditingSession::isCountdownPinned(const QUuid& id) const
{
    return m_root.settings().countdownPins().contains(RecordFields::uuidText(id));
}

std::function<void(bool)> EditingSession::countdownPinAction(const QUuid& id)
{
    return [guard = QPointer<RootController>(&m_root), id](bool pinned) {
        if (guard)
            guard->setCountdownPinned(id, pinned);
    };
}

void EditingSession::openEventEditor(const EventItem& event)
{
    m_editOccurrence.reset();
    m_root.change([&](RootState& s) {
        s.editingEvent = event;
        s.editorHasUnsavedChanges = false;
    });
}

void EditingSession::openReminderEditor(const ReminderRule& rule)
{
    m_root.change([&](RootState& s) {
        s.editing = rule;
        s.editorHasUnsavedChanges = false;
    });
}

void EditingSession::setEditorHasUnsavedChanges(bool unsaved)
{
    m_root.change([&](RootState& s) { s.editorHasUnsavedChanges = unsaved && (s.editingEvent || s.editing); });
}

EventEditorArguments EditingSession::eventEditorArguments(const EventItem& event)
{
    const auto& events = m_root.events().events();
    const bool stored = std::any_of(events.begin(), events.end(), [&](const EventItem& e) { return e.id == event.id; });
    return {.event = event,
            .isEditing = stored,
            .policy = m_root.settings().policy(),
            .basis = m_root.calendarBasis(),
            .countdownPinned = isCountdownPinned(event.id),
            .onCountdownPin = countdownPinAction(event.id)};
}

ReminderEditorArguments EditingSession::reminderEditorArguments(const ReminderRule& rule)
{
    const auto& rules = m_root.reminders().rules();
    const bool stored = std::any_of(rules.begin(), rules.end(), [&](const ReminderRule& r) { return r.id == rule.id; });
    return {.rule = rule,
            .isEditing = stored,
            .policy = m_root.settings().policy(),
            .today = m_root.todayCivilDate(),
            .basis = m_root.calendarBasis(),
            .countdownPinned = isCountdownPinned(rule.id),
            .onCountdownPin = countdownPinAction(rule.id)};
}

bool EditingSession::saveEditedEvent(const EventItem& event)
{
    if (!m_root.events().save(event, m_root.now()))
        return false;   // the editor stays open over its own save-failure notice
    closeEditors();
    // Not awaited: the editor closes at once, the permission question and the re-plan follow.
    QMetaObject::invokeMethod(&m_root, [this, event] { afterEventSaved(event); }, Qt::QueuedConnection);
    m_root.navigation().routePendingLink();
    return true;
}

void EditingSession::afterEventSaved(const EventItem& event)
{
    const auto replan = [this] { m_root.rescheduleNotifications(m_root.todayCivilDate()); };
    if (!event.alarmOffsetMinutes || !m_root.services()) {
        replan();
        return;
    }
    m_root.planning().settlePermission([this, replan](bool denied) {
        if (denied)
            m_root.change([this](RootState& s) {
                s.calendarNotice = std::string(VeltraneUI::ScheduleCopy::savedEventButSilent(m_root.settings().language()));
            });
        else
            sayWhenNoNotificationService();
        replan();
    });
}

void EditingSession::sayWhenNoNotificationService()
{
    if (!m_root.notificationServiceMissing() || m_root.notificationPermission() != VeltraneUI::NotificationPermissionState::authorized)
        return;
    m_root.change([this](RootState& s) {
        s.calendarNotice = std::string(VeltraneUI::ScheduleCopy::savedWithoutNotificationService(m_root.settings().language()));
    });
}

void EditingSession::cancelEventEditing()
{
    closeEditors();
    m_root.navigation().routePendingLink();
}

void EditingSession::switchToLunarReminder()
{
    closeEditors();
    m_root.change([](RootState& s) {
        s.tab = RootTab::schedule;
        s.paths[RootTab::schedule] = {Push::page(Push::Page::reminders)};
    });
    m_root.navigation().routePendingLink();
}

bool EditingSession::saveReminder(const ReminderRule& rule)
{
    if (!m_root.reminders().save(rule, m_root.now()))
        return false;
    closeEditors();
    QMetaObject::invokeMethod(&m_root, [this] { afterReminderSaved(); }, Qt::QueuedConnection);
    m_root.navigation().routePendingLink();
    return true;
}

void EditingSession::afterReminderSaved()
{
    const auto replan = [this] { m_root.rescheduleNotifications(m_root.todayCivilDate()); };
    if (!m_root.services()) {
        replan();
        return;
    }
    m_root.planning().settlePermission([this, replan](bool denied) {
        if (denied) {
            // Every reminder, not only this one: none of them can ring.
            m_root.reminders().silenceAll();
            m_root.change([](RootState& s) { s.savedButSilent = true; });
        } else {
            sayWhenNoNotificationService();
        }
        replan();
    });
}

void EditingSession::cancelReminderEditing()
{
    closeEditors();
    m_root.navigation().routePendingLink();
}

EventItem EditingSession::newEventDraft(const CivilDate& day, std::int64_t startMinutes)
{
    const std::int64_t start = std::clamp<std::int64_t>(startMinutes, 0, 1439);
    EventItem draft;
    draft.id = QUuid::createUuid();
    draft.source = EventItem::Source::local;
    draft.isAllDay = false;
    draft.start = draft.end = day;
    draft.startMinutes = start;
    draft.endMinutes = std::min<std::int64_t>(start + 60, 1439);
    draft.timeZoneID = currentZoneID();
    draft.recurrence = EventItem::Recurrence::none;
    draft.alarmOffsetMinutes = 15;
    draft.category = EventItem::Category::personal;
    return draft;
}

void EditingSession::newEventForSelectedDay()
{
    openEventEditor(newEventDraft(m_root.navigation().dayPaneDay().value_or(m_root.todayCivilDate()), 9 * 60));
}

void EditingSession::newEventOnDay(const CivilDate& day, std::int64_t startMinutes)
{
    openEventEditor(newEventDraft(day, startMinutes));
}

void EditingSession::newEventForToday()
{
    openEventEditor(newEventDraft(m_root.todayCivilDate(), 9 * 60));
}

void EditingSession::newReminderDraft()
{
    const VeltraneUI::AppPreferences& prefs = m_root.settings().prefs();
    ReminderRule draft;
    draft.id = QUuid::createUuid();
    draft.kind = VeltraneUI::ReminderKind::lunarRecurring;
    draft.usesLunarCalendar = true;
    draft.lunarMonth = 7;
    draft.lunarDay = 11;
    draft.isLeapMonth = false;
    draft.leapFallback = VeltraneUI::LeapFallback::sameDayInNormalMonth;
    draft.shortMonthFallback = VeltraneUI::ShortMonthFallback::lastDayOfMonth;
    draft.leadDays = prefs.defaultLeadDays;
    draft.triggerTimeMinutes = prefs.defaultTriggerTimeMinutes;
    draft.isEnabled = true;
    openReminderEditor(draft);
}

void EditingSession::deleteReminder(const QUuid& id)
{
    m_root.reminders().remove(id);
    // The day is read when the task runs: a page left open overnight re-plans from the new day.
    QMetaObject::invokeMethod(&m_root,
        [this, id] {
            const auto replan = onceWhileAlive(&m_root, [this] { m_root.rescheduleNotifications(m_root.todayCivilDate()); });
            m_root.planning().cancelReminder(id, replan);
        },
        Qt::QueuedConnection);
}

void EditingSession::editScheduleRow(std::string_view rowID)
{
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID))
        editEvent(*id, VeltraneUI::ScheduleListModel::occurrence(rowID));
}

void EditingSession::editEvent(const QUuid& id, const std::optional<CivilDate>& occurrence)
{
    const auto& events = m_root.events().events();
    const auto found = std::ranges::find_if(events, [&](const EventItem& event) { return event.id == id; });
    if (found == events.end())
        return;
    openEventEditor(*found);
    m_editOccurrence = occurrence;
}

std::optional<CivilDate> EditingSession::editScopeDay(const EventItem& edited) const
{
    if (!m_editOccurrence)
        return std::nullopt;
    const auto& events = m_root.events().events();
    const auto stored = std::ranges::find_if(events, [&](const EventItem& event) { return event.id == edited.id; });
    if (stored == events.end() || stored->recurrence == EventItem::Recurrence::none || *stored == edited)
        return std::nullopt;
    return m_editOccurrence;
}

bool EditingSession::saveEditedEvent(const EventItem& edited, const VeltraneUI::EventDeletion& choice)
{
    const auto& events = m_root.events().events();
    const auto stored = std::ranges::find_if(events, [&](const EventItem& event) { return event.id == edited.id; });
    if (stored == events.end() || std::holds_alternative<VeltraneUI::EventDeletion::All>(choice.choice))
        return saveEditedEvent(edited);
    const bool onlyThis = std::holds_alternative<VeltraneUI::EventDeletion::OnlyThis>(choice.choice);
    const CivilDate day = onlyThis ? std::get<VeltraneUI::EventDeletion::OnlyThis>(choice.choice).day
                                   : std::get<VeltraneUI::EventDeletion::ThisAndFollowing>(choice.choice).day;
    const auto from = stored->start.dayNumber();
    const auto to = day.dayNumber();
    if (!from || !to)
        return false;
    // The edited part keeps its place relative to the occurrence, as it had relative to the series.
    EventItem part = edited;
    part.id = QUuid::createUuid();
    part.start = VeltraneUI::EventAlerts::addingDays(*to - *from, edited.start);
    part.end = VeltraneUI::EventAlerts::addingDays(*to - *from, edited.end);
    if (onlyThis) {
        part.recurrence = EventItem::Recurrence::none;
        part.repeatUntil.reset();
        part.excludedDates.clear();
    } else {
        std::erase_if(part.excludedDates, [&](const CivilDate& excluded) { return excluded < part.start; });
    }
    part = part.normalized();
    const std::optional<EventItem> rest = stored->applying(choice);
    std::vector<EventStore::Change> changes;
    if (rest)
        changes.emplace_back(*rest);
    else
        changes.emplace_back(RecordRemoval{stored->id});
    changes.emplace_back(part);
    const QUuid seriesID = stored->id;
    const std::vector<bool> written = m_root.events().apply(changes, m_root.now());
    if (std::ranges::find(written, false) != written.end())
        return false;   // the editor stays open over its own save-failure notice
    closeEditors();
    // A page open for the occurrence now shows the part that was split off with the changes.
    const Push shown = Push::eventDetail(seriesID, day);
    const Push split = Push::eventDetail(part.id, onlyThis ? std::nullopt : std::optional(part.start));
    m_root.change([&](RootState& s) {
        for (auto& entry : s.paths)
            std::ranges::replace(entry.second, shown, split);
    });
    QMetaObject::invokeMethod(&m_root, [this, part] { afterEventSaved(part); }, Qt::QueuedConnection);
    m_root.navigation().routePendingLink();
    return true;
}

void EditingSession::deleteScheduleRow(std::string_view rowID, const VeltraneUI::EventDeletion& deletion)
{
    // Only the user's own events are in the store; a mirrored one is not found and stays.
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID))
        deleteEvent(*id, deletion);
}

} // namespace Veltrane

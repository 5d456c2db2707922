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
using VeltraneUI::SaveOutcome;

// The record of `id` in a store's list, or nullptr.
template <class Record>
const Record* storedRecord(const std::vector<Record>& records, const QUuid& id)
{
    const auto found = std::ranges::find_if(records, [&](const Record& record) { return record.id == id; });
    return found == records.end() ? nullptr : &*found;
}

// What the editor says of a save made from the stored record.
SaveOutcome saveOutcome(RecordStore::StoredSave::Result result)
{
    switch (result) {
    case RecordStore::StoredSave::Result::saved: return SaveOutcome::saved;
    case RecordStore::StoredSave::Result::gone: return SaveOutcome::gone;
    case RecordStore::StoredSave::Result::failed: return SaveOutcome::failed;
    }
    return SaveOutcome::failed;
}

} // namespace

void EditingSession::closeEditors()
{
    m_editOccurrence.reset();
    m_eventBaseline.reset();
    m_reminderBaseline.reset();
    m_root.change([](RootState& s) {
        s.editing.reset();
        s.editingEvent.reset();
        s.editorHasUnsavedChanges = false;
        s.discardChangesAsked = false;
    });
}

void EditingSession::openAgendaReminder(const QUuid& id)
{
    const ReminderRule* found = storedRecord(m_root.reminders().rules(), id);
    m_reminderBaseline = found ? std::optional(*found) : std::nullopt;
    m_root.change([&](RootState& s) {
        s.editing = m_reminderBaseline;
        s.editorHasUnsavedChanges = false;
    });
}

DeletionOutcome EditingSession::deleteEvent(const QUuid& id, const VeltraneUI::EventDeletion& deletion)
{
    const EventItem* found = storedRecord(m_root.events().events(), id);
    if (!found)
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
    m_eventBaseline = storedRecord(m_root.events().events(), event.id) ? std::optional(event) : std::nullopt;
    m_root.change([&](RootState& s) {
        s.editingEvent = event;
        s.editorHasUnsavedChanges = false;
    });
}

void EditingSession::openReminderEditor(const ReminderRule& rule)
{
    m_reminderBaseline = storedRecord(m_root.reminders().rules(), rule.id) ? std::optional(rule) : std::nullopt;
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
    return {.event = event,
            .isEditing = storedRecord(m_root.events().events(), event.id) != nullptr,
            .policy = m_root.settings().policy(),
            .basis = m_root.calendarBasis(),
            .countdownPinned = isCountdownPinned(event.id),
            .onCountdownPin = countdownPinAction(event.id)};
}

ReminderEditorArguments EditingSession::reminderEditorArguments(const ReminderRule& rule)
{
    return {.rule = rule,
            .isEditing = storedRecord(m_root.reminders().rules(), rule.id) != nullptr,
            .policy = m_root.settings().policy(),
            .today = m_root.todayCivilDate(),
            .basis = m_root.calendarBasis(),
            .countdownPinned = isCountdownPinned(rule.id),
            .onCountdownPin = countdownPinAction(rule.id)};
}

bool EditingSession::editsStoredEvent(const EventItem& edited) const
{
    return m_eventBaseline && m_eventBaseline->id == edited.id;
}

EventItem EditingSession::editsOnto(const EventItem& storedNow, const EventItem& edited) const
{
    // The editor hands over a tidied copy: what tidying alone changed is not the user's change.
    const EventItem merged = storedNow.withEditsOf(m_eventBaseline->normalized(), edited);
    return merged == storedNow ? merged : merged.normalized();
}

std::optional<EventItem> EditingSession::eventToSave(const EventItem& edited) const
{
    if (!editsStoredEvent(edited))
        return edited;
    const EventItem* stored = storedRecord(m_root.events().events(), edited.id);
    if (!stored)
        return std::nullopt;
    return editsOnto(*stored, edited);
}

SaveOutcome EditingSession::saveEditedEvent(const EventItem& edited)
{
    if (!editsStoredEvent(edited))
        return m_root.events().save(edited, m_root.now()) ? eventSaved(edited) : SaveOutcome::failed;
    // Merged inside the file's lock: a sync round, an import or another process may write the file
    // up to the moment of the write.
    std::optional<EventItem> event;
    const auto saved = m_root.events().saveFromStored(
        edited.id,
        [&](const EventItem& storedNow) {
            event = editsOnto(storedNow, edited);
            return std::optional(std::vector<EventStore::Change>{*event});
        },
        m_root.now());
    if (saved.result != RecordStore::StoredSave::Result::saved)
        return saveOutcome(saved.result);   // the editor stays open, over its save-failure notice when failed
    return eventSaved(*event);
}

SaveOutcome EditingSession::eventSaved(const EventItem& event)
{
    closeEditors();
    // Not awaited: the editor closes at once, the permission question and the re-plan follow.
    QMetaObject::invokeMethod(&m_root, [this, event] { afterEventSaved(event); }, Qt::QueuedConnection);
    m_root.navigation().routePendingLink();
    return SaveOutcome::saved;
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
    // Also while undecided: an agent that did not answer could not ask the user.
    if (!m_root.notificationServiceMissing() || m_root.notificationPermission() == VeltraneUI::NotificationPermissionState::denied)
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

SaveOutcome EditingSession::saveReminder(const ReminderRule& edited)
{
    if (m_reminderBaseline && m_reminderBaseline->id == edited.id) {
        const auto saved = m_root.reminders().saveFromStored(
            edited.id,
            [&](const ReminderRule& storedNow) {
                const ReminderRule rule = storedNow.withEditsOf(*m_reminderBaseline, edited);
                return std::optional(std::vector<ReminderStore::Change>{rule});
            },
            m_root.now());
        if (saved.result != RecordStore::StoredSave::Result::saved)
            return saveOutcome(saved.result);
    } else if (!m_root.reminders().save(edited, m_root.now())) {
        return SaveOutcome::failed;
    }
    closeEditors();
    QMetaObject::invokeMethod(&m_root, [this] { afterReminderSaved(); }, Qt::QueuedConnection);
    m_root.navigation().routePendingLink();
    return SaveOutcome::saved;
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
    const EventItem* found = storedRecord(m_root.events().events(), id);
    if (!found)
        return;
    openEventEditor(*found);
    m_editOccurrence = occurrence;
}

std::optional<CivilDate> EditingSession::editScopeDay(const EventItem& edited) const
{
    if (!m_editOccurrence)
        return std::nullopt;
    const EventItem* stored = storedRecord(m_root.events().events(), edited.id);
    if (!stored || stored->recurrence == EventItem::Recurrence::none)
        return std::nullopt;
    const std::optional<EventItem> event = eventToSave(edited);
    if (!event || *event == *stored)
        return std::nullopt;
    return m_editOccurrence;
}

SaveOutcome EditingSession::saveEditedEvent(const EventItem& edited, const VeltraneUI::EventDeletion& choice)
{
    if (!editsStoredEvent(edited) || std::holds_alternative<VeltraneUI::EventDeletion::All>(choice.choice))
        return saveEditedEvent(edited);
    const bool onlyThis = std::holds_alternative<VeltraneUI::EventDeletion::OnlyThis>(choice.choice);
    const CivilDate day = onlyThis ? std::get<VeltraneUI::EventDeletion::OnlyThis>(choice.choice).day
                                   : std::get<VeltraneUI::EventDeletion::ThisAndFollowing>(choice.choice).day;
    // The rest of the series and the part split off are both made from the series as the file holds
    // it under its lock, and written together.
    EventItem part;
    const auto saved = m_root.events().saveFromStored(
        edited.id,
        [&](const EventItem& storedNow) -> std::optional<std::vector<EventStore::Change>> {
            const auto from = storedNow.start.dayNumber();
            const auto to = day.dayNumber();
            if (!from || !to)
                return std::nullopt;
            const EventItem event = editsOnto(storedNow, edited);
            // The edited part keeps its place relative to the occurrence, as it had relative to the series.
            part = event;
            part.id = QUuid::createUuid();
            part.start = VeltraneUI::EventAlerts::addingDays(*to - *from, event.start);
            part.end = VeltraneUI::EventAlerts::addingDays(*to - *from, event.end);
            if (onlyThis) {
                part.recurrence = EventItem::Recurrence::none;
                part.repeatUntil.reset();
                part.excludedDates.clear();
            } else {
                std::erase_if(part.excludedDates, [&](const CivilDate& excluded) { return excluded < part.start; });
            }
            part = part.normalized();
            std::vector<EventStore::Change> changes;
            if (const std::optional<EventItem> rest = storedNow.applying(choice))
                changes.emplace_back(*rest);
            else
                changes.emplace_back(RecordRemoval{storedNow.id});
            changes.emplace_back(part);
            return changes;
        },
        m_root.now());
    if (saved.result != RecordStore::StoredSave::Result::saved)
        return saveOutcome(saved.result);
    closeEditors();
    // A page open for the occurrence now shows the part that was split off with the changes.
    const Push shown = Push::eventDetail(edited.id, day);
    const Push split = Push::eventDetail(part.id, onlyThis ? std::nullopt : std::optional(part.start));
    m_root.change([&](RootState& s) {
        for (auto& entry : s.paths)
            std::ranges::replace(entry.second, shown, split);
    });
    QMetaObject::invokeMethod(&m_root, [this, part] { afterEventSaved(part); }, Qt::QueuedConnection);
    m_root.navigation().routePendingLink();
    return SaveOutcome::saved;
}

void EditingSession::deleteScheduleRow(std::string_view rowID, const VeltraneUI::EventDeletion& deletion)
{
    // Only the user's own events are in the store; a mirrored one is not found and stays.
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID))
        deleteEvent(*id, deletion);
}

} // namespace Veltrane

/*
 * Opens the event and reminder editors through the root state, saves what they hand back and
 * carries out deletions. Opening a stored record keeps a baseline copy, and saving puts only the
 * differences from that baseline onto the record the store holds at the moment of the write, so
 * changes made elsewhere survive. Store writes run in the background; each save remembers
 * `m_editorSerial`, and its result closes the editor only if that number still stands. After a
 * successful save the notification follow-up is queued on the root controller, so the editor
 * closes before any permission question or re-plan.
 */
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
#include <memory>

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
    // The pointer leads into the store's own list, so it must be used or copied before that list
    // can change.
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
    // Reached only by a value outside the enum; it counts as a failure, so the editor stays open
    // with the user's input.
    return SaveOutcome::failed;
}

// `storedNow` with the fields the user changed in `edited` since the editor opened on `baseline` taken
// onto it. Runs on the store's writer thread too, so it reads nothing but its arguments.
EventItem editsOnto(const EventItem& baseline, const EventItem& storedNow, const EventItem& edited)
{
    // The editor hands over a tidied copy: what tidying alone changed is not the user's change.
    const EventItem merged = storedNow.withEditsOf(baseline.normalized(), edited);
    // An unchanged merge is returned exactly as stored, without tidying. Tidying could alter the
    // record by itself, and `editScopeDay` would then take that for a change made by the user.
    return merged == storedNow ? merged : merged.normalized();
}

} // namespace

void EditingSession::closeEditors()
{
    // A new serial makes every save still under way stale: its result can no longer close
    // whichever editor is opened next.
    ++m_editorSerial;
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
    ++m_editorSerial;
    // An id that is no longer in the store leaves both the baseline and `editing` empty, so no
    // editor opens on a vanished reminder.
    m_reminderBaseline = found ? std::optional(*found) : std::nullopt;
    m_root.change([&](RootState& s) {
        s.editing = m_reminderBaseline;
        s.editorHasUnsavedChanges = false;
    });
}

void EditingSession::deleteEvent(const QUuid& id, const VeltraneUI::EventDeletion& deletion, DeletionDone done)
{
    // Answered at once from the list in memory, without starting a write or a re-plan.
    if (!storedRecord(m_root.events().events(), id)) {
        if (done)
            done(DeletionOutcome::notFound);
        return;
    }
    // The common end of both deletion paths: it raises the failure notice, queues the re-plan and
    // then tells the caller.
    const auto ended = [this, done = std::move(done)](DeletionOutcome outcome) {
        if (outcome == DeletionOutcome::writeFailed)
            m_root.change([](RootState& s) { s.eventWriteFailed = true; });
        // Re-planned after the caller is done, whatever the write did: a failed write changed nothing,
        // so the plan comes out as it was.
        QMetaObject::invokeMethod(
            &m_root, [this] { m_root.rescheduleNotifications(m_root.todayCivilDate()); }, Qt::QueuedConnection);
        if (done)
            done(outcome);
    };
    // Removing the whole series needs nothing from the stored record, so it goes by id alone and
    // skips the read under the lock.
    if (std::holds_alternative<VeltraneUI::EventDeletion::All>(deletion.choice)) {
        m_root.events().applyInBackground({RecordRemoval{id}}, m_root.now(), [ended](const std::vector<bool>& written) {
            // One change was handed over, so the first flag is the result of the whole write.
            ended(written.front() ? DeletionOutcome::removed : DeletionOutcome::writeFailed);
        });
        return;
    }
    // Taken out of the series as the file holds it under its lock: a change another writer made to
    // the series meanwhile stays, and a series removed meanwhile is not written back.
    auto removesAll = std::make_shared<bool>(false);   // set on the writer thread, read after
    m_root.events().saveFromStoredInBackground(
        id,
        [deletion, removesAll](const EventItem& storedNow) {
            std::vector<EventStore::Change> changes;
            // When the deletion leaves nothing of the series, the record itself is removed instead
            // of being written back.
            if (std::optional<EventItem> remaining = storedNow.applying(deletion))
                changes.emplace_back(std::move(*remaining));
            else
                changes.emplace_back(RecordRemoval{storedNow.id});
            *removesAll = !std::holds_alternative<EventItem>(changes.front());
            return std::optional(std::move(changes));
        },
        m_root.now(),
        [ended, removesAll](const RecordStore::StoredSave& saved) {
            switch (saved.result) {
            case RecordStore::StoredSave::Result::saved:
                // The caller hears `removed` when the record is gone and `changed` when the rest
                // of the series is still there, even though the user deleted something in both
                // cases.
                ended(*removesAll ? DeletionOutcome::removed : DeletionOutcome::changed);
                return;
            case RecordStore::StoredSave::Result::gone: ended(DeletionOutcome::notFound); return;
            case RecordStore::StoredSave::Result::failed: ended(DeletionOutcome::writeFailed); return;
            }
        });
}

void EditingSession::deleteEventAndGoBack(const QUuid& id, const VeltraneUI::EventDeletion& deletion, DeletionDone done)
{
    // Left when the write is over, unless the user has gone elsewhere by then.
    const RootTab tab = m_root.state().tab;
    // The path is copied now, because the live one may change while the write runs.
    const auto found = m_root.state().paths.find(tab);
    const std::vector<Push> path = found == m_root.state().paths.end() ? std::vector<Push>{} : found->second;
    deleteEvent(id, deletion, [this, tab, path, done = std::move(done)](DeletionOutcome outcome) {
        // An event that was not found also leaves the page, since there is nothing left to show;
        // only a failed write stays.
        if (outcome != DeletionOutcome::writeFailed)
            m_root.change([&](RootState& s) {
                const auto now = s.paths.find(tab);
                // The whole path is compared, not just its length. If the user has pushed another
                // page or switched tabs meanwhile, nothing is popped, so a page they chose
                // themselves is not taken away.
                if (s.tab == tab && now != s.paths.end() && now->second == path && !path.empty())
                    now->second.pop_back();
            });
        if (done)
            done(outcome);
    });
}

bool EditingSession::isCountdownPinned(const QUuid& id) const
{
    return m_root.settings().countdownPins().contains(RecordFields::uuidText(id));
}

std::function<void(bool)> EditingSession::countdownPinAction(const QUuid& id)
{
    // The action is handed out and may be called late, so it holds a guarded pointer to the root
    // controller instead of `this`; once the controller is gone the call does nothing.
    return [guard = QPointer<RootController>(&m_root), id](bool pinned) {
        if (guard)
            guard->setCountdownPinned(id, pinned);
    };
}

void EditingSession::openEventEditor(const EventItem& event)
{
    ++m_editorSerial;
    m_editOccurrence.reset();
    // Only an event already in the store gets a baseline. A new draft has none, and that is how
    // saving later tells an insertion from an edit.
    m_eventBaseline = storedRecord(m_root.events().events(), event.id) ? std::optional(event) : std::nullopt;
    m_root.change([&](RootState& s) {
        s.editingEvent = event;
        s.editorHasUnsavedChanges = false;
    });
}

void EditingSession::openReminderEditor(const ReminderRule& rule)
{
    ++m_editorSerial;
    // As with events, a rule that is not yet stored gets no baseline and is later saved as a new
    // record.
    m_reminderBaseline = storedRecord(m_root.reminders().rules(), rule.id) ? std::optional(rule) : std::nullopt;
    m_root.change([&](RootState& s) {
        s.editing = rule;
        s.editorHasUnsavedChanges = false;
    });
}

void EditingSession::setEditorHasUnsavedChanges(bool unsaved)
{
    // The flag can be set only while an editor is open, so a late report from a closing editor
    // does not leave it behind.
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
    // The id is compared as well, so an event other than the one the editor opened on is not
    // merged with a foreign baseline.
    return m_eventBaseline && m_eventBaseline->id == edited.id;
}

std::optional<EventItem> EditingSession::eventToSave(const EventItem& edited) const
{
    // This previews the merge against the list in memory and writes nothing; the save merges again
    // under the file's lock. None means that the record was deleted since the editor opened.
    if (!editsStoredEvent(edited))
        return edited;
    const EventItem* stored = storedRecord(m_root.events().events(), edited.id);
    if (!stored)
        return std::nullopt;
    return editsOnto(*m_eventBaseline, *stored, edited);
}

void EditingSession::saveEditedEvent(const EventItem& edited, SaveDone done)
{
    // Taken before the write starts, so the result can be matched to the editor that asked for it.
    const std::uint64_t editor = m_editorSerial;
    // A new event has nothing to be merged with and is written as it was handed over.
    if (!editsStoredEvent(edited)) {
        m_root.events().applyInBackground(
            {edited}, m_root.now(), [this, edited, editor, done = std::move(done)](const std::vector<bool>& written) {
                eventWriteEnded(written.front() ? SaveOutcome::saved : SaveOutcome::failed, edited, editor, done);
            });
        return;
    }
    // Merged inside the file's lock: a sync round, an import or another process may write the file
    // up to the moment of the write.
    auto event = std::make_shared<EventItem>();   // set on the writer thread, read after
    m_root.events().saveFromStoredInBackground(
        edited.id,
        [baseline = *m_eventBaseline, edited, event](const EventItem& storedNow) {
            *event = editsOnto(baseline, storedNow, edited);
            return std::optional(std::vector<EventStore::Change>{*event});
        },
        m_root.now(),
        [this, event, editor, done = std::move(done)](const RecordStore::StoredSave& saved) {
            eventWriteEnded(saveOutcome(saved.result), *event, editor, done);
        });
}

void EditingSession::closeSavedEditor(std::uint64_t editor, const std::function<void()>& between)
{
    // Compared before closing, because `closeEditors` raises the serial itself. If a save began at
    // 5 and another editor has since made it 6, that editor stays open and the pending link waits,
    // but `between` still runs because the record was written.
    const bool open = editor == m_editorSerial;
    if (open)
        closeEditors();
    if (between)
        between();
    // The link comes last, so it is routed from a state with no open editor and with the changes
    // of `between` in place.
    if (open)
        m_root.navigation().routePendingLink();
}

void EditingSession::eventWriteEnded(SaveOutcome outcome, const EventItem& event, std::uint64_t editor,
                                     const SaveDone& done)
{
    // Not saved: the editor stays open, over its save-failure notice.
    if (outcome == SaveOutcome::saved)
        closeSavedEditor(editor, [this, event] {
            // Not awaited: the editor closes at once, the permission question and the re-plan follow.
            QMetaObject::invokeMethod(&m_root, [this, event] { afterEventSaved(event); }, Qt::QueuedConnection);
        });
    // The caller is told after the editor has closed; on any other outcome this is the only step.
    done(outcome);
}

void EditingSession::afterEventSaved(const EventItem& event)
{
    const auto replan = [this] { m_root.rescheduleNotifications(m_root.todayCivilDate()); };
    // An event without an alarm needs no permission, so the user is not asked. The plan is still
    // renewed, because the edit may have taken away an alarm the event had before.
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
        // Whatever the answer, the re-plan comes after it, so it works with the settled
        // permission.
        replan();
    });
}

// A refusal is passed over here, because the callers report it in their own words and a second
// notice would hide the real cause.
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
    // Closing comes first, so a waiting link is routed with no editor in the way.
    closeEditors();
    m_root.navigation().routePendingLink();
}

void EditingSession::switchToLunarReminder()
{
    closeEditors();
    m_root.change([](RootState& s) {
        s.tab = RootTab::schedule;
        // The whole path of the tab is replaced, so going back from the reminders page leads to
        // the tab's root and not to pages opened earlier.
        s.paths[RootTab::schedule] = {Push::page(Push::Page::reminders)};
    });
    m_root.navigation().routePendingLink();
}

void EditingSession::saveReminder(const ReminderRule& edited, SaveDone done)
{
    const std::uint64_t editor = m_editorSerial;
    // Both ways of saving end here. The follow-up is queued instead of called, so the editor is
    // closed and the caller informed before any permission question.
    const auto ended = [this, editor, done = std::move(done)](SaveOutcome outcome) {
        if (outcome == SaveOutcome::saved)
            closeSavedEditor(editor, [this] {
                QMetaObject::invokeMethod(&m_root, [this] { afterReminderSaved(); }, Qt::QueuedConnection);
            });
        done(outcome);
    };
    // A stored rule is merged under the file's lock; without a matching baseline the rule is new
    // and is written as it is.
    if (m_reminderBaseline && m_reminderBaseline->id == edited.id) {
        m_root.reminders().saveFromStoredInBackground(
            edited.id,
            [baseline = *m_reminderBaseline, edited](const ReminderRule& storedNow) {
                // Only the fields that differ from the baseline are taken over, so a change
                // another writer made to a different field is kept.
                const ReminderRule rule = storedNow.withEditsOf(baseline, edited);
                return std::optional(std::vector<ReminderStore::Change>{rule});
            },
            m_root.now(), [ended](const RecordStore::StoredSave& saved) { ended(saveOutcome(saved.result)); });
        return;
    }
    m_root.reminders().applyInBackground({edited}, m_root.now(), [ended](const std::vector<bool>& written) {
        ended(written.front() ? SaveOutcome::saved : SaveOutcome::failed);
    });
}

void EditingSession::afterReminderSaved()
{
    const auto replan = [this] { m_root.rescheduleNotifications(m_root.todayCivilDate()); };
    // Without services there is no permission to settle, so only the re-plan is left.
    if (!m_root.services()) {
        replan();
        return;
    }
    m_root.planning().settlePermission([this, replan](bool denied) {
        if (denied) {
            // Every reminder, not only this one: none of them can ring.
            m_root.reminders().silenceAllInBackground([this, replan] {
                // The notice and the re-plan wait until silencing is over; planning earlier would
                // still see the reminders as they were before.
                m_root.change([](RootState& s) { s.savedButSilent = true; });
                replan();
            });
            return;
        }
        sayWhenNoNotificationService();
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
    // Minutes count from midnight, and 1439 is 23:59, the last minute of the day; anything outside
    // is pulled to the nearest end.
    const std::int64_t start = std::clamp<std::int64_t>(startMinutes, 0, 1439);
    EventItem draft;
    // A fresh id is not in the store, so `openEventEditor` finds no baseline and the draft is
    // later saved as a new event.
    draft.id = QUuid::createUuid();
    draft.source = EventItem::Source::local;
    draft.isAllDay = false;
    draft.start = draft.end = day;
    draft.startMinutes = start;
    // The draft lasts an hour but does not run past its own day, as start and end share one date.
    // A start of 23:30 is 1410; 1410 + 60 = 1470 is cut to 1439, so it ends at 23:59. A start of
    // 1439 gives an event without length.
    draft.endMinutes = std::min<std::int64_t>(start + 60, 1439);
    draft.timeZoneID = currentZoneID();
    draft.recurrence = EventItem::Recurrence::none;
    draft.alarmOffsetMinutes = 15;
    draft.category = EventItem::Category::personal;
    return draft;
}

void EditingSession::newEventForSelectedDay()
{
    // The day open in the day pane wins and today stands in when there is none. 9 * 60 = 540, so
    // the draft runs from 9:00 to 10:00.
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
    // The lead days and the trigger time follow the user's preferences; the other starting values
    // are fixed.
    draft.leadDays = prefs.defaultLeadDays;
    draft.triggerTimeMinutes = prefs.defaultTriggerTimeMinutes;
    draft.isEnabled = true;
    openReminderEditor(draft);
}

void EditingSession::deleteReminder(const QUuid& id)
{
    // The day is read when the write is over: a page left open overnight re-plans from the new day.
    m_root.reminders().applyInBackground({RecordRemoval{id}}, 0, [this, id](const std::vector<bool>&) {
        const auto replan = onceWhileAlive(&m_root, [this] { m_root.rescheduleNotifications(m_root.todayCivilDate()); });
        // The result of the write is not looked at: the reminder's notifications are cancelled in
        // either case, and the re-plan is handed along to follow the cancelling.
        m_root.planning().cancelReminder(id, replan);
    });
}

void EditingSession::editScheduleRow(std::string_view rowID)
{
    // A row id that carries no event id is ignored.
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID))
        editEvent(*id, VeltraneUI::ScheduleListModel::occurrence(rowID));
}

void EditingSession::editEvent(const QUuid& id, const std::optional<CivilDate>& occurrence)
{
    const EventItem* found = storedRecord(m_root.events().events(), id);
    if (!found)
        return;
    openEventEditor(*found);
    // Set after opening, because `openEventEditor` clears it; in the other order the occurrence
    // would be lost.
    m_editOccurrence = occurrence;
}

std::optional<CivilDate> EditingSession::editScopeDay(const EventItem& edited) const
{
    // A day is returned only when the choice between this occurrence and the series matters: the
    // editor was opened from an occurrence, the stored event repeats and something really changed.
    if (!m_editOccurrence)
        return std::nullopt;
    const EventItem* stored = storedRecord(m_root.events().events(), edited.id);
    if (!stored || stored->recurrence == EventItem::Recurrence::none)
        return std::nullopt;
    const std::optional<EventItem> event = eventToSave(edited);
    // Opening an occurrence and saving it untouched merges to exactly the stored record, so there
    // is no scope to choose.
    if (!event || *event == *stored)
        return std::nullopt;
    return m_editOccurrence;
}

void EditingSession::saveEditedEvent(const EventItem& edited, const VeltraneUI::EventDeletion& choice, SaveDone done)
{
    // A new event has no series to split, and a change to all occurrences is an ordinary save of
    // the one record.
    if (!editsStoredEvent(edited) || std::holds_alternative<VeltraneUI::EventDeletion::All>(choice.choice)) {
        saveEditedEvent(edited, std::move(done));
        return;
    }
    const std::uint64_t editor = m_editorSerial;
    const bool onlyThis = std::holds_alternative<VeltraneUI::EventDeletion::OnlyThis>(choice.choice);
    // `All` has been dealt with above, so a choice that is not `OnlyThis` must be
    // `ThisAndFollowing`; a further kind of choice would make this std::get throw.
    const CivilDate day = onlyThis ? std::get<VeltraneUI::EventDeletion::OnlyThis>(choice.choice).day
                                   : std::get<VeltraneUI::EventDeletion::ThisAndFollowing>(choice.choice).day;
    // The rest of the series and the part split off are both made from the series as the file holds
    // it under its lock, and written together.
    auto part = std::make_shared<EventItem>();   // set on the writer thread, read after
    // The id is made before the write, so the stored part and the page that later shows it carry
    // the same one.
    part->id = QUuid::createUuid();
    m_root.events().saveFromStoredInBackground(
        edited.id,
        [baseline = *m_eventBaseline, edited, choice, day, onlyThis,
         part](const EventItem& storedNow) -> std::optional<std::vector<EventStore::Change>> {
            const auto from = storedNow.start.dayNumber();
            const auto to = day.dayNumber();
            // Without both day numbers the distance cannot be worked out, so no changes are handed
            // back and the series is left alone.
            if (!from || !to)
                return std::nullopt;
            const EventItem event = editsOnto(baseline, storedNow, edited);
            // The edited part keeps its place relative to the occurrence, as it had relative to the series.
            EventItem made = event;
            made.id = part->id;
            // The shift is the distance from the stored series start to the chosen occurrence,
            // added to the edited start. With a series starting on the 3rd, moved by the user to
            // the 4th, and the occurrence of the 17th, it is 17 - 3 = 14 days, and the part starts
            // on the 18th.
            made.start = VeltraneUI::EventAlerts::addingDays(*to - *from, event.start);
            made.end = VeltraneUI::EventAlerts::addingDays(*to - *from, event.end);
            if (onlyThis) {
                // A single occurrence becomes a plain event, so the repeat, its end and its
                // exclusions all go.
                made.recurrence = EventItem::Recurrence::none;
                made.repeatUntil.reset();
                made.excludedDates.clear();
            } else {
                // The following part keeps repeating and keeps its end. Exclusions before its new
                // start can no longer match a day of it and are dropped; the later ones still
                // apply.
                std::erase_if(made.excludedDates, [&](const CivilDate& excluded) { return excluded < made.start; });
            }
            *part = made.normalized();
            std::vector<EventStore::Change> changes;
            // The rest is cut from the series as stored, not from the edited copy, so the
            // occurrences outside the choice keep their old content.
            if (const std::optional<EventItem> rest = storedNow.applying(choice))
                changes.emplace_back(*rest);
            else
                changes.emplace_back(RecordRemoval{storedNow.id});
            changes.emplace_back(*part);
            return changes;
        },
        m_root.now(),
        [this, edited, day, onlyThis, part, editor, done = std::move(done)](const RecordStore::StoredSave& saved) {
            // Nothing was split, so the editor stays open and no page is redirected to a part that
            // does not exist.
            if (saved.result != RecordStore::StoredSave::Result::saved) {
                done(saveOutcome(saved.result));
                return;
            }
            // Capturing by reference is fine here, because `closeSavedEditor` runs this before it
            // returns.
            closeSavedEditor(editor, [this, &edited, &day, onlyThis, &part] {
                // A page open for the occurrence now shows the part that was split off with the changes.
                const Push shown = Push::eventDetail(edited.id, day);
                // A single event is shown without an occurrence day. A series opens on the first
                // day of the part, which may differ from the chosen day when the edit moved the
                // start.
                const Push split = Push::eventDetail(part->id, onlyThis ? std::nullopt : std::optional(part->start));
                m_root.change([&](RootState& s) {
                    // The paths of all tabs are searched, since the same occurrence may also be
                    // open in a tab that is not in front.
                    for (auto& entry : s.paths)
                        std::ranges::replace(entry.second, shown, split);
                });
                // The part is copied this time: the queued call runs after this callback has ended
                // and its captures are gone.
                QMetaObject::invokeMethod(&m_root, [this, part = *part] { afterEventSaved(part); }, Qt::QueuedConnection);
            });
            done(SaveOutcome::saved);
        });
}

void EditingSession::deleteScheduleRow(std::string_view rowID, const VeltraneUI::EventDeletion& deletion)
{
    // Only the user's own events are in the store; a mirrored one is not found and stays.
    if (const auto id = VeltraneUI::ScheduleListModel::eventID(rowID))
        deleteEvent(*id, deletion);
}

} // namespace Veltrane

#pragma once

#include "Editing/SaveOutcome.h"
#include "Schedule/EventDeletion.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"

#include <CalendarCore/CivilDate.h>

#include <QUuid>

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>

namespace Veltrane {

class RootController;
struct EventEditorArguments;
struct ReminderEditorArguments;

enum class DeletionOutcome {
    notFound,     // no event has the id: nothing written, nothing re-planned
    removed,      // the whole event is gone
    changed,      // occurrences were taken out of the series
    writeFailed,  // the store could not write; the write-failure notice is up
};

using SaveDone = VeltraneUI::SaveDone;
// How a deletion ended; called once, on the main thread, when the write has landed or failed.
using DeletionDone = std::function<void(DeletionOutcome)>;

// The root controller's editing session: the event and reminder editors it opens, their unsaved
// changes, the saves and deletions they end in, and the permission question and re-plan that follow
// a save. The controller forwards its operations of the same names.
//
// An editor opened on a stored record keeps that record as it opened (its baseline). A save writes
// only what the user changed against the baseline, onto the record as the file holds it under the
// lock of the save's own write, so a sync round, an import or another process that changed other
// fields meanwhile keeps its changes; a record deleted meanwhile is not brought back.
//
// Every write runs on the store's writer thread, after the writes asked before it, so that the window
// goes on answering while the file is read and written and while a sync round holds its lock; what
// follows a write (closing the editor, the notices, the re-plan) is done when it has landed.
class EditingSession {
public:
    explicit EditingSession(RootController& root) : m_root(root) {}

    void openEventEditor(const VeltraneUI::EventItem& event);
    void openReminderEditor(const VeltraneUI::ReminderRule& rule);
    void setEditorHasUnsavedChanges(bool unsaved);
    // Closes both editors; a link that waits for them stays waiting.
    void closeEditors();
    [[nodiscard]] EventEditorArguments eventEditorArguments(const VeltraneUI::EventItem& event);
    [[nodiscard]] ReminderEditorArguments reminderEditorArguments(const VeltraneUI::ReminderRule& rule);

    [[nodiscard]] static VeltraneUI::EventItem newEventDraft(const VeltraneUI::CivilDate& day, std::int64_t startMinutes);
    void newEventForSelectedDay();
    void newEventOnDay(const VeltraneUI::CivilDate& day, std::int64_t startMinutes);
    void newEventForToday();
    void newReminderDraft();
    void editEvent(const QUuid& id, const std::optional<VeltraneUI::CivilDate>& occurrence);
    void editScheduleRow(std::string_view rowID);
    void openAgendaReminder(const QUuid& id);

    void saveEditedEvent(const VeltraneUI::EventItem& edited, SaveDone done);
    [[nodiscard]] std::optional<VeltraneUI::CivilDate> editScopeDay(const VeltraneUI::EventItem& edited) const;
    void saveEditedEvent(const VeltraneUI::EventItem& edited, const VeltraneUI::EventDeletion& choice, SaveDone done);
    void cancelEventEditing();
    void switchToLunarReminder();
    void saveReminder(const VeltraneUI::ReminderRule& edited, SaveDone done);
    void cancelReminderEditing();

    void deleteEvent(const QUuid& id, const VeltraneUI::EventDeletion& deletion, DeletionDone done = {});
    void deleteEventAndGoBack(const QUuid& id, const VeltraneUI::EventDeletion& deletion, DeletionDone done = {});
    void deleteScheduleRow(std::string_view rowID, const VeltraneUI::EventDeletion& deletion);
    void deleteReminder(const QUuid& id);

private:
    // Whether `edited` is of the stored event the open editor started from.
    [[nodiscard]] bool editsStoredEvent(const VeltraneUI::EventItem& edited) const;
    // The event a save of `edited` writes, made from the published list: a new event as it is; one
    // the editor opened from the store with the user's changes taken onto it. None when that one is gone.
    [[nodiscard]] std::optional<VeltraneUI::EventItem> eventToSave(const VeltraneUI::EventItem& edited) const;
    // Closes the editor a save started from, `editor` (m_editorSerial then), unless another one is
    // open by now, and routes a waiting link; `between` runs after the close, before the routing.
    void closeSavedEditor(std::uint64_t editor, const std::function<void()>& between = {});
    // What follows a write of the event editor, `event` being what was written.
    void eventWriteEnded(VeltraneUI::SaveOutcome outcome, const VeltraneUI::EventItem& event, std::uint64_t editor,
                         const SaveDone& done);
    void afterEventSaved(const VeltraneUI::EventItem& event);
    void afterReminderSaved();
    // Says that the saved alerts wait for a notification service, when none runs and they are allowed.
    void sayWhenNoNotificationService();
    [[nodiscard]] bool isCountdownPinned(const QUuid& id) const;
    // Pins or unpins `id` while the controller lives.
    [[nodiscard]] std::function<void(bool)> countdownPinAction(const QUuid& id);

    RootController& m_root;
    // The occurrence the open event editor was opened from.
    std::optional<VeltraneUI::CivilDate> m_editOccurrence;
    // The stored records the open editors started from; none for a new one.
    std::optional<VeltraneUI::EventItem> m_eventBaseline;
    std::optional<VeltraneUI::ReminderRule> m_reminderBaseline;
    // Counts the editors opened and closed: a save that lands closes only the editor it came from.
    std::uint64_t m_editorSerial = 0;
};

} // namespace Veltrane

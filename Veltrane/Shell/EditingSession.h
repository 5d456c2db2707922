#pragma once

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

// The root controller's editing session: the event and reminder editors it opens, their unsaved
// changes, the saves and deletions they end in, and the permission question and re-plan that follow
// a save. The controller forwards its operations of the same names.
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

    bool saveEditedEvent(const VeltraneUI::EventItem& event);
    [[nodiscard]] std::optional<VeltraneUI::CivilDate> editScopeDay(const VeltraneUI::EventItem& edited) const;
    bool saveEditedEvent(const VeltraneUI::EventItem& edited, const VeltraneUI::EventDeletion& choice);
    void cancelEventEditing();
    void switchToLunarReminder();
    bool saveReminder(const VeltraneUI::ReminderRule& rule);
    void cancelReminderEditing();

    DeletionOutcome deleteEvent(const QUuid& id, const VeltraneUI::EventDeletion& deletion);
    DeletionOutcome deleteEventAndGoBack(const QUuid& id, const VeltraneUI::EventDeletion& deletion);
    void deleteScheduleRow(std::string_view rowID, const VeltraneUI::EventDeletion& deletion);
    void deleteReminder(const QUuid& id);

private:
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
};

} // namespace Veltrane

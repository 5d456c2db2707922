#pragma once

#include "Shell/RootController.h"

#include "Editing/SaveOutcome.h"
#include "Foundation/PresentationPolicy.h"
#include "Schedule/EventDeletion.h"
#include "Schedule/EventItem.h"
#include "Schedule/ReminderRule.h"

#include <QUuid>

#include <functional>
#include <optional>
#include <string>

// What the root view hands the schedule and editing screens: plain values, and callbacks through
// which the root stores, deletes, closes and navigates. A screen never does any of that itself.
namespace Veltrane {

// The schedule list's rows are addressed by their text ids ("event:<UUID>@yyyy-mm-dd",
// "reminder:<UUID>"); a mirrored event's row does nothing.
struct ScheduleActions {
    std::function<void(const std::string& rowID)> onSelect;   // an event's page, or the reminders page
    std::function<void(const std::string& rowID)> onEdit;     // the event editor on the stored event
    std::function<void(const std::string& rowID, const VeltraneUI::EventDeletion& deletion)> onDelete;
    std::function<void()> onNewEvent;            // the event editor on a new event of today, 09:00-10:00
    std::function<void()> onLongPressPlus;       // the reminder editor on a new reminder
    std::function<void()> onReminders;           // the reminders page, unless it is on top already
    std::function<void()> onImportCalendar;      // the system-calendar access page
    std::function<void()> onDismissImportCard;   // hides the import card until the next launch
    std::function<void()> onSearch;              // the search page
    std::function<void(ScheduleFilter filter)> onFilter;   // the filter's new choice
};

// The root page of the schedule section.
struct SchedulePageArguments {
    ScheduleContent content;   // sections, filter, today, showsImportCard, calendarState
    VeltraneUI::PresentationPolicy policy{VeltraneUI::PresentationPolicy::Choices{}};
    ScheduleActions actions;
};

// The reminders page. `today` is the day its rows were built for.
struct ReminderPageArguments {
    ReminderListContent content;   // rows, didTrim, notificationsDenied, loadFailed
    VeltraneUI::PresentationPolicy policy{VeltraneUI::PresentationPolicy::Choices{}};
    VeltraneUI::CivilDate today;
    std::function<void()> onAdd;                          // the editor on a new reminder
    std::function<void(const QUuid& id)> onSelect;        // the editor on that stored reminder
    std::function<void(const QUuid& id)> onDelete;        // removed, then notifications re-planned
    std::function<void()> onOpenSettings;                 // where notifications can be allowed
};

// The page of one event, or of one of its occurrences.
struct EventDetailArguments {
    VeltraneUI::EventItem event;                          // as stored, or as mirrored (read-only)
    std::optional<VeltraneUI::CivilDate> occurrence;      // none: the event as a whole
    VeltraneUI::PresentationPolicy policy{VeltraneUI::PresentationPolicy::Choices{}};
    std::function<void()> onEdit;                                      // the editor on the stored event
    std::function<void(const VeltraneUI::EventDeletion& deletion)> onDelete;   // then the page leaves
};

// The event editor sheet. It is closed by the root: after a save that landed, or a cancel.
struct EventEditorSheetArguments {
    EventEditorArguments editor;   // event, isEditing, policy, basis, countdownPinned, onCountdownPin
    // `done` hears the outcome when the write is over. Not saved (a failed write, the event gone): the
    // editor stays open with the edits.
    std::function<void(const VeltraneUI::EventItem& event, VeltraneUI::SaveDone done)> onSave;
    std::function<void()> onCancel;
    std::function<void()> onLunarRecurrence;   // a lunar repeat: the reminders page takes over
    std::function<void(bool unsaved)> onUnsavedChanges;   // the working copy differs from `editor.event`
};

// The reminder editor sheet, closed by the root as the event editor is.
struct ReminderEditorSheetArguments {
    ReminderEditorArguments editor;   // rule, isEditing, policy, today, basis, countdownPinned, onCountdownPin
    std::function<void(const VeltraneUI::ReminderRule& rule, VeltraneUI::SaveDone done)> onSave;
    std::function<void()> onCancel;
    std::function<void(bool unsaved)> onUnsavedChanges;
};

} // namespace Veltrane

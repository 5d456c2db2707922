#pragma once

#ifndef Q_MOC_RUN
#include "Editing/EventEditCopy.h"
#include "Editing/EventEditForm.h"
#include "Editing/SaveOutcome.h"
#include "Foundation/Language.h"
#include "Schedule/EventItem.h"
#endif

#include "Kit/ThemedSheet.h"

#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

class QLabel;
class QLineEdit;
class QMessageBox;
class QPlainTextEdit;
class QPushButton;

namespace VeltraneUI {

class EventChoicesSectionView;
class EventMoreDetailsView;
class EventPinSectionView;
class EventTimeSectionView;
class LunarLookup;
class RoleLabelView;
class ThemedFormView;

// What the event editor opens on. The policy (language, reckoning, accent) is the page context's.
struct EventEditArguments {
    EventItem event{};                  // a new, unsaved event arrives with every field already set
    bool isEditing = false;             // the event is already stored; only the heading depends on it
    LunarLookup* lookup = nullptr;      // for the lunar line under the start; none: the shared lookup
                                        // of the policy's reckoning
    std::optional<bool> countdownPinned{};   // none: the event offers no countdown pin
    int firstWeekday = 1;               // of the date pickers' calendars, as the month grid's (1 = Sunday)
};

// What the editor asks of its caller, on the main thread.
struct EventEditActions {
    // The tidied working copy, on a press of Save. Until `done` hears the outcome the sheet shows that
    // it is saving: Save, Cancel and the form take nothing. Saved: the caller closes the sheet. Failed,
    // or gone (the event was deleted since the sheet opened): the sheet stays open with the edits and
    // says which; kept: it stays open and says nothing.
    std::function<void(const EventItem&, SaveDone done)> onSave{};
    // Leave without saving; a changed working copy is confirmed first.
    std::function<void()> onCancel{};
    // The user wants a yearly lunar repeat, which reminders offer; unsaved edits are confirmed first.
    std::function<void()> onLunarRecurrence{};
    // A moved countdown switch, reported only right after a save the caller accepted.
    std::function<void(bool)> onCountdownPin{};
    // Whether the working copy differs from the event the editor opened on; called on every change
    // of that answer, so the caller can hold back what would throw the edits away.
    std::function<void(bool)> onUnsavedChanges{};
};

// The modal form that creates or changes one of the user's own events. It edits a working copy and
// hands the finished event to `onSave`; it never stores, closes or navigates by itself (Escape and the
// window's close button are Cancel). Every text the user typed is shown and kept as plain text; the URL
// is text, not a link.
//
// Children by object name: "heading", "cancel", "save"; "title"; "allDay", "startDate", "startTime",
// "endDate", "endTime", "lunarDateLine"; "category", "repeat", "customRepeatNote", "alert",
// "lunarRepeatHint"; "moreDetails", "location", "url", "tags"; "countdownPin" and "countdownPinFooter"
// (only with a pin); "notesHeader", "notes". The confirmation "discardConfirmation" has the buttons "discard" and "keepEditing"; the
// notice "saveFailedAlert" (a failed write, or the event gone) has "ok".
class EventEditSheet : public ThemedSheet {
    Q_OBJECT
public:
    // The texts written in the sheet itself.
    using Wording = EventEditCopy::Wording;

    EventEditSheet(PageContext& context, EventEditArguments arguments, EventEditActions actions,
                   QWidget* parent = nullptr);
    ~EventEditSheet() override;

    [[nodiscard]] const EventEditForm& form() const noexcept { return m_form; }
    [[nodiscard]] bool hasUnsavedChanges() const { return m_form.hasChanges(); }
    // A save handed to the caller has not been answered yet.
    [[nodiscard]] bool isSaving() const noexcept { return m_saving; }

    [[nodiscard]] static std::string_view wording(Wording which, Language language) noexcept;

public slots:
    // Escape and the window's close button: Cancel.
    void reject() override;
    // Opens with the caret at the end of the title, so typing adds to it and never replaces it.
    void setVisible(bool visible) override;

private:
    // What a confirmed discard goes on to do.
    enum class AfterDiscard { cancel, lunarRecurrence };

    void build();
    void refresh();
    // Puts the working copy into the controls without echoing their change signals.
    void showValues();
    void edited();
    void save();
    void cancel();
    void openLunarRecurrence();
    void leave(AfterDiscard after);
    void confirmDiscard(AfterDiscard after);
    void showSaveFailure(SaveOutcome outcome);
    void saveEnded(SaveOutcome outcome);
    // Holds the controls while a save is under way, so that nothing typed meanwhile goes unsaved.
    void setSaving(bool saving);

    PageContext& m_context;
    LunarLookup& m_lookup;
    const bool m_isEditing;
    const int m_firstWeekday;
    const EventEditActions m_actions;
    EventEditForm m_form;
    bool m_reportedChanges = false;
    bool m_filling = false;
    bool m_saving = false;
    AfterDiscard m_afterDiscard = AfterDiscard::cancel;

    ThemedFormView* const m_page;
    QLabel* const m_heading;
    QPushButton* const m_cancel;
    QPushButton* const m_save;
    QLineEdit* const m_title;
    EventTimeSectionView* m_times = nullptr;
    EventChoicesSectionView* m_choices = nullptr;
    EventMoreDetailsView* m_details = nullptr;
    EventPinSectionView* m_pin = nullptr;   // null without a countdown pin
    QPlainTextEdit* const m_notes;
    RoleLabelView* m_notesHeader = nullptr;
    QMessageBox* m_confirmation = nullptr;
    QMessageBox* m_failure = nullptr;
};

} // namespace VeltraneUI

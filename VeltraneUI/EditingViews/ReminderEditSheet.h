#pragma once

#ifndef Q_MOC_RUN
#include "Editing/ReminderForm.h"
#include "Editing/SaveOutcome.h"
#include "Foundation/EventAlerts.h"
#include "Schedule/ReminderRule.h"
#endif

#include "EditingViews/ReminderFormParts.h"
#include "Kit/ThemedSheet.h"

#include <functional>
#include <optional>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;
class QMessageBox;
class QPushButton;

namespace VeltraneUI {

class LunarLookup;
class ReminderChoiceView;
class ReminderDateSectionsView;
class ReminderLeadView;
class ReminderSwitchView;
class RoleLabelView;
class ThemedFormView;

// Whether the sheet opens on a reminder that is already stored.
enum class ReminderEditMode { creating, editing };

// What the reminder editor is opened with. The policy (language, theme, reckoning) comes with the
// page context the sheet is drawn in.
struct ReminderEditInput {
    ReminderRule rule;                                     // a new rule prepared by the caller, or the stored one
    ReminderEditMode mode = ReminderEditMode::creating;
    CivilDate today;                                       // fixed while the sheet is open
    LunarLookup* lookup = nullptr;                         // none: the shared lookup of the policy's reckoning
    std::optional<bool> countdownPinned;                   // none: pinning is not offered
    int firstWeekday = 1;                                  // of the date picker's calendar, as the month grid's (1 = Sunday)
};

// What the editor reports; the caller stores, closes and keeps pins.
struct ReminderEditActions {
    // The working copy on Save. Until `done` hears the outcome the sheet shows that it is saving: Save,
    // Cancel and the form take nothing. Saved: the caller closes the sheet. Failed, or gone (deleted
    // since the sheet opened): the sheet stays open with the edits and an alert that says which.
    std::function<void(const ReminderRule&, SaveDone done)> onSave;
    // Cancel or Escape: leave at once, whatever was changed.
    std::function<void()> onCancel;
    // After a successful save, the countdown pin when it differs from the one the sheet opened with.
    std::function<void(bool)> onCountdownPin;
    // Whether the working copy or the pin now differ from what the sheet opened with; called on every
    // change of that answer.
    std::function<void(bool)> onUnsavedChanges;
};

// The reminder editor: kind, on/off (stored reminders only), title, the date sections of the kind,
// advance notice, notification time, countdown pin and the reason Save is off. It edits a working
// copy prepared by `ReminderForm::filledForEditing`; every rule about kinds, calendars and validity
// comes from `ReminderForm`, every preview from `ReminderEditorModel`. It never closes itself.
class ReminderEditSheet : public ThemedSheet {
    Q_OBJECT
public:
    ReminderEditSheet(PageContext& context, ReminderEditInput input, ReminderEditActions actions,
                      QWidget* parent = nullptr);
    ~ReminderEditSheet() override;

    [[nodiscard]] const ReminderRule& workingRule() const noexcept { return m_rule; }
    [[nodiscard]] bool countdownPin() const noexcept { return m_pin; }
    [[nodiscard]] bool hasUnsavedChanges() const;
    // The first reason the working copy may not be saved, as the Save button sees it now.
    [[nodiscard]] std::optional<ReminderForm::Issue> currentIssue() const;
    // A save handed to the caller has not been answered yet.
    [[nodiscard]] bool isSaving() const noexcept { return m_saving; }

public slots:
    // Escape asks to cancel; the caller closes.
    void reject() override;

private:
    void buildTitleSection();
    void buildTimeSection();
    void buildIssueSection();

    void refresh();
    void edit(const std::function<void(ReminderRule&)>& change);
    void changeTitle(const QString& text);
    void chooseKind(ReminderKind kind);
    void save();
    void showSaveAlert(SaveOutcome outcome);
    void saveEnded(SaveOutcome outcome);
    // Holds the controls while a save is under way, so that nothing typed meanwhile goes unsaved.
    void setSaving(bool saving);
    void reportUnsavedChanges();

    PageContext& m_context;
    LunarLookup& m_lookup;
    const ReminderEditMode m_mode;
    const CivilDate m_today;
    const std::optional<bool> m_countdownPinned;
    const ReminderEditActions m_actions;
    const ReminderRule m_opened;                  // the filled rule the sheet opened with
    const std::optional<ReminderRule> m_original; // the same when editing a stored reminder
    ReminderRule m_rule;                          // the working copy every control edits
    ReminderForm::KindMemory m_memory;
    bool m_pin = false;
    bool m_filling = false;
    bool m_saving = false;
    bool m_reportedUnsaved = false;

    QPushButton* const m_cancel;
    QPushButton* const m_save;
    ThemedFormView* const m_form;
    ReminderChoiceView* m_kind = nullptr;
    ReminderSwitchView* m_enabled = nullptr;
    QLineEdit* m_title = nullptr;
    ReminderDateSectionsView* m_dates = nullptr;
    ReminderLeadView* m_lead = nullptr;
    QComboBox* m_time = nullptr;
    ReminderSwitchView* m_pinSwitch = nullptr;   // null without a countdown pin
    FormGroup m_issueGroup;
    RoleLabelView* m_issue = nullptr;
    QMessageBox* m_saveFailedAlert = nullptr;
};

} // namespace VeltraneUI

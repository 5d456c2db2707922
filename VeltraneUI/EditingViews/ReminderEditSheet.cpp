/*
 * Runs the reminder form around one working rule, m_rule. A control's change passes through
 * edit(), which alters the rule, redraws the controls from it and tells the caller if the unsaved
 * state has flipped; the pin is kept beside the rule and takes a shorter path. While refresh()
 * fills the controls, m_filling makes their signals count for nothing. Saving locks the form,
 * hands the rule to the caller and waits for the outcome, which unlocks it and may raise an alert.
 * Closing is left to the caller.
 */
#include "EditingViews/ReminderEditSheet.h"

#include "Editing/ReminderEditorModel.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ReminderScreenCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "EditingViews/ReminderChoiceView.h"
#include "EditingViews/ReminderDateSectionsView.h"
#include "EditingViews/ReminderLeadView.h"
#include "EditingViews/ReminderSwitchView.h"
#include "Foundation/ClockText.h"
#include "Foundation/LunarLookup.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SheetButtonBar.h"
#include "Kit/ThemedFormView.h"
#include "Schedule/Countdown.h"

#include <CalendarCore/EnumTraits.h>

#include <QComboBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

// Members are initialised in the order the class declares them, and m_opened must stay ahead of
// m_original and m_rule, which are copied from it. Because the opened rule is the already filled
// one, values added by the filling do not count as unsaved changes. m_original is empty for a new
// reminder.
ReminderEditSheet::ReminderEditSheet(PageContext& context, ReminderEditInput input, ReminderEditActions actions,
                                     QWidget* parent)
    : ThemedSheet(context, parent),
      m_context(context),
      m_lookup(input.lookup != nullptr ? *input.lookup : LunarLookup::shared(context.policy().calendarBasis())),
      m_mode(input.mode),
      m_today(input.today),
      m_countdownPinned(input.countdownPinned),
      m_actions(std::move(actions)),
      m_opened(ReminderForm::filledForEditing(input.rule, input.today)),
      m_original(input.mode == ReminderEditMode::editing ? std::optional(m_opened) : std::nullopt),
      m_rule(m_opened),
      m_pin(input.countdownPinned.value_or(false)),
      m_cancel(new QPushButton),
      m_save(new QPushButton),
      m_form(new ThemedFormView(context))
{
    setObjectName("reminderEditor");
    const Language language = context.language();
    const QString title = qText(m_mode == ReminderEditMode::editing ? ReminderScreenCopy::editReminderTitle(language)
                                                                    : ReminderScreenCopy::newReminderTitle(language));
    setWindowTitle(title);

    auto* content = new QWidget;
    auto* outer = new QVBoxLayout(content);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    m_cancel->setObjectName("cancel");
    m_cancel->setText(qText(ReminderScreenCopy::cancel(language)));
    m_cancel->setFlat(true);
    ReminderFormParts::tint(context, m_cancel);
    m_save->setObjectName("save");
    m_save->setText(qText(ReminderScreenCopy::save(language)));
    m_save->setDefault(true);
    ReminderFormParts::tint(context, m_save);
    auto* heading = new RoleLabelView(context, DesignTokens::TypeRole::sectionTitle, title, content);
    heading->setObjectName("sheetTitle");
    heading->setAlignment(Qt::AlignCenter);
    // Both buttons get the wider one's width, so hints of 60 and 80 make both at least 80 and the
    // heading has equal room on each side. The texts must be set first, since the size hints
    // depend on them.
    const int buttonWidth = std::max(m_cancel->sizeHint().width(), m_save->sizeHint().width());
    m_cancel->setMinimumWidth(buttonWidth);
    m_save->setMinimumWidth(buttonWidth);
    outer->addLayout(new SheetButtonBar(m_cancel, heading, m_save));
    m_form->setObjectName("form");
    m_form->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(m_form, 1);
    connect(m_cancel, &QPushButton::clicked, this, &ReminderEditSheet::reject);
    connect(m_save, &QPushButton::clicked, this, &ReminderEditSheet::save);

    std::vector<QString> kindLabels;
    for (const ReminderKind kind : CalendarCore::allCases<ReminderKind>)
        kindLabels.push_back(qText(ReminderCopy::kindName(kind, language)));
    m_kind = new ReminderChoiceView(context, *m_form,
                                    {.header = ReminderScreenCopy::kindHeader(language),
                                     .menuLabel = ReminderScreenCopy::kindMenuLabel(language),
                                     .name = "kind"},
                                    kindLabels, this);
    // The index refers to allCases order, in which the labels were built. An index outside the
    // list, such as -1, is ignored.
    connect(m_kind, &ReminderChoiceView::chosen, this, [this](int index) {
        const auto& kinds = CalendarCore::allCases<ReminderKind>;
        if (index >= 0 && static_cast<std::size_t>(index) < kinds.size())
            chooseKind(kinds[static_cast<std::size_t>(index)]);
    });

    m_enabled = new ReminderSwitchView(context, *m_form,
                                       {.label = qText(ReminderScreenCopy::enabledSwitch(language)),
                                        .name = "enabled",
                                        .footer = qText(ReminderCopy::pauseFooter(language)),
                                        .footerName = "pauseFooter"},
                                       this);
    connect(m_enabled, &ReminderSwitchView::toggled, this,
            [this](bool on) { edit([on](ReminderRule& rule) { rule.isEnabled = on; }); });

    buildTitleSection();

    // The date sections report a whole rule, which replaces the working copy, title and switches
    // included. That loses nothing because every edit ends in refresh(), which gives them the
    // current rule; a change to m_rule without a refresh would be overwritten by the next date
    // edit.
    m_dates = new ReminderDateSectionsView(context, *m_form, m_today, m_lookup, input.firstWeekday, this);
    connect(m_dates, &ReminderDateSectionsView::edited, this,
            [this](const ReminderRule& edited) { edit([&edited](ReminderRule& rule) { rule = edited; }); });

    m_lead = new ReminderLeadView(context, *m_form, this);
    connect(m_lead, &ReminderLeadView::leadDaysChosen, this,
            [this](std::int64_t days) { edit([days](ReminderRule& rule) { rule.leadDays = days; }); });

    buildTimeSection();

    // Tests whether a pin state was given, not its value: a reminder opened with the pin off still
    // gets the switch.
    if (m_countdownPinned) {
        const CountdownStrings strings{.language = language};
        m_pinSwitch = new ReminderSwitchView(context, *m_form,
                                             {.label = qText(strings.pinToggle()),
                                              .name = "countdownPin",
                                              .footer = qText(strings.pinFooter())},
                                             this);
        // The pin is not part of the rule, so this does not go through edit() and needs its own
        // m_filling check. No redraw is needed, as neither the rule nor its issue changes.
        connect(m_pinSwitch, &ReminderSwitchView::toggled, this, [this](bool on) {
            if (m_filling)
                return;
            m_pin = on;
            reportUnsavedChanges();
        });
    }

    buildIssueSection();
    setContent(content);
    // Comes last because refresh() uses the controls built above. It does not report unsaved
    // changes, so opening the sheet makes no callback.
    refresh();
}

ReminderEditSheet::~ReminderEditSheet() = default;

// The field is filled here once, and afterwards only changeTitle() rewrites it; refresh() does not
// touch it. The cursor is put at the start so that a long title shows its beginning.
void ReminderEditSheet::buildTitleSection()
{
    const QString word = qText(ReminderScreenCopy::titleHeader(m_context.language()));
    m_form->addSection(word);
    m_title = new QLineEdit;
    m_title->setObjectName("title");
    m_title->setPlaceholderText(word);
    m_title->setAccessibleName(word);
    m_title->setFrame(false);
    m_title->setText(qText(m_rule.title));
    m_title->setCursorPosition(0);
    m_form->addRow(m_title);
    // Typed changes only: a title opened longer than the limit stays until it is edited.
    connect(m_title, &QLineEdit::textEdited, this, &ReminderEditSheet::changeTitle);
}

void ReminderEditSheet::buildTimeSection()
{
    const Language language = m_context.language();
    m_form->addSection({});
    m_time = new QComboBox;
    m_time->setObjectName("notificationTime");
    for (const std::int64_t minutes : ReminderEditorModel::timeChoices())
        m_time->addItem(qText(clockText(minutes, language)), qlonglong(minutes));
    ReminderFormParts::tint(m_context, m_time);
    // Each item carries its minutes as data, so the handler does not depend on the order of the
    // choices. The activated signal comes only from the user, not from setCurrentIndex() in
    // refresh().
    connect(m_time, &QComboBox::activated, this, [this](int index) {
        const auto minutes = m_time->itemData(index).toLongLong();
        edit([minutes](ReminderRule& rule) { rule.triggerTimeMinutes = minutes; });
    });
    m_form->addField(qText(ReminderScreenCopy::notificationTime(language)), m_time);
}

void ReminderEditSheet::buildIssueSection()
{
    m_issueGroup = FormGroup::begin(*m_form);
    m_issue = new RoleLabelView(m_context, DesignTokens::TypeRole::meta);
    m_issue->setObjectName("issue");
    m_issue->setTone(RoleLabelView::Tone::accent);
    m_issue->setWordWrap(true);
    m_form->addRow(m_issue);
}

// The single way to change the working rule after construction. Calls made while refresh() fills
// the controls are dropped, or a redraw could write values back and start another redraw.
void ReminderEditSheet::edit(const std::function<void(ReminderRule&)>& change)
{
    if (m_filling)
        return;
    change(m_rule);
    refresh();
    reportUnsavedChanges();
}

// The field is rewritten only when the title had to be shortened. setText() moves the cursor to
// the end, so its position is read first and then held within the new text: 12 becomes 10 if ten
// characters remain. setText() does not emit textEdited, so this does not call itself.
void ReminderEditSheet::changeTitle(const QString& text)
{
    std::string title = text.toStdString();
    if (auto limited = ReminderEditorModel::limitedTitle(title)) {
        title = std::move(*limited);
        const int cursor = m_title->cursorPosition();
        const QString shown = qText(title);
        m_title->setText(shown);
        m_title->setCursorPosition(std::min<int>(cursor, static_cast<int>(shown.size())));
    }
    edit([&title](ReminderRule& rule) { rule.title = title; });
}

void ReminderEditSheet::chooseKind(ReminderKind kind)
{
    edit([this, kind](ReminderRule& rule) { rule = ReminderForm::switching(rule, kind, m_today, m_memory); });
}

std::optional<ReminderForm::Issue> ReminderEditSheet::currentIssue() const
{
    return ReminderForm::issue(m_rule, m_today, m_lookup, m_original);
}

// Compares values and does not record that something was touched: turning the pin off and on again
// gives false. Without a pin state m_pin stays false, so only the rule counts.
bool ReminderEditSheet::hasUnsavedChanges() const
{
    return !(m_rule == m_opened) || m_pin != m_countdownPinned.value_or(false);
}

// Calls back only when the answer flips. Typing two letters reports true once, and deleting them
// reports false once. The new answer is stored before the call, so a nested report does not repeat
// it.
void ReminderEditSheet::reportUnsavedChanges()
{
    const bool unsaved = hasUnsavedChanges();
    if (unsaved == m_reportedUnsaved)
        return;
    m_reportedUnsaved = unsaved;
    if (m_actions.onUnsavedChanges)
        m_actions.onUnsavedChanges(unsaved);
}

// Redraws the controls from m_rule. m_filling must be cleared at the end, so an early return added
// in between would leave the form ignoring all further edits.
void ReminderEditSheet::refresh()
{
    const Language language = m_context.language();
    m_filling = true;
    const auto& kinds = CalendarCore::allCases<ReminderKind>;
    m_kind->setCurrent(static_cast<std::size_t>(std::ranges::find(kinds, m_rule.kind) - kinds.begin()));
    m_enabled->group().setVisible(m_mode == ReminderEditMode::editing);
    m_enabled->show(m_rule.isEnabled);

    m_dates->show(m_rule);
    m_lead->show(m_rule.leadDays, language);

    // A stored time off the half hour matches no choice until one is picked.
    const auto timeIndex = ReminderEditorModel::timeChoiceIndex(m_rule.triggerTimeMinutes);
    m_time->setCurrentIndex(timeIndex ? static_cast<int>(*timeIndex) : -1);

    // A countdown hides the pin switch but m_pin keeps its value, so it is still there when the
    // user goes back to another kind.
    if (m_pinSwitch != nullptr) {
        m_pinSwitch->group().setVisible(m_rule.kind != ReminderKind::countdown);
        m_pinSwitch->show(m_pin);
    }

    const auto issue = currentIssue();
    // A missing title is not spelled out, yet it still turns Save off, because the button below
    // looks at the issue itself and not at showsIssue.
    const bool showsIssue = issue && *issue != ReminderForm::Issue::emptyTitle;
    m_issueGroup.setVisible(showsIssue);
    m_issue->setText(showsIssue ? qText(ReminderCopy::issueMessage(*issue, language)) : QString());
    m_save->setEnabled(!issue && !m_saving);
    m_filling = false;
}

// The sheet is locked before onSave runs, because the caller may answer at once; locking
// afterwards would undo the unlocking in saveEnded(). The guarded pointer turns an answer that
// arrives after the sheet is destroyed into a no-op.
void ReminderEditSheet::save()
{
    if (currentIssue() || !m_actions.onSave || m_saving)
        return;
    setSaving(true);
    m_actions.onSave(m_rule, [sheet = QPointer<ReminderEditSheet>(this)](SaveOutcome outcome) {
        if (sheet)
            sheet->saveEnded(outcome);
    });
}

// Unlocks first, whatever the outcome. After a successful save the pin is reported only if it
// changed: opened with false and now true calls onCountdownPin(true). The outcome kept ends
// quietly, with no alert.
void ReminderEditSheet::saveEnded(SaveOutcome outcome)
{
    setSaving(false);
    if (outcome == SaveOutcome::saved) {
        if (m_countdownPinned && m_pin != *m_countdownPinned && m_actions.onCountdownPin)
            m_actions.onCountdownPin(m_pin);
        return;
    }
    if (outcome != SaveOutcome::kept)
        showSaveAlert(outcome);
}

void ReminderEditSheet::setSaving(bool saving)
{
    m_saving = saving;
    showSaving(saving, {m_form, m_cancel});
    // Save is handled apart from the form and Cancel because it also depends on the rule: when
    // saving ends, it comes back only if there is no issue.
    m_save->setEnabled(!saving && !currentIssue());
}

// The box is made on the first failure and reused, so its text is set on every call to fit the
// outcome. open() returns at once and does not wait for the answer.
void ReminderEditSheet::showSaveAlert(SaveOutcome outcome)
{
    const Language language = m_context.language();
    if (m_saveFailedAlert == nullptr) {
        m_saveFailedAlert = new QMessageBox(this);
        m_saveFailedAlert->setObjectName("saveFailedAlert");
        m_saveFailedAlert->setIcon(QMessageBox::NoIcon);
        m_saveFailedAlert->setTextFormat(Qt::PlainText);
        m_saveFailedAlert->addButton(qText(ReminderCopy::ok(language)), QMessageBox::AcceptRole);
        m_saveFailedAlert->setWindowModality(Qt::WindowModal);
    }
    m_saveFailedAlert->setText(qText(outcome == SaveOutcome::gone ? ReminderCopy::reminderGone(language)
                                                                   : ScheduleCopy::saveFailed(language)));
    m_saveFailedAlert->open();
}

// Does not call the base class, so Escape and Cancel only notify the caller and the sheet stays
// open until the caller closes it.
void ReminderEditSheet::reject()
{
    // The write under way is not called back: the sheet stays for its outcome.
    if (m_saving)
        return;
    if (m_actions.onCancel)
        m_actions.onCancel();
}

} // namespace VeltraneUI

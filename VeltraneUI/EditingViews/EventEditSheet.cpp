#include "EditingViews/EventEditSheet.h"

#include "Editing/ScheduleListCopy.h"
#include "EditingViews/EventChoicesSectionView.h"
#include "EditingViews/EventMoreDetailsView.h"
#include "EditingViews/EventPinSectionView.h"
#include "EditingViews/EventTimeSectionView.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarLookup.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SheetButtonBar.h"
#include "Kit/ThemedFormView.h"
#include "Kit/VeltraneFont.h"
#include "Schedule/ScheduleCopy.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace VeltraneUI {

namespace {

// The notes field shows at least three lines and grows to six before it scrolls.
constexpr int eventEditNoteLinesMin = 3;
constexpr int eventEditNoteLinesMax = 6;

} // namespace

EventEditSheet::EventEditSheet(PageContext& context, EventEditArguments arguments, EventEditActions actions,
                               QWidget* parent)
    : ThemedSheet(context, parent),
      m_context(context),
      m_lookup(arguments.lookup != nullptr ? *arguments.lookup : LunarLookup::shared(context.policy().calendarBasis())),
      m_isEditing(arguments.isEditing),
      m_firstWeekday(arguments.firstWeekday),
      m_actions(std::move(actions)),
      m_form(arguments.event, arguments.countdownPinned),
      m_page(new ThemedFormView(context)),
      m_heading(new QLabel),
      m_cancel(new QPushButton),
      m_save(new QPushButton),
      m_title(new QLineEdit),
      m_notes(new QPlainTextEdit)
{
    setObjectName(QStringLiteral("eventEditSheet"));
    build();
    m_reportedChanges = m_form.hasChanges();
    m_context.follow(this, [this] { refresh(); });
}

EventEditSheet::~EventEditSheet() = default;

std::string_view EventEditSheet::wording(Wording which, Language language) noexcept
{
    return EventEditCopy::text(which, language);
}

void EventEditSheet::build()
{
    // The bar over the form: Cancel, the heading, Save. No button is the default: Return in a text
    // field does nothing.
    m_heading->setObjectName(QStringLiteral("heading"));
    m_heading->setTextFormat(Qt::PlainText);
    m_heading->setAlignment(Qt::AlignCenter);
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_save->setObjectName(QStringLiteral("save"));
    for (QPushButton* button : {m_cancel, m_save}) {
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    auto* bar = new SheetButtonBar(m_cancel, m_heading, m_save);

    m_page->addSection({});
    m_title->setObjectName(QStringLiteral("title"));
    m_page->addRow(m_title);
    m_times = new EventTimeSectionView(m_context, *m_page, m_firstWeekday, this);
    m_choices = new EventChoicesSectionView(m_context, *m_page, this);
    m_details = new EventMoreDetailsView(m_context, *m_page, this);
    if (m_form.countdownPinned())
        m_pin = new EventPinSectionView(m_context, *m_page, this);

    m_page->addSection(QStringLiteral(" "));   // titled in refresh
    const auto headers = m_page->findChildren<RoleLabelView*>(QStringLiteral("sectionTitle"));
    m_notesHeader = headers.isEmpty() ? nullptr : headers.back();
    if (m_notesHeader != nullptr)
        m_notesHeader->setObjectName(QStringLiteral("notesHeader"));
    m_notes->setObjectName(QStringLiteral("notes"));
    m_notes->setTabChangesFocus(true);
    m_page->addRow(m_notes);

    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addLayout(bar);
    column->addWidget(m_page, 1);
    setContent(content);

    connect(m_cancel, &QPushButton::clicked, this, &EventEditSheet::cancel);
    connect(m_save, &QPushButton::clicked, this, &EventEditSheet::save);
    connect(m_choices, &EventChoicesSectionView::lunarRepeatRequested, this, &EventEditSheet::openLunarRecurrence);

    // Every control writes through the form, then the whole copy is shown again: a start change may
    // have moved the end, a repeat change the choices.
    const auto write = [this](auto apply) {
        return [this, apply](auto&&... value) {
            if (m_filling)
                return;
            apply(value...);
            edited();
        };
    };
    connect(m_title, &QLineEdit::textEdited, this, write([this](const QString& text) { m_form.setTitle(text.toStdString()); }));
    connect(m_times, &EventTimeSectionView::allDayChanged, this, write([this](bool on) { m_form.setAllDay(on); }));
    connect(m_times, &EventTimeSectionView::startDayChanged, this, write([this](const CivilDate& day) { m_form.setStartDay(day); }));
    connect(m_times, &EventTimeSectionView::startMinutesChanged, this,
            write([this](std::int64_t minutes) { m_form.setStartMinutes(minutes); }));
    connect(m_times, &EventTimeSectionView::endDayChanged, this, write([this](const CivilDate& day) { m_form.setEndDay(day); }));
    connect(m_times, &EventTimeSectionView::endMinutesChanged, this,
            write([this](std::int64_t minutes) { m_form.setEndMinutes(minutes); }));
    connect(m_choices, &EventChoicesSectionView::categoryChosen, this,
            write([this](EventItem::Category category) { m_form.setCategory(category); }));
    connect(m_choices, &EventChoicesSectionView::recurrenceChosen, this,
            write([this](EventItem::Recurrence recurrence) { m_form.setRecurrence(recurrence); }));
    connect(m_choices, &EventChoicesSectionView::alarmOffsetChosen, this,
            write([this](std::optional<std::int64_t> minutes) { m_form.setAlarmOffset(minutes); }));
    connect(m_details, &EventMoreDetailsView::textEdited, this,
            write([this](EventEditForm::Text field, const std::string& text) { m_form.setText(field, text); }));
    connect(m_notes, &QPlainTextEdit::textChanged, this,
            write([this] { m_form.setText(EventEditForm::Text::notes, m_notes->toPlainText().toStdString()); }));
    if (m_pin != nullptr)
        connect(m_pin, &EventPinSectionView::pinChanged, this, write([this](bool on) { m_form.setPin(on); }));

    // Typing starts in the title as soon as the sheet is up; without this the first keys go nowhere.
    m_title->setFocus(Qt::OtherFocusReason);
}

void EventEditSheet::setVisible(bool visible)
{
    ThemedSheet::setVisible(visible);
    // A dialog gives its first field focus as a Tab would, which selects the whole title.
    if (visible && m_title->hasSelectedText())
        m_title->end(false);
}

void EventEditSheet::refresh()
{
    const Language language = m_context.language();
    const auto say = [language](Wording which) { return qText(wording(which, language)); };

    m_heading->setText(say(m_isEditing ? Wording::editEvent : Wording::newEvent));
    m_heading->setFont(textStyleFont(TextStyle::headline, FontDesign::standard, m_context.typeSize(), language));
    setWindowTitle(m_heading->text());
    m_cancel->setText(say(Wording::cancel));
    m_save->setText(say(Wording::save));
    m_title->setPlaceholderText(say(Wording::title));
    m_title->setAccessibleName(say(Wording::title));
    m_notes->setPlaceholderText(say(Wording::notes));
    m_notes->setAccessibleName(say(Wording::notes));
    if (m_notesHeader != nullptr)
        m_notesHeader->setText(say(Wording::notes));
    m_times->present(language);
    m_choices->present(language);
    m_details->present(language);
    if (m_pin != nullptr)
        m_pin->present(language);
    const int lineHeight = m_notes->fontMetrics().lineSpacing();
    const int frame = 2 * (m_notes->frameWidth() + static_cast<int>(m_notes->document()->documentMargin()));
    m_notes->setMinimumHeight(eventEditNoteLinesMin * lineHeight + frame);
    m_notes->setMaximumHeight(eventEditNoteLinesMax * lineHeight + frame);

    showValues();
}

void EventEditSheet::showValues()
{
    const Language language = m_context.language();
    const EventItem& event = m_form.event();
    m_filling = true;

    const QString title = QString::fromStdString(event.title);
    if (m_title->text() != title)
        m_title->setText(title);
    m_times->show({.allDay = event.isAllDay,
                   .start = event.start,
                   .startMinutes = event.startMinutes,
                   .end = event.end,
                   .endMinutes = event.endMinutes},
                  event.start.ok() ? ScheduleCopy::lunarDateLine(event.start, m_lookup, language) : std::nullopt);
    m_choices->show({.category = event.category,
                     .recurrence = event.recurrence,
                     .repeats = m_form.repeatChoices(),
                     .showsCustomRepeatNote = m_form.showsCustomRepeatNote(),
                     .alarmOffsetMinutes = event.alarmOffsetMinutes,
                     .alerts = m_form.alertPickerChoices()},
                    language);
    using Field = EventEditForm::Text;
    for (const Field field : {Field::location, Field::url, Field::tags})
        m_details->show(field, m_form.text(field));
    const QString notes = QString::fromStdString(m_form.text(Field::notes));
    if (m_notes->toPlainText() != notes)
        m_notes->setPlainText(notes);
    if (m_pin != nullptr)
        m_pin->show(m_form.pin());

    m_save->setEnabled(m_form.canSave() && !m_saving);
    m_filling = false;
}

void EventEditSheet::edited()
{
    showValues();
    const bool changed = m_form.hasChanges();
    if (changed != m_reportedChanges) {
        m_reportedChanges = changed;
        if (m_actions.onUnsavedChanges)
            m_actions.onUnsavedChanges(changed);
    }
}

void EventEditSheet::save()
{
    if (!m_form.canSave() || m_saving)
        return;
    if (!m_actions.onSave) {
        showSaveFailure(SaveOutcome::failed);
        return;
    }
    setSaving(true);
    m_actions.onSave(m_form.finished(), [sheet = QPointer<EventEditSheet>(this)](SaveOutcome outcome) {
        if (sheet)
            sheet->saveEnded(outcome);
    });
}

void EventEditSheet::saveEnded(SaveOutcome outcome)
{
    setSaving(false);
    if (outcome == SaveOutcome::saved) {
        if (const auto pin = m_form.pinToReport(); pin && m_actions.onCountdownPin)
            m_actions.onCountdownPin(*pin);
        return;
    }
    if (outcome != SaveOutcome::kept)
        showSaveFailure(outcome);
}

void EventEditSheet::setSaving(bool saving)
{
    m_saving = saving;
    showSaving(saving, {m_page, m_cancel});
    m_save->setEnabled(!saving && m_form.canSave());
}

void EventEditSheet::cancel()
{
    // The write under way is not called back: the sheet stays for its outcome.
    if (m_saving)
        return;
    if (m_form.hasChanges())
        confirmDiscard(AfterDiscard::cancel);
    else
        leave(AfterDiscard::cancel);
}

void EventEditSheet::openLunarRecurrence()
{
    if (m_saving)
        return;
    // Handing off closes the editor, so unsaved edits are confirmed first, as Cancel does.
    if (m_form.hasChanges())
        confirmDiscard(AfterDiscard::lunarRecurrence);
    else
        leave(AfterDiscard::lunarRecurrence);
}

void EventEditSheet::reject()
{
    cancel();
}

void EventEditSheet::leave(AfterDiscard after)
{
    const auto& action = after == AfterDiscard::cancel ? m_actions.onCancel : m_actions.onLunarRecurrence;
    if (action)
        action();
}

void EventEditSheet::confirmDiscard(AfterDiscard after)
{
    m_afterDiscard = after;
    const Language language = m_context.language();
    if (m_confirmation == nullptr) {
        m_confirmation = new QMessageBox(this);
        m_confirmation->setObjectName(QStringLiteral("discardConfirmation"));
        m_confirmation->setIcon(QMessageBox::NoIcon);
        m_confirmation->setTextFormat(Qt::PlainText);
        QPushButton* discard = m_confirmation->addButton(QString(), QMessageBox::DestructiveRole);
        discard->setObjectName(QStringLiteral("discard"));
        QPushButton* keep = m_confirmation->addButton(QString(), QMessageBox::RejectRole);
        keep->setObjectName(QStringLiteral("keepEditing"));
        m_confirmation->setDefaultButton(keep);
        m_confirmation->setEscapeButton(keep);
        connect(discard, &QPushButton::clicked, this, [this] { leave(m_afterDiscard); });
    }
    m_confirmation->setText(qText(ScheduleCopy::discardTitle(language)));
    // The question is the box's own text; its title bar, as narrow as the box, names the app only.
    m_confirmation->setWindowTitle(QStringLiteral("Veltrane"));
    m_confirmation->findChild<QPushButton*>(QStringLiteral("discard"))->setText(qText(wording(Wording::discard, language)));
    m_confirmation->findChild<QPushButton*>(QStringLiteral("keepEditing"))->setText(qText(wording(Wording::cancel, language)));
    m_confirmation->open();
}

void EventEditSheet::showSaveFailure(SaveOutcome outcome)
{
    const Language language = m_context.language();
    if (m_failure == nullptr) {
        m_failure = new QMessageBox(this);
        m_failure->setObjectName(QStringLiteral("saveFailedAlert"));
        m_failure->setIcon(QMessageBox::NoIcon);
        m_failure->setTextFormat(Qt::PlainText);
        QPushButton* ok = m_failure->addButton(QString(), QMessageBox::AcceptRole);
        ok->setObjectName(QStringLiteral("ok"));
        m_failure->setDefaultButton(ok);
    }
    m_failure->setText(qText(outcome == SaveOutcome::gone ? ScheduleCopy::eventGone(language) : ScheduleCopy::saveFailed(language)));
    m_failure->setWindowTitle(m_failure->text());
    m_failure->findChild<QPushButton*>(QStringLiteral("ok"))->setText(qText(wording(Wording::ok, language)));
    m_failure->open();
}

} // namespace VeltraneUI

#include "EditingViews/EventEditSheet.h"

#include "Editing/ScheduleListCopy.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/JumpLanding.h"
#include "Foundation/LocalizedText.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/Spacing.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "EditingViews/LunarRepeatHintView.h"
#include "Kit/SheetButtonBar.h"
#include "Kit/SymbolIcons.h"
#include "Kit/ThemedFormView.h"
#include "Kit/VeltraneFont.h"
#include "Schedule/Countdown.h"
#include "Schedule/ScheduleCopy.h"

#include <CalendarCore/EnumTraits.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimeEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <array>
#include <utility>

namespace VeltraneUI {

namespace {

using EventEditWording = EventEditSheet::Wording;

// The notes field shows at least three lines and grows to six before it scrolls.
constexpr int eventEditNoteLinesMin = 3;
constexpr int eventEditNoteLinesMax = 6;

// The pickers speak the interface language: its month names and its morning and afternoon words.
// Every Chinese language takes the Taiwan locale, as the time texts elsewhere do.
QLocale eventEditLocale(Language language)
{
    switch (language) {
    case Language::en: return QLocale(QLocale::English, QLocale::UnitedStates);
    case Language::ja: return QLocale(QLocale::Japanese, QLocale::Japan);
    case Language::ko: return QLocale(QLocale::Korean, QLocale::SouthKorea);
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return QLocale(QLocale::Chinese, QLocale::TraditionalChineseScript, QLocale::Taiwan);
}

QString eventEditDateFormat(Language language)
{
    switch (language) {
    case Language::en: return QStringLiteral("MMM d, yyyy");
    case Language::ko: return QStringLiteral("yyyy년 M월 d일");
    case Language::ja:
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return QStringLiteral("yyyy年M月d日");
}

QString eventEditTimeFormat(Language language)
{
    switch (language) {
    case Language::en: return QStringLiteral("h:mm AP");
    case Language::ja: return QStringLiteral("H:mm");
    case Language::ko: return QStringLiteral("AP h:mm");
    case Language::zhHant:
    case Language::zhHK:
    case Language::zhHans: break;
    }
    return QStringLiteral("APh:mm");
}

QDate eventEditQDate(const CivilDate& day)
{
    // A stored day the pickers cannot show falls back to today; nothing is written back unless the
    // user picks a day.
    if (!day.ok())
        return eventEditQDate(JumpLanding::today());
    const CivilDate shown = std::clamp(day, EventEditForm::firstDay, EventEditForm::lastDay);
    return QDate(static_cast<int>(shown.year), static_cast<int>(shown.month), static_cast<int>(shown.day));
}

CivilDate eventEditCivil(QDate date)
{
    return {date.year(), date.month(), date.day()};
}

QTime eventEditQTime(std::int64_t minutes)
{
    const auto clamped = static_cast<int>(std::clamp<std::int64_t>(minutes, 0, EventEditForm::lastMinute));
    return QTime(clamped / 60, clamped % 60);
}

std::int64_t eventEditMinutes(QTime time)
{
    return time.hour() * 60 + time.minute();
}

// Date and time pickers on civil values. Both run in UTC: in the device's zone a day that begins with
// a clock change, or a time the change skips, would be moved by the picker itself.
QDateEdit* eventEditDatePicker(const char* name)
{
    auto* picker = new QDateEdit;
    picker->setObjectName(QString::fromLatin1(name));
    picker->setTimeSpec(Qt::UTC);
    picker->setCalendarPopup(true);
    picker->setDateRange(eventEditQDate(EventEditForm::firstDay), eventEditQDate(EventEditForm::lastDay));
    return picker;
}

QTimeEdit* eventEditTimePicker(const char* name)
{
    auto* picker = new QTimeEdit;
    picker->setObjectName(QString::fromLatin1(name));
    picker->setTimeSpec(Qt::UTC);
    return picker;
}

QLineEdit* eventEditLine(const char* name)
{
    auto* line = new QLineEdit;
    line->setObjectName(QString::fromLatin1(name));
    return line;
}

QComboBox* eventEditPicker(const char* name)
{
    auto* picker = new QComboBox;
    picker->setObjectName(QString::fromLatin1(name));
    picker->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    return picker;
}

QLabel* eventEditNote(const char* name)
{
    auto* note = new QLabel;
    note->setObjectName(QString::fromLatin1(name));
    note->setTextFormat(Qt::PlainText);
    note->setWordWrap(true);
    // Inside a form row the inherited role is the row's text colour, which would hide the tint.
    note->setForegroundRole(QPalette::WindowText);
    return note;
}

// The frame the form wraps around a row's content, which is what hides or shows the whole row.
QWidget* eventEditRowFrame(QWidget* content)
{
    QWidget* frame = content->parentWidget();
    return frame != nullptr ? frame : content;
}

// Lists `labels` in `picker` when they differ from what it lists, then selects `current`, all without
// the picker reporting a choice.
void eventEditFill(QComboBox* picker, const QStringList& labels, int current)
{
    const QSignalBlocker quiet(picker);
    bool same = picker->count() == labels.size();
    for (int i = 0; same && i < labels.size(); ++i)
        same = picker->itemText(i) == labels[i];
    if (!same) {
        picker->clear();
        picker->addItems(labels);
    }
    picker->setCurrentIndex(current);
}

template <class T>
int eventEditIndex(const std::vector<T>& choices, const T& value)
{
    const auto found = std::find(choices.begin(), choices.end(), value);
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

} // namespace

EventEditSheet::EventEditSheet(PageContext& context, EventEditArguments arguments, EventEditActions actions,
                               QWidget* parent)
    : ThemedSheet(context, parent),
      m_context(context),
      m_lookup(arguments.lookup != nullptr ? *arguments.lookup : LunarLookup::shared(context.policy().calendarBasis())),
      m_isEditing(arguments.isEditing),
      m_actions(std::move(actions)),
      m_form(arguments.event, arguments.countdownPinned),
      m_page(new ThemedFormView(context)),
      m_heading(new QLabel),
      m_cancel(new QPushButton),
      m_save(new QPushButton),
      m_title(eventEditLine("title")),
      m_allDay(new QCheckBox),
      m_startDate(eventEditDatePicker("startDate")),
      m_startTime(eventEditTimePicker("startTime")),
      m_endDate(eventEditDatePicker("endDate")),
      m_endTime(eventEditTimePicker("endTime")),
      m_lunarLine(eventEditNote("lunarDateLine")),
      m_category(eventEditPicker("category")),
      m_repeat(eventEditPicker("repeat")),
      m_customNote(eventEditNote("customRepeatNote")),
      m_alert(eventEditPicker("alert")),
      m_lunarHint(new LunarRepeatHintView),
      m_moreDetails(new QToolButton),
      m_location(eventEditLine("location")),
      m_url(eventEditLine("url")),
      m_tags(eventEditLine("tags")),
      m_pin(arguments.countdownPinned ? new QCheckBox : nullptr),
      m_pinFooter(arguments.countdownPinned ? eventEditNote("countdownPinFooter") : nullptr),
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
    const int sm = static_cast<int>(Spacing::sm);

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

    // A row: the caption, then the controls on the trailing side, and an optional note under them.
    const auto row = [this, sm](std::optional<Wording> caption, std::initializer_list<QWidget*> controls,
                                QLabel* note = nullptr) {
        auto* content = new QWidget;
        auto* column = new QVBoxLayout(content);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(sm / 2);
        auto* line = new QHBoxLayout;
        line->setSpacing(sm);
        auto* label = new RoleLabelView(m_context, DesignTokens::TypeRole::body, {}, content);
        label->setObjectName(QStringLiteral("fieldLabel"));
        if (caption) {
            m_captions.emplace_back(label, *caption);
            line->addWidget(label);
            line->addStretch(1);
        } else {   // the countdown switch's longer caption wraps beside it
            m_pinCaption = label;
            label->setWordWrap(true);
            line->addWidget(label, 1);
        }
        for (QWidget* control : controls)
            line->addWidget(control);
        column->addLayout(line);
        if (note != nullptr)
            column->addWidget(note);
        m_page->addRow(content);
        return content;
    };
    // A line under a group, on the form's background rather than in a row.
    const auto footer = [this](QWidget* content) {
        m_page->addRow(content);
        QWidget* frame = eventEditRowFrame(content);
        frame->setAutoFillBackground(false);
        frame->setMinimumHeight(0);
    };

    m_page->addSection({});
    m_page->addRow(m_title);

    m_page->addSection({});
    m_allDay->setObjectName(QStringLiteral("allDay"));
    row(Wording::allDay, {m_allDay});
    row(Wording::starts, {m_startDate, m_startTime}, m_lunarLine);
    row(Wording::ends, {m_endDate, m_endTime});

    m_page->addSection({});
    row(Wording::category, {m_category});
    row(Wording::repeat, {m_repeat}, m_customNote);
    row(Wording::alert, {m_alert});
    auto* hint = new QWidget;
    auto* hintRow = new QHBoxLayout(hint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->addStretch(1);
    hintRow->addWidget(m_lunarHint);
    hintRow->addStretch(1);
    footer(hint);

    m_page->addSection({});
    m_moreDetails->setObjectName(QStringLiteral("moreDetails"));
    m_moreDetails->setAutoRaise(true);
    m_moreDetails->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_moreDetails->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_page->addRow(m_moreDetails);
    for (const auto& [field, caption] : {std::pair{m_location, Wording::location}, std::pair{m_url, Wording::url},
                                         std::pair{m_tags, Wording::tags}}) {
        field->setAlignment(Qt::AlignRight);
        field->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        field->setMinimumWidth(220);
        QWidget* content = row(caption, {field});
        m_captions.back().first->setTone(RoleLabelView::Tone::secondary);
        m_extraRows.push_back(eventEditRowFrame(content));
    }

    if (m_pin != nullptr) {
        m_page->addSection({});
        m_pin->setObjectName(QStringLiteral("countdownPin"));
        row(std::nullopt, {m_pin});
        footer(m_pinFooter);
    }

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
    connect(m_lunarHint, &QPushButton::clicked, this, &EventEditSheet::openLunarRecurrence);
    connect(m_moreDetails, &QToolButton::clicked, this, [this] { setExtrasShown(!m_extrasShown); });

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
    connect(m_allDay, &QCheckBox::toggled, this, write([this](bool on) { m_form.setAllDay(on); }));
    connect(m_startDate, &QDateEdit::dateChanged, this, write([this](QDate date) { m_form.setStartDay(eventEditCivil(date)); }));
    connect(m_startTime, &QTimeEdit::timeChanged, this, write([this](QTime time) { m_form.setStartMinutes(eventEditMinutes(time)); }));
    connect(m_endDate, &QDateEdit::dateChanged, this, write([this](QDate date) { m_form.setEndDay(eventEditCivil(date)); }));
    connect(m_endTime, &QTimeEdit::timeChanged, this, write([this](QTime time) { m_form.setEndMinutes(eventEditMinutes(time)); }));
    connect(m_category, &QComboBox::activated, this, write([this](int index) {
        const auto& cases = CalendarCore::allCases<EventItem::Category>;
        if (index >= 0 && static_cast<std::size_t>(index) < cases.size())
            m_form.setCategory(cases[static_cast<std::size_t>(index)]);
    }));
    connect(m_repeat, &QComboBox::activated, this, write([this](int index) {
        const auto choices = m_form.repeatChoices();
        if (index >= 0 && static_cast<std::size_t>(index) < choices.size())
            m_form.setRecurrence(choices[static_cast<std::size_t>(index)]);
    }));
    connect(m_alert, &QComboBox::activated, this, write([this](int index) {
        const auto choices = m_form.alertPickerChoices();
        if (index >= 0 && static_cast<std::size_t>(index) < choices.size())
            m_form.setAlarmOffset(choices[static_cast<std::size_t>(index)]);
    }));
    using Field = EventEditForm::Text;
    for (const auto& [line, field] : {std::pair{m_location, Field::location}, std::pair{m_url, Field::url},
                                      std::pair{m_tags, Field::tags}}) {
        connect(line, &QLineEdit::textEdited, this,
                write([this, field = field](const QString& text) { m_form.setText(field, text.toStdString()); }));
    }
    connect(m_notes, &QPlainTextEdit::textChanged, this,
            write([this] { m_form.setText(Field::notes, m_notes->toPlainText().toStdString()); }));
    if (m_pin != nullptr)
        connect(m_pin, &QCheckBox::toggled, this, write([this](bool on) { m_form.setPin(on); }));

    setExtrasShown(false);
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
    for (const auto& [caption, which] : m_captions)
        caption->setText(say(which));
    m_allDay->setAccessibleName(say(Wording::allDay));
    for (auto [line, which] : {std::pair{m_location, Wording::location}, std::pair{m_url, Wording::url},
                               std::pair{m_tags, Wording::tags}}) {
        line->setPlaceholderText(say(which));
        line->setAccessibleName(say(which));
    }
    m_notes->setPlaceholderText(say(Wording::notes));
    m_notes->setAccessibleName(say(Wording::notes));
    if (m_notesHeader != nullptr)
        m_notesHeader->setText(say(Wording::notes));
    m_moreDetails->setText(qText(ScheduleCopy::moreDetailsTitle(language)));
    m_customNote->setText(qText(ScheduleCopy::customRepeatNote(language)));
    if (m_pin != nullptr) {
        const CountdownStrings countdown{language};
        m_pinCaption->setText(qText(countdown.pinToggle()));
        m_pin->setAccessibleName(m_pinCaption->text());
        m_pinFooter->setText(qText(countdown.pinFooter()));
    }

    const QLocale locale = eventEditLocale(language);
    for (QDateEdit* picker : {m_startDate, m_endDate}) {
        picker->setLocale(locale);
        picker->setDisplayFormat(eventEditDateFormat(language));
    }
    for (QTimeEdit* picker : {m_startTime, m_endTime}) {
        picker->setLocale(locale);
        picker->setDisplayFormat(eventEditTimeFormat(language));
    }
    // The pickers' own size hints leave the longest day or time touching the arrows.
    for (QDateTimeEdit* picker : std::initializer_list<QDateTimeEdit*>{m_startDate, m_endDate, m_startTime, m_endTime}) {
        picker->setMinimumWidth(0);
        picker->setMinimumWidth(picker->sizeHint().width() + picker->fontMetrics().horizontalAdvance(QStringLiteral("00")));
    }

    const QFont footnote = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language);
    const QColor secondary = m_context.color(DynamicColor::labelSecondary());
    std::vector<QLabel*> notes{m_lunarLine, m_customNote};
    if (m_pinFooter != nullptr)
        notes.push_back(m_pinFooter);
    for (QLabel* note : notes) {
        note->setFont(footnote);
        QPalette colours = note->palette();
        colours.setColor(QPalette::WindowText, secondary);
        note->setPalette(colours);
    }
    const QColor accent = m_context.color(m_context.theme().accent());
    const int chevron = QFontMetrics(
        textStyleFont(TextStyle::caption2, FontDesign::standard, m_context.typeSize(), language)).height();
    m_lunarHint->present(qText(ScheduleCopy::lunarRepeatHint(language)), footnote, accent, chevron);
    if (m_pin != nullptr) {
        QPalette pinColours = m_pin->palette();
        pinColours.setColor(QPalette::Highlight, accent);
        m_pin->setPalette(pinColours);
    }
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
    m_allDay->setChecked(event.isAllDay);
    const auto showDay = [](QDateEdit* picker, const CivilDate& day) {
        const QDate date = eventEditQDate(day);
        if (picker->date() != date)
            picker->setDate(date);
    };
    const auto showTime = [&](QTimeEdit* picker, std::int64_t minutes) {
        const QTime time = eventEditQTime(minutes);
        if (picker->time() != time)
            picker->setTime(time);
        picker->setVisible(!event.isAllDay);
    };
    showDay(m_startDate, event.start);
    showDay(m_endDate, event.end);
    showTime(m_startTime, event.startMinutes);
    showTime(m_endTime, event.endMinutes);
    const auto lunar = event.start.ok() ? ScheduleCopy::lunarDateLine(event.start, m_lookup, language) : std::nullopt;
    m_lunarLine->setText(lunar ? QString::fromStdString(*lunar) : QString());
    m_lunarLine->setVisible(lunar.has_value());

    QStringList categories;
    for (const auto category : CalendarCore::allCases<EventItem::Category>)
        categories << qText(ScheduleCopy::categoryName(category, language));
    const auto& allCategories = CalendarCore::allCases<EventItem::Category>;
    eventEditFill(m_category, categories,
                  static_cast<int>(std::find(allCategories.begin(), allCategories.end(), event.category)
                                   - allCategories.begin()));

    const auto repeats = m_form.repeatChoices();
    QStringList repeatLabels;
    for (const auto recurrence : repeats)
        repeatLabels << qText(ScheduleCopy::repeatName(recurrence, language));
    eventEditFill(m_repeat, repeatLabels, eventEditIndex(repeats, event.recurrence));
    m_customNote->setVisible(m_form.showsCustomRepeatNote());

    const auto alerts = m_form.alertPickerChoices();
    QStringList alertLabels;
    for (const auto& offset : alerts)
        alertLabels << (offset ? QString::fromStdString(ScheduleCopy::alertText(*offset, language))
                               : qText(wording(Wording::noAlert, language)));
    eventEditFill(m_alert, alertLabels, eventEditIndex(alerts, event.alarmOffsetMinutes));

    using Field = EventEditForm::Text;
    for (const auto& [line, field] : {std::pair{m_location, Field::location}, std::pair{m_url, Field::url},
                                      std::pair{m_tags, Field::tags}}) {
        const QString text = QString::fromStdString(m_form.text(field));
        if (line->text() != text)
            line->setText(text);
    }
    const QString notes = QString::fromStdString(m_form.text(Field::notes));
    if (m_notes->toPlainText() != notes)
        m_notes->setPlainText(notes);
    if (m_pin != nullptr)
        m_pin->setChecked(m_form.pin());

    m_save->setEnabled(m_form.canSave());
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
    if (!m_form.canSave())
        return;
    const bool stored = m_actions.onSave && m_actions.onSave(m_form.finished());
    if (!stored) {
        showSaveFailure();
        return;
    }
    if (const auto pin = m_form.pinToReport(); pin && m_actions.onCountdownPin)
        m_actions.onCountdownPin(*pin);
}

void EventEditSheet::cancel()
{
    if (m_form.hasChanges())
        confirmDiscard(AfterDiscard::cancel);
    else
        leave(AfterDiscard::cancel);
}

void EventEditSheet::openLunarRecurrence()
{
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
    m_confirmation->setWindowTitle(m_confirmation->text());
    m_confirmation->findChild<QPushButton*>(QStringLiteral("discard"))->setText(qText(wording(Wording::discard, language)));
    m_confirmation->findChild<QPushButton*>(QStringLiteral("keepEditing"))->setText(qText(wording(Wording::cancel, language)));
    m_confirmation->open();
}

void EventEditSheet::showSaveFailure()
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
    m_failure->setText(qText(ScheduleCopy::saveFailed(language)));
    m_failure->setWindowTitle(m_failure->text());
    m_failure->findChild<QPushButton*>(QStringLiteral("ok"))->setText(qText(wording(Wording::ok, language)));
    m_failure->open();
}

void EventEditSheet::setExtrasShown(bool shown)
{
    m_extrasShown = shown;
    m_moreDetails->setArrowType(shown ? Qt::DownArrow : Qt::RightArrow);
    for (QWidget* row : m_extraRows)
        row->setVisible(shown);
}

} // namespace VeltraneUI

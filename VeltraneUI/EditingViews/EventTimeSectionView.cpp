#include "EditingViews/EventTimeSectionView.h"

#include "Editing/EventEditCopy.h"
#include "Editing/EventEditForm.h"
#include "EditingViews/EventFormRowView.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/JumpLanding.h"
#include "Kit/CalendarPopupLook.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"
#include "Kit/VeltraneFont.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QTimeEdit>

#include <algorithm>

namespace VeltraneUI {

namespace {

// The pickers speak the interface language: its month names and its morning and afternoon words.
// Every Chinese language takes the Taiwan locale, as the time texts elsewhere do.
QLocale eventTimeLocale(Language language)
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

QDate eventTimeQDate(const CivilDate& day)
{
    // A stored day the pickers cannot show falls back to today; nothing is written back unless the
    // user picks a day.
    if (!day.ok())
        return eventTimeQDate(JumpLanding::today());
    const CivilDate shown = std::clamp(day, EventEditForm::firstDay, EventEditForm::lastDay);
    return QDate(static_cast<int>(shown.year), static_cast<int>(shown.month), static_cast<int>(shown.day));
}

CivilDate eventTimeCivil(QDate date)
{
    return {date.year(), date.month(), date.day()};
}

QTime eventTimeQTime(std::int64_t minutes)
{
    const auto clamped = static_cast<int>(std::clamp<std::int64_t>(minutes, 0, EventEditForm::lastMinute));
    return QTime(clamped / 60, clamped % 60);
}

std::int64_t eventTimeMinutes(QTime time)
{
    return time.hour() * 60 + time.minute();
}

// Date and time pickers on civil values. Both run in UTC: in the device's zone a day that begins with
// a clock change, or a time the change skips, would be moved by the picker itself.
QDateEdit* eventTimeDatePicker(const char* name)
{
    auto* picker = new QDateEdit;
    picker->setObjectName(QString::fromLatin1(name));
    picker->setTimeSpec(Qt::UTC);
    picker->setCalendarPopup(true);
    picker->setDateRange(eventTimeQDate(EventEditForm::firstDay), eventTimeQDate(EventEditForm::lastDay));
    return picker;
}

QTimeEdit* eventTimeClockPicker(const char* name)
{
    auto* picker = new QTimeEdit;
    picker->setObjectName(QString::fromLatin1(name));
    picker->setTimeSpec(Qt::UTC);
    return picker;
}

} // namespace

EventTimeSectionView::EventTimeSectionView(PageContext& context, ThemedFormView& form, int firstWeekday,
                                           QObject* parent)
    : QObject(parent),
      m_context(context),
      m_firstWeekday(firstWeekday),
      m_allDay(new QCheckBox),
      m_startDate(eventTimeDatePicker("startDate")),
      m_startTime(eventTimeClockPicker("startTime")),
      m_endDate(eventTimeDatePicker("endDate")),
      m_endTime(eventTimeClockPicker("endTime")),
      m_lunarLine(EventFormRowView::note("lunarDateLine"))
{
    form.addSection({});
    m_allDay->setObjectName(QStringLiteral("allDay"));
    m_allDayRow = new EventFormRowView(context, form, {m_allDay});
    m_startRow = new EventFormRowView(context, form, {m_startDate, m_startTime}, m_lunarLine);
    m_endRow = new EventFormRowView(context, form, {m_endDate, m_endTime});

    const auto report = [this](auto signal, auto convert) {
        return [this, signal, convert](auto value) {
            if (!m_filling)
                emit(this->*signal)(convert(value));
        };
    };
    connect(m_allDay, &QCheckBox::toggled, this, report(&EventTimeSectionView::allDayChanged, [](bool on) { return on; }));
    connect(m_startDate, &QDateEdit::dateChanged, this, report(&EventTimeSectionView::startDayChanged, eventTimeCivil));
    connect(m_startTime, &QTimeEdit::timeChanged, this, report(&EventTimeSectionView::startMinutesChanged, eventTimeMinutes));
    connect(m_endDate, &QDateEdit::dateChanged, this, report(&EventTimeSectionView::endDayChanged, eventTimeCivil));
    connect(m_endTime, &QTimeEdit::timeChanged, this, report(&EventTimeSectionView::endMinutesChanged, eventTimeMinutes));
}

void EventTimeSectionView::present(Language language)
{
    const auto say = [language](EventEditCopy::Wording which) { return qText(EventEditCopy::text(which, language)); };
    m_allDayRow->caption()->setText(say(EventEditCopy::Wording::allDay));
    m_startRow->caption()->setText(say(EventEditCopy::Wording::starts));
    m_endRow->caption()->setText(say(EventEditCopy::Wording::ends));
    m_allDay->setAccessibleName(say(EventEditCopy::Wording::allDay));
    for (QDateTimeEdit* picker : std::initializer_list<QDateTimeEdit*>{m_startDate, m_startTime})
        picker->setAccessibleName(say(EventEditCopy::Wording::starts));
    for (QDateTimeEdit* picker : std::initializer_list<QDateTimeEdit*>{m_endDate, m_endTime})
        picker->setAccessibleName(say(EventEditCopy::Wording::ends));

    const QLocale locale = eventTimeLocale(language);
    for (QDateEdit* picker : {m_startDate, m_endDate}) {
        picker->setLocale(locale);
        picker->setDisplayFormat(say(EventEditCopy::Wording::pickerDateFormat));
        dressCalendarPopup(*picker, m_context, m_firstWeekday);
    }
    for (QTimeEdit* picker : {m_startTime, m_endTime}) {
        picker->setLocale(locale);
        picker->setDisplayFormat(say(EventEditCopy::Wording::pickerClockFormat));
    }
    // The pickers' own size hints leave the longest day or time touching the arrows.
    for (QDateTimeEdit* picker : std::initializer_list<QDateTimeEdit*>{m_startDate, m_endDate, m_startTime, m_endTime}) {
        picker->setMinimumWidth(0);
        picker->setMinimumWidth(picker->sizeHint().width() + picker->fontMetrics().horizontalAdvance(QStringLiteral("00")));
    }
    EventFormRowView::tint(m_lunarLine,
                           textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language),
                           m_context.color(DynamicColor::labelSecondary()));
}

void EventTimeSectionView::show(const EventTimes& times, const std::optional<std::string>& lunarLine)
{
    m_filling = true;
    m_allDay->setChecked(times.allDay);
    const auto showDay = [](QDateEdit* picker, const CivilDate& day) {
        const QDate date = eventTimeQDate(day);
        if (picker->date() != date)
            picker->setDate(date);
    };
    const auto showTime = [&times](QTimeEdit* picker, std::int64_t minutes) {
        const QTime time = eventTimeQTime(minutes);
        if (picker->time() != time)
            picker->setTime(time);
        picker->setVisible(!times.allDay);
    };
    showDay(m_startDate, times.start);
    showDay(m_endDate, times.end);
    showTime(m_startTime, times.startMinutes);
    showTime(m_endTime, times.endMinutes);
    m_lunarLine->setText(lunarLine ? QString::fromStdString(*lunarLine) : QString());
    m_lunarLine->setVisible(lunarLine.has_value());
    m_filling = false;
}

EventTimes EventTimeSectionView::times() const
{
    return {.allDay = m_allDay->isChecked(),
            .start = eventTimeCivil(m_startDate->date()),
            .startMinutes = eventTimeMinutes(m_startTime->time()),
            .end = eventTimeCivil(m_endDate->date()),
            .endMinutes = eventTimeMinutes(m_endTime->time())};
}

} // namespace VeltraneUI

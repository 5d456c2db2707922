#include "EditingViews/ReminderGregorianDateView.h"

#include "Editing/ReminderFormCopy.h"
#include "Editing/ReminderScreenCopy.h"
#include "Kit/CalendarPopupLook.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"

#include <QDateEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

QDate gregorianDateQDate(const CivilDate& date)
{
    return QDate(static_cast<int>(date.year), static_cast<int>(date.month), static_cast<int>(date.day));
}

CivilDate gregorianDateCivil(const QDate& date)
{
    return CivilDate{date.year(), date.month(), date.day()};
}

} // namespace

ReminderGregorianDateView::ReminderGregorianDateView(PageContext& context, ThemedFormView& form, int firstWeekday,
                                                     QObject* parent)
    : QObject(parent)
{
    const Language language = context.language();
    m_group = FormGroup::begin(form, qText(ReminderScreenCopy::dateHeader(language)));
    QWidget* row = ReminderFormParts::column();
    m_date = new QDateEdit(row);
    m_date->setObjectName("date");
    m_date->setAccessibleName(qText(ReminderScreenCopy::dateHeader(language)));
    m_date->setCalendarPopup(true);
    dressCalendarPopup(*m_date, context, firstWeekday);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_date->setMinimumWidth(m_date->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00")) * 2);
    static_cast<QVBoxLayout*>(row->layout())->addWidget(m_date, 0, Qt::AlignLeft);
    m_leapDayNote = ReminderFormParts::secondaryText(context, DesignTokens::TypeRole::meta, row);
    m_leapDayNote->setObjectName("leapDayNote");
    m_leapDayNote->setText(qText(ReminderCopy::leapDayNote(language)));
    row->layout()->addWidget(m_leapDayNote);
    form.addRow(row);
    connect(m_date, &QDateEdit::dateChanged, this, [this](const QDate& date) {
        if (!m_filling && date.isValid())
            emit dayPicked(gregorianDateCivil(date));
    });
}

void ReminderGregorianDateView::show(const CivilDate& first, const CivilDate& last, const CivilDate& day, bool leapDayNote)
{
    m_filling = true;
    m_date->setDateRange(gregorianDateQDate(std::min(first, day)), gregorianDateQDate(std::max(last, day)));
    m_date->setDate(gregorianDateQDate(day));
    m_leapDayNote->setVisible(leapDayNote);
    m_filling = false;
}

CivilDate ReminderGregorianDateView::day() const
{
    return gregorianDateCivil(m_date->date());
}

} // namespace VeltraneUI

/*
 * Builds the lunar date section inside a form and passes its value both ways. The constructor
 * makes the widgets and hooks them to the signals, show() writes a day into them, and lunarDay()
 * reads it back. The widgets hold the only copy of the value, so a user's change is there to read
 * by the time its signal goes out.
 */
#include "EditingViews/ReminderLunarDateView.h"

#include "Editing/ReminderEditorModel.h"
#include "Editing/ReminderScreenCopy.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>

namespace VeltraneUI {

ReminderLunarDateView::ReminderLunarDateView(PageContext& context, ThemedFormView& form, QObject* parent)
    : QObject(parent)
{
    const Language language = context.language();
    m_group = FormGroup::begin(form, qText(ReminderScreenCopy::lunarDateHeader(language)));
    auto* pickers = new QWidget;
    auto* pickerLayout = new QHBoxLayout(pickers);
    pickerLayout->setContentsMargins(0, 0, 0, 0);
    auto* everyYear = ReminderFormParts::secondaryText(context, DesignTokens::TypeRole::link, pickers);
    everyYear->setText(qText(ReminderScreenCopy::everyYear(language)));
    everyYear->setWordWrap(false);
    m_month = new QComboBox(pickers);
    m_month->setObjectName("lunarMonth");
    for (std::int64_t month = 1; month <= 12; ++month)
        m_month->addItem(qText(ReminderEditorModel::monthChoiceLabel(month, language)), qlonglong(month));
    m_day = new QComboBox(pickers);
    m_day->setObjectName("lunarDay");
    for (std::int64_t day = 1; day <= 30; ++day)
        m_day->addItem(qText(ReminderEditorModel::dayChoiceLabel(day, language)), qlonglong(day));
    pickerLayout->addWidget(everyYear, 1);
    pickerLayout->addWidget(m_month, 1);
    pickerLayout->addWidget(m_day, 1);
    form.addRow(pickers);
    // QComboBox sends activated for the user's choices and not for changes made in code, so these
    // two connections need no m_filling check.
    connect(m_month, &QComboBox::activated, this,
            [this](int index) { emit monthChosen(m_month->itemData(index).toLongLong()); });
    connect(m_day, &QComboBox::activated, this, [this](int index) { emit dayChosen(m_day->itemData(index).toLongLong()); });
    m_leap = new QCheckBox;
    m_leap->setObjectName("leapMonth");
    ReminderFormParts::tint(context, m_leap);
    form.addField(qText(ReminderScreenCopy::leapMonthSwitch(language)), m_leap);
    // Unlike activated, toggled also fires when setChecked() changes the box, so show() raises
    // m_filling to keep its own change quiet.
    connect(m_leap, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            emit leapMonthChanged(on);
    });
    m_landingNote = ReminderFormParts::secondaryText(context, DesignTokens::TypeRole::meta);
    m_landingNote->setObjectName("landingNote");
    form.addRow(m_landingNote);
}

void ReminderLunarDateView::show(const ReminderLunarDay& day, const std::optional<std::string>& landingNote)
{
    m_filling = true;
    ReminderFormParts::selectData(m_month, qlonglong(day.month));
    ReminderFormParts::selectData(m_day, qlonglong(day.day));
    m_leap->setChecked(day.leapMonth);
    m_landingNote->setText(qText(landingNote.value_or(std::string())));
    // Hides the widget that holds the label, so the whole row goes. The label has to be in the
    // form already, as its parent is used unchecked.
    m_landingNote->parentWidget()->setVisible(landingNote.has_value());
    m_filling = false;
}

ReminderLunarDay ReminderLunarDateView::lunarDay() const
{
    return {.month = m_month->currentData().toLongLong(),
            .day = m_day->currentData().toLongLong(),
            .leapMonth = m_leap->isChecked()};
}

} // namespace VeltraneUI

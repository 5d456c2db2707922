/*
 * Puts one labelled switch with a footer line into its own form section and reports the user's
 * changes to it. The check box holds the state, which show() sets and isOn() reads.
 */
#include "EditingViews/ReminderSwitchView.h"

#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"

#include <QCheckBox>

namespace VeltraneUI {

ReminderSwitchView::ReminderSwitchView(PageContext& context, ThemedFormView& form, const Words& words, QObject* parent)
    : QObject(parent), m_group(FormGroup::begin(form)), m_switch(new QCheckBox)
{
    m_switch->setObjectName(QString::fromLatin1(words.name));
    ReminderFormParts::tint(context, m_switch);
    form.addField(words.label, m_switch);
    auto* footer = ReminderFormParts::secondaryText(context, DesignTokens::TypeRole::meta);
    if (words.footerName != nullptr)
        footer->setObjectName(QString::fromLatin1(words.footerName));
    footer->setText(words.footer);
    form.addRow(footer);
    // QCheckBox sends toggled for changes made in code too, so show() raises m_filling around
    // setChecked() to keep them from being reported.
    connect(m_switch, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            emit toggled(on);
    });
}

void ReminderSwitchView::show(bool on)
{
    m_filling = true;
    m_switch->setChecked(on);
    m_filling = false;
}

bool ReminderSwitchView::isOn() const
{
    return m_switch->isChecked();
}

} // namespace VeltraneUI

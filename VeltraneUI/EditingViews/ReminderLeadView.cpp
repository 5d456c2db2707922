#include "EditingViews/ReminderLeadView.h"

#include "Editing/ReminderEditorModel.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ReminderScreenCopy.h"
#include "EditingViews/ReminderChoiceView.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"
#include "Schedule/ReminderRule.h"

#include <QHBoxLayout>
#include <QSpinBox>

#include <algorithm>

namespace VeltraneUI {

namespace {

constexpr int maxLeadStepperDays = static_cast<int>(ReminderRule::maxLeadDays);

std::vector<QString> leadChoiceLabels(Language language)
{
    std::vector<QString> labels;
    for (const std::int64_t preset : ReminderEditorModel::leadPresets)
        labels.push_back(qText(ReminderCopy::leadLabel(preset, language)));
    labels.push_back(qText(ReminderScreenCopy::customLead(language)));
    return labels;
}

} // namespace

ReminderLeadView::ReminderLeadView(PageContext& context, ThemedFormView& form, QObject* parent)
    : QObject(parent),
      m_choice(new ReminderChoiceView(context, form,
                                      {.header = ReminderScreenCopy::leadHeader(context.language()),
                                       .menuLabel = ReminderScreenCopy::leadMenuLabel(context.language()),
                                       .name = "lead"},
                                      leadChoiceLabels(context.language()), this)),
      m_stepperRow(new QWidget),
      m_stepperLabel(new RoleLabelView(context, DesignTokens::TypeRole::body, {}, m_stepperRow)),
      m_stepper(new QSpinBox(m_stepperRow))
{
    m_stepperRow->setObjectName("leadStepperRow");
    auto* layout = new QHBoxLayout(m_stepperRow);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stepper->setObjectName("leadStepper");
    m_stepper->setRange(0, maxLeadStepperDays);
    m_stepper->setSingleStep(1);
    layout->addWidget(m_stepperLabel, 1);
    layout->addWidget(m_stepper);
    form.addRow(m_stepperRow);
    connect(m_choice, &ReminderChoiceView::chosen, this, &ReminderLeadView::choose);
    connect(m_stepper, &QSpinBox::valueChanged, this, [this](int days) {
        if (!m_filling)
            emit leadDaysChosen(days);
    });
}

void ReminderLeadView::choose(int index)
{
    const auto& presets = ReminderEditorModel::leadPresets;
    if (index < 0)
        return;
    const auto choice = static_cast<std::size_t>(index);
    emit leadDaysChosen(choice < presets.size() ? presets[choice] : ReminderEditorModel::leadDaysChoosingCustom(m_leadDays));
}

void ReminderLeadView::show(std::int64_t leadDays, Language language)
{
    m_filling = true;
    m_leadDays = leadDays;
    const auto preset = ReminderEditorModel::leadPresetIndex(leadDays);
    m_choice->setCurrent(preset.value_or(ReminderEditorModel::leadPresets.size()));
    m_stepperRow->parentWidget()->setVisible(!preset);
    m_stepper->setValue(static_cast<int>(std::clamp<std::int64_t>(leadDays, 0, maxLeadStepperDays)));
    m_stepperLabel->setText(qText(ReminderCopy::leadLabel(leadDays, language)));
    m_filling = false;
}

} // namespace VeltraneUI

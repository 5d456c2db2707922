#include "EditingViews/ReminderChoiceView.h"

#include "Kit/QtText.h"
#include "Kit/SegmentedChoiceView.h"
#include "Kit/ThemedFormView.h"
#include "Kit/ThemedSheet.h"

#include <QComboBox>

namespace VeltraneUI {

ReminderChoiceView::ReminderChoiceView(PageContext& context, ThemedFormView& form, const Words& words,
                                       const std::vector<QString>& labels, QObject* parent)
    : QObject(parent)
{
    const QString name = QString::fromLatin1(words.name);
    if (words.header) {
        m_group = FormGroup::begin(form, qText(*words.header));
        m_segments = new SegmentedChoiceView(labels);
        m_segments->setObjectName(name + QStringLiteral("Choice"));
        paintSegments(context, m_segments);
        connect(m_segments, &SegmentedChoiceView::chosen, this, &ReminderChoiceView::chosen);
        form.addRow(m_segments);
        return;
    }
    m_group = FormGroup::begin(form);
    m_menu = new QComboBox;
    m_menu->setObjectName(name + QStringLiteral("Menu"));
    for (const QString& label : labels)
        m_menu->addItem(label);
    ReminderFormParts::tint(context, m_menu);
    connect(m_menu, &QComboBox::activated, this, &ReminderChoiceView::chosen);
    form.addField(qText(words.menuLabel.value_or(std::string_view())), m_menu);
}

void ReminderChoiceView::setCurrent(std::size_t index)
{
    if (m_segments != nullptr)
        m_segments->setCurrent(index);
    if (m_menu != nullptr)
        m_menu->setCurrentIndex(static_cast<int>(index));
}

std::optional<std::size_t> ReminderChoiceView::current() const
{
    if (m_segments != nullptr)
        return m_segments->current();
    if (m_menu != nullptr && m_menu->currentIndex() >= 0)
        return static_cast<std::size_t>(m_menu->currentIndex());
    return std::nullopt;
}

} // namespace VeltraneUI

/*
 * Builds one form section of inline choices with an optional caption under them, sends a user's
 * pick out as its index in the given list, and lets the owner set the checked choice and the
 * caption from outside.
 */
#include "EditingViews/ReminderFallbackView.h"

#include "Kit/RoleLabelView.h"
#include "Kit/SegmentedChoiceView.h"
#include "Kit/ThemedFormView.h"

#include <QAbstractButton>
#include <QLayout>

namespace VeltraneUI {

ReminderFallbackView::ReminderFallbackView(PageContext& context, ThemedFormView& form, const Words& words, QObject* parent)
    : QObject(parent), m_group(FormGroup::begin(form, words.title))
{
    QWidget* choices = ReminderFormParts::column();
    choices->setObjectName(QString::fromLatin1(words.name));
    m_choices = ReminderFormParts::inlineChoices(choices, words.choices, [this](int index) { emit chosen(index); });
    if (words.captionName != nullptr) {
        m_caption = ReminderFormParts::secondaryText(context, DesignTokens::TypeRole::disclaimer, choices);
        m_caption->setObjectName(QString::fromLatin1(words.captionName));
        choices->layout()->addWidget(m_caption);
    }
    form.addRow(choices);
}

void ReminderFallbackView::setCurrent(std::optional<std::size_t> index)
{
    checkOnly(m_choices, index);
}

std::optional<std::size_t> ReminderFallbackView::current() const
{
    return checkedIndex(m_choices);
}

// Does nothing in a section built without a caption name, which has no label. Otherwise nullopt
// both empties and hides the label, so no old caption stays behind.
void ReminderFallbackView::setCaption(const std::optional<QString>& caption)
{
    if (m_caption == nullptr)
        return;
    m_caption->setText(caption.value_or(QString()));
    m_caption->setVisible(caption.has_value());
}

} // namespace VeltraneUI

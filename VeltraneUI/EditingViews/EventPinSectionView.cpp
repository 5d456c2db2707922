#include "EditingViews/EventPinSectionView.h"

#include "EditingViews/EventFormRowView.h"
#include "Foundation/DynamicColor.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"
#include "Kit/VeltraneFont.h"
#include "Schedule/Countdown.h"

#include <QCheckBox>
#include <QLabel>

namespace VeltraneUI {

EventPinSectionView::EventPinSectionView(PageContext& context, ThemedFormView& form, QObject* parent)
    : QObject(parent), m_context(context), m_pin(new QCheckBox), m_footer(EventFormRowView::note("countdownPinFooter"))
{
    form.addSection({});
    m_pin->setObjectName(QStringLiteral("countdownPin"));
    m_row = new EventFormRowView(context, form, {m_pin}, nullptr, EventFormRowView::Caption::wrapping);
    EventFormRowView::addFooter(form, m_footer);
    connect(m_pin, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_filling)
            emit pinChanged(on);
    });
}

void EventPinSectionView::present(Language language)
{
    const CountdownStrings countdown{language};
    m_row->caption()->setText(qText(countdown.pinToggle()));
    m_pin->setAccessibleName(m_row->caption()->text());
    m_footer->setText(qText(countdown.pinFooter()));
    EventFormRowView::tint(m_footer,
                           textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language),
                           m_context.color(DynamicColor::labelSecondary()));
    QPalette colours = m_pin->palette();
    colours.setColor(QPalette::Highlight, m_context.color(m_context.theme().accent()));
    m_pin->setPalette(colours);
}

void EventPinSectionView::show(bool pinned)
{
    m_filling = true;
    m_pin->setChecked(pinned);
    m_filling = false;
}

bool EventPinSectionView::pinned() const
{
    return m_pin->isChecked();
}

} // namespace VeltraneUI

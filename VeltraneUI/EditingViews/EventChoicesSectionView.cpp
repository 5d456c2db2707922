#include "EditingViews/EventChoicesSectionView.h"

#include "Editing/EventEditCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "EditingViews/EventFormRowView.h"
#include "EditingViews/LunarRepeatHintView.h"
#include "Foundation/DynamicColor.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemedFormView.h"
#include "Kit/VeltraneFont.h"
#include "Schedule/ScheduleCopy.h"

#include <CalendarCore/EnumTraits.h>

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace VeltraneUI {

namespace {

template <class T>
int eventChoiceIndex(const std::vector<T>& choices, const T& value)
{
    const auto found = std::find(choices.begin(), choices.end(), value);
    return found == choices.end() ? -1 : static_cast<int>(found - choices.begin());
}

} // namespace

EventChoicesSectionView::EventChoicesSectionView(PageContext& context, ThemedFormView& form, QObject* parent)
    : QObject(parent),
      m_context(context),
      m_category(EventFormRowView::menu("category")),
      m_repeat(EventFormRowView::menu("repeat")),
      m_customNote(EventFormRowView::note("customRepeatNote")),
      m_alert(EventFormRowView::menu("alert")),
      m_lunarHint(new LunarRepeatHintView)
{
    form.addSection({});
    m_categoryRow = new EventFormRowView(context, form, {m_category});
    m_repeatRow = new EventFormRowView(context, form, {m_repeat}, m_customNote);
    m_alertRow = new EventFormRowView(context, form, {m_alert});
    auto* hint = new QWidget;
    auto* hintRow = new QHBoxLayout(hint);
    hintRow->setContentsMargins(0, 0, 0, 0);
    hintRow->addStretch(1);
    hintRow->addWidget(m_lunarHint);
    hintRow->addStretch(1);
    EventFormRowView::addFooter(form, hint);

    connect(m_lunarHint, &QPushButton::clicked, this, &EventChoicesSectionView::lunarRepeatRequested);
    connect(m_category, &QComboBox::activated, this, [this](int index) {
        const auto& cases = CalendarCore::allCases<EventItem::Category>;
        if (index >= 0 && static_cast<std::size_t>(index) < cases.size())
            emit categoryChosen(cases[static_cast<std::size_t>(index)]);
    });
    // The lists of the last `show`: the menus list exactly those.
    connect(m_repeat, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < m_shown.repeats.size())
            emit recurrenceChosen(m_shown.repeats[static_cast<std::size_t>(index)]);
    });
    connect(m_alert, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < m_shown.alerts.size())
            emit alarmOffsetChosen(m_shown.alerts[static_cast<std::size_t>(index)]);
    });
}

void EventChoicesSectionView::present(Language language)
{
    const auto say = [language](EventEditCopy::Wording which) { return qText(EventEditCopy::text(which, language)); };
    m_categoryRow->caption()->setText(say(EventEditCopy::Wording::category));
    m_repeatRow->caption()->setText(say(EventEditCopy::Wording::repeat));
    m_alertRow->caption()->setText(say(EventEditCopy::Wording::alert));
    m_customNote->setText(qText(ScheduleCopy::customRepeatNote(language)));

    const QFont footnote = textStyleFont(TextStyle::footnote, FontDesign::standard, m_context.typeSize(), language);
    EventFormRowView::tint(m_customNote, footnote, m_context.color(DynamicColor::labelSecondary()));
    const QColor accent = m_context.color(m_context.theme().accent());
    const int chevron = QFontMetrics(
        textStyleFont(TextStyle::caption2, FontDesign::standard, m_context.typeSize(), language)).height();
    m_lunarHint->present(qText(ScheduleCopy::lunarRepeatHint(language)), footnote, accent, chevron);
}

void EventChoicesSectionView::show(const EventChoices& choices, Language language)
{
    m_shown = choices;
    QStringList categories;
    for (const auto category : CalendarCore::allCases<EventItem::Category>)
        categories << qText(ScheduleCopy::categoryName(category, language));
    const auto& allCategories = CalendarCore::allCases<EventItem::Category>;
    EventFormRowView::fill(m_category, categories,
                           static_cast<int>(std::find(allCategories.begin(), allCategories.end(), choices.category)
                                            - allCategories.begin()));

    QStringList repeatLabels;
    for (const auto recurrence : choices.repeats)
        repeatLabels << qText(ScheduleCopy::repeatName(recurrence, language));
    EventFormRowView::fill(m_repeat, repeatLabels, eventChoiceIndex(choices.repeats, choices.recurrence));
    m_customNote->setVisible(choices.showsCustomRepeatNote);

    QStringList alertLabels;
    for (const auto& offset : choices.alerts)
        alertLabels << (offset ? QString::fromStdString(ScheduleCopy::alertText(*offset, language))
                               : qText(EventEditCopy::text(EventEditCopy::Wording::noAlert, language)));
    EventFormRowView::fill(m_alert, alertLabels, eventChoiceIndex(choices.alerts, choices.alarmOffsetMinutes));
}

} // namespace VeltraneUI

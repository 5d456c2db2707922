/*
 * Builds the date part of the reminder form once, then redraws it from whatever rule it is given.
 * A child control's change goes through edit(), which applies it to a copy of the rule last shown
 * and emits that copy; nothing is refilled until the owner calls show() with a rule. That call
 * stores the rule as the base of the next edit, decides which sections are visible, and refills
 * controls and previews. The day taken as today is fixed at construction, so previews and the
 * picker's range agree on it.
 */
#include "EditingViews/ReminderDateSectionsView.h"

#include "Editing/ReminderForm.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ReminderScreenCopy.h"
#include "EditingViews/ReminderFallbackView.h"
#include "EditingViews/ReminderGregorianDateView.h"
#include "EditingViews/ReminderLunarDateView.h"
#include "EditingViews/ReminderLunarPreviewView.h"
#include "Kit/PageContext.h"
#include "Kit/QtText.h"
#include "Kit/RoleLabelView.h"
#include "Kit/SegmentedChoiceView.h"
#include "Kit/ThemedFormView.h"
#include "Kit/ThemedSheet.h"

#include <CalendarCore/EnumTraits.h>

#include <QLayout>

#include <algorithm>

namespace VeltraneUI {

namespace {

using DateSectionsSection = ReminderEditorModel::DateSection;

// Turns an enum value into its position in allCases<T>, the order in which the constructor builds
// the fallback labels, so the second case gives 1. A value that is not listed gives the number of
// cases, one past the last choice.
template <class T>
std::size_t dateSectionsIndex(const T& value)
{
    const auto& cases = CalendarCore::allCases<T>;
    return static_cast<std::size_t>(std::ranges::find(cases, value) - cases.begin());
}

} // namespace

// Creates the controls of all sections whatever the rule will be; show() later hides those that do
// not apply. Sections reach the form in the order they are built here. Call show() before any edit
// can arrive: until then m_shown is a default rule, and a change would be made to that.
ReminderDateSectionsView::ReminderDateSectionsView(PageContext& context, ThemedFormView& form, const CivilDate& today,
                                                   LunarLookup& lookup, int firstWeekday, QObject* parent)
    : QObject(parent), m_context(context), m_today(today), m_lookup(lookup)
{
    const Language language = context.language();

    m_calendarGroup = FormGroup::begin(form, qText(ReminderScreenCopy::calendarHeader(language)));
    m_calendar = new SegmentedChoiceView(
        {qText(ReminderScreenCopy::lunarChoice(language)), qText(ReminderScreenCopy::gregorianChoice(language))});
    m_calendar->setObjectName("calendarChoice");
    paintSegments(context, m_calendar);
    form.addRow(m_calendar);
    // Index 0 means lunar because the lunar label is first in the list above, and show() counts on
    // the same order. The change replaces the whole copy with what usingCalendar() returns instead
    // of flipping the calendar flag alone.
    connect(m_calendar, &SegmentedChoiceView::chosen, this, [this](int index) {
        const auto entry = index == 0 ? ReminderForm::Entry::lunar : ReminderForm::Entry::gregorian;
        edit([this, entry](ReminderRule& rule) { rule = ReminderForm::usingCalendar(rule, entry, m_today); });
    });

    m_lunarDate = new ReminderLunarDateView(context, form, this);
    connect(m_lunarDate, &ReminderLunarDateView::monthChosen, this,
            [this](std::int64_t month) { edit([month](ReminderRule& rule) { rule.lunarMonth = month; }); });
    connect(m_lunarDate, &ReminderLunarDateView::dayChosen, this,
            [this](std::int64_t day) { edit([day](ReminderRule& rule) { rule.lunarDay = day; }); });
    connect(m_lunarDate, &ReminderLunarDateView::leapMonthChanged, this,
            [this](bool on) { edit([on](ReminderRule& rule) { rule.isLeapMonth = on; }); });

    // Labels are built in allCases order so that a picked index can be looked up in the same list:
    // index 1 stores the second case. Sorting or leaving out a label would make a pick store a
    // different fallback from the one read.
    std::vector<QString> leapLabels;
    for (const LeapFallback fallback : CalendarCore::allCases<LeapFallback>)
        leapLabels.push_back(qText(ReminderCopy::leapFallbackOption(fallback, language)));
    m_leapFallback = new ReminderFallbackView(context, form,
                                              {.title = qText(ReminderCopy::leapFallbackTitle(language)),
                                               .choices = leapLabels,
                                               .name = "leapFallback",
                                               .captionName = "leapCaption"},
                                              this);
    connect(m_leapFallback, &ReminderFallbackView::chosen, this, [this](int index) {
        const auto fallback = CalendarCore::allCases<LeapFallback>[static_cast<std::size_t>(index)];
        edit([fallback](ReminderRule& rule) { rule.leapFallback = fallback; });
    });

    // Label position and case are paired as for the leap months. No caption name is passed, so
    // this section gets no caption label.
    std::vector<QString> shortLabels;
    for (const ShortMonthFallback fallback : CalendarCore::allCases<ShortMonthFallback>)
        shortLabels.push_back(qText(ReminderCopy::shortMonthOption(fallback, language)));
    m_shortMonthFallback = new ReminderFallbackView(context, form,
                                                    {.title = qText(ReminderCopy::shortMonthTitle(language)),
                                                     .choices = shortLabels,
                                                     .name = "shortMonthFallback"},
                                                    this);
    connect(m_shortMonthFallback, &ReminderFallbackView::chosen, this, [this](int index) {
        const auto fallback = CalendarCore::allCases<ShortMonthFallback>[static_cast<std::size_t>(index)];
        edit([fallback](ReminderRule& rule) { rule.shortMonthFallback = fallback; });
    });

    m_lunarPreview = new ReminderLunarPreviewView(context, form, this);

    m_gregorianDate = new ReminderGregorianDateView(context, form, firstWeekday, this);
    connect(m_gregorianDate, &ReminderGregorianDateView::dayPicked, this,
            [this](const CivilDate& day) { edit([day](ReminderRule& rule) { rule.gregorianAnchor = day; }); });

    m_gregorianPreviewGroup = FormGroup::begin(form, qText(ReminderScreenCopy::upcomingDates(language)));
    QWidget* gregorianLines = ReminderFormParts::column();
    gregorianLines->setObjectName("gregorianPreview");
    // The lines are created once, and show() only changes their text and visibility, so a redraw
    // creates no widgets. The column widget is their parent and owns them; the vector merely
    // points to them.
    for (std::int64_t i = 0; i < ReminderEditorModel::previewDates; ++i) {
        auto* line = new RoleLabelView(context, DesignTokens::TypeRole::meta, {}, gregorianLines);
        gregorianLines->layout()->addWidget(line);
        m_gregorianPreview.push_back(line);
    }
    form.addRow(gregorianLines);

    m_countdownGroup = FormGroup::begin(form, qText(ReminderScreenCopy::upcomingDates(language)));
    m_countdownPreview = new RoleLabelView(context, DesignTokens::TypeRole::meta);
    m_countdownPreview->setObjectName("countdownPreview");
    m_countdownPreview->setWordWrap(true);
    form.addRow(m_countdownPreview);
}

// Leaves m_shown as it is and emits a changed copy, so the owner decides whether the edit stands.
// If the owner accepts it without calling show(), the next edit starts from the old rule and drops
// the first one.
void ReminderDateSectionsView::edit(const std::function<void(ReminderRule&)>& change)
{
    ReminderRule rule = m_shown;
    change(rule);
    emit edited(rule);
}

const FormGroup& ReminderDateSectionsView::group(ReminderEditorModel::DateSection section) const
{
    switch (section) {
    case DateSectionsSection::calendarChoice: return m_calendarGroup;
    case DateSectionsSection::lunarDate: return m_lunarDate->group();
    case DateSectionsSection::leapFallback: return m_leapFallback->group();
    case DateSectionsSection::shortMonthFallback: return m_shortMonthFallback->group();
    case DateSectionsSection::lunarPreview: return m_lunarPreview->group();
    case DateSectionsSection::gregorianDate: return m_gregorianDate->group();
    case DateSectionsSection::gregorianPreview: return m_gregorianPreviewGroup;
    case DateSectionsSection::countdownPreview: return m_countdownGroup;
    }
    // Reached only with a value outside the cases above. The function returns a reference, so it
    // still has to name an existing group.
    return m_lunarDate->group();
}

void ReminderDateSectionsView::show(const ReminderRule& rule)
{
    m_shown = rule;
    const Language language = m_context.language();
    const auto shown = ReminderEditorModel::dateSections(rule, m_today);
    // Goes through all the sections, not just the wanted ones, so those of the previous kind or
    // calendar are hidden again.
    for (const DateSectionsSection section :
         {DateSectionsSection::calendarChoice, DateSectionsSection::lunarDate, DateSectionsSection::leapFallback,
          DateSectionsSection::shortMonthFallback, DateSectionsSection::lunarPreview, DateSectionsSection::gregorianDate,
          DateSectionsSection::gregorianPreview, DateSectionsSection::countdownPreview})
        group(section).setVisible(std::ranges::find(shown, section) != shown.end());

    m_calendar->setCurrent(rule.usesLunarCalendar ? 0U : 1U);
    m_lunarDate->show({.month = ReminderEditorModel::shownMonth(rule),
                       .day = ReminderEditorModel::shownDay(rule),
                       .leapMonth = rule.isLeapMonth},
                      ReminderEditorModel::landingNote(rule, m_today, m_lookup, language));

    m_leapFallback->setCurrent(dateSectionsIndex(rule.leapFallback));
    const auto caption = ReminderEditorModel::leapCaption(rule, m_today, m_lookup, language);
    // An empty optional passes through as nullopt, which hides the caption label instead of
    // leaving a blank one.
    m_leapFallback->setCaption(caption ? std::optional(qText(*caption)) : std::nullopt);
    m_shortMonthFallback->setCurrent(dateSectionsIndex(rule.shortMonthFallback));

    // The preview is computed only while its section is shown; otherwise an empty list clears the
    // lines of the previous rule.
    m_lunarPreview->show(std::ranges::find(shown, DateSectionsSection::lunarPreview) != shown.end()
                             ? ReminderEditorModel::lunarPreview(rule, m_today, m_lookup, language)
                             : std::vector<ReminderEditorModel::LunarPreviewLine>{});

    // The same date section serves countdowns and Gregorian reminders, so its heading is rewritten
    // on each call. A group without a heading is skipped.
    const bool countdown = rule.kind == ReminderKind::countdown;
    if (RoleLabelView* heading = m_gregorianDate->group().heading())
        heading->setText(qText(countdown ? ReminderScreenCopy::targetDateHeader(language)
                                         : ReminderScreenCopy::dateHeader(language)));
    const ReminderForm::DayRange days = ReminderForm::pickerDays(rule.kind, m_today);
    // A stored day outside the offered range is still shown as it is; the issue line says why it
    // cannot be saved.
    m_gregorianDate->show(days.first, days.last, rule.gregorianAnchor.value_or(m_today),
                          ReminderEditorModel::showsLeapDayNote(rule));

    // Countdowns and lunar rules leave the list empty, which clears and hides all the Gregorian
    // lines below.
    const auto targets = !countdown && !rule.usesLunarCalendar
                             ? ReminderEditorModel::gregorianPreview(rule, m_today, m_lookup)
                             : std::vector<CivilDate>{};
    for (std::size_t i = 0; i < m_gregorianPreview.size(); ++i) {
        m_gregorianPreview[i]->setVisible(i < targets.size());
        m_gregorianPreview[i]->setText(i < targets.size() ? qText(targets[i].description()) : QString());
    }
    // With no ring day the text is emptied, so the label cannot keep the day of an earlier rule.
    const auto ringDay = ReminderEditorModel::countdownRingDay(rule, m_today);
    m_countdownPreview->setText(ringDay ? qText(ReminderCopy::countdownOnce(*ringDay, language)) : QString());
}

} // namespace VeltraneUI

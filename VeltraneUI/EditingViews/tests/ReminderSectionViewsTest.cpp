#include "EditingViews/ReminderDateSectionsView.h"
#include "EditingViews/ReminderGregorianDateView.h"
#include "EditingViews/ReminderLeadView.h"
#include "EditingViews/ReminderLunarDateView.h"

#include "Editing/ReminderForm.h"
#include "Foundation/LunarLookup.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QSignalSpy>
#include <QSpinBox>

#include "support/SectionForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

namespace VUI = VeltraneUI;
using VUI::CivilDate;
using VUI::Language;

constexpr CivilDate sectionToday{2026, 3, 10};

} // namespace

// A preset hides the stepper, a custom count shows it; custom chosen from a preset starts at 14 days
// and keeps a count that is already custom; showing reports nothing.
TEST(ReminderSectionViewsTest, leadShowsPresetsAndCustomCounts)
{
    SectionForm f;
    VUI::ReminderLeadView lead(f.context, f.form);
    QSignalSpy chosen(&lead, &VUI::ReminderLeadView::leadDaysChosen);
    struct LeadCase {
        std::int64_t days;
        bool custom;
    };
    for (const LeadCase c : {LeadCase{0, false}, LeadCase{3, false}, LeadCase{20, true}, LeadCase{7, false}}) {
        SCOPED_TRACE(c.days);
        lead.show(c.days, Language::en);
        EXPECT_EQ(lead.leadDays(), c.days);
        EXPECT_EQ(f.child<QWidget>("leadStepperRow")->isVisibleTo(&f.form), c.custom);
    }
    EXPECT_EQ(chosen.count(), 0);

    auto* menu = f.child<QComboBox>("leadMenu");
    ASSERT_NE(menu, nullptr);
    emit menu->activated(menu->count() - 1);   // custom, from 7 days
    lead.show(20, Language::en);
    emit menu->activated(menu->count() - 1);   // custom, from 20 days
    f.child<QSpinBox>("leadStepper")->setValue(21);
    ASSERT_EQ(chosen.count(), 3);
    EXPECT_EQ(chosen[0].front().value<std::int64_t>(), 14);
    EXPECT_EQ(chosen[1].front().value<std::int64_t>(), 20);
    EXPECT_EQ(chosen[2].front().value<std::int64_t>(), 21);
}

// The Gregorian day's pop-up starts its weeks on the day given, whatever the locale's own first day, with
// the weekend in the text colour of the other days on a faint wash, not the stock red.
TEST(ReminderSectionViewsTest, theDatePopUpStartsOnTheGivenWeekday)
{
    struct FirstCase {
        int firstWeekday;
        Qt::DayOfWeek shown;
    };
    for (const FirstCase c : {FirstCase{2, Qt::Monday}, FirstCase{1, Qt::Sunday}, FirstCase{7, Qt::Saturday}}) {
        SCOPED_TRACE(c.firstWeekday);
        SectionForm f;
        VUI::ReminderGregorianDateView gregorian(f.context, f.form, c.firstWeekday);
        expectGridLookingPopUp(f.child<QDateEdit>("date"), f.context, c.shown);
    }
}

// The lunar day and the Gregorian day come back as they were given, a day outside the offered range
// included; the landing note's row goes with the note.
TEST(ReminderSectionViewsTest, dateViewsReturnTheDaysTheyWereGiven)
{
    SectionForm f;
    VUI::ReminderLunarDateView lunar(f.context, f.form);
    VUI::ReminderGregorianDateView gregorian(f.context, f.form, 1);
    QSignalSpy lunarMonths(&lunar, &VUI::ReminderLunarDateView::monthChosen);
    QSignalSpy lunarLeaps(&lunar, &VUI::ReminderLunarDateView::leapMonthChanged);
    QSignalSpy picked(&gregorian, &VUI::ReminderGregorianDateView::dayPicked);
    for (const VUI::ReminderLunarDay day : {VUI::ReminderLunarDay{12, 30, false}, VUI::ReminderLunarDay{4, 1, true}}) {
        lunar.show(day, std::nullopt);
        EXPECT_EQ(lunar.lunarDay(), day);
    }
    EXPECT_FALSE(f.child<QLabel>("landingNote")->parentWidget()->isVisibleTo(&f.form));
    lunar.show({7, 11, false}, "2026-08-23");
    EXPECT_TRUE(f.child<QLabel>("landingNote")->parentWidget()->isVisibleTo(&f.form));

    // A countdown's stored target in the past stays as it is.
    gregorian.show({2026, 3, 11}, {2100, 12, 31}, {2025, 12, 1}, false);
    EXPECT_EQ(gregorian.day(), (CivilDate{2025, 12, 1}));
    gregorian.show({1901, 1, 1}, {2100, 12, 31}, {2028, 2, 29}, true);
    EXPECT_EQ(gregorian.day(), (CivilDate{2028, 2, 29}));
    EXPECT_TRUE(f.child<QLabel>("leapDayNote")->isVisibleTo(&f.form));
    EXPECT_EQ(lunarMonths.count() + lunarLeaps.count() + picked.count(), 0);

    f.child<QDateEdit>("date")->setDate(QDate(2028, 3, 1));
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.front().front().value<CivilDate>(), (CivilDate{2028, 3, 1}));
}

// An edit in the date sections comes back as the rule shown with that one change: nothing else of the
// rule is lost on the way.
TEST(ReminderSectionViewsTest, dateSectionsReportTheShownRuleWithTheChange)
{
    SectionForm f;
    VUI::ReminderDateSectionsView dates(f.context, f.form, sectionToday,
                                        VUI::LunarLookup::shared(CalendarCore::CalendarBasis::china), 1);
    VUI::ReminderRule rule;
    rule.kind = VUI::ReminderKind::lunarRecurring;
    rule.title = "Grandmother";
    rule = VUI::ReminderForm::filledForEditing(rule, sectionToday);
    rule.lunarDay = 30;
    rule.leadDays = 3;
    QSignalSpy edited(&dates, &VUI::ReminderDateSectionsView::edited);
    dates.show(rule);
    EXPECT_EQ(edited.count(), 0);
    auto* shortMonth = f.child<QWidget>("shortMonthFallback");
    ASSERT_TRUE(shortMonth->isVisibleTo(&f.form));
    auto* other = shortMonth->findChild<QAbstractButton*>("choice1");
    ASSERT_FALSE(other->isChecked());
    other->click();
    ASSERT_EQ(edited.count(), 1);
    VUI::ReminderRule expected = rule;
    expected.shortMonthFallback = CalendarCore::allCases<VUI::ShortMonthFallback>[1];
    EXPECT_TRUE(edited.front().front().value<VUI::ReminderRule>() == expected);

    auto* month = f.child<QComboBox>("lunarMonth");
    emit month->activated(0);
    ASSERT_EQ(edited.count(), 2);
    expected = rule;
    expected.lunarMonth = 1;
    EXPECT_TRUE(edited[1].front().value<VUI::ReminderRule>() == expected);
}

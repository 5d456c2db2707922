#include "EditingViews/EventChoicesSectionView.h"
#include "EditingViews/EventMoreDetailsView.h"
#include "EditingViews/EventPinSectionView.h"
#include "EditingViews/EventTimeSectionView.h"
#include "EditingViews/ReminderGregorianDateView.h"
#include "Kit/SymbolIcons.h"
#include "Kit/WindowTheming.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTextCharFormat>
#include <QTimeEdit>
#include <QToolButton>

#include "support/SectionForm.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

namespace VUI = VeltraneUI;
using VUI::CivilDate;
using VUI::EventItem;
using VUI::Language;

} // namespace

// The date pickers' calendars start their weeks on the day given, whatever the language's own first day,
// and keep the weekend in the text colour of the other days on a faint wash, not the stock red.
TEST(EventSectionViewsTest, datePopUpsStartOnTheGivenWeekday)
{
    struct FirstCase {
        int firstWeekday;
        Qt::DayOfWeek shown;
    };
    for (const FirstCase c : {FirstCase{2, Qt::Monday}, FirstCase{1, Qt::Sunday}, FirstCase{7, Qt::Saturday}}) {
        SCOPED_TRACE(c.firstWeekday);
        SectionForm f;
        VUI::EventTimeSectionView section(f.context, f.form, c.firstWeekday);
        for (const Language language : {Language::en, Language::zhHant}) {
            section.present(language);
            for (const char* name : {"startDate", "endDate"}) {
                SCOPED_TRACE(name);
                auto* picker = f.child<QDateEdit>(name);
                ASSERT_NE(picker, nullptr);
                expectGridLookingPopUp(picker, f.context, c.shown);
                QCalendarWidget* calendar = picker->calendarWidget();
                ASSERT_NE(calendar, nullptr);
                // The month arrows are the paging bar's chevrons, in the colour drawn on the accent bar.
                const QColor onAccent = f.context.color(f.context.theme().onAccent());
                for (const auto& [arrow, symbol] : {std::pair{"qt_calendar_prevmonth", "chevron.left"},
                                                    std::pair{"qt_calendar_nextmonth", "chevron.right"}}) {
                    const auto* button = calendar->findChild<QToolButton*>(QString::fromLatin1(arrow));
                    ASSERT_NE(button, nullptr) << arrow;
                    EXPECT_EQ(button->icon().pixmap(16, 16).toImage(),
                              VUI::SymbolIcons::tintedIcon(symbol, onAccent).pixmap(16, 16).toImage())
                        << arrow;
                }
            }
        }
    }
}

// Both editors' date pop-ups draw their month arrows and the mark of their month drop-down so that they
// stand out from the accent-filled bar under them, at 3:1 at least, with every accent of the theme
// gallery, light and dark.
TEST(EventSectionViewsTest, datePopUpArrowsStandOutFromTheirBar)
{
    for (const VUI::DesignTokens::ThemePalette& palette : VUI::DesignTokens::allThemes) {
        // The system palette takes the accent of the region's family.
        std::vector<VUI::DesignTokens::Region> regions{VUI::DesignTokens::Region::cn};
        if (palette.key == VUI::DesignTokens::themeSystem.key)
            regions.push_back(VUI::DesignTokens::Region::intl);
        for (const VUI::DesignTokens::Region region : regions) {
            for (const VUI::Appearance appearance : VUI::allAppearances) {
                SCOPED_TRACE(std::string(palette.key) + " " + std::string(VUI::DesignTokens::rawValue(region)) + " "
                             + std::string(VUI::rawValue(appearance)));
                SectionForm f;
                f.context.setTheme(VUI::Theme(region, palette));
                f.context.setAppearanceChoice(appearance);
                // Pop-ups are windows of their own: they take the look as the app's do.
                VUI::WindowTheming theming(f.context);
                VUI::EventTimeSectionView times(f.context, f.form, 1);
                times.present(Language::en);
                VUI::ReminderGregorianDateView reminderDay(f.context, f.form, 1);
                f.form.show();
                ASSERT_TRUE(QTest::qWaitForWindowExposed(&f.form));
                for (const char* name : {"startDate", "endDate", "date"}) {
                    auto* picker = f.child<QDateEdit>(name);
                    ASSERT_NE(picker, nullptr) << name;
                    EXPECT_GE(popUpArrowContrast(*picker), 3.0) << name;
                    EXPECT_GE(popUpMonthMarkContrast(*picker), 3.0) << name << " month mark";
                }
            }
        }
    }
}

// What the time section is given is what it shows and hands back; an all-day event hides both times,
// and showing reports no edit.
TEST(EventSectionViewsTest, timeSectionReturnsTheTimesItWasGiven)
{
    struct TimesCase {
        const char* name;
        VUI::EventTimes times;
        std::optional<std::string> lunarLine;
    };
    const std::vector<TimesCase> cases{
        {"timed", {.allDay = false, .start = {2026, 5, 12}, .startMinutes = 540, .end = {2026, 5, 12}, .endMinutes = 600},
         "Lunar 3/26"},
        {"all day over two days", {.allDay = true, .start = {2026, 12, 31}, .startMinutes = 0, .end = {2027, 1, 1},
                                   .endMinutes = 1439}, std::nullopt},
        {"last minute", {.allDay = false, .start = {1901, 1, 1}, .startMinutes = 1439, .end = {2100, 12, 31},
                         .endMinutes = 0}, std::nullopt},
    };
    SectionForm f;
    VUI::EventTimeSectionView section(f.context, f.form, 1);
    section.present(Language::en);
    QSignalSpy allDay(&section, &VUI::EventTimeSectionView::allDayChanged);
    QSignalSpy startDay(&section, &VUI::EventTimeSectionView::startDayChanged);
    QSignalSpy startMinutes(&section, &VUI::EventTimeSectionView::startMinutesChanged);
    QSignalSpy endDay(&section, &VUI::EventTimeSectionView::endDayChanged);
    QSignalSpy endMinutes(&section, &VUI::EventTimeSectionView::endMinutesChanged);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        section.show(c.times, c.lunarLine);
        EXPECT_EQ(section.times(), c.times);
        EXPECT_EQ(f.child<QTimeEdit>("startTime")->isVisibleTo(&f.form), !c.times.allDay);
        EXPECT_EQ(f.child<QTimeEdit>("endTime")->isVisibleTo(&f.form), !c.times.allDay);
        auto* lunar = f.child<QLabel>("lunarDateLine");
        EXPECT_EQ(lunar->isVisibleTo(&f.form), c.lunarLine.has_value());
        EXPECT_EQ(lunar->text().toStdString(), c.lunarLine.value_or(""));
    }
    EXPECT_EQ(allDay.count() + startDay.count() + startMinutes.count() + endDay.count() + endMinutes.count(), 0);

    // A change the user makes is reported as the civil value.
    f.child<QTimeEdit>("endTime")->setTime(QTime(10, 45));
    ASSERT_EQ(endMinutes.count(), 1);
    EXPECT_EQ(endMinutes.front().front().value<std::int64_t>(), 645);
    f.child<QDateEdit>("startDate")->setDate(QDate(2026, 2, 28));
    ASSERT_EQ(startDay.count(), 1);
    EXPECT_EQ(startDay.front().front().value<CivilDate>(), (CivilDate{2026, 2, 28}));
    f.child<QCheckBox>("allDay")->click();
    ASSERT_EQ(allDay.count(), 1);
}

// The menus pick from the lists they were given: an alert set elsewhere (10 minutes) is offered and
// picked back as itself, and a repeat the list lacks shows no choice.
TEST(EventSectionViewsTest, choicesSectionPicksFromTheListsItWasGiven)
{
    SectionForm f;
    VUI::EventChoicesSectionView section(f.context, f.form);
    section.present(Language::en);
    const VUI::EventChoices given{
        .category = EventItem::Category::meeting,
        .recurrence = EventItem::Recurrence::weekly,
        .repeats = {EventItem::Recurrence::none, EventItem::Recurrence::daily, EventItem::Recurrence::weekly},
        .showsCustomRepeatNote = true,
        .alarmOffsetMinutes = 10,
        .alerts = {std::nullopt, 0, 5, 10},
    };
    section.show(given, Language::en);
    EXPECT_EQ(section.choices().alerts, given.alerts);
    auto* alert = f.child<QComboBox>("alert");
    auto* repeat = f.child<QComboBox>("repeat");
    EXPECT_EQ(alert->count(), 4);
    EXPECT_EQ(alert->currentIndex(), 3);
    EXPECT_EQ(repeat->currentIndex(), 2);
    EXPECT_EQ(f.child<QComboBox>("category")->currentIndex(), 3);
    EXPECT_TRUE(f.child<QLabel>("customRepeatNote")->isVisibleTo(&f.form));

    QSignalSpy alarms(&section, &VUI::EventChoicesSectionView::alarmOffsetChosen);
    QSignalSpy repeats(&section, &VUI::EventChoicesSectionView::recurrenceChosen);
    emit alert->activated(0);
    emit alert->activated(3);
    emit repeat->activated(1);
    ASSERT_EQ(alarms.count(), 2);
    EXPECT_EQ(alarms[0].front().value<std::optional<std::int64_t>>(), std::nullopt);
    EXPECT_EQ(alarms[1].front().value<std::optional<std::int64_t>>(), 10);
    ASSERT_EQ(repeats.count(), 1);
    EXPECT_EQ(repeats.front().front().value<EventItem::Recurrence>(), EventItem::Recurrence::daily);

    VUI::EventChoices plain = given;
    plain.recurrence = EventItem::Recurrence::custom;
    plain.showsCustomRepeatNote = false;
    section.show(plain, Language::en);
    EXPECT_EQ(repeat->currentIndex(), -1);
    EXPECT_FALSE(f.child<QLabel>("customRepeatNote")->isVisibleTo(&f.form));
}

// The details open closed, the disclosure shows and hides the three rows, and each field hands back
// the text it was given.
TEST(EventSectionViewsTest, moreDetailsKeepTheirTextsAndFold)
{
    SectionForm f;
    VUI::EventMoreDetailsView details(f.context, f.form);
    details.present(Language::en);
    using Field = VUI::EventEditForm::Text;
    const std::vector<std::pair<Field, std::string>> texts{
        {Field::location, "Daan Park, Taipei"}, {Field::url, "https://example.com/tea?day=tue"}, {Field::tags, "friends, tea"}};
    for (const auto& [field, text] : texts)
        details.show(field, text);
    for (const auto& [field, text] : texts)
        EXPECT_EQ(details.text(field), text);
    EXPECT_FALSE(details.isExpanded());
    EXPECT_FALSE(f.child<QLineEdit>("url")->isVisibleTo(&f.form));
    f.child<QToolButton>("moreDetails")->click();
    EXPECT_TRUE(details.isExpanded());
    for (const char* name : {"location", "url", "tags"})
        EXPECT_TRUE(f.child<QLineEdit>(name)->isVisibleTo(&f.form)) << name;

    QSignalSpy edited(&details, &VUI::EventMoreDetailsView::textEdited);
    emit f.child<QLineEdit>("tags")->textEdited(QStringLiteral("tea"));
    ASSERT_EQ(edited.count(), 1);
    EXPECT_EQ(edited.front()[0].value<Field>(), Field::tags);
    EXPECT_EQ(edited.front()[1].value<std::string>(), "tea");
}

// Showing the pin sets the switch without reporting a move; the user's move is reported.
TEST(EventSectionViewsTest, pinSectionReportsOnlyTheUsersMove)
{
    SectionForm f;
    VUI::EventPinSectionView pin(f.context, f.form);
    pin.present(Language::en);
    QSignalSpy moved(&pin, &VUI::EventPinSectionView::pinChanged);
    for (const bool pinned : {true, false, true}) {
        pin.show(pinned);
        EXPECT_EQ(pin.pinned(), pinned);
    }
    EXPECT_EQ(moved.count(), 0);
    f.child<QCheckBox>("countdownPin")->click();
    ASSERT_EQ(moved.count(), 1);
    EXPECT_FALSE(moved.front().front().toBool());
}

/*
 * Drives the reminder edit sheet as a user would: tests build a sheet around a rule, type, click
 * and pick in widgets found by object name, then read the sheet's working rule, what its widgets
 * show and what its callbacks received. A fixture owns the sheet together with a log of saves,
 * cancels, pin moves and unsaved-change reports, and the log also decides how a save is answered.
 * That answer may come inside the save callback or be held back and given later by the test. Two
 * tests at the end build their sheets directly, to paint them in several looks.
 */
#include "EditingViews/ReminderEditSheet.h"

#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Kit/RoleLabelView.h"
#include "Kit/ThemeColors.h"
#include "support/EditingPictures.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <optional>
#include <string>
#include <utility>
#include <vector>

using VeltraneUI::CivilDate;
using VeltraneUI::Language;
using VeltraneUI::ReminderEditMode;
using VeltraneUI::ReminderEditSheet;
using VeltraneUI::ReminderKind;
using VeltraneUI::ReminderRule;

namespace {

// A fixed day stands in for the clock, so date limits do not move: with 10 March 2026 as today, a
// new countdown may start on 11 March, and 1 March is already past.
constexpr CivilDate sheetToday{2026, 3, 10};

// The id is fixed, and the date, lead and time keep the defaults of the rule, so a test sets just
// the fields it is about. The default empty title is itself a case: it keeps Save off.
ReminderRule sheetLunarRule(std::string title = {})
{
    ReminderRule rule;
    rule.id = QUuid::fromString(QStringLiteral("{6F1E0A4C-9D2B-4E5A-8C3F-1A2B3C4D5E6F}"));
    rule.kind = ReminderKind::lunarRecurring;
    rule.title = std::move(title);
    return rule;
}

// Starts from the lunar rule, so it has the same id, then changes the kind, turns the lunar
// calendar off and sets the target day.
ReminderRule sheetCountdown(CivilDate anchor, std::string title = "Trip")
{
    ReminderRule rule = sheetLunarRule(std::move(title));
    rule.kind = ReminderKind::countdown;
    rule.usesLunarCalendar = false;
    rule.gregorianAnchor = anchor;
    return rule;
}

// What a sheet reported through its callbacks.
struct SheetLog {
    std::vector<ReminderRule> saved;
    int cancels = 0;
    std::vector<bool> pins;
    std::vector<bool> unsaved;
    // The answer given at once to a save while `holds` is false. Tests change it between clicks to
    // make one attempt fail and the next succeed.
    VeltraneUI::SaveOutcome saveResult = VeltraneUI::SaveOutcome::saved;
    bool holds = false;   // the caller answers later, through `pending`
    VeltraneUI::SaveDone pending;
};

// Member order matters: the log comes first because the sheet's callbacks write to it through
// `this`, and the context comes before the sheet that is built with it. Destruction runs the other
// way, so the sheet goes first.
struct ReminderSheetFixture {
    explicit ReminderSheetFixture(ReminderRule rule, ReminderEditMode mode = ReminderEditMode::creating,
                          std::optional<bool> pinned = std::nullopt, Language language = Language::en)
        : context(VeltraneUI::PresentationPolicy({.language = language})),
          sheet(context,
                {.rule = std::move(rule), .mode = mode, .today = sheetToday,
                 .lookup = &VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china),
                 .countdownPinned = pinned},
                {.onSave =
                     [this](const ReminderRule& saved, VeltraneUI::SaveDone done) {
                         // Logged before the outcome is known, so `saved` counts attempts: a
                         // failed save followed by a good one leaves two entries.
                         log.saved.push_back(saved);
                         if (log.holds)
                             log.pending = std::move(done);
                         else
                             done(log.saveResult);
                     },
                 .onCancel = [this] { ++log.cancels; },
                 .onCountdownPin = [this](bool pin) { log.pins.push_back(pin); },
                 .onUnsavedChanges = [this](bool unsaved) { log.unsaved.push_back(unsaved); }})
    {
        // The sheet has to be on screen before a test looks at it, as `shown` relies on real
        // visibility, which a child of a hidden window does not have.
        sheet.show();
    }

    // Finds by type and object name, and gives null when either does not match. Some tests rely on
    // that null to prove that a section was not built.
    template <class T>
    T* child(const char* name) const
    {
        return sheet.findChild<T*>(QString::fromLatin1(name));
    }

    // Setting the index in code does not emit `activated`, which Qt keeps for choices by the user,
    // so the signal is sent by hand after the index is in place. Indexes count from 0: index 5 in
    // the lunar month menu is the 6th month.
    void pick(const char* name, int index)
    {
        auto* menu = child<QComboBox>(name);
        menu->setCurrentIndex(index);
        emit menu->activated(index);
    }

    // A disabled button ignores the click, so this also serves to prove that Save cannot be
    // triggered while it is off.
    void clickSave() { QTest::mouseClick(child<QPushButton>("save"), Qt::LeftButton); }

    SheetLog log;
    VeltraneUI::PageContext context;
    ReminderEditSheet sheet;
};

// Treats a widget that was never built like a hidden one, so a false result does not tell the two
// apart. Tests that care check for null themselves.
bool shown(const QWidget* widget)
{
    return widget != nullptr && widget->isVisible();
}

} // namespace

// Runs the same checks for new and stored reminders in several languages. The enabled switch
// belongs to stored reminders, and the title is compared both on the window and in the sheet's own
// heading.
TEST(ReminderEditSheet, newAndStoredReminders)
{
    struct OpenCase {
        const char* name;
        ReminderEditMode mode;
        Language language;
        QString title;
        bool showsSwitch;
    };
    const std::vector<OpenCase> cases{
        {"new", ReminderEditMode::creating, Language::en, "New reminder", false},
        {"stored", ReminderEditMode::editing, Language::en, "Edit reminder", true},
        {"new in zh-Hant", ReminderEditMode::creating, Language::zhHant, "新建提醒", false},
        {"stored in ja", ReminderEditMode::editing, Language::ja, "リマインダーを編集", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ReminderSheetFixture f(sheetLunarRule(), c.mode, std::nullopt, c.language);
        EXPECT_EQ(f.sheet.windowTitle(), c.title);
        EXPECT_EQ(f.child<VeltraneUI::RoleLabelView>("sheetTitle")->text(), c.title);
        EXPECT_EQ(shown(f.child<QCheckBox>("enabled")), c.showsSwitch);
        // An empty title keeps Save off without a message.
        EXPECT_FALSE(f.child<QPushButton>("save")->isEnabled());
        EXPECT_FALSE(shown(f.child<QLabel>("issue")));
        // The new lunar reminder is filled with the 7th month, 11th day.
        EXPECT_EQ(f.sheet.workingRule().lunarMonth, 7);
        // The menu counts from 0 and the rule from 1, so month 7 sits at index 6.
        EXPECT_EQ(f.child<QComboBox>("lunarMonth")->currentIndex(), 6);
    }
}

// The two forms of the kind choice exclude each other: one is built and the other is absent, not
// merely hidden. The menu's order matters to later tests, which pick countdown by its index, 3.
TEST(ReminderEditSheet, kindChoiceIsSegmentedInChineseAndAMenuElsewhere)
{
    ReminderSheetFixture chinese(sheetLunarRule(), ReminderEditMode::creating, std::nullopt, Language::zhHant);
    EXPECT_NE(chinese.child<QWidget>("kindChoice"), nullptr);
    EXPECT_EQ(chinese.child<QComboBox>("kindMenu"), nullptr);
    ReminderSheetFixture english(sheetLunarRule());
    EXPECT_EQ(english.child<QWidget>("kindChoice"), nullptr);
    ASSERT_NE(english.child<QComboBox>("kindMenu"), nullptr);
    EXPECT_EQ(english.child<QComboBox>("kindMenu")->count(), 4);
    EXPECT_EQ(english.child<QComboBox>("kindMenu")->itemText(3), "Countdown");
}

// Follows edits from the widgets into the saved rule: index 5 becomes month 6 and index 29 becomes
// day 30, both one higher than the menu position.
TEST(ReminderEditSheet, typedTitleAndLeapMonthReachOnSave)
{
    ReminderSheetFixture f(sheetLunarRule());
    QTest::keyClicks(f.child<QLineEdit>("title"), "Grandma");
    EXPECT_TRUE(f.child<QPushButton>("save")->isEnabled());
    f.pick("lunarMonth", 5);   // the 6th month
    f.pick("lunarDay", 29);    // day 30
    QTest::mouseClick(f.child<QCheckBox>("leapMonth"), Qt::LeftButton);
    // Day 30 brings in the short-month choice; the year has no leap sixth month, so the caption says
    // where it falls instead.
    EXPECT_TRUE(shown(f.child<QWidget>("shortMonthFallback")));
    EXPECT_TRUE(shown(f.child<QLabel>("leapCaption")));
    EXPECT_TRUE(f.child<QLabel>("leapCaption")->text().startsWith("This year has no such leap month"));
    f.clickSave();
    ASSERT_EQ(f.log.saved.size(), 1U);
    const ReminderRule& saved = f.log.saved.front();
    EXPECT_EQ(saved.title, "Grandma");
    EXPECT_EQ(saved.lunarMonth, 6);
    EXPECT_EQ(saved.lunarDay, 30);
    EXPECT_TRUE(saved.isLeapMonth);
    EXPECT_EQ(saved.kind, ReminderKind::lunarRecurring);
    EXPECT_EQ(f.sheet.findChild<QMessageBox*>("saveFailedAlert"), nullptr);
    // Four edits were made, yet the log holds a single true: the sheet reports the change from
    // clean to edited, not each edit, and the successful save adds no false.
    EXPECT_EQ(f.log.unsaved, (std::vector<bool>{true}));
}

// A save the caller could not store, or of a reminder deleted meanwhile, says which and keeps the edits.
TEST(ReminderEditSheet, failedOrGoneSaveKeepsTheEditsAndSaysSo)
{
    struct Case {
        const char* name;
        VeltraneUI::SaveOutcome outcome;
        ReminderEditMode mode;
        QString says;
    };
    for (const Case& c : {Case{"failed", VeltraneUI::SaveOutcome::failed, ReminderEditMode::creating,
                               "Could not save just now. Please try again."},
                          Case{"gone", VeltraneUI::SaveOutcome::gone, ReminderEditMode::editing,
                               "This reminder no longer exists"}}) {
        SCOPED_TRACE(c.name);
        ReminderSheetFixture f(sheetLunarRule(), c.mode);
        f.log.saveResult = c.outcome;
        QTest::keyClicks(f.child<QLineEdit>("title"), "Tea");
        f.pick("lunarDay", 4);
        f.clickSave();
        // The fixture answers inside the save callback, so the alert exists as soon as the click
        // returns. It does not block, which lets the test go on to press its button.
        auto* alert = f.sheet.findChild<QMessageBox*>("saveFailedAlert");
        ASSERT_NE(alert, nullptr);
        EXPECT_TRUE(alert->isVisible());
        EXPECT_EQ(alert->text(), c.says);
        ASSERT_EQ(alert->buttons().size(), 1);
        EXPECT_EQ(alert->buttons().front()->text(), "OK");
        QTest::mouseClick(alert->buttons().front(), Qt::LeftButton);
        EXPECT_FALSE(alert->isVisible());
        EXPECT_TRUE(f.sheet.isVisible());
        EXPECT_EQ(f.sheet.workingRule().title, "Tea");
        EXPECT_EQ(f.sheet.workingRule().lunarDay, 5);
        EXPECT_EQ(f.child<QLineEdit>("title")->text(), "Tea");
        // The same sheet saves again with no new typing, which proves that the failed attempt left
        // the edits whole: index 4 was day 5, and day 5 arrives again.
        f.log.saveResult = VeltraneUI::SaveOutcome::saved;
        f.clickSave();
        ASSERT_EQ(f.log.saved.size(), 2U);
        EXPECT_EQ(f.log.saved.back().lunarDay, 5);
    }
}

// The limit acts on typing, not on loading. Typing 61 letters leaves 60 in both the field and the
// rule, while a stored title of 70 is kept whole until its first edit.
TEST(ReminderEditSheet, titleIsCutAtSixtyCharacters)
{
    ReminderSheetFixture f(sheetLunarRule());
    QTest::keyClicks(f.child<QLineEdit>("title"), QString(61, QLatin1Char('x')));
    EXPECT_EQ(f.child<QLineEdit>("title")->text(), QString(60, QLatin1Char('x')));
    EXPECT_EQ(f.sheet.workingRule().title, std::string(60, 'x'));

    // A stored title that is too long stays until it is edited, and keeps Save off with its reason.
    ReminderSheetFixture stored(sheetLunarRule(std::string(70, 'y')), ReminderEditMode::editing);
    EXPECT_EQ(stored.sheet.workingRule().title.size(), 70U);
    EXPECT_FALSE(stored.child<QPushButton>("save")->isEnabled());
    EXPECT_TRUE(shown(stored.child<QLabel>("issue")));
    EXPECT_EQ(stored.child<QLabel>("issue")->text(), "The title can be at most 60 characters.");
    stored.child<QLineEdit>("title")->setCursorPosition(70);
    // One Backspace takes the 70 letters to 69, and the cut then brings them to 60, so a single
    // key makes the title valid and turns Save on.
    QTest::keyClick(stored.child<QLineEdit>("title"), Qt::Key_Backspace);
    EXPECT_EQ(stored.sheet.workingRule().title, std::string(60, 'y'));
    EXPECT_TRUE(stored.child<QPushButton>("save")->isEnabled());
}

// Switching kinds swaps the date section and also the picker's range: a countdown starts the day
// after today, while a birthday entered in the Gregorian calendar goes back to 1901.
TEST(ReminderEditSheet, kindsShowTheirDateSections)
{
    ReminderSheetFixture f(sheetLunarRule("Tea"));
    // Moves the month off its default of 7 to 3, so that finding 3 after the trip through
    // countdown shows the choice was kept and not filled in afresh.
    f.pick("lunarMonth", 2);
    f.pick("kindMenu", 3);   // countdown
    EXPECT_EQ(f.sheet.workingRule().kind, ReminderKind::countdown);
    EXPECT_FALSE(shown(f.child<QComboBox>("lunarMonth")));
    EXPECT_TRUE(shown(f.child<QDateEdit>("date")));
    EXPECT_TRUE(shown(f.child<QLabel>("countdownPreview")));
    // A countdown's picker starts tomorrow.
    EXPECT_EQ(f.child<QDateEdit>("date")->minimumDate(), QDate(2026, 3, 11));
    EXPECT_EQ(f.child<QDateEdit>("date")->maximumDate(), QDate(2100, 12, 31));
    // Straight back, untouched: the lunar month comes back.
    f.pick("kindMenu", 0);
    EXPECT_EQ(f.sheet.workingRule().lunarMonth, 3);
    EXPECT_TRUE(shown(f.child<QComboBox>("lunarMonth")));
    EXPECT_FALSE(shown(f.child<QDateEdit>("date")));

    // A birthday switched to Gregorian entry shows the date and its preview; the picker's day goes
    // into the rule as it is.
    f.pick("kindMenu", 1);
    QTest::mouseClick(f.child<QWidget>("calendarChoice")->findChild<QPushButton*>("segment1"), Qt::LeftButton);
    EXPECT_FALSE(f.sheet.workingRule().usesLunarCalendar);
    EXPECT_TRUE(shown(f.child<QDateEdit>("date")));
    EXPECT_EQ(f.child<QDateEdit>("date")->minimumDate(), QDate(1901, 1, 1));
    // 29 February exists in leap years alone, so this day brings up the note, and the rule must
    // keep it without moving it to a neighbouring day.
    f.child<QDateEdit>("date")->setDate(QDate(2024, 2, 29));
    EXPECT_EQ(f.sheet.workingRule().gregorianAnchor, (CivilDate{2024, 2, 29}));
    EXPECT_TRUE(shown(f.child<QLabel>("leapDayNote")));
    EXPECT_TRUE(shown(f.child<QWidget>("gregorianPreview")));
}

// Values outside the menus are kept, not rounded. A lead of 5 days matches no preset and shows as
// custom with the stepper. 545 minutes is 9:05, which falls between the half-hour entries, so the
// time menu shows no choice.
TEST(ReminderEditSheet, advanceNoticeAndNotificationTime)
{
    ReminderRule rule = sheetLunarRule("Tea");
    rule.leadDays = 5;
    rule.triggerTimeMinutes = 545;
    ReminderSheetFixture f(rule);
    EXPECT_EQ(f.child<QComboBox>("leadMenu")->currentIndex(), 4);   // custom
    EXPECT_TRUE(shown(f.child<QSpinBox>("leadStepper")));
    EXPECT_EQ(f.child<QSpinBox>("leadStepper")->value(), 5);
    EXPECT_EQ(f.child<QComboBox>("notificationTime")->currentIndex(), -1);
    EXPECT_EQ(f.child<QComboBox>("notificationTime")->count(), 48);
    // Stepping onto a preset leaves custom mode: 7 days is entry 3 of the menu, so the menu moves
    // there and the stepper hides.
    f.child<QSpinBox>("leadStepper")->setValue(7);
    EXPECT_EQ(f.sheet.workingRule().leadDays, 7);
    EXPECT_EQ(f.child<QComboBox>("leadMenu")->currentIndex(), 3);
    EXPECT_FALSE(shown(f.child<QSpinBox>("leadStepper")));
    // Choosing custom must give a lead that is no preset, or the menu would fall back at once;
    // from 7 the sheet moves to 14.
    f.pick("leadMenu", 4);   // custom from a preset
    EXPECT_EQ(f.sheet.workingRule().leadDays, 14);
    EXPECT_EQ(f.child<QSpinBox>("leadStepper")->maximum(), 365);
    // The 48 entries are half hours from midnight, so index 20 is 20 × 30 = 600 minutes, or 10:00.
    f.pick("notificationTime", 20);
    EXPECT_EQ(f.sheet.workingRule().triggerTimeMinutes, 600);
}

// The pin travels outside the rule, through its own callback. Moving it counts as an unsaved
// change, but the report waits for a save that succeeds, so a failed one leaves the log empty.
TEST(ReminderEditSheet, countdownPinIsReportedOnlyAfterASuccessfulSave)
{
    ReminderSheetFixture f(sheetLunarRule("Tea"), ReminderEditMode::editing, false);
    auto* pin = f.child<QCheckBox>("countdownPin");
    ASSERT_NE(pin, nullptr);
    EXPECT_TRUE(shown(pin));
    QTest::mouseClick(pin, Qt::LeftButton);
    EXPECT_TRUE(f.sheet.hasUnsavedChanges());
    f.log.saveResult = VeltraneUI::SaveOutcome::failed;
    f.clickSave();
    EXPECT_TRUE(f.log.pins.empty());
    f.sheet.findChild<QMessageBox*>("saveFailedAlert")->close();
    f.log.saveResult = VeltraneUI::SaveOutcome::saved;
    f.clickSave();
    EXPECT_EQ(f.log.pins, (std::vector<bool>{true}));
    // The section goes while the reminder is a countdown itself.
    f.pick("kindMenu", 3);
    EXPECT_FALSE(shown(pin));

    // With no pin state given, the section is not built at all; a given false builds it with the
    // switch off.
    ReminderSheetFixture unpinned(sheetLunarRule("Tea"));
    EXPECT_EQ(unpinned.child<QCheckBox>("countdownPin"), nullptr);
}

// While the caller writes, the sheet takes no second save, no cancel and no typing; a failure that
// comes then is said over the edits.
TEST(ReminderEditSheet, whileTheWriteIsUnderWayTheSheetHoldsItsEdits)
{
    ReminderSheetFixture f(sheetLunarRule(), ReminderEditMode::editing);
    // The callback is now stored in `pending` instead of being called, which leaves the sheet in
    // its saving state for the checks below.
    f.log.holds = true;
    QTest::keyClicks(f.child<QLineEdit>("title"), "Tea");
    f.clickSave();
    ASSERT_EQ(f.log.saved.size(), 1U);
    EXPECT_TRUE(f.sheet.isSaving());
    EXPECT_FALSE(f.child<QPushButton>("save")->isEnabled());
    EXPECT_FALSE(f.child<QLineEdit>("title")->isEnabled());
    f.clickSave();
    QTest::mouseClick(f.child<QPushButton>("cancel"), Qt::LeftButton);
    QTest::keyClick(&f.sheet, Qt::Key_Escape);
    EXPECT_EQ(f.log.saved.size(), 1U);
    EXPECT_EQ(f.log.cancels, 0);

    // Takes the callback out of the log before calling it, so `pending` is already empty when the
    // sheet reacts and the answer cannot be given twice.
    std::exchange(f.log.pending, {})(VeltraneUI::SaveOutcome::failed);
    EXPECT_FALSE(f.sheet.isSaving());
    auto* alert = f.sheet.findChild<QMessageBox*>("saveFailedAlert");
    ASSERT_NE(alert, nullptr);
    EXPECT_TRUE(alert->isVisible());
    EXPECT_TRUE(f.child<QPushButton>("save")->isEnabled());
    EXPECT_EQ(f.child<QLineEdit>("title")->text(), "Tea");
}

// Cancel asks nothing, even with edits made. The sheet just tells the caller and stays visible,
// since closing it is left to the caller; that is why Escape can report a second cancel here.
TEST(ReminderEditSheet, cancelLeavesAtOnce)
{
    ReminderSheetFixture f(sheetLunarRule());
    QTest::keyClicks(f.child<QLineEdit>("title"), "Changed");
    QTest::mouseClick(f.child<QPushButton>("cancel"), Qt::LeftButton);
    EXPECT_EQ(f.log.cancels, 1);
    QTest::keyClick(&f.sheet, Qt::Key_Escape);
    EXPECT_EQ(f.log.cancels, 2);
    EXPECT_TRUE(f.log.saved.empty());
    EXPECT_TRUE(f.sheet.isVisible());
}

// The target lies nine days before today. A stored countdown opens without complaint so that its
// other fields can still be edited, and the picker's range must reach back far enough to show the
// old day unchanged.
TEST(ReminderEditSheet, pastCountdownShowsItsReason)
{
    ReminderSheetFixture f(sheetCountdown({2026, 3, 1}), ReminderEditMode::editing);
    // Unchanged dates save; a new lead brings the reason back.
    EXPECT_TRUE(f.child<QPushButton>("save")->isEnabled());
    EXPECT_EQ(f.child<QDateEdit>("date")->date(), QDate(2026, 3, 1));
    EXPECT_FALSE(shown(f.child<QLabel>("countdownPreview")));
    f.pick("leadMenu", 0);
    EXPECT_FALSE(f.child<QPushButton>("save")->isEnabled());
    EXPECT_EQ(f.child<QLabel>("issue")->text(),
              "A countdown's target date must be after today, or it will never remind you.");
}

// Draws one lunar and one countdown sheet for each look and makes no checks of its own. Day 30 of
// a leap month is chosen because it brings in the short-month choice, and a given pin state adds
// the pin section.
TEST(ReminderEditSheet, pictures)
{
    for (const auto& look : EditingPictures::looks()) {
        SCOPED_TRACE(look.suffix);
        auto context = EditingPictures::context(look);
        ReminderRule lunar = sheetLunarRule(look.language == Language::en ? "Grandma's birthday" : "外婆生日");
        lunar.lunarMonth = 6;
        lunar.lunarDay = 30;
        lunar.isLeapMonth = true;
        lunar.leadDays = 3;
        ReminderEditSheet lunarSheet(*context,
                                     {.rule = lunar, .mode = ReminderEditMode::editing, .today = sheetToday,
                                      .countdownPinned = false},
                                     {});
        EditingPictures::save(lunarSheet, "ReminderEditSheet-lunar-" + look.suffix, 560);
        ReminderEditSheet countdownSheet(
            *context,
            {.rule = sheetCountdown({2026, 5, 1}, look.language == Language::en ? "Trip to Kyoto" : "京都之旅"),
             .today = sheetToday, .lookup = nullptr, .countdownPinned = std::nullopt},
            {});
        EditingPictures::save(countdownSheet, "ReminderEditSheet-countdown-" + look.suffix, 560);
    }
}

namespace {

// The colour of a picture's text: the one that stands out most from the colour most of it is painted in.
QColor sheetInk(const QImage& picture)
{
    std::map<QRgb, int> counts;
    // Forcing the alpha bits on makes pixels that differ in alpha alone count as one colour.
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000U];
    const QColor face(std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first);
    QColor ink = face;
    // Starts from the background, whose contrast with itself is the lowest possible, so any other
    // colour that stands out more replaces it.
    for (const auto& [rgb, count] : counts)
        if (VeltraneUI::ThemeColors::contrast(QColor(rgb), face) > VeltraneUI::ThemeColors::contrast(ink, face))
            ink = QColor(rgb);
    return ink;
}

} // namespace

// Save is off while the title is empty and looks it: its text is not the accent text it shows once a
// title is typed, in either look.
TEST(ReminderEditSheet, saveLooksOffWhileTheTitleIsEmpty)
{
    for (const auto& look : EditingPictures::looks()) {
        SCOPED_TRACE(look.suffix);
        auto context = EditingPictures::context(look);
        ReminderEditSheet sheet(*context,
                                {.rule = sheetLunarRule(), .mode = ReminderEditMode::creating, .today = sheetToday,
                                 .lookup = &VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china)},
                                {});
        sheet.show();
        auto* save = sheet.findChild<QPushButton*>(QStringLiteral("save"));
        ASSERT_NE(save, nullptr);
        ASSERT_FALSE(save->isEnabled());
        // Taken while Save is off. The same button is pictured again after typing, with its state
        // asserted before each picture, so the two colours differ by that state and not by the
        // look.
        const QColor off = sheetInk(save->grab().toImage().convertToFormat(QImage::Format_RGB32));
        QTest::keyClicks(sheet.findChild<QLineEdit*>(QStringLiteral("title")), QStringLiteral("Tea"));
        ASSERT_TRUE(save->isEnabled());
        const QColor on = sheetInk(save->grab().toImage().convertToFormat(QImage::Format_RGB32));
        // Off: a grey text, not the tinted one Save shows when it works.
        EXPECT_NE(off.name().toStdString(), on.name().toStdString());
        // Saturation tells grey from tinted in light and dark alike: a pure grey has 0, while a
        // colour such as (200, 100, 100) has (200 − 100) / 200 = 0.5. The gap between 0.2 and 0.3
        // keeps the two states clearly apart.
        EXPECT_LT(off.hsvSaturationF(), 0.2F) << "off " << off.name().toStdString();
        EXPECT_GT(on.hsvSaturationF(), 0.3F) << "on " << on.name().toStdString();
    }
}

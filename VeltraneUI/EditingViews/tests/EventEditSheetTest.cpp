#include "EditingViews/EventEditSheet.h"

#include "Editing/ScheduleListCopy.h"
#include "Foundation/DynamicColor.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "Schedule/Countdown.h"
#include "Schedule/ScheduleCopy.h"

#include "testing/TestWaits.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QTimeEdit>
#include <QToolButton>
#include <QUuid>

#include "ZoneVariable.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

namespace VUI = VeltraneUI;
using VUI::CivilDate;
using VUI::EventEditSheet;
using VUI::EventItem;
using VUI::Language;

VUI::PresentationPolicy sheetPolicy(Language language)
{
    return VUI::PresentationPolicy({.language = language});
}

// The new event the app opens the editor with.
EventItem sheetNewEvent()
{
    EventItem event;
    event.id = QUuid::fromString(QStringLiteral("{5b0e3f1c-77a2-4c11-8d3e-2f6a9c1b7e40}"));
    event.start = {2026, 5, 12};
    event.end = {2026, 5, 12};
    event.startMinutes = 540;
    event.endMinutes = 600;
    event.timeZoneID = "Asia/Taipei";
    event.alarmOffsetMinutes = 15;
    return event;
}

// A stored weekly event with an alert and every optional text.
EventItem sheetWeeklyEvent()
{
    EventItem event = sheetNewEvent();
    event.title = "Tea with the neighbours";
    event.recurrence = EventItem::Recurrence::weekly;
    event.alarmOffsetMinutes = 60;
    event.category = EventItem::Category::meeting;
    event.startMinutes = 15 * 60;
    event.endMinutes = 16 * 60 + 30;
    event.location = "Daan Park, Taipei";
    event.url = "https://example.com/tea?day=tue";
    event.tagsRaw = "friends, tea";
    event.notes = "Bring the oolong.\nAsk about the garden.";
    return event;
}

// Everything the sheet asked of its caller.
struct SheetCalls {
    std::vector<EventItem> saved;
    int cancels = 0;
    int lunarHandOffs = 0;
    std::vector<bool> pins;
    std::vector<bool> unsaved;
    VUI::SaveOutcome outcome = VUI::SaveOutcome::saved;
    bool holds = false;        // the caller answers later, through `pending`
    VUI::SaveDone pending;
};

VUI::EventEditActions sheetActions(SheetCalls& calls)
{
    return {.onSave =
                [&calls](const EventItem& event, VUI::SaveDone done) {
                    calls.saved.push_back(event);
                    if (calls.holds)
                        calls.pending = std::move(done);
                    else
                        done(calls.outcome);
                },
            .onCancel = [&calls] { ++calls.cancels; },
            .onLunarRecurrence = [&calls] { ++calls.lunarHandOffs; },
            .onCountdownPin = [&calls](bool pin) { calls.pins.push_back(pin); },
            .onUnsavedChanges = [&calls](bool unsaved) { calls.unsaved.push_back(unsaved); }};
}

// A sheet over its own context, shown, with the calls it makes recorded.
struct SheetFixture {
    explicit SheetFixture(VUI::EventEditArguments arguments, Language language = Language::en)
        : context(sheetPolicy(language)), sheet(context, std::move(arguments), sheetActions(calls))
    {
        sheet.show();
    }

    template <class T>
    T* find(const char* name) const
    {
        T* found = sheet.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }

    void click(const char* name) const { QTest::mouseClick(find<QAbstractButton>(name), Qt::LeftButton); }

    [[nodiscard]] QMessageBox* box(const char* name) const { return sheet.findChild<QMessageBox*>(QString::fromLatin1(name)); }
    [[nodiscard]] bool showing(const char* name) const
    {
        const QMessageBox* found = box(name);
        return found != nullptr && found->isVisible();
    }
    void clickIn(const char* boxName, const char* button) const
    {
        QMessageBox* found = box(boxName);
        ASSERT_NE(found, nullptr) << boxName;
        QAbstractButton* target = found->findChild<QPushButton*>(QString::fromLatin1(button));
        ASSERT_NE(target, nullptr) << button;
        QTest::mouseClick(target, Qt::LeftButton);
    }

    SheetCalls calls;
    VUI::PageContext context;
    EventEditSheet sheet;
};


} // namespace

TEST(EventEditSheet, headingSaysNewOrEdit)
{
    struct HeadingCase {
        std::string_view name;
        Language language;
        bool isEditing;
        std::string heading;
    };
    const HeadingCase cases[] = {
        {"newEnglish", Language::en, false, "New event"},
        {"editEnglish", Language::en, true, "Edit event"},
        {"newTraditional", Language::zhHant, false, "新建日程"},
        {"editSimplified", Language::zhHans, true, "编辑日程"},
        {"hongKongTakesTraditional", Language::zhHK, true, "編輯日程"},
        {"newJapanese", Language::ja, false, "新規イベント"},
        {"editKorean", Language::ko, true, "일정 편집"},
    };
    for (const HeadingCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture f({.event = sheetNewEvent(), .isEditing = c.isEditing}, c.language);
        EXPECT_EQ(f.find<QLabel>("heading")->text().toStdString(), c.heading);
        EXPECT_EQ(f.find<QLineEdit>("title")->placeholderText().toStdString(),
                  EventEditSheet::wording(EventEditSheet::Wording::title, c.language));
        EXPECT_FALSE(f.find<QPushButton>("save")->isEnabled());   // a new event has no title yet
    }
}

TEST(EventEditSheet, typingStartsInTheTitle)
{
    SheetFixture f({.event = sheetNewEvent()});
    f.sheet.activateWindow();
    auto* title = f.find<QLineEdit>("title");
    ASSERT_TRUE(QTest::qWaitFor([&] { return title->hasFocus(); }, VeltraneTesting::answerLimitMs));
    QTest::keyClicks(QApplication::focusWidget(), "Dentist");
    EXPECT_EQ(title->text(), QStringLiteral("Dentist"));
    EXPECT_TRUE(f.find<QPushButton>("save")->isEnabled());
}

TEST(EventEditSheet, typedTitleAndMovedStartReachTheSave)
{
    SheetFixture f({.event = sheetNewEvent(), .countdownPinned = false});
    QTest::keyClicks(f.find<QLineEdit>("title"), "Dentist");
    f.find<QTimeEdit>("startTime")->setTime(QTime(9, 30));   // the end is still after it
    f.find<QTimeEdit>("startTime")->setTime(QTime(23, 30));  // now the end must move
    EXPECT_EQ(f.find<QTimeEdit>("endTime")->time(), QTime(23, 59));
    f.find<QDateEdit>("startDate")->setDate(QDate(2026, 5, 20));
    EXPECT_EQ(f.find<QDateEdit>("endDate")->date(), QDate(2026, 5, 20));
    f.click("countdownPin");
    f.click("save");

    ASSERT_EQ(f.calls.saved.size(), 1U);
    const EventItem& saved = f.calls.saved.front();
    EXPECT_EQ(saved.title, "Dentist");
    EXPECT_EQ(saved.start, (CivilDate{2026, 5, 20}));
    EXPECT_EQ(saved.startMinutes, 23 * 60 + 30);
    EXPECT_EQ(saved.end, (CivilDate{2026, 5, 20}));
    EXPECT_EQ(saved.endMinutes, 23 * 60 + 59);
    EXPECT_EQ(saved.id, sheetNewEvent().id);
    EXPECT_EQ(saved.timeZoneID, "Asia/Taipei");
    EXPECT_EQ(f.calls.pins, std::vector<bool>{true});
    EXPECT_FALSE(f.showing("saveFailedAlert"));
    EXPECT_EQ(f.calls.cancels, 0);
}

TEST(EventEditSheet, saveWaitsForATitleAndKeepsItsBlanks)
{
    struct BlankCase {
        std::string_view name;
        const char* typed;
        bool enabled;
    };
    const BlankCase cases[] = {
        {"spacesOnly", "   ", false},
        {"surroundingSpaces", " Tea ", true},
    };
    for (const BlankCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture f({.event = sheetNewEvent()});
        QTest::keyClicks(f.find<QLineEdit>("title"), c.typed);
        EXPECT_EQ(f.find<QPushButton>("save")->isEnabled(), c.enabled);
        f.click("save");
        EXPECT_EQ(f.calls.saved.size(), c.enabled ? 1U : 0U);
        if (c.enabled) {
            EXPECT_EQ(f.calls.saved.front().title, c.typed);
        }
    }
}

// A save the caller could not store, or of an event deleted meanwhile, says which and keeps every edit.
TEST(EventEditSheet, failedOrGoneSaveKeepsTheEdits)
{
    struct Case {
        const char* name;
        VUI::SaveOutcome outcome;
        std::string_view says;
    };
    for (const Case& c : {Case{"failed", VUI::SaveOutcome::failed, VUI::ScheduleCopy::saveFailed(Language::en)},
                          Case{"gone", VUI::SaveOutcome::gone, VUI::ScheduleCopy::eventGone(Language::en)}}) {
        SCOPED_TRACE(c.name);
        SheetFixture f({.event = sheetWeeklyEvent(), .isEditing = true, .countdownPinned = false});
        f.calls.outcome = c.outcome;
        QTest::keyClicks(f.find<QLineEdit>("title"), "!");
        auto* notes = f.find<QPlainTextEdit>("notes");
        notes->moveCursor(QTextCursor::End);
        QTest::keyClicks(notes, " Cups too.");
        f.click("countdownPin");
        f.click("save");

        ASSERT_TRUE(f.showing("saveFailedAlert"));
        EXPECT_EQ(f.box("saveFailedAlert")->text().toStdString(), c.says);
        EXPECT_TRUE(f.calls.pins.empty());
        f.clickIn("saveFailedAlert", "ok");
        EXPECT_FALSE(f.showing("saveFailedAlert"));
        EXPECT_TRUE(f.sheet.isVisible());
        EXPECT_EQ(f.find<QLineEdit>("title")->text().toStdString(), "Tea with the neighbours!");
        EXPECT_EQ(notes->toPlainText().toStdString(), "Bring the oolong.\nAsk about the garden. Cups too.");
        EXPECT_TRUE(f.find<QCheckBox>("countdownPin")->isChecked());
        EXPECT_TRUE(f.sheet.hasUnsavedChanges());
        EXPECT_EQ(f.calls.cancels, 0);

        f.calls.outcome = VUI::SaveOutcome::saved;   // the user tries again
        f.click("save");
        ASSERT_EQ(f.calls.saved.size(), 2U);
        EXPECT_EQ(f.calls.saved.back().title, "Tea with the neighbours!");
        EXPECT_EQ(f.calls.pins, std::vector<bool>{true});
    }
}

// While the caller writes, the sheet says it is saving and takes no second save, no cancel and no
// typing; the answer that comes then is shown over the edits, or lets the root close the sheet.
TEST(EventEditSheet, whileTheWriteIsUnderWayTheSheetHoldsItsEdits)
{
    struct HeldCase {
        const char* name;
        VUI::SaveOutcome outcome;
        bool alert;
        std::vector<bool> pins;
    };
    const HeldCase cases[] = {
        {"saved", VUI::SaveOutcome::saved, false, {true}},
        {"failed", VUI::SaveOutcome::failed, true, {}},
        {"gone", VUI::SaveOutcome::gone, true, {}},
        {"keptByTheCaller", VUI::SaveOutcome::kept, false, {}},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture f({.event = sheetWeeklyEvent(), .isEditing = true, .countdownPinned = false});
        f.calls.holds = true;
        QTest::keyClicks(f.find<QLineEdit>("title"), "!");
        f.click("countdownPin");
        f.click("save");
        ASSERT_EQ(f.calls.saved.size(), 1U);
        EXPECT_TRUE(f.sheet.isSaving());
        EXPECT_FALSE(f.find<QPushButton>("save")->isEnabled());
        EXPECT_FALSE(f.find<QPushButton>("cancel")->isEnabled());
        EXPECT_FALSE(f.find<QLineEdit>("title")->isEnabled());
        f.click("save");
        f.sheet.reject();   // Escape, or the window's close button
        QTest::keyClicks(f.find<QLineEdit>("title"), "?");
        EXPECT_EQ(f.calls.saved.size(), 1U);
        EXPECT_EQ(f.calls.cancels, 0);
        EXPECT_FALSE(f.showing("discardConfirmation"));

        std::exchange(f.calls.pending, {})(c.outcome);
        EXPECT_FALSE(f.sheet.isSaving());
        EXPECT_EQ(f.showing("saveFailedAlert"), c.alert);
        EXPECT_EQ(f.calls.pins, c.pins);
        EXPECT_TRUE(f.find<QPushButton>("save")->isEnabled());
        EXPECT_TRUE(f.find<QLineEdit>("title")->isEnabled());
        EXPECT_EQ(f.find<QLineEdit>("title")->text().toStdString(), "Tea with the neighbours!");
        EXPECT_TRUE(f.sheet.hasUnsavedChanges());
    }
}

TEST(EventEditSheet, leavingAsksOnlyWhenSomethingChanged)
{
    struct LeaveCase {
        std::string_view name;
        const char* trigger;              // the button that leaves
        bool edit;                        // type into the title first
        std::vector<const char*> answers;   // buttons pressed in the confirmation, in order
        int cancels;
        int handOffs;
    };
    const LeaveCase cases[] = {
        {"cancelUnchanged", "cancel", false, {}, 1, 0},
        {"cancelChangedThenDiscard", "cancel", true, {"discard"}, 1, 0},
        {"cancelChangedThenKeepEditing", "cancel", true, {"keepEditing"}, 0, 0},
        {"lunarHintUnchanged", "lunarRepeatHint", false, {}, 0, 1},
        {"lunarHintChangedThenDiscard", "lunarRepeatHint", true, {"discard"}, 0, 1},
        {"lunarHintChangedThenKeepEditing", "lunarRepeatHint", true, {"keepEditing"}, 0, 0},
    };
    for (const LeaveCase& c : cases) {
        SCOPED_TRACE(c.name);
        SheetFixture f({.event = sheetWeeklyEvent(), .isEditing = true});
        if (c.edit)
            QTest::keyClicks(f.find<QLineEdit>("title"), " and cake");
        f.click(c.trigger);
        EXPECT_EQ(f.showing("discardConfirmation"), c.edit);
        if (c.edit) {
            EXPECT_EQ(f.box("discardConfirmation")->text().toStdString(), VUI::ScheduleCopy::discardTitle(Language::en));
            EXPECT_EQ(f.calls.cancels + f.calls.lunarHandOffs, 0);   // nothing before the answer
        }
        for (const char* answer : c.answers)
            f.clickIn("discardConfirmation", answer);
        EXPECT_FALSE(f.showing("discardConfirmation"));
        EXPECT_EQ(f.calls.cancels, c.cancels);
        EXPECT_EQ(f.calls.lunarHandOffs, c.handOffs);
        EXPECT_TRUE(f.calls.saved.empty());
        if (c.edit) {   // kept editing or discarded: the typed text is still there until the caller closes
            EXPECT_EQ(f.find<QLineEdit>("title")->text().toStdString(), "Tea with the neighbours and cake");
        }
        EXPECT_TRUE(f.sheet.isVisible());   // the caller closes it
    }
}

// The title a desktop's title bar shows for a window, with the app's name it adds, fits the window
// beside the bar's buttons (about 120 pixels for three buttons and the margins) in a bold face.
bool titleFits(const QWidget& window)
{
    QString shown = window.windowTitle();
    const QString app = QGuiApplication::applicationDisplayName();
    if (!app.isEmpty() && !shown.endsWith(app))
        shown += QStringLiteral(" \u2014 ") + app;
    QFont bold = QApplication::font();
    bold.setBold(true);
    return QFontMetrics(bold).horizontalAdvance(shown) + 120 <= window.width();
}

// "Discard changes?" shows its whole title in every language: the question is in the box, and the
// title bar says no more than fits.
TEST(EventEditSheet, discardQuestionsTitleIsWhole)
{
    const QString kept = QGuiApplication::applicationDisplayName();
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Veltrane"));
    for (const Language language : {Language::en, Language::zhHans, Language::ja, Language::ko}) {
        SCOPED_TRACE(std::string(VUI::rawValue(language)));
        SheetFixture f({.event = sheetWeeklyEvent(), .isEditing = true}, language);
        QTest::keyClicks(f.find<QLineEdit>("title"), " and cake");
        f.click("cancel");
        QMessageBox* box = f.box("discardConfirmation");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isVisible());
        EXPECT_TRUE(titleFits(*box)) << box->windowTitle().toStdString() << " in " << box->width() << " px";
        EXPECT_EQ(box->text().toStdString(), VUI::ScheduleCopy::discardTitle(language));
        f.clickIn("discardConfirmation", "keepEditing");
    }
    QGuiApplication::setApplicationDisplayName(kept);
}

TEST(EventEditSheet, escapeIsCancelAndReturnSavesNothing)
{
    SheetFixture f({.event = sheetNewEvent()});
    QTest::keyClick(&f.sheet, Qt::Key_Escape);
    EXPECT_EQ(f.calls.cancels, 1);
    QTest::keyClicks(f.find<QLineEdit>("title"), "x");
    QTest::keyClick(f.find<QLineEdit>("title"), Qt::Key_Return);
    EXPECT_TRUE(f.calls.saved.empty());
    f.sheet.reject();
    EXPECT_TRUE(f.showing("discardConfirmation"));
    EXPECT_EQ(f.calls.cancels, 1);
}

TEST(EventEditSheet, unsavedChangesAreReportedWhenTheyComeAndGo)
{
    SheetFixture f({.event = sheetNewEvent(), .countdownPinned = true});
    auto* location = f.find<QLineEdit>("location");
    f.find<QToolButton>("moreDetails")->click();
    QTest::keyClicks(location, "Home");
    EXPECT_EQ(f.calls.unsaved, std::vector<bool>{true});
    for (int i = 0; i < 4; ++i)
        QTest::keyClick(location, Qt::Key_Backspace);
    EXPECT_EQ(f.calls.unsaved, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.sheet.form().event().location, std::nullopt);
    f.click("countdownPin");   // the pin is no change of the event
    EXPECT_EQ(f.calls.unsaved, (std::vector<bool>{true, false}));
    f.click("cancel");
    EXPECT_FALSE(f.showing("discardConfirmation"));
    EXPECT_EQ(f.calls.cancels, 1);
    EXPECT_TRUE(f.calls.pins.empty());
}

TEST(EventEditSheet, userTextStaysPlain)
{
    EventItem event = sheetWeeklyEvent();
    event.title = "<b>x</b>";
    event.notes = "<i>y</i> &amp;";
    event.url = "<a href=\"https://example.com\">link</a>";
    SheetFixture f({.event = event, .isEditing = true});
    f.find<QToolButton>("moreDetails")->click();
    EXPECT_EQ(f.find<QLineEdit>("title")->text().toStdString(), "<b>x</b>");
    EXPECT_EQ(f.find<QPlainTextEdit>("notes")->toPlainText().toStdString(), "<i>y</i> &amp;");
    EXPECT_EQ(f.find<QLineEdit>("url")->text().toStdString(), *event.url);
    for (const QLabel* label : f.sheet.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) {
            EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
        }
        EXPECT_FALSE(label->openExternalLinks()) << label->objectName().toStdString();
    }
    QTest::keyClicks(f.find<QLineEdit>("title"), "<br>");
    f.click("save");
    ASSERT_EQ(f.calls.saved.size(), 1U);
    EXPECT_EQ(f.calls.saved.front().title, "<b>x</b><br>");
    EXPECT_EQ(f.calls.saved.front().url, event.url);
}

// The pickers edit the stored day and minutes; a time that a clock change skips that day is kept.
TEST(EventEditSheet, skippedWallTimesAreStoredAsEntered)
{
    struct SheetGapCase {
        std::string_view name;
        const char* zone;
        QDate springForward;
    };
    const SheetGapCase cases[] = {
        {"newYork", "America/New_York", QDate(2026, 3, 8)},
        {"berlin", "Europe/Berlin", QDate(2026, 3, 29)},
        {"santiagoMidnight", "America/Santiago", QDate(2026, 9, 6)},   // the day starts at 01:00
    };
    for (const SheetGapCase& c : cases) {
        SCOPED_TRACE(c.name);
        const VeltraneTesting::ZoneVariable zone(c.zone);
        EventItem event = sheetNewEvent();
        event.title = "Night train";
        event.timeZoneID = c.zone;
        event.start = event.end = {2026, 3, 1};
        SheetFixture f({.event = event});
        f.find<QDateEdit>("startDate")->setDate(c.springForward);
        f.find<QTimeEdit>("startTime")->setTime(QTime(2, 30));
        f.find<QDateEdit>("endDate")->setDate(c.springForward);
        f.find<QTimeEdit>("endTime")->setTime(QTime(3, 30));
        EXPECT_EQ(f.find<QTimeEdit>("startTime")->time(), QTime(2, 30));
        f.click("save");
        ASSERT_EQ(f.calls.saved.size(), 1U);
        const EventItem& saved = f.calls.saved.front();
        EXPECT_EQ(saved.start, (CivilDate{2026, c.springForward.month(), c.springForward.day()}));
        EXPECT_EQ(saved.startMinutes, 150);
        EXPECT_EQ(saved.endMinutes, 210);

        // A stored 02:30 on that day opens as 02:30.
        event.start = event.end = saved.start;
        event.startMinutes = 150;
        SheetFixture reopened({.event = event, .isEditing = true});
        EXPECT_EQ(reopened.find<QTimeEdit>("startTime")->time(), QTime(2, 30));
        EXPECT_EQ(reopened.find<QDateEdit>("startDate")->date(), c.springForward);
    }
}

TEST(EventEditSheet, allDayHidesTheTimesAndKeepsThem)
{
    SheetFixture f({.event = sheetWeeklyEvent(), .isEditing = true});
    f.click("allDay");
    EXPECT_FALSE(f.find<QTimeEdit>("startTime")->isVisible());
    EXPECT_FALSE(f.find<QTimeEdit>("endTime")->isVisible());
    f.click("allDay");
    EXPECT_TRUE(f.find<QTimeEdit>("startTime")->isVisible());
    EXPECT_EQ(f.find<QTimeEdit>("startTime")->time(), QTime(15, 0));
    EXPECT_EQ(f.find<QTimeEdit>("endTime")->time(), QTime(16, 30));
    EXPECT_FALSE(f.sheet.hasUnsavedChanges());
}

TEST(EventEditSheet, pickersListTheirChoices)
{
    struct PickerCase {
        std::string_view name;
        EventItem::Recurrence recurrence;
        std::optional<std::int64_t> alert;
        int repeatCount;
        bool customNote;
        int alertCount;
        std::string alertShown;
    };
    const PickerCase cases[] = {
        {"plain", EventItem::Recurrence::none, 15, 5, false, 7, "15 min before"},
        {"custom", EventItem::Recurrence::custom, std::nullopt, 6, true, 7, "None"},
        {"unlistedAlert", EventItem::Recurrence::weekly, 10, 5, false, 8, "10 min before"},
    };
    for (const PickerCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem event = sheetWeeklyEvent();
        event.recurrence = c.recurrence;
        event.alarmOffsetMinutes = c.alert;
        SheetFixture f({.event = event, .isEditing = true});
        auto* repeat = f.find<QComboBox>("repeat");
        auto* alert = f.find<QComboBox>("alert");
        EXPECT_EQ(repeat->count(), c.repeatCount);
        EXPECT_EQ(repeat->currentText().toStdString(), VUI::ScheduleCopy::repeatName(c.recurrence, Language::en));
        EXPECT_EQ(f.find<QLabel>("customRepeatNote")->isVisible(), c.customNote);
        EXPECT_EQ(alert->count(), c.alertCount);
        EXPECT_EQ(alert->currentText().toStdString(), c.alertShown);
        EXPECT_EQ(f.find<QComboBox>("category")->currentText().toStdString(),
                  VUI::ScheduleCopy::categoryName(EventItem::Category::meeting, Language::en));

        // The user picks weekly, a day ahead and the work category.
        repeat->setCurrentIndex(2);
        emit repeat->activated(2);
        alert->setCurrentIndex(6);
        emit alert->activated(6);
        f.find<QComboBox>("category")->setCurrentIndex(2);
        emit f.find<QComboBox>("category")->activated(2);
        EXPECT_EQ(repeat->count(), 5);
        EXPECT_FALSE(f.find<QLabel>("customRepeatNote")->isVisible());
        EXPECT_EQ(alert->count(), 7);
        f.click("save");
        ASSERT_EQ(f.calls.saved.size(), 1U);
        EXPECT_EQ(f.calls.saved.front().recurrence, EventItem::Recurrence::weekly);
        EXPECT_EQ(f.calls.saved.front().alarmOffsetMinutes, 1440);
        EXPECT_EQ(f.calls.saved.front().category, EventItem::Category::work);
    }

    SheetFixture none({.event = sheetWeeklyEvent(), .isEditing = true});
    emit none.find<QComboBox>("alert")->activated(0);
    none.click("save");
    ASSERT_EQ(none.calls.saved.size(), 1U);
    EXPECT_EQ(none.calls.saved.front().alarmOffsetMinutes, std::nullopt);
}

TEST(EventEditSheet, lunarLineUnderTheStart)
{
    struct LunarLineCase {
        std::string_view name;
        Language language;
        CivilDate start;
    };
    const LunarLineCase cases[] = {
        {"english", Language::en, {2026, 5, 12}},
        {"traditional", Language::zhHant, {2026, 5, 12}},
        {"impossibleStoredDay", Language::zhHant, {2026, 2, 30}},
    };
    VUI::LunarLookup& lookup = VUI::LunarLookup::shared(CalendarCore::CalendarBasis::china);
    for (const LunarLineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EventItem event = sheetNewEvent();
        event.start = event.end = c.start;
        SheetFixture f({.event = event, .lookup = &lookup}, c.language);
        const auto expected = c.start.ok() ? VUI::ScheduleCopy::lunarDateLine(c.start, lookup, c.language) : std::nullopt;
        auto* line = f.find<QLabel>("lunarDateLine");
        EXPECT_EQ(line->isVisible(), expected.has_value());
        if (expected) {
            EXPECT_EQ(line->text().toStdString(), *expected);
        }
        EXPECT_FALSE(f.sheet.hasUnsavedChanges());   // showing a stored day writes nothing back
    }
}

TEST(EventEditSheet, countdownSectionOnlyWithAPin)
{
    SheetFixture without({.event = sheetNewEvent()});
    EXPECT_EQ(without.sheet.findChild<QCheckBox*>(QStringLiteral("countdownPin")), nullptr);

    SheetFixture with({.event = sheetWeeklyEvent(), .isEditing = true, .countdownPinned = true}, Language::zhHant);
    auto* pin = with.find<QCheckBox>("countdownPin");
    EXPECT_TRUE(pin->isChecked());
    EXPECT_EQ(pin->accessibleName().toStdString(), VUI::CountdownStrings{Language::zhHant}.pinToggle());
    with.click("save");   // unchanged: nothing to report
    EXPECT_TRUE(with.calls.pins.empty());
    with.click("countdownPin");
    with.click("save");
    EXPECT_EQ(with.calls.pins, std::vector<bool>{false});
}

// Pictures for a person to look at: a new event and a stored weekly event with an alert, with the
// optional fields open, in both looks.
TEST(EventEditSheet, pictures)
{
    struct SheetLook {
        Language language;
        VUI::Appearance appearance;
        const char* suffix;
    };
    const SheetLook looks[] = {
        {Language::zhHant, VUI::Appearance::light, "zhHant-light"},
        {Language::zhHant, VUI::Appearance::dark, "zhHant-dark"},
        {Language::en, VUI::Appearance::light, "en-light"},
        {Language::en, VUI::Appearance::dark, "en-dark"},
        {Language::zhHans, VUI::Appearance::light, "zhHans-light"},
        {Language::zhHans, VUI::Appearance::dark, "zhHans-dark"},
    };
    struct SheetShot {
        const char* name;
        VUI::EventEditArguments arguments;
        bool extras;
    };
    const SheetShot shots[] = {
        {"EventEditSheet-new", {.event = sheetNewEvent()}, false},
        {"EventEditSheet-weekly", {.event = sheetWeeklyEvent(), .isEditing = true, .countdownPinned = true}, true},
    };
    for (const SheetLook& look : looks) {
        for (const SheetShot& shot : shots) {
            SCOPED_TRACE(std::string(shot.name) + "-" + look.suffix);
            VUI::PageContext context(sheetPolicy(look.language));
            context.setAppearanceChoice(look.appearance);
            EventEditSheet sheet(context, shot.arguments, {});
            sheet.resize(EventEditSheet::idealSheetSize);
            sheet.show();
            if (shot.extras)
                sheet.findChild<QToolButton*>(QStringLiteral("moreDetails"))->click();
            QCoreApplication::processEvents();
            // Tall enough for the whole form, so the picture needs no scrolling.
            auto* scroll = sheet.findChild<QScrollArea*>();
            ASSERT_NE(scroll, nullptr);
            const int missing = scroll->widget()->sizeHint().height() - scroll->viewport()->height();
            if (missing > 0)
                sheet.resize(sheet.width(), sheet.height() + missing);
            QCoreApplication::processEvents();
            // Notes and hints draw in their tint, not in the row's text colour.
            const QColor secondary = context.color(VUI::DynamicColor::labelSecondary());
            std::vector<const char*> tinted{"lunarDateLine"};
            if (shot.arguments.countdownPinned)
                tinted.push_back("countdownPinFooter");
            for (const char* name : tinted) {
                const QLabel* note = sheet.findChild<QLabel*>(QString::fromLatin1(name));
                ASSERT_NE(note, nullptr) << name;
                EXPECT_EQ(note->palette().color(note->foregroundRole()), secondary) << name;
            }
            if (shot.extras) {
                for (const QLabel* caption : sheet.findChildren<QLabel*>(QStringLiteral("fieldLabel"))) {
                    const QString text = caption->text();
                    if (text == QStringLiteral("URL") || text == QStringLiteral("網址")) {
                        EXPECT_EQ(caption->palette().color(caption->foregroundRole()), secondary);
                    }
                }
            }
            for (const QLabel* label : sheet.findChildren<QLabel*>()) {
                if (label->isVisible() && !label->text().isEmpty() && !label->wordWrap()) {
                    EXPECT_GE(label->width(), label->sizeHint().width()) << label->text().toStdString();
                }
            }
            EXPECT_TRUE(sheet.grab().save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/") + QString::fromLatin1(shot.name)
                                          + QStringLiteral("-") + QString::fromLatin1(look.suffix)
                                          + QStringLiteral(".png")));
        }
    }
}

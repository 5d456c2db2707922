#include "RootView/RootSections.h"
#include "RootView/RootTexts.h"
#include "RootView/RootView.h"
#include "RootView/TransferFlow.h"

#include "../../Shell/tests/support/ShellTestSupport.h"

#include "Shell/AppCopy.h"
#include "Stores/CityStore.h"
#include "Stores/SettingsStore.h"

#include "CalendarGridViews/CalendarPagingBarView.h"
#include "CalendarGridViews/JumpSheet.h"
#include "CalendarGridViews/MonthView.h"
#include "CalendarGridViews/WeekView.h"
#include "CalendarGridViews/YearView.h"
#include "DayPresentationViews/FullSpiritsPage.h"
#include "DayPresentationViews/YongshiDetailPage.h"
#include "DataTransferViews/DataExportSheet.h"
#include "DataTransferViews/DataImportSheet.h"
#include "Kit/PageContext.h"
#include "Sky/CityLibrary.h"

#include <QAccessible>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace VUI = VeltraneUI;
using Veltrane::CalendarViewMode;
using Veltrane::CityPickerMode;
using Veltrane::Push;
using Veltrane::RootState;
using Veltrane::RootTab;
using Veltrane::RootView;
using VUI::CivilDate;
using VUI::DateComponents;
using VUI::Language;

// A root view over a controller of its own, on 2026-03-05, shown at a desktop window's size.
struct RootViewFixture {
    // Members are destroyed in reverse order of declaration, so the view goes before the context
    // and the controller it was built on. Keep the shell and the context above the view.
    ShellTest::ShellFixture shell;
    std::unique_ptr<VUI::PageContext> context;
    std::unique_ptr<RootView> view;
    std::vector<CivilDate> sunTimesDays;   // the days the sun-times page was built for
    std::vector<CivilDate> dayPaneDays;    // the days the day pane was built for

    // The order of the steps matters: the shell has to be started before its root is dereferenced
    // for the view, and the pages are handed over before the view is shown, so the first pane
    // already comes from the recording factory.
    explicit RootViewFixture(bool onboarded = true)
    {
        shell.start(onboarded);
        context = std::make_unique<VUI::PageContext>();
        view = std::make_unique<RootView>(*shell.root, *context);
        Veltrane::RootPages pages;
        // The factories capture the fixture's address, so a fixture must stay where it was
        // constructed; the tests hold it as a local variable and pass it by reference.
        pages.pages[Push::Page::sunTimes] = [this](const CivilDate& day, QWidget* parent) {
            sunTimesDays.push_back(day);
            auto* page = new QWidget(parent);
            // The object name is how a test finds this page again with findChild, wherever the
            // view has put it in its own widget tree.
            page->setObjectName("sunTimesPage");
            return page;
        };
        // The factory may be asked for a pane without a day. Such a call leaves no entry, so the
        // last entry is the last real day the pane was built for.
        pages.dayPane = [this](const std::optional<CalendarCore::Almanac::Day>& day, QWidget*) -> QWidget* {
            if (day)
                dayPaneDays.push_back({day->year, day->month, day->day});
            return nullptr;   // the plain pane
        };
        // The mode is ignored: one blank dialog serves for every mode, because the tests look at
        // whether the sheet is up and not at what it holds. It gets a size since an empty dialog
        // has no content to take one from.
        pages.cityPicker = [](CityPickerMode, QWidget* parent) {
            auto* sheet = new QDialog(parent);
            sheet->resize(300, 300);
            return sheet;
        };
        // Blank dialogs are enough for both editors, as the sheet test asks for nothing beyond
        // their presence and visibility.
        pages.eventEditor = [](const Veltrane::EventEditorSheetArguments&, QWidget* parent) { return new QDialog(parent); };
        pages.reminderEditor = [](const Veltrane::ReminderEditorSheetArguments&, QWidget* parent) { return new QDialog(parent); };
        view->setPages(std::move(pages));
        view->resize(1240, 820);
        view->show();
        // Lets the show and layout events run, so a test starts from a settled view and its first
        // signal count or geometry check does not pick up start-up work.
        QApplication::processEvents();
    }

    [[nodiscard]] const RootState& state() const { return shell.root->state(); }
    // Returns a copy, so a later push or pop does not change what a test already holds. A section
    // with no entry in the map reads as an empty path, the same as one whose pages were all
    // popped.
    [[nodiscard]] std::vector<Push> path(RootTab tab) const
    {
        const auto found = state().paths.find(tab);
        return found == state().paths.end() ? std::vector<Push>{} : found->second;
    }
    void chooseSection(RootTab tab) const
    {
        // Uses the enum value as the row number, which holds while the sidebar lists the sections
        // in enum order. The first test guards this by comparing each row's stored tab with the
        // table and then choosing it through this helper.
        view->sidebar().setCurrentRow(static_cast<int>(tab));
        QApplication::processEvents();
    }
    // Sets the shown date and the selected day together, in one change. The event loop is not run
    // here, so a test that reads widgets afterwards has to turn it first.
    void select(const CivilDate& day) const
    {
        shell.root->change([&](RootState& s) {
            s.date = day;
            s.selected = DateComponents::of(day);
        });
    }
};

// This is not the negation of allActionsPresent: a set with some actions filled and others empty
// fails both. Checking both therefore catches a half-withdrawn menu. A new action has to be added
// to both functions, or the tests will not notice it.
bool allActionsAbsent(const Veltrane::VeltraneCommandActions& actions)
{
    return !actions.today && !actions.previousDay && !actions.nextDay && !actions.jump && !actions.search
           && !actions.newEvent && !actions.settings && !actions.exportData && !actions.importData;
}

bool allActionsPresent(const Veltrane::VeltraneCommandActions& actions)
{
    return actions.today && actions.previousDay && actions.nextDay && actions.jump && actions.search && actions.newEvent
           && actions.settings && actions.exportData && actions.importData;
}

TEST(RootView, theSidebarAndTheStacksComeFromTheSectionsTable)
{
    const auto sections = Veltrane::rootSections();
    ASSERT_EQ(sections.size(), 4U);
    RootViewFixture f;
    ASSERT_EQ(f.view->sidebar().count(), static_cast<int>(sections.size()));
    for (int row = 0; row < f.view->sidebar().count(); ++row) {
        const Veltrane::RootSection& section = sections[static_cast<std::size_t>(row)];
        SCOPED_TRACE(std::string(section.title(Language::en)));
        // Compares addresses, not contents: the lookup by tab has to hand back the table's own
        // entry.
        EXPECT_EQ(&Veltrane::rootSection(section.tab), &section);
        QListWidgetItem* item = f.view->sidebar().item(row);
        EXPECT_EQ(item->data(Qt::UserRole).toInt(), static_cast<int>(section.tab));
        // The text is expected in the context's language, while the trace above uses English so
        // that a failure names the section readably.
        EXPECT_EQ(item->text().toStdString(), section.title(f.context->language()));
        EXPECT_FALSE(item->icon().isNull());
        // The stacked widget has to keep the same order as the sidebar, since a row number is also
        // used as a page index.
        EXPECT_EQ(f.view->sections().widget(row), &f.view->stack(section.tab));
        f.chooseSection(section.tab);
        EXPECT_EQ(f.state().tab, section.tab);
        EXPECT_EQ(f.view->sections().currentWidget(), &f.view->stack(section.tab));
    }
    // The calendar's root is the calendar section; the others without a page of theirs say "coming".
    EXPECT_EQ(f.view->stack(RootTab::calendar).widget(0), &f.view->calendar());
    EXPECT_EQ(f.view->stack(RootTab::more).widget(0)->objectName(), QStringLiteral("comingPage"));
}

// The sidebar always shows the section on screen as its one selected row: a click on its empty space
// leaves it, and an assistive tool's action on another row goes to that row's section.
TEST(RootView, theSidebarsSelectionIsTheSectionShown)
{
    RootViewFixture f;
    QListWidget& sidebar = f.view->sidebar();
    // Turns the loop before reading, so a selection that is put back only after the click has been
    // handled is seen in its final form.
    const auto selectedRows = [&sidebar] {
        QCoreApplication::processEvents();
        std::vector<int> rows;
        for (QListWidgetItem* item : sidebar.selectedItems())
            rows.push_back(sidebar.row(item));
        return rows;
    };
    f.chooseSection(RootTab::schedule);
    const int schedule = static_cast<int>(RootTab::schedule);
    ASSERT_EQ(selectedRows(), std::vector<int>{schedule});

    const QRect last = sidebar.visualItemRect(sidebar.item(sidebar.count() - 1));
    // Makes sure there is empty space to click. With less than 20 pixels under the last row, the
    // click below would fall outside the viewport and prove nothing.
    ASSERT_LT(last.bottom() + 20, sidebar.viewport()->height());
    QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, {}, QPoint(last.center().x(), last.bottom() + 20));
    EXPECT_EQ(selectedRows(), std::vector<int>{schedule}) << "a click on empty space";
    // In a Qt item view a control-click on a selected row normally deselects it, which would leave
    // the sidebar with no row marked while a section is still on screen.
    QTest::mouseClick(sidebar.viewport(), Qt::LeftButton, Qt::ControlModifier,
                      sidebar.visualItemRect(sidebar.item(schedule)).center());
    EXPECT_EQ(selectedRows(), std::vector<int>{schedule}) << "a control-click on the chosen row";
    EXPECT_EQ(f.state().tab, RootTab::schedule);

    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&sidebar);
    ASSERT_NE(list, nullptr);
    const int pick = static_cast<int>(RootTab::pick);
    // Takes the accessible child at the row's number. The name check that follows confirms it
    // really is that row, before an action is sent to it.
    QAccessibleInterface* row = list->child(pick);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->text(QAccessible::Name), sidebar.item(pick)->text());
    ASSERT_NE(row->actionInterface(), nullptr);
    // Runs the first action the row offers, by position, so the test does not depend on what the
    // action is called. The selection, the state and the visible stack must all follow, just as
    // after a click.
    row->actionInterface()->doAction(row->actionInterface()->actionNames().value(0));
    EXPECT_EQ(selectedRows(), std::vector<int>{pick});
    EXPECT_EQ(f.state().tab, RootTab::pick);
    EXPECT_EQ(f.view->sections().currentWidget(), &f.view->stack(RootTab::pick));
    // The action on the row already chosen keeps it chosen.
    row = list->child(pick);
    // An action that toggled the selection would clear the row here and leave nothing chosen.
    row->actionInterface()->doAction(row->actionInterface()->actionNames().value(0));
    EXPECT_EQ(selectedRows(), std::vector<int>{pick});
    EXPECT_EQ(f.state().tab, RootTab::pick);
}

TEST(RootView, switchingSectionsKeepsEachSectionsPath)
{
    RootViewFixture f;
    // A push goes to the path of the current section. The view starts on the calendar, so this
    // page lands there, and the later search page lands on the schedule because the section was
    // switched in between.
    f.shell.root->push(Push::page(Push::Page::sunTimes));
    f.chooseSection(RootTab::schedule);
    EXPECT_EQ(f.state().tab, RootTab::schedule);
    f.shell.root->push(Push::page(Push::Page::search));
    f.chooseSection(RootTab::more);
    f.chooseSection(RootTab::calendar);

    EXPECT_EQ(f.state().tab, RootTab::calendar);
    EXPECT_EQ(f.path(RootTab::calendar), (std::vector{Push::page(Push::Page::sunTimes)}));
    EXPECT_EQ(f.path(RootTab::schedule), (std::vector{Push::page(Push::Page::search)}));
    EXPECT_EQ(f.view->sections().currentWidget(), &f.view->stack(RootTab::calendar));
    // The deepest page of the path must be the visible one again, not the calendar's root at index
    // 0.
    EXPECT_EQ(f.view->stack(RootTab::calendar).currentWidget(), f.view->stack(RootTab::calendar).topPage());
    EXPECT_NE(f.view->stack(RootTab::calendar).topPage()->findChild<QWidget*>("sunTimesPage"), nullptr);
    // The page was built once: coming back does not build it again.
    EXPECT_EQ(f.sunTimesDays.size(), 1U);
    EXPECT_EQ(f.view->stack(RootTab::schedule).shownPath(), f.path(RootTab::schedule));
}

TEST(RootView, pushPopAndReplaceTopFollowTheControllersPath)
{
    // pop asks the controller directly, while back clicks the button on the page itself; both have
    // to end in the same path.
    enum class Step { push, pop, replaceTop, back };
    // The default page is just a filler, so that pop and back steps can be written without one;
    // those two steps do not read it.
    struct StackStep {
        Step step;
        Push push = Push::page(Push::Page::day);
    };
    struct StackCase {
        const char* name;
        std::vector<StackStep> steps;
        std::vector<Push> expected;
    };
    const Push search = Push::page(Push::Page::search);
    const Push spirits = Push::page(Push::Page::fullSpirits);
    const Push sources = Push::settings("sources");
    // Each expected path is what remains after its steps. Pushing the page that is already on top
    // adds nothing, popping an empty path is harmless, and replacing the top of an empty path acts
    // as a push. For example search, spirits, then replace with sources leaves search and sources.
    const StackCase cases[] = {
        {"pushTwoPages", {{Step::push, search}, {Step::push, spirits}}, {search, spirits}},
        {"theSamePageTwiceOnTop", {{Step::push, search}, {Step::push, search}}, {search}},
        {"popTheTop", {{Step::push, search}, {Step::push, spirits}, {Step::pop}}, {search}},
        {"popAnEmptyPath", {{Step::pop}}, {}},
        {"replaceTheTop", {{Step::push, search}, {Step::push, spirits}, {Step::replaceTop, sources}}, {search, sources}},
        {"replaceOnAnEmptyPathPushes", {{Step::replaceTop, sources}}, {sources}},
        {"theBackButtonPops", {{Step::push, search}, {Step::push, spirits}, {Step::back}}, {search}},
    };
    for (const StackCase& c : cases) {
        SCOPED_TRACE(c.name);
        RootViewFixture f;
        for (const StackStep& s : c.steps) {
            switch (s.step) {
            case Step::push: f.shell.root->push(s.push); break;
            case Step::pop: f.shell.root->popPush(); break;
            case Step::replaceTop: f.shell.root->replaceTopPush(s.push); break;
            case Step::back: {
                // The button is looked up on the top page, since each pushed page carries its own.
                // It must not be used after the click, because the click removes the page it sits
                // on.
                auto* back = f.view->stack(RootTab::calendar).topPage()->findChild<QToolButton*>("back");
                ASSERT_NE(back, nullptr);
                back->click();
                break;
            }
            }
            QApplication::processEvents();
        }
        const Veltrane::SectionStack& stack = f.view->stack(RootTab::calendar);
        EXPECT_EQ(f.path(RootTab::calendar), c.expected);
        EXPECT_EQ(stack.shownPath(), c.expected);
        // The section's root page lies under the pushed ones and is not part of the path. So a
        // path of two pages gives three widgets, with index 2 showing, and an empty path gives one
        // widget at index 0.
        EXPECT_EQ(stack.count(), static_cast<int>(c.expected.size()) + 1);
        EXPECT_EQ(stack.currentIndex(), static_cast<int>(c.expected.size()));
    }
}

TEST(RootView, everyMenuActionIsWithdrawnWhileEachSheetIsUp)
{
    struct SheetCase {
        const char* name;
        std::function<void(RootViewFixture&)> open;
        std::function<bool(const RootViewFixture&)> sheetShown;
        std::function<void(RootViewFixture&)> close;
    };
    // Turns an edit of the state into a step that can be stored in the table. The edit is captured
    // by copy, because the function passed in is gone by the time the case runs.
    const auto editState = [](std::function<void(RootState&)> edit) {
        return [edit](RootViewFixture& f) { f.shell.root->change(edit); };
    };
    // Onboarding is switched through a setting and the table has no widget to check for it, so its
    // case rests on the actions and the signal count alone.
    const auto noSheetWidget = [](const RootViewFixture&) { return true; };
    // The cases close their sheets in different ways on purpose: some through the widget, by a
    // cancel signal, a button or a reject, and others by clearing the state. Whichever side starts
    // it, the actions have to come back.
    const SheetCase cases[] = {
        {"goToDate", editState([](RootState& s) { s.showJump = true; }),
         [](const RootViewFixture& f) { return f.view->jumpSheet() != nullptr && f.view->jumpSheet()->isVisible(); },
         [](RootViewFixture& f) { emit f.view->jumpSheet()->cancelRequested(); }},
        {"eventEditor", editState([](RootState& s) { s.editingEvent = VUI::EventItem{}; }),
         [](const RootViewFixture& f) { return f.view->eventEditorSheet() != nullptr && f.view->eventEditorSheet()->isVisible(); },
         editState([](RootState& s) { s.editingEvent.reset(); })},
        {"reminderEditor", editState([](RootState& s) { s.editing = VUI::ReminderRule{}; }),
         [](const RootViewFixture& f) { return f.view->reminderEditorSheet() != nullptr && f.view->reminderEditorSheet()->isVisible(); },
         editState([](RootState& s) { s.editing.reset(); })},
        {"export", editState([](RootState& s) { s.showingExport = true; }),
         [](const RootViewFixture& f) { return f.view->transfer().exportSheet() && f.view->transfer().exportSheet()->isVisible(); },
         [](RootViewFixture& f) { f.view->transfer().exportSheet()->cancelButton()->click(); }},
        {"import", editState([](RootState& s) { s.showingImport = true; }),
         [](const RootViewFixture& f) { return f.view->transfer().importSheet() && f.view->transfer().importSheet()->isVisible(); },
         [](RootViewFixture& f) { f.view->transfer().importSheet()->reject(); }},
        {"cityPicker", editState([](RootState& s) { s.cityPicker = CityPickerMode::add; }),
         [](const RootViewFixture& f) { return f.view->cityPickerSheet() != nullptr && f.view->cityPickerSheet()->isVisible(); },
         [](RootViewFixture& f) { f.view->cityPickerSheet()->reject(); }},
        {"onboarding", [](RootViewFixture& f) { f.shell.root->settings().setDidFinishOnboarding(false); }, noSheetWidget,
         [](RootViewFixture& f) { f.shell.root->settings().setDidFinishOnboarding(true); }},
    };
    for (const SheetCase& c : cases) {
        SCOPED_TRACE(c.name);
        RootViewFixture f;
        EXPECT_TRUE(allActionsPresent(f.view->commandActions()));
        // The spy is attached once the view has settled, so it counts just the changes made by
        // opening and closing the sheet.
        QSignalSpy changed(f.view.get(), &RootView::commandActionsChanged);
        c.open(f);
        QApplication::processEvents();
        EXPECT_TRUE(c.sheetShown(f));
        EXPECT_TRUE(allActionsAbsent(f.view->commandActions()));
        // One opening gives one signal, however many parts of the state it touches. The spy is not
        // cleared, so closing brings the total to 2; a third signal would mean a needless menu
        // update.
        EXPECT_EQ(changed.count(), 1);
        c.close(f);
        QApplication::processEvents();
        EXPECT_TRUE(allActionsPresent(f.view->commandActions()));
        EXPECT_EQ(changed.count(), 2);
    }
}

TEST(RootView, theTodayCommandLandsOnTheCalendarsRoot)
{
    RootViewFixture f;
    f.shell.root->push(Push::page(Push::Page::fullSpirits));
    f.chooseSection(RootTab::more);
    // Together with the pushed page and the switch to another section, this gives the command
    // three things to undo: the section, the path and the selected day.
    f.select({2026, 7, 1});
    f.view->commandActions().today();
    QApplication::processEvents();
    EXPECT_EQ(f.state().tab, RootTab::calendar);
    EXPECT_TRUE(f.path(RootTab::calendar).empty());
    // Today is the fixture's fixed day, so the result does not depend on the machine's clock.
    EXPECT_EQ(f.state().selected, DateComponents::of({2026, 3, 5}));
    EXPECT_EQ(f.view->stack(RootTab::calendar).currentIndex(), 0);
}

TEST(RootView, arrowKeysMoveTheSelectedDayByOneAndSeven)
{
    struct ArrowCase {
        const char* name;
        CalendarViewMode mode;
        Qt::Key key;
        CivilDate expected;
    };
    // Left and right move one day, up and down seven, in whichever mode the calendar is. Up from 5
    // March crosses the month: five days back is 28 February 2026, and two more give the 26th.
    const ArrowCase cases[] = {
        {"monthLeft", CalendarViewMode::month, Qt::Key_Left, {2026, 3, 4}},
        {"monthRight", CalendarViewMode::month, Qt::Key_Right, {2026, 3, 6}},
        {"monthUp", CalendarViewMode::month, Qt::Key_Up, {2026, 2, 26}},
        {"monthDown", CalendarViewMode::month, Qt::Key_Down, {2026, 3, 12}},
        {"weekRight", CalendarViewMode::week, Qt::Key_Right, {2026, 3, 6}},
        {"weekDown", CalendarViewMode::week, Qt::Key_Down, {2026, 3, 12}},
        {"yearLeft", CalendarViewMode::year, Qt::Key_Left, {2026, 3, 4}},
        {"yearUp", CalendarViewMode::year, Qt::Key_Up, {2026, 2, 26}},
    };
    for (const ArrowCase& c : cases) {
        SCOPED_TRACE(c.name);
        RootViewFixture f;
        f.select({2026, 3, 5});
        f.shell.root->change([&](RootState& s) { s.calendarViewMode = c.mode; });
        QApplication::processEvents();
        // The key works on the column and on the pane inside it.
        QWidget* pane = f.view->calendar().periodPanes().currentWidget();
        // The key goes straight to the inner pane, so this also checks that the pane does not keep
        // it for itself. The state is read at once, as the move happens while the key is handled.
        QTest::keyClick(pane, c.key);
        EXPECT_EQ(f.state().selected, DateComponents::of(c.expected));
        EXPECT_EQ(f.state().date, c.expected);
        // Sends the same key to the column around the pane. The selection already stands on the
        // expected day, so another move shows as a different day.
        QTest::keyClick(f.view->calendar().periodColumn(), c.key);
        EXPECT_NE(f.state().selected, DateComponents::of(c.expected));
    }
    // At the end of the range the key is taken and nothing moves.
    RootViewFixture f;
    // The last day the calendar covers; a step to the right would reach 1 January 2101.
    f.select({2100, 12, 31});
    QTest::keyClick(f.view->calendar().periodColumn(), Qt::Key_Right);
    EXPECT_EQ(f.state().selected, DateComponents::of({2100, 12, 31}));
}

TEST(RootView, pagingStopsAtTheEndsOfTheRange)
{
    // When paging is refused, the date after it equals the shown date, so the table states a
    // refusal by repeating the date.
    struct PagingCase {
        const char* name;
        CalendarViewMode mode;
        CivilDate shown;
        bool canPrevious;
        bool canNext;
        CivilDate afterPrevious;
        CivilDate afterNext;
    };
    // The range runs from January 1901 to December 2100. A week back from 3 January 1901 would be
    // 27 December 1900, so it is refused. Where the target month is shorter, the day is cut to its
    // last one: 31 January 2026 pages on to 28 February, and 29 February 2024 goes to 28 February
    // in both neighbouring years.
    const PagingCase cases[] = {
        {"monthFirst", CalendarViewMode::month, {1901, 1, 15}, false, true, {1901, 1, 15}, {1901, 2, 15}},
        {"monthLast", CalendarViewMode::month, {2100, 12, 15}, true, false, {2100, 11, 15}, {2100, 12, 15}},
        {"monthInside", CalendarViewMode::month, {2026, 1, 31}, true, true, {2025, 12, 31}, {2026, 2, 28}},
        {"weekFirst", CalendarViewMode::week, {1901, 1, 3}, false, true, {1901, 1, 3}, {1901, 1, 10}},
        {"weekLast", CalendarViewMode::week, {2100, 12, 29}, true, false, {2100, 12, 22}, {2100, 12, 29}},
        {"yearFirst", CalendarViewMode::year, {1901, 6, 1}, false, true, {1901, 6, 1}, {1902, 6, 1}},
        {"yearLast", CalendarViewMode::year, {2100, 6, 1}, true, false, {2099, 6, 1}, {2100, 6, 1}},
        {"yearLeapDay", CalendarViewMode::year, {2024, 2, 29}, true, true, {2023, 2, 28}, {2025, 2, 28}},
    };
    for (const PagingCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each direction gets its own fixture, because the first paging would move the date that
        // the second one has to start from.
        for (const bool forward : {false, true}) {
            RootViewFixture f;
            f.shell.root->change([&](RootState& s) {
                s.date = c.shown;
                s.calendarViewMode = c.mode;
            });
            QApplication::processEvents();
            auto* previous = f.view->calendar().pagingBar().findChild<QToolButton*>("previous");
            auto* next = f.view->calendar().pagingBar().findChild<QToolButton*>("next");
            ASSERT_NE(previous, nullptr);
            ASSERT_NE(next, nullptr);
            EXPECT_EQ(previous->isEnabled(), c.canPrevious);
            EXPECT_EQ(next->isEnabled(), c.canNext);
            // A disabled button cannot be clicked; the paging itself must refuse as well.
            emit(forward ? f.view->calendar().pagingBar().nextRequested() : f.view->calendar().pagingBar().previousRequested());
            QApplication::processEvents();   // the page asked for is shown once the loop turns
            // At an end of the range the date must come back unchanged, down to its day, and not
            // be pulled to the nearest allowed period.
            EXPECT_EQ(f.state().date, forward ? c.afterNext : c.afterPrevious);
        }
    }
}

TEST(RootView, periodTitlesInFiveLanguages)
{
    struct TitleCase {
        Language language;
        CalendarViewMode mode;
        const char* expected;
    };
    // Week titles have the form of month titles, and year titles drop the month. Japanese is
    // written without spaces, Korean with one between year and month, and the Chinese variants
    // with spaces around the numbers.
    const TitleCase cases[] = {
        {Language::en, CalendarViewMode::month, "January 2026"},
        {Language::en, CalendarViewMode::week, "January 2026"},
        {Language::en, CalendarViewMode::year, "2026"},
        {Language::ja, CalendarViewMode::month, "2026年1月"},
        {Language::ja, CalendarViewMode::year, "2026年"},
        {Language::ko, CalendarViewMode::month, "2026년 1월"},
        {Language::ko, CalendarViewMode::year, "2026년"},
        {Language::zhHans, CalendarViewMode::week, "2026 年 1 月"},
        {Language::zhHans, CalendarViewMode::year, "2026 年"},
        {Language::zhHant, CalendarViewMode::month, "2026 年 1 月"},
        {Language::zhHK, CalendarViewMode::year, "2026 年"},
    };
    // One view serves all the cases, so each step also checks that a title already on screen is
    // rewritten when the language or the mode changes.
    RootViewFixture f;
    for (const TitleCase& c : cases) {
        SCOPED_TRACE(std::string(VUI::rawValue(c.language)) + "-" + std::string(Veltrane::rawValue(c.mode)));
        f.shell.root->settings().setLanguage(c.language);
        // A week reaching into February still carries the shown date's month.
        f.shell.root->change([&](RootState& s) {
            s.date = {2026, 1, 30};
            s.calendarViewMode = c.mode;
        });
        QApplication::processEvents();
        // The button is checked first and the text function next, so a failure tells whether the
        // wording is wrong or the view did not refresh.
        EXPECT_EQ(f.view->calendar().titleButton()->text().toStdString(), c.expected);
        EXPECT_EQ(Veltrane::RootTexts::periodTitle({2026, 1, 30}, c.mode, c.language), c.expected);
    }
    // The English day title is the year-first numeric form with padded month and day; the other
    // languages write the numbers without leading zeros.
    EXPECT_EQ(Veltrane::RootTexts::dayTitle({2026, 1, 5}, Language::en), "2026-01-05");
    EXPECT_EQ(Veltrane::RootTexts::dayTitle({2026, 1, 5}, Language::ja), "2026年1月5日");
    EXPECT_EQ(Veltrane::RootTexts::dayTitle({2026, 1, 5}, Language::ko), "2026년 1월 5일");
    EXPECT_EQ(Veltrane::RootTexts::dayTitle({2026, 1, 5}, Language::zhHans), "2026 年 1 月 5 日");
}

TEST(RootView, theActionBarTurnsToIconsWhenNarrow)
{
    struct BarCase {
        const char* name;
        int width;
        bool icons;
    };
    // The return to 700 matters: it shows that the bar brings its words back when there is room
    // again, and does not stay with icons once it has been narrow.
    const BarCase cases[] = {{"wide", 700, false}, {"narrow", 180, true}, {"wideAgain", 700, false}};
    VUI::PageContext context;
    // Japanese is set before the bar is built, and the accessible name checked after the loop is
    // expected in that language.
    context.setLanguage(Language::ja);
    Veltrane::CalendarActionBar bar(context);
    bar.show();
    for (const BarCase& c : cases) {
        SCOPED_TRACE(c.name);
        bar.resize(c.width, 44);
        QApplication::processEvents();
        EXPECT_EQ(bar.showsIcons(), c.icons);
        for (int index = 0; index < 3; ++index) {
            // Both sets of buttons exist at all times and exactly one is shown. The second
            // argument picks the set: true for icons, false for words.
            EXPECT_EQ(bar.button(index, true)->isVisibleTo(&bar), c.icons);
            EXPECT_EQ(bar.button(index, false)->isVisibleTo(&bar), !c.icons);
            // The icons keep their words for the screen reader.
            EXPECT_FALSE(bar.button(index, true)->accessibleName().isEmpty());
        }
        if (c.icons) {
            const QRect last = bar.button(2, true)->geometry();
            // Hiding the words is not enough; the last icon must also end within the narrow bar.
            EXPECT_LE(last.right(), c.width);
        }
    }
    EXPECT_EQ(bar.button(1, true)->accessibleName(), QStringLiteral("日付へ移動"));
    QSignalSpy newEvent(&bar, &Veltrane::CalendarActionBar::newEventRequested);
    // The loop ends with the wide bar, so it is narrowed again to bring the icon buttons back
    // before one is clicked. This shows that an icon sends the same request as its worded button.
    bar.resize(180, 44);
    QApplication::processEvents();
    bar.button(2, true)->click();
    EXPECT_EQ(newEvent.count(), 1);
}

TEST(RootView, theJumpHighlightClearsAfterItsMoment)
{
    RootViewFixture f;
    f.shell.root->change([](RootState& s) { s.showJump = true; });
    QApplication::processEvents();
    ASSERT_NE(f.view->jumpSheet(), nullptr);
    emit f.view->jumpSheet()->jumpRequested(2026, 8, 15);
    QApplication::processEvents();
    EXPECT_FALSE(f.state().showJump);
    // The sheet itself has to be gone, not just hidden, so that the next request builds a new one.
    EXPECT_EQ(f.view->jumpSheet(), nullptr);
    EXPECT_EQ(f.state().jumpPulse, DateComponents::of({2026, 8, 15}));
    EXPECT_EQ(f.view->calendar().monthView().month(), 8);

    // The highlight's timer: one moment of 1.2 s; its end is played here instead of waited for.
    QTimer* pulse = nullptr;
    // The timer is recognised by its interval and by being active, among all timers below the
    // controller. If another timer of the same length were running, this loop would settle on the
    // last one found.
    for (QTimer* timer : f.shell.root->findChildren<QTimer*>())
        if (timer->interval() == Veltrane::RootController::jumpPulseMilliseconds && timer->isActive())
            pulse = timer;
    ASSERT_NE(pulse, nullptr);
    EXPECT_EQ(pulse->interval(), 1200);
    EXPECT_TRUE(pulse->isSingleShot());
    // A timer's timeout signal cannot be emitted from outside the class, so it is invoked by name.
    // The direct connection runs its handlers before the call returns, and the next line can read
    // the result.
    ASSERT_TRUE(QMetaObject::invokeMethod(pulse, "timeout", Qt::DirectConnection));
    EXPECT_FALSE(f.state().jumpPulse.has_value());
    // Just the highlight ends; the day that was jumped to stays selected.
    EXPECT_EQ(f.state().selected, DateComponents::of({2026, 8, 15}));
}

TEST(RootView, pagesFromTheDayPaneUseTheSelectedDay)
{
    RootViewFixture f;
    f.select({2026, 3, 10});
    // Paging moves the shown month only; the pane keeps the selected day.
    emit f.view->calendar().pagingBar().nextRequested();
    // The second request comes before the loop has turned, so it must build on the first: 10 March
    // becomes 10 April and then 10 May. If it started from what is drawn on screen, the date would
    // stop at April.
    emit f.view->calendar().pagingBar().nextRequested();
    QApplication::processEvents();
    EXPECT_EQ(f.state().date, (CivilDate{2026, 5, 10}));
    ASSERT_FALSE(f.dayPaneDays.empty());
    // The last build of the pane counts here. A pane that followed the shown month would have been
    // built for 10 May.
    EXPECT_EQ(f.dayPaneDays.back(), (CivilDate{2026, 3, 10}));
    auto* sunTimes = f.view->calendar().dayPane()->findChild<QToolButton*>("sunTimesLink");
    ASSERT_NE(sunTimes, nullptr);
    sunTimes->click();
    QApplication::processEvents();
    EXPECT_EQ(f.path(RootTab::calendar), (std::vector{Push::page(Push::Page::sunTimes)}));
    ASSERT_EQ(f.sunTimesDays.size(), 1U);
    // The pushed page takes its day from the selection, so it gets 10 March although May is shown.
    EXPECT_EQ(f.sunTimesDays.back(), (CivilDate{2026, 3, 10}));
}

TEST(RootView, openingADayFromTheWeekSelectsItBeforeItsPage)
{
    RootViewFixture f;
    f.select({2026, 3, 5});
    f.shell.root->change([](RootState& s) { s.calendarViewMode = CalendarViewMode::week; });
    QApplication::processEvents();
    // Forgets the builds made so far, so the records checked below come from opening the day.
    f.dayPaneDays.clear();
    emit f.view->calendar().weekView().openDayRequested(2026, 3, 7);
    QApplication::processEvents();
    EXPECT_EQ(f.state().selected, DateComponents::of({2026, 3, 7}));
    EXPECT_EQ(f.path(RootTab::calendar), (std::vector{Push::page(Push::Page::day)}));
    // Both the pane and the pushed day page speak of the opened day.
    ASSERT_GE(f.dayPaneDays.size(), 2U);
    EXPECT_EQ(f.dayPaneDays.back(), (CivilDate{2026, 3, 7}));
    // The title is read from the pushed page itself. If the page were pushed before the day was
    // selected, it could still carry 5 March.
    auto* title = f.view->stack(RootTab::calendar).topPage()->findChild<QLabel*>("dayTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text().toStdString(), Veltrane::RootTexts::dayTitle({2026, 3, 7}, f.context->language()));
}

TEST(RootView, anEventDeletionThatCannotBeWrittenShowsTheNoticeUntilOK)
{
    for (const Language language : {Language::en, Language::zhHant, Language::zhHans, Language::ja, Language::ko}) {
        SCOPED_TRACE(static_cast<int>(language));
        RootViewFixture f;
        f.shell.root->settings().setLanguage(language);
        const QUuid id = QUuid::createUuid();
        // The event has to be saved while the file can still be written; after that the file is
        // replaced, so that the deletion is what fails.
        ASSERT_TRUE(f.shell.root->events().save(ShellTest::eventOn(id, {2026, 3, 5}), 0));
        // A newer program wrote the file since: it must not be overwritten.
        std::ofstream(f.shell.path() / "records" / "events.json", std::ios::trunc)
            << R"({"format": "veltrane.events", "version": 99, "records": []})";
        // Opens the event's page, so there is a page that a successful deletion would leave and a
        // failed one must keep.
        f.shell.root->push(Push::eventDetail(id, std::nullopt));
        EXPECT_EQ(ShellTest::deleteEventAndGoBack(*f.shell.root, id, VUI::EventDeletion::all()),
                  Veltrane::RootController::DeletionOutcome::writeFailed);
        QApplication::processEvents();
        QMessageBox* notice = f.view->eventWriteFailedNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_TRUE(notice->isVisible());
        EXPECT_EQ(notice->objectName(), QStringLiteral("eventWriteFailedNotice"));
        EXPECT_EQ(notice->text().toStdString(), Veltrane::AppCopy::eventWriteFailed(language));
        EXPECT_EQ(f.path(RootTab::calendar).size(), 1U);   // the event's page stays
        // The notice pointer must not be used after this click, since pressing OK takes the notice
        // down; the accessor is asked again instead.
        notice->findChild<QPushButton*>("ok")->click();
        QApplication::processEvents();
        EXPECT_FALSE(f.state().eventWriteFailed);
        EXPECT_EQ(f.view->eventWriteFailedNotice(), nullptr);
    }
}

TEST(RootView, aCityThatCannotBeWrittenShowsTheNotice)
{
    struct CityCase {
        const char* name;
        bool newerFile;     // the file was written by a newer program: it must not be overwritten
        bool savedBefore;   // the city is saved already: a refusal, not a failure
        bool notice;
    };
    const CityCase cases[] = {
        {"saved", false, false, false},
        {"alreadySaved", false, true, false},
        {"writeFails", true, false, true},
    };
    for (const CityCase& c : cases) {
        SCOPED_TRACE(c.name);
        RootViewFixture f;
        // Dereferences the lookup directly, so the library has to contain this city for the test
        // to run at all.
        const VUI::City tokyo = *VUI::CityLibrary::city("tokyo");
        if (c.savedBefore) {
            ASSERT_TRUE(f.shell.root->cities().add(tokyo));
        }
        if (c.newerFile) {
            // The stream is a temporary, so it is flushed and closed at the end of this statement
            // and the file is complete before the city is picked.
            std::ofstream(f.shell.path() / "records" / "cities.json", std::ios::trunc)
                << R"({"format": "veltrane.cities", "version": 99, "records": []})";
        }
        f.shell.root->change([](RootState& s) { s.cityPicker = CityPickerMode::add; });
        QApplication::processEvents();
        // The pick is applied directly, as the plugged-in picker is a blank dialog with no city to
        // click.
        f.view->applyCityPick(tokyo, CityPickerMode::add);
        QApplication::processEvents();
        // The picker closes in all three cases, also when the write fails; the failure is told by
        // the notice and not by keeping the sheet open.
        EXPECT_FALSE(f.state().cityPicker.has_value());
        EXPECT_EQ(f.view->cityPickerSheet(), nullptr);
        EXPECT_EQ(f.state().calendarNotice.has_value(), c.notice);
        EXPECT_EQ(f.view->notice() != nullptr, c.notice);
        if (c.notice) {
            EXPECT_EQ(f.view->notice()->text().toStdString(), Veltrane::RootTexts::citySaveFailedText(f.context->language()));
            f.view->notice()->findChild<QPushButton*>("ok")->click();
            QApplication::processEvents();
            EXPECT_FALSE(f.state().calendarNotice.has_value());
        } else {
            // One city is expected both when it was just saved and when it was there before:
            // picking it again neither adds a duplicate nor counts as a failure.
            EXPECT_EQ(f.shell.root->cities().cities().size(), 1U);
        }
    }
}

TEST(RootView, destinationsBuildTheirPages)
{
    // Names what the user should find on top after the push, or that the page goes away by itself.
    // The switch below has one check for each value.
    enum class Shown { coming, fullSpirits, termDetail, eventGone, leaves, pluggedIn };
    struct DestinationCase {
        const char* name;
        Push push;
        Shown shown;
    };
    // The missing event uses a fresh random id, so no stored event can match it. The unknown word
    // is expected to leave, whereas the missing event keeps its page and explains itself there.
    const DestinationCase cases[] = {
        {"fullSpirits", Push::page(Push::Page::fullSpirits), Shown::fullSpirits},
        {"term", Push::term("嫁娶"), Shown::termDetail},
        {"termWithoutEntry", Push::term("no such word"), Shown::leaves},
        {"missingEvent", Push::eventDetail(QUuid::createUuid(), std::nullopt), Shown::eventGone},
        {"sunTimesPluggedIn", Push::page(Push::Page::sunTimes), Shown::pluggedIn},
        {"reminders", Push::page(Push::Page::reminders), Shown::coming},
        {"search", Push::page(Push::Page::search), Shown::coming},
        {"settings", Push::settings("sources"), Shown::coming},
    };
    for (const DestinationCase& c : cases) {
        SCOPED_TRACE(c.name);
        RootViewFixture f;
        // The check for the missing event compares the label with its English words, so the
        // language must be fixed.
        f.shell.root->settings().setLanguage(Language::en);
        // Puts a page beneath the one under test. When a destination leaves on its own, the path
        // must shrink to this page and not to the calendar's root.
        f.shell.root->push(Push::page(Push::Page::day));
        f.shell.root->push(c.push);
        QApplication::processEvents();
        QWidget* top = f.view->stack(RootTab::calendar).topPage();
        ASSERT_NE(top, nullptr);
        switch (c.shown) {
        case Shown::coming: EXPECT_NE(top->findChild<QWidget*>("comingPage"), nullptr); break;
        case Shown::fullSpirits: EXPECT_NE(top->findChild<VUI::FullSpiritsPage*>(), nullptr); break;
        case Shown::termDetail: EXPECT_NE(top->findChild<VUI::YongshiDetailPage*>(), nullptr); break;
        case Shown::pluggedIn: EXPECT_NE(top->findChild<QWidget*>("sunTimesPage"), nullptr); break;
        case Shown::eventGone: {
            // The label is searched for by its text among all labels of the page, so the check
            // does not depend on where the page places it.
            bool found = false;
            for (const QLabel* label : top->findChildren<QLabel*>())
                found = found || label->text() == QStringLiteral("This event no longer exists");
            EXPECT_TRUE(found);
            break;
        }
        case Shown::leaves:
            // The page leaves on its own, and the user stays on the page before it.
            QApplication::processEvents();
            EXPECT_EQ(f.path(RootTab::calendar), (std::vector{Push::page(Push::Page::day)}));
            break;
        }
        // A destination that stays makes a path of two, the day page and itself, and offers a way
        // back. The one that leaves has no page on top to ask.
        if (c.shown != Shown::leaves) {
            EXPECT_EQ(f.path(RootTab::calendar).size(), 2U);
            EXPECT_NE(top->findChild<QToolButton*>("back"), nullptr);
        }
    }
}

TEST(RootView, picturesOfTheWholeView)
{
    struct PictureCase {
        const char* name;
        VUI::RegionCode region;
        Language language;
        CalendarViewMode mode;
        VUI::Appearance appearance;
    };
    // The cases spread languages, regions, view modes and both appearances over a few pictures
    // without forming every combination. The name becomes part of the file name, so it has to be
    // unique or one picture overwrites another.
    const PictureCase cases[] = {
        {"month-zhHans-CN-light", VUI::RegionCode::CN, Language::zhHans, CalendarViewMode::month, VUI::Appearance::light},
        {"month-zhHans-CN-dark", VUI::RegionCode::CN, Language::zhHans, CalendarViewMode::month, VUI::Appearance::dark},
        {"month-ja-JP-light", VUI::RegionCode::JP, Language::ja, CalendarViewMode::month, VUI::Appearance::light},
        {"month-ja-JP-dark", VUI::RegionCode::JP, Language::ja, CalendarViewMode::month, VUI::Appearance::dark},
        {"week-en-US-light", VUI::RegionCode::US, Language::en, CalendarViewMode::week, VUI::Appearance::light},
        {"week-en-US-dark", VUI::RegionCode::US, Language::en, CalendarViewMode::week, VUI::Appearance::dark},
        {"year-zhHant-TW-light", VUI::RegionCode::TW, Language::zhHant, CalendarViewMode::year, VUI::Appearance::light},
        {"year-ko-KR-dark", VUI::RegionCode::KR, Language::ko, CalendarViewMode::year, VUI::Appearance::dark},
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.name);
        RootViewFixture f;
        f.shell.root->settings().setRegionCode(c.region);
        f.shell.root->settings().setLanguage(c.language);
        // The appearance is set on the page context, while the region and the language go through
        // the controller's settings.
        f.context->setAppearanceChoice(c.appearance);
        f.select({2026, 3, 5});
        f.shell.root->change([&](RootState& s) { s.calendarViewMode = c.mode; });
        QApplication::processEvents();
        // Every button of the bar and the toolbar shows whole inside the view.
        for (QToolButton* button : f.view->findChildren<QToolButton*>()) {
            // Buttons on pages that are not showing, or in a hidden set, may have no proper size
            // yet, and those without text have no words to cut off.
            if (!button->isVisibleTo(f.view.get()) || button->text().isEmpty())
                continue;
            // A button narrower than its size hint would show its text shortened. Longer words in
            // some languages make this the check most likely to fail when the toolbar changes.
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->objectName().toStdString();
        }
        const QImage image = f.view->grab().toImage();
        // The directory is a string literal supplied as a macro and is joined to the prefix at
        // compile time. It must exist beforehand, because saving does not create it and returns
        // false. The test checks that the picture was written; its contents are for people to look
        // at.
        EXPECT_TRUE(image.save(QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/RootView-") + QString::fromUtf8(c.name) +
                               QStringLiteral(".png")));
    }
}

} // namespace

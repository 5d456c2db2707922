/*
 * Runs the root view with fake schedule, reminder, event and editor pages, and checks both
 * directions: which arguments the view builds from the stores and the state, and what the
 * callbacks inside those arguments do to the controller. The usual path is to change the
 * controller or call a callback, let the queued events run, and read the newest entry in one of
 * the fixture's vectors. Where a callback writes to a store, the test first waits for the write,
 * as the view has nothing new to show before that.
 */
#include "RootView/RootView.h"

#include "../../Shell/tests/support/ShellTestSupport.h"

#include "RootView/RootTexts.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "Stores/SettingsStore.h"

#include "CalendarGridViews/WeekView.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "Kit/PageContext.h"

#include <QApplication>
#include <QPointer>
#include <QDialog>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <fstream>

namespace {

namespace VUI = VeltraneUI;
using Permission = ShellTest::PermissionServices::Permission;
using Veltrane::Push;
using Veltrane::RootState;
using Veltrane::RootTab;
using VUI::CivilDate;
using VUI::DateComponents;
using VUI::EventItem;
using VUI::ReminderRule;

// Fixed and different ids, so that a path or a plan can be compared exactly and a mix-up of event
// and reminder fails.
const QUuid lunchID = QUuid::fromString(QStringLiteral("12345678-0000-4000-8000-00000000A001"));
const QUuid birthdayID = QUuid::fromString(QStringLiteral("12345678-0000-4000-8000-00000000B002"));

EventItem lunchOn(const CivilDate& day)
{
    EventItem event = ShellTest::eventOn(lunchID, day, "Lunch");
    // Minutes from midnight: 720 is 12:00 and 780 is 13:00.
    event.startMinutes = 720;
    event.endMinutes = 780;
    return event;
}

ReminderRule birthdayOn(const CivilDate& day)
{
    return ShellTest::countdownRule(birthdayID, "Birthday", day);
}

// A root view whose schedule, reminders, event page and editors are fakes that record what they were
// built with and hand their callbacks to the test, over a controller on 2026-03-05.
struct ScreensFixture {
    // The order of these three matters: members are destroyed in reverse, so the view goes before
    // the context and the controller it was built on.
    ShellTest::ShellFixture shell;
    std::unique_ptr<VUI::PageContext> context;
    std::unique_ptr<Veltrane::RootView> view;
    // Each vector grows by one entry per build, so its size counts the builds and back() holds the
    // arguments in force.
    std::vector<Veltrane::SchedulePageArguments> schedules;
    // Takes the arguments of new pages and of updates in place alike.
    std::vector<Veltrane::ReminderPageArguments> reminderPages;
    std::vector<Veltrane::EventDetailArguments> eventPages;
    std::vector<Veltrane::EventEditorSheetArguments> eventEditors;
    std::vector<Veltrane::ReminderEditorSheetArguments> reminderEditors;
    int settingsOpened = 0;

    // Without editors the two factories stay empty, which is how the view learns that there is
    // nothing to edit with.
    explicit ScreensFixture(bool withEditors = true)
    {
        shell.start();
        context = std::make_unique<VUI::PageContext>();
        view = std::make_unique<Veltrane::RootView>(*shell.root, *context);
        Veltrane::RootPages pages;
        // The factories capture the fixture's address, so a fixture must stay where it was built
        // and not be copied or moved.
        pages.schedule = [this](const Veltrane::SchedulePageArguments& arguments, QWidget* parent) {
            schedules.push_back(arguments);
            return named(new QWidget(parent), "schedulePage");
        };
        pages.reminders = [this](const Veltrane::ReminderPageArguments& arguments, QWidget* parent) {
            reminderPages.push_back(arguments);
            return named(new QWidget(parent), "remindersPage");
        };
        // The view hands new arguments to the page already shown; the name check proves that it
        // passes the widget the factory made and not one around it.
        pages.updateReminders = [this](QWidget* page, const Veltrane::ReminderPageArguments& arguments) {
            EXPECT_EQ(page->objectName(), QStringLiteral("remindersPage"));
            reminderPages.push_back(arguments);
        };
        pages.eventDetail = [this](const Veltrane::EventDetailArguments& arguments, QWidget* parent) {
            eventPages.push_back(arguments);
            return named(new QWidget(parent), "eventPage");
        };
        if (withEditors) {
            pages.eventEditor = [this](const Veltrane::EventEditorSheetArguments& arguments, QWidget* parent) {
                eventEditors.push_back(arguments);
                return new QDialog(parent);
            };
            pages.reminderEditor = [this](const Veltrane::ReminderEditorSheetArguments& arguments, QWidget* parent) {
                reminderEditors.push_back(arguments);
                return new QDialog(parent);
            };
        }
        pages.openSystemSettings = [this] { ++settingsOpened; };
        view->setPages(std::move(pages));
        view->resize(1240, 820);
        // Shown and settled before the test acts, so that later builds come from the test's own
        // steps.
        view->show();
        QApplication::processEvents();
    }

    static QWidget* named(QWidget* widget, const char* name)
    {
        widget->setObjectName(name);
        return widget;
    }
    [[nodiscard]] const RootState& state() const { return shell.root->state(); }
    // A tab without an entry reads as an empty path, so a test need not know whether the tab was
    // ever used.
    [[nodiscard]] std::vector<Push> path(RootTab tab) const
    {
        const auto found = state().paths.find(tab);
        return found == state().paths.end() ? std::vector<Push>{} : found->second;
    }
    void showSchedule() const
    {
        // The tab's enum value serves as the row number, so the sidebar has to list the tabs in
        // the order of RootTab.
        view->sidebar().setCurrentRow(static_cast<int>(RootTab::schedule));
        QApplication::processEvents();
    }
};

// Goes through the sections in order and returns the first row of the kind. With no such row the
// id is empty, and the check that follows the action is what fails.
std::string firstRowID(const Veltrane::ScheduleContent& content, VUI::ScheduleListModel::RowKind kind)
{
    for (const auto& section : content.sections)
        for (const auto& row : section.rows)
            if (row.kind == kind)
                return row.id();
    return {};
}

TEST(RootScreens, theScheduleRootIsBuiltFromTheStoresAndItsActionsReachTheRoot)
{
    ScreensFixture f;
    ASSERT_TRUE(f.shell.root->events().save(lunchOn({2026, 3, 6}), 0));
    ASSERT_TRUE(f.shell.root->reminders().save(birthdayOn({2026, 4, 1}), 0));
    EXPECT_TRUE(f.schedules.empty());   // built when the section shows
    f.showSchedule();
    ASSERT_EQ(f.schedules.size(), 1U);
    EXPECT_EQ(f.view->scheduleRoot()->objectName(), QStringLiteral("schedulePage"));
    // The schedule page is the bottom of its tab's stack; pushed pages lie above it.
    EXPECT_EQ(f.view->stack(RootTab::schedule).widget(0), f.view->scheduleRoot());
    const Veltrane::SchedulePageArguments& built = f.schedules.back();
    // The page must get the same content the controller gives when asked directly, so the view
    // adds nothing of its own.
    EXPECT_EQ(built.content, f.shell.root->scheduleContent());
    EXPECT_EQ(built.content.today, (CivilDate{2026, 3, 5}));
    EXPECT_TRUE(built.content.showsImportCard);
    // One section for the lunch and one for the birthday. The delete and filter cases below count
    // on this: they expect one section when one of the two drops out.
    EXPECT_EQ(built.content.sections.size(), 2U);

    // A render that changes nothing builds nothing.
    f.shell.root->change([](RootState& s) { s.searchQuery = "x"; });
    EXPECT_EQ(f.schedules.size(), 1U);

    // One action called on the page's arguments, and what must hold once its writes and the
    // renders after them are done.
    struct ScheduleCallbackCase {
        const char* name;
        std::function<void(const Veltrane::ScheduleActions&, const Veltrane::ScheduleContent&)> act;
        std::function<void(const ScreensFixture&)> check;
    };
    // Each action is called as the page would call it, with nothing but a row's id where it needs
    // a row. In "remindersTwice" the page is asked for twice and must be on the path once, since a
    // double click should not stack it over itself.
    const ScheduleCallbackCase cases[] = {
        {"selectEventRow",
         [](const auto& a, const auto& c) { a.onSelect(firstRowID(c, VUI::ScheduleListModel::RowKind::event)); },
         [](const ScreensFixture& s) {
             // Only the row's id went in; both the event and the day of its occurrence must come
             // out on the path.
             EXPECT_EQ(s.path(RootTab::schedule), (std::vector{Push::eventDetail(lunchID, CivilDate{2026, 3, 6})}));
             ASSERT_FALSE(s.eventPages.empty());
             EXPECT_EQ(s.eventPages.back().event.id, lunchID);
             EXPECT_EQ(s.eventPages.back().occurrence, (CivilDate{2026, 3, 6}));
         }},
        {"selectReminderRow",
         [](const auto& a, const auto& c) { a.onSelect(firstRowID(c, VUI::ScheduleListModel::RowKind::reminder)); },
         [](const ScreensFixture& s) { EXPECT_EQ(s.path(RootTab::schedule), (std::vector{Push::page(Push::Page::reminders)})); }},
        {"editEventRow",
         [](const auto& a, const auto& c) { a.onEdit(firstRowID(c, VUI::ScheduleListModel::RowKind::event)); },
         [](const ScreensFixture& s) {
             ASSERT_EQ(s.eventEditors.size(), 1U);
             EXPECT_EQ(s.eventEditors.back().editor.event.id, lunchID);
             EXPECT_TRUE(s.eventEditors.back().editor.isEditing);
         }},
        {"deleteEventRow",
         [](const auto& a, const auto& c) { a.onDelete(firstRowID(c, VUI::ScheduleListModel::RowKind::event), VUI::EventDeletion::all()); },
         [](const ScreensFixture& s) {
             EXPECT_TRUE(s.shell.root->events().events().empty());
             // The fake was called again with the new content; only the birthday's section is
             // left.
             EXPECT_EQ(s.schedules.back().content.sections.size(), 1U);   // rebuilt without it
         }},
        {"newEvent", [](const auto& a, const auto&) { a.onNewEvent(); },
         [](const ScreensFixture& s) {
             ASSERT_EQ(s.eventEditors.size(), 1U);
             EXPECT_FALSE(s.eventEditors.back().editor.isEditing);
             // Nothing else was selected, so the draft starts on the fixture's today, 2026-03-05.
             EXPECT_EQ(s.eventEditors.back().editor.event.start, (CivilDate{2026, 3, 5}));
         }},
        {"longPressPlus", [](const auto& a, const auto&) { a.onLongPressPlus(); },
         [](const ScreensFixture& s) {
             // The long press leads to the reminder editor, not the event editor, with a draft in
             // lunar month 7.
             ASSERT_EQ(s.reminderEditors.size(), 1U);
             EXPECT_EQ(s.reminderEditors.back().editor.rule.lunarMonth, 7);
         }},
        {"remindersTwice", [](const auto& a, const auto&) { a.onReminders(); a.onReminders(); },
         [](const ScreensFixture& s) { EXPECT_EQ(s.path(RootTab::schedule), (std::vector{Push::page(Push::Page::reminders)})); }},
        {"importCalendar", [](const auto& a, const auto&) { a.onImportCalendar(); },
         [](const ScreensFixture& s) { EXPECT_EQ(s.path(RootTab::schedule), (std::vector{Push::page(Push::Page::calendarAccess)})); }},
        {"dismissImportCard", [](const auto& a, const auto&) { a.onDismissImportCard(); },
         [](const ScreensFixture& s) {
             EXPECT_TRUE(s.state().importCardDismissed);
             // The flag in the state is not enough: the page must have been built again without
             // the card.
             EXPECT_FALSE(s.schedules.back().content.showsImportCard);
         }},
        {"search", [](const auto& a, const auto&) { a.onSearch(); },
         [](const ScreensFixture& s) { EXPECT_EQ(s.path(RootTab::schedule), (std::vector{Push::page(Push::Page::search)})); }},
        {"filter", [](const auto& a, const auto&) { a.onFilter(Veltrane::ScheduleFilter::events); },
         [](const ScreensFixture& s) {
             EXPECT_EQ(s.state().scheduleFilter, Veltrane::ScheduleFilter::events);
             EXPECT_EQ(s.schedules.back().content.filter, Veltrane::ScheduleFilter::events);
             EXPECT_EQ(s.schedules.back().content.sections.size(), 1U);
         }},
    };
    for (const ScheduleCallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fixture for each case, since the actions change the stores, the path and the filter.
        ScreensFixture g;
        ASSERT_TRUE(g.shell.root->events().save(lunchOn({2026, 3, 6}), 0));
        ASSERT_TRUE(g.shell.root->reminders().save(birthdayOn({2026, 4, 1}), 0));
        g.showSchedule();
        ASSERT_FALSE(g.schedules.empty());
        // A copy, because the action may cause another build, and the vector may then move its
        // entries while the action still runs.
        const Veltrane::SchedulePageArguments arguments = g.schedules.back();
        c.act(arguments.actions, arguments.content);
        // The write comes first and the events after it: a render before the store has changed
        // would leave the old content in back().
        ShellTest::waitForWrites(*g.shell.root);
        QApplication::processEvents();
        c.check(g);
    }
}

TEST(RootScreens, theRemindersPageShowsRefusalTrimmingAndAnUnreadableFile)
{
    // The setup says what is done to the fixture; the two flags in each case are what the page
    // must then show.
    enum class ReminderSetup { plain, denied, unreadable };
    struct RemindersPageCase {
        const char* name;
        ReminderSetup setup;
        bool denied;
        bool loadFailed;
    };
    const RemindersPageCase cases[] = {
        {"plain", ReminderSetup::plain, false, false},
        {"notificationsRefused", ReminderSetup::denied, true, false},
        {"unreadableFile", ReminderSetup::unreadable, false, true},
    };
    for (const RemindersPageCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensFixture f;
        ASSERT_TRUE(f.shell.root->reminders().save(birthdayOn({2026, 4, 1}), 0));
        // Set before the page is pushed, so that its first content already carries the answer.
        if (c.setup == ReminderSetup::denied)
            f.shell.services.permission = Permission::denied;
        if (c.setup == ReminderSetup::unreadable) {
            // Well-formed JSON with a version the store does not accept, so the load fails on the
            // version and not on the syntax.
            std::ofstream(f.shell.path() / "records" / "reminders.json", std::ios::trunc)
                << R"({"format": "veltrane.reminders", "version": 99, "records": []})";
            f.shell.root->reminders().reload();
        }
        f.shell.root->push(Push::page(Push::Page::reminders));
        QApplication::processEvents();
        ASSERT_FALSE(f.reminderPages.empty());
        const Veltrane::ReminderPageArguments& page = f.reminderPages.back();
        EXPECT_EQ(page.today, (CivilDate{2026, 3, 5}));
        EXPECT_EQ(page.content.notificationsDenied, c.denied);
        EXPECT_EQ(page.content.loadFailed, c.loadFailed);
        EXPECT_FALSE(page.content.didTrim);
        // Holds for the unreadable file too: the reload fails, yet the rule saved before it stays
        // in the list.
        ASSERT_EQ(page.content.rows.size(), 1U);
        // Refused notifications mark the rule's own row as silent, besides the flag for the whole
        // page.
        EXPECT_EQ(page.content.rows.front().isSilent, c.denied);
        // The push went to the calendar's stack because that is the tab in front at the start. The
        // fake may sit inside a frame, so it is searched for beneath the top page.
        EXPECT_EQ(f.view->stack(RootTab::calendar).topPage()->findChild<QWidget*>("remindersPage") != nullptr, true);
        page.onOpenSettings();
        EXPECT_EQ(f.settingsOpened, 1);
    }
}

TEST(RootScreens, openSettingsWithoutADesktopSettingAsksAgainAndTheRowsFollowTheAnswer)
{
    ScreensFixture f;
    // The pages are taken out, changed and put back whole; with the hook empty, the view has no
    // desktop setting to open.
    Veltrane::RootPages pages = f.view->pages();
    pages.openSystemSettings = nullptr;
    f.view->setPages(std::move(pages));
    ASSERT_TRUE(f.shell.root->reminders().save(birthdayOn({2026, 4, 1}), 0));
    f.shell.services.permission = Permission::denied;
    // The first answer stands at denied, and the next question will be granted; the test depends
    // on the question being asked again.
    f.shell.services.grantsWhenAsked = true;
    f.shell.root->push(Push::page(Push::Page::reminders));
    QApplication::processEvents();
    ASSERT_FALSE(f.reminderPages.empty());
    EXPECT_TRUE(f.reminderPages.back().content.notificationsDenied);
    const std::size_t built = f.reminderPages.size();
    // A QPointer becomes null when its widget is deleted, which tells an update in place from a
    // page built anew.
    const QPointer<QWidget> shown = f.view->stack(RootTab::calendar).topPage()->findChild<QWidget*>("remindersPage");
    ASSERT_FALSE(shown.isNull());

    f.reminderPages.back().onOpenSettings();
    QApplication::processEvents();
    // processEvents() leaves deferred deletions waiting when no event loop runs around it. They
    // are carried out here, or a page already given up would still look alive below.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(f.shell.services.questionsAgain, 1);
    ASSERT_GT(f.reminderPages.size(), built);   // the page was handed the new answer
    EXPECT_FALSE(shown.isNull()) << "in place, not built again";
    EXPECT_FALSE(f.reminderPages.back().content.notificationsDenied);
    EXPECT_FALSE(f.reminderPages.back().content.rows.front().isSilent);
}

TEST(RootScreens, theRemindersPageOpensAddsAndDeletesWithARePlanOfTheDayTheTaskRuns)
{
    ScreensFixture f;
    ASSERT_TRUE(f.shell.root->reminders().save(birthdayOn({2026, 4, 1}), 0));
    f.shell.root->push(Push::page(Push::Page::reminders));
    QApplication::processEvents();
    ASSERT_FALSE(f.reminderPages.empty());
    // A copy, used to the end of the test although newer arguments arrive: it stands for the page
    // that was opened on 2026-03-05.
    const Veltrane::ReminderPageArguments page = f.reminderPages.back();

    page.onSelect(birthdayID);
    QApplication::processEvents();
    ASSERT_EQ(f.reminderEditors.size(), 1U);
    EXPECT_TRUE(f.reminderEditors.back().editor.isEditing);
    // The first editor is cancelled before the next is asked for, so that the second entry comes
    // from onAdd alone.
    f.reminderEditors.back().onCancel();
    page.onAdd();
    QApplication::processEvents();
    ASSERT_EQ(f.reminderEditors.size(), 2U);
    EXPECT_FALSE(f.reminderEditors.back().editor.isEditing);
    f.reminderEditors.back().onCancel();
    QApplication::processEvents();

    // The page stays open overnight; the deletion re-plans from the new day.
    f.shell.clock = ShellTest::noonOf({2026, 3, 6});
    // Taken after the clock has moved and before the deletion, so the comparison below sees only
    // pages handed over since.
    const std::size_t pagesBefore = f.reminderPages.size();
    page.onDelete(birthdayID);
    ShellTest::waitForWrites(*f.shell.root);
    QApplication::processEvents();
    EXPECT_TRUE(f.shell.root->reminders().rules().empty());
    // The deleted reminder's notifications are cancelled by its id, and then a single new plan is
    // made.
    EXPECT_EQ(f.shell.plans->cancelled, std::vector<QUuid>{birthdayID});
    ASSERT_EQ(f.shell.plans->reminders.size(), 1U);
    // The callback was built on the 5th but runs on the 6th; a day kept from the arguments would
    // give the 5th here.
    EXPECT_EQ(f.shell.plans->reminders.front().today, (CivilDate{2026, 3, 6}));
    // The page shows the list without it, on the new day.
    ASSERT_GT(f.reminderPages.size(), pagesBefore);
    EXPECT_TRUE(f.reminderPages.back().content.rows.empty());
    EXPECT_EQ(f.reminderPages.back().today, (CivilDate{2026, 3, 6}));
}

TEST(RootScreens, theEventPageEditsAndDeletesItsEvent)
{
    struct EventPageCase {
        const char* name;
        bool remove;
    };
    for (const EventPageCase& c : {EventPageCase{"edit", false}, EventPageCase{"delete", true}}) {
        SCOPED_TRACE(c.name);
        ScreensFixture f;
        ASSERT_TRUE(f.shell.root->events().save(lunchOn({2026, 3, 6}), 0));
        // A page beneath the event page, so that the deletion can be seen to take off only the top
        // of the path.
        f.shell.root->push(Push::page(Push::Page::sunTimes));
        f.shell.root->push(Push::eventDetail(lunchID, CivilDate{2026, 3, 6}));
        QApplication::processEvents();
        ASSERT_FALSE(f.eventPages.empty());
        const Veltrane::EventDetailArguments page = f.eventPages.back();
        EXPECT_EQ(page.event, lunchOn({2026, 3, 6}));
        EXPECT_EQ(page.occurrence, (CivilDate{2026, 3, 6}));
        if (c.remove) {
            page.onDelete(VUI::EventDeletion::all());
            ShellTest::waitForWrites(*f.shell.root);
            QApplication::processEvents();
            EXPECT_TRUE(f.shell.root->events().events().empty());
            // The page of a deleted event has nothing left to show, so it leaves the path and the
            // sun times are on top again.
            EXPECT_EQ(f.path(RootTab::calendar), (std::vector{Push::page(Push::Page::sunTimes)}));
            EXPECT_EQ(f.shell.plans->events.size(), 1U);
        } else {
            page.onEdit();
            QApplication::processEvents();
            ASSERT_EQ(f.eventEditors.size(), 1U);
            EXPECT_EQ(f.eventEditors.back().editor.event.id, lunchID);
            ASSERT_NE(f.view->eventEditorSheet(), nullptr);
        }
    }

    // A gone event shows the notice, not the page.
    ScreensFixture f;
    // No event was saved in this fixture, so the id on the path leads nowhere; the stack must
    // still have a page to show.
    f.shell.root->push(Push::eventDetail(lunchID, std::nullopt));
    QApplication::processEvents();
    EXPECT_TRUE(f.eventPages.empty());
    EXPECT_NE(f.view->stack(RootTab::calendar).topPage(), nullptr);
}

TEST(RootScreens, theEditorSheetsFollowTheirStateAndReportBack)
{
    ScreensFixture f;
    // 600 minutes is 10:00. The days used here, the 9th and the 10th, differ from the fixture's
    // today.
    const EventItem draft = Veltrane::RootController::newEventDraft({2026, 3, 9}, 600);
    f.shell.root->openEventEditor(draft);
    QApplication::processEvents();
    ASSERT_EQ(f.eventEditors.size(), 1U);
    QDialog* sheet = f.view->eventEditorSheet();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    // The command is empty while an editor is open, so the menu cannot start a second event over
    // the first.
    EXPECT_FALSE(f.view->commandActions().newEvent);

    // Unsaved typing is reported; a new event replaces the sheet; an unchanged state keeps it.
    f.eventEditors.back().onUnsavedChanges(true);
    EXPECT_TRUE(f.state().editorHasUnsavedChanges);
    f.shell.root->change([](RootState& s) { s.searchQuery = "changed"; });
    // The same pointer, so the sheet and whatever was typed into it survived a render that did not
    // concern it.
    EXPECT_EQ(f.view->eventEditorSheet(), sheet);
    f.shell.root->openEventEditor(Veltrane::RootController::newEventDraft({2026, 3, 10}, 600));
    QApplication::processEvents();
    EXPECT_EQ(f.eventEditors.size(), 2U);

    // A failed write keeps the sheet, as does a title of blanks, which the store refuses; a save
    // closes it; Escape cancels.
    VUI::EventItem titled = f.eventEditors.back().editor.event;
    titled.title = "Dentist";
    // A file with a version the store does not accept makes the save fail; once it is removed
    // below, the same event can be saved.
    std::ofstream(f.shell.path() / "records" / "events.json", std::ios::trunc)
        << R"({"format": "veltrane.events", "version": 99, "records": []})";
    // Copied out of the vector, since it is called several times and must stay valid whatever is
    // built meanwhile.
    const auto onSave = f.eventEditors.back().onSave;
    // Turns the callback's later answer into a return value: it waits until the view calls done,
    // so each outcome can be checked in turn.
    const auto save = [&onSave](const VUI::EventItem& event) {
        return ShellTest::awaitOutcome<VUI::SaveOutcome>([&](VUI::SaveDone done) { onSave(event, std::move(done)); });
    };
    EXPECT_EQ(save(titled), VUI::SaveOutcome::failed);
    QApplication::processEvents();
    EXPECT_NE(f.view->eventEditorSheet(), nullptr);
    std::filesystem::remove(f.shell.path() / "records" / "events.json");
    VUI::EventItem blank = titled;
    // A space and a tab: not an empty string, but nothing to read, and refused like one.
    blank.title = " \t";
    EXPECT_EQ(save(blank), VUI::SaveOutcome::failed);
    QApplication::processEvents();
    EXPECT_NE(f.view->eventEditorSheet(), nullptr);
    EXPECT_EQ(save(titled), VUI::SaveOutcome::saved);
    QApplication::processEvents();
    EXPECT_EQ(f.view->eventEditorSheet(), nullptr);
    EXPECT_FALSE(f.state().editingEvent);
    // One event after three attempts, so the two failed ones left nothing behind in the store.
    EXPECT_EQ(f.shell.root->events().events().size(), 1U);

    f.shell.root->newReminderDraft();
    QApplication::processEvents();
    ASSERT_NE(f.view->reminderEditorSheet(), nullptr);
    // QDialog answers Escape with reject(), so this takes the same way out as the key.
    f.view->reminderEditorSheet()->reject();
    QApplication::processEvents();
    EXPECT_FALSE(f.state().editing);
    EXPECT_EQ(f.view->reminderEditorSheet(), nullptr);

    // The lunar hand-off closes the editor and opens the schedule's reminders page.
    f.shell.root->push(Push::page(Push::Page::sunTimes));
    f.shell.root->newEventForToday();
    QApplication::processEvents();
    f.eventEditors.back().onLunarRecurrence();
    QApplication::processEvents();
    EXPECT_EQ(f.view->eventEditorSheet(), nullptr);
    EXPECT_EQ(f.state().tab, RootTab::schedule);
    EXPECT_EQ(f.path(RootTab::schedule), (std::vector{Push::page(Push::Page::reminders)}));
    EXPECT_EQ(f.path(RootTab::calendar), (std::vector{Push::page(Push::Page::sunTimes)}));
    EXPECT_FALSE(f.reminderPages.empty());
}

TEST(RootScreens, withoutEditorsNewEventIsOffAndAnEditorStateClosesAgain)
{
    ScreensFixture f(false);
    // The command is an empty function, not one that does nothing, so the menu can tell that it is
    // off.
    EXPECT_FALSE(f.view->commandActions().newEvent);
    EXPECT_FALSE(f.view->calendar().newEventEnabled());
    // The bar has the button in two forms, with words and with icons, and both must be off.
    for (const bool compact : {false, true})
        EXPECT_FALSE(f.view->calendar().actionBar().button(2, compact)->isEnabled());
    // The signal is sent directly, past any disabled control, so the handler itself has to refuse
    // it.
    emit f.view->calendar().weekView().newEventRequested(2026, 3, 10, 600);
    EXPECT_FALSE(f.state().editingEvent);
    // The state can ask for an editor that the view cannot build. It must be taken back, or the
    // controller would go on believing that a sheet is open.
    f.shell.root->openReminderEditor(ReminderRule{});
    QApplication::processEvents();
    // A second round, for work that the first one may have queued.
    QApplication::processEvents();
    EXPECT_FALSE(f.state().editing);
    EXPECT_FALSE(f.shell.root->isAnySheetOpen());
}

TEST(RootScreens, newEventFromTheMenuTheBarAndTheWeekGridStartsOnTheRightDayAndTime)
{
    // Start and end are minutes from midnight; the day and the two times are what the editor's
    // draft must hold.
    struct NewEventEntryCase {
        const char* name;
        std::function<void(ScreensFixture&)> tap;
        CivilDate day;
        std::int64_t start;
        std::int64_t end;
    };
    // Three entries take the selected day and 540 to 600, 09:00 to 10:00. The week grid brings its
    // own day and time: an hour from 1410, 23:30, would end at 1470, past midnight, so the end
    // stops at 1439, 23:59.
    const NewEventEntryCase cases[] = {
        {"menu", [](ScreensFixture& f) { f.view->commandActions().newEvent(); }, {2026, 4, 2}, 540, 600},
        {"barWords", [](ScreensFixture& f) { QTest::mouseClick(f.view->calendar().actionBar().button(2, false), Qt::LeftButton); },
         {2026, 4, 2}, 540, 600},
        {"barIcons", [](ScreensFixture& f) { QTest::mouseClick(f.view->calendar().actionBar().button(2, true), Qt::LeftButton); },
         {2026, 4, 2}, 540, 600},
        {"weekGrid", [](ScreensFixture& f) { emit f.view->calendar().weekView().newEventRequested(2026, 4, 3, 1410); },
         {2026, 4, 3}, 1410, 1439},
    };
    for (const NewEventEntryCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensFixture f;
        // The selection moves away from the fixture's today, 2026-03-05, so a draft that started
        // today instead would fail.
        f.shell.root->change([](RootState& s) {
            s.date = {2026, 4, 2};
            s.selected = DateComponents::of({2026, 4, 2});
        });
        EXPECT_TRUE(f.view->calendar().actionBar().button(2, false)->isEnabled());
        c.tap(f);
        QApplication::processEvents();
        ASSERT_EQ(f.eventEditors.size(), 1U);
        const EventItem& event = f.eventEditors.back().editor.event;
        EXPECT_EQ(event.start, c.day);
        EXPECT_EQ(event.startMinutes, c.start);
        EXPECT_EQ(event.endMinutes, c.end);
        EXPECT_FALSE(f.eventEditors.back().editor.isEditing);
        EXPECT_NE(f.view->eventEditorSheet(), nullptr);
    }
}

TEST(RootScreens, savesWhileNotificationsAreOffShowTheirNotices)
{
    // Events and reminders report through different message boxes; a language other than English
    // in each case shows that the text follows the setting.
    struct SilentNoticeCase {
        const char* name;
        bool reminder;
        VUI::Language language;
    };
    const SilentNoticeCase cases[] = {
        {"eventInJapanese", false, VUI::Language::ja},
        {"reminderInKorean", true, VUI::Language::ko},
    };
    for (const SilentNoticeCase& c : cases) {
        SCOPED_TRACE(c.name);
        ScreensFixture f;
        f.shell.services.permission = Permission::denied;
        // The language is set and settled before the editor opens, so the editor and the notice
        // both work in it.
        f.shell.root->settings().setLanguage(c.language);
        QApplication::processEvents();
        if (c.reminder) {
            f.shell.root->newReminderDraft();
            QApplication::processEvents();
            ReminderRule rule = f.reminderEditors.back().editor.rule;
            rule.title = "Tea";
            const auto onSave = f.reminderEditors.back().onSave;
            // The save itself succeeds although notifications are refused; the notice only tells
            // the user that nothing will ring.
            ASSERT_EQ(ShellTest::awaitOutcome<VUI::SaveOutcome>([&](VUI::SaveDone done) { onSave(rule, std::move(done)); }),
                      VUI::SaveOutcome::saved);
        } else {
            f.shell.root->newEventForToday();
            QApplication::processEvents();
            EventItem event = f.eventEditors.back().editor.event;
            event.title = "Tea";
            const auto onSave = f.eventEditors.back().onSave;
            ASSERT_EQ(ShellTest::awaitOutcome<VUI::SaveOutcome>([&](VUI::SaveDone done) { onSave(event, std::move(done)); }),
                      VUI::SaveOutcome::saved);
        }
        // Looked up anew at each call, because the box does not exist yet when the save reports.
        const auto shownNotice = [&] { return c.reminder ? f.view->silentReminderNotice() : f.view->notice(); };
        // The notice may come some time after the save's answer, so this waits for it up to a
        // limit instead of reading it once.
        ASSERT_TRUE(QTest::qWaitFor([&] { return shownNotice() != nullptr; }, VeltraneTesting::answerLimitMs));
        QMessageBox* notice = shownNotice();
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->text().toStdString(),
                  c.reminder ? std::string(VUI::ReminderCopy::savedButSilent(c.language))
                             : std::string(VeltraneUI::ScheduleCopy::savedEventButSilent(c.language)));
        // Closing the box must also clear the state behind it, or the next render would bring the
        // notice back. Both marks are checked, whichever of them raised it.
        notice->findChild<QPushButton*>("ok")->click();
        QApplication::processEvents();
        EXPECT_FALSE(f.state().savedButSilent);
        EXPECT_FALSE(f.state().calendarNotice);
    }
}

} // namespace

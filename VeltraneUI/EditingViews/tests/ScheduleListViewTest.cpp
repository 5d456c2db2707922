/*
 * Drives a ScheduleListView with simulated clicks, keys and holds and checks what it shows and
 * what it asks of its host. Sections come from SlvModel::sections, or are put together by hand
 * where a test needs a special shape, and lie around a fixed today. SlvProbe supplies the
 * callbacks and records what arrives through them, while the slv helpers find rows by ID and send
 * input to them. Context and probe are declared before the view in each test, so they are
 * destroyed after it. Dialogs are found by object name, and slvSettle has to run after one is
 * answered, before the test looks at what is left.
 */
#include "EditingViews/ScheduleViews.h"
#include "EditingViews/ScheduleRowList.h"

#include "Editing/EventDetailModel.h"
#include "Editing/ReminderFormCopy.h"
#include "Editing/ScheduleListCopy.h"
#include "Foundation/LunarLookup.h"
#include "Foundation/PresentationPolicy.h"
#include "Kit/PageContext.h"
#include "testing/TestWaits.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

namespace {

namespace SlvModel = VeltraneUI::ScheduleListModel;
using VeltraneUI::CivilDate;
using VeltraneUI::EventDeletion;
using VeltraneUI::EventItem;
using VeltraneUI::Language;
using VeltraneUI::ScheduleListView;

// A fixed day keeps the expected row IDs independent of the clock. It is a Tuesday, as is the 3rd,
// so the weekly series also falls on today and on the 17th, and tests use both of those
// occurrences.
constexpr CivilDate slvToday{2026, 3, 10};
const QUuid slvEventUuid = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
const QUuid slvWeeklyUuid = QUuid::fromString(QStringLiteral("{0E984725-C51C-4BF4-9960-E1C80E27ABA0}"));
const QUuid slvSystemUuid = QUuid::fromString(QStringLiteral("{1B4E28BA-2FA1-11D2-883F-0016D3CCA427}"));
const QUuid slvReminderUuid = QUuid::fromString(QStringLiteral("{8C2E2A4D-3B1F-4E0A-9E55-7A0E4C1B2D3F}"));

// Makes a one-day event from 09:00 to 10:00, held as minutes after midnight (540 to 600). The
// source, recurrence and all-day flag keep their defaults, so callers change just what sets their
// event apart.
EventItem slvEvent(QUuid id, const CivilDate& day, std::string title)
{
    EventItem item;
    item.id = id;
    item.title = std::move(title);
    item.start = day;
    item.end = day;
    item.startMinutes = 9 * 60;
    item.endMinutes = 10 * 60;
    item.timeZoneID = "Asia/Taipei";
    return item;
}

// A one-off event on the 12th, a weekly one from the 3rd, a mirrored all-day event on the 11th and a
// muted reminder on the 14th, through the real model.
std::vector<SlvModel::Section> slvSections(SlvModel::Filter filter = SlvModel::Filter::all)
{
    // The series starts a week before today, so its rows for the 10th and the 17th exist only
    // because the model works out the occurrences.
    EventItem weekly = slvEvent(slvWeeklyUuid, {2026, 3, 3}, "Choir");
    weekly.recurrence = EventItem::Recurrence::weekly;
    EventItem mirrored = slvEvent(slvSystemUuid, {2026, 3, 11}, "Office holiday");
    mirrored.source = EventItem::Source::system;
    // The start and end minutes from slvEvent stay set. The flag has to win over them, and
    // rowsShowTheirTextsPlain expects "All day" for this row.
    mirrored.isAllDay = true;
    // The title of the one-off event is markup on purpose: the row and the delete question must
    // both show the tags as typed.
    const std::vector<EventItem> events{slvEvent(slvEventUuid, {2026, 3, 12}, "<b>x</b>"), weekly, mirrored};
    VeltraneUI::ReminderListModel::Row reminder;
    reminder.id = slvReminderUuid;
    reminder.title = "Grandma";
    reminder.next = CivilDate{2026, 3, 14};
    reminder.isSilent = true;
    const std::vector reminders{reminder};
    return SlvModel::sections(events, reminders,
                               {.filter = filter, .language = Language::en,
                                .lookup = VeltraneUI::LunarLookup::shared(CalendarCore::CalendarBasis::china),
                                .today = slvToday});
}

// Rebuilds the ID the model gives to one occurrence, such as "event:" + the UUID + "@2026-03-12".
// QUuid::toString writes lower-case hex, so it is raised here to match. The day is that of the
// occurrence, not the start of the series.
std::string slvRowID(const QUuid& id, std::string_view day)
{
    return "event:" + id.toString(QUuid::WithoutBraces).toUpper().toStdString() + "@" + std::string(day);
}

// A reminder's ID has no day part, so its row is found by the UUID alone, whatever its next date
// is.
std::string slvReminderID()
{
    return "reminder:" + slvReminderUuid.toString(QUuid::WithoutBraces).toUpper().toStdString();
}

// What the list asked of its host.
struct SlvProbe {
    std::vector<std::string> selected;
    std::vector<std::string> edited;
    // Row ID and chosen extent, one entry for each call, so a deletion sent twice shows up as a
    // second entry.
    std::vector<std::pair<std::string, EventDeletion>> deleted;
    std::vector<SlvModel::Filter> filters;
    int newEvents = 0;
    int newReminders = 0;
    int reminders = 0;
    int imports = 0;
    int dismissals = 0;
    int searches = 0;

    // The callbacks capture this probe by address, so it must stay in place for as long as a view
    // can call them. Without search, onSearch stays an empty function, which is how a host says
    // that it has no search; toolbarAndPlusButton then expects the button to be hidden.
    VeltraneUI::ScheduleListActions actions(bool withSearch = true)
    {
        VeltraneUI::ScheduleListActions made{
            .onSelect = [this](const std::string& id) { selected.push_back(id); },
            .onEdit = [this](const std::string& id) { edited.push_back(id); },
            .onDelete = [this](const std::string& id, const EventDeletion& d) { deleted.emplace_back(id, d); },
            .onNewEvent = [this] { ++newEvents; },
            .onLongPressPlus = [this] { ++newReminders; },
            .onReminders = [this] { ++reminders; },
            .onImportCalendar = [this] { ++imports; },
            .onDismissImportCard = [this] { ++dismissals; },
            .onSearch = {},
            .onFilterChange = [this](SlvModel::Filter filter) { filters.push_back(filter); },
        };
        if (withSearch)
            made.onSearch = [this] { ++searches; };
        return made;
    }
};

std::unique_ptr<VeltraneUI::PageContext> slvContext(Language language = Language::en)
{
    return std::make_unique<VeltraneUI::PageContext>(VeltraneUI::PresentationPolicy({.language = language}));
}

// The filter goes in twice: once to choose which rows are built and once to tell the view which
// segment is selected. Both must agree, or the picker would show one filter above the rows of
// another.
VeltraneUI::ScheduleListInputs slvInputs(SlvModel::Filter filter = SlvModel::Filter::all)
{
    return {.sections = slvSections(filter), .filter = filter, .today = slvToday};
}

using SlvPart = VeltraneUI::ScheduleRowsView::Part;

// Shows the view so that its rows have places on screen.
void slvShow(ScheduleListView& view)
{
    // Leaving early keeps the size a test has given its own window, and lets slvPart be called
    // again and again on one view without resizing it.
    if (view.isVisible())
        return;
    view.resize(480, 800);
    view.show();
    // EXPECT does not stop the helper, so a window that is never exposed is reported here and the
    // test still goes on.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
}

// Where a part of the row `id` is drawn, scrolled into view first; empty when the row has no such part.
QRect slvPart(ScheduleListView& view, const std::string& id, SlvPart part)
{
    slvShow(view);
    VeltraneUI::ScheduleRowsView& list = view.rowsView();
    // The cast is unchecked and relies on the list having a ScheduleRowsModel as its direct model.
    // Putting a proxy model in between would break this helper and the others that do the same.
    const QModelIndex index = static_cast<const VeltraneUI::ScheduleRowsModel*>(list.model())->indexOfRow(id);
    // An unknown ID gives the same empty rectangle as a row without the part. A test that expects
    // a part to be absent should therefore first check that SlvPart::row is there.
    if (!index.isValid())
        return {};
    // Scrolling has to come before partRect: the rectangle is used as a position in the viewport,
    // and scrolling afterwards would move the row away from it.
    list.scrollTo(index);
    return list.partRect(id, part);
}

// A click on a part of the row `id`.
void slvClick(ScheduleListView& view, const std::string& id, SlvPart part)
{
    const QRect rect = slvPart(view, id, part);
    // ASSERT leaves only this helper, not the test that called it. The test runs on without the
    // click and reports its own failures too.
    ASSERT_FALSE(rect.isEmpty()) << id;
    // The mouse goes to the viewport because a Qt item view draws its items there and receives
    // their mouse events from there.
    QTest::mouseClick(view.rowsView().viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
}

// A key on the list with the row `id` current.
void slvKey(ScheduleListView& view, const std::string& id, Qt::Key key)
{
    // Unlike the mouse, the key is sent to the list itself, which acts on its current index. That
    // index therefore has to be set before the key is pressed.
    slvShow(view);
    VeltraneUI::ScheduleRowsView& list = view.rowsView();
    list.setCurrentIndex(static_cast<const VeltraneUI::ScheduleRowsModel*>(list.model())->indexOfRow(id));
    QTest::keyClick(&list, key);
}

// Presses the row `id` for as long as a hold takes (until the list's hold timer ran out, however late
// the machine runs it), then lets go.
void slvHoldRow(ScheduleListView& view, const std::string& id)
{
    const QRect rect = slvPart(view, id, SlvPart::row);
    ASSERT_FALSE(rect.isEmpty()) << id;
    QWidget* viewport = view.rowsView().viewport();
    QTest::mousePress(viewport, Qt::LeftButton, Qt::NoModifier, rect.center());
    // Waiting on the timer rather than for a fixed time keeps slow machines from letting go too
    // early. Where the press did not start the timer, it is already inactive and the wait ends at
    // once. If the list has no timer of this name, the press is let go straight away and works as
    // a plain click.
    if (const auto* hold = view.rowsView().findChild<QTimer*>("holdTimer"))
        EXPECT_TRUE(QTest::qWaitFor([hold] { return !hold->isActive(); }, 10000));
    QTest::mouseRelease(viewport, Qt::LeftButton, Qt::NoModifier, rect.center());
}

// Presses `button` for as long as its hold takes (until its hold timer ran out, however late the
// machine runs it), then lets go.
void slvHold(QAbstractButton* button)
{
    QTest::mousePress(button, Qt::LeftButton);
    // The timer is looked up by type alone, so this works for a button whose hold timer is its
    // only QTimer child.
    if (const auto* hold = button->findChild<QTimer*>())
        EXPECT_TRUE(QTest::qWaitFor([hold] { return !hold->isActive(); }, VeltraneTesting::answerLimitMs));
    QTest::mouseRelease(button, Qt::LeftButton);
}

// Lets closed dialogs go.
void slvSettle()
{
    // processEvents on its own leaves objects given to deleteLater alive when no event loop is
    // running, so their deletion is forced first. The events that follow from it are handled
    // afterwards. Pointers to an answered dialog must not be used after this call.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Finds the dialog of this name that is on screen, or nullptr if there is none. The visibility
// check matters because a closed box remains a child of the view until its deferred deletion has
// run, and findChildren would still return it.
QMessageBox* slvDialog(const QWidget& view, const char* name)
{
    for (auto* box : view.findChildren<QMessageBox*>(name))
        if (box->isVisible())
            return box;
    return nullptr;
}

} // namespace

// Covers one row of each kind. The weekly row is the one on the 17th, so the ID reported must name
// the occurrence that was tapped and not the first of the series. Each ID gets its own view and
// probe, so that the list of selections holds exactly that one entry.
TEST(ScheduleListView, aTapOnAnyRowSelectsItsID)
{
    const std::vector<std::string> ids{slvRowID(slvEventUuid, "2026-03-12"), slvRowID(slvWeeklyUuid, "2026-03-17"),
                                       slvRowID(slvSystemUuid, "2026-03-11"), slvReminderID()};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        auto context = slvContext();
        SlvProbe probe;
        ScheduleListView view(*context, slvInputs(), probe.actions());
        slvClick(view, id, SlvPart::row);
        EXPECT_EQ(probe.selected, std::vector{id});
        EXPECT_TRUE(probe.edited.empty());
    }
}

// Asks for deletion by key and by confirmDeletion on one shared view. Each case must leave no
// dialog open and nothing pending, or the next would start from the state of the one before. Every
// question is cancelled, so the host must hear of no deletion at the end.
TEST(ScheduleListView, onlyTheUsersOwnEventsOfferEditAndDelete)
{
    struct ListActionCase {
        const char* name;
        std::string id;
        bool offers;
    };
    const std::vector<ListActionCase> cases{
        {"ownOneOff", slvRowID(slvEventUuid, "2026-03-12"), true},
        {"ownWeekly", slvRowID(slvWeeklyUuid, "2026-03-10"), true},
        {"mirrored", slvRowID(slvSystemUuid, "2026-03-11"), false},
        {"reminder", slvReminderID(), false},
    };
    auto context = slvContext();
    SlvProbe probe;
    ScheduleListView view(*context, slvInputs(), probe.actions());
    for (const ListActionCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Needed for the rows that offer nothing: slvPart also returns an empty rectangle for a
        // row that does not exist, and the checks below would then pass without testing a thing.
        ASSERT_FALSE(slvPart(view, c.id, SlvPart::row).isEmpty());
        const bool edit = !slvPart(view, c.id, SlvPart::edit).isEmpty();
        EXPECT_EQ(edit, c.offers);
        EXPECT_EQ(!slvPart(view, c.id, SlvPart::remove).isEmpty(), c.offers);
        // The Delete key stands in for the swipe: it only asks, and only for the user's own events.
        slvKey(view, c.id, Qt::Key_Delete);
        // The pending ID is set while the question is open. For mirrored events and reminders the
        // key must leave it empty.
        EXPECT_EQ(view.pendingDeleteRowID().has_value(), c.offers);
        if (QMessageBox* box = slvDialog(view, "deleteConfirmation"))
            box->findChild<QPushButton*>("cancelDelete")->click();
        slvSettle();
        // Cancelling has to clear the pending ID, so that the call below starts afresh and its
        // result is its own.
        EXPECT_EQ(view.pendingDeleteRowID(), std::nullopt);
        // The result tells whether a question was asked: true for both of the user's own events,
        // false for the mirrored event and the reminder.
        EXPECT_EQ(view.confirmDeletion(c.id), c.offers);
        if (QMessageBox* box = slvDialog(view, "deleteConfirmation"))
            box->findChild<QPushButton*>("cancelDelete")->click();
        slvSettle();
        if (edit) {
            // The probe is shared by all cases. Without clearing, the second own event would find
            // two IDs here instead of one.
            probe.edited.clear();
            slvClick(view, c.id, SlvPart::edit);
            EXPECT_EQ(probe.edited, std::vector{c.id});
        }
        if (QMessageBox* box = slvDialog(view, "deleteConfirmation"))
            box->findChild<QPushButton*>("cancelDelete")->click();
        slvSettle();
    }
    EXPECT_TRUE(probe.deleted.empty());
}

// Opens the question from the row's remove part, checks its buttons and texts, then presses one
// button. The host must hear nothing until that press, and afterwards exactly one deletion, or
// none if the choice was to cancel.
TEST(ScheduleListView, theConfirmationSendsTheChosenDeletionOnce)
{
    struct ListDeleteCase {
        const char* name;
        std::string id;
        std::vector<const char*> offered;
        const char* choice;
        // No value means that the host must not be called at all.
        std::optional<EventDeletion> expected;
        bool repeatingMessage;
    };
    const std::string weekly = slvRowID(slvWeeklyUuid, "2026-03-17");
    const std::string oneOff = slvRowID(slvEventUuid, "2026-03-12");
    // The order must be that of the loop that gathers the names from the box, as both lists are
    // compared place by place. Add a new button to both at the same relative position.
    const std::vector<const char*> scoped{"deleteThisOnly", "deleteThisAndFuture", "deleteAllInSeries", "cancelDelete"};
    // The choices limited to a day carry the 17th, the day of the row that was clicked, though the
    // series began on the 3rd. A one-off event has just one way to go, sent as all().
    const std::vector<ListDeleteCase> cases{
        {"thisOnly", weekly, scoped, "deleteThisOnly", EventDeletion::onlyThis({2026, 3, 17}), true},
        {"thisAndFollowing", weekly, scoped, "deleteThisAndFuture", EventDeletion::thisAndFollowing({2026, 3, 17}), true},
        {"wholeSeries", weekly, scoped, "deleteAllInSeries", EventDeletion::all(), true},
        {"seriesCancelled", weekly, scoped, "cancelDelete", std::nullopt, true},
        {"oneOff", oneOff, {"deleteEvent", "cancelDelete"}, "deleteEvent", EventDeletion::all(), false},
        {"oneOffCancelled", oneOff, {"deleteEvent", "cancelDelete"}, "cancelDelete", std::nullopt, false},
    };
    for (const ListDeleteCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = slvContext();
        SlvProbe probe;
        ScheduleListView view(*context, slvInputs(), probe.actions());
        slvClick(view, c.id, SlvPart::remove);
        EXPECT_EQ(view.pendingDeleteRowID(), c.id);
        EXPECT_TRUE(probe.deleted.empty()) << "the Delete action only asks";
        QMessageBox* box = slvDialog(view, "deleteConfirmation");
        ASSERT_NE(box, nullptr);
        std::vector<const char*> offered;
        for (const char* name : {"deleteThisOnly", "deleteThisAndFuture", "deleteAllInSeries", "deleteEvent", "cancelDelete"})
            if (box->findChild<QPushButton*>(name) != nullptr)
                offered.push_back(name);
        EXPECT_EQ(offered.size(), c.offered.size());
        // Going only as far as the shorter list keeps the index valid when the sizes differ; that
        // difference has already been reported above.
        for (std::size_t i = 0; i < std::min(offered.size(), c.offered.size()); ++i)
            EXPECT_STREQ(offered[i], c.offered[i]);
        EXPECT_EQ(box->text().toStdString(), VeltraneUI::ReminderCopy::deletePrompt(c.id == weekly ? "Choir" : "<b>x</b>", Language::en));
        // With Qt's default automatic format, the title "<b>x</b>" would be taken as rich text and
        // shown as a bold x.
        EXPECT_EQ(box->textFormat(), Qt::PlainText);
        const std::string message = c.repeatingMessage && c.id == weekly
            ? VeltraneUI::ScheduleCopy::repeatingDeletePrompt({2026, 3, 17}, Language::en)
            : std::string(VeltraneUI::ScheduleCopy::deleteEventMessage(VeltraneUI::ScheduleCopy::Repetition::single, Language::en));
        EXPECT_EQ(box->informativeText().toStdString(), message);
        // Qt presses the escape button when the user hits Escape, so closing the question that way
        // must cancel and not delete.
        EXPECT_EQ(box->findChild<QPushButton*>("cancelDelete"), box->escapeButton());
        // The last use of box: the click closes it and slvSettle may then destroy it.
        box->findChild<QPushButton*>(c.choice)->click();
        slvSettle();
        if (c.expected) {
            ASSERT_EQ(probe.deleted.size(), 1U);
            EXPECT_EQ(probe.deleted[0].first, c.id);
            EXPECT_EQ(probe.deleted[0].second, *c.expected);
        } else {
            EXPECT_TRUE(probe.deleted.empty());
        }
        EXPECT_EQ(view.pendingDeleteRowID(), std::nullopt);
        EXPECT_EQ(slvDialog(view, "deleteConfirmation"), nullptr);
    }
}

// A recurring row that names no day has no occurrence to single out, so the question can offer
// only the deletion of everything and its text has to say so. The row is built by hand, with
// neither a day field nor an "@" part in its ID, since slvSections gives its event rows a day.
TEST(ScheduleListView, aRepeatingRowWithoutADayWarnsThatTheSeriesGoes)
{
    SlvModel::Row row{.texts = SlvModel::sharedTexts({.id = "event:" + slvWeeklyUuid.toString(QUuid::WithoutBraces).toUpper().toStdString(),
                                                      .title = "Choir", .detail = "09:00 \u2013 10:00"}),
                      .kind = SlvModel::RowKind::event, .allowsSwipeActions = true, .isRecurring = true};
    auto context = slvContext();
    SlvProbe probe;
    ScheduleListView view(*context, {.sections = {{.date = slvToday, .header = "2026-03-10", .rows = {row}}}, .today = slvToday},
                          probe.actions());
    ASSERT_TRUE(view.confirmDeletion(row.id()));
    QMessageBox* box = slvDialog(view, "deleteConfirmation");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->informativeText().toStdString(), std::string(VeltraneUI::ScheduleCopy::deleteEventMessage(VeltraneUI::ScheduleCopy::Repetition::repeating, Language::en)));
    EXPECT_EQ(box->findChild<QPushButton*>("deleteThisOnly"), nullptr);
    // The same button name as for a one-off event; here all() takes the whole series with it.
    box->findChild<QPushButton*>("deleteEvent")->click();
    slvSettle();
    ASSERT_EQ(probe.deleted.size(), 1U);
    EXPECT_EQ(probe.deleted[0].second, EventDeletion::all());
}

// Only the mirrored event answers a hold with a notice. For the other two the test asks just that
// no notice appears and leaves open whether the release counts as a tap.
TEST(ScheduleListView, holdingAMirroredRowExplainsThatItIsReadOnly)
{
    struct ListHoldCase {
        const char* name;
        std::string id;
        bool notice;
    };
    const std::vector<ListHoldCase> cases{
        {"mirrored", slvRowID(slvSystemUuid, "2026-03-11"), true},
        {"ownEvent", slvRowID(slvEventUuid, "2026-03-12"), false},
        {"reminder", slvReminderID(), false},
    };
    for (const ListHoldCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = slvContext();
        SlvProbe probe;
        ScheduleListView view(*context, slvInputs(), probe.actions());
        view.resize(480, 800);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        slvHoldRow(view, c.id);
        EXPECT_EQ(view.showsReadOnlyNotice(), c.notice);
        if (c.notice) {
            // The mouse button is let go over the same row after the notice has been raised, so
            // the view must swallow that release instead of selecting the row.
            EXPECT_TRUE(probe.selected.empty()) << "a hold is not a tap";
            QMessageBox* box = slvDialog(view, "readOnlyNotice");
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->text().toStdString(), std::string(VeltraneUI::ScheduleCopy::readOnlyNotice(Language::en)));
            box->findChild<QPushButton*>("ok")->click();
            slvSettle();
            // The flag must go back once the notice is closed with its button.
            EXPECT_FALSE(view.showsReadOnlyNotice());
        }
    }
}

// Thirty days of one-off events before today and `after` days after it: today's section is far down.
std::vector<SlvModel::Section> slvMonthAround(int after)
{
    std::vector<SlvModel::Section> sections;
    // Offsets -30 to -1 fill indexes 0 to 29. Today is skipped, so tomorrow, the 11th, gets index
    // 30, and there are 30 + after sections in all.
    for (int offset = -30; offset <= after; ++offset) {
        const CivilDate day = VeltraneUI::EventAlerts::addingDays(offset, slvToday);
        if (offset == 0)
            continue;   // nothing today: the list opens at the next day with something
        // The rows all have the same ID, so they cannot be told apart by it. Tests using these
        // sections must go by section position.
        sections.push_back({.date = day, .header = day.description(),
                            .rows = {{.texts = SlvModel::sharedTexts({.id = "event:x@", .title = "Walk", .detail = "09:00"}), .day = day}}});
    }
    return sections;
}

TEST(ScheduleListView, opensAtTodaysSection)
{
    // Today's section goes to the top also when the days after it are fewer than the list's height
    // holds, whatever the height of a row in the font and size the user has.
    struct ListOpenCase {
        const char* name;
        int after;
        int height;
    };
    const ListOpenCase cases[] = {
        {"longTail", 5, 600},
        {"oneDayLeft", 1, 600},
        {"tallWindow", 5, 1400},
    };
    for (const ListOpenCase& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<SlvModel::Section> sections = slvMonthAround(c.after);
        auto context = slvContext();
        SlvProbe probe;
        ScheduleListView view(*context, {.sections = sections, .today = slvToday}, probe.actions());
        view.resize(480, c.height);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        // Lets work queued by showing the window run before the scroll position is read.
        QCoreApplication::processEvents();
        const auto expected = SlvModel::todayIndex(sections, slvToday);
        // Pins the number itself, so that a wrong answer from todayIndex cannot match an equally
        // wrong view.
        ASSERT_EQ(expected, std::optional<std::size_t>(30));
        EXPECT_EQ(view.topSectionIndex(), expected);

        // A new filter goes back to today; other new data keep the place.
        auto scrolled = view.inputs();
        // Sending the same inputs again, with the same filter, must leave the list where it is.
        view.setInputs(scrolled);
        QCoreApplication::processEvents();
        EXPECT_EQ(view.topSectionIndex(), expected);
        auto top = view.inputs();
        // Keeps indexes 0 to 9, which are 8 to 17 February. All lie before today, so there is no
        // section for the list to open at.
        top.sections.erase(top.sections.begin() + 10, top.sections.end());
        top.filter = SlvModel::Filter::events;
        view.setInputs(top);
        QCoreApplication::processEvents();
        // Nothing on or after today: the end of the list, with the last section in view.
        auto* list = view.findChild<QAbstractScrollArea*>("list");
        ASSERT_NE(list, nullptr);
        // Ten short sections may fit into the 1400-pixel window, where the scroll bar then has
        // nothing to scroll and both its value and its maximum are 0. Only the 600-pixel windows
        // must really have moved.
        if (c.height < 1000)
            EXPECT_GT(list->verticalScrollBar()->value(), 0);
        EXPECT_EQ(list->verticalScrollBar()->value(), list->verticalScrollBar()->maximum());
    }
}

// Covers two kinds of host: one that sends new inputs from inside the callback, and one that only
// records the choice.
TEST(ScheduleListView, theFilterReportsAChoiceAndShowsTheHostsAnswer)
{
    auto context = slvContext();
    SlvProbe probe;
    // The callback needs the view, but the view needs its actions when it is built. The pointer
    // closes that circle and is set before the first click can call it.
    ScheduleListView* viewPointer = nullptr;
    auto actions = probe.actions();
    actions.onFilterChange = [&](SlvModel::Filter filter) {
        probe.filters.push_back(filter);
        viewPointer->setInputs(slvInputs(filter));
    };
    ScheduleListView view(*context, slvInputs(), actions);
    viewPointer = &view;
    struct ListFilterCase {
        const char* name;
        const char* segment;
        SlvModel::Filter filter;
        bool showsReminder;
        bool showsEvent;
    };
    // The view opens on "all", so that case comes last. As the first it would click the segment
    // already chosen, which reports nothing, and the check on the filters would fail.
    const std::vector<ListFilterCase> cases{
        {"events", "filter.events", SlvModel::Filter::events, false, true},
        {"reminders", "filter.reminders", SlvModel::Filter::reminders, true, false},
        {"all", "filter.all", SlvModel::Filter::all, true, true},
    };
    for (const ListFilterCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto* segment = view.findChild<QToolButton*>(c.segment);
        ASSERT_NE(segment, nullptr);
        segment->click();
        slvSettle();
        ASSERT_FALSE(probe.filters.empty());
        EXPECT_EQ(probe.filters.back(), c.filter);
        EXPECT_EQ(view.inputs().filter, c.filter);
        // The segment is looked up again instead of reusing the pointer, so the check does not
        // depend on the button having survived setInputs.
        EXPECT_TRUE(view.findChild<QToolButton*>(c.segment)->isChecked());
        const auto& rows = *static_cast<const VeltraneUI::ScheduleRowsModel*>(view.rowsView().model());
        EXPECT_EQ(rows.indexOfRow(slvReminderID()).isValid(), c.showsReminder);
        EXPECT_EQ(rows.indexOfRow(slvRowID(slvEventUuid, "2026-03-12")).isValid(), c.showsEvent);
    }
    // One report for each click. Had setInputs reported the filter it was given, there would be
    // more.
    EXPECT_EQ(probe.filters.size(), cases.size());
    view.findChild<QToolButton*>("filter.all")->click();
    EXPECT_EQ(probe.filters.size(), cases.size()) << "the chosen filter again is no change";

    // A host that answers later: the picker shows the choice at once.
    SlvProbe quiet;
    // The host of this view never sends inputs back, so the checked segment can only come from the
    // view itself.
    ScheduleListView later(*context, slvInputs(), quiet.actions());
    later.findChild<QToolButton*>("filter.reminders")->click();
    slvSettle();
    EXPECT_EQ(quiet.filters, std::vector{SlvModel::Filter::reminders});
    EXPECT_TRUE(later.findChild<QToolButton*>("filter.reminders")->isChecked());
}

// An empty schedule has a title and a message, while an empty filter has one line, shown as the
// title. The inputs carry no sections, so there is nothing to be at the top either.
TEST(ScheduleListView, emptyStatesFollowTheFilter)
{
    struct ListEmptyCase {
        const char* name;
        Language language;
        SlvModel::Filter filter;
        bool importCard;
        std::string title;
        std::optional<std::string> message;
    };
    const std::vector<ListEmptyCase> cases{
        {"nothingAtAll", Language::en, SlvModel::Filter::all, false,
         std::string(VeltraneUI::ScheduleCopy::emptyScheduleTitle(Language::en)),
         std::string(VeltraneUI::ScheduleCopy::emptyScheduleMessage(Language::en))},
        {"nothingAtAllTraditional", Language::zhHant, SlvModel::Filter::all, false,
         std::string(VeltraneUI::ScheduleCopy::emptyScheduleTitle(Language::zhHant)),
         std::string(VeltraneUI::ScheduleCopy::emptyScheduleMessage(Language::zhHant))},
        {"noEvents", Language::en, SlvModel::Filter::events, false,
         std::string(VeltraneUI::ScheduleCopy::emptyFilterMessage(Language::en)), std::nullopt},
        {"noRemindersUnderTheCard", Language::en, SlvModel::Filter::reminders, true,
         std::string(VeltraneUI::ScheduleCopy::emptyFilterMessage(Language::en)), std::nullopt},
    };
    for (const ListEmptyCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = slvContext(c.language);
        SlvProbe probe;
        ScheduleListView view(*context, {.filter = c.filter, .today = slvToday, .showsImportCard = c.importCard},
                              probe.actions());
        view.resize(480, 700);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        auto* title = view.findChild<QLabel*>("emptyTitle");
        ASSERT_NE(title, nullptr);
        EXPECT_EQ(title->text().toStdString(), c.title);
        auto* message = view.findChild<QLabel*>("emptyMessage");
        EXPECT_EQ(message != nullptr, c.message.has_value());
        if (message != nullptr && c.message)
            EXPECT_EQ(message->text().toStdString(), *c.message);
        auto* card = view.findChild<QWidget*>("importCard");
        EXPECT_EQ(card != nullptr, c.importCard);
        // Both positions are mapped into the view, since the two widgets may have different
        // parents and their own y values could not be compared.
        if (card != nullptr)
            EXPECT_LT(card->mapTo(&view, QPoint()).y(), title->mapTo(&view, QPoint()).y()) << "the card comes first";
        EXPECT_EQ(view.topSectionIndex(), std::nullopt);
    }
    auto context = slvContext();
    SlvProbe probe;
    ScheduleListView filled(*context, slvInputs(), probe.actions());
    // As soon as there are rows, the label must not exist at all, rather than just be hidden.
    EXPECT_EQ(filled.findChild<QLabel*>("emptyTitle"), nullptr);
}

// Both buttons only report to the host, and "Learn more" uses the same callback as the calendar
// entry in the toolbar's menu. The card has to be gone once the host sends inputs with
// showsImportCard off.
TEST(ScheduleListView, theImportCardOffersTheCalendarAndCloses)
{
    auto context = slvContext();
    SlvProbe probe;
    auto inputs = slvInputs();
    inputs.showsImportCard = true;
    ScheduleListView view(*context, inputs, probe.actions());
    auto* text = view.findChild<QLabel*>("importCardText");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->text().toStdString(), std::string(VeltraneUI::ScheduleCopy::importCardText(Language::en)));
    auto* learnMore = view.findChild<QAbstractButton*>("learnMore");
    ASSERT_NE(learnMore, nullptr);
    EXPECT_EQ(learnMore->text(), QStringLiteral("Learn more"));
    learnMore->click();
    auto* dismiss = view.findChild<QAbstractButton*>("dismissImportCard");
    ASSERT_NE(dismiss, nullptr);
    EXPECT_EQ(dismiss->accessibleName(), QStringLiteral("Dismiss"));
    dismiss->click();
    EXPECT_EQ(probe.imports, 1);
    EXPECT_EQ(probe.dismissals, 1);
    inputs.showsImportCard = false;
    view.setInputs(inputs);
    // A removed card may still be waiting for its deferred deletion, and findChild would find it
    // until then.
    slvSettle();
    EXPECT_EQ(view.findChild<QWidget*>("importCard"), nullptr);
}

// Runs the toolbar with and without search and with different titles for the calendar entry. The
// window must be shown first, because isVisible is false for every child of a hidden window.
TEST(ScheduleListView, toolbarAndPlusButton)
{
    struct ListToolbarCase {
        const char* name;
        bool withSearch;
        std::optional<std::string> menuTitle;
    };
    const std::vector<ListToolbarCase> cases{
        {"undecided", true, "Import system calendar"},
        {"granted", true, "Choose calendars to show"},
        {"deniedWithoutSearch", false, std::nullopt},
    };
    for (const ListToolbarCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto context = slvContext();
        SlvProbe probe;
        auto inputs = slvInputs();
        inputs.calendarMenuTitle = c.menuTitle;
        ScheduleListView view(*context, inputs, probe.actions(c.withSearch));
        view.resize(480, 700);
        view.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
        EXPECT_EQ(view.findChild<QLabel*>("pageTitle")->text(), QStringLiteral("Schedule"));
        auto* reminders = view.findChild<QToolButton*>("reminders");
        EXPECT_EQ(reminders->text(), QStringLiteral("Reminders"));
        reminders->click();
        EXPECT_EQ(probe.reminders, 1);
        auto* search = view.findChild<QToolButton*>("search");
        EXPECT_EQ(search->isVisible(), c.withSearch);
        EXPECT_EQ(search->accessibleName(), QStringLiteral("Search"));
        if (c.withSearch) {
            search->click();
            EXPECT_EQ(probe.searches, 1);
        }
        QMenu* menu = view.findChild<QToolButton*>("moreMenu")->menu();
        ASSERT_NE(menu, nullptr);
        // Without a title the menu still exists but has no entries.
        ASSERT_EQ(menu->actions().size(), c.menuTitle ? 1 : 0);
        if (c.menuTitle) {
            EXPECT_EQ(menu->actions().front()->text().toStdString(), *c.menuTitle);
            // Triggering the action directly has the effect of choosing it, without opening the
            // menu, which would need an event loop of its own.
            menu->actions().front()->trigger();
            EXPECT_EQ(probe.imports, 1);
        }

        auto* plus = view.findChild<QAbstractButton*>("newEvent");
        EXPECT_EQ(plus->text(), QStringLiteral("New event"));
        QTest::mouseClick(plus, Qt::LeftButton);
        EXPECT_EQ(probe.newEvents, 1);
        // The click before it has already counted one new event. The hold must add a new reminder
        // and leave that count at 1, so its release must not act as a second click.
        slvHold(plus);
        EXPECT_EQ(probe.newReminders, 1);
        EXPECT_EQ(probe.newEvents, 1) << "a hold is not a tap";
    }
}

// Reads the rows through the model's roles instead of from the screen, since the rows are drawn by
// the list and have no labels of their own to look up.
TEST(ScheduleListView, rowsShowTheirTextsPlain)
{
    auto context = slvContext();
    SlvProbe probe;
    ScheduleListView view(*context, slvInputs(), probe.actions());
    struct ListTextCase {
        const char* name;
        std::string id;
        QString title;
        QString detail;
        bool badge;
        bool silent;
    };
    // Each row tests something different: markup kept as typed, the badge and "All day" of a
    // mirrored event, and the silent mark of a reminder whose detail is its next date.
    const std::vector<ListTextCase> cases{
        {"markupTitle", slvRowID(slvEventUuid, "2026-03-12"), "<b>x</b>",
         QString::fromStdString(VeltraneUI::ScheduleCopy::timeRange(slvEvent(slvEventUuid, {2026, 3, 12}, "x"), Language::en)), false, false},
        {"mirrored", slvRowID(slvSystemUuid, "2026-03-11"), "Office holiday", "All day", true, false},
        {"mutedReminder", slvReminderID(), "Grandma", "2026-03-14", false, true},
    };
    const auto& model = *static_cast<const VeltraneUI::ScheduleRowsModel*>(view.rowsView().model());
    for (const ListTextCase& c : cases) {
        SCOPED_TRACE(c.name);
        const QModelIndex row = model.indexOfRow(c.id);
        ASSERT_TRUE(row.isValid());
        EXPECT_EQ(row.data().toString(), c.title);
        EXPECT_EQ(row.data(Qt::AccessibleTextRole).toString(), c.title);
        EXPECT_EQ(row.data(VeltraneUI::ScheduleRowsModel::detailRole).toString(), c.detail);
        EXPECT_EQ(!row.data(VeltraneUI::ScheduleRowsModel::badgeRole).toString().isEmpty(), c.badge);
        EXPECT_EQ(row.data(VeltraneUI::ScheduleRowsModel::silentRole).toBool(), c.silent);
    }
    // Covers the labels around the list. QLabel guesses the format by default, so a label added
    // later has to be set to plain text explicitly or this fails and names it.
    for (const QLabel* label : view.findChildren<QLabel*>())
        EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->objectName().toStdString();
}

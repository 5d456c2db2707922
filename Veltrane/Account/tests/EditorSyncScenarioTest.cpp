/*
 * Plays out what happens when a record is open in an editor on one computer while another computer
 * on the same account changes or deletes it. The first computer is bare record stores with a sync
 * pass; the second is the app's window, driven through its widgets and root controller. The tests
 * start the passes by hand, since order matters: the computer holding a change syncs before the
 * one that is to receive it. A pass answers whether it wrote into the local records, which shows
 * the direction a change travelled. Both computers take their times from one clock.
 */
#include "Account/AccountHookup.h"
#include "Account/AccountSyncPass.h"
#include "Shell/AppServices.h"
#include "Shell/RootController.h"

#include "../../Shell/tests/support/ManualTimers.h"
#include "../../tests/support/ScenarioWindow.h"
#include "support/AccountHarness.h"

#include "Account/AccountService.h"
#include "Account/AccountTokenStore.h"
#include "EditingViews/EventEditSheet.h"
#include "EditingViews/ReminderEditSheet.h"

#include <Platform/HttpTransport.h>

#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace {

using VeltraneTest::AccountDevice;
using VeltraneUI::EventItem;
using VeltraneUI::ReminderRule;

// Both computers sign in with these, which is what puts them on the same account.
const std::string syncEmail = "mei@example.com";
const std::string syncPassword = "moon cakes";

// One clock for both computers, a second per reading, so the later edit is the newer one.
struct SharedClock {
    // Advanced before it is returned, so the first reading is 820'000'001 and no two readings are
    // equal. It has to be shared by reference: a copy would count on its own, and the two
    // computers' edits could no longer be ordered.
    Veltrane::ReferenceTime::Seconds now = 820'000'000;
    Veltrane::ReferenceTime::Seconds operator()() { return now += 1; }
};

using PassDone = std::function<void(std::optional<bool> changed)>;

// One sync pass, waited for: whether it wrote into the record files; none when it did not run.
std::optional<bool> awaitPass(const std::function<void(PassDone)>& start)
{
    // Two layers: the outer one says whether the callback has come, the inner one is what it said.
    // A pass that did not run answers with an empty inner value, which still ends the wait. After
    // a timeout the outer one is empty too, and the caller gets none along with a failed
    // expectation.
    std::optional<std::optional<bool>> answer;
    start([&answer](std::optional<bool> changed) { answer = changed; });
    EXPECT_TRUE(QTest::qWaitFor([&answer] { return answer.has_value(); }, AccountDevice::waitMilliseconds));
    return answer.value_or(std::nullopt);
}

// The first computer: its record files and its sync pass, without a window.
struct FirstComputer {
    // The clock is captured by reference and the pass reads it later, so it must outlive this
    // object.
    FirstComputer(VeltraneTest::AccountTestServer& server, const std::filesystem::path& folder, SharedClock& clock)
        : events(false, folder), reminders(false, folder), device(server, folder, "first"),
          pass({&device.service(), &events, &reminders, nullptr, [&clock] { return clock(); }})
    {
    }

    std::optional<bool> sync()
    {
        return awaitPass([this](PassDone done) { pass.run(std::move(done)); });
    }

    // The pass is built from the addresses of the stores and of the device's service, so it stays
    // the last member: it is then constructed after them and destroyed before them.
    Veltrane::EventStore events;
    Veltrane::ReminderStore reminders;
    AccountDevice device;
    Veltrane::AccountSyncPass pass;
};

// Finds a record by its id and gives null when there is none, which the tests use to show a
// deletion. The pointer leads into the list passed in, so copy the record before editing it or
// before anything changes that list.
template <class Record>
const Record* withID(const std::vector<Record>& records, const QUuid& id)
{
    const auto found = std::ranges::find_if(records, [&](const Record& record) { return record.id == id; });
    return found == records.end() ? nullptr : &*found;
}

// Builds a one-day event in September 2027 from minute 1080 (18:00) to minute 1200 (20:00). Each
// call makes a new id, so a test keeps the returned item to find the same record on both
// computers. The notes are left unset, which lets the first computer's notes show up as a change.
EventItem eventNamed(const std::string& title, int day)
{
    EventItem event;
    event.id = QUuid::createUuid();
    event.title = title;
    event.start = event.end = VeltraneUI::CivilDate{2027, 9, day};
    event.startMinutes = 18 * 60;
    event.endMinutes = 20 * 60;
    event.timeZoneID = "Asia/Taipei";
    return event;
}

// The month is fixed, so rules differ by title, day and their new id. The advance notice keeps its
// default until a test sets it.
ReminderRule reminderNamed(const std::string& title, std::int64_t lunarDay)
{
    ReminderRule rule;
    rule.id = QUuid::createUuid();
    rule.title = title;
    rule.lunarMonth = 8;
    rule.lunarDay = lunarDay;
    return rule;
}

// Two computers on one account against the loopback account server. The user edits on the second,
// the whole app in its window; the first changes the same records through its own files meanwhile.
class EditorSyncScenario : public ::testing::Test {
protected:
    // The order follows what each step needs: the server runs before its address is handed out,
    // the account hookup exists before the services that call it, and the window exists before the
    // hookup is attached to its root controller. A failed assertion here skips the test body, but
    // TearDown still runs, and resetting pointers that were never filled does nothing.
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        server.start();
        server.addAccount(syncEmail, syncPassword);
        first = std::make_unique<FirstComputer>(server, std::filesystem::path(m_folder.path().toStdString()), clock);
        ASSERT_EQ(first->device.login(syncEmail, syncPassword), std::nullopt);

        // The shadow file lies in the same temporary folder as the first computer's files, so it
        // has a name of its own, and the device key differs from the first computer's.
        account = std::make_unique<Veltrane::AccountHookup>(Veltrane::AccountHookup::Setup{
            .baseURL = server.baseURL(), .transport = &m_transport, .tokens = &m_tokens,
            .shadowFile = std::filesystem::path(m_folder.path().toStdString()) / "second-shadow.json",
            .deviceKey = "second"});
        // The hookup is looked up when a sync is asked for, not when this is built, so it must
        // stay alive as long as the services can be called.
        services = std::make_unique<Veltrane::AppServices>(Veltrane::AppServices::Parts{
            .syncAccount = [this](auto done) { account->syncAccount(std::move(done)); }});
        second = std::make_unique<ScenarioWindow>(ScenarioSetup{
            .clock = [this] { return clock(); }, .services = services.get(), .timers = m_timers.factory()});
        // The callback ignores its arguments and never calls the function it is given, so whatever
        // is asked through it gets no answer.
        account->attach(root(), [](int, std::function<void(bool)>) {});
        ASSERT_EQ(signInSecond(), std::nullopt);
        root().settings().setCloudSyncEnabled(true);
    }

    // Takes the second computer down from the outside in: the window points to the services, and
    // the services call the hookup. This cannot be left to the members' destructors. The
    // transport, the tokens and the timers are declared last and so destroyed first, while the
    // hookup and the window were given pointers or factories from them.
    void TearDown() override
    {
        second.reset();
        services.reset();
        account.reset();
    }

    std::optional<VeltraneUI::AccountService::Failure> signInSecond()
    {
        // An empty failure means success, so it cannot also mean "no answer yet"; the flag tells
        // the two apart.
        bool answered = false;
        std::optional<VeltraneUI::AccountService::Failure> failure;
        account->service().login(syncEmail, syncPassword, "", "en", [&](std::optional<VeltraneUI::AccountService::Failure> result) {
            failure = result;
            answered = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&answered] { return answered; }, AccountDevice::waitMilliseconds));
        return failure;
    }

    // The second computer's sync pass, as its timer would start it.
    std::optional<bool> syncSecond()
    {
        return awaitPass([this](PassDone done) { account->syncAccount(std::move(done)); });
    }

    // The records made on the first computer, on both.
    void shareFromFirst(const std::vector<EventItem>& events, const std::vector<ReminderRule>& rules)
    {
        for (const EventItem& event : events)
            ASSERT_TRUE(first->events.save(event, clock()));
        for (const ReminderRule& rule : rules)
            ASSERT_TRUE(first->reminders.save(rule, clock()));
        // False, because this pass sends the new records and writes nothing into the first
        // computer's own files. The second then answers true, as it receives them. The sizes match
        // exactly only if the second computer held no records before, so call this once, at the
        // start of a test.
        ASSERT_EQ(first->sync(), false);
        ASSERT_EQ(syncSecond(), true);
        ASSERT_EQ(root().events().events().size(), events.size());
        ASSERT_EQ(root().reminders().rules().size(), rules.size());
    }

    Veltrane::RootController& root() const { return second->root(); }

    // The editor sheets as the second computer's window shows them.
    VeltraneUI::EventEditSheet* eventSheet() const
    {
        // A sheet that exists but is hidden counts as closed, so the tests can wait for null after
        // a save. The cast also gives null when there is no sheet at all.
        auto* sheet = qobject_cast<VeltraneUI::EventEditSheet*>(second->view().eventEditorSheet());
        return sheet != nullptr && sheet->isVisible() ? sheet : nullptr;
    }
    VeltraneUI::ReminderEditSheet* reminderSheet() const
    {
        auto* sheet = qobject_cast<VeltraneUI::ReminderEditSheet*>(second->view().reminderEditorSheet());
        return sheet != nullptr && sheet->isVisible() ? sheet : nullptr;
    }

    static void typeAtEnd(QLineEdit* field, const QString& typed)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        // Moves the cursor to the end without selecting, so the typed text is appended and does
        // not replace a selection. Key clicks go through the field's input handling, which setText
        // would bypass.
        field->end(false);
        QTest::keyClicks(field, typed);
    }

    // Opens the event's editor from its page, as the user does, and adds `typed` to its title.
    VeltraneUI::EventEditSheet& editEventTitle(const QUuid& id, const QString& typed)
    {
        // Tab and path are set in one change, so the window goes straight to the event's page.
        root().change([&](Veltrane::RootState& s) {
            s.tab = Veltrane::RootTab::schedule;
            s.paths[Veltrane::RootTab::schedule] = {Veltrane::Push::eventDetail(id, std::nullopt)};
        });
        QPushButton* edit = nullptr;
        // The button is looked up again on each try, as the page may not be built yet. EXPECT is
        // used here because ASSERT works only in functions that return void.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                edit = second->window->findChild<QPushButton*>("editEvent");
                return edit != nullptr && edit->isVisible();
            },
            AccountDevice::waitMilliseconds));
        edit->click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return eventSheet() != nullptr; }, AccountDevice::waitMilliseconds));
        VeltraneUI::EventEditSheet& sheet = *eventSheet();
        typeAtEnd(sheet.findChild<QLineEdit*>("title"), typed);
        return sheet;
    }

    // Opens the reminder's editor, as its row in the reminders page does, and adds `typed` to its title.
    VeltraneUI::ReminderEditSheet& editReminderTitle(const QUuid& id, const QString& typed)
    {
        // No page has to be opened first, unlike for an event: the controller opens the editor
        // itself.
        root().openAgendaReminder(id);
        EXPECT_TRUE(QTest::qWaitFor([this] { return reminderSheet() != nullptr; }, AccountDevice::waitMilliseconds));
        VeltraneUI::ReminderEditSheet& sheet = *reminderSheet();
        typeAtEnd(sheet.findChild<QLineEdit*>("title"), typed);
        return sheet;
    }

    // The clock and the server come before the computers that refer to them, so they are destroyed
    // after them.
    SharedClock clock;
    VeltraneTest::AccountTestServer server;
    std::unique_ptr<FirstComputer> first;
    std::unique_ptr<Veltrane::AccountHookup> account;
    std::unique_ptr<Veltrane::AppServices> services;
    std::unique_ptr<ScenarioWindow> second;

private:
    QTemporaryDir m_folder;   // the first computer's
    Platform::NetworkHttpTransport m_transport;
    VeltraneUI::MemoryAccountTokenStore m_tokens;
    ShellTest::ManualTimers m_timers;
};

// The title is changed in an editor open on the second computer while the first adds notes to the
// event (and a new advance notice to the reminder) and syncs; the second syncs with its editor open,
// then saves. After both sync again, both computers hold the new title and the first one's change.
TEST_F(EditorSyncScenario, AnOpenEditorKeepsWhatSyncBrought)
{
    const EventItem dinner = eventNamed("Moon festival dinner", 15);
    const ReminderRule birthday = reminderNamed("Grandma's birthday", 11);
    shareFromFirst({dinner, eventNamed("Dentist", 20)}, {birthday, reminderNamed("Uncle's birthday", 3)});

    // The event.
    VeltraneUI::EventEditSheet& eventEditor = editEventTitle(dinner.id, QStringLiteral(" at Grandma's"));
    // A copy of the stored record, changed in one field and saved with a later time, as an edit on
    // that computer would be.
    EventItem noted = *withID(first->events.events(), dinner.id);
    noted.notes = "Bring the pomelos.";
    ASSERT_TRUE(first->events.save(noted, clock()));
    ASSERT_EQ(first->sync(), false);
    ASSERT_EQ(syncSecond(), true);
    ASSERT_EQ(withID(root().events().events(), dinner.id)->notes, noted.notes) << "the sync brought the notes";
    // The sync has updated the store but not the open sheet. The save below therefore starts from
    // a form with empty notes, and writing the whole form back would wipe out the notes that just
    // arrived.
    EXPECT_TRUE(eventEditor.findChild<QPlainTextEdit*>("notes")->toPlainText().isEmpty()) << "the editor shows what it opened on";
    eventEditor.findChild<QPushButton*>("save")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return eventSheet() == nullptr; }, AccountDevice::waitMilliseconds));

    // The reminder.
    VeltraneUI::ReminderEditSheet& reminderEditor = editReminderTitle(birthday.id, QStringLiteral(" (90)"));
    ReminderRule earlier = *withID(first->reminders.rules(), birthday.id);
    earlier.leadDays = 7;
    ASSERT_TRUE(first->reminders.save(earlier, clock()));
    ASSERT_EQ(first->sync(), false);
    ASSERT_EQ(syncSecond(), true);
    ASSERT_EQ(withID(root().reminders().rules(), birthday.id)->leadDays, 7);
    reminderEditor.findChild<QPushButton*>("save")->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return reminderSheet() == nullptr; }, AccountDevice::waitMilliseconds));

    // Must run before the first computer's pass, as it sends the two new titles. Either answer
    // will do, since the point is only that it ran; the first computer must then answer true,
    // because the titles are new to it.
    ASSERT_NE(syncSecond(), std::nullopt);
    ASSERT_EQ(first->sync(), true);
    struct Computer {
        const char* name;
        const std::vector<EventItem>& events;
        const std::vector<ReminderRule>& rules;
    };
    // Both computers go through the same checks, and the trace names the one that failed.
    for (const Computer& computer : {Computer{"first", first->events.events(), first->reminders.rules()},
                                     Computer{"second", root().events().events(), root().reminders().rules()}}) {
        SCOPED_TRACE(computer.name);
        const EventItem* event = withID(computer.events, dinner.id);
        ASSERT_NE(event, nullptr);
        // The title comes from the second computer and the notes from the first. The second
        // computer's save is the later one, so if the newest record simply won as a whole, the
        // title would pass and the notes would be lost.
        EXPECT_EQ(event->title, "Moon festival dinner at Grandma's");
        EXPECT_EQ(event->notes, std::optional<std::string>("Bring the pomelos."));
        const ReminderRule* rule = withID(computer.rules, birthday.id);
        ASSERT_NE(rule, nullptr);
        EXPECT_EQ(rule->title, "Grandma's birthday (90)");
        EXPECT_EQ(rule->leadDays, 7);
    }
}

// The first computer deletes the event (and the reminder) whose editor is open on the second. The
// second's save brings nothing back: its editor says the record is gone and keeps the typed title,
// and after both sync neither computer holds the record.
TEST_F(EditorSyncScenario, ASaveOverARecordDeletedMeanwhileBringsNothingBack)
{
    const EventItem dinner = eventNamed("Moon festival dinner", 15);
    const ReminderRule birthday = reminderNamed("Grandma's birthday", 11);
    // Three of each, so that two must be left at the end: a deletion that took too much would show
    // as well as one that failed.
    shareFromFirst({dinner, eventNamed("Dentist", 20), eventNamed("Lantern walk", 22)},
                   {birthday, reminderNamed("Uncle's birthday", 3), reminderNamed("Aunt's birthday", 5)});

    // The first computer answers false although it has just deleted something, because the removal
    // was made before the pass and the pass only sends it. The second answers true, as the pass
    // takes the record out of its files while the editor stays open.
    const auto deleteOnFirst = [this](const std::function<void()>& remove) {
        remove();
        ASSERT_EQ(first->sync(), false);
        ASSERT_EQ(syncSecond(), true);
    };
    // Waits for the alert under the sheet, reads its text while it is still up, then dismisses it
    // with its first button. The sheet has to survive that, or the user's typing would be lost
    // with it.
    const auto expectGoneNotice = [](QWidget& sheet, const QString& says) {
        QMessageBox* alert = nullptr;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                alert = sheet.findChild<QMessageBox*>("saveFailedAlert");
                return alert != nullptr && alert->isVisible();
            },
            AccountDevice::waitMilliseconds));
        EXPECT_EQ(alert->text(), says);
        alert->buttons().front()->click();
        EXPECT_TRUE(sheet.isVisible());
    };

    VeltraneUI::EventEditSheet& eventEditor = editEventTitle(dinner.id, QStringLiteral(" at Grandma's"));
    deleteOnFirst([&] { first->events.remove(dinner.id); });
    ASSERT_EQ(withID(root().events().events(), dinner.id), nullptr);
    eventEditor.findChild<QPushButton*>("save")->click();
    expectGoneNotice(eventEditor, QStringLiteral("This event no longer exists"));
    EXPECT_EQ(eventEditor.findChild<QLineEdit*>("title")->text(), QStringLiteral("Moon festival dinner at Grandma's"));
    // Still the same sheet object, not a new one opened in its place.
    EXPECT_EQ(eventSheet(), &eventEditor);
    EXPECT_EQ(withID(root().events().events(), dinner.id), nullptr);
    // Leaves the event's editor without saving, before the reminder goes through the same steps.
    root().cancelEventEditing();

    VeltraneUI::ReminderEditSheet& reminderEditor = editReminderTitle(birthday.id, QStringLiteral(" (90)"));
    deleteOnFirst([&] { first->reminders.remove(birthday.id); });
    reminderEditor.findChild<QPushButton*>("save")->click();
    expectGoneNotice(reminderEditor, QStringLiteral("This reminder no longer exists"));
    EXPECT_EQ(reminderEditor.findChild<QLineEdit*>("title")->text(), QStringLiteral("Grandma's birthday (90)"));
    EXPECT_EQ(reminderSheet(), &reminderEditor);
    root().cancelReminderEditing();

    // The second computer goes first, so that a record its save had brought back would be sent on
    // and turn up on the first computer too. Only the running of the passes is required here; the
    // checks below judge the records.
    ASSERT_NE(syncSecond(), std::nullopt);
    ASSERT_NE(first->sync(), std::nullopt);
    EXPECT_EQ(withID(root().events().events(), dinner.id), nullptr);
    EXPECT_EQ(withID(first->events.events(), dinner.id), nullptr);
    EXPECT_EQ(withID(root().reminders().rules(), birthday.id), nullptr);
    EXPECT_EQ(withID(first->reminders.rules(), birthday.id), nullptr);
    // Three less the deleted one, counted for events on the first computer and for reminders on
    // the second.
    EXPECT_EQ(first->events.events().size(), 2U);
    EXPECT_EQ(root().reminders().rules().size(), 2U);
}

} // namespace

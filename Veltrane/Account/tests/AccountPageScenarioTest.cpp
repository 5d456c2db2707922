/*
 * Drives the account page inside a whole main window with clicks and key presses, and judges the
 * outcome by visible rows, notice texts, settings and what the test server holds. The base fixture
 * builds server, account hookup, services and window in that order, and its helpers look widgets
 * up by object name on whichever page exists at that moment. Tests cut the transport off, or hold
 * or fail single requests at the server, to choose when and how an answer arrives. Answers come
 * through the event loop and are waited for, while effects of the click itself are checked right
 * after it. A derived fixture adds system calendars whose access question is refused.
 */
#include "Account/AccountHookup.h"
#include "Shell/AppServices.h"
#include "MainWindow.h"
#include "RootView/AccountPages.h"
#include "Shell/RootController.h"
#include "Stores/SettingsStore.h"

#include "../../Shell/tests/support/ManualTimers.h"
#include "support/AccountTestServer.h"

#include "RootView/RootView.h"
#include "RootView/TransferFlow.h"
#include "Stores/EventStore.h"
#include "SystemCalendar/SystemCalendarService.h"
#include "SystemCalendar/SystemCalendarWriter.h"

#include "Account/AccountService.h"
#include "Account/AccountStrings.h"
#include "Account/AccountTokenStore.h"
#include "AccountViews/AccountPage.h"
#include "DataTransfer/DataArchive.h"
#include "DataTransferViews/DataImportSheet.h"
#include "Kit/ThemedListView.h"

#include <Platform/Defaults.h>
#include <Platform/HttpTransport.h>
#include <Platform/SystemCalendarStore.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <fstream>

namespace {

using VeltraneUI::AccountPage;
using Field = AccountPage::Field;

// Milliseconds, so 20 s at most for each wait. QTest::qWaitFor returns as soon as its condition
// holds, so only a failing check costs the full time.
constexpr int pageWait = 20000;
// Shared by the tests without clashes: googletest builds a new fixture, and with it a new server,
// for each test.
const std::string pageEmail = "lin@example.com";

// The live transport, or, while `offline`, a network that answers nothing.
class SwitchedTransport final : public Platform::HttpTransport {
public:
    // The switch is read per request, so flipping it affects requests sent from then on and not
    // those already handed to the live transport.
    void send(Platform::HttpRequest request, Platform::HttpCompletion completion) override
    {
        if (offline) {
            // The failure is posted to the event loop, so the caller's completion runs after
            // send() has returned, as it would with a real network. A direct call would re-enter
            // the caller while it is still sending.
            QTimer::singleShot(0, [completion = std::move(completion)] { completion(Platform::HttpFailure::notConnected); });
            return;
        }
        m_live.send(std::move(request), std::move(completion));
    }
    bool offline = false;

private:
    Platform::NetworkHttpTransport m_live;
};

// A derived fixture can fill `calendars`, `writer` and `askCalendar` in its constructor, because
// googletest runs SetUp() after construction.
class AccountPageScenario : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body but not TearDown(), whose resets do nothing on
        // pointers that are still null.
        ASSERT_TRUE(m_folder.isValid());
        const std::filesystem::path path = m_folder.path().toStdString();
        server.start();
        // The hookup gets plain pointers to `transport` and `tokens`, which are fixture members
        // and so outlive it: TearDown() destroys the hookup before any member goes.
        account = std::make_unique<Veltrane::AccountHookup>(Veltrane::AccountHookup::Setup{
            .baseURL = server.baseURL(), .transport = &transport, .tokens = &tokens,
            .shadowFile = path / "cloud-sync-shadow.json", .deviceKey = "k"});
        // The sync callback looks `account` up when it is called, so the hookup has to exist for
        // as long as the services can start a sync.
        services = std::make_unique<Veltrane::AppServices>(Veltrane::AppServices::Parts{
            .calendars = calendars,
            .writer = writer,
            .askCalendarAccess = askCalendar,
            .syncAccount = [this](auto done) { account->syncAccount(std::move(done)); }});
        m_standard = std::make_unique<Platform::Defaults>(path / "defaults.json");
        // The result converts to true on failure, hence ASSERT_FALSE. The flag is stored before
        // the window is given these defaults.
        ASSERT_FALSE(m_standard->setBoolean(std::string(Veltrane::SettingsStore::didFinishOnboardingKey), true));
        Veltrane::RootEnvironment environment;
        environment.standardDefaults = *m_standard;
        environment.groupDefaults = Platform::Defaults(path / "group.json");
        // Region, zone and language are fixed because the tests compare English notice texts,
        // which must not depend on the computer they run on.
        environment.device = Veltrane::SettingsStore::Device{.regionCode = "US", .timeZoneID = "America/New_York",
                                                             .preferredLanguages = {"en-US"}};
        environment.recordDirectory = path / "records";
        environment.holidayCacheFile = path / "holidays.json";
        // No test in this file advances these timers, so work scheduled on them stays pending;
        // what happens comes from user actions and network answers.
        environment.timers = m_timers.factory();
        window = std::make_unique<Veltrane::MainWindow>(
            Veltrane::MainWindowSetup{.environment = std::move(environment), .services = services.get()});
        window->show();
        QApplication::processEvents();
        // The callback drops the answer function it is given, so a question put through it stays
        // unanswered.
        account->attach(window->root(), [](int, std::function<void(bool)>) {});
        Veltrane::addAccountPage(window->rootView(), account->service(), services.get());
    }

    // Takes things down in the reverse of their building: the window and its account page use the
    // services and the account service, and the services' sync callback uses the hookup.
    void TearDown() override
    {
        window.reset();
        services.reset();
        account.reset();
    }

    // More, then the settings index's account row: the page the user sees.
    AccountPage& openPage()
    {
        // Row 3 is More. When it is already current, as when a test opens the page a second time
        // after popPush(), this changes nothing and the settings index is already on screen.
        window->rootView().sidebar().setCurrentRow(3);
        QApplication::processEvents();
        QAbstractButton* entry = nullptr;
        // EXPECT_ is used because the ASSERT_ macros return without a value, which a function
        // returning a reference cannot do. The null check below covers a row that was not found in
        // time.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                // Looked up on every turn, since the row may not exist until the index has been
                // built.
                entry = window->findChild<QAbstractButton*>("row-account");
                return entry != nullptr && entry->isVisible();
            },
            pageWait));
        if (entry)
            entry->click();
        EXPECT_TRUE(QTest::qWaitFor([this] { return page() != nullptr && page()->isVisible(); }, pageWait));
        return *page();
    }

    // Searched for on each call and null while there is no page, so callers can tell a page that
    // went or was replaced from the one they held before.
    AccountPage* page() const { return window->findChild<AccountPage*>("accountPage"); }

    // The type is part of the search: find("account.syncToggle") gives null, because that widget
    // is a QCheckBox and not a QPushButton, so such a caller has to name the type. Null also when
    // no page exists.
    template <typename T = QPushButton>
    T* find(const char* name) const
    {
        AccountPage* shown = page();
        return shown ? shown->findChild<T*>(QString::fromLatin1(name)) : nullptr;
    }

    // isVisibleTo() asks whether the widget would show with its page, so a row hidden within the
    // page counts as hidden even though it exists. Without a page `found` is null and the second
    // half is not evaluated.
    bool visible(const char* name) const
    {
        const QWidget* found = find<QWidget>(name);
        return found && found->isVisibleTo(page());
    }

    // Waits for the button to be enabled as well as shown, because click() on a disabled button
    // does nothing and the test would then wait for an answer to a request that was not sent. On a
    // timeout the assertion leaves only this helper; the test itself goes on.
    void press(const char* name)
    {
        ASSERT_TRUE(QTest::qWaitFor([&] { return find(name) && find(name)->isEnabled() && visible(name); }, pageWait)) << name;
        find(name)->click();
    }

    // Replaces the field's content through key events, as a user would. Selecting and deleting
    // first matters for fields that keep their text, where keyClicks() alone would add to what is
    // there; on an empty field the Backspace changes nothing.
    static void type(QLineEdit* field, const QString& text)
    {
        ASSERT_NE(field, nullptr);
        field->setFocus();
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, text);
    }

    // Waits for the notice text of the page to contain `text`.
    bool noticeShows(const QString& text) const
    {
        // A visible label that contains the text is enough, and one left from an earlier step
        // counts too, so a step is only proved by a text that was not already showing. A text that
        // does not come costs the whole wait before false is returned.
        return QTest::qWaitFor(
            [&] {
                if (!page())
                    return false;
                for (const QLabel* label : page()->findChildren<QLabel*>("noticeText"))
                    if (label->isVisibleTo(page()) && label->text().contains(text))
                        return true;
                return false;
            },
            pageWait);
    }

    Veltrane::SettingsStore& settings() const { return window->root().settings(); }

    // An account of the server, signed in on its page with the password.
    AccountPage& signIn()
    {
        // Creates the account on the server only; the page still opens on its form, and the
        // sign-in has to go through it.
        server.addAccount(pageEmail, "lantern festival");
        AccountPage& shown = openPage();
        type(shown.field(Field::email), QString::fromStdString(pageEmail));
        type(shown.field(Field::password), QStringLiteral("lantern festival"));
        press("account.submit");
        // The e-mail row stands for the signed-in state of the page, so its appearance marks the
        // end of the sign-in.
        EXPECT_TRUE(QTest::qWaitFor([&] { return visible("row.email"); }, pageWait)) << "signed in";
        return shown;
    }

    // Signed in, backup turned on through its consent: the system-calendar row shows.
    void signInWithBackup()
    {
        AccountPage& shown = signIn();
        ASSERT_TRUE(QTest::qWaitFor([&] { return visible("account.syncToggle"); }, pageWait));
        // The click only raises the consent question; the setting goes on when its "confirm"
        // button is pressed. Both are checked without waiting, while the calendar row that follows
        // from the setting is waited for.
        find<QCheckBox>("account.syncToggle")->click();
        ASSERT_NE(shown.question(), nullptr);
        shown.question()->findChild<QPushButton*>("confirm")->click();
        ASSERT_TRUE(settings().cloudSyncEnabled());
        ASSERT_TRUE(QTest::qWaitFor([&] { return visible("account.calendarToggle"); }, pageWait));
    }

    // The system calendar the services read and write; none unless a test's fixture sets them first.
    Veltrane::SystemCalendarService* calendars = nullptr;
    // Like the calendars above, read once in SetUp() when the services are made, so setting it in
    // a test body would be too late.
    Veltrane::SystemCalendarWriter* writer = nullptr;
    std::function<bool()> askCalendar;

    VeltraneTest::AccountTestServer server;
    SwitchedTransport transport;
    VeltraneUI::MemoryAccountTokenStore tokens;
    std::unique_ptr<Veltrane::AccountHookup> account;
    std::unique_ptr<Veltrane::AppServices> services;
    std::unique_ptr<Veltrane::MainWindow> window;

private:
    // These members are declared after `window` and so would be destroyed before it. The explicit
    // resets in TearDown() are what keep the folder, the defaults and the timers alive until the
    // window is gone.
    QTemporaryDir m_folder;
    std::unique_ptr<Platform::Defaults> m_standard;
    ShellTest::ManualTimers m_timers;
};

// Register with an e-mailed code, sign out, sign in with the password, see the devices, turn backup
// on through its consent, wipe the cloud copy and delete the account with the e-mailed code, with a
// wrong code, a dead network and a server error on the way, each shown and losing nothing.
TEST_F(AccountPageScenario, FromRegistrationToDeletion)
{
    // The reference is used to the end of the test, so the page has to remain one object while it
    // changes between form and account.
    AccountPage& shown = openPage();
    press("mode.register");
    type(shown.field(Field::email), QString::fromStdString(pageEmail));
    // The network is down: the code request says so and the address stays.
    transport.offline = true;
    press("account.sendCode");
    EXPECT_TRUE(noticeShows(QStringLiteral("Can’t reach the server.")));
    EXPECT_EQ(shown.field(Field::email)->text().toStdString(), pageEmail);
    // The code field stays hidden until the server has accepted the request, so a failed request
    // leaves the form on its first step.
    EXPECT_FALSE(shown.field(Field::code)->isVisibleTo(&shown));
    transport.offline = false;
    press("account.sendCode");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.field(Field::code)->isVisibleTo(&shown); }, pageWait));
    EXPECT_TRUE(noticeShows(QStringLiteral("a code is on its way")));

    // A wrong code: refused, the code goes, the password stays.
    type(shown.field(Field::password), QStringLiteral("lantern festival"));
    type(shown.field(Field::code), QStringLiteral("000000"));
    press("account.submit");
    EXPECT_TRUE(noticeShows(QStringLiteral("That code is wrong or has expired.")));
    EXPECT_TRUE(shown.field(Field::code)->text().isEmpty());
    EXPECT_EQ(shown.field(Field::password)->text(), QStringLiteral("lantern festival"));
    // Read after the refusal and then accepted, with no new code requested in between: a wrong try
    // does not use up the pending code.
    const auto code = server.codeFor(pageEmail);
    ASSERT_TRUE(code.has_value());
    // Only the code is typed again; the second submit sends the password that stayed in the form.
    type(shown.field(Field::code), QString::fromStdString(*code));
    press("account.submit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("row.email"); }, pageWait)) << "signed in, account shown";
    EXPECT_TRUE(QTest::qWaitFor([&] { return shown.field(Field::password)->text().isEmpty(); }, pageWait))
        << "the password does not outlive the form";

    // Sign out: both settings go off, the form says so.
    settings().setWriteSystemCalendar(true);
    // The calendar setting was switched on just above so that finding it off afterwards is the
    // work of the sign-out and not its starting value.
    press("account.signOut");
    EXPECT_TRUE(noticeShows(QStringLiteral("Signed out.")));
    EXPECT_FALSE(settings().cloudSyncEnabled());
    EXPECT_FALSE(settings().writeSystemCalendar());

    // Sign in with the password: a server error first, then through.
    ASSERT_FALSE(server.pushAs(pageEmail, {{VeltraneUI::CloudSync::Kind::event, "3F2504E0-4F89-11D3-9A0C-0305E82C3301",
                                        {{"title", {VeltraneUI::CloudSync::Value::string("Moon viewing"), 1'000}}}}})
                     .empty());
    EXPECT_EQ(shown.field(Field::email)->text().toStdString(), pageEmail) << "the address survives the sign-out";
    type(shown.field(Field::password), QStringLiteral("lantern festival"));
    // Fails one login request only. The second press below, with nothing typed in between,
    // therefore reaches the real handler with the password still in the field.
    server.failNext("POST", "account/login", 503, "");
    press("account.submit");
    EXPECT_TRUE(noticeShows(QStringLiteral("The server is having trouble right now.")));
    EXPECT_EQ(shown.field(Field::password)->text(), QStringLiteral("lantern festival")) << "nothing typed is lost";
    press("account.submit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("row.email"); }, pageWait));

    // Devices: this computer, named Linux.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !page()->findChildren<QWidget*>(QRegularExpression("^device\\.")).empty(); }, pageWait));
    // One label with exactly this text is enough, wherever it is on the page: the device's name
    // and the mark for this device have to stand together.
    bool linux = false;
    for (const QLabel* label : page()->findChildren<QLabel*>())
        linux = linux || label->text() == QStringLiteral("Linux · This device");
    EXPECT_TRUE(linux);

    // Backup on, through the consent question.
    find<QCheckBox>("account.syncToggle")->click();
    // click() has returned while the question is still open, so it does not run an event loop of
    // its own; that is what lets the test go on and press its button.
    ASSERT_NE(shown.question(), nullptr);
    EXPECT_EQ(shown.question()->windowModality(), Qt::WindowModal);
    shown.question()->findChild<QPushButton*>("confirm")->click();
    EXPECT_TRUE(settings().cloudSyncEnabled());

    // Wipe the cloud copy: backup goes off, the copy is gone.
    press("account.wipeCloud");
    ASSERT_NE(shown.question(), nullptr);
    shown.question()->findChild<QPushButton*>("confirm")->click();
    // Checked before any wait: backup goes off with the confirmation itself, while the notice
    // below waits for the outcome of the deletion.
    EXPECT_FALSE(settings().cloudSyncEnabled());
    EXPECT_TRUE(noticeShows(QStringLiteral("Cloud backup deleted.")));
    // The record pushed before the second sign-in gives this check its meaning; without it an
    // account that had held nothing would pass too.
    EXPECT_TRUE(server.records(pageEmail).empty());

    // Delete the account with the e-mailed code, after a wrong one.
    press("account.sendDeleteCode");
    EXPECT_TRUE(noticeShows(QStringLiteral("We emailed a confirmation code")));
    type(shown.deleteCodeField(), QStringLiteral("111111"));
    press("account.confirmDelete");
    EXPECT_TRUE(noticeShows(QStringLiteral("That code is wrong or has expired.")));
    EXPECT_TRUE(shown.deleteCodeField()->text().isEmpty());
    // The same lookup that gave the registration code now gives the one for deletion, since that
    // was requested last.
    const auto deleteCode = server.codeFor(pageEmail);
    ASSERT_TRUE(deleteCode.has_value());
    type(shown.deleteCodeField(), QString::fromStdString(*deleteCode));
    press("account.confirmDelete");
    EXPECT_TRUE(noticeShows(QStringLiteral("Account deleted.")));
    // Asks the service as well, because the notice alone would not show that the local sign-in has
    // ended.
    EXPECT_FALSE(account->service().isSignedIn());
}

// An assistive tool's toggle action on "Cloud backup & sync" goes the way of a click: the consent
// question first, backup on once it is agreed, and off again by the same action.
TEST_F(AccountPageScenario, TheBackupSwitchAnswersAnAssistiveToggle)
{
    server.addAccount(pageEmail, "lantern festival");
    AccountPage& shown = openPage();
    type(shown.field(Field::email), QString::fromStdString(pageEmail));
    type(shown.field(Field::password), QStringLiteral("lantern festival"));
    press("account.submit");
    ASSERT_TRUE(QTest::qWaitFor([&] { return visible("row.email") && find<QCheckBox>("account.syncToggle"); }, pageWait));
    // Finds the check box anew for each toggle instead of keeping a pointer from before the
    // consent. The lambda returns nothing, which the ASSERT_ macros need.
    const auto toggle = [this] {
        QCheckBox* box = find<QCheckBox>("account.syncToggle");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->isEnabled());
        // The interface belongs to Qt's accessibility cache and is not to be deleted here.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_TRUE(accessible != nullptr && accessible->actionInterface() != nullptr);
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };
    toggle();
    ASSERT_NE(shown.question(), nullptr) << "the consent question, as a click asks it";
    // Asking must not change the setting yet; only the confirmation below does.
    EXPECT_FALSE(settings().cloudSyncEnabled());
    shown.question()->findChild<QPushButton*>("confirm")->click();
    EXPECT_TRUE(settings().cloudSyncEnabled());
    // The second toggle has to start from a checked box, or it would ask to turn backup on again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return find<QCheckBox>("account.syncToggle") && find<QCheckBox>("account.syncToggle")->isChecked(); },
                                pageWait));
    toggle();
    // No question is answered on this way: turning backup off takes the toggle alone.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !settings().cloudSyncEnabled(); }, pageWait));
}

// A sign-in that answers after the page has gone touches no widget and still signs in.
TEST_F(AccountPageScenario, AnAnswerAfterThePageWent)
{
    server.addAccount(pageEmail, "lantern festival");
    AccountPage& shown = openPage();
    type(shown.field(Field::email), QString::fromStdString(pageEmail));
    type(shown.field(Field::password), QStringLiteral("lantern festival"));
    // Set before the press, so that the login is held at the server and cannot be answered while
    // the page still exists.
    server.pause("POST", "account/login");
    press("account.submit");
    // The request must have arrived before the page is destroyed; otherwise the test would not
    // cover an answer that finds its page gone.
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.paused() == 1; }, pageWait));
    window->rootView().sidebar().setCurrentRow(0);
    window->root().popPush();
    QApplication::processEvents();
    // Destroys the page at once instead of leaving it to a deferred deletion. If popPush() has
    // already removed it, this deletes null, which does nothing. `shown` must not be used from
    // here on.
    delete page();
    server.release();
    // With no page left to look at, success is read from the service. A completion that still
    // reached for a widget would be using freed memory.
    ASSERT_TRUE(QTest::qWaitFor([&] { return account->service().isSignedIn(); }, pageWait));
}

// What the user typed, the notice and the code step of registration stay on the page while the
// online tasks, the event store and an import change things behind it: the page is never rebuilt.
TEST_F(AccountPageScenario, TheFormAndItsCodeStepOutliveChangesBehindThePage)
{
    AccountPage& shown = openPage();
    // A QPointer turns null when its object is destroyed, so a rebuilt page is noticed even if the
    // new one were placed at the same address.
    const QPointer<AccountPage> first(&shown);
    press("mode.register");
    type(shown.field(Field::email), QString::fromStdString(pageEmail));
    press("account.sendCode");
    ASSERT_TRUE(QTest::qWaitFor([&] { return shown.field(Field::code)->isVisibleTo(&shown); }, pageWait));
    ASSERT_TRUE(noticeShows(QStringLiteral("a code is on its way")));
    type(shown.field(Field::password), QStringLiteral("lantern festival"));

    QTemporaryDir folder;
    const std::filesystem::path file = std::filesystem::path(folder.path().toStdString()) / "import.json";
    VeltraneUI::EventItem imported;
    imported.id = QUuid::createUuid();
    imported.title = "Lantern festival";
    imported.start = imported.end = VeltraneUI::CivilDate{2027, 2, 20};
    // Minutes from midnight: 1080 is 18:00 and 1200 is 20:00.
    imported.startMinutes = 1080;
    imported.endMinutes = 1200;
    imported.timeZoneID = "Asia/Taipei";
    {
        const auto bytes = VeltraneUI::DataArchive::encode(
            VeltraneUI::DataArchive::exportArchive({imported}, {}, "2026-12-17T00:00:00Z", {}));
        ASSERT_TRUE(bytes.has_value());
        // The temporary stream is closed at the end of this statement, so the file is complete
        // before the import opens it.
        std::ofstream(file, std::ios::binary) << *bytes;
    }
    // Stands in for the file dialog and hands back the archive's path, so no native window opens.
    // The path is captured by value.
    window->rootView().transfer().setFileChooser({.save = {}, .open = [file](const auto&) { return std::optional(file); }});

    // processEvents() alone may leave objects passed to deleteLater() alive, and a page being
    // replaced would then still look intact, so deferred deletions are sent explicitly. Several
    // turns let work posted by one turn run in the next.
    const auto settle = [] {
        for (int turn = 0; turn < 3; ++turn) {
            QApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    };
    struct Change {
        const char* name;
        std::function<void()> make;
    };
    // The order matters: the import's check counts the event saved by the entry before it. The
    // changes also add up on one page, which is not reset between them.
    const Change changes[] = {
        {"the online tasks report a change", [&] { settings().setOnlineService(VeltraneUI::OnlineServiceChoice::off); }},
        {"an event is saved elsewhere",
         [&] {
             VeltraneUI::EventItem event = imported;
             // A fresh identifier keeps this event apart from the one in the archive, so the
             // import adds a second event and does not meet its own.
             event.id = QUuid::createUuid();
             event.title = "Dentist";
             ASSERT_TRUE(window->root().events().save(event, 1000));
         }},
        {"File > Import... > Import",
         [&] {
             QAction* import = window->menuItem(Veltrane::MenuCommands::Item::importData);
             ASSERT_NE(import, nullptr);
             import->trigger();
             QApplication::processEvents();
             VeltraneUI::DataImportSheet* sheet = window->rootView().transfer().importSheet();
             ASSERT_NE(sheet, nullptr);
             sheet->findChild<QPushButton*>("chooseFile")->click();
             // The import button is pressed only once the sheet shows its plan for the chosen
             // file.
             ASSERT_TRUE(QTest::qWaitFor([&] { return sheet->shown() == VeltraneUI::DataImportSheet::Shown::plan; }, pageWait));
             sheet->findChild<QPushButton*>("import")->click();
             ASSERT_TRUE(QTest::qWaitFor([&] { return window->rootView().transfer().importSheet() == nullptr; }, pageWait));
             // One event saved by the previous change plus one imported makes 2.
             EXPECT_EQ(window->root().events().events().size(), 2U);
         }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.make();
        settle();
        ASSERT_EQ(page(), first.data()) << "the page on screen is the one the user typed into";
        // Needed besides the comparison above: if the page had been destroyed and not replaced,
        // both sides would be null and equal.
        ASSERT_FALSE(first.isNull());
        EXPECT_TRUE(first->isVisible());
        EXPECT_EQ(first->field(Field::email)->text().toStdString(), pageEmail);
        EXPECT_EQ(first->field(Field::password)->text(), QStringLiteral("lantern festival"));
        EXPECT_TRUE(first->field(Field::code)->isVisibleTo(first)) << "still on the code step";
        EXPECT_TRUE(noticeShows(QStringLiteral("a code is on its way")));
    }
}

// The account is asked for again each time its page comes on screen, not only when it is built.
TEST_F(AccountPageScenario, TheAccountIsRefreshedEachTimeThePageComesOnScreen)
{
    AccountPage& shown = signIn();
    ASSERT_TRUE(visible("row.email"));
    const QPointer<AccountPage> first(&shown);

    // Compares with a count taken before the page was left: with 1 request so far, refreshed(2)
    // waits for the next one. Further requests do no harm, as the count may be higher.
    const auto refreshed = [this](int asked) {
        return QTest::qWaitFor([&] { return server.count("GET", "account/me") >= asked; }, pageWait);
    };
    // Another section, then More again.
    int asked = server.count("GET", "account/me");
    // Events are processed between the two row changes, so the page really leaves the screen and
    // comes back, and the two changes do not merge into none.
    window->rootView().sidebar().setCurrentRow(0);
    QApplication::processEvents();
    window->rootView().sidebar().setCurrentRow(3);
    QApplication::processEvents();
    EXPECT_TRUE(refreshed(asked + 1)) << "back in its section";
    // A page pushed over it, then Back.
    asked = server.count("GET", "account/me");
    // The count was taken again just above, so the refresh from the section change cannot satisfy
    // this second check.
    window->root().push(Veltrane::Push::page(Veltrane::Push::Page::calendarAccess));
    QApplication::processEvents();
    window->root().popPush();
    QApplication::processEvents();
    EXPECT_TRUE(refreshed(asked + 1)) << "back from a page over it";
    EXPECT_EQ(page(), first.data());
}

// The page comes back while the refresh of its last appearance is still under way, its account read
// before the server's changed: the page ends showing the account as the server has it now, not the
// older one in flight.
TEST_F(AccountPageScenario, APageBackDuringARefreshShowsTheAccountAsItIsNow)
{
    signIn();
    const VeltraneUI::AccountStrings strings(VeltraneUI::Language::en);
    // Finds the row on each call and compares only the start of a label, so text that follows the
    // state does not matter. A missing row counts as not showing it.
    const auto backupShows = [this](std::string_view text) {
        const QWidget* row = find<QWidget>("row.backup");
        if (row == nullptr)
            return false;
        for (const QLabel* label : row->findChildren<QLabel*>())
            if (label->text().toStdString().starts_with(text))
                return true;
        return false;
    };
    // The starting state is established first, so that the later one can only come from a newer
    // read of the account.
    ASSERT_TRUE(QTest::qWaitFor([&] { return backupShows(strings.stateActive()); }, pageWait));
    // The account is read; the devices, the refresh's last step, wait.
    server.pause("GET", "account/devices");
    window->rootView().sidebar().setCurrentRow(0);
    QApplication::processEvents();
    window->rootView().sidebar().setCurrentRow(3);
    QApplication::processEvents();
    ASSERT_TRUE(QTest::qWaitFor([&] { return server.paused() == 1; }, pageWait)) << "a refresh under way";
    // Changed while the first refresh is held: that one has already read the account as active, so
    // only a second read can bring "none".
    server.setBackupState(pageEmail, "none");
    window->root().push(Veltrane::Push::page(Veltrane::Push::Page::calendarAccess));
    QApplication::processEvents();
    window->root().popPush();
    ASSERT_TRUE(QTest::qWaitFor([this] { return page() != nullptr && page()->isVisible(); }, pageWait));
    QApplication::processEvents();   // its appearance, posted, asks for the refresh
    // Lets the held refresh finish with its older account. Had the second appearance been dropped
    // because a refresh was running, the row would stay on the active state and the wait below
    // would time out.
    server.release();
    EXPECT_TRUE(QTest::qWaitFor([&] { return backupShows(strings.stateNone()); }, pageWait)) << "the account as it is now";
}

// The same window over a folder of system calendars whose access question the user answers "Don't Allow".
class AccountPageCalendarScenario : public AccountPageScenario {
protected:
    // Done in the constructor, since the base SetUp() passes these pointers on to the services.
    AccountPageCalendarScenario()
    {
        const std::filesystem::path path = m_calendarFolder.path().toStdString();
        std::filesystem::create_directories(path / "calendars");
        const Platform::Defaults defaults(path / "calendar-defaults.json");
        // Reader and writer each own a separate store object, but both stores work on the same
        // folder and the same defaults.
        m_calendars = std::make_unique<Veltrane::SystemCalendarService>(
            defaults, std::make_unique<Platform::SystemCalendarStore>(defaults, path / "calendars"));
        m_writer = std::make_unique<Veltrane::SystemCalendarWriter>(
            defaults, std::make_unique<Platform::SystemCalendarStore>(defaults, path / "calendars"), "UTC");
        // The objects stay owned here. They are destroyed with the fixture, after TearDown() has
        // removed the services that use these pointers.
        calendars = m_calendars.get();
        writer = m_writer.get();
        askCalendar = [this] {
            ++asked;
            return false;
        };
    }

    // The page says writing needs calendar access.
    bool warnsOfAccess() const
    {
        // Looks once, without waiting, for a visible label whose whole text is the warning;
        // callers that expect it to appear wrap this in a wait.
        if (!page())
            return false;
        for (const QLabel* label : page()->findChildren<QLabel*>())
            if (label->isVisibleTo(page()) && label->text().toStdString() == VeltraneUI::AccountStrings(VeltraneUI::Language::en).calendarDenied())
                return true;
        return false;
    }

    int asked = 0;

private:
    QTemporaryDir m_calendarFolder;
    std::unique_ptr<Veltrane::SystemCalendarService> m_calendars;
    std::unique_ptr<Veltrane::SystemCalendarWriter> m_writer;
};

// "Add to system calendar", then "Don't Allow": the open page says that writing needs the access at
// once, and so does the page opened again, without the window leaving the foreground.
TEST_F(AccountPageCalendarScenario, ARefusedCalendarIsSaidAtOnceAndWhenOpenedAgain)
{
    signInWithBackup();
    ASSERT_FALSE(warnsOfAccess());
    const QPointer<AccountPage> first(page());
    find<QCheckBox>("account.calendarToggle")->click();
    // The setting goes on with the click, before the access question has been answered.
    ASSERT_TRUE(settings().writeSystemCalendar());
    ASSERT_TRUE(QTest::qWaitFor([&] { return asked == 1; }, pageWait)) << "the access question";
    EXPECT_TRUE(QTest::qWaitFor([&] { return warnsOfAccess(); }, pageWait)) << "the open page";
    EXPECT_EQ(page(), first.data());

    window->root().popPush();
    QApplication::processEvents();
    // Sends the deferred deletion so that the page is really gone; the check below then proves
    // that openPage() builds a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(page(), nullptr);
    openPage();
    // The new page has seen no question or refusal itself, so it has to learn of the missing
    // access from state kept outside the page.
    EXPECT_TRUE(QTest::qWaitFor([&] { return visible("account.calendarToggle") && warnsOfAccess(); }, pageWait))
        << "the page opened again";
    EXPECT_EQ(asked, 1) << "a refusal is not asked again";
}

} // namespace

#include "AccountViews/AccountPage.h"

#include "Account/AccountStrings.h"
#include "Kit/PageContext.h"
#include "Kit/ThemeColors.h"
#include "Kit/ThemedListView.h"
#include "testing/TestWaits.h"

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

using namespace VeltraneUI;
using Mode = AccountFormRules::Mode;
using Notice = AccountFlow::Notice;
using Area = AccountFlow::Area;
using Field = AccountPage::Field;

PresentationPolicy policyIn(Language language)
{
    PresentationPolicy::Choices choices;
    choices.language = language;
    return PresentationPolicy(choices);
}

// Counts the callbacks the page calls, by name.
struct Calls {
    std::map<std::string, int> count;
    std::vector<Mode> modes;
    std::string email, password, code, deleteCode;

    AccountPage::Callbacks callbacks()
    {
        const auto note = [this](const char* name) { return [this, name] { ++count[name]; }; };
        return {
            .emailEdited = [this](const std::string& text) { email = text; },
            .passwordEdited = [this](const std::string& text) { password = text; },
            .codeEdited = [this](const std::string& text) { code = text; },
            .deleteCodeEdited = [this](const std::string& text) { deleteCode = text; },
            .showPassword = [this](bool) { ++count["showPassword"]; },
            .selectMode = [this](Mode mode) { modes.push_back(mode); },
            .primary = note("primary"),
            .resendCode = note("resendCode"),
            .syncOff = note("syncOff"),
            .consentAgreed = note("consentAgreed"),
            .syncNow = note("syncNow"),
            .writeCalendar = [this](bool) { ++count["writeCalendar"]; },
            .openCalendarAccess = note("openCalendarAccess"),
            .signOut = note("signOut"),
            .wipeConfirmed = note("wipeConfirmed"),
            .sendDeleteCode = note("sendDeleteCode"),
            .resendDeleteCode = note("resendDeleteCode"),
            .cancelDelete = note("cancelDelete"),
            .confirmDelete = note("confirmDelete"),
            .signOutDevice = [this](std::int64_t) { ++count["signOutDevice"]; },
            .retryRefresh = note("retryRefresh"),
        };
    }
};

template <typename T = QWidget>
T* child(const QWidget& page, const QString& name)
{
    return page.findChild<T*>(name);
}

bool shown(const QWidget& page, const QString& name)
{
    const QWidget* found = child(page, name);
    return found && found->isVisibleTo(&page);
}

AccountWire::Account sampleAccount(const std::string& state = "active")
{
    return {.email = "mei@example.com",
            .backupUntil = "2027-03-01T00:00:00.250Z",
            .backupState = state,
            .graceUntil = "2027-06-01T00:00:00Z",
            .storageBytes = 1'234'567,
            .itemCount = 42,
            .lastSyncAt = "2026-12-16T08:15:00Z"};
}

AccountPageState signedInState(const std::string& backup = "active")
{
    AccountPageState state;
    state.signedIn = true;
    state.account = sampleAccount(backup);
    state.devices = {{.id = 1, .name = "framework-13", .platform = "linux", .current = true,
                      .createdAt = "2026-11-02T09:00:00Z", .lastSeenAt = "2026-12-16T08:00:00Z"},
                     {.id = 2, .name = "Mei’s phone", .platform = "ios", .current = false,
                      .createdAt = std::nullopt, .lastSeenAt = "2026-10-20T11:30:00.5Z"},
                     {.id = 3, .name = "", .platform = "web", .current = false,
                      .createdAt = "not a date at all", .lastSeenAt = "2026-10-20T11:30:00Z"}};
    state.overridden = {"event 3F2504E0 · title", "reminder 9A1B2C3D · leadDays"};
    state.syncEnabled = true;
    state.writeCalendar = true;
    state.calendarDenied = true;
    return state;
}

struct FormCase {
    const char* name;
    Mode mode;
    std::set<Mode> sent;
    bool password, code, resend, back, modeControl, footer;
    const char* primary;
};

TEST(AccountPage, SignedOutFormPerMode)
{
    PageContext context(policyIn(Language::en));
    const FormCase cases[] = {
        {"login", Mode::login, {}, true, false, false, false, true, true, "account.submit"},
        {"login with code", Mode::login, {Mode::login}, true, true, true, false, true, true, "account.submit"},
        {"register", Mode::registration, {}, true, false, false, false, true, true, "account.sendCode"},
        {"register with code", Mode::registration, {Mode::registration}, true, true, true, false, true, true,
         "account.submit"},
        {"reset", Mode::reset, {}, false, false, false, true, false, false, "account.sendCode"},
        {"reset with code", Mode::reset, {Mode::reset}, true, true, true, true, false, false, "account.submit"},
    };
    for (const FormCase& c : cases) {
        Calls calls;
        AccountPage page(context, calls.callbacks());
        AccountPageState state;
        state.flow.mode = c.mode;
        state.flow.codeSentModes = c.sent;
        page.setState(state);
        EXPECT_EQ(page.field(Field::password)->isVisibleTo(&page), c.password) << c.name;
        EXPECT_EQ(page.field(Field::code)->isVisibleTo(&page), c.code) << c.name;
        EXPECT_EQ(shown(page, "account.resendCode"), c.resend) << c.name;
        EXPECT_EQ(shown(page, "account.backToSignIn"), c.back) << c.name;
        EXPECT_EQ(shown(page, "modeControl"), c.modeControl) << c.name;
        EXPECT_EQ(shown(page, "signedOutNote"), c.footer) << c.name;
        EXPECT_EQ(shown(page, "account.forgotPassword"), c.mode == Mode::login) << c.name;
        EXPECT_TRUE(shown(page, c.primary)) << c.name;
        EXPECT_EQ(shown(page, "subtitle"), c.sent.empty()) << c.name << ": a sent code makes the header compact";
    }
}

TEST(AccountPage, SecretFieldsAndCodeDigits)
{
    PageContext context(policyIn(Language::ja));
    Calls calls;
    AccountPage page(context, calls.callbacks());
    AccountPageState state;
    state.flow.codeSentModes = {Mode::login};
    page.setState(state);
    QLineEdit* password = page.field(Field::password);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    EXPECT_TRUE(password->inputMethodHints() & Qt::ImhSensitiveData);
    EXPECT_TRUE(password->inputMethodHints() & Qt::ImhNoPredictiveText);
    QLineEdit* code = page.field(Field::code);
    EXPECT_TRUE(code->inputMethodHints() & Qt::ImhDigitsOnly);
    // Typed full-width, with a dash: the field keeps the digits alone.
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("１２３-4５6 7"));
    QApplication::sendEvent(code, &typed);
    EXPECT_EQ(code->text(), QStringLiteral("123456"));
    EXPECT_EQ(calls.code, "123456");
    state.flow.showPassword = true;
    page.setState(state);
    EXPECT_EQ(password->echoMode(), QLineEdit::Normal);
}

TEST(AccountPage, ReturnShowsTheProblemAndSendsNothing)
{
    PageContext context(policyIn(Language::en));
    Calls calls;
    AccountPage page(context, calls.callbacks());
    page.resize(700, 700);
    page.show();
    AccountPageState state;
    state.flow.email = "someone";
    state.flow.password = "x";
    page.setState(state);
    EXPECT_FALSE(child<QPushButton>(page, "account.submit")->isEnabled());
    page.advance(Field::email);   // moves on even when the address is wrong, without a hint
    EXPECT_TRUE(child<QLabel>(page, "hint.0")->text().isEmpty());
    page.advance(Field::password);
    EXPECT_EQ(child<QLabel>(page, "hint.0")->text(), QStringLiteral("That email address doesn’t look right."));
    EXPECT_EQ(calls.count["primary"], 0);
    EXPECT_EQ(child<QPushButton>(page, "account.submit")->accessibleDescription(),
              QStringLiteral("That email address doesn’t look right."));
    state.flow.email = "someone@example.com";
    page.setState(state, true);
    EXPECT_TRUE(child<QPushButton>(page, "account.submit")->isEnabled());
    page.advance(Field::password);
    EXPECT_EQ(calls.count["primary"], 1);

    // A new password shows its length hint; a short one only how many characters are missing.
    state.flow.mode = Mode::registration;
    state.flow.codeSentModes = {Mode::registration};
    state.flow.password = "a";
    page.setState(state);
    EXPECT_EQ(child<QLabel>(page, "hint.1")->text(), QStringLiteral("At least 10 characters. A short sentence works well."));
    page.advance(Field::code);
    EXPECT_EQ(child<QLabel>(page, "hint.1")->text(), QStringLiteral("Password needs 9 more characters (at least 10)."));
}

TEST(AccountPage, NoticesAndSpinnerOfTheRunningAction)
{
    PageContext context(policyIn(Language::en));
    Calls calls;
    AccountPage page(context, calls.callbacks());
    AccountPageState state;
    state.flow.notices[Area::form] = Notice::failed(AccountService::Failure::of(AccountService::Failure::Case::network));
    page.setState(state);
    EXPECT_EQ(child<QLabel>(page, "noticeText")->text(),
              QStringLiteral("Can’t reach the server. Check your connection and try again."));
    state.flow.notices.clear();
    state.flow.running = AccountFlow::Action::of(AccountFlow::Action::Case::submit);
    page.setState(state);
    EXPECT_NE(child<QPushButton>(page, "account.submit")->findChild<QWidget*>("spinner"), nullptr);
    EXPECT_FALSE(child<QPushButton>(page, "mode.register")->isEnabled());
    EXPECT_FALSE(child<QPushButton>(page, "account.forgotPassword")->isEnabled());
}

// The colour of a picture's text: the one that stands out most from the colour most of it is painted
// in; returns the contrast of the two.
double textContrast(const QImage& picture)
{
    std::map<QRgb, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            ++counts[picture.pixel(x, y) | 0xFF000000U];
    const QColor face(std::ranges::max_element(counts, {}, [](const auto& entry) { return entry.second; })->first);
    double most = 1.0;
    for (const auto& [rgb, count] : counts)
        most = std::max(most, ThemeColors::contrast(QColor(rgb), face));
    return most;
}

// A primary button that is off ("Sign in", "Email me a code" before the form is filled in) stays
// readable in either look, and the fields' placeholders stand at 4.5:1 on the fields.
TEST(AccountPage, TextsThatAreOffStayReadable)
{
    for (const Language language : {Language::en, Language::zhHant})
        for (const Appearance look : {Appearance::light, Appearance::dark})
            for (const auto& [mode, primary] : {std::pair{Mode::login, "account.submit"}, std::pair{Mode::registration, "account.sendCode"}}) {
                SCOPED_TRACE(std::string(rawValue(language)) + (look == Appearance::dark ? " dark " : " light ") + primary);
                PageContext context(policyIn(language));
                context.setAppearanceChoice(look);
                Calls calls;
                AccountPage page(context, calls.callbacks());
                page.resize(700, 700);
                page.show();
                AccountPageState state;
                state.flow.mode = mode;
                page.setState(state);
                auto* button = child<QPushButton>(page, primary);
                ASSERT_NE(button, nullptr);
                ASSERT_FALSE(button->isEnabled());
                EXPECT_GE(textContrast(button->grab().toImage()), 4.5);
                const QPalette field = page.field(Field::email)->palette();
                EXPECT_EQ(field.color(QPalette::PlaceholderText).alpha(), 255);
                EXPECT_GE(ThemeColors::contrast(field.color(QPalette::PlaceholderText), field.color(QPalette::Base)), 4.5);
            }
}

// The sign-in and create-account control is text like the rest: at the largest text size it is larger.
TEST(AccountPage, ModeControlFollowsTheTextSize)
{
    std::map<AppPreferences::TextSize, int> sizes;
    for (const AppPreferences::TextSize size : {AppPreferences::TextSize::standard, AppPreferences::TextSize::extraLarge}) {
        PageContext context(policyIn(Language::en));
        context.setTextSize(size);
        Calls calls;
        AccountPage page(context, calls.callbacks());
        page.setState(AccountPageState{});
        for (const char* name : {"mode.login", "mode.register"})
            EXPECT_EQ(QFontInfo(child<QPushButton>(page, name)->font()).pixelSize(),
                      QFontInfo(context.font(DesignTokens::TypeRole::body)).pixelSize()) << name;
        sizes[size] = QFontInfo(child<QPushButton>(page, "mode.login")->font()).pixelSize();
    }
    EXPECT_GT(sizes[AppPreferences::TextSize::extraLarge], sizes[AppPreferences::TextSize::standard]);
}

TEST(AccountPage, SignedInSections)
{
    PageContext context(policyIn(Language::en));
    Calls calls;
    AccountPage page(context, calls.callbacks());
    page.setState(signedInState());
    ASSERT_NE(page.signedInList(), nullptr);
    const auto value = [&](const char* row) {
        const QWidget* holder = child(page, row);
        return holder ? holder->findChild<QLabel*>("value")->text() : QString();
    };
    EXPECT_EQ(value("row.email"), QStringLiteral("mei@example.com"));
    EXPECT_TRUE(value("row.backup").startsWith(QStringLiteral("Active · until ")));
    EXPECT_EQ(value("row.storage"), QStringLiteral("1.2 MB · 42 items"));
    EXPECT_NE(child(page, "device.1")->findChildren<QLabel*>().front()->text().indexOf(QStringLiteral("Linux · This device")),
              -1);
    EXPECT_EQ(child(page, "device.3")->findChildren<QLabel*>().back()->text(), QStringLiteral("Signed in not a date"));
    EXPECT_EQ(child(page, "account.signOutDevice.1"), nullptr);
    EXPECT_TRUE(shown(page, "account.signOutDevice.2"));
    EXPECT_TRUE(shown(page, "account.wipeCloud"));
    EXPECT_TRUE(shown(page, "account.openCalendarAccess"));
    EXPECT_TRUE(shown(page, "syncLog"));

    // No backup: the switch cannot be turned on, but one left on can be turned off.
    AccountPageState none = signedInState("none");
    page.setState(none);
    auto* toggle = child<QCheckBox>(page, "account.syncToggle");
    EXPECT_TRUE(toggle->isEnabled());
    EXPECT_FALSE(shown(page, "account.syncNow"));
    EXPECT_FALSE(shown(page, "account.calendarToggle"));
    toggle->click();
    EXPECT_EQ(calls.count["syncOff"], 1);
    none.syncEnabled = false;
    page.setState(none);
    EXPECT_FALSE(child<QCheckBox>(page, "account.syncToggle")->isEnabled());

    // Loading: only the spinner row, data and deletion.
    AccountPageState loading;
    loading.signedIn = true;
    page.setState(loading);
    EXPECT_TRUE(shown(page, "loading"));
    EXPECT_FALSE(shown(page, "account.wipeCloud"));
    EXPECT_TRUE(shown(page, "account.signOut"));
}

// The page is titled signed out and in, and an "&" in a switch's text is drawn, not taken as a
// shortcut mark.
TEST(AccountPage, TitledAndAmpersandsShown)
{
    PageContext context(policyIn(Language::en));
    Calls calls;
    AccountPage page(context, calls.callbacks());
    const auto title = [&page] {
        const auto* label = child<QLabel>(page, "pageTitle");
        return label && label->isVisibleTo(&page) ? label->text() : QString();
    };
    EXPECT_EQ(title(), QStringLiteral("Account & cloud backup"));
    page.setState(signedInState());
    EXPECT_EQ(title(), QStringLiteral("Account & cloud backup"));
    auto* toggle = child<QCheckBox>(page, "account.syncToggle");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->text(), QStringLiteral("Cloud backup && sync"));
    context.setPolicy(policyIn(Language::ja));
    EXPECT_EQ(title(), QStringLiteral("アカウントとクラウドバックアップ"));
}

TEST(AccountPage, QuestionsDefaultToCancel)
{
    PageContext context(policyIn(Language::en));
    Calls calls;
    QWidget window;
    auto* page = new AccountPage(context, calls.callbacks(), &window);
    window.resize(800, 700);
    window.show();
    AccountPageState state = signedInState();
    state.syncEnabled = false;
    page->setState(state);
    child<QCheckBox>(*page, "account.syncToggle")->click();
    QMessageBox* consent = page->question();
    ASSERT_NE(consent, nullptr);
    EXPECT_EQ(consent->windowModality(), Qt::WindowModal);
    EXPECT_EQ(consent->defaultButton()->objectName(), QStringLiteral("cancel"));
    EXPECT_EQ(consent->escapeButton()->objectName(), QStringLiteral("cancel"));
    QTest::keyClick(consent, Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return page->question() == nullptr || !page->question()->isVisible(); }, VeltraneTesting::answerLimitMs));
    EXPECT_EQ(calls.count["consentAgreed"], 0) << "Return cancels";
    EXPECT_FALSE(child<QCheckBox>(*page, "account.syncToggle")->isChecked());

    child<QCheckBox>(*page, "account.syncToggle")->click();
    ASSERT_NE(page->question(), nullptr);
    page->question()->findChild<QPushButton*>("confirm")->click();
    EXPECT_EQ(calls.count["consentAgreed"], 1);

    child<QPushButton>(*page, "account.wipeCloud")->click();
    ASSERT_NE(page->question(), nullptr);
    EXPECT_EQ(page->question()->defaultButton()->objectName(), QStringLiteral("cancel"));
    QTest::keyClick(page->question(), Qt::Key_Escape);
    EXPECT_EQ(calls.count["wipeConfirmed"], 0);
    child<QPushButton>(*page, "account.wipeCloud")->click();
    page->question()->findChild<QPushButton*>("confirm")->click();
    EXPECT_EQ(calls.count["wipeConfirmed"], 1);
}

// An assistive tool's toggle action on the page's switches goes the way a click goes: backup on asks
// for consent first, backup off and the calendar switch call their callbacks.
TEST(AccountPage, AssistiveToggleActsAsAClick)
{
    PageContext context(policyIn(Language::en));
    Calls calls;
    QWidget window;
    auto* page = new AccountPage(context, calls.callbacks(), &window);
    window.resize(800, 700);
    window.show();
    const auto toggle = [&](const char* name) {
        auto* box = child<QCheckBox>(*page, QString::fromLatin1(name));
        ASSERT_NE(box, nullptr) << name;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
        ASSERT_NE(accessible, nullptr) << name;
        ASSERT_NE(accessible->actionInterface(), nullptr) << name;
        ASSERT_TRUE(accessible->actionInterface()->actionNames().contains(QAccessibleActionInterface::toggleAction())) << name;
        accessible->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    };

    AccountPageState off = signedInState();
    off.syncEnabled = false;
    page->setState(off);
    toggle("account.syncToggle");
    ASSERT_NE(page->question(), nullptr) << "the consent question comes first";
    EXPECT_FALSE(child<QCheckBox>(*page, "account.syncToggle")->isChecked()) << "on only once the consent is given";
    page->question()->findChild<QPushButton*>("confirm")->click();
    EXPECT_EQ(calls.count["consentAgreed"], 1);

    page->setState(signedInState());
    toggle("account.syncToggle");
    EXPECT_EQ(calls.count["syncOff"], 1);
    page->setState(signedInState());
    toggle("account.calendarToggle");
    EXPECT_EQ(calls.count["writeCalendar"], 1);
}

TEST(AccountPage, DeletionCodeBlock)
{
    PageContext context(policyIn(Language::en));
    Calls calls;
    AccountPage page(context, calls.callbacks());
    AccountPageState state = signedInState();
    state.flow.deleteCodeSent = true;
    page.setState(state);
    auto* confirm = child<QPushButton>(page, "account.confirmDelete");
    EXPECT_FALSE(confirm->isEnabled());
    EXPECT_EQ(confirm->accessibleDescription(), QStringLiteral("Enter the 6-digit code from the email."));
    EXPECT_FALSE(shown(page, "deleteHint"));
    state.flow.deleteCode = "1234";
    page.setState(state, true);
    EXPECT_EQ(child<QLabel>(page, "deleteHint")->text(), QStringLiteral("The code has 6 digits (you have 4)."));
    state.flow.deleteCode = "123456";
    page.setState(state, true);
    EXPECT_TRUE(confirm->isEnabled());
    confirm->click();
    EXPECT_EQ(calls.count["confirmDelete"], 1);
    state.flow.running = AccountFlow::Action::of(AccountFlow::Action::Case::resendDeleteCode);
    page.setState(state);
    EXPECT_NE(child<QPushButton>(page, "account.resendDeleteCode")->findChild<QWidget*>("spinner"), nullptr);
    EXPECT_EQ(child<QPushButton>(page, "account.confirmDelete")->findChild<QWidget*>("spinner"), nullptr);
    EXPECT_FALSE(child<QPushButton>(page, "account.cancelDelete")->isEnabled());
}

// The signed-out form in its three modes and the signed-in page, in three languages, light and dark,
// at the page's size in the smallest window and in a large one, into build/test-output/.
TEST(AccountPagePictures, FormsAndSignedIn)
{
    struct Shot {
        const char* name;
        AccountPageState state;
    };
    AccountPageState login;
    login.flow.email = "mei@example.com";
    login.flow.notices[Area::form] = Notice::of(Notice::Case::signedOut);
    AccountPageState registering;
    registering.flow.mode = Mode::registration;
    registering.flow.email = "mei@example.com";
    registering.flow.password = "short";
    registering.flow.codeSentModes = {Mode::registration};
    registering.flow.notices[Area::form] = Notice::codeSent(AccountFlow::CodePurpose::registration, false);
    AccountPageState reset;
    reset.flow.mode = Mode::reset;
    AccountPageState signedIn = signedInState();
    signedIn.flow.notices[Area::devices] = Notice::of(Notice::Case::deviceSignedOut);
    const Shot shots[] = {{"login", login}, {"register", registering}, {"reset", reset}, {"signedIn", signedIn}};
    for (const Language language : {Language::zhHant, Language::ja, Language::en}) {
        for (const Appearance appearance : {Appearance::light, Appearance::dark}) {
            PageContext context(policyIn(language));
            context.setAppearanceChoice(appearance);
            for (const QSize size : {QSize(690, 600), QSize(950, 780)}) {
                for (const Shot& shot : shots) {
                    Calls calls;
                    AccountPage page(context, calls.callbacks());
                    page.resize(size);
                    page.show();
                    page.setState(shot.state);
                    if (shot.state.flow.mode == Mode::registration)
                        page.advance(Field::code);
                    QApplication::processEvents();
                    const QString file = QStringLiteral(VELTRANE_TEST_OUTPUT_DIR "/AccountPage-%1-%2-%3-%4.png")
                                             .arg(QString::fromLatin1(shot.name), QString::fromUtf8(rawValue(language)),
                                                  appearance == Appearance::light ? QStringLiteral("light") : QStringLiteral("dark"))
                                             .arg(size.height());
                    EXPECT_TRUE(page.grab().toImage().save(file)) << file.toStdString();
                    if (VeltraneUI::ThemedListView* list = page.signedInList()) {
                        // The devices, data and deletion sections further down.
                        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
                        QApplication::processEvents();
                        QString end = file;
                        end.replace(QStringLiteral(".png"), QStringLiteral("-end.png"));
                        EXPECT_TRUE(page.grab().toImage().save(end));
                    }
                }
            }
        }
    }
}

} // namespace

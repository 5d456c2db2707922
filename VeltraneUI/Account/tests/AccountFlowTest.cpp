#include "Account/AccountFlow.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace VeltraneUI;
using Flow = AccountFlow;
using Action = AccountFlow::Action;
using Area = AccountFlow::Area;
using Notice = AccountFlow::Notice;
using Failure = AccountService::Failure;
using FailureCase = AccountService::Failure::Case;
using Mode = AccountFormRules::Mode;
using Reason = AccountService::SignOutReason;

Failure fail(FailureCase which)
{
    return Failure::of(which);
}

// A flow in the middle of things: e-mail and password typed, codes sent for two modes, notices in
// every area, a deletion code typed.
Flow busyPage()
{
    Flow flow;
    flow.email = "someone@example.com";
    flow.password = "a long password";
    flow.code = "123";
    flow.showPassword = true;
    flow.codeSentModes = {Mode::registration, Mode::login};
    flow.deleteCode = "99";
    flow.deleteCodeSent = true;
    flow.refreshing = true;
    flow.notices = {{Area::form, Notice::of(Notice::Case::codeRequired)},
                    {Area::account, Notice::of(Notice::Case::restored)},
                    {Area::devices, Notice::of(Notice::Case::deviceSignedOut)},
                    {Area::data, Notice::of(Notice::Case::wiped)},
                    {Area::deletion, Notice::codeSent(Flow::CodePurpose::deletion, false)}};
    return flow;
}

TEST(AccountFlow, ActionsNameTheirAreas)
{
    const std::pair<Action, Area> cases[] = {
        {Action::of(Action::Case::sendCode), Area::form},
        {Action::of(Action::Case::resendCode), Area::form},
        {Action::of(Action::Case::submit), Area::form},
        {Action::signOutDevice(7), Area::devices},
        {Action::of(Action::Case::signOut), Area::data},
        {Action::of(Action::Case::wipeCloud), Area::data},
        {Action::of(Action::Case::sendDeleteCode), Area::deletion},
        {Action::of(Action::Case::resendDeleteCode), Area::deletion},
        {Action::of(Action::Case::confirmDelete), Area::deletion},
    };
    for (const auto& [action, area] : cases) {
        EXPECT_EQ(action.area(), area) << action.name();
        Flow flow = busyPage();
        ASSERT_TRUE(flow.start(action));
        EXPECT_EQ(flow.running, action);
        EXPECT_EQ(flow.notice(area), nullptr) << action.name();
        EXPECT_EQ(flow.notices.size(), 4U) << "only the action's own area is cleared";
    }
    EXPECT_NE(Action::signOutDevice(1), Action::signOutDevice(2));
    EXPECT_EQ(rawValue(Flow::CodePurpose::registration), "register");
    EXPECT_EQ(rawValue(Flow::CodePurpose::deletion), "delete");
}

TEST(AccountFlow, OneActionAtATime)
{
    Flow flow = busyPage();
    ASSERT_TRUE(flow.start(Action::of(Action::Case::submit)));
    const Flow running = flow;
    EXPECT_FALSE(flow.start(Action::of(Action::Case::wipeCloud)));
    EXPECT_FALSE(flow.start(Action::signOutDevice(3)));
    EXPECT_TRUE(flow.signOutTapped().empty());
    flow.select(Mode::registration);
    flow.cancelDelete();
    EXPECT_EQ(flow, running) << "nothing changes while an action runs";
    EXPECT_TRUE(flow.busy());
    // The refresh is tracked apart and may overlap.
    flow.refreshStarted();
    EXPECT_TRUE(flow.refreshing);
    EXPECT_EQ(flow.running, Action::of(Action::Case::submit));
}

TEST(AccountFlow, SelectChangesModeAndClearsTheForm)
{
    Flow flow = busyPage();
    flow.select(Mode::login);   // the mode already chosen
    EXPECT_EQ(flow, busyPage());
    flow.select(Mode::registration);
    EXPECT_EQ(flow.mode, Mode::registration);
    EXPECT_EQ(flow.password, "");
    EXPECT_EQ(flow.code, "");
    EXPECT_FALSE(flow.showPassword);
    EXPECT_EQ(flow.email, "someone@example.com");
    EXPECT_EQ(flow.codeSentModes, (std::set<Mode>{Mode::registration, Mode::login}));
    EXPECT_EQ(flow.notice(Area::form), nullptr);
    EXPECT_EQ(flow.notices.size(), 4U);
    EXPECT_TRUE(flow.codeVisible()) << "coming back keeps the code field of the mode";
}

struct Shown {
    Mode mode;
    std::set<Mode> sent;
    bool password, sendCode, submit, codeVisible;
};

TEST(AccountFlow, WhatTheFormShows)
{
    const Shown cases[] = {
        {Mode::login, {}, true, false, true, false},
        {Mode::login, {Mode::login}, true, false, true, true},
        {Mode::registration, {}, true, true, false, false},
        {Mode::registration, {Mode::registration}, true, false, true, true},
        {Mode::reset, {}, false, true, false, false},
        {Mode::reset, {Mode::reset}, true, false, true, true},
        {Mode::reset, {Mode::registration}, false, true, false, false},
    };
    for (const auto& c : cases) {
        Flow flow;
        flow.mode = c.mode;
        flow.codeSentModes = c.sent;
        EXPECT_EQ(flow.showsPassword(), c.password);
        EXPECT_EQ(flow.showsSendCode(), c.sendCode);
        EXPECT_EQ(flow.showsSubmit(), c.submit);
        EXPECT_EQ(flow.codeVisible(), c.codeVisible);
        EXPECT_EQ(flow.showsResend(), c.codeVisible);
    }
    Flow flow;
    flow.mode = Mode::reset;
    EXPECT_EQ(rawValue(flow.codePurpose()), "reset");
}

TEST(AccountFlow, CodeRequests)
{
    Flow flow;
    flow.email = "someone@example.com";
    flow.select(Mode::registration);
    ASSERT_TRUE(flow.start(Action::of(Action::Case::sendCode)));
    flow.codeRequested(Mode::registration, std::nullopt);
    EXPECT_FALSE(flow.busy());
    EXPECT_EQ(*flow.notice(Area::form), Notice::codeSent(Flow::CodePurpose::registration, false));
    flow.code = "12";
    ASSERT_TRUE(flow.start(Action::of(Action::Case::resendCode)));
    flow.codeRequested(Mode::registration, std::nullopt);
    EXPECT_EQ(*flow.notice(Area::form), Notice::codeSent(Flow::CodePurpose::registration, true));
    EXPECT_EQ(flow.code, "");
    flow.select(Mode::login);
    flow.select(Mode::registration);
    EXPECT_TRUE(flow.codeVisible());

    // A failure in reset mode leaves the send-code button.
    flow.select(Mode::reset);
    ASSERT_TRUE(flow.start(Action::of(Action::Case::sendCode)));
    flow.codeRequested(Mode::reset, fail(FailureCase::tooManyCodes));
    EXPECT_TRUE(flow.showsSendCode());
    EXPECT_EQ(*flow.notice(Area::form), Notice::failed(fail(FailureCase::tooManyCodes)));

    // An answer for a mode no longer shown records the code but shows nothing.
    Flow moved;
    moved.running = Action::of(Action::Case::sendCode);
    moved.codeRequested(Mode::reset, std::nullopt);
    EXPECT_TRUE(moved.codeSentModes.contains(Mode::reset));
    EXPECT_EQ(moved.notice(Area::form), nullptr);
    moved.running = Action::of(Action::Case::sendCode);
    moved.codeRequested(Mode::reset, fail(FailureCase::network));
    EXPECT_EQ(moved.notice(Area::form), nullptr);
}

struct SignInCase {
    std::optional<Failure> failure;
    bool restored;
    std::function<void(const Flow&)> check;
};

TEST(AccountFlow, SignInOutcomes)
{
    const SignInCase cases[] = {
        {std::nullopt, true,
         [](const Flow& f) {
             EXPECT_EQ(f.mode, Mode::login);
             EXPECT_EQ(f.password, "");
             EXPECT_EQ(f.code, "");
             EXPECT_TRUE(f.codeSentModes.empty());
             EXPECT_FALSE(f.deleteCodeSent);
             EXPECT_EQ(f.deleteCode, "");
             ASSERT_EQ(f.notices.size(), 1U);
             EXPECT_EQ(*f.notice(Area::account), Notice::of(Notice::Case::restored));
             EXPECT_TRUE(f.refreshing) << "the refresh is not the sign-in's";
         }},
        {std::nullopt, false, [](const Flow& f) { EXPECT_TRUE(f.notices.empty()); }},
        {fail(FailureCase::invalidCode), false,
         [](const Flow& f) {
             EXPECT_EQ(f.code, "");
             EXPECT_EQ(f.password, "a long password");
             EXPECT_EQ(*f.notice(Area::form), Notice::failed(fail(FailureCase::invalidCode)));
         }},
        {fail(FailureCase::codeRequired), false,
         [](const Flow& f) {
             EXPECT_TRUE(f.codeVisible());
             EXPECT_TRUE(f.showsResend());
             EXPECT_EQ(f.password, "a long password");
             EXPECT_EQ(f.code, "");
             EXPECT_EQ(*f.notice(Area::form), Notice::of(Notice::Case::codeRequired));
             EXPECT_EQ(f.submitMissing(), AccountFormRules::Missing::code(0));
         }},
        {fail(FailureCase::invalidCredentials), false,
         [](const Flow& f) {
             EXPECT_EQ(f.code, "123");
             EXPECT_EQ(f.password, "a long password");
             EXPECT_EQ(f.mode, Mode::login);
             EXPECT_EQ(*f.notice(Area::form), Notice::failed(fail(FailureCase::invalidCredentials)));
         }},
    };
    for (const auto& c : cases) {
        Flow flow = busyPage();
        flow.codeSentModes.clear();
        ASSERT_TRUE(flow.start(Action::of(Action::Case::submit)));
        EXPECT_TRUE(flow.signInFinished(c.failure, c.restored).empty());
        EXPECT_FALSE(flow.busy());
        EXPECT_EQ(flow.email, "someone@example.com");
        c.check(flow);
    }
}

TEST(AccountFlow, ResetOutcomes)
{
    Flow flow = busyPage();
    flow.codeSentModes = {Mode::registration, Mode::login, Mode::reset};
    flow.select(Mode::reset);
    flow.password = "new password!";
    flow.code = "654321";
    ASSERT_TRUE(flow.start(Action::of(Action::Case::submit)));
    flow.resetFinished(fail(FailureCase::invalidCode));
    EXPECT_EQ(flow.code, "");
    EXPECT_EQ(flow.password, "new password!");
    EXPECT_EQ(*flow.notice(Area::form), Notice::failed(fail(FailureCase::invalidCode)));
    ASSERT_TRUE(flow.start(Action::of(Action::Case::submit)));
    flow.resetFinished(fail(FailureCase::server));
    EXPECT_EQ(*flow.notice(Area::form), Notice::failed(fail(FailureCase::server)));
    ASSERT_TRUE(flow.start(Action::of(Action::Case::submit)));
    flow.resetFinished(std::nullopt);
    EXPECT_EQ(flow.mode, Mode::login);
    EXPECT_EQ(flow.password, "");
    EXPECT_EQ(flow.codeSentModes, std::set<Mode>{Mode::registration});
    EXPECT_EQ(*flow.notice(Area::form), Notice::of(Notice::Case::resetDone));
}

TEST(AccountFlow, AppearedAfterAnExpiredSession)
{
    const std::tuple<bool, std::optional<Reason>, bool, bool> cases[] = {
        // signed in, reason, form notice before, session-ended notice after
        {false, Reason::expired, false, true},
        {false, Reason::expired, true, false},
        {true, Reason::expired, false, false},
        {false, Reason::signedOut, false, false},
        {false, std::nullopt, false, false},
    };
    for (const auto& [signedIn, reason, before, after] : cases) {
        Flow flow;
        if (before)
            flow.notices[Area::form] = Notice::of(Notice::Case::resetDone);
        flow.appeared(signedIn, reason);
        const Notice* shown = flow.notice(Area::form);
        EXPECT_EQ(shown && *shown == Notice::of(Notice::Case::sessionEnded), after);
        if (before) {
            EXPECT_EQ(*shown, Notice::of(Notice::Case::resetDone));
        }
    }
}

TEST(AccountFlow, RefreshNotices)
{
    Flow flow;
    flow.refreshStarted();
    flow.refreshFinished(fail(FailureCase::network));
    EXPECT_FALSE(flow.refreshing);
    EXPECT_EQ(*flow.notice(Area::account), Notice::refreshFailed(fail(FailureCase::network)));
    EXPECT_TRUE(flow.notice(Area::account)->isError());
    flow.refreshFinished(std::nullopt);
    EXPECT_EQ(flow.notice(Area::account), nullptr);
    flow.refreshFinished(fail(FailureCase::unauthorized));
    EXPECT_EQ(flow.notice(Area::account), nullptr) << "the service signs out by itself";
    flow.notices[Area::account] = Notice::of(Notice::Case::restored);
    flow.refreshFinished(std::nullopt);
    EXPECT_EQ(*flow.notice(Area::account), Notice::of(Notice::Case::restored));
}

TEST(AccountFlow, DevicesAndWipe)
{
    Flow flow;
    ASSERT_TRUE(flow.start(Action::signOutDevice(4)));
    flow.deviceSignOutFinished(std::nullopt);
    EXPECT_EQ(*flow.notice(Area::devices), Notice::of(Notice::Case::deviceSignedOut));
    ASSERT_TRUE(flow.start(Action::signOutDevice(4)));
    flow.deviceSignOutFinished(fail(FailureCase::network));
    EXPECT_EQ(*flow.notice(Area::devices), Notice::failed(fail(FailureCase::network)));
    ASSERT_TRUE(flow.start(Action::of(Action::Case::wipeCloud)));
    flow.wipeFinished(fail(FailureCase::server));
    EXPECT_EQ(*flow.notice(Area::data), Notice::failed(fail(FailureCase::server)));
    ASSERT_TRUE(flow.start(Action::of(Action::Case::wipeCloud)));
    flow.wipeFinished(std::nullopt);
    EXPECT_EQ(*flow.notice(Area::data), Notice::of(Notice::Case::wiped));
    EXPECT_FALSE(flow.busy());
}

TEST(AccountFlow, SignOutTappedStopsSyncOnce)
{
    Flow flow = busyPage();
    const Flow::Effects effects = flow.signOutTapped();
    EXPECT_TRUE(effects.stopSync);
    EXPECT_EQ(flow.running, Action::of(Action::Case::signOut));
    EXPECT_EQ(flow.notice(Area::data), nullptr);
    EXPECT_TRUE(flow.signOutTapped().empty());
}

TEST(AccountFlow, DeletionStep)
{
    Flow flow;
    ASSERT_TRUE(flow.start(Action::of(Action::Case::sendDeleteCode)));
    flow.deleteCodeRequested(fail(FailureCase::mailUnavailable));
    EXPECT_FALSE(flow.deleteCodeSent);
    EXPECT_EQ(*flow.notice(Area::deletion), Notice::failed(fail(FailureCase::mailUnavailable)));
    ASSERT_TRUE(flow.start(Action::of(Action::Case::sendDeleteCode)));
    flow.deleteCodeRequested(std::nullopt);
    EXPECT_TRUE(flow.deleteCodeSent);
    EXPECT_EQ(*flow.notice(Area::deletion), Notice::codeSent(Flow::CodePurpose::deletion, false));
    flow.deleteCode = "1234";
    ASSERT_TRUE(flow.start(Action::of(Action::Case::resendDeleteCode)));
    flow.deleteCodeRequested(std::nullopt);
    EXPECT_EQ(*flow.notice(Area::deletion), Notice::codeSent(Flow::CodePurpose::deletion, true));
    EXPECT_EQ(flow.deleteCode, "");
    flow.deleteCode = "123456";
    EXPECT_EQ(flow.deleteMissing(), std::nullopt);
    ASSERT_TRUE(flow.start(Action::of(Action::Case::confirmDelete)));
    EXPECT_TRUE(flow.deleteFinished(fail(FailureCase::invalidCode)).empty());
    EXPECT_EQ(flow.deleteCode, "");
    EXPECT_TRUE(flow.deleteCodeSent);
    EXPECT_EQ(flow.deleteMissing(), AccountFormRules::Missing::code(0));
    flow.deleteCode = "123456";
    ASSERT_TRUE(flow.start(Action::of(Action::Case::confirmDelete)));
    EXPECT_TRUE(flow.deleteFinished(fail(FailureCase::network)).empty());
    EXPECT_EQ(flow.deleteCode, "123456");
    EXPECT_EQ(*flow.notice(Area::deletion), Notice::failed(fail(FailureCase::network)));
    flow.cancelDelete();
    EXPECT_FALSE(flow.deleteCodeSent);
    EXPECT_EQ(flow.deleteCode, "");
    EXPECT_EQ(flow.notice(Area::deletion), nullptr);
    ASSERT_TRUE(flow.start(Action::of(Action::Case::sendDeleteCode)));
    flow.deleteCodeRequested(std::nullopt);
    EXPECT_EQ(*flow.notice(Area::deletion), Notice::codeSent(Flow::CodePurpose::deletion, false));

    Flow deleted = busyPage();
    deleted.running = Action::of(Action::Case::confirmDelete);
    Flow signedOut = busyPage();
    EXPECT_TRUE(deleted.deleteFinished(std::nullopt).stopSync);
    EXPECT_TRUE(signedOut.signedOut(Reason::deleted).stopSync);
    EXPECT_EQ(deleted, signedOut);
    EXPECT_EQ(*deleted.notice(Area::form), Notice::of(Notice::Case::deleted));
}

TEST(AccountFlow, SignedOutResetsByReason)
{
    const std::pair<std::optional<Reason>, std::optional<Notice>> cases[] = {
        {Reason::signedOut, Notice::of(Notice::Case::signedOut)},
        {Reason::deleted, Notice::of(Notice::Case::deleted)},
        {Reason::expired, Notice::of(Notice::Case::sessionEnded)},
        {std::nullopt, std::nullopt},
    };
    for (const auto& [reason, notice] : cases) {
        Flow flow = busyPage();
        flow.running = Action::of(Action::Case::signOut);
        EXPECT_TRUE(flow.signedOut(reason).stopSync);
        Flow expected;
        expected.email = "someone@example.com";
        if (notice)
            expected.notices[Area::form] = *notice;
        EXPECT_EQ(flow, expected);
    }
}

TEST(AccountFlow, ErrorNotices)
{
    EXPECT_FALSE(Notice::of(Notice::Case::codeRequired).isError());
    EXPECT_FALSE(Notice::codeSent(Flow::CodePurpose::login, true).isError());
    EXPECT_TRUE(Notice::refreshFailed(fail(FailureCase::network)).isError());
    EXPECT_TRUE(Notice::failed(fail(FailureCase::other)).isError());
    EXPECT_NE(Notice::failed(Failure::password(AccountWire::PasswordProblem::tooLong)),
              Notice::failed(Failure::password(AccountWire::PasswordProblem::tooShort)));
}

} // namespace

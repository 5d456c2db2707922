#include "Account/AccountFlow.h"

#include <array>

namespace VeltraneUI {

namespace {

using FailureCase = AccountService::Failure::Case;

AccountFlow::CodePurpose purposeOf(AccountFormRules::Mode mode) noexcept
{
    switch (mode) {
    case AccountFormRules::Mode::login: return AccountFlow::CodePurpose::login;
    case AccountFormRules::Mode::registration: return AccountFlow::CodePurpose::registration;
    case AccountFormRules::Mode::reset: return AccountFlow::CodePurpose::reset;
    }
    return AccountFlow::CodePurpose::login;
}

bool is(const std::optional<AccountService::Failure>& failure, FailureCase which)
{
    return failure && failure->which == which;
}

} // namespace

AccountFlow::Area AccountFlow::Action::area() const noexcept
{
    switch (which) {
    case Case::sendCode:
    case Case::resendCode:
    case Case::submit: return Area::form;
    case Case::signOutDevice: return Area::devices;
    case Case::signOut:
    case Case::wipeCloud: return Area::data;
    case Case::sendDeleteCode:
    case Case::resendDeleteCode:
    case Case::confirmDelete: return Area::deletion;
    }
    return Area::form;
}

std::string_view AccountFlow::Action::name() const noexcept
{
    constexpr std::array<std::string_view, 9> names{"sendCode",  "resendCode",     "submit",
                                                    "signOutDevice", "signOut",    "wipeCloud",
                                                    "sendDeleteCode", "resendDeleteCode", "confirmDelete"};
    return names[static_cast<std::size_t>(which)];
}

std::string_view rawValue(AccountFlow::CodePurpose purpose) noexcept
{
    constexpr std::array<std::string_view, 4> words{"register", "login", "reset", "delete"};
    return words[static_cast<std::size_t>(purpose)];
}

bool AccountFlow::showsPassword() const
{
    return mode == Mode::reset ? codeSentModes.contains(Mode::reset) : true;
}

bool AccountFlow::showsSendCode() const
{
    return mode == Mode::login ? false : !codeSentModes.contains(mode);
}

bool AccountFlow::showsSubmit() const
{
    return mode == Mode::login ? true : codeSentModes.contains(mode);
}

AccountFlow::CodePurpose AccountFlow::codePurpose() const noexcept
{
    return purposeOf(mode);
}

std::optional<AccountFlow::Missing> AccountFlow::submitMissing() const
{
    return AccountFormRules::submitMissing(mode, email, password, code, codeVisible());
}

std::optional<AccountFlow::Missing> AccountFlow::sendCodeMissing() const
{
    return AccountFormRules::sendCodeMissing(email);
}

std::optional<AccountFlow::Missing> AccountFlow::deleteMissing() const
{
    return AccountFormRules::deleteMissing(deleteCode);
}

const AccountFlow::Notice* AccountFlow::notice(Area area) const
{
    const auto found = notices.find(area);
    return found == notices.end() ? nullptr : &found->second;
}

void AccountFlow::clearFormInput()
{
    password.clear();
    code.clear();
    showPassword = false;
}

void AccountFlow::freshForm()
{
    mode = Mode::login;
    clearFormInput();
    codeSentModes.clear();
    deleteCode.clear();
    deleteCodeSent = false;
    notices.clear();
}

void AccountFlow::select(Mode newMode)
{
    if (busy() || newMode == mode)
        return;
    mode = newMode;
    clearFormInput();
    notices.erase(Area::form);
}

bool AccountFlow::start(Action action)
{
    if (busy())
        return false;
    running = action;
    notices.erase(action.area());
    return true;
}

void AccountFlow::codeRequested(Mode forMode, std::optional<Failure> failure)
{
    running.reset();
    const bool again = codeSentModes.contains(forMode);
    if (!failure) {
        codeSentModes.insert(forMode);
        if (forMode == mode) {
            code.clear();
            notices[Area::form] = Notice::codeSent(purposeOf(forMode), again);
        }
    } else if (forMode == mode) {
        notices[Area::form] = Notice::failed(*failure);
    }
}

AccountFlow::Effects AccountFlow::signInFinished(std::optional<Failure> failure, bool restored)
{
    running.reset();
    if (!failure) {
        freshForm();
        if (restored)
            notices[Area::account] = Notice::of(Notice::Case::restored);
    } else if (failure->which == FailureCase::invalidCode) {
        code.clear();
        notices[Area::form] = Notice::failed(*failure);
    } else if (failure->which == FailureCase::codeRequired) {
        codeSentModes.insert(mode);
        code.clear();
        notices[Area::form] = Notice::of(Notice::Case::codeRequired);
    } else {
        notices[Area::form] = Notice::failed(*failure);
    }
    return {};
}

void AccountFlow::resetFinished(std::optional<Failure> failure)
{
    running.reset();
    if (!failure) {
        mode = Mode::login;
        clearFormInput();
        codeSentModes.erase(Mode::reset);
        codeSentModes.erase(Mode::login);
        notices[Area::form] = Notice::of(Notice::Case::resetDone);
        return;
    }
    if (failure->which == FailureCase::invalidCode)
        code.clear();
    notices[Area::form] = Notice::failed(*failure);
}

void AccountFlow::appeared(bool signedIn, std::optional<SignOutReason> lastSignOut)
{
    if (!signedIn && lastSignOut == SignOutReason::expired && !notices.contains(Area::form))
        notices[Area::form] = Notice::of(Notice::Case::sessionEnded);
}

void AccountFlow::refreshStarted()
{
    refreshing = true;
}

void AccountFlow::refreshFinished(std::optional<Failure> failure)
{
    refreshing = false;
    if (failure && failure->which != FailureCase::unauthorized) {
        notices[Area::account] = Notice::refreshFailed(*failure);
        return;
    }
    if (const Notice* shown = notice(Area::account); shown && shown->which == Notice::Case::refreshFailed)
        notices.erase(Area::account);
}

void AccountFlow::deviceSignOutFinished(std::optional<Failure> failure)
{
    running.reset();
    notices[Area::devices] = failure ? Notice::failed(*failure) : Notice::of(Notice::Case::deviceSignedOut);
}

void AccountFlow::wipeFinished(std::optional<Failure> failure)
{
    running.reset();
    notices[Area::data] = failure ? Notice::failed(*failure) : Notice::of(Notice::Case::wiped);
}

AccountFlow::Effects AccountFlow::signOutTapped()
{
    if (busy())
        return {};
    running = Action::of(Action::Case::signOut);
    notices.erase(Area::data);
    return {.stopSync = true};
}

void AccountFlow::deleteCodeRequested(std::optional<Failure> failure)
{
    running.reset();
    if (failure) {
        notices[Area::deletion] = Notice::failed(*failure);
        return;
    }
    notices[Area::deletion] = Notice::codeSent(CodePurpose::deletion, deleteCodeSent);
    deleteCodeSent = true;
    deleteCode.clear();
}

void AccountFlow::cancelDelete()
{
    if (busy())
        return;
    deleteCodeSent = false;
    deleteCode.clear();
    notices.erase(Area::deletion);
}

AccountFlow::Effects AccountFlow::deleteFinished(std::optional<Failure> failure)
{
    running.reset();
    if (!failure)
        return signedOut(SignOutReason::deleted);
    if (is(failure, FailureCase::invalidCode))
        deleteCode.clear();
    notices[Area::deletion] = Notice::failed(*failure);
    return {};
}

AccountFlow::Effects AccountFlow::signedOut(std::optional<SignOutReason> reason)
{
    running.reset();
    refreshing = false;
    freshForm();
    if (reason) {
        switch (*reason) {
        case SignOutReason::signedOut: notices[Area::form] = Notice::of(Notice::Case::signedOut); break;
        case SignOutReason::deleted: notices[Area::form] = Notice::of(Notice::Case::deleted); break;
        case SignOutReason::expired: notices[Area::form] = Notice::of(Notice::Case::sessionEnded); break;
        }
    }
    return {.stopSync = true};
}

} // namespace VeltraneUI

#pragma once

#include "Account/AccountFlow.h"
#include "Account/AccountFormRules.h"
#include "Account/AccountService.h"
#include "Foundation/Language.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace VeltraneUI {

// Every text of the account and cloud-backup page in one interface language; Hong Kong shares the
// Traditional Chinese texts. `calendarName` is also the name of the calendar the app creates in the
// system calendar store.
class AccountStrings {
public:
    explicit AccountStrings(Language language) : m_language(language) {}

    [[nodiscard]] Language language() const noexcept { return m_language; }

    [[nodiscard]] std::string_view title() const noexcept;
    [[nodiscard]] std::string_view consentTitle() const noexcept;
    [[nodiscard]] std::string_view consentAgree() const noexcept;
    [[nodiscard]] std::string_view cancel() const noexcept;
    [[nodiscard]] std::string_view consentBody() const noexcept;
    [[nodiscard]] std::string_view wipeCloud() const noexcept;
    [[nodiscard]] std::string_view wipeConfirm() const noexcept;
    [[nodiscard]] std::string_view email() const noexcept;
    [[nodiscard]] std::string_view code() const noexcept;
    [[nodiscard]] std::string_view signedOutNote() const noexcept;
    [[nodiscard]] std::string_view resetHeading() const noexcept;
    [[nodiscard]] std::string_view heading() const noexcept;
    [[nodiscard]] std::string_view resetHeadingValue() const noexcept;
    [[nodiscard]] std::string_view headingValue() const noexcept;
    [[nodiscard]] std::string_view modePicker() const noexcept;
    [[nodiscard]] std::string_view newPassword() const noexcept;
    [[nodiscard]] std::string_view password() const noexcept;
    [[nodiscard]] std::string_view passwordPrompt() const noexcept;
    [[nodiscard]] std::string_view createPasswordPrompt() const noexcept;
    [[nodiscard]] std::string_view newPasswordPrompt() const noexcept;
    [[nodiscard]] std::string_view forgotPassword() const noexcept;
    [[nodiscard]] std::string_view sendCode() const noexcept;
    [[nodiscard]] std::string_view resendCode() const noexcept;
    [[nodiscard]] std::string_view backToSignIn() const noexcept;
    [[nodiscard]] std::string_view signIn() const noexcept;
    [[nodiscard]] std::string_view createAccount() const noexcept;
    [[nodiscard]] std::string_view setPassword() const noexcept;
    [[nodiscard]] std::string_view passwordHint() const noexcept;
    [[nodiscard]] std::string_view hidePassword() const noexcept;
    [[nodiscard]] std::string_view showPassword() const noexcept;
    [[nodiscard]] std::string_view backup() const noexcept;
    [[nodiscard]] std::string_view storage() const noexcept;
    [[nodiscard]] std::string_view lastSync() const noexcept;
    [[nodiscard]] std::string_view never() const noexcept;
    [[nodiscard]] std::string_view sectionAccount() const noexcept;
    [[nodiscard]] std::string_view syncToggle() const noexcept;
    [[nodiscard]] std::string_view syncNow() const noexcept;
    [[nodiscard]] std::string_view sectionSync() const noexcept;
    [[nodiscard]] std::string_view calendarToggle() const noexcept;
    // Points to the app's own calendar access page.
    [[nodiscard]] std::string_view calendarDenied() const noexcept;
    [[nodiscard]] std::string_view openCalendarAccess() const noexcept;
    [[nodiscard]] std::string_view calendarFooter() const noexcept;
    [[nodiscard]] std::string_view overriddenTitle() const noexcept;
    [[nodiscard]] std::string_view sectionDevices() const noexcept;
    [[nodiscard]] std::string_view loading() const noexcept;
    [[nodiscard]] std::string_view signOut() const noexcept;
    [[nodiscard]] std::string_view sectionDanger() const noexcept;
    [[nodiscard]] std::string_view deleteConfirm() const noexcept;
    [[nodiscard]] std::string_view deleteSendCode() const noexcept;
    [[nodiscard]] std::string_view deleteFooter() const noexcept;
    [[nodiscard]] std::string_view deleteAccount() const noexcept;
    [[nodiscard]] std::string_view syncFooter() const noexcept;
    [[nodiscard]] std::string_view retry() const noexcept;
    [[nodiscard]] std::string_view thisDevice() const noexcept;
    [[nodiscard]] std::string_view signOutDevice() const noexcept;
    [[nodiscard]] std::string_view syncing() const noexcept;
    [[nodiscard]] std::string_view stateActive() const noexcept;
    [[nodiscard]] std::string_view stateGrace() const noexcept;
    [[nodiscard]] std::string_view stateNone() const noexcept;
    [[nodiscard]] std::string intro() const;   // three sentences
    [[nodiscard]] std::string_view modeReset() const noexcept;
    [[nodiscard]] std::string_view calendarName() const noexcept;
    [[nodiscard]] std::string_view resetDone() const noexcept;
    [[nodiscard]] std::string_view deleted() const noexcept;
    [[nodiscard]] std::string_view signedOutNotice() const noexcept;
    [[nodiscard]] std::string_view restored() const noexcept;
    [[nodiscard]] std::string_view sessionEnded() const noexcept;
    [[nodiscard]] std::string_view refreshFailed() const noexcept;
    [[nodiscard]] std::string_view deviceSignedOut() const noexcept;
    [[nodiscard]] std::string_view wiped() const noexcept;
    [[nodiscard]] std::string_view modeLogin() const noexcept { return signIn(); }
    [[nodiscard]] std::string_view modeRegister() const noexcept { return createAccount(); }

    [[nodiscard]] std::string missing(const AccountFormRules::Missing& missing) const;
    // "12 items", "12 筆": plain digits, no grouping.
    [[nodiscard]] std::string items(std::int64_t count) const;
    [[nodiscard]] std::string until(std::string_view shownDate) const;
    [[nodiscard]] std::string signedInOn(std::string_view shownDate) const;
    // The platform word compared exactly: "ios", "ipados", "macos", "android", "windows", "linux", "web".
    [[nodiscard]] std::string_view deviceKind(std::string_view platform) const noexcept;
    [[nodiscard]] std::string failure(const AccountService::Failure& failure) const;
    [[nodiscard]] std::string passwordProblem(AccountWire::PasswordProblem problem) const;
    [[nodiscard]] std::string notice(const AccountFlow::Notice& notice) const;
    [[nodiscard]] std::string codeSent(AccountFlow::CodePurpose purpose, bool again) const;

private:
    Language m_language;
};

} // namespace VeltraneUI

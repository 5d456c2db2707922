#pragma once

#include "Account/AccountFormRules.h"
#include "Account/AccountService.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>

namespace VeltraneUI {

// Every decision of the account page that needs no view: the form's mode and input, the modes a code
// was e-mailed for, the one action under way, the refresh, and one notice per area of the page.
// The page calls one transition when the user acts and one when a service call returns, reads the
// derived values to decide what to show, and carries out the effects some transitions return.
// A plain value; main thread.
struct AccountFlow {
    using Failure = AccountService::Failure;
    using Mode = AccountFormRules::Mode;
    using Missing = AccountFormRules::Missing;
    using SignOutReason = AccountService::SignOutReason;

    // Parts of the page that show a notice.
    enum class Area { form, account, devices, data, deletion };

    struct Action {
        enum class Case {
            sendCode, resendCode, submit, signOutDevice, signOut, wipeCloud, sendDeleteCode, resendDeleteCode,
            confirmDelete,
        };
        Case which = Case::submit;
        std::int64_t device = 0;   // signOutDevice only

        static constexpr Action of(Case which) { return {which, 0}; }
        static constexpr Action signOutDevice(std::int64_t device) { return {Case::signOutDevice, device}; }
        // The area whose notice the action replaces when it starts.
        [[nodiscard]] Area area() const noexcept;
        // "sendCode", "confirmDelete", ...: the tail of the button's accessibility name.
        [[nodiscard]] std::string_view name() const noexcept;
        friend constexpr bool operator==(const Action& a, const Action& b)
        {
            return a.which == b.which && (a.which != Case::signOutDevice || a.device == b.device);
        }
    };

    // What an e-mailed code is for; the raw value is the purpose word sent with a code request
    // ("delete" is never sent, it only words the deletion notice).
    enum class CodePurpose { registration, login, reset, deletion };

    struct Notice {
        enum class Case {
            codeSent, refreshFailed, failure, codeRequired, resetDone, signedOut, deleted, restored, sessionEnded,
            deviceSignedOut, wiped,
        };
        Case which = Case::signedOut;
        CodePurpose purpose = CodePurpose::login;   // codeSent
        bool again = false;                         // codeSent: an earlier code no longer counts
        Failure failure;                            // refreshFailed, failure

        static Notice of(Case which) { return {which, CodePurpose::login, false, {}}; }
        static Notice codeSent(CodePurpose purpose, bool again) { return {Case::codeSent, purpose, again, {}}; }
        static Notice refreshFailed(Failure failure) { return {Case::refreshFailed, CodePurpose::login, false, failure}; }
        static Notice failed(Failure failure) { return {Case::failure, CodePurpose::login, false, failure}; }
        [[nodiscard]] bool isError() const noexcept { return which == Case::refreshFailed || which == Case::failure; }
        friend bool operator==(const Notice& a, const Notice& b)
        {
            if (a.which != b.which)
                return false;
            if (a.which == Case::codeSent)
                return a.purpose == b.purpose && a.again == b.again;
            if (a.which == Case::refreshFailed || a.which == Case::failure)
                return a.failure == b.failure;
            return true;
        }
    };

    // What the page must do outside the flow: stop cloud sync (turn backup and calendar writing off).
    struct Effects {
        bool stopSync = false;
        [[nodiscard]] bool empty() const noexcept { return !stopSync; }
        friend bool operator==(const Effects&, const Effects&) = default;
    };

    Mode mode = Mode::login;
    std::string email;      // never changed by a transition
    std::string password;   // never stored anywhere else, emptied by the transitions that end a form
    std::string code;
    bool showPassword = false;
    std::set<Mode> codeSentModes;
    std::string deleteCode;
    bool deleteCodeSent = false;
    std::optional<Action> running;
    bool refreshing = false;
    std::map<Area, Notice> notices;

    // Derived.
    [[nodiscard]] bool busy() const noexcept { return running.has_value(); }
    [[nodiscard]] bool codeVisible() const { return codeSentModes.contains(mode); }
    [[nodiscard]] bool showsResend() const { return codeVisible(); }
    [[nodiscard]] bool showsPassword() const;
    [[nodiscard]] bool showsSendCode() const;
    [[nodiscard]] bool showsSubmit() const;
    [[nodiscard]] CodePurpose codePurpose() const noexcept;
    [[nodiscard]] std::optional<Missing> submitMissing() const;
    [[nodiscard]] std::optional<Missing> sendCodeMissing() const;
    [[nodiscard]] std::optional<Missing> deleteMissing() const;
    [[nodiscard]] const Notice* notice(Area area) const;

    // Transitions.
    void select(Mode newMode);
    [[nodiscard]] bool start(Action action);
    void codeRequested(Mode forMode, std::optional<Failure> failure);
    Effects signInFinished(std::optional<Failure> failure, bool restored);
    void resetFinished(std::optional<Failure> failure);
    void appeared(bool signedIn, std::optional<SignOutReason> lastSignOut);
    void refreshStarted();
    void refreshFinished(std::optional<Failure> failure);
    void deviceSignOutFinished(std::optional<Failure> failure);
    void wipeFinished(std::optional<Failure> failure);
    Effects signOutTapped();
    void deleteCodeRequested(std::optional<Failure> failure);
    void cancelDelete();
    Effects deleteFinished(std::optional<Failure> failure);
    Effects signedOut(std::optional<SignOutReason> reason);

    // Empties password and code and hides the password: also what the page does when it goes.
    void clearFormInput();

    friend bool operator==(const AccountFlow&, const AccountFlow&) = default;

private:
    // The sign-in form as new, in login mode, with nothing typed but the address and no notice.
    void freshForm();
};

[[nodiscard]] std::string_view rawValue(AccountFlow::CodePurpose purpose) noexcept;

} // namespace VeltraneUI

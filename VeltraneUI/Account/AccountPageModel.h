#pragma once

#include "Account/AccountFlow.h"
#include "Account/AccountPageState.h"
#include "Account/AccountService.h"
#include "Foundation/Language.h"

#include <QObject>
#include <QPointer>

#include <cstdint>
#include <functional>
#include <string>

namespace VeltraneUI {

// The account page's state and actions apart from its widgets: it keeps the page's `AccountFlow`,
// starts every action through it, calls the account service and applies the answer, and turns the
// app's backup and calendar-writing settings off when a session ends. Lives as long as the page;
// a call that answers after it is gone applies its settings effects and touches nothing else.
// Main thread.
class AccountPageModel : public QObject {
    Q_OBJECT
public:
    // The app's settings and actions the page writes through.
    struct Bindings {
        std::function<bool()> syncEnabled;
        std::function<void(bool)> setSyncEnabled;
        std::function<bool()> writeCalendar;
        std::function<void(bool)> setWriteCalendar;
        std::function<bool()> calendarDenied;   // access denied or restricted
        std::function<void()> syncNow;          // starts one sync pass of the app without waiting
    };

    AccountPageModel(AccountService& service, Bindings bindings, Language language, QObject* parent = nullptr);
    // Overwrites the typed password and codes before they go.
    ~AccountPageModel() override;

    [[nodiscard]] const AccountFlow& flow() const noexcept { return m_flow; }
    // What the page draws now.
    [[nodiscard]] AccountPageState state() const;
    [[nodiscard]] const AccountService& service() const noexcept { return *m_service; }
    [[nodiscard]] bool syncEnabled() const;
    [[nodiscard]] bool writeCalendar() const;
    [[nodiscard]] bool calendarDenied() const;
    [[nodiscard]] Language language() const noexcept { return m_language; }
    void setLanguage(Language language) { m_language = language; }

    // The page came on screen: the session-ended notice, then a refresh while signed in.
    void appeared();

    // What the user typed; codes keep their digits only.
    void setEmail(const std::string& text);
    void setPassword(const std::string& text);
    void setCode(const std::string& text);
    void setDeleteCode(const std::string& text);
    void setShowPassword(bool shown);

    void selectMode(AccountFormRules::Mode mode);
    // The form's main button: the code request while one is needed, else sign-in, registration or
    // reset. False when nothing started (another action runs).
    bool primaryAction();
    bool resendCode();

    // Switching backup off takes effect at once; switching it on is the consent's to do.
    void turnSyncOff();
    void consentAgreed();
    void syncNow();
    void setWriteCalendar(bool on);
    void signOut();
    // The wipe alert was confirmed: backup goes off first, whatever the wipe then does.
    void wipeConfirmed();
    void sendDeleteCode();
    void resendDeleteCode();
    void cancelDelete();
    void confirmDelete();
    void signOutDevice(std::int64_t id);
    void retryRefresh();

signals:
    // The flow, the service's state or a setting changed: draw again.
    void changed();
    // Typed text changed the flow: update hints and buttons, nothing else.
    void inputChanged();
    // A code arrived for the shown mode (sent, or asked for by the sign-in): its field shows afresh
    // and the actions come into view. `reset`: the new-password field shows afresh too.
    void codeArrived(bool reset);
    // The session ended while the page was there.
    void sessionEnded();

private:
    using Finish = std::function<AccountFlow::Effects(AccountFlow&, std::optional<AccountService::Failure>)>;

    // Starts `action` and `call`; `finish` applies the answer to the flow, or to a copy of it when the
    // page is gone (its effects still reach the settings).
    bool run(AccountFlow::Action action,
             std::function<void(AccountService&, AccountService::Result)> call, Finish finish,
             std::function<void(AccountPageModel&, std::optional<AccountService::Failure>)> after = {});
    // A code request of the form for the mode shown now (sendCode or resendCode).
    bool requestCode(AccountFlow::Action action);
    void apply(AccountFlow::Effects effects);
    static void applyTo(const Bindings& bindings, AccountFlow::Effects effects);
    void serviceSignedInChanged();
    void refresh();

    QPointer<AccountService> m_service;
    Bindings m_bindings;
    Language m_language;
    AccountFlow m_flow;
    bool m_wasSignedIn = false;
    bool m_refreshAgain = false;   // asked while one was in flight, whose answer may be older
};

} // namespace VeltraneUI

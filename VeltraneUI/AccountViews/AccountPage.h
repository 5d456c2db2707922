#pragma once

#include "Account/AccountFormHints.h"
#include "Account/AccountPageState.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>

class QLabel;
class QLineEdit;

class QPushButton;
class QScrollArea;
class QVBoxLayout;

namespace VeltraneUI {

class AccountPageModel;
class AccountService;
class PageContext;
class RoleLabelView;
class ThemedListView;

// The account and cloud-backup page: the sign-in, registration and reset form while signed out, the
// account, sync, calendar, sync-log, device, data and deletion sections while signed in. A passive
// view: it draws an `AccountPageState` and reports every edit and press through its callbacks; the
// consent and wipe questions are window-modal message boxes whose default is Cancel.
class AccountPage : public QWidget {
    Q_OBJECT
public:
    using Field = AccountFormHints::Field;

    struct Callbacks {
        std::function<void(const std::string&)> emailEdited;
        std::function<void(const std::string&)> passwordEdited;
        std::function<void(const std::string&)> codeEdited;
        std::function<void(const std::string&)> deleteCodeEdited;
        std::function<void(bool)> showPassword;
        std::function<void(AccountFormRules::Mode)> selectMode;
        std::function<void()> primary;
        std::function<void()> resendCode;
        std::function<void()> syncOff;
        std::function<void()> consentAgreed;
        std::function<void()> syncNow;
        std::function<void(bool)> writeCalendar;
        std::function<void()> openCalendarAccess;
        std::function<void()> signOut;
        std::function<void()> wipeConfirmed;
        std::function<void()> sendDeleteCode;
        std::function<void()> resendDeleteCode;
        std::function<void()> cancelDelete;
        std::function<void()> confirmDelete;
        std::function<void(std::int64_t)> signOutDevice;
        std::function<void()> retryRefresh;
    };

    AccountPage(PageContext& context, Callbacks callbacks, QWidget* parent = nullptr);
    // Empties the password and code fields before they go.
    ~AccountPage() override;

    // Draws `state`. `inputOnly`: only typed text changed; hints and buttons follow, the rest stays.
    void setState(const AccountPageState& state, bool inputOnly = false);
    [[nodiscard]] const AccountPageState& state() const noexcept { return m_state; }

    // A code arrived for the shown mode: its field starts without a hint, the actions come into view.
    void codeArrived(bool reset);
    // The session ended: no field shows a hint.
    void sessionEnded();

    [[nodiscard]] const std::set<Field>& revealed() const noexcept { return m_revealed; }
    [[nodiscard]] QLineEdit* field(Field field) const;
    [[nodiscard]] QLineEdit* deleteCodeField() const noexcept { return m_deleteCode; }
    // The open consent or wipe question, if any.
    [[nodiscard]] QMessageBox* question() const noexcept { return m_question; }
    // The signed-out form's scroll area; the signed-in sections' list.
    [[nodiscard]] QScrollArea* scrollArea() const noexcept { return m_scroll; }
    [[nodiscard]] ThemedListView* signedInList() const noexcept { return m_list; }

    // What the page does as a user: Return in a field.
    void advance(Field from);

signals:
    // The page came on screen: pushed, returned to, or its section chosen again (not the window
    // coming back from the task bar).
    void appeared();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void refreshInputs();
    void buildSignedOut(QVBoxLayout& column);
    void buildSignedIn(ThemedListView& list);
    void act();
    void ask(const QString& title, const QString& body, const QString& confirm, bool destructive,
             std::function<void()> confirmed);
    void scrollToActions();
    void call(const std::function<void()>& callback) const;

    PageContext& m_context;
    Callbacks m_callbacks;
    AccountPageState m_state;
    std::set<Field> m_revealed;
    QScrollArea* const m_scroll;
    RoleLabelView* m_title = nullptr;
    QLineEdit* const m_email;
    QLineEdit* const m_password;
    QLineEdit* const m_code;
    QLineEdit* const m_deleteCode;
    QWidget* m_content = nullptr;
    ThemedListView* m_list = nullptr;   // while signed in
    int m_listScrolled = 0;
    // Drawn afresh by refreshInputs().
    std::map<Field, QLabel*> m_hints;
    QPushButton* m_primary = nullptr;
    QPushButton* m_resend = nullptr;
    QPushButton* m_confirmDelete = nullptr;
    QLabel* m_deleteHint = nullptr;
    QWidget* m_actions = nullptr;
    QPointer<QMessageBox> m_question;
    bool m_updating = false;
    bool m_builtTall = false;   // the form was built with its header icon's room
};

} // namespace VeltraneUI

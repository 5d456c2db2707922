#include "Account/AccountPageModel.h"

#include "Account/AccountFormHints.h"

#include <algorithm>
#include <utility>

namespace VeltraneUI {

namespace {

using Failure = AccountService::Failure;
using Mode = AccountFormRules::Mode;
using Action = AccountFlow::Action;

// A secret leaves memory as zeros rather than as a freed copy of itself.
void wipe(std::string& secret)
{
    std::fill(secret.begin(), secret.end(), '\0');
    secret.clear();
}

} // namespace

AccountPageModel::AccountPageModel(AccountService& service, Bindings bindings, Language language, QObject* parent)
    : QObject(parent), m_service(&service), m_bindings(std::move(bindings)), m_language(language),
      m_wasSignedIn(service.isSignedIn())
{
    for (auto signal : {&AccountService::accountChanged, &AccountService::devicesChanged,
                        &AccountService::syncStateChanged, &AccountService::overriddenChanged,
                        &AccountService::lastSignOutChanged})
        connect(&service, signal, this, &AccountPageModel::changed);
    connect(&service, &AccountService::signedInChanged, this, &AccountPageModel::serviceSignedInChanged);
    connect(&service, &AccountService::ready, this, &AccountPageModel::serviceSignedInChanged);
}

AccountPageModel::~AccountPageModel()
{
    wipe(m_flow.password);
    wipe(m_flow.code);
    wipe(m_flow.deleteCode);
}

AccountPageState AccountPageModel::state() const
{
    AccountPageState state;
    state.flow = m_flow;
    if (m_service) {
        state.signedIn = m_service->isSignedIn();
        state.account = m_service->account();
        state.devices = m_service->devices();
        state.syncState = m_service->syncState();
        state.overridden = m_service->overridden();
    }
    state.syncEnabled = syncEnabled();
    state.writeCalendar = writeCalendar();
    state.calendarDenied = calendarDenied();
    return state;
}

bool AccountPageModel::syncEnabled() const
{
    return m_bindings.syncEnabled && m_bindings.syncEnabled();
}

bool AccountPageModel::writeCalendar() const
{
    return m_bindings.writeCalendar && m_bindings.writeCalendar();
}

bool AccountPageModel::calendarDenied() const
{
    return m_bindings.calendarDenied && m_bindings.calendarDenied();
}

void AccountPageModel::appeared()
{
    if (!m_service)
        return;
    m_flow.appeared(m_service->isSignedIn(), m_service->lastSignOut());
    emit changed();
    if (m_service->isSignedIn())
        refresh();
}

void AccountPageModel::refresh()
{
    if (!m_service)
        return;
    if (m_flow.refreshing) {
        // The account in flight may have been read before this was asked: read it again after.
        m_refreshAgain = true;
        return;
    }
    m_flow.refreshStarted();
    emit changed();
    QPointer<AccountPageModel> self(this);
    m_service->refresh([self](std::optional<Failure> failure) {
        if (!self)
            return;
        self->m_flow.refreshFinished(failure);
        emit self->changed();
        if (std::exchange(self->m_refreshAgain, false) && self->m_service && self->m_service->isSignedIn())
            self->refresh();
    });
}

void AccountPageModel::retryRefresh()
{
    refresh();
}

void AccountPageModel::setEmail(const std::string& text)
{
    m_flow.email = text;
    emit inputChanged();
}

void AccountPageModel::setPassword(const std::string& text)
{
    wipe(m_flow.password);
    m_flow.password = text;
    emit inputChanged();
}

void AccountPageModel::setCode(const std::string& text)
{
    wipe(m_flow.code);
    m_flow.code = AccountFormRules::codeDigits(text);
    emit inputChanged();
}

void AccountPageModel::setDeleteCode(const std::string& text)
{
    wipe(m_flow.deleteCode);
    m_flow.deleteCode = AccountFormRules::codeDigits(text);
    emit inputChanged();
}

void AccountPageModel::setShowPassword(bool shown)
{
    m_flow.showPassword = shown;
    emit changed();
}

void AccountPageModel::selectMode(Mode mode)
{
    m_flow.select(mode);
    emit changed();
}

bool AccountPageModel::run(Action action, std::function<void(AccountService&, AccountService::Result)> call,
                           Finish finish, std::function<void(AccountPageModel&, std::optional<Failure>)> after)
{
    if (!m_service || !m_flow.start(action))
        return false;
    emit changed();
    QPointer<AccountPageModel> self(this);
    // What reaches the settings when the page has gone meanwhile: the flow as it was at the start.
    auto answer = [self, bindings = m_bindings, scratch = m_flow, finish = std::move(finish),
                   after = std::move(after)](std::optional<Failure> failure) mutable {
        if (!self) {
            applyTo(bindings, finish(scratch, failure));
            return;
        }
        self->apply(finish(self->m_flow, failure));
        if (after)
            after(*self, failure);
        emit self->changed();
    };
    call(*m_service, std::move(answer));
    return true;
}

void AccountPageModel::apply(AccountFlow::Effects effects)
{
    applyTo(m_bindings, effects);
}

void AccountPageModel::applyTo(const Bindings& bindings, AccountFlow::Effects effects)
{
    if (!effects.stopSync)
        return;
    if (bindings.setSyncEnabled)
        bindings.setSyncEnabled(false);
    if (bindings.setWriteCalendar)
        bindings.setWriteCalendar(false);
}

bool AccountPageModel::primaryAction()
{
    const std::string email = AccountFormRules::normalizedEmail(m_flow.email);
    const std::string locale(rawValue(m_language));
    const Mode mode = m_flow.mode;
    if (m_flow.showsSendCode())
        return requestCode(Action::of(Action::Case::sendCode));
    // Password and code as they stand when the request starts.
    const std::string password = m_flow.password;
    const std::string code = m_flow.code;
    switch (mode) {
    case Mode::login:
        return run(
            Action::of(Action::Case::submit),
            [email, password, code, locale](AccountService& service, AccountService::Result done) {
                service.login(email, password, code, locale, std::move(done));
            },
            [service = m_service](AccountFlow& flow, std::optional<Failure> failure) {
                return flow.signInFinished(failure, service && service->restored());
            },
            [](AccountPageModel& page, std::optional<Failure> failure) {
                if (failure && failure->which == Failure::Case::codeRequired)
                    emit page.codeArrived(false);
            });
    case Mode::registration:
        return run(
            Action::of(Action::Case::submit),
            [email, password, code, locale](AccountService& service, AccountService::Result done) {
                service.registerAccount(email, code, password, locale, std::move(done));
            },
            [](AccountFlow& flow, std::optional<Failure> failure) { return flow.signInFinished(failure, false); });
    case Mode::reset:
        return run(
            Action::of(Action::Case::submit),
            [email, password, code](AccountService& service, AccountService::Result done) {
                service.reset(email, code, password, std::move(done));
            },
            [](AccountFlow& flow, std::optional<Failure> failure) {
                flow.resetFinished(failure);
                return AccountFlow::Effects{};
            });
    }
    return false;
}

bool AccountPageModel::resendCode()
{
    return requestCode(Action::of(Action::Case::resendCode));
}

bool AccountPageModel::requestCode(Action action)
{
    const std::string email = AccountFormRules::normalizedEmail(m_flow.email);
    const std::string purpose(rawValue(m_flow.codePurpose()));
    const std::string locale(rawValue(m_language));
    const Mode mode = m_flow.mode;
    return run(
        action,
        [email, purpose, locale](AccountService& service, AccountService::Result done) {
            service.requestCode(email, purpose, locale, std::move(done));
        },
        [mode](AccountFlow& flow, std::optional<Failure> failure) {
            flow.codeRequested(mode, failure);
            return AccountFlow::Effects{};
        },
        [mode](AccountPageModel& page, std::optional<Failure> failure) {
            if (!failure && page.m_flow.mode == mode)
                emit page.codeArrived(mode == Mode::reset);
        });
}

void AccountPageModel::turnSyncOff()
{
    if (m_bindings.setSyncEnabled)
        m_bindings.setSyncEnabled(false);
    emit changed();
}

void AccountPageModel::consentAgreed()
{
    if (m_bindings.setSyncEnabled)
        m_bindings.setSyncEnabled(true);
    if (m_bindings.syncNow)
        m_bindings.syncNow();
    emit changed();
}

void AccountPageModel::syncNow()
{
    if (m_bindings.syncNow)
        m_bindings.syncNow();
}

void AccountPageModel::setWriteCalendar(bool on)
{
    if (m_bindings.setWriteCalendar)
        m_bindings.setWriteCalendar(on);
    emit changed();
}

void AccountPageModel::signOut()
{
    if (!m_service)
        return;
    const AccountFlow::Effects effects = m_flow.signOutTapped();
    if (effects.empty())
        return;
    apply(effects);
    emit changed();
    // The session ends locally whatever the server says; the signed-in handler resets the form.
    m_service->logout();
}

void AccountPageModel::wipeConfirmed()
{
    if (m_bindings.setSyncEnabled)
        m_bindings.setSyncEnabled(false);
    const bool started = run(
        Action::of(Action::Case::wipeCloud),
        [](AccountService& service, AccountService::Result done) { service.wipeCloud(std::move(done)); },
        [](AccountFlow& flow, std::optional<Failure> failure) {
            flow.wipeFinished(failure);
            return AccountFlow::Effects{};
        });
    if (!started)
        emit changed();
}

void AccountPageModel::sendDeleteCode()
{
    run(
        Action::of(Action::Case::sendDeleteCode),
        [](AccountService& service, AccountService::Result done) { service.requestDeleteCode(std::move(done)); },
        [](AccountFlow& flow, std::optional<Failure> failure) {
            flow.deleteCodeRequested(failure);
            return AccountFlow::Effects{};
        });
}

void AccountPageModel::resendDeleteCode()
{
    run(
        Action::of(Action::Case::resendDeleteCode),
        [](AccountService& service, AccountService::Result done) { service.requestDeleteCode(std::move(done)); },
        [](AccountFlow& flow, std::optional<Failure> failure) {
            flow.deleteCodeRequested(failure);
            return AccountFlow::Effects{};
        });
}

void AccountPageModel::cancelDelete()
{
    m_flow.cancelDelete();
    emit changed();
}

void AccountPageModel::confirmDelete()
{
    const std::string code = m_flow.deleteCode;
    run(
        Action::of(Action::Case::confirmDelete),
        [code](AccountService& service, AccountService::Result done) { service.deleteAccount(code, std::move(done)); },
        [](AccountFlow& flow, std::optional<Failure> failure) { return flow.deleteFinished(failure); });
}

void AccountPageModel::signOutDevice(std::int64_t id)
{
    run(
        Action::signOutDevice(id),
        [id](AccountService& service, AccountService::Result done) { service.signOutDevice(id, std::move(done)); },
        [](AccountFlow& flow, std::optional<Failure> failure) {
            flow.deviceSignOutFinished(failure);
            return AccountFlow::Effects{};
        });
}

void AccountPageModel::serviceSignedInChanged()
{
    if (!m_service)
        return;
    const bool signedIn = m_service->isSignedIn();
    const bool was = m_wasSignedIn;
    m_wasSignedIn = signedIn;
    if (was && !signedIn) {
        apply(m_flow.signedOut(m_service->lastSignOut()));
        emit sessionEnded();
    }
    emit changed();
}

} // namespace VeltraneUI

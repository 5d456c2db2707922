/*
 * Runs a sync pass as a chain of asynchronous rounds. Each round builds a view of the stores in
 * the background, hands it to the account service, writes the returned operations back and then
 * tells the service how the writing went. The `changed` value travels through the whole chain and
 * becomes the result of the pass. Since the session, the settings or this object may change while
 * a step is pending, callbacks check a guard, and mayRun() is asked again before the network part
 * begins.
 */
#include "Account/AccountSyncPass.h"

#include "Account/CloudSyncBridge.h"
#include "Stores/EventStore.h"
#include "Stores/ReminderStore.h"
#include "Stores/SettingsStore.h"

#include "Account/AccountService.h"

#include <QPointer>

namespace Veltrane {

AccountSyncPass::AccountSyncPass(Parts parts, QObject* parent) : QObject(parent), m_parts(std::move(parts))
{
    // Tests or callers may supply a clock; otherwise the real one is used, so m_parts.now can be
    // called unchecked later.
    if (!m_parts.now)
        m_parts.now = ReferenceTime::now;
    VeltraneUI::AccountService* account = m_parts.account;
    connect(account, &VeltraneUI::AccountService::signedInChanged, this, [this, account] {
        // The signal comes for signing in too; only the end of a session switches the two settings
        // off.
        if (account->isSignedIn() || !m_parts.settings)
            return;
        m_parts.settings->setCloudSyncEnabled(false);
        m_parts.settings->setWriteSystemCalendar(false);
    });
    // Queued: the question may run an event loop of its own, which must not start inside a round.
    connect(
        account, &VeltraneUI::AccountService::heldDeletionsChanged, this,
        [this, account] {
            if (!account->heldDeletions().empty())
                emit deletionsHeld(static_cast<int>(account->heldDeletions().size()));
        },
        Qt::QueuedConnection);
}

void AccountSyncPass::run(std::function<void(std::optional<bool>)> done)
{
    // Starting from none rather than false lets the caller tell a pass that never got through a
    // round from one that ran and wrote nothing.
    runRound(0, std::nullopt, std::move(done));
}

void AccountSyncPass::runRound(int index, std::optional<bool> changed, std::function<void(std::optional<bool>)> done)
{
    if (!mayRun()) {
        done(changed);
        return;
    }
    QPointer<AccountSyncPass> guard(this);
    CloudSyncBridge::makeLocalInBackground(
        *m_parts.events, *m_parts.reminders,
        [this, guard, index, changed, done](std::optional<CloudSyncBridge::LocalView> view) {
            // The user may have signed out or turned sync off meanwhile.
            if (!guard || !view || !mayRun()) {
                // In a later round `changed` already holds what earlier rounds wrote, so stopping
                // here still reports their writes.
                done(changed);
                return;
            }
            startRound(index, changed, std::move(*view), done);
        });
}

bool AccountSyncPass::mayRun() const
{
    // Without a settings store, being signed in is enough.
    return m_parts.account->isSignedIn() && (!m_parts.settings || m_parts.settings->cloudSyncEnabled());
}

void AccountSyncPass::startRound(int index, std::optional<bool> changed, CloudSyncBridge::LocalView view,
                                 std::function<void(std::optional<bool>)> done)
{
    VeltraneUI::AccountService& account = *m_parts.account;
    // The fields go to the round; the apply at its end needs only the stamps.
    VeltraneUI::AccountService::RoundInput input{std::move(view.local), view.untrustedKinds,
                                                 CloudSyncBridge::stampMs(m_parts.now())};
    QPointer<AccountSyncPass> guard(this);
    // Must follow the building of `input`, which takes the records out of the view. It is shared
    // because the writing outlives this call and compares each record's present stamp with the one
    // seen here.
    auto shared = std::make_shared<const CloudSyncBridge::LocalView>(std::move(view));
    account.sync(std::move(input), [this, guard, index, changed, shared, done](std::vector<VeltraneUI::CloudSync::Apply> ops) {
        if (!guard) {
            done(changed);
            return;
        }
        CloudSyncBridge::applyRemoteInBackground(
            std::move(ops), *m_parts.events, *m_parts.reminders, shared, m_parts.now(),
            [this, guard, index, changed, done](CloudSyncBridge::Applied applied) {
                if (!guard) {
                    done(changed);
                    return;
                }
                // Once true it stays true: round 0 writing nothing turns none into false, round 1
                // writing something gives true, and an idle round 2 keeps true.
                finishRound(index, changed.value_or(false) || applied.changed, applied, done);
            });
    });
}

void AccountSyncPass::finishRound(int index, bool written, const CloudSyncBridge::Applied& applied,
                                  std::function<void(std::optional<bool>)> done)
{
    // A round whose records the app cannot hold failed, though every request went through.
    using Failure = VeltraneUI::AccountService::Failure;
    QPointer<AccountSyncPass> guard(this);
    auto next = [this, guard, index, written, done] {
        // Indexes count from 0, so with roundsPerPass at 8 the round with index 7 is the last,
        // even when more waits to be pulled.
        if (!guard || !m_parts.account->moreToPull() || index + 1 >= roundsPerPass) {
            done(written);
            return;
        }
        emit roundContinued();
        // After a turn of the event loop: the window draws and takes the user's input between rounds.
        QMetaObject::invokeMethod(
            this, [this, index, written, done] { runRound(index + 1, written, done); }, Qt::QueuedConnection);
    };
    // When a background write did not complete, its per-record results can't be relied on, so the
    // round is abandoned instead of being finished with them.
    if (applied.unknown) {
        m_parts.account->abandonRound(Failure::of(Failure::Case::other), std::move(next));
        return;
    }
    // Stays empty when everything was written; a disk failure is reported as a storage problem,
    // other unwritten records as a general one.
    std::optional<Failure> unwritten;
    if (applied.unwritten)
        unwritten = Failure::of(applied.diskFailed ? Failure::Case::storage : Failure::Case::other);
    m_parts.account->finishRound(applied.failed, applied.refused, unwritten, std::move(next));
}

bool AccountSyncPass::keepHeldDeletions()
{
    const auto restore = m_parts.account->keepHeldDeletions();
    const auto view = CloudSyncBridge::makeLocal(*m_parts.events, *m_parts.reminders);
    if (!view)
        return false;
    // Unlike a round, this writes on the calling thread, so the result is known on return.
    return CloudSyncBridge::applyRemote(restore, *m_parts.events, *m_parts.reminders, *view, m_parts.now()).changed;
}

void AccountSyncPass::deleteHeldDeletions()
{
    m_parts.account->confirmHeldDeletions();
}

} // namespace Veltrane

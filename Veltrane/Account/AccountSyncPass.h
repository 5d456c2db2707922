#pragma once

#include "Account/CloudSyncBridge.h"
#include "Stores/ReferenceTime.h"

#include <QObject>

#include <functional>
#include <optional>

namespace VeltraneUI {
class AccountService;
}

namespace Veltrane {

class EventStore;
class ReminderStore;
class SettingsStore;

// The account's part of a sync pass: when the user is signed in and has cloud sync on, one round
// over the stores' records, its operations written back, then the round finished so the shadow is
// stored only after the app holds what it describes. Also turns cloud sync and calendar writing off
// when the session ends, and carries out the user's answer on held deletions. Main thread.
class AccountSyncPass : public QObject {
    Q_OBJECT
public:
    struct Parts {
        VeltraneUI::AccountService* account = nullptr;
        EventStore* events = nullptr;
        ReminderStore* reminders = nullptr;
        SettingsStore* settings = nullptr;
        std::function<ReferenceTime::Seconds()> now;
    };

    // The most rounds one pass runs back to back while each stops at its allowance with more of the
    // feed to come; a feed that goes on beyond them waits for the next pass.
    static constexpr int roundsPerPass = 8;

    explicit AccountSyncPass(Parts parts, QObject* parent = nullptr);

    // None when the pass ends here (signed out, sync off, a store unreadable), else whether its
    // rounds wrote anything into the record files. A round that stops at its allowance is followed
    // at once by the next, until the server has no more.
    void run(std::function<void(std::optional<bool> changed)> done);

    // The user's answer to held deletions: keep the records (they come back from the last synced
    // state) or delete them on every device (the next round pushes them). True when files changed.
    bool keepHeldDeletions();
    void deleteHeldDeletions();

signals:
    // A round held back deletions that would empty most of the account: the user is asked.
    void deletionsHeld(int count);
    // A round stopped at its allowance, and the next one starts.
    void roundContinued();

private:
    // Round `index` of the pass; `changed`: whether the rounds before it wrote anything.
    void runRound(int index, std::optional<bool> changed, std::function<void(std::optional<bool>)> done);
    // Signed in, with cloud sync on.
    [[nodiscard]] bool mayRun() const;
    // The round on the stores' view, once it is worked out.
    void startRound(int index, std::optional<bool> changed, CloudSyncBridge::LocalView view,
                    std::function<void(std::optional<bool>)> done);
    // Stores the shadow of round `index` once its operations are written (`written`: by it or the
    // rounds before it), then goes on to the next round or ends the pass.
    void finishRound(int index, bool written, const CloudSyncBridge::Applied& applied,
                     std::function<void(std::optional<bool>)> done);

    Parts m_parts;
};

} // namespace Veltrane

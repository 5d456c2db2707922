#pragma once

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

    explicit AccountSyncPass(Parts parts, QObject* parent = nullptr);

    // None when the pass ends here (signed out, sync off, a store unreadable), else whether the
    // round wrote anything into the record files.
    void run(std::function<void(std::optional<bool> changed)> done);

    // The user's answer to held deletions: keep the records (they come back from the last synced
    // state) or delete them on every device (the next round pushes them). True when files changed.
    bool keepHeldDeletions();
    void deleteHeldDeletions();

signals:
    // A round held back deletions that would empty most of the account: the user is asked.
    void deletionsHeld(int count);

private:
    Parts m_parts;
};

} // namespace Veltrane

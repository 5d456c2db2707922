#pragma once

#include "Account/AccountFlow.h"
#include "Account/AccountService.h"
#include "Account/AccountWire.h"

#include <optional>
#include <string>
#include <vector>

namespace VeltraneUI {

// Everything the account page draws, in one value: the page's flow, what the account service
// publishes and the app's two settings. The page's widgets are built from it alone.
struct AccountPageState {
    AccountFlow flow;
    bool signedIn = false;
    std::optional<AccountWire::Account> account;
    std::vector<AccountWire::Device> devices;
    AccountService::SyncState syncState;
    std::vector<std::string> overridden;
    bool syncEnabled = false;
    bool writeCalendar = false;
    bool calendarDenied = false;

    // The copy's state word decides: only the exact word "none" has no backup.
    [[nodiscard]] bool backupNone() const { return account && account->backupState == "none"; }
};

} // namespace VeltraneUI

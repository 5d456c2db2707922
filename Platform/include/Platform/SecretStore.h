#pragma once

#include <string>
#include <string_view>

namespace Platform {

// What a read of the secret store found.
enum class SecretLookup {
    found,
    absent,        // the store answered: no such item
    unavailable,   // no Secret Service on the session bus, its collection locked, or it failed
};

struct SecretRead {
    SecretLookup lookup = SecretLookup::unavailable;
    std::string secret;   // only when found
};

// One item of the desktop's Secret Service (gnome-keyring, KWallet's bridge, KeePassXC), named by
// the attributes `service` and `account` under one schema of ours, kept in the default collection.
// Never written anywhere else: without a service the calls answer unavailable or false.
//
// Every call blocks on D-Bus (up to its 25 s timeout): call it off the main thread. A locked
// collection is never unlocked from here, since that would raise a prompt nobody may be there to
// answer; it reads as unavailable. The secret is never logged.
class SecretStore {
public:
    SecretStore(std::string service, std::string account);

    [[nodiscard]] const std::string& service() const noexcept { return m_service; }
    [[nodiscard]] const std::string& account() const noexcept { return m_account; }

    [[nodiscard]] SecretRead read() const;
    // Replaces the item's secret in one step: a failure leaves the earlier secret in place.
    [[nodiscard]] bool save(std::string_view secret, std::string_view label) const;
    // True when no item is left (also when there was none).
    [[nodiscard]] bool remove() const;

private:
    std::string m_service;
    std::string m_account;
};

} // namespace Platform

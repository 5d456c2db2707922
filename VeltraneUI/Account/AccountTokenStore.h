#pragma once

#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

// Where the account's session token is kept. Calls may block (the desktop's secret store answers
// over D-Bus), so the account service makes them off the main thread; every implementation must
// allow that.
class AccountTokenStore {
public:
    virtual ~AccountTokenStore() = default;
    // None when there is no token or it cannot be read.
    [[nodiscard]] virtual std::optional<std::string> load() = 0;
    // Replaces the token in one step; false leaves the earlier one in place.
    [[nodiscard]] virtual bool save(std::string_view token) = 0;
    // True when no token is left.
    virtual bool remove() = 0;
};

// The token in the desktop's Secret Service: one item with the attributes `service` (given) and
// `account` "session".
class SecretAccountTokenStore final : public AccountTokenStore {
public:
    explicit SecretAccountTokenStore(std::string service) : m_service(std::move(service)) {}

    [[nodiscard]] const std::string& service() const noexcept { return m_service; }
    [[nodiscard]] std::optional<std::string> load() override;
    [[nodiscard]] bool save(std::string_view token) override;
    bool remove() override;

private:
    std::string m_service;
};

// The token in memory, for tests and hosts without a secret store. `failSaves` makes every save
// fail, as a locked keyring does.
class MemoryAccountTokenStore final : public AccountTokenStore {
public:
    explicit MemoryAccountTokenStore(std::optional<std::string> token = std::nullopt) : m_value(std::move(token)) {}

    [[nodiscard]] std::optional<std::string> load() override;
    [[nodiscard]] bool save(std::string_view token) override;
    bool remove() override;
    void setFailSaves(bool fail);

private:
    std::mutex m_lock;
    std::optional<std::string> m_value;
    bool m_failSaves = false;
};

} // namespace VeltraneUI

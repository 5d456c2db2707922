#pragma once

#include "Online/DeviceProtocol.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace VeltraneUI {

// What a read of the credential store found. `unavailable` (no Secret Service, or its collection
// locked) is never taken for `absent`: registering again then would leave a new device record on the
// service at every start.
struct CredentialLoad {
    enum class Lookup { found, absent, unavailable };
    Lookup lookup = Lookup::unavailable;
    std::optional<DeviceCredential> credential;   // present exactly when found
};

// Keeps the one device credential. The answers come later, on the thread that asked (which runs an
// event loop), never inside the call.
class DeviceCredentialStore {
public:
    virtual ~DeviceCredentialStore() = default;
    virtual void load(std::function<void(CredentialLoad)> done) = 0;
    // Replaces the stored credential in one step; false leaves the earlier one in place.
    virtual void save(const DeviceCredential& credential, std::function<void(bool)> done) = 0;
    // True when nothing is stored afterwards.
    virtual void remove(std::function<void(bool)> done) = 0;
};

// The credential as one item of the desktop's Secret Service (attributes service and
// "device-credential"), its JSON as the secret. Each call runs on a worker thread.
class SecretCredentialStore final : public DeviceCredentialStore {
public:
    static constexpr const char* account = "device-credential";
    explicit SecretCredentialStore(std::string service);
    ~SecretCredentialStore() override;

    void load(std::function<void(CredentialLoad)> done) override;
    void save(const DeviceCredential& credential, std::function<void(bool)> done) override;
    void remove(std::function<void(bool)> done) override;

private:
    struct Shared;
    std::shared_ptr<Shared> m_shared;
};

// A store in memory, for tests and for a desktop without a Secret Service when a test asks for one;
// `available` false answers like a locked keyring.
class MemoryCredentialStore final : public DeviceCredentialStore {
public:
    explicit MemoryCredentialStore(std::optional<DeviceCredential> initial = std::nullopt, bool available = true);
    ~MemoryCredentialStore() override;

    void load(std::function<void(CredentialLoad)> done) override;
    void save(const DeviceCredential& credential, std::function<void(bool)> done) override;
    void remove(std::function<void(bool)> done) override;

    [[nodiscard]] const std::optional<DeviceCredential>& value() const noexcept { return m_value; }
    void setAvailable(bool available) noexcept { m_available = available; }
    // Reads answer, saves fail: a keyring that refuses to take a new item.
    void setSavesFail(bool fail) noexcept { m_savesFail = fail; }

private:
    std::optional<DeviceCredential> m_value;
    bool m_available = true;
    bool m_savesFail = false;
    std::shared_ptr<bool> m_alive;
};

} // namespace VeltraneUI

#include "Online/DeviceCredentialStore.h"

#include <Platform/SecretStore.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QThread>
#include <QThreadPool>

namespace VeltraneUI {

namespace {

constexpr const char* credentialLabel = "Veltrane device credential";

// Runs `work` on the pool and hands its result to `done` on the calling thread, unless `owner` went.
template <typename Result>
void offThread(QObject* owner, std::function<Result()> work, std::function<void(Result)> done)
{
    QPointer<QObject> guard(owner);
    QThreadPool::globalInstance()->start([guard, work = std::move(work), done = std::move(done)]() mutable {
        Result result = work();
        if (!guard)
            return;
        QMetaObject::invokeMethod(
            guard.data(),
            [guard, result = std::move(result), done = std::move(done)]() mutable {
                if (guard)
                    done(std::move(result));
            },
            Qt::QueuedConnection);
    });
}

// Later on this thread's event loop, never inside the caller.
void later(const std::shared_ptr<bool>& alive, std::function<void()> then)
{
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [weak = std::weak_ptr<bool>(alive), then = std::move(then)] {
            if (weak.lock())
                then();
        },
        Qt::QueuedConnection);
}

} // namespace

struct SecretCredentialStore::Shared {
    Platform::SecretStore store;
    QObject anchor;   // lives on the creating thread; answers are delivered through it
    explicit Shared(std::string service) : store(std::move(service), account) {}
};

SecretCredentialStore::SecretCredentialStore(std::string service) : m_shared(std::make_shared<Shared>(std::move(service)))
{
}

SecretCredentialStore::~SecretCredentialStore() = default;

void SecretCredentialStore::load(std::function<void(CredentialLoad)> done)
{
    offThread<CredentialLoad>(
        &m_shared->anchor,
        [shared = m_shared] {
            const Platform::SecretRead read = shared->store.read();
            CredentialLoad load;
            switch (read.lookup) {
            case Platform::SecretLookup::found:
                // An item we cannot read back is treated as none: it is replaced at the next register.
                load.credential = DeviceProtocol::decodeCredential(read.secret);
                load.lookup = load.credential ? CredentialLoad::Lookup::found : CredentialLoad::Lookup::absent;
                break;
            case Platform::SecretLookup::absent: load.lookup = CredentialLoad::Lookup::absent; break;
            case Platform::SecretLookup::unavailable: load.lookup = CredentialLoad::Lookup::unavailable; break;
            }
            return load;
        },
        std::move(done));
}

void SecretCredentialStore::save(const DeviceCredential& credential, std::function<void(bool)> done)
{
    offThread<bool>(
        &m_shared->anchor,
        [shared = m_shared, secret = DeviceProtocol::encode(credential)] { return shared->store.save(secret, credentialLabel); },
        std::move(done));
}

void SecretCredentialStore::remove(std::function<void(bool)> done)
{
    offThread<bool>(&m_shared->anchor, [shared = m_shared] { return shared->store.remove(); }, std::move(done));
}

MemoryCredentialStore::MemoryCredentialStore(std::optional<DeviceCredential> initial, bool available)
    : m_value(std::move(initial)), m_available(available), m_alive(std::make_shared<bool>(true))
{
}

MemoryCredentialStore::~MemoryCredentialStore() = default;

void MemoryCredentialStore::load(std::function<void(CredentialLoad)> done)
{
    CredentialLoad load;
    if (!m_available)
        load.lookup = CredentialLoad::Lookup::unavailable;
    else if (m_value)
        load = {CredentialLoad::Lookup::found, m_value};
    else
        load.lookup = CredentialLoad::Lookup::absent;
    later(m_alive, [load, done = std::move(done)] { done(load); });
}

void MemoryCredentialStore::save(const DeviceCredential& credential, std::function<void(bool)> done)
{
    const bool ok = m_available && !m_savesFail;
    if (ok)
        m_value = credential;
    later(m_alive, [ok, done = std::move(done)] { done(ok); });
}

void MemoryCredentialStore::remove(std::function<void(bool)> done)
{
    const bool ok = m_available;
    if (ok)
        m_value.reset();
    later(m_alive, [ok, done = std::move(done)] { done(ok); });
}

} // namespace VeltraneUI

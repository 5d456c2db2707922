#include "Account/AccountTokenStore.h"

#include <Platform/SecretStore.h>

namespace VeltraneUI {

namespace {

constexpr std::string_view sessionAccount = "session";
constexpr std::string_view sessionLabel = "Veltrane account session";

} // namespace

std::optional<std::string> SecretAccountTokenStore::load()
{
    Platform::SecretRead read = Platform::SecretStore(m_service, std::string(sessionAccount)).read();
    if (read.lookup != Platform::SecretLookup::found)
        return std::nullopt;
    return std::move(read.secret);
}

bool SecretAccountTokenStore::save(std::string_view token)
{
    return Platform::SecretStore(m_service, std::string(sessionAccount)).save(token, sessionLabel);
}

bool SecretAccountTokenStore::remove()
{
    return Platform::SecretStore(m_service, std::string(sessionAccount)).remove();
}

std::optional<std::string> MemoryAccountTokenStore::load()
{
    const std::lock_guard guard(m_lock);
    return m_value;
}

bool MemoryAccountTokenStore::save(std::string_view token)
{
    const std::lock_guard guard(m_lock);
    if (m_failSaves)
        return false;
    m_value = std::string(token);
    return true;
}

bool MemoryAccountTokenStore::remove()
{
    const std::lock_guard guard(m_lock);
    m_value.reset();
    return true;
}

void MemoryAccountTokenStore::setFailSaves(bool fail)
{
    const std::lock_guard guard(m_lock);
    m_failSaves = fail;
}

} // namespace VeltraneUI

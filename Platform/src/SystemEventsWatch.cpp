#include "SystemEventsWatch.h"

namespace Platform {

SystemEvents::SystemEvents(Listener listener, const std::string& systemBusAddress)
    : m_watch(std::make_unique<Watch>(std::move(listener), systemBusAddress))
{
}

SystemEvents::~SystemEvents() = default;

bool SystemEvents::clockWatchArmed() const noexcept
{
    return m_watch->clockWatchArmed();
}

} // namespace Platform

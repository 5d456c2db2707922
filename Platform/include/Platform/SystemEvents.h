#pragma once

#include <functional>
#include <memory>
#include <string>

namespace Platform {

// What makes planned alerts and "today" worth a second look: the wall clock was set (a timerfd armed
// with TFD_TIMER_CANCEL_ON_SET), the machine resumed from sleep (logind's PrepareForSleep(false)), or
// the time zone changed (timedated's Timezone property, or the file the zone is read from replaced: the
// one TZ names, else /etc/localtime). Main thread only.
class SystemEvents {
public:
    enum class Change { clockSet, resumed, zoneChanged };
    using Listener = std::function<void(Change)>;

    // Listens for sleep and zone signals on the system bus, or on the bus at `systemBusAddress`
    // (a private bus in tests).
    explicit SystemEvents(Listener listener, const std::string& systemBusAddress = {});
    ~SystemEvents();
    SystemEvents(const SystemEvents&) = delete;
    SystemEvents& operator=(const SystemEvents&) = delete;

    // True while the wall-clock watch is armed.
    [[nodiscard]] bool clockWatchArmed() const noexcept;

private:
    class Watch;
    std::unique_ptr<Watch> m_watch;
};

} // namespace Platform

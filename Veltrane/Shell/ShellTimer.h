#pragma once

#include <functional>
#include <memory>

class QObject;

namespace Veltrane {

// A timer of the shell's debounces and periodic passes. The real one runs on the event loop; tests
// hand in one they move forward by hand, so quiet periods of many seconds take none.
class ShellTimer {
public:
    enum class Repeat { once, every };

    virtual ~ShellTimer() = default;
    // Starts the timer, or restarts it from now when it runs.
    virtual void start() = 0;
    virtual void stop() = 0;
    [[nodiscard]] virtual bool isActive() const = 0;
};

// Makes a timer that calls `fired` `milliseconds` after each start (and on, for `every`).
using ShellTimerFactory =
    std::function<std::unique_ptr<ShellTimer>(int milliseconds, ShellTimer::Repeat repeat, std::function<void()> fired)>;

// The event loop's timers, precise to the millisecond, owned by `owner`'s thread.
[[nodiscard]] ShellTimerFactory eventLoopTimers(QObject* owner);

} // namespace Veltrane

#pragma once

#include "Shell/ShellTimer.h"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace ShellTest {

// Timers on a clock of the test's own: nothing fires until `advance` moves the clock past a deadline,
// so a quiet period of 15 seconds passes in no time.
class ManualTimers {
public:
    [[nodiscard]] Veltrane::ShellTimerFactory factory()
    {
        return [this](int milliseconds, Veltrane::ShellTimer::Repeat repeat, std::function<void()> fired) {
            auto timer = std::make_unique<Timer>(*this, milliseconds, repeat, std::move(fired));
            m_timers.push_back(timer.get());
            return std::unique_ptr<Veltrane::ShellTimer>(std::move(timer));
        };
    }

    [[nodiscard]] std::int64_t now() const noexcept { return m_now; }

    // Moves the clock forward, firing every deadline on the way in order.
    void advance(std::int64_t milliseconds)
    {
        const std::int64_t end = m_now + milliseconds;
        while (Timer* next = earliestBy(end)) {
            m_now = *next->deadline;
            next->deadline = next->repeat == Veltrane::ShellTimer::Repeat::every
                                 ? std::optional<std::int64_t>(m_now + next->interval)
                                 : std::nullopt;
            next->fired();
        }
        m_now = end;
    }

private:
    struct Timer final : Veltrane::ShellTimer {
        Timer(ManualTimers& owner, int milliseconds, Repeat repeatKind, std::function<void()> callback)
            : clock(owner), interval(milliseconds), repeat(repeatKind), fired(std::move(callback))
        {
        }
        ~Timer() override { std::erase(clock.m_timers, this); }
        void start() override { deadline = clock.m_now + interval; }
        void stop() override { deadline.reset(); }
        [[nodiscard]] bool isActive() const override { return deadline.has_value(); }

        ManualTimers& clock;
        std::int64_t interval;
        Repeat repeat;
        std::function<void()> fired;
        std::optional<std::int64_t> deadline;
    };

    Timer* earliestBy(std::int64_t end) const
    {
        Timer* found = nullptr;
        for (Timer* timer : m_timers)
            if (timer->deadline && *timer->deadline <= end && (!found || *timer->deadline < *found->deadline))
                found = timer;
        return found;
    }

    std::int64_t m_now = 0;
    std::vector<Timer*> m_timers;
};

} // namespace ShellTest

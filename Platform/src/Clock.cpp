#include "Platform/Clock.h"

#include <atomic>
#include <chrono>
#include <cmath>
#include <limits>

namespace Platform::Clock {

namespace {

// NaN while the clock runs; the held instant otherwise. Read from any thread.
std::atomic<double> heldInstant{std::numeric_limits<double>::quiet_NaN()};

} // namespace

double unixSeconds() noexcept
{
    const double held = heldInstant.load(std::memory_order_acquire);
    if (!std::isnan(held))
        return held;
    using namespace std::chrono;
    return duration<double>(system_clock::now().time_since_epoch()).count();
}

std::int64_t wholeUnixSeconds() noexcept
{
    const double held = heldInstant.load(std::memory_order_acquire);
    if (!std::isnan(held))
        return static_cast<std::int64_t>(std::floor(held));
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

Hold::Hold(double unixSeconds) noexcept : m_previous(heldInstant.exchange(unixSeconds, std::memory_order_acq_rel)) {}

Hold::~Hold()
{
    heldInstant.store(m_previous, std::memory_order_release);
}

void Hold::advance(double seconds) noexcept
{
    heldInstant.store(heldInstant.load(std::memory_order_acquire) + seconds, std::memory_order_release);
}

} // namespace Platform::Clock

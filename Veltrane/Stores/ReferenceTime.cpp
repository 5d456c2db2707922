#include "Stores/ReferenceTime.h"

#include <Platform/Clock.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Veltrane {

namespace {

constexpr double limitSeconds = 28'000'000'000'000.0;   // about 887,000 years; days there are still sane

} // namespace

ReferenceTime::Seconds ReferenceTime::now()
{
    return Platform::Clock::unixSeconds() - static_cast<double>(epochSince1970);
}

std::optional<std::int64_t> ReferenceTime::unixSeconds(Seconds instant) noexcept
{
    if (!std::isfinite(instant))
        return std::nullopt;
    const double clamped = std::clamp(std::floor(instant), -limitSeconds, limitSeconds);
    return static_cast<std::int64_t>(clamped) + epochSince1970;
}

} // namespace Veltrane

#include "Stores/ReferenceTime.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace Veltrane {

namespace {

constexpr double limitSeconds = 28'000'000'000'000.0;   // about 887,000 years; days there are still sane

} // namespace

ReferenceTime::Seconds ReferenceTime::now()
{
    using namespace std::chrono;
    const auto sinceUnix = duration<double>(system_clock::now().time_since_epoch()).count();
    return sinceUnix - static_cast<double>(epochSince1970);
}

std::optional<std::int64_t> ReferenceTime::unixSeconds(Seconds instant) noexcept
{
    if (!std::isfinite(instant))
        return std::nullopt;
    const double clamped = std::clamp(std::floor(instant), -limitSeconds, limitSeconds);
    return static_cast<std::int64_t>(clamped) + epochSince1970;
}

} // namespace Veltrane

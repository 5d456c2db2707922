#pragma once

#include <cstdint>
#include <optional>

// Instants as the record files hold them: seconds since 2001-01-01T00:00:00Z, fractions allowed.
namespace Veltrane::ReferenceTime {

using Seconds = double;

inline constexpr std::int64_t epochSince1970 = 978'307'200;   // 2001-01-01T00:00:00Z in Unix seconds
// 0001-01-01T00:00:00Z: written where a day and time name no instant.
inline constexpr Seconds distantPast = -63'114'076'800.0;

// The current instant.
[[nodiscard]] Seconds now();

// Whole Unix seconds of a stored instant, floored. Instants beyond about ±900,000 years are moved to
// that limit, and a value that is not finite gives none, so outside values never overflow.
[[nodiscard]] std::optional<std::int64_t> unixSeconds(Seconds instant) noexcept;

[[nodiscard]] constexpr Seconds fromUnixSeconds(std::int64_t unixSeconds) noexcept
{
    return static_cast<Seconds>(unixSeconds - epochSince1970);
}

} // namespace Veltrane::ReferenceTime

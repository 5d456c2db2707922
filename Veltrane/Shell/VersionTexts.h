#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The short version texts the app shows in its about page and problem reports and sends with its
// device description. Nothing is cached: each call reads the facts again.
namespace Veltrane::VersionTexts {

inline constexpr std::string_view missing = "—";

struct OperatingSystemVersion {
    std::int64_t major = 0;
    std::int64_t minor = 0;
    std::int64_t patch = 0;
    friend constexpr bool operator==(const OperatingSystemVersion&, const OperatingSystemVersion&) = default;
};

// "1.2 (34)" from the short version and the build, both used unchanged; "—" when either is missing.
[[nodiscard]] std::string appVersion(const std::optional<std::string>& shortVersion,
                                     const std::optional<std::string>& build);
// The program's own version and build number (build settings); "—" when the build has none.
[[nodiscard]] std::string currentAppVersion();

// "major.minor", then ".patch" when the patch is above 0: 14.5.1, 14.5, 15.0.
[[nodiscard]] std::string osVersion(const OperatingSystemVersion& version);
// The leading numbers of a kernel release such as "6.1.0-18-amd64"; missing numbers count as 0.
[[nodiscard]] OperatingSystemVersion parseRelease(std::string_view release) noexcept;
// osVersion of the running kernel's release.
[[nodiscard]] std::string currentOsVersion();

} // namespace Veltrane::VersionTexts

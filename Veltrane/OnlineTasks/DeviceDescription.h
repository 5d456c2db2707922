#pragma once

#include <string>
#include <string_view>

// What the online service is told about this computer, and nothing more: the system's version and
// the firmware's product name.
namespace Veltrane::DeviceDescription {

// VERSION_ID of an os-release text (quotes taken off), else `kernelRelease`.
[[nodiscard]] std::string osVersion(std::string_view osRelease, std::string_view kernelRelease);
// osVersion of /etc/os-release (else /usr/lib/os-release) and uname's release.
[[nodiscard]] std::string currentOSVersion();
// The firmware's product name cut to 32 characters, "PC" when there is none.
[[nodiscard]] std::string model(std::string_view productName);
[[nodiscard]] std::string currentModel();

} // namespace Veltrane::DeviceDescription

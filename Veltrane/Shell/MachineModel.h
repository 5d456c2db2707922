#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// The machine model the account service is told at sign-in: the firmware's product name, never the
// host name, a serial number or a machine id.
namespace Veltrane::MachineModel {

inline constexpr std::size_t characterLimit = 32;
inline constexpr std::string_view productNameFile = "/sys/class/dmi/id/product_name";

// The bytes up to the first zero byte, without the line break the kernel ends the file with,
// decoded as UTF-8 (invalid sequences replaced) and cut to the first `characterLimit` characters.
[[nodiscard]] std::string fromBytes(std::string_view bytes);

// fromBytes of the file; empty when it cannot be read (no firmware tables, a virtual machine).
[[nodiscard]] std::string read(const std::filesystem::path& file);

// read(productNameFile), worked out once per process; safe from any thread.
[[nodiscard]] const std::string& current();

} // namespace Veltrane::MachineModel

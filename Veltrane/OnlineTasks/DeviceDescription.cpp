#include "OnlineTasks/DeviceDescription.h"

#include "Shell/MachineModel.h"

#include <sys/utsname.h>

#include <fstream>
#include <sstream>

namespace Veltrane {

std::string DeviceDescription::osVersion(std::string_view osRelease, std::string_view kernelRelease)
{
    std::istringstream lines{std::string(osRelease)};
    for (std::string line; std::getline(lines, line);) {
        constexpr std::string_view key = "VERSION_ID=";
        if (line.rfind(key, 0) != 0)
            continue;
        std::string value = line.substr(key.size());
        while (!value.empty() && (value.back() == '\r' || value.back() == ' '))
            value.pop_back();
        if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
            value = value.substr(1, value.size() - 2);
        if (!value.empty())
            return value;
    }
    return std::string(kernelRelease);
}

std::string DeviceDescription::currentOSVersion()
{
    std::string text;
    for (const char* file : {"/etc/os-release", "/usr/lib/os-release"}) {
        std::ifstream in(file);
        if (!in)
            continue;
        std::ostringstream content;
        content << in.rdbuf();
        text = content.str().substr(0, 64 * 1024);
        break;
    }
    utsname names{};
    const std::string kernel = ::uname(&names) == 0 ? std::string(names.release) : std::string();
    return osVersion(text, kernel);
}

std::string DeviceDescription::model(std::string_view productName)
{
    const std::string name = MachineModel::fromBytes(productName);
    return name.empty() ? std::string("PC") : name;
}

std::string DeviceDescription::currentModel()
{
    const std::string& name = MachineModel::current();
    return name.empty() ? std::string("PC") : name;
}

} // namespace Veltrane

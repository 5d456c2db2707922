#include "Shell/VersionTexts.h"

#include <sys/utsname.h>

namespace Veltrane {

std::string VersionTexts::appVersion(const std::optional<std::string>& shortVersion,
                                     const std::optional<std::string>& build)
{
    if (!shortVersion || !build)
        return std::string(missing);
    return *shortVersion + " (" + *build + ")";
}

std::string VersionTexts::currentAppVersion()
{
    const std::string_view build = VELTRANE_BUILD_NUMBER;
    return appVersion(std::string(VELTRANE_SHORT_VERSION),
                      build.empty() ? std::nullopt : std::optional<std::string>(build));
}

std::string VersionTexts::osVersion(const OperatingSystemVersion& version)
{
    std::string text = std::to_string(version.major) + "." + std::to_string(version.minor);
    if (version.patch > 0)
        text += "." + std::to_string(version.patch);
    return text;
}

VersionTexts::OperatingSystemVersion VersionTexts::parseRelease(std::string_view release) noexcept
{
    std::int64_t parts[3] = {};
    std::size_t index = 0;
    std::size_t position = 0;
    while (index < 3) {
        std::int64_t value = 0;
        std::size_t digits = 0;
        // At most 9 digits a part: a strange release text never overflows.
        while (position < release.size() && release[position] >= '0' && release[position] <= '9' && digits < 9) {
            value = value * 10 + (release[position] - '0');
            ++position;
            ++digits;
        }
        if (digits == 0)
            break;
        parts[index++] = value;
        if (position >= release.size() || release[position] != '.')
            break;
        ++position;
    }
    return {parts[0], parts[1], parts[2]};
}

std::string VersionTexts::currentOsVersion()
{
    utsname names{};
    if (uname(&names) != 0)
        return osVersion({});
    return osVersion(parseRelease(names.release));
}

} // namespace Veltrane

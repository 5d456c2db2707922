#pragma once

#include <cstddef>
#include <fstream>
#include <string>

namespace TestSupport {

// The most memory this process has held resident so far, in bytes; 0 where it tells nothing: where
// /proc cannot tell, and under AddressSanitizer, whose quarantine keeps freed memory resident.
// A test compares it before and after a step to see that the step never held much more.
inline std::size_t peakResidentBytes()
{
#if defined(__SANITIZE_ADDRESS__)
    return 0;
#else
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stoul(line.substr(6)) * 1024;
    return 0;
#endif
}

// Starts the peak over from what is resident now, where the system lets it (Linux 4.0 and later),
// so that a step is measured from its own start rather than from the largest step before it.
inline void resetPeakResident()
{
    std::ofstream("/proc/self/clear_refs") << "5";
}

} // namespace TestSupport

#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace EditingTesting {

// Sets the process's time zone (TZ) for one scope and puts the earlier one back after it, so a test
// can show that a value does not depend on the zone the machine is in.
class ProcessZone {
public:
    explicit ProcessZone(const char* zone)
    {
        if (const char* before = std::getenv("TZ"))
            m_before = before;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~ProcessZone()
    {
        if (m_before)
            setenv("TZ", m_before->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ProcessZone(const ProcessZone&) = delete;
    ProcessZone& operator=(const ProcessZone&) = delete;

private:
    std::optional<std::string> m_before;
};

} // namespace EditingTesting

#pragma once

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace VeltraneTesting {

// TZ set to a value, or removed, for as long as this lives; the previous value comes back after.
class ZoneVariable {
public:
    explicit ZoneVariable(const char* value)
    {
        if (const char* previous = std::getenv("TZ"))
            m_previous = previous;
        if (value != nullptr)
            ::setenv("TZ", value, 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    ~ZoneVariable()
    {
        if (m_previous)
            ::setenv("TZ", m_previous->c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

    ZoneVariable(const ZoneVariable&) = delete;
    ZoneVariable& operator=(const ZoneVariable&) = delete;

private:
    std::optional<std::string> m_previous;
};

} // namespace VeltraneTesting

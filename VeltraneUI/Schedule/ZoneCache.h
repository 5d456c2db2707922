#pragma once

#include <CalendarCore/SystemTimeZone.h>

#include <functional>
#include <map>
#include <memory>
#include <string>

namespace VeltraneUI {

// Events' own zones, each name looked up once for as long as the cache lives; a name the database
// does not know gives the fallback zone. The fallback must outlive the cache.
class ZoneCache {
public:
    explicit ZoneCache(const CalendarCore::TimeZone& fallback) : m_fallback(fallback) {}

    [[nodiscard]] const CalendarCore::TimeZone& zone(const std::string& name)
    {
        auto found = m_zones.find(name);
        if (found == m_zones.end())
            found = m_zones.emplace(name, CalendarCore::SystemTimeZone::named(name)).first;
        return found->second ? *found->second : m_fallback;
    }

private:
    const CalendarCore::TimeZone& m_fallback;
    std::map<std::string, std::unique_ptr<CalendarCore::SystemTimeZone>, std::less<>> m_zones;
};

} // namespace VeltraneUI

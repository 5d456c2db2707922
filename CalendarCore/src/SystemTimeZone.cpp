#include "CalendarCore/SystemTimeZone.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <exception>
#include <string>

namespace CalendarCore {

namespace {

// The database's arithmetic works on years within about ±32767; look-ups further out are
// answered with the rules in force at ±10000 years, which no caller reaches anyway.
constexpr std::int64_t maxLookupSeconds = 315'000'000'000;

[[nodiscard]] std::chrono::seconds clampedSeconds(std::int64_t seconds) noexcept
{
    return std::chrono::seconds{std::clamp(seconds, -maxLookupSeconds, maxLookupSeconds)};
}

} // namespace

SystemTimeZone::SystemTimeZone(const date::time_zone* zone) noexcept
    : m_zone(zone)
{
}

std::unique_ptr<SystemTimeZone> SystemTimeZone::named(std::string_view ianaName)
{
    try {
        return std::unique_ptr<SystemTimeZone>(new SystemTimeZone(date::locate_zone(std::string(ianaName))));
    } catch (const std::exception&) {
        return nullptr;   // unknown name, or no readable database
    }
}

std::unique_ptr<SystemTimeZone> SystemTimeZone::current()
{
    try {
        return std::unique_ptr<SystemTimeZone>(new SystemTimeZone(date::current_zone()));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string_view SystemTimeZone::name() const
{
    return m_zone->name();
}

std::int64_t SystemTimeZone::offsetSeconds(std::int64_t secondsSince1970) const
{
    const date::sys_seconds instant{clampedSeconds(secondsSince1970)};
    return m_zone->get_info(instant).offset.count();
}

TimeZone::LocalTime SystemTimeZone::localTime(std::int64_t localSecondsSince1970) const
{
    const std::chrono::seconds wall = clampedSeconds(localSecondsSince1970);
    const date::local_info info = m_zone->get_info(date::local_seconds{wall});
    const std::int64_t first = (wall - info.first.offset).count();
    switch (info.result) {
    case date::local_info::nonexistent:
        return {LocalTime::Kind::skipped, first, info.second.begin.time_since_epoch().count()};
    case date::local_info::ambiguous:
        return {LocalTime::Kind::repeated, first, (wall - info.second.offset).count()};
    default:
        return {LocalTime::Kind::unique, first, first};
    }
}

} // namespace CalendarCore

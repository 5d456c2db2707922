#include "CalendarCore/SystemTimeZone.h"

#include <date/tz.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <optional>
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

constexpr std::string_view localtimeFile = "/etc/localtime";

// The zone name a file under a zoneinfo folder stands for ("/usr/share/zoneinfo/posix/Asia/Taipei").
[[nodiscard]] std::optional<std::string> nameUnderZoneinfo(std::string_view path)
{
    static constexpr std::string_view folder = "/zoneinfo/";
    const std::size_t at = path.rfind(folder);
    if (at == std::string_view::npos)
        return std::nullopt;
    std::string_view name = path.substr(at + folder.size());
    for (const std::string_view variant : {std::string_view{"posix/"}, std::string_view{"right/"}}) {
        if (name.starts_with(variant))
            name.remove_prefix(variant.size());
    }
    if (name.empty())
        return std::nullopt;
    return std::string(name);
}

[[nodiscard]] std::string zoneinfoFolder()
{
    const char* folder = std::getenv("TZDIR");
    return folder != nullptr && *folder != '\0' ? std::string(folder) : std::string("/usr/share/zoneinfo");
}

struct EnvironmentZone {
    const date::time_zone* zone;
    std::string file;
};

// The zone `TZ` gives; none when it is unset, empty, or names nothing the database knows (a POSIX
// rule such as "CST-8"), and the system's setting holds.
[[nodiscard]] std::optional<EnvironmentZone> environmentZone()
{
    const char* raw = std::getenv("TZ");
    if (raw == nullptr)
        return std::nullopt;
    std::string_view text = raw;
    if (text.starts_with(':'))
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    std::optional<std::string> name;
    std::string file;
    if (text.front() == '/') {
        file = std::string(text);
        name = nameUnderZoneinfo(text);
        if (!name) {
            // A link outside the folder, /etc/localtime among them, names its zone by its target.
            std::error_code error;
            const std::filesystem::path target = std::filesystem::canonical(file, error);
            if (!error)
                name = nameUnderZoneinfo(target.string());
        }
        if (!name)
            return std::nullopt;
    } else {
        name = std::string(text);
        file = zoneinfoFolder() + "/" + *name;
    }
    try {
        return EnvironmentZone{date::locate_zone(*name), std::move(file)};
    } catch (const std::exception&) {
        return std::nullopt;
    }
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
        if (const std::optional<EnvironmentZone> fromEnvironment = environmentZone())
            return std::unique_ptr<SystemTimeZone>(new SystemTimeZone(fromEnvironment->zone));
        return std::unique_ptr<SystemTimeZone>(new SystemTimeZone(date::current_zone()));
    } catch (const std::exception&) {
        return nullptr;
    }
}

std::string SystemTimeZone::currentSourceFile()
{
    try {
        if (std::optional<EnvironmentZone> fromEnvironment = environmentZone())
            return std::move(fromEnvironment->file);
    } catch (const std::exception&) {
        // no readable database: the system's file is all there is to watch
    }
    return std::string(localtimeFile);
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

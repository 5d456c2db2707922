#pragma once

#include "Foundation/Region.h"

#include <CalendarCore/EnumTraits.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace Platform {
class Defaults;
enum class DefaultsError;
} // namespace Platform

namespace VeltraneUI {

// The user's display and notification preferences. The settings store owns the current value and keeps
// it in the user defaults under `storageKey`, as a dictionary of sixteen entries keyed by the field names.
struct AppPreferences {
    enum class FirstWeekday { system, sunday, monday };
    enum class ClockStyle { system, twelve, twentyFour };
    enum class WeekNumbering { iso8601, us, hidden };
    enum class AppearanceMode { system, light, dark };
    enum class TextSize { standard, large, extraLarge };

    FirstWeekday firstWeekday = FirstWeekday::system;
    ClockStyle clockStyle = ClockStyle::system;
    WeekNumbering weekNumbering = WeekNumbering::iso8601;
    bool showLunarDay = true;
    bool showSolarTermName = true;
    bool showFestivalAbbr = true;
    bool showSolarTermMoment = true;
    bool showMonthCommand = true;
    bool showTermCountdown = true;
    bool expandAdvancedDrawer = false;
    bool reminderNotificationsEnabled = true;
    std::int64_t defaultTriggerTimeMinutes = 540;   // after midnight: 09:00
    std::int64_t defaultLeadDays = 1;
    bool solarTermNotificationsEnabled = false;
    AppearanceMode appearanceMode = AppearanceMode::system;
    TextSize textSize = TextSize::standard;

    friend bool operator==(const AppPreferences&, const AppPreferences&) = default;

    static constexpr std::string_view storageKey = "settings.preferences";
    // The days of notice a reminder may give; a stored default outside 0 to this reads as the default.
    static constexpr std::int64_t maxLeadDays = 365;

    // The defaults of a region: the lunar day is off only overseas.
    [[nodiscard]] static AppPreferences defaults(Region region) noexcept;

    // The stored form: all sixteen entries, enumerations as their raw strings.
    [[nodiscard]] nlohmann::json stored() const;

    // Reads a stored dictionary tolerantly: each entry of the right kind replaces its default, an entry
    // of another kind is ignored, an enumeration string that matches no case gives the first case
    // ("none" reads as the hidden week number, "small" as the standard text size). A trigger time
    // outside 0-1439 minutes or lead days outside 0-`maxLeadDays` read as the defaults, so that no
    // planner sees them. Anything but a JSON object reads as the defaults.
    [[nodiscard]] static AppPreferences fromStored(const nlohmann::json& dictionary);

    // The stored preferences, or none when nothing (or no dictionary) is stored under `storageKey`:
    // the caller then falls back to `defaults(region)`.
    [[nodiscard]] static std::optional<AppPreferences> load(const Platform::Defaults& defaults);
    // Rewrites the whole dictionary.
    std::optional<Platform::DefaultsError> save(Platform::Defaults& defaults) const;
};

// Dynamic-type steps added to the desktop's text size: 0, 2 and 4.
[[nodiscard]] constexpr int steps(AppPreferences::TextSize size) noexcept
{
    return 2 * static_cast<int>(size);
}

// The text size of a stored string: "large" and "extraLarge" give their cases; no string, "small" and
// every other string give `standard`.
[[nodiscard]] AppPreferences::TextSize storedTextSize(std::optional<std::string_view> text) noexcept;

[[nodiscard]] constexpr std::string_view rawValue(AppPreferences::FirstWeekday value) noexcept
{
    constexpr std::array<std::string_view, 3> names{"system", "sunday", "monday"};
    return names[static_cast<std::size_t>(value)];
}

[[nodiscard]] constexpr std::string_view rawValue(AppPreferences::ClockStyle value) noexcept
{
    constexpr std::array<std::string_view, 3> names{"system", "twelve", "twentyFour"};
    return names[static_cast<std::size_t>(value)];
}

[[nodiscard]] constexpr std::string_view rawValue(AppPreferences::WeekNumbering value) noexcept
{
    constexpr std::array<std::string_view, 3> names{"iso8601", "us", "hidden"};
    return names[static_cast<std::size_t>(value)];
}

[[nodiscard]] constexpr std::string_view rawValue(AppPreferences::AppearanceMode value) noexcept
{
    constexpr std::array<std::string_view, 3> names{"system", "light", "dark"};
    return names[static_cast<std::size_t>(value)];
}

[[nodiscard]] constexpr std::string_view rawValue(AppPreferences::TextSize value) noexcept
{
    constexpr std::array<std::string_view, 3> names{"standard", "large", "extraLarge"};
    return names[static_cast<std::size_t>(value)];
}

static_assert(steps(AppPreferences::TextSize::extraLarge) == 4);

} // namespace VeltraneUI

template <>
struct CalendarCore::EnumTraits<VeltraneUI::AppPreferences::FirstWeekday>
    : RawValueBeside<VeltraneUI::AppPreferences::FirstWeekday, std::string_view> {
    using E = VeltraneUI::AppPreferences::FirstWeekday;
    static constexpr std::array allCases{E::system, E::sunday, E::monday};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::AppPreferences::ClockStyle>
    : RawValueBeside<VeltraneUI::AppPreferences::ClockStyle, std::string_view> {
    using E = VeltraneUI::AppPreferences::ClockStyle;
    static constexpr std::array allCases{E::system, E::twelve, E::twentyFour};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::AppPreferences::WeekNumbering>
    : RawValueBeside<VeltraneUI::AppPreferences::WeekNumbering, std::string_view> {
    using E = VeltraneUI::AppPreferences::WeekNumbering;
    static constexpr std::array allCases{E::iso8601, E::us, E::hidden};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::AppPreferences::AppearanceMode>
    : RawValueBeside<VeltraneUI::AppPreferences::AppearanceMode, std::string_view> {
    using E = VeltraneUI::AppPreferences::AppearanceMode;
    static constexpr std::array allCases{E::system, E::light, E::dark};
};

template <>
struct CalendarCore::EnumTraits<VeltraneUI::AppPreferences::TextSize>
    : RawValueBeside<VeltraneUI::AppPreferences::TextSize, std::string_view> {
    using E = VeltraneUI::AppPreferences::TextSize;
    static constexpr std::array allCases{E::standard, E::large, E::extraLarge};
};

static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::AppPreferences::FirstWeekday>());
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::AppPreferences::ClockStyle>());
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::AppPreferences::WeekNumbering>());
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::AppPreferences::AppearanceMode>());
static_assert(CalendarCore::rawValuesAreUnique<VeltraneUI::AppPreferences::TextSize>());

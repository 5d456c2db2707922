#include "Foundation/AppPreferences.h"

#include <Platform/Defaults.h>

#include <limits>
#include <string>

namespace VeltraneUI {

namespace {

using nlohmann::json;

// The fields in stored order, each with how it is read and written; one table serves both directions
// so that the two cannot drift apart.
template <class Visitor>
void visitFields(AppPreferences& p, Visitor&& visit)
{
    visit("firstWeekday", p.firstWeekday);
    visit("clockStyle", p.clockStyle);
    visit("weekNumbering", p.weekNumbering);
    visit("showLunarDay", p.showLunarDay);
    visit("showSolarTermName", p.showSolarTermName);
    visit("showFestivalAbbr", p.showFestivalAbbr);
    visit("showSolarTermMoment", p.showSolarTermMoment);
    visit("showMonthCommand", p.showMonthCommand);
    visit("showTermCountdown", p.showTermCountdown);
    visit("expandAdvancedDrawer", p.expandAdvancedDrawer);
    visit("reminderNotificationsEnabled", p.reminderNotificationsEnabled);
    visit("defaultTriggerTimeMinutes", p.defaultTriggerTimeMinutes);
    visit("defaultLeadDays", p.defaultLeadDays);
    visit("solarTermNotificationsEnabled", p.solarTermNotificationsEnabled);
    visit("appearanceMode", p.appearanceMode);
    visit("textSize", p.textSize);
}

template <class E>
E enumerationOf(const std::string& text)
{
    return CalendarCore::fromRawValue<E>(text).value_or(CalendarCore::allCases<E>.front());
}

void read(const json& value, bool& field)
{
    if (value.is_boolean())
        field = value.get<bool>();
}

void read(const json& value, std::int64_t& field)
{
    if (!value.is_number_integer())
        return;
    if (value.is_number_unsigned() && value.get<std::uint64_t>() > std::uint64_t(std::numeric_limits<std::int64_t>::max()))
        return;
    field = value.get<std::int64_t>();
}

template <class E>
    requires std::is_enum_v<E>
void read(const json& value, E& field)
{
    if (!value.is_string())
        return;
    const auto& text = value.get_ref<const std::string&>();
    if constexpr (std::is_same_v<E, AppPreferences::WeekNumbering>)
        field = text == "none" ? E::hidden : enumerationOf<E>(text);
    else if constexpr (std::is_same_v<E, AppPreferences::TextSize>)
        field = storedTextSize(text);
    else
        field = enumerationOf<E>(text);
}

} // namespace

AppPreferences AppPreferences::defaults(Region region) noexcept
{
    AppPreferences preferences;
    preferences.showLunarDay = region != Region::overseas;
    return preferences;
}

AppPreferences::TextSize storedTextSize(std::optional<std::string_view> text) noexcept
{
    if (text == "large")
        return AppPreferences::TextSize::large;
    if (text == "extraLarge")
        return AppPreferences::TextSize::extraLarge;
    return AppPreferences::TextSize::standard;
}

json AppPreferences::stored() const
{
    json dictionary = json::object();
    AppPreferences copy = *this;
    visitFields(copy, [&dictionary](const char* key, const auto& field) {
        if constexpr (std::is_enum_v<std::decay_t<decltype(field)>>)
            dictionary[key] = rawValue(field);
        else
            dictionary[key] = field;
    });
    return dictionary;
}

AppPreferences AppPreferences::fromStored(const json& dictionary)
{
    AppPreferences preferences;
    if (!dictionary.is_object())
        return preferences;
    visitFields(preferences, [&dictionary](const char* key, auto& field) {
        if (const auto found = dictionary.find(key); found != dictionary.end())
            read(*found, field);
    });
    const AppPreferences fallback;
    if (preferences.defaultTriggerTimeMinutes < 0 || preferences.defaultTriggerTimeMinutes > 1439)
        preferences.defaultTriggerTimeMinutes = fallback.defaultTriggerTimeMinutes;
    if (preferences.defaultLeadDays < 0 || preferences.defaultLeadDays > maxLeadDays)
        preferences.defaultLeadDays = fallback.defaultLeadDays;
    return preferences;
}

std::optional<AppPreferences> AppPreferences::load(const Platform::Defaults& defaults)
{
    const auto dictionary = defaults.dictionary(storageKey);
    if (!dictionary)
        return std::nullopt;
    return fromStored(*dictionary);
}

std::optional<Platform::DefaultsError> AppPreferences::save(Platform::Defaults& defaults) const
{
    return defaults.setDictionary(storageKey, stored());
}

} // namespace VeltraneUI

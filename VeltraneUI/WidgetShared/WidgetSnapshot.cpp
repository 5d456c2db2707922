#include "WidgetShared/WidgetSnapshot.h"

#include <CalendarCore/FixedOffsetTimeZone.h>
#include <CalendarCore/SystemTimeZone.h>

#include <Platform/JsonBounds.h>

#include <nlohmann/json.hpp>

#include <array>
#include <cstdio>
#include <exception>

namespace VeltraneUI {

namespace {

using nlohmann::json;

std::string snapshotDayText(const CivilDate& date)
{
    char text[48];
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lld", static_cast<long long>(date.year),
                  static_cast<long long>(date.month), static_cast<long long>(date.day));
    return text;
}

// The member `key` of `object` when it holds the JSON type `isType` accepts, else null.
template <class IsType>
const json* snapshotMember(const json& object, const char* key, IsType&& isType)
{
    const auto found = object.find(key);
    return found != object.end() && isType(*found) ? &*found : nullptr;
}

const json* stringMember(const json& object, const char* key)
{
    return snapshotMember(object, key, [](const json& value) { return value.is_string(); });
}

std::optional<WidgetSnapshot::UpcomingEvent> upcomingFromJson(const json& value)
{
    if (!value.is_object())
        return std::nullopt;
    const json* title = stringMember(value, "title");
    const json* date = stringMember(value, "date");
    const json* minutes = snapshotMember(value, "startMinutes", [](const json& v) { return v.is_number_integer(); });
    const json* allDay = snapshotMember(value, "isAllDay", [](const json& v) { return v.is_boolean(); });
    if (!title || !date || !minutes || !allDay)
        return std::nullopt;
    return WidgetSnapshot::UpcomingEvent{title->get<std::string>(), date->get<std::string>(),
                                         minutes->get<std::int64_t>(), allDay->get<bool>()};
}

// The first preferred identifier whose lower-cased prefix the widget knows decides.
Language fallbackLanguage(std::span<const std::string> preferredLanguages)
{
    struct PrefixRow {
        std::string_view prefix;
        Language language;
    };
    // Order matters: the specific Chinese prefixes before the bare "zh".
    static constexpr std::array<PrefixRow, 8> rows{{
        {"zh-hans", Language::zhHans},
        {"zh-cn", Language::zhHans},
        {"zh-sg", Language::zhHans},
        {"zh-hk", Language::zhHK},
        {"zh-mo", Language::zhHK},
        {"zh", Language::zhHant},
        {"ja", Language::ja},
        {"ko", Language::ko},
    }};
    for (const std::string& identifier : preferredLanguages) {
        std::string lower = identifier;
        for (char& c : lower)
            if (c >= 'A' && c <= 'Z')
                c = static_cast<char>(c - 'A' + 'a');
        for (const PrefixRow& row : rows)
            if (lower.starts_with(row.prefix))
                return row.language;
        if (lower.starts_with("en"))
            return Language::en;
    }
    return Language::en;
}

} // namespace

WidgetSnapshot::UpcomingEvent WidgetSnapshot::UpcomingEvent::make(std::string title, const CivilDate& date,
                                                                   std::int64_t startMinutes, bool isAllDay)
{
    return {std::move(title), snapshotDayText(date), startMinutes, isAllDay};
}

WidgetSnapshot WidgetSnapshot::make(Language language, Region region, std::string themeKey, std::string timeZoneID,
                                    std::vector<Countdown::Target> countdowns, bool includeNextTerm,
                                    std::vector<UpcomingEvent> upcoming, double writtenAt)
{
    return {std::string(rawValue(language)), std::string(rawValue(region)), std::move(themeKey),
            std::move(timeZoneID), std::move(countdowns), includeNextTerm, std::move(upcoming), writtenAt};
}

std::string WidgetSnapshot::encoded() const
{
    json countdownList = json::array();
    for (const Countdown::Target& target : countdowns)
        countdownList.push_back(target.json());
    json upcomingList = json::array();
    for (const UpcomingEvent& event : upcoming)
        upcomingList.push_back({{"title", event.title},
                                {"date", event.date},
                                {"startMinutes", event.startMinutes},
                                {"isAllDay", event.isAllDay}});
    const json value{{"language", language},
                     {"region", region},
                     {"themeKey", themeKey},
                     {"timeZoneID", timeZoneID},
                     {"countdowns", std::move(countdownList)},
                     {"includeNextTerm", includeNextTerm},
                     {"upcoming", std::move(upcomingList)},
                     {"writtenAt", writtenAt}};
    // Replacement instead of an exception: fields hold UTF-8 already, so nothing is replaced in practice.
    return value.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<WidgetSnapshot> WidgetSnapshot::decode(std::optional<std::string_view> text)
{
    if (!text)
        return std::nullopt;
    // Another process writes the snapshot: deep nesting is refused before anything is built.
    json value;
    try {
        value = Platform::parseBoundedJson(*text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!value.is_object())
        return std::nullopt;
    const json* language = stringMember(value, "language");
    const json* region = stringMember(value, "region");
    const json* themeKey = stringMember(value, "themeKey");
    const json* timeZoneID = stringMember(value, "timeZoneID");
    const json* countdownList = snapshotMember(value, "countdowns", [](const json& v) { return v.is_array(); });
    const json* includeNextTerm = snapshotMember(value, "includeNextTerm", [](const json& v) { return v.is_boolean(); });
    const json* upcomingList = snapshotMember(value, "upcoming", [](const json& v) { return v.is_array(); });
    const json* writtenAt = snapshotMember(value, "writtenAt", [](const json& v) { return v.is_number(); });
    if (!language || !region || !themeKey || !timeZoneID || !countdownList || !includeNextTerm || !upcomingList
        || !writtenAt)
        return std::nullopt;

    WidgetSnapshot snapshot{language->get<std::string>(), region->get<std::string>(), themeKey->get<std::string>(),
                            timeZoneID->get<std::string>(), {}, includeNextTerm->get<bool>(), {},
                            writtenAt->get<double>()};
    for (const json& entry : *countdownList) {
        auto target = Countdown::Target::fromJson(entry);
        if (!target)
            return std::nullopt;
        snapshot.countdowns.push_back(std::move(*target));
    }
    for (const json& entry : *upcomingList) {
        auto event = upcomingFromJson(entry);
        if (!event)
            return std::nullopt;
        snapshot.upcoming.push_back(std::move(*event));
    }
    return snapshot;
}

WidgetSnapshot WidgetSnapshot::fallback(std::span<const std::string> preferredLanguages, std::string timeZoneID,
                                        double now)
{
    return make(fallbackLanguage(preferredLanguages), Region::overseas, "system", std::move(timeZoneID), {}, true,
                {}, now);
}

std::shared_ptr<const CalendarCore::TimeZone> WidgetSnapshot::timeZone() const
{
    if (std::shared_ptr<const CalendarCore::TimeZone> named = CalendarCore::SystemTimeZone::named(timeZoneID))
        return named;
    if (std::shared_ptr<const CalendarCore::TimeZone> current = CalendarCore::SystemTimeZone::current())
        return current;
    return std::make_shared<CalendarCore::FixedOffsetTimeZone>(0);
}

PresentationPolicy WidgetSnapshot::policy() const
{
    // The policy's own derivations fill the region, accent family and spirit names left open.
    return PresentationPolicy({
        .language = CalendarCore::fromRawValue<Language>(language).value_or(Language::zhHant),
        .productRegion = CalendarCore::fromRawValue<Region>(region),
        .obsoleteWords = ObsoleteWordPolicy::hide,
        .themeKey = themeKey,
        .timeZone = timeZone(),
    });
}

bool WidgetSnapshot::sameContent(const WidgetSnapshot& other) const
{
    WidgetSnapshot neutral = other;
    neutral.writtenAt = writtenAt;
    return neutral == *this;
}

} // namespace VeltraneUI

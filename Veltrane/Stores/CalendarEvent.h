#pragma once

#include "Stores/ReferenceTime.h"

#include "Schedule/EventItem.h"
#include "Schedule/ZonedDay.h"

#include <QUuid>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {
class ZoneCache;
}

namespace Veltrane {

// One stored event of the events file. It keeps absolute instants in the event's own zone and raw
// texts; EventItem works with civil days and minutes. Keys are the field names; absent optionals are
// left out. On reading, a missing key or null takes the default noted beside the field.
struct CalendarEvent {
    QUuid uuid;                                 // required
    std::string title;                          // ""
    bool isAllDay = false;                      // false
    ReferenceTime::Seconds startAt = 0;         // the moment of reading
    ReferenceTime::Seconds endAt = 0;           // startAt
    std::string timeZoneID;                     // the system's zone
    std::string recurrenceRuleRaw = "none";     // "none"
    std::optional<std::int64_t> alarmOffsetMinutes;
    std::optional<std::string> location;
    std::optional<std::string> url;
    std::optional<std::string> tagsRaw;
    std::optional<std::string> colorToken;
    std::optional<std::string> notes;
    std::string categoryRaw = "personal";       // "personal"
    std::string excludedDatesRaw;               // "": days "%04d-%02d-%02d", ascending, joined by ","
    std::optional<std::string> repeatUntilRaw;
    ReferenceTime::Seconds createdAt = 0;       // the moment of reading
    ReferenceTime::Seconds updatedAt = 0;       // createdAt

    // A new record for `item`, created and updated at `stamp`.
    [[nodiscard]] static CalendarEvent make(const VeltraneUI::EventItem& item, ReferenceTime::Seconds stamp);
    [[nodiscard]] static CalendarEvent make(const VeltraneUI::EventItem& item, ReferenceTime::Seconds stamp,
                                            VeltraneUI::ZoneCache& zones);
    // Writes every field of `item` into the record with `stamp` as updatedAt; uuid and createdAt stay.
    // Times become instants in the item's zone (the system's when the name is unknown); a time
    // that names no instant is written as the distant past.
    void apply(const VeltraneUI::EventItem& item, ReferenceTime::Seconds stamp);
    // The same with zones looked up in `zones` (whose fallback is the system's zone).
    void apply(const VeltraneUI::EventItem& item, ReferenceTime::Seconds stamp, VeltraneUI::ZoneCache& zones);
    // The record as a local item, in the zone it names (the system's when unknown). Raw texts that
    // name no case give `none` and `personal`; day texts that do not parse are dropped.
    [[nodiscard]] VeltraneUI::EventItem eventItem() const;
    [[nodiscard]] VeltraneUI::EventItem eventItem(const CalendarCore::TimeZone& zone) const;

    // Three '-'-separated integers as a day without range checks ("2024-02-30" stays so); pieces that
    // are not integers are dropped first; anything else gives none.
    [[nodiscard]] static std::optional<VeltraneUI::CivilDate> parseDay(std::string_view text);

    friend bool operator==(const CalendarEvent&, const CalendarEvent&) = default;
};

// The civil day and minutes after midnight of a stored instant in `zone`; instants too far out for a
// calendar are moved to the farthest day it shows.
[[nodiscard]] VeltraneUI::ZonedDay::DateAndMinutes civilDateAndMinutes(ReferenceTime::Seconds instant,
                                                                       const CalendarCore::TimeZone& zone);

void to_json(nlohmann::json& json, const CalendarEvent& event);
// Throws std::invalid_argument for a value of the wrong type or a missing or malformed uuid.
void from_json(const nlohmann::json& json, CalendarEvent& event);

} // namespace Veltrane

#pragma once

#include "Stores/ReferenceTime.h"

#include "Schedule/ReminderRule.h"

#include <QUuid>

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace CalendarCore {
class TimeZone;
}

namespace Veltrane {

// One stored reminder of the reminders file. Keys are the field names; absent optionals are left out.
// On reading, a missing key or null takes the default noted beside the field.
struct LunarReminder {
    QUuid uuid;                                                  // required
    std::string kindRaw = "lunarRecurring";                      // "lunarRecurring"
    std::string title;                                           // ""
    bool usesLunarCalendar = true;                               // true
    std::optional<std::int64_t> lunarMonth;
    std::optional<std::int64_t> lunarDay;
    bool isLeapMonth = false;                                    // false
    std::string leapFallbackRaw = "sameDayInNormalMonth";        // "sameDayInNormalMonth"
    std::string shortMonthFallbackRaw = "lastDayOfMonth";        // "lastDayOfMonth"
    std::optional<ReferenceTime::Seconds> gregorianAnchor;       // the anchor day's start, zone of writing
    std::optional<std::string> gregorianAnchorDay;               // "%04d-%02d-%02d"; wins over the instant
    std::int64_t leadDays = 1;                                   // 1
    std::int64_t triggerTimeMinutes = 540;                       // 540 (09:00)
    bool isSilent = false;                                       // false: notifications known denied
    bool isEnabled = true;                                       // true
    ReferenceTime::Seconds createdAt = 0;                        // the moment of reading
    ReferenceTime::Seconds updatedAt = 0;                        // createdAt

    // The days of notice and the times of day the editor offers; stored values outside them read as
    // the defaults, so that no planner sees them.
    static constexpr std::int64_t defaultLeadDays = 1;
    static constexpr std::int64_t defaultTriggerTimeMinutes = 540;

    // A new record for `rule`, created and updated at `stamp`, not silent.
    [[nodiscard]] static LunarReminder make(const VeltraneUI::ReminderRule& rule, ReferenceTime::Seconds stamp,
                                            const CalendarCore::TimeZone& zone);
    // Writes the rule's fields with the title trimmed and `stamp` as updatedAt; uuid, createdAt and
    // isSilent stay. The anchor instant is the anchor day's start in `zone` (the current one).
    void apply(const VeltraneUI::ReminderRule& rule, ReferenceTime::Seconds stamp, const CalendarCore::TimeZone& zone);
    // The record as a rule: names that match no case exactly give the defaults; the anchor from the
    // day text, else from the instant's day in `zone`; lead days outside 0-365 and trigger minutes
    // outside 0-1439 give the defaults.
    [[nodiscard]] VeltraneUI::ReminderRule rule(const CalendarCore::TimeZone& zone) const;

    // Three '-'-separated integers (other pieces dropped) with the month 1-12 and the day 1-31, as a
    // day; none otherwise.
    [[nodiscard]] static std::optional<VeltraneUI::CivilDate> parseAnchorDay(std::string_view text);

    friend bool operator==(const LunarReminder&, const LunarReminder&) = default;
};

void to_json(nlohmann::json& json, const LunarReminder& reminder);
// Throws std::invalid_argument for a value of the wrong type or a missing or malformed uuid.
void from_json(const nlohmann::json& json, LunarReminder& reminder);

} // namespace Veltrane

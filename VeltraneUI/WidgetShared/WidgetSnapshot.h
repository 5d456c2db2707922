#pragma once

#include "Foundation/EventAlerts.h"
#include "Foundation/Language.h"
#include "Foundation/PresentationPolicy.h"
#include "Foundation/Region.h"

#include "Schedule/Countdown.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace CalendarCore {
class TimeZone;
}

namespace VeltraneUI {

// What the app hands to the desktop widget: one JSON value under `defaultsKey` in the defaults suite
// the two programs share. The app writes it whole whenever its content changes; the widget only reads.
struct WidgetSnapshot {
    // One coming event as the widget lists it.
    struct UpcomingEvent {
        std::string title;
        std::string date;                // "%04d-%02d-%02d"
        std::int64_t startMinutes = 0;   // after local midnight; ignored for all-day events
        bool isAllDay = false;

        [[nodiscard]] static UpcomingEvent make(std::string title, const CivilDate& date, std::int64_t startMinutes,
                                                bool isAllDay);
        friend bool operator==(const UpcomingEvent&, const UpcomingEvent&) = default;
    };

    std::string language = "en";       // a Language raw value; readers tolerate others
    std::string region = "overseas";   // a Region raw value; readers tolerate others
    std::string themeKey = "system";
    std::string timeZoneID = "UTC";
    std::vector<Countdown::Target> countdowns;
    bool includeNextTerm = true;
    std::vector<UpcomingEvent> upcoming;
    double writtenAt = 0;   // seconds since 2001-01-01T00:00:00Z

    // The name of the shared suite: $XDG_DATA_HOME/veltrane/group.defaults.json.
    static constexpr std::string_view appGroup = "group";
    static constexpr std::string_view defaultsKey = "widget.snapshot.v1";

    [[nodiscard]] static WidgetSnapshot make(Language language, Region region, std::string themeKey,
                                             std::string timeZoneID, std::vector<Countdown::Target> countdowns,
                                             bool includeNextTerm, std::vector<UpcomingEvent> upcoming,
                                             double writtenAt);

    // The compact JSON text; never fails (every field is plain UTF-8 text or a number).
    [[nodiscard]] std::string encoded() const;
    // The snapshot a JSON text holds, or none: every key is required and checked for its type, and a
    // countdown "kind" must be known. Unknown keys are ignored. Never throws.
    [[nodiscard]] static std::optional<WidgetSnapshot> decode(std::optional<std::string_view> text);

    // What the widget shows when no snapshot can be read: the first of the preferred languages that
    // it knows by prefix (English otherwise), overseas, the system palette, no countdowns or events.
    [[nodiscard]] static WidgetSnapshot fallback(std::span<const std::string> preferredLanguages,
                                                 std::string timeZoneID, double now);

    // The zone `timeZoneID` names, else the desktop's current zone (UTC when neither can be read).
    [[nodiscard]] std::shared_ptr<const CalendarCore::TimeZone> timeZone() const;

    // What the widget draws with, built afresh each time: a language outside the six reads as zh-Hant;
    // an unknown region follows the language (en overseas, ja japan, ko korea, Chinese hongKong); the
    // accent family is intl overseas and cn elsewhere; spirit names hidden for en and ko; obsolete
    // words hidden; the palette of `themeKey` (the system palette for an unknown key); `timeZone()`.
    [[nodiscard]] PresentationPolicy policy() const;

    // Equal in everything but `writtenAt`: the writer's test for a needless write.
    [[nodiscard]] bool sameContent(const WidgetSnapshot& other) const;

    friend bool operator==(const WidgetSnapshot&, const WidgetSnapshot&) = default;
};

} // namespace VeltraneUI

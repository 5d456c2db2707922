#pragma once

#include "Foundation/EventAlerts.h"

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <QUuid>

namespace VeltraneUI {

// The address of a place in the app, written as a "veltrane:" URL: one civil day, or one event with,
// optionally, the day of the occurrence meant.
//   veltrane://day/2025-01-31
//   veltrane://event/6F9619FF-8B86-D011-B42D-00C04FC964FF?on=2025-01-31
struct DeepLink {
    struct Day {
        CivilDate date;
        friend bool operator==(const Day&, const Day&) = default;
    };
    struct Event {
        QUuid id;
        std::optional<CivilDate> occurrence;
        friend bool operator==(const Event&, const Event&) = default;
    };

    std::variant<Day, Event> target;

    static constexpr std::string_view scheme = "veltrane";
    // Key under which a notification's user information carries the link's URL text.
    static constexpr std::string_view userInfoKey = "veltrane.link";

    [[nodiscard]] static DeepLink day(const CivilDate& date) { return {Day{date}}; }
    [[nodiscard]] static DeepLink event(const QUuid& id, std::optional<CivilDate> occurrence = std::nullopt)
    {
        return {Event{id, occurrence}};
    }

    // The URL text: dates as "%04d-%02d-%02d", the event's UUID in upper case. Never fails.
    [[nodiscard]] std::string url() const;

    // The link a URL names, or none. Scheme and host match in any letter case; only the last path
    // component is read; an event's "on" query item (exact name) that is not a valid date leaves the
    // event without an occurrence. Text that is not a plain, well-formed URL (spaces, control or
    // non-ASCII characters, a broken %-escape, user or port in the authority) gives none.
    [[nodiscard]] static std::optional<DeepLink> parse(std::string_view url);

    // "YYYY-M-D" with a four-character year, pieces split at hyphens (empty pieces dropped), each an
    // optional '+' and ASCII digits; a real Gregorian day of 1901-2100, else none.
    [[nodiscard]] static std::optional<CivilDate> parseDate(std::string_view text);

    // Canonical 8-4-4-4-12 hexadecimal text in either letter case, else none.
    [[nodiscard]] static std::optional<QUuid> parseUuid(std::string_view text);

    friend bool operator==(const DeepLink&, const DeepLink&) = default;
};

} // namespace VeltraneUI

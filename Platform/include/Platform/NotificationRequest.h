#pragma once

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>

namespace Platform {

// When a request is delivered: a wall-clock time with no zone attached, read in whatever zone the
// machine is in when the time comes.
struct NotificationTrigger {
    std::int64_t year = 1970;
    std::int64_t month = 1;    // 1-12
    std::int64_t day = 1;      // 1-31
    std::int64_t hour = 0;     // 0-23
    std::int64_t minute = 0;   // 0-59

    friend bool operator==(const NotificationTrigger&, const NotificationTrigger&) = default;
};

static_assert(std::is_trivially_copyable_v<NotificationTrigger>);

// One local notification waiting to be delivered. Title and body are plain text: nothing in them is
// ever read as markup. `userInfo` is a JSON object with text keys and values of any JSON type; it
// comes back unchanged with the listing and with a click.
struct NotificationRequest {
    std::string identifier;
    std::string title;
    std::string body;
    nlohmann::json userInfo = nlohmann::json::object();
    NotificationTrigger trigger;

    friend bool operator==(const NotificationRequest&, const NotificationRequest&) = default;
};

// The app's permission to show notifications. The raw values are the ones the app's planning reads;
// this platform answers only the first three.
enum class NotificationAuthorizationStatus : std::int64_t {
    notDetermined = 0,
    denied = 1,
    authorized = 2,
    provisional = 3,
    ephemeral = 4,
};

// What a permission request asks for: sound (2) and alerts (4), no badge (1).
inline constexpr std::int64_t notificationOptionsAlertAndSound = 6;

// Limits on what one request may carry, so that no caller can make the agent hold or show
// unbounded text.
inline constexpr std::size_t maxNotificationIdentifierBytes = 512;
inline constexpr std::size_t maxNotificationTextBytes = 4096;       // title, body
inline constexpr std::size_t maxNotificationUserInfoBytes = 8192;   // userInfo as compact JSON

// The request as a JSON object: identifier, title, body, userInfo and trigger (its five numbers).
[[nodiscard]] nlohmann::json toJson(const NotificationRequest& request);

// The request a JSON object describes, or none when a field is missing, of the wrong type, out of
// range (month 1-12, day 1-31, hour 0-23, minute 0-59, year 1-9999), not UTF-8 or over the limits
// above, or when the identifier is empty. Never throws.
[[nodiscard]] std::optional<NotificationRequest> notificationRequestFromJson(const nlohmann::json& value) noexcept;

} // namespace Platform

#pragma once

#include <Platform/HttpTransport.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The device API of the online service: what the app sends and the replies it reads. Member names
// are the API's own; readers ignore members they do not know and refuse a whole reply when a
// required member is missing or of another JSON type.
namespace VeltraneUI {

// What the service hands a device when it registers; the secret is never shown or logged.
struct DeviceCredential {
    std::string code;
    std::string displayCode;
    std::string secret;

    friend bool operator==(const DeviceCredential&, const DeviceCredential&) = default;
};

// This installation as register and heartbeat describe it.
struct DeviceInfoPayload {
    std::string platform = "linux";
    std::string appVersion;
    std::string appBuild;
    std::string osVersion;
    std::string model;
    std::string locale;
    std::string appRegion;   // lower case
    std::string tz;
    std::string theme;
    bool pushAuthorized = false;

    friend bool operator==(const DeviceInfoPayload&, const DeviceInfoPayload&) = default;
};

struct InboxItem {
    std::int64_t id = 0;
    std::int64_t nid = 0;
    std::string type;
    std::string title;
    std::string body;
    std::optional<std::string> link;
    std::string at;
    bool read = false;
    bool test = false;

    friend bool operator==(const InboxItem&, const InboxItem&) = default;
};

struct InboxResponse {
    std::vector<InboxItem> items;
    std::int64_t unread = 0;
    std::string now;   // the cursor the next fetch sends back as "since"

    friend bool operator==(const InboxResponse&, const InboxResponse&) = default;
};

struct NotificationTypeInfo {
    std::string key;
    std::string name;
    bool defaultOn = false;
    bool enabled = false;

    friend bool operator==(const NotificationTypeInfo&, const NotificationTypeInfo&) = default;
};

struct NotificationPrefsPayload {
    std::optional<std::string> token;   // left out of the body when absent
    std::string apnsEnv = "production";
    std::map<std::string, bool> prefs;
};

struct NotificationPrefsResult {
    std::map<std::string, bool> prefs;
    bool push = false;

    friend bool operator==(const NotificationPrefsResult&, const NotificationPrefsResult&) = default;
};

namespace DeviceProtocol {

// Reply caps: a longer body fails the request and nothing of it is read.
inline constexpr std::size_t smallReplyCap = 16 * 1024;
inline constexpr std::size_t inboxReplyCap = 1024 * 1024;
inline constexpr std::size_t holidayReplyCap = 4 * 1024 * 1024;
// Five posters of one language; anything larger is no poster set.
inline constexpr std::size_t posterReplyCap = 64 * 1024;

// The literal value of the Authorization header.
[[nodiscard]] std::string authorization(const DeviceCredential& credential);
// Percent-encodes a query value; "+" is written %2B so no server reads it as a space.
[[nodiscard]] std::string queryValue(std::string_view value);
// `base` with `path` appended as components (one slash between them).
[[nodiscard]] std::string endpoint(std::string_view base, std::string_view path);

[[nodiscard]] std::string encode(const DeviceInfoPayload& info);
[[nodiscard]] std::string encode(const NotificationPrefsPayload& payload);
[[nodiscard]] std::string encodeReadMarks(const std::vector<std::int64_t>& ids);
[[nodiscard]] std::string encode(const DeviceCredential& credential);
[[nodiscard]] std::string encode(const InboxItem& item);

// The longest display code shown; the service hands out a short one.
inline constexpr std::size_t displayCodeLengthLimit = 32;

// True when both halves of the Authorization value keep the credential rule
// (Platform::isCredentialText). A credential that breaks it, fresh or stored, is no credential.
[[nodiscard]] bool canAuthorize(const DeviceCredential& credential) noexcept;
// True for a display code that may be shown: 1 to displayCodeLengthLimit visible ASCII characters,
// so no line break, bidirectional control or page-long text reaches the screen.
[[nodiscard]] bool isDisplayCode(std::string_view code) noexcept;

[[nodiscard]] std::optional<DeviceCredential> decodeCredential(std::string_view body);
[[nodiscard]] std::optional<InboxResponse> decodeInbox(std::string_view body);
[[nodiscard]] std::optional<std::vector<NotificationTypeInfo>> decodeTypes(std::string_view body);
[[nodiscard]] std::optional<NotificationPrefsResult> decodePrefsResult(std::string_view body);

// The requests, numbered as the API lists them.
[[nodiscard]] Platform::HttpRequest registerRequest(std::string_view base, const DeviceInfoPayload& info);
[[nodiscard]] Platform::HttpRequest heartbeatRequest(std::string_view base, const DeviceCredential& credential,
                                                     const DeviceInfoPayload& info);
[[nodiscard]] Platform::HttpRequest deleteRequest(std::string_view base, const DeviceCredential& credential);
[[nodiscard]] Platform::HttpRequest inboxRequest(std::string_view base, const DeviceCredential& credential,
                                                 const std::optional<std::string>& since);
[[nodiscard]] Platform::HttpRequest readMarksRequest(std::string_view base, const DeviceCredential& credential,
                                                     const std::vector<std::int64_t>& ids);
[[nodiscard]] Platform::HttpRequest typesRequest(std::string_view base, const DeviceCredential& credential,
                                                 std::string_view locale);
[[nodiscard]] Platform::HttpRequest prefsRequest(std::string_view base, const DeviceCredential& credential,
                                                 const NotificationPrefsPayload& payload);
[[nodiscard]] Platform::HttpRequest introPostersRequest(std::string_view base, std::string_view languageCode);
[[nodiscard]] Platform::HttpRequest holidaysRequest(std::string_view base, int schema,
                                                    const std::optional<std::string>& etag);

} // namespace DeviceProtocol

} // namespace VeltraneUI

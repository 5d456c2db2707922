#include "Online/DeviceProtocol.h"

#include <Platform/JsonBounds.h>

#include <nlohmann/json.hpp>

#include <exception>

namespace VeltraneUI::DeviceProtocol {

namespace {

using nlohmann::json;

std::optional<json> parsedObject(std::string_view body)
{
    try {
        json value = Platform::parseBoundedJson(body);
        if (!value.is_object())
            return std::nullopt;
        return value;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool text(const json& object, const char* key, std::string& out)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return false;
    out = found->get<std::string>();
    return true;
}

bool flag(const json& object, const char* key, bool& out)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_boolean())
        return false;
    out = found->get<bool>();
    return true;
}

bool whole(const json& object, const char* key, std::int64_t& out)
{
    const auto found = object.find(key);
    if (found == object.end() || !(found->is_number_integer() || found->is_number_unsigned()))
        return false;
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return false;
    out = found->get<std::int64_t>();
    return true;
}

bool switches(const json& object, const char* key, std::map<std::string, bool>& out)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_object())
        return false;
    for (const auto& [name, value] : found->items()) {
        if (!value.is_boolean())
            return false;
        out[name] = value.get<bool>();
    }
    return true;
}

std::optional<InboxItem> inboxItem(const json& value)
{
    if (!value.is_object())
        return std::nullopt;
    InboxItem item;
    if (!whole(value, "id", item.id) || !whole(value, "nid", item.nid) || !text(value, "type", item.type)
        || !text(value, "title", item.title) || !text(value, "body", item.body) || !text(value, "at", item.at)
        || !flag(value, "read", item.read) || !flag(value, "test", item.test))
        return std::nullopt;
    if (const auto link = value.find("link"); link != value.end() && !link->is_null()) {
        if (!link->is_string())
            return std::nullopt;
        item.link = link->get<std::string>();
    }
    return item;
}

json itemJson(const InboxItem& item)
{
    json value{{"id", item.id}, {"nid", item.nid}, {"type", item.type}, {"title", item.title},
               {"body", item.body}, {"at", item.at}, {"read", item.read}, {"test", item.test}};
    if (item.link)
        value["link"] = *item.link;
    return value;
}

void addJsonBody(Platform::HttpRequest& request, std::string body)
{
    request.headers.emplace_back("Content-Type", "application/json");
    request.body = std::move(body);
}

Platform::HttpRequest authorized(std::string method, std::string url, const DeviceCredential& credential)
{
    Platform::HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.headers.emplace_back("Authorization", authorization(credential));
    request.maxReplyBytes = smallReplyCap;
    return request;
}

} // namespace

std::string authorization(const DeviceCredential& credential)
{
    return "Device " + credential.code + "." + credential.secret;
}

std::string queryValue(std::string_view value)
{
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string out;
    for (const char c : value) {
        const auto byte = static_cast<unsigned char>(c);
        const bool plain = (byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9')
                           || byte == '-' || byte == '.' || byte == '_' || byte == '~' || byte == ':';
        if (plain) {
            out.push_back(c);
        } else {
            out.push_back('%');
            out.push_back(digits[byte >> 4]);
            out.push_back(digits[byte & 0x0F]);
        }
    }
    return out;
}

std::string endpoint(std::string_view base, std::string_view path)
{
    std::string url(base);
    while (!url.empty() && url.back() == '/')
        url.pop_back();
    url += '/';
    url += path;
    return url;
}

std::string encode(const DeviceInfoPayload& info)
{
    return json{{"platform", info.platform},   {"app_version", info.appVersion}, {"app_build", info.appBuild},
                {"os_version", info.osVersion}, {"model", info.model},            {"locale", info.locale},
                {"app_region", info.appRegion}, {"tz", info.tz},                  {"theme", info.theme},
                {"push_authorized", info.pushAuthorized}}
        .dump();
}

std::string encode(const NotificationPrefsPayload& payload)
{
    json value{{"apns_env", payload.apnsEnv}, {"prefs", json::object()}};
    for (const auto& [key, on] : payload.prefs)
        value["prefs"][key] = on;
    if (payload.token)
        value["token"] = *payload.token;
    return value.dump();
}

std::string encodeReadMarks(const std::vector<std::int64_t>& ids)
{
    return json{{"ids", ids}}.dump();
}

std::string encode(const DeviceCredential& credential)
{
    return json{{"code", credential.code}, {"display_code", credential.displayCode}, {"secret", credential.secret}}.dump();
}

std::string encode(const InboxItem& item)
{
    return itemJson(item).dump();
}

std::optional<DeviceCredential> decodeCredential(std::string_view body)
{
    const auto value = parsedObject(body);
    DeviceCredential credential;
    if (!value || !text(*value, "code", credential.code) || !text(*value, "display_code", credential.displayCode)
        || !text(*value, "secret", credential.secret))
        return std::nullopt;
    if (!canAuthorize(credential))
        return std::nullopt;
    return credential;
}

bool canAuthorize(const DeviceCredential& credential) noexcept
{
    // Both halves go into every request's Authorization line.
    return Platform::isCredentialText(credential.code) && Platform::isCredentialText(credential.secret);
}

bool isDisplayCode(std::string_view code) noexcept
{
    return code.size() <= displayCodeLengthLimit && Platform::isCredentialText(code);
}

std::optional<InboxResponse> decodeInbox(std::string_view body)
{
    const auto value = parsedObject(body);
    InboxResponse response;
    if (!value || !whole(*value, "unread", response.unread) || !text(*value, "now", response.now))
        return std::nullopt;
    const auto items = value->find("items");
    if (items == value->end() || !items->is_array())
        return std::nullopt;
    for (const json& entry : *items) {
        auto item = inboxItem(entry);
        if (!item)
            return std::nullopt;
        response.items.push_back(std::move(*item));
    }
    return response;
}

std::optional<std::vector<NotificationTypeInfo>> decodeTypes(std::string_view body)
{
    const auto value = parsedObject(body);
    std::string locale;
    bool push = false;
    if (!value || !text(*value, "locale", locale) || !flag(*value, "push", push))
        return std::nullopt;
    const auto types = value->find("types");
    if (types == value->end() || !types->is_array())
        return std::nullopt;
    std::vector<NotificationTypeInfo> out;
    for (const json& entry : *types) {
        NotificationTypeInfo info;
        if (!entry.is_object() || !text(entry, "key", info.key) || !text(entry, "name", info.name)
            || !flag(entry, "enabled", info.enabled) || !flag(entry, "default_on", info.defaultOn))
            return std::nullopt;
        out.push_back(std::move(info));
    }
    return out;
}

std::optional<NotificationPrefsResult> decodePrefsResult(std::string_view body)
{
    const auto value = parsedObject(body);
    NotificationPrefsResult result;
    if (!value || !switches(*value, "prefs", result.prefs) || !flag(*value, "push", result.push))
        return std::nullopt;
    return result;
}

Platform::HttpRequest registerRequest(std::string_view base, const DeviceInfoPayload& info)
{
    Platform::HttpRequest request;
    request.method = "POST";
    request.url = endpoint(base, "devices/register");
    request.maxReplyBytes = smallReplyCap;
    addJsonBody(request, encode(info));
    return request;
}

Platform::HttpRequest heartbeatRequest(std::string_view base, const DeviceCredential& credential,
                                       const DeviceInfoPayload& info)
{
    Platform::HttpRequest request = authorized("POST", endpoint(base, "devices/heartbeat"), credential);
    addJsonBody(request, encode(info));
    return request;
}

Platform::HttpRequest deleteRequest(std::string_view base, const DeviceCredential& credential)
{
    return authorized("DELETE", endpoint(base, "devices/me"), credential);
}

Platform::HttpRequest inboxRequest(std::string_view base, const DeviceCredential& credential,
                                   const std::optional<std::string>& since)
{
    std::string url = endpoint(base, "notifications/inbox");
    if (since)
        url += "?since=" + queryValue(*since);
    Platform::HttpRequest request = authorized("GET", std::move(url), credential);
    request.maxReplyBytes = inboxReplyCap;
    return request;
}

Platform::HttpRequest readMarksRequest(std::string_view base, const DeviceCredential& credential,
                                       const std::vector<std::int64_t>& ids)
{
    Platform::HttpRequest request = authorized("POST", endpoint(base, "notifications/inbox/read"), credential);
    addJsonBody(request, encodeReadMarks(ids));
    return request;
}

Platform::HttpRequest typesRequest(std::string_view base, const DeviceCredential& credential, std::string_view locale)
{
    Platform::HttpRequest request
        = authorized("GET", endpoint(base, "notifications/types") + "?locale=" + queryValue(locale), credential);
    request.maxReplyBytes = inboxReplyCap;
    return request;
}

Platform::HttpRequest prefsRequest(std::string_view base, const DeviceCredential& credential,
                                   const NotificationPrefsPayload& payload)
{
    Platform::HttpRequest request = authorized("PUT", endpoint(base, "notifications/prefs"), credential);
    addJsonBody(request, encode(payload));
    return request;
}

Platform::HttpRequest introPostersRequest(std::string_view base, std::string_view languageCode)
{
    Platform::HttpRequest request;
    request.method = "GET";
    request.url = endpoint(base, "intro/posters") + "?lang=" + queryValue(languageCode);
    request.maxReplyBytes = posterReplyCap;
    return request;
}

Platform::HttpRequest holidaysRequest(std::string_view base, int schema, const std::optional<std::string>& etag)
{
    Platform::HttpRequest request;
    request.method = "GET";
    request.url = endpoint(base, "holidays") + "?schema=" + std::to_string(schema);
    request.maxReplyBytes = holidayReplyCap;
    if (etag && !etag->empty())
        request.headers.emplace_back("If-None-Match", *etag);
    return request;
}

} // namespace VeltraneUI::DeviceProtocol

#include "Account/AccountWire.h"

#include <Platform/HttpTransport.h>
#include <Platform/JsonBounds.h>

#include <nlohmann/json.hpp>

#include <array>
#include <exception>
#include <utility>

namespace VeltraneUI {

namespace {

using WireJson = nlohmann::json;

std::optional<WireJson> parseWire(std::string_view bytes)
{
    try {
        return Platform::parseBoundedJson(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

bool wireText(const WireJson& object, const char* name, std::string& out)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_string())
        return false;
    out = found->get<std::string>();
    return true;
}

bool wireOptionalText(const WireJson& object, const char* name, std::optional<std::string>& out)
{
    const auto found = object.find(name);
    if (found == object.end() || found->is_null())
        return true;
    if (!found->is_string())
        return false;
    out = found->get<std::string>();
    return true;
}

bool wireInteger(const WireJson& object, const char* name, std::int64_t& out)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_number_integer())
        return false;
    if (found->is_number_unsigned() && found->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX))
        return false;
    out = found->get<std::int64_t>();
    return true;
}

bool wireBool(const WireJson& object, const char* name, bool& out)
{
    const auto found = object.find(name);
    if (found == object.end() || !found->is_boolean())
        return false;
    out = found->get<bool>();
    return true;
}

std::optional<std::vector<CloudSync::Remote>> wireItems(const WireJson& object)
{
    const auto found = object.find("items");
    if (found == object.end() || !found->is_array())
        return std::nullopt;
    std::vector<CloudSync::Remote> items;
    items.reserve(found->size());
    for (const WireJson& element : *found) {
        auto item = CloudSync::readRemote(element);
        if (!item)
            return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}

constexpr std::array<std::pair<std::string_view, AccountWire::Failure::Case>, 16> failureCodes{{
    {"invalid_credentials", AccountWire::Failure::Case::invalidCredentials},
    {"code_required", AccountWire::Failure::Case::codeRequired},
    {"invalid_code", AccountWire::Failure::Case::invalidCode},
    {"locked", AccountWire::Failure::Case::locked},
    {"too_many_codes", AccountWire::Failure::Case::tooManyCodes},
    {"disabled", AccountWire::Failure::Case::disabled},
    {"exists", AccountWire::Failure::Case::exists},
    {"invalid_email", AccountWire::Failure::Case::invalidEmail},
    {"mail_unavailable", AccountWire::Failure::Case::mailUnavailable},
    {"unauthorized", AccountWire::Failure::Case::unauthorized},
    {"backup_inactive", AccountWire::Failure::Case::backupInactive},
    {"backup_readonly", AccountWire::Failure::Case::backupReadOnly},
    {"quota_exceeded", AccountWire::Failure::Case::quota},
    {"item_too_large", AccountWire::Failure::Case::quota},
    {"invalid_request", AccountWire::Failure::Case::invalidRequest},
    {"not_found", AccountWire::Failure::Case::notFound},
}};

constexpr std::array<std::pair<std::string_view, AccountWire::PasswordProblem>, 5> passwordProblems{{
    {"too_short", AccountWire::PasswordProblem::tooShort},
    {"too_long", AccountWire::PasswordProblem::tooLong},
    {"too_simple", AccountWire::PasswordProblem::tooSimple},
    {"contains_email", AccountWire::PasswordProblem::containsEmail},
    {"invalid", AccountWire::PasswordProblem::invalid},
}};

} // namespace

std::string_view AccountWire::rawValue(PasswordProblem problem) noexcept
{
    for (const auto& [text, value] : passwordProblems)
        if (value == problem)
            return text;
    return "invalid";
}

std::optional<AccountWire::PasswordProblem> AccountWire::passwordProblem(std::string_view text) noexcept
{
    for (const auto& [raw, value] : passwordProblems)
        if (raw == text)
            return value;
    return std::nullopt;
}

AccountWire::Failure AccountWire::Failure::fromCode(std::string_view code, int status)
{
    for (const auto& [text, which] : failureCodes)
        if (code == text)
            return of(which);
    constexpr std::string_view passwordPrefix = "password_";
    if (code.starts_with(passwordPrefix))
        return password(passwordProblem(code.substr(passwordPrefix.size())).value_or(PasswordProblem::invalid));
    return of(status >= 500 && status <= 599 ? Case::server : Case::other);
}

std::optional<AccountWire::Account> AccountWire::readAccount(const nlohmann::json& json)
{
    Account account;
    if (!json.is_object() || !wireText(json, "email", account.email) || !wireText(json, "backup_state", account.backupState)
        || !wireInteger(json, "storage_bytes", account.storageBytes) || !wireInteger(json, "item_count", account.itemCount)
        || !wireOptionalText(json, "backup_until", account.backupUntil)
        || !wireOptionalText(json, "grace_until", account.graceUntil)
        || !wireOptionalText(json, "last_sync_at", account.lastSyncAt))
        return std::nullopt;
    return account;
}

nlohmann::json AccountWire::toJson(const Account& account)
{
    WireJson json{{"email", account.email},
                  {"backup_state", account.backupState},
                  {"storage_bytes", account.storageBytes},
                  {"item_count", account.itemCount}};
    if (account.backupUntil)
        json["backup_until"] = *account.backupUntil;
    if (account.graceUntil)
        json["grace_until"] = *account.graceUntil;
    if (account.lastSyncAt)
        json["last_sync_at"] = *account.lastSyncAt;
    return json;
}

std::optional<AccountWire::Device> AccountWire::readDevice(const nlohmann::json& json)
{
    Device device;
    if (!json.is_object() || !wireInteger(json, "id", device.id) || !wireText(json, "name", device.name)
        || !wireText(json, "platform", device.platform) || !wireBool(json, "current", device.current)
        || !wireText(json, "last_seen_at", device.lastSeenAt) || !wireOptionalText(json, "created_at", device.createdAt))
        return std::nullopt;
    return device;
}

nlohmann::json AccountWire::toJson(const Device& device)
{
    WireJson json{{"id", device.id},
                  {"name", device.name},
                  {"platform", device.platform},
                  {"current", device.current},
                  {"last_seen_at", device.lastSeenAt}};
    if (device.createdAt)
        json["created_at"] = *device.createdAt;
    return json;
}

std::optional<AccountWire::SignIn> AccountWire::readSignIn(std::string_view bytes)
{
    const auto json = parseWire(bytes);
    SignIn signIn;
    if (!json || !json->is_object() || !wireText(*json, "token", signIn.token) || !json->contains("account"))
        return std::nullopt;
    // Stored and sent in every later Authorization line: nothing there may end the line.
    if (!Platform::isCredentialText(signIn.token))
        return std::nullopt;
    auto account = readAccount((*json)["account"]);
    if (!account)
        return std::nullopt;
    signIn.account = std::move(*account);
    if (json->contains("restored") && !wireBool(*json, "restored", signIn.restored))
        return std::nullopt;
    return signIn;
}

std::optional<AccountWire::Account> AccountWire::readAccount(std::string_view bytes)
{
    const auto json = parseWire(bytes);
    return json ? readAccount(*json) : std::nullopt;
}

std::optional<std::vector<AccountWire::Device>> AccountWire::readDevices(std::string_view bytes)
{
    const auto json = parseWire(bytes);
    if (!json || !json->is_object() || !json->contains("devices") || !(*json)["devices"].is_array())
        return std::nullopt;
    std::vector<Device> devices;
    for (const WireJson& element : (*json)["devices"]) {
        auto device = readDevice(element);
        if (!device)
            return std::nullopt;
        devices.push_back(std::move(*device));
    }
    return devices;
}

std::optional<AccountWire::PushReply> AccountWire::readPushReply(std::string_view bytes)
{
    const auto json = parseWire(bytes);
    if (!json || !json->is_object())
        return std::nullopt;
    auto items = wireItems(*json);
    const auto overridden = json->find("overridden");
    if (!items || overridden == json->end() || !overridden->is_array())
        return std::nullopt;
    PushReply reply{std::move(*items), {}};
    for (const WireJson& entry : *overridden) {
        std::string kind, id, field;
        if (!entry.is_object() || !wireText(entry, "kind", kind) || !wireText(entry, "id", id)
            || !wireText(entry, "field", field))
            return std::nullopt;
        reply.overridden.push_back(overriddenText(kind, id, field));
    }
    return reply;
}

std::optional<AccountWire::PullReply> AccountWire::readPullReply(std::string_view bytes)
{
    const auto json = parseWire(bytes);
    if (!json || !json->is_object())
        return std::nullopt;
    auto items = wireItems(*json);
    PullReply reply;
    if (!items || !wireInteger(*json, "cursor", reply.cursor) || !wireBool(*json, "more", reply.more))
        return std::nullopt;
    reply.items = std::move(*items);
    return reply;
}

namespace {

// Counts the values directly inside the top-level object's "items" array. The library's event
// parser keeps its nesting on the heap, so deep text costs no stack.
class ItemCounter final : public nlohmann::json_sax<WireJson> {
public:
    std::size_t count = 0;

    bool null() override { return value(); }
    bool boolean(bool) override { return value(); }
    bool number_integer(number_integer_t) override { return value(); }
    bool number_unsigned(number_unsigned_t) override { return value(); }
    bool number_float(number_float_t, const string_t&) override { return value(); }
    bool string(string_t&) override { return value(); }
    bool binary(binary_t&) override { return value(); }
    bool start_object(std::size_t) override { return open(false); }
    bool key(string_t& name) override
    {
        m_itemsKey = m_depth == 1 && name == "items";
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(m_depth == 1 && m_itemsKey); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    bool value()
    {
        if (m_inItems && m_depth == 2)
            ++count;
        return true;
    }
    bool open(bool items)
    {
        value();
        if (items)
            m_inItems = true;
        ++m_depth;
        return true;
    }
    bool close()
    {
        --m_depth;
        if (m_depth <= 1)
            m_inItems = false;
        return true;
    }

    std::size_t m_depth = 0;
    bool m_itemsKey = false;
    bool m_inItems = false;
};

} // namespace

std::optional<std::size_t> AccountWire::itemCount(std::string_view bytes)
{
    ItemCounter counter;
    try {
        if (!WireJson::sax_parse(bytes.begin(), bytes.end(), &counter))
            return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    return counter.count;
}

std::string AccountWire::errorCode(std::string_view bytes)
{
    const auto json = parseWire(bytes);
    std::string code;
    if (json && json->is_object())
        wireText(*json, "error", code);
    return code;
}

std::string AccountWire::overriddenText(std::string_view kind, std::string_view id, std::string_view field)
{
    // Eight characters, not bytes: ids are ASCII in practice, but a cut must not split a character.
    std::size_t cut = 0;
    for (int characters = 0; cut < id.size() && characters < 8; ++characters) {
        ++cut;
        while (cut < id.size() && (static_cast<unsigned char>(id[cut]) & 0xC0) == 0x80)
            ++cut;
    }
    std::string text(kind);
    text += ' ';
    text += id.substr(0, cut);
    text += " \u00B7 ";
    text += field;
    return text;
}

} // namespace VeltraneUI

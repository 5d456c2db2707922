#include "PendingStore.h"

#include <Platform/CoordinatedFile.h>
#include <Platform/Defaults.h>
#include <Platform/JsonBounds.h>

#include <array>
#include <cerrno>
#include <string_view>

namespace VeltraneNotifier {

namespace {

using Platform::NotificationAuthorizationStatus;

constexpr std::string_view corruptSuffix = ".corrupt";
constexpr const char* ownerKey = "owner";

// How the answer is written in the file.
struct AuthorizationName {
    NotificationAuthorizationStatus status;
    std::string_view name;
};
constexpr std::array<AuthorizationName, 3> authorizationNames{{
    {NotificationAuthorizationStatus::notDetermined, "notDetermined"},
    {NotificationAuthorizationStatus::denied,        "denied"},
    {NotificationAuthorizationStatus::authorized,    "authorized"},
}};

std::string_view nameOf(NotificationAuthorizationStatus status)
{
    for (const AuthorizationName& entry : authorizationNames)
        if (entry.status == status)
            return entry.name;
    return authorizationNames.front().name;
}

NotificationAuthorizationStatus statusNamed(const nlohmann::json& value)
{
    if (value.is_string())
        for (const AuthorizationName& entry : authorizationNames)
            if (value.get<std::string>() == entry.name)
                return entry.status;
    return NotificationAuthorizationStatus::notDetermined;
}

} // namespace

PendingStore::PendingStore(std::filesystem::path file) : m_file(std::move(file)) {}

std::filesystem::path PendingStore::defaultFile()
{
    return Platform::Defaults::groupContainer() / "notifications.json";
}

std::optional<PendingState> PendingStore::decode(const std::string& bytes)
{
    nlohmann::json document;
    try {
        document = Platform::parseBoundedJson(bytes);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    const auto requests = document.is_object() ? document.find("requests") : document.end();
    if (!document.is_object() || requests == document.end() || !requests->is_array())
        return std::nullopt;
    PendingState state;
    if (const auto answer = document.find("authorization"); answer != document.end())
        state.authorization = statusNamed(*answer);
    for (const nlohmann::json& item : *requests) {
        auto request = Platform::notificationRequestFromJson(item);
        if (!request)
            continue;
        if (const auto owner = item.find(ownerKey); owner != item.end() && owner->is_string() && !owner->get_ref<const std::string&>().empty())
            state.owners[request->identifier] = owner->get<std::string>();
        state.requests.push_back(std::move(*request));
    }
    return state;
}

PendingState PendingStore::load() const
{
    Platform::CoordinatedFile file(m_file);
    file.lockShared();
    Platform::FileContents contents;
    if (file.read(contents) || !contents.exists)
        return {};
    PendingState state = decode(contents.bytes).value_or(PendingState{});
    state.stamp = contents.stamp;
    return state;
}

std::optional<Platform::FileStamp> PendingStore::stamp() const
{
    return Platform::CoordinatedFile(m_file).stamp();
}

bool PendingStore::update(const std::function<void(PendingState&)>& change, PendingState* result) const
{
    PendingState state;
    bool written = false;
    {
        Platform::CoordinatedFile file(m_file);   // the lock lasts as long as this object
        Platform::FileContents contents;
        // A file that exists but cannot be read is never replaced: its requests would be lost. One
        // too large to read is moved aside, one that is not ours copied aside, before the new file
        // takes its place; when that fails nothing is written.
        const bool locked = !Platform::CoordinatedFile::makeFolders(m_file.parent_path()) && !file.lockExclusive();
        const auto readError = locked ? file.read(contents) : std::nullopt;
        const bool tooLarge = readError && readError->code == Platform::FileErrorCode::readFile && readError->errorNumber == EFBIG;
        bool kept = locked && (!readError || tooLarge);
        std::optional<PendingState> decoded;
        if (kept && contents.exists) {
            decoded = decode(contents.bytes);
            if (!decoded)
                kept = !file.keepCopy(contents.bytes, corruptSuffix);
        }
        if (kept && tooLarge)
            kept = !file.setAside(corruptSuffix);
        if (kept) {
            state = decoded.value_or(PendingState{});
            change(state);
            nlohmann::json requests = nlohmann::json::array();
            for (const Platform::NotificationRequest& request : state.requests) {
                nlohmann::json item = Platform::toJson(request);
                if (const auto owner = state.owners.find(request.identifier); owner != state.owners.end())
                    item[ownerKey] = owner->second;
                requests.push_back(std::move(item));
            }
            const nlohmann::json document{{"authorization", nameOf(state.authorization)}, {"requests", requests}};
            written = !file.replace(document.dump(1, '\t', false, nlohmann::json::error_handler_t::replace) + "\n");
            state.stamp = written ? file.stamp() : std::nullopt;
        }
    }
    if (!written)
        state = load();
    if (result)
        *result = std::move(state);
    return written;
}

} // namespace VeltraneNotifier

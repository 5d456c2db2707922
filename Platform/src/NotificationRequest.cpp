#include "Platform/NotificationRequest.h"

#include "Platform/JsonBounds.h"

#include <array>
#include <string_view>

namespace Platform {

namespace {

struct TriggerField {
    std::string_view name;
    std::int64_t NotificationTrigger::*member;
    std::int64_t lowest;
    std::int64_t highest;
};

// Each component of a trigger: its key in the JSON object and the values it may take.
constexpr std::array<TriggerField, 5> triggerFields{{
    {"year",   &NotificationTrigger::year,   1, 9999},
    {"month",  &NotificationTrigger::month,  1, 12},
    {"day",    &NotificationTrigger::day,    1, 31},
    {"hour",   &NotificationTrigger::hour,   0, 23},
    {"minute", &NotificationTrigger::minute, 0, 59},
}};

std::optional<std::string> boundedText(const nlohmann::json& object, const char* key, std::size_t limit)
{
    const auto found = object.find(key);
    if (found == object.end() || !found->is_string())
        return std::nullopt;
    std::string text = found->get<std::string>();
    if (text.size() > limit || jsonFault(nlohmann::json(text)))
        return std::nullopt;
    return text;
}

} // namespace

nlohmann::json toJson(const NotificationRequest& request)
{
    nlohmann::json trigger = nlohmann::json::object();
    for (const TriggerField& field : triggerFields)
        trigger[std::string(field.name)] = request.trigger.*field.member;
    return {{"identifier", request.identifier}, {"title", request.title}, {"body", request.body},
            {"userInfo", request.userInfo}, {"trigger", trigger}};
}

std::optional<NotificationRequest> notificationRequestFromJson(const nlohmann::json& value) noexcept
{
    try {
        if (!value.is_object())
            return std::nullopt;
        NotificationRequest request;
        auto identifier = boundedText(value, "identifier", maxNotificationIdentifierBytes);
        auto title = boundedText(value, "title", maxNotificationTextBytes);
        auto body = boundedText(value, "body", maxNotificationTextBytes);
        if (!identifier || identifier->empty() || !title || !body)
            return std::nullopt;
        request.identifier = std::move(*identifier);
        request.title = std::move(*title);
        request.body = std::move(*body);

        const auto userInfo = value.find("userInfo");
        if (userInfo == value.end() || !userInfo->is_object() || jsonFault(*userInfo, 1) ||
            userInfo->dump().size() > maxNotificationUserInfoBytes)
            return std::nullopt;
        request.userInfo = *userInfo;

        const auto trigger = value.find("trigger");
        if (trigger == value.end() || !trigger->is_object())
            return std::nullopt;
        for (const TriggerField& field : triggerFields) {
            const auto component = trigger->find(std::string(field.name));
            if (component == trigger->end() || !component->is_number_integer())
                return std::nullopt;
            const auto number = component->get<std::int64_t>();
            if (component->is_number_unsigned() && component->get<std::uint64_t>() > 9999U)
                return std::nullopt;
            if (number < field.lowest || number > field.highest)
                return std::nullopt;
            request.trigger.*field.member = number;
        }
        return request;
    } catch (...) {   // allocation failure: the request is refused like a malformed one
        return std::nullopt;
    }
}

} // namespace Platform

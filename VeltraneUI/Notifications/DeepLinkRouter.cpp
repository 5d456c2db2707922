#include "Notifications/DeepLinkRouter.h"

#include <charconv>
#include <string>

namespace VeltraneUI {

DeepLinkRouter::DeepLinkRouter(QObject* parent) : QObject(parent) {}

void DeepLinkRouter::setPending(std::optional<DeepLink> link)
{
    m_pending = std::move(link);
    emit pendingChanged();
}

void DeepLinkRouter::setPendingInbox(std::optional<std::int64_t> number)
{
    m_pendingInbox = number;
    emit pendingInboxChanged();
}

std::optional<DeepLink> DeepLinkRouter::link(const nlohmann::json& userInfo)
{
    if (!userInfo.is_object())
        return std::nullopt;
    const auto text = userInfo.find(std::string(DeepLink::userInfoKey));
    if (text == userInfo.end() || !text->is_string())
        return std::nullopt;
    return DeepLink::parse(text->get_ref<const std::string&>());
}

std::optional<std::int64_t> DeepLinkRouter::notificationID(const nlohmann::json& userInfo)
{
    if (!userInfo.is_object())
        return std::nullopt;
    const auto value = userInfo.find("nid");
    if (value == userInfo.end())
        return std::nullopt;
    if (value->is_number_integer() && !(value->is_number_unsigned() && value->get<std::uint64_t>() > INT64_MAX))
        return value->get<std::int64_t>();
    if (!value->is_string())
        return std::nullopt;
    std::string_view text = value->get_ref<const std::string&>();
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int64_t number = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return number;
}

void DeepLinkRouter::didReceive(const nlohmann::json& userInfo, const Completion& completion)
{
    if (const auto number = notificationID(userInfo))
        setPendingInbox(number);
    else if (auto destination = link(userInfo))
        setPending(std::move(destination));
    if (completion)
        completion();
}

void DeepLinkRouter::willPresent(const nlohmann::json& userInfo, const PresentationCompletion& completion)
{
    if (notificationID(userInfo)) {
        ++m_remoteArrived;
        emit remoteArrivedChanged();
    }
    if (completion)
        completion(presentationBannerListSound);
}

void DeepLinkRouter::routeArguments(const std::vector<std::string>& arguments)
{
    std::optional<DeepLink> last;
    for (const std::string& argument : arguments)
        if (auto parsed = DeepLink::parse(argument))
            last = std::move(parsed);
    if (last)
        setPending(std::move(last));
}

} // namespace VeltraneUI

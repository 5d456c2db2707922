#include "Notifications/NotificationPayload.h"

namespace VeltraneUI {

std::string NotificationPayload::fingerprint() const
{
    constexpr char unitSeparator = '\x1f';
    const auto number = [](std::int64_t value) { return std::to_string(value); };
    return title + unitSeparator + body + unitSeparator + number(fire.year) + "-" + number(fire.month) + "-" +
           number(fire.day) + " " + number(fire.hour) + ":" + number(fire.minute) + unitSeparator +
           (link ? link->url() : std::string());
}

Platform::NotificationRequest NotificationPayload::request() const
{
    Platform::NotificationRequest request{
        .identifier = id,
        .title = title,
        .body = body,
        .trigger = {.year = fire.year, .month = fire.month, .day = fire.day, .hour = fire.hour, .minute = fire.minute},
    };
    request.userInfo[std::string(fingerprintKey)] = fingerprint();
    if (link)
        request.userInfo[std::string(DeepLink::userInfoKey)] = link->url();
    return request;
}

} // namespace VeltraneUI

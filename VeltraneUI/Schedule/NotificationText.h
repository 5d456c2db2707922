#pragma once

#include <string>

namespace VeltraneUI {

// The title and body of one local notification, in the interface language.
struct NotificationText {
    std::string title;
    std::string body;
    friend bool operator==(const NotificationText&, const NotificationText&) = default;
};

} // namespace VeltraneUI

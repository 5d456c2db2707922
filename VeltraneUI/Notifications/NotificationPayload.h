#pragma once

#include "Foundation/DeepLink.h"
#include "Schedule/FireComponents.h"

#include <Platform/NotificationRequest.h>

#include <optional>
#include <string>
#include <string_view>

namespace VeltraneUI {

// One local notification as planned: what it says, when it rings, and where a click leads.
struct NotificationPayload {
    std::string id;      // the request identifier; its prefix names the planner that owns it
    std::string title;
    std::string body;
    FireComponents fire;
    std::optional<DeepLink> link;

    // User-info key of the fingerprint, which tells a later plan whether a pending request is current.
    static constexpr std::string_view fingerprintKey = "fp";

    // Title, body, the fire time as "Y-M-D H:M" in plain numbers (2026-1-26 9:5) and the link's URL
    // text (empty without a link), joined by U+001F. The identifier is not part of it.
    [[nodiscard]] std::string fingerprint() const;

    // The request handed to the notification centre: the texts, the trigger, and in the user info the
    // fingerprint and, with a link, the link's URL under `DeepLink::userInfoKey`.
    [[nodiscard]] Platform::NotificationRequest request() const;

    friend bool operator==(const NotificationPayload&, const NotificationPayload&) = default;
};

} // namespace VeltraneUI

#pragma once

#include "Platform/NotificationRequest.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

// Why a call on the notification centre failed.
enum class NotificationCenterError {
    unreachable,   // the centre is not running and could not be started
    refused,       // the centre turned the request down (malformed, over the limits)
};

// Everything the app does with its notification centre. Each asynchronous operation calls its
// completion exactly once, on the main thread, and never before the call has returned.
class NotificationCentering {
public:
    using PendingDone = std::function<void(std::vector<NotificationRequest>)>;
    using AddDone = std::function<void(std::optional<NotificationCenterError>)>;
    using StatusDone = std::function<void(std::optional<NotificationAuthorizationStatus>)>;   // none: no centre answered
    using GrantDone = std::function<void(std::optional<bool> granted)>;   // none: the request failed
    using ServiceDone = std::function<void(bool running)>;

    virtual ~NotificationCentering() = default;

    // Every request still waiting to be delivered, in a stable order. Cannot fail: a centre that
    // cannot be reached lists nothing.
    virtual void pendingRequests(PendingDone done) = 0;
    // Adds the request, replacing a pending one with the same identifier.
    virtual void add(const NotificationRequest& request, AddDone done) = 0;
    // Withdraws the pending requests with these identifiers; unknown identifiers are ignored.
    virtual void removePendingNotificationRequests(const std::vector<std::string>& identifiers) = 0;
    // The app's permission as it stands: the user's answer, whether or not a notification service
    // runs to show anything now. None when the centre cannot be reached: that is no answer of the
    // user's, neither a refusal nor a grant.
    virtual void authorizationStatus(StatusDone done) = 0;
    // Whether the desktop's notification service runs (or can be started) to show what comes due;
    // requests wait for it meanwhile. Cannot fail: a centre that cannot tell answers true, one that
    // cannot be reached false.
    virtual void notificationServiceRunning(ServiceDone done) = 0;
    // Asks the user for permission with the given options (notificationOptionsAlertAndSound).
    virtual void requestAuthorization(std::int64_t options, GrantDone done) = 0;
    // Asks again although the user has answered, where the desktop has no notification setting of
    // its own to send them to, and keeps the new answer. Elsewhere: the plain request.
    virtual void requestAuthorizationAgain(std::int64_t options, GrantDone done)
    {
        requestAuthorization(options, std::move(done));
    }

protected:
    NotificationCentering() = default;
    NotificationCentering(const NotificationCentering&) = default;
    NotificationCentering& operator=(const NotificationCentering&) = default;
};

} // namespace Platform

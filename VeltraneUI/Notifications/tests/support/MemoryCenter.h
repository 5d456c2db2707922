#pragma once

#include <Platform/NotificationCentering.h>

#include <QTimer>

#include <algorithm>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace NotificationsTesting {

// A notification centre in memory that answers from the event loop, as the real one does, and
// counts the calls made on it.
class MemoryCenter final : public Platform::NotificationCentering {
public:
    std::vector<Platform::NotificationRequest> pending;
    Platform::NotificationAuthorizationStatus status = Platform::NotificationAuthorizationStatus::authorized;
    std::optional<bool> promptAnswer = true;   // none: the request fails
    std::set<std::string> failingAdds;         // identifiers whose addition fails
    bool serviceRunning = true;                // a notification service is there to show them
    bool reachable = true;                     // false: no status comes back, as from an agent that is gone

    int listings = 0;
    int removals = 0;
    int prompts = 0;
    std::vector<std::string> added;
    std::vector<std::string> removed;

    void pendingRequests(PendingDone done) override
    {
        ++listings;
        later([this, done] { done(pending); });
    }

    void add(const Platform::NotificationRequest& request, AddDone done) override
    {
        later([this, request, done] {
            if (failingAdds.contains(request.identifier)) {
                done(Platform::NotificationCenterError::refused);
                return;
            }
            added.push_back(request.identifier);
            const auto same = std::ranges::find(pending, request.identifier, &Platform::NotificationRequest::identifier);
            if (same != pending.end())
                *same = request;
            else
                pending.push_back(request);
            done(std::nullopt);
        });
    }

    void removePendingNotificationRequests(const std::vector<std::string>& identifiers) override
    {
        ++removals;
        removed.insert(removed.end(), identifiers.begin(), identifiers.end());
        std::erase_if(pending, [&](const Platform::NotificationRequest& request) {
            return std::ranges::find(identifiers, request.identifier) != identifiers.end();
        });
    }

    void authorizationStatus(StatusDone done) override
    {
        later([this, done] { done(reachable ? std::optional(status) : std::nullopt); });
    }

    void notificationServiceRunning(ServiceDone done) override
    {
        later([this, done] { done(serviceRunning && reachable); });
    }

    void requestAuthorization(std::int64_t, GrantDone done) override
    {
        ++prompts;
        later([this, done] {
            if (promptAnswer)
                status = *promptAnswer ? Platform::NotificationAuthorizationStatus::authorized
                                       : Platform::NotificationAuthorizationStatus::denied;
            done(promptAnswer);
        });
    }

    std::vector<std::string> identifiers() const
    {
        std::vector<std::string> result;
        for (const Platform::NotificationRequest& request : pending)
            result.push_back(request.identifier);
        return result;
    }

    void resetCounts()
    {
        listings = removals = prompts = 0;
        added.clear();
        removed.clear();
    }

private:
    template <class Function>
    static void later(Function function)
    {
        QTimer::singleShot(0, std::move(function));
    }
};

} // namespace NotificationsTesting

#pragma once

#include "PendingStore.h"

#include <Platform/NotificationRequest.h>

#include <QTimer>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace VeltraneNotifier {

class NotifierClock;

// The pending requests and when they ring. One timer waits for the next due request; whoever sees
// the wall clock set, the machine resume or the zone change calls recheck().
//
// Rules: a request added at or after its time never rings. One that comes due rings once and leaves
// the pending list. One found past its time on a recheck (the machine slept, the agent was stopped,
// the clock jumped forward) rings once when it is less than `lateDeliveryLimitSeconds` late and is
// dropped otherwise. Nothing rings while the user has not allowed notifications.
class NotifierAgent {
public:
    static constexpr std::int64_t lateDeliveryLimitSeconds = 3'600;

    struct Parts {
        std::filesystem::path storeFile = PendingStore::defaultFile();
        const NotifierClock* clock = nullptr;   // required; outlives the agent
        std::function<void(const Platform::NotificationRequest&)> deliver;
        std::function<bool()> serverPresent;    // a notification server is on the bus (or can be started)
    };

    // Runs recheck() once, so what came due while the agent was stopped is settled at start.
    explicit NotifierAgent(Parts parts);
    NotifierAgent(const NotifierAgent&) = delete;
    NotifierAgent& operator=(const NotifierAgent&) = delete;

    // In the order each identifier was first added; a replacement keeps its place.
    [[nodiscard]] std::vector<Platform::NotificationRequest> pendingRequests() const;
    // Adds or replaces by identifier. False when the file could not be written.
    bool add(const Platform::NotificationRequest& request);
    // Unknown identifiers are ignored. False when the file could not be written.
    bool remove(const std::vector<std::string>& identifiers);

    // Denied while no notification server is there; else the user's answer.
    [[nodiscard]] Platform::NotificationAuthorizationStatus authorizationStatus() const;
    bool setAuthorization(bool allowed);

    // Rings what is due, drops what is too late, and sets the timer for the next request.
    void recheck();

    // The instant the timer waits for (seconds since 1970), none when nothing is pending.
    [[nodiscard]] std::optional<std::int64_t> nextDueInstant() const noexcept { return m_nextDue; }

private:
    void adopt(PendingState state);

    Parts m_parts;
    PendingStore m_store;
    PendingState m_state;   // as last read or written
    std::optional<std::int64_t> m_nextDue;
    QTimer m_timer;
};

} // namespace VeltraneNotifier

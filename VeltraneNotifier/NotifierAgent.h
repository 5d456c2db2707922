#pragma once

#include "PendingStore.h"

#include <Platform/NotificationRequest.h>

#include <QTimer>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace VeltraneNotifier {

class NotifierClock;

// The pending requests and when they ring. One timer waits for the next due request; whoever sees
// the wall clock set, the machine resume or the zone change calls recheck().
//
// Rules: a request added at or after its time never rings. One that comes due rings once and leaves
// the pending list once the notification server has taken it; a delivery that fails is tried again
// every `retryDelaySeconds`. One found past its time on a recheck (the machine slept, the agent was
// stopped, the clock jumped forward) rings once when it is less than `lateDeliveryLimitSeconds` late
// and is dropped otherwise; so is one whose delivery kept failing that long. Nothing rings while the
// user has not allowed notifications. When the file cannot be written the agent waits longer after
// each failure (up to `longestWriteBackoffSeconds`) before it writes again.
//
// Each request belongs to the program that added it (an empty owner is the app): a program sees,
// replaces and removes only its own requests.
class NotifierAgent {
public:
    static constexpr std::int64_t lateDeliveryLimitSeconds = 3'600;
    static constexpr std::int64_t retryDelaySeconds = 60;
    static constexpr std::int64_t longestWriteBackoffSeconds = 300;
    // Far above what the app plans (it keeps a few dozen requests pending).
    static constexpr std::size_t maxPendingRequests = 1'000;

    // Shows a request; `done` is called once with whether the notification server took it.
    using Deliver = std::function<void(const Platform::NotificationRequest&, std::function<void(bool accepted)> done)>;

    struct Parts {
        std::filesystem::path storeFile = PendingStore::defaultFile();
        const NotifierClock* clock = nullptr;   // required; outlives the agent
        Deliver deliver;
        std::function<bool()> serverPresent;    // a notification server is on the bus (or can be started)
    };

    enum class AddOutcome {
        added,
        notWritten,       // the file could not be written
        full,             // maxPendingRequests are pending
        ownedByAnother,   // another program's request has this identifier
    };

    // Runs recheck() once, so what came due while the agent was stopped is settled at start.
    explicit NotifierAgent(Parts parts);
    ~NotifierAgent();
    NotifierAgent(const NotifierAgent&) = delete;
    NotifierAgent& operator=(const NotifierAgent&) = delete;

    // Every pending request, in the order each identifier was first added; a replacement keeps its place.
    [[nodiscard]] std::vector<Platform::NotificationRequest> pendingRequests() const;
    // Only those `owner` added.
    [[nodiscard]] std::vector<Platform::NotificationRequest> pendingRequests(const std::string& owner) const;
    // Adds or replaces by identifier. False when the file could not be written.
    bool add(const Platform::NotificationRequest& request);
    // Adds or replaces a request of `owner`; many adds may be written in one go with changes().
    AddOutcome add(const Platform::NotificationRequest& request, const std::string& owner);
    // Unknown identifiers are ignored. False when the file could not be written.
    bool remove(const std::vector<std::string>& identifiers);
    // Removes those of `owner` only.
    bool remove(const std::vector<std::string>& identifiers, const std::string& owner);

    // One read-modify-write for several changes: each gets the state as the ones before left it.
    // False when the file could not be written; then none of them took effect.
    bool changes(const std::vector<std::function<void(PendingState&)>>& steps);
    // True when an add of `request` is sure to be refused as full, known without reading or writing
    // the file: it is full as the agent last read or wrote it, unchanged since, and the request is
    // new and would ring.
    [[nodiscard]] bool refusesAsFull(const Platform::NotificationRequest& request) const;
    // A step for changes() that adds as add(request, owner) does, putting the outcome in `outcome`.
    [[nodiscard]] std::function<void(PendingState&)> addStep(const Platform::NotificationRequest& request,
                                                             const std::string& owner, AddOutcome& outcome) const;
    [[nodiscard]] static std::function<void(PendingState&)> removeStep(const std::vector<std::string>& identifiers,
                                                                       const std::string& owner);

    // The user's answer, also while no notification server is there: what comes due meanwhile is
    // tried again as a failed delivery is.
    [[nodiscard]] Platform::NotificationAuthorizationStatus authorizationStatus() const;
    // A notification server is on the bus (or can be started); true when the parts cannot tell.
    [[nodiscard]] bool serverPresent() const;
    bool setAuthorization(bool allowed);

    // Rings what is due, drops what is too late, and sets the timer for the next request.
    void recheck();

    // The instant the timer waits for (seconds since 1970), none when nothing is pending.
    [[nodiscard]] std::optional<std::int64_t> nextDueInstant() const noexcept { return m_nextDue; }
    // Seconds the agent waits before it writes again after failed writes; 0 after a good one.
    [[nodiscard]] std::int64_t writeBackoffSeconds() const noexcept { return m_writeBackoff; }

private:
    bool write(const std::function<void(PendingState&)>& change);
    void adopt(PendingState state);
    void delivered(const Platform::NotificationRequest& request, bool accepted);

    Parts m_parts;
    PendingStore m_store;
    PendingState m_state;   // as last read or written
    std::optional<std::int64_t> m_nextDue;
    QTimer m_timer;
    std::set<std::string> m_inFlight;                          // handed to the server, no answer yet
    std::vector<Platform::NotificationRequest> m_shown;        // taken by the server, still in the file
    std::map<std::string, std::int64_t> m_retryAt;             // a failed delivery is tried again then
    std::int64_t m_writeBackoff = 0;
    std::optional<std::int64_t> m_writeRetryAt;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);   // deliveries answered after the agent ended are ignored
};

} // namespace VeltraneNotifier

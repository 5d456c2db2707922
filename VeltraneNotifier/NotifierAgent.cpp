#include "NotifierAgent.h"

#include "NotifierClock.h"

#include <CalendarCore/TimeZone.h>

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace VeltraneNotifier {

namespace {

// The timer is a monotonic one: a long wait is cut so that drift against the wall clock is caught
// within the hour even when no clock change was reported.
constexpr std::int64_t longestWaitSeconds = 3'600;
constexpr std::int64_t firstWriteBackoffSeconds = 5;

const std::string& ownerOf(const PendingState& state, const std::string& identifier)
{
    static const std::string app;
    const auto owner = state.owners.find(identifier);
    return owner == state.owners.end() ? app : owner->second;
}

} // namespace

NotifierAgent::NotifierAgent(Parts parts) : m_parts(std::move(parts)), m_store(m_parts.storeFile)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { recheck(); });
    m_state = m_store.load();
    recheck();
}

NotifierAgent::~NotifierAgent() = default;

std::vector<Platform::NotificationRequest> NotifierAgent::pendingRequests() const
{
    return m_state.requests;
}

std::vector<Platform::NotificationRequest> NotifierAgent::pendingRequests(const std::string& owner) const
{
    std::vector<Platform::NotificationRequest> own;
    for (const Platform::NotificationRequest& request : m_state.requests)
        if (ownerOf(m_state, request.identifier) == owner)
            own.push_back(request);
    return own;
}

std::function<void(PendingState&)> NotifierAgent::addStep(const Platform::NotificationRequest& request,
                                                          const std::string& owner, AddOutcome& outcome) const
{
    const auto due = triggerInstant(request.trigger, *m_parts.clock->zone());
    const bool neverRings = !due || *due <= m_parts.clock->now();
    return [request, owner, neverRings, &outcome](PendingState& stored) {
        auto& requests = stored.requests;
        const auto same = std::ranges::find(requests, request.identifier, &Platform::NotificationRequest::identifier);
        if (same != requests.end() && ownerOf(stored, request.identifier) != owner) {
            outcome = AddOutcome::ownedByAnother;
            return;
        }
        outcome = AddOutcome::added;
        if (neverRings) {
            if (same != requests.end()) {   // replaced by a request that will not ring
                requests.erase(same);
                stored.owners.erase(request.identifier);
            }
        } else if (same != requests.end()) {
            *same = request;
        } else if (requests.size() >= maxPendingRequests) {
            outcome = AddOutcome::full;
        } else {
            requests.push_back(request);
            if (!owner.empty())
                stored.owners[request.identifier] = owner;
        }
    };
}

std::function<void(PendingState&)> NotifierAgent::removeStep(const std::vector<std::string>& identifiers,
                                                             const std::string& owner)
{
    auto named = std::make_shared<const std::vector<std::string>>(identifiers);
    return [named, owner](PendingState& stored) {
        // One pass over each list, with a set of the few pending identifiers: a call naming a
        // million identifiers costs no more than reading them.
        std::unordered_set<std::string> pending;
        for (const Platform::NotificationRequest& request : stored.requests)
            if (ownerOf(stored, request.identifier) == owner)
                pending.insert(request.identifier);
        std::unordered_set<std::string> removed;
        for (const std::string& identifier : *named)
            if (pending.contains(identifier))
                removed.insert(identifier);
        if (removed.empty())
            return;
        std::erase_if(stored.requests, [&](const Platform::NotificationRequest& request) {
            if (!removed.contains(request.identifier) || ownerOf(stored, request.identifier) != owner)
                return false;
            stored.owners.erase(request.identifier);
            return true;
        });
    };
}

bool NotifierAgent::changes(const std::vector<std::function<void(PendingState&)>>& steps)
{
    return write([&](PendingState& stored) {
        for (const auto& step : steps)
            step(stored);
    });
}

bool NotifierAgent::add(const Platform::NotificationRequest& request)
{
    return add(request, std::string()) == AddOutcome::added;
}

NotifierAgent::AddOutcome NotifierAgent::add(const Platform::NotificationRequest& request, const std::string& owner)
{
    if (refusesAsFull(request))
        return AddOutcome::full;
    AddOutcome outcome = AddOutcome::notWritten;
    if (!write(addStep(request, owner, outcome)))
        return AddOutcome::notWritten;
    return outcome;
}

bool NotifierAgent::refusesAsFull(const Platform::NotificationRequest& request) const
{
    // A full file refuses every new request that would ring: while the file is as last read or
    // written, that is known without reading and writing it again.
    if (m_state.requests.size() < maxPendingRequests || !m_state.stamp
        || std::ranges::find(m_state.requests, request.identifier, &Platform::NotificationRequest::identifier) != m_state.requests.end())
        return false;
    const auto due = triggerInstant(request.trigger, *m_parts.clock->zone());
    return due && *due > m_parts.clock->now() && m_store.stamp() == m_state.stamp;
}

bool NotifierAgent::remove(const std::vector<std::string>& identifiers)
{
    return remove(identifiers, std::string());
}

bool NotifierAgent::remove(const std::vector<std::string>& identifiers, const std::string& owner)
{
    return write(removeStep(identifiers, owner));
}

Platform::NotificationAuthorizationStatus NotifierAgent::authorizationStatus() const
{
    return m_state.authorization;
}

bool NotifierAgent::serverPresent() const
{
    return !m_parts.serverPresent || m_parts.serverPresent();
}

bool NotifierAgent::setAuthorization(bool allowed)
{
    return write([&](PendingState& stored) {
        stored.authorization = allowed ? Platform::NotificationAuthorizationStatus::authorized
                                       : Platform::NotificationAuthorizationStatus::denied;
    });
}

bool NotifierAgent::write(const std::function<void(PendingState&)>& change)
{
    PendingState state;
    const bool written = m_store.update(change, &state);
    if (written) {
        m_writeBackoff = 0;
        m_writeRetryAt.reset();
    } else {
        // A read-only folder or a full disk: try again later, not on every turn of the timer.
        m_writeBackoff = std::clamp<std::int64_t>(m_writeBackoff * 2, firstWriteBackoffSeconds, longestWriteBackoffSeconds);
        m_writeRetryAt = m_parts.clock->now() + m_writeBackoff;
    }
    adopt(std::move(state));
    return written;
}

void NotifierAgent::recheck()
{
    const std::int64_t now = m_parts.clock->now();
    const auto zone = m_parts.clock->zone();
    const bool allowed = m_state.authorization == Platform::NotificationAuthorizationStatus::authorized && m_parts.deliver;
    std::vector<Platform::NotificationRequest> ringing;
    std::vector<Platform::NotificationRequest> leaving;   // shown, too late, never ringing or not allowed
    for (const Platform::NotificationRequest& request : m_state.requests) {
        const auto due = triggerInstant(request.trigger, *zone);
        if ((due && *due > now) || m_inFlight.contains(request.identifier))
            continue;
        if (std::ranges::find(m_shown, request) != m_shown.end()) {
            leaving.push_back(request);
            continue;
        }
        if (due && now - *due < lateDeliveryLimitSeconds && allowed) {
            const auto retry = m_retryAt.find(request.identifier);
            if (retry == m_retryAt.end() || retry->second <= now)
                ringing.push_back(request);
            continue;
        }
        leaving.push_back(request);
    }
    // A request stays in the file until the server has taken it: a crash in between may show it
    // twice, never lose it.
    for (const Platform::NotificationRequest& request : ringing) {
        m_inFlight.insert(request.identifier);
        m_retryAt.erase(request.identifier);
    }
    if (!leaving.empty() && (!m_writeRetryAt || *m_writeRetryAt <= now)) {
        if (write([&](PendingState& stored) {
                std::erase_if(stored.requests, [&](const Platform::NotificationRequest& request) {
                    if (std::ranges::find(leaving, request) == leaving.end())
                        return false;
                    stored.owners.erase(request.identifier);
                    return true;
                });
            }))
            std::erase_if(m_shown, [&](const auto& shown) { return std::ranges::find(leaving, shown) != leaving.end(); });
    } else {
        adopt(std::move(m_state));
    }
    std::erase_if(m_retryAt, [&](const auto& retry) {
        return std::ranges::find(m_state.requests, retry.first, &Platform::NotificationRequest::identifier) == m_state.requests.end();
    });
    const std::weak_ptr<int> alive = m_alive;
    for (const Platform::NotificationRequest& request : ringing)
        m_parts.deliver(request, [this, alive, request](bool accepted) {
            if (alive.lock())
                delivered(request, accepted);
        });
}

void NotifierAgent::delivered(const Platform::NotificationRequest& request, bool accepted)
{
    m_inFlight.erase(request.identifier);
    if (!accepted) {
        m_retryAt[request.identifier] = m_parts.clock->now() + retryDelaySeconds;
        adopt(std::move(m_state));
        return;
    }
    m_shown.push_back(request);
    recheck();   // takes it out of the file, unless writing waits
}

void NotifierAgent::adopt(PendingState state)
{
    m_state = std::move(state);
    const std::int64_t now = m_parts.clock->now();
    const auto zone = m_parts.clock->zone();
    m_nextDue.reset();
    std::optional<std::int64_t> wake;
    for (const Platform::NotificationRequest& request : m_state.requests) {
        if (m_inFlight.contains(request.identifier))
            continue;
        const auto due = triggerInstant(request.trigger, *zone);
        if (due && (!m_nextDue || *due < *m_nextDue))
            m_nextDue = due;
        std::int64_t at = due ? *due : now;
        if (at <= now) {   // settled, waiting only for a retry or for writing
            at = std::max(now, m_writeRetryAt.value_or(now));
            if (const auto retry = m_retryAt.find(request.identifier); retry != m_retryAt.end())
                at = std::max(at, retry->second);
        }
        if (!wake || at < *wake)
            wake = at;
    }
    if (!wake) {
        m_timer.stop();
        return;
    }
    const std::int64_t waitSeconds = std::clamp<std::int64_t>(*wake - now, 0, longestWaitSeconds);
    m_timer.start(static_cast<int>(waitSeconds * 1'000));
}

} // namespace VeltraneNotifier

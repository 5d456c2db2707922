#include "NotifierAgent.h"

#include "NotifierClock.h"

#include <CalendarCore/TimeZone.h>

#include <algorithm>
#include <utility>

namespace VeltraneNotifier {

namespace {

// The timer is a monotonic one: a long wait is cut so that drift against the wall clock is caught
// within the hour even when no clock change was reported.
constexpr std::int64_t longestWaitSeconds = 3'600;

} // namespace

NotifierAgent::NotifierAgent(Parts parts) : m_parts(std::move(parts)), m_store(m_parts.storeFile)
{
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { recheck(); });
    m_state = m_store.load();
    recheck();
}

std::vector<Platform::NotificationRequest> NotifierAgent::pendingRequests() const
{
    return m_state.requests;
}

bool NotifierAgent::add(const Platform::NotificationRequest& request)
{
    const auto due = triggerInstant(request.trigger, *m_parts.clock->zone());
    const bool neverRings = !due || *due <= m_parts.clock->now();
    PendingState state;
    const bool written = m_store.update(
        [&](PendingState& stored) {
            auto& requests = stored.requests;
            const auto same = std::ranges::find(requests, request.identifier, &Platform::NotificationRequest::identifier);
            if (neverRings) {
                if (same != requests.end())   // replaced by a request that will not ring
                    requests.erase(same);
            } else if (same != requests.end()) {
                *same = request;
            } else {
                requests.push_back(request);
            }
        },
        &state);
    adopt(std::move(state));
    return written;
}

bool NotifierAgent::remove(const std::vector<std::string>& identifiers)
{
    PendingState state;
    const bool written = m_store.update(
        [&](PendingState& stored) {
            std::erase_if(stored.requests, [&](const Platform::NotificationRequest& request) {
                return std::ranges::find(identifiers, request.identifier) != identifiers.end();
            });
        },
        &state);
    adopt(std::move(state));
    return written;
}

Platform::NotificationAuthorizationStatus NotifierAgent::authorizationStatus() const
{
    if (m_parts.serverPresent && !m_parts.serverPresent())
        return Platform::NotificationAuthorizationStatus::denied;
    return m_state.authorization;
}

bool NotifierAgent::setAuthorization(bool allowed)
{
    PendingState state;
    const bool written = m_store.update(
        [&](PendingState& stored) {
            stored.authorization = allowed ? Platform::NotificationAuthorizationStatus::authorized
                                           : Platform::NotificationAuthorizationStatus::denied;
        },
        &state);
    adopt(std::move(state));
    return written;
}

void NotifierAgent::recheck()
{
    const std::int64_t now = m_parts.clock->now();
    const auto zone = m_parts.clock->zone();
    const auto settled = [&](const Platform::NotificationRequest& request) {
        const auto due = triggerInstant(request.trigger, *zone);
        return !due || *due <= now;
    };
    if (std::ranges::none_of(m_state.requests, settled)) {   // nothing to write: only the timer moves
        adopt(std::move(m_state));
        return;
    }
    std::vector<Platform::NotificationRequest> ringing;
    PendingState state;
    const bool written = m_store.update(
        [&](PendingState& stored) {
            ringing.clear();
            std::erase_if(stored.requests, [&](const Platform::NotificationRequest& request) {
                if (!settled(request))
                    return false;
                if (const auto due = triggerInstant(request.trigger, *zone); due && now - *due < lateDeliveryLimitSeconds)
                    ringing.push_back(request);
                return true;
            });
        },
        &state);
    adopt(std::move(state));
    // A request leaves the file before it rings: a crash in between loses one notification rather
    // than showing it twice, and a file that cannot be written never makes one ring on every recheck.
    if (!written || m_state.authorization != Platform::NotificationAuthorizationStatus::authorized || !m_parts.deliver)
        return;
    for (const Platform::NotificationRequest& request : ringing)
        m_parts.deliver(request);
}

void NotifierAgent::adopt(PendingState state)
{
    m_state = std::move(state);
    const std::int64_t now = m_parts.clock->now();
    const auto zone = m_parts.clock->zone();
    m_nextDue.reset();
    for (const Platform::NotificationRequest& request : m_state.requests)
        if (const auto due = triggerInstant(request.trigger, *zone); due && (!m_nextDue || *due < *m_nextDue))
            m_nextDue = due;
    if (!m_nextDue) {
        m_timer.stop();
        return;
    }
    const std::int64_t waitSeconds = std::clamp<std::int64_t>(*m_nextDue - now, 0, longestWaitSeconds);
    m_timer.start(static_cast<int>(waitSeconds * 1'000));
}

} // namespace VeltraneNotifier

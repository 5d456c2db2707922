#pragma once

#include "Platform/NotificationCentering.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace Platform {

// The agent that owns the pending requests and delivers them, on the session bus.
namespace NotifierBus {
inline constexpr std::string_view service = "org.veltrane.Notifier";
inline constexpr std::string_view path = "/org/veltrane/Notifier";
inline constexpr std::string_view interface = "org.veltrane.Notifier1";
// Methods: PendingRequests() -> s (JSON array), Add(s JSON object), Remove(as),
// AuthorizationStatus() -> x, SetAuthorization(b), NotificationServerPresent() -> b.
inline constexpr std::string_view invalidRequestError = "org.veltrane.Notifier.Error.InvalidRequest";

// The running app, which takes clicks and arrivals from the agent.
inline constexpr std::string_view appService = "org.veltrane.Veltrane";
inline constexpr std::string_view appPath = "/org/veltrane/Veltrane";
inline constexpr std::string_view appInterface = "org.veltrane.NotificationResponder1";
// Methods: Activate(s identifier, s userInfo JSON), WillPresent(s identifier, s userInfo JSON).
} // namespace NotifierBus

// The app's side of the notification centre: calls on the agent `veltrane-notifier` over D-Bus.
// Linux has no per-app permission; the first permission request asks the user through `Prompt`
// and hands the answer to the agent, which keeps it. Main thread only.
class NotificationCenter final : public NotificationCentering {
public:
    // Shows the question ("Allow notifications from Veltrane?") and calls its argument once with
    // the answer; it may answer later, from the event loop.
    using Prompt = std::function<void(std::function<void(bool allowed)>)>;

    struct Options {
        Prompt prompt;
        std::string busAddress;               // empty: the session bus
        std::filesystem::path agentProgram;   // started when the agent is neither running nor activatable
    };

    explicit NotificationCenter(Options options);
    ~NotificationCenter() override;
    NotificationCenter(const NotificationCenter&) = delete;
    NotificationCenter& operator=(const NotificationCenter&) = delete;

    void pendingRequests(PendingDone done) override;
    void add(const NotificationRequest& request, AddDone done) override;
    void removePendingNotificationRequests(const std::vector<std::string>& identifiers) override;
    void authorizationStatus(StatusDone done) override;
    void notificationServiceRunning(ServiceDone done) override;
    void requestAuthorization(std::int64_t options, GrantDone done) override;
    void requestAuthorizationAgain(std::int64_t options, GrantDone done) override;

    // Starts the agent unless it runs: through the bus's activation when a service file names it,
    // else `agentProgram`. Called at creation. Until the agent owns its name, or for 25 s at most,
    // calls on it wait, in order, from the event loop; an agent that never came fails them then.
    void ensureAgent();

private:
    class Link;
    static void askAndKeep(Link& link, GrantDone done);
    std::unique_ptr<Link> m_link;
};

// What a click on a delivered notification, or its arrival while the app runs, carries to the app.
struct NotificationResponse {
    std::string identifier;
    nlohmann::json userInfo = nlohmann::json::object();
};

// Receives clicks and arrivals from the agent while the app runs: owns the app's name on the session
// bus, so the agent knows the app is there. Handlers run on the main thread. Main thread only.
class NotificationResponder {
public:
    struct Handlers {
        std::function<void(const NotificationResponse&)> activated;
        std::function<void(const NotificationResponse&)> willPresent;
    };

    NotificationResponder(Handlers handlers, const std::string& busAddress = {});
    ~NotificationResponder();
    NotificationResponder(const NotificationResponder&) = delete;
    NotificationResponder& operator=(const NotificationResponder&) = delete;

    // True when the app's name is ours on the bus.
    [[nodiscard]] bool listening() const noexcept;

private:
    class Endpoint;
    std::unique_ptr<Endpoint> m_endpoint;
};

} // namespace Platform

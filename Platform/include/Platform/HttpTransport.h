#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace Platform {

// Which pair of time limits a request runs under. A request whose reply waits until the service has
// sent an e-mail gets the longer pair.
enum class HttpChannel {
    standard,       // 10 s without progress, 20 s for the whole exchange
    awaitingMail,   // 30 s without progress, 40 s for the whole exchange
};

struct HttpTimeouts {
    std::chrono::milliseconds idle;    // no byte moved for this long: the request fails
    std::chrono::milliseconds whole;   // the whole exchange, redirects included
};

[[nodiscard]] constexpr HttpTimeouts timeoutsOf(HttpChannel channel) noexcept;

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";      // GET, POST, PUT, PATCH, DELETE
    std::string url;                 // absolute; https, or plain http to 127.0.0.1 and [::1] only
    HttpHeaders headers;
    std::string body;                // sent as is; empty sends none
    std::size_t maxReplyBytes = 256 * 1024;   // a longer reply body fails the request
    HttpChannel channel = HttpChannel::standard;
};

// Any HTTP status is a reply; only a failure to get one is an HttpFailure.
struct HttpReply {
    int status = 0;
    HttpHeaders headers;             // names lowercased
    std::string body;

    // The first value of a header, by its lowercase name; empty when absent.
    [[nodiscard]] std::string_view header(std::string_view lowercaseName) const noexcept;
};

enum class HttpFailure {
    refusedAddress,        // not https (and not loopback http), unparseable, or a header name or value
                           // that would break its line (CR, LF, other controls): nothing was sent
    notConnected,          // no route, refused, host unknown, TLS failure
    timedOut,
    redirectedElsewhere,   // a redirect to another scheme, host or port: not followed
    replyTooLarge,         // the body passed maxReplyBytes: nothing of it is handed on
    cancelled,             // the transport went away first
    other,
};

using HttpResult = std::variant<HttpReply, HttpFailure>;
using HttpCompletion = std::function<void(HttpResult)>;

// Carries one request and hands back the raw reply. The completion runs exactly once, later, on the
// thread that called send() (which must run an event loop): never inside send().
class HttpTransport {
public:
    virtual ~HttpTransport() = default;
    virtual void send(HttpRequest request, HttpCompletion completion) = 0;
};

// True for the addresses a request may go to: https anywhere, http only to the loopback hosts
// 127.0.0.1 and [::1] (for tests against a local server).
[[nodiscard]] bool isAllowedHttpAddress(std::string_view url);

// The longest credential (token, device code or secret) a server may hand out: longer ones are refused.
inline constexpr std::size_t credentialLengthLimit = 4096;

// True for a credential the app may keep and send in a header: 1 to credentialLengthLimit
// characters, each visible ASCII, so no space, control character or line break can reach a request.
[[nodiscard]] bool isCredentialText(std::string_view text) noexcept;

// The live transport over the desktop's network stack: no cookies kept or sent, no cache, no proxy
// waits; redirects followed only within the same scheme, host and port.
class NetworkHttpTransport final : public HttpTransport {
public:
    using TimeoutsOf = HttpTimeouts (*)(HttpChannel);
    // Tests pass shorter limits; the app keeps the channels' own.
    explicit NetworkHttpTransport(TimeoutsOf timeouts = &timeoutsOf);
    NetworkHttpTransport(const NetworkHttpTransport&) = delete;
    NetworkHttpTransport& operator=(const NetworkHttpTransport&) = delete;
    // Requests still running complete with HttpFailure::cancelled.
    ~NetworkHttpTransport() override;

    void send(HttpRequest request, HttpCompletion completion) override;

private:
    class Impl;
    std::unique_ptr<Impl> m_impl;
    TimeoutsOf m_timeouts;
};

// A transport that never connects: every request fails with notConnected.
class OfflineHttpTransport final : public HttpTransport {
public:
    void send(HttpRequest request, HttpCompletion completion) override;
};

// Implementation

constexpr HttpTimeouts timeoutsOf(HttpChannel channel) noexcept
{
    using std::chrono::seconds;
    switch (channel) {
    case HttpChannel::standard: return {seconds(10), seconds(20)};
    case HttpChannel::awaitingMail: return {seconds(30), seconds(40)};
    }
    return {seconds(10), seconds(20)};
}

} // namespace Platform

/*
 * Drives NetworkHttpTransport over real sockets against a local server and checks that a request
 * ends either in an HttpReply or in an HttpFailure. A test registers its routes, calls start(),
 * then passes requests to exchange(), which makes the callback-based send() look blocking by
 * running the Qt event loop. Route handlers run on the server's threads, so the record of requests
 * is kept under a mutex and the flags and counters shared with handlers are atomic. The last test
 * holds OfflineHttpTransport to the same rule of completing only after send() has returned.
 */
#include "Platform/HttpTransport.h"

#include "testing/TestWaits.h"

#include <PeakMemory.h>
#include <httplib.h>

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

using Platform::HttpFailure;
using Platform::HttpReply;
using Platform::HttpRequest;
using Platform::HttpResult;

// A server on 127.0.0.1 that records what reached it.
class LoopbackHttpServer {
public:
    LoopbackHttpServer()
    {
        // Recorded before the route answers, so a client that has its reply finds its request here.
        m_server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response&) {
            // Handlers run on server threads while the test thread may be reading the record
            // through seen().
            const std::lock_guard lock(m_mutex);
            m_seen.push_back(request);
            // Unhandled passes the request on to its registered route; Handled would end it here
            // with no route run.
            return httplib::Server::HandlerResponse::Unhandled;
        });
    }
    ~LoopbackHttpServer()
    {
        // listen_after_bind() returns only once the server is stopped, so stop() has to come
        // before the join. The thread is not joinable if start() was never called or found no
        // port.
        m_server.stop();
        if (m_thread.joinable())
            m_thread.join();
    }

    httplib::Server& routes() { return m_server; }

    void start()
    {
        // The system picks a free port, so several servers can run side by side. Binding happens
        // on the calling thread, which makes m_port valid for url() before the listening thread
        // exists.
        m_port = m_server.bind_to_any_port("127.0.0.1");
        ASSERT_GT(m_port, 0);
        m_thread = std::thread([this] { m_server.listen_after_bind(); });
        // stop() does nothing to a server not yet listening, so the destructor would wait forever.
        for (int waited = 0; waited < 5000 && !m_server.is_running(); ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_TRUE(m_server.is_running());
    }

    [[nodiscard]] std::string url(const std::string& path) const
    {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    [[nodiscard]] int port() const { return m_port; }

    // Returns a copy made under the lock, so the caller can inspect it while the server goes on
    // recording. It is not const because locking changes m_mutex.
    [[nodiscard]] std::vector<httplib::Request> seen()
    {
        const std::lock_guard lock(m_mutex);
        return m_seen;
    }

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    std::mutex m_mutex;
    std::vector<httplib::Request> m_seen;
};

// Passed to the transport as its source of limits per channel. Both pairs stay well below the
// roughly three seconds that the slow routes in these tests can take, so those routes are cut off
// by the client.
Platform::HttpTimeouts shortTimeouts(Platform::HttpChannel channel)
{
    using std::chrono::milliseconds;
    return channel == Platform::HttpChannel::standard ? Platform::HttpTimeouts{milliseconds(300), milliseconds(600)}
                                                      : Platform::HttpTimeouts{milliseconds(900), milliseconds(1200)};
}

// Sends and runs the event loop until the completion has run, within the one answer limit. The
// completion's state outlives this call, so a completion that comes after the limit writes nowhere.
HttpResult exchange(Platform::HttpTransport& transport, HttpRequest request, bool* completedInsideSend = nullptr)
{
    struct Exchange {
        std::optional<HttpResult> result;
        // Stays true until send() has returned, so a completion that reads true here was run from
        // within send().
        bool insideSend = true;
        bool completedInsideSend = false;
        QEventLoop loop;
    };
    const auto state = std::make_shared<Exchange>();
    transport.send(std::move(request), [state](HttpResult outcome) {
        state->completedInsideSend = state->insideSend;
        state->result = std::move(outcome);
        state->loop.quit();
    });
    state->insideSend = false;
    // A quit() before exec() has no effect, so entering the loop after a completion inside send()
    // would wait out the whole limit. The timer is bound to the loop object and dies with it, so
    // it cannot fire into a state that is already gone.
    if (!state->result) {
        QTimer::singleShot(VeltraneTesting::answerLimitMs, &state->loop, &QEventLoop::quit);
        state->loop.exec();
    }
    // Only ever set to true, so the caller must start its flag at false.
    if (completedInsideSend && state->completedInsideSend)
        *completedInsideSend = true;
    EXPECT_TRUE(state->result.has_value()) << "no completion within the answer limit";
    return state->result.value_or(HttpResult(HttpFailure::other));
}

// Gives nullopt for a reply, so comparing with nullopt is how the tests below assert that a reply
// did arrive.
std::optional<HttpFailure> failureOf(const HttpResult& result)
{
    if (const auto* failure = std::get_if<HttpFailure>(&result))
        return *failure;
    return std::nullopt;
}

class HttpTransportTest : public ::testing::Test {
protected:
    // Declared before the transport and therefore destroyed after it: the client is gone by the
    // time the server is stopped and joined.
    LoopbackHttpServer server;
    Platform::NetworkHttpTransport transport{&shortTimeouts};
};

TEST_F(HttpTransportTest, carriesMethodHeadersAndBodyBothWays)
{
    server.routes().Post("/api/v1/things", [](const httplib::Request& request, httplib::Response& response) {
        response.status = 201;
        response.set_header("X-Echo", request.get_header_value("X-Device"));
        response.set_content("{\"got\":" + request.body + "}", "application/json");
    });
    server.start();

    HttpRequest request;
    request.method = "POST";
    // The escaped plus must reach the server as it stands. The server decodes a%2Bb to a+b,
    // whereas a transport that unescaped it first would send a bare plus, which a query reads as a
    // space.
    request.url = server.url("/api/v1/things?q=a%2Bb");
    request.headers = {{"X-Device", "abc"}, {"Content-Type", "application/json"}};
    request.body = "[1,2]";
    const HttpResult result = exchange(transport, request);

    const auto* reply = std::get_if<HttpReply>(&result);
    ASSERT_NE(reply, nullptr);
    EXPECT_EQ(reply->status, 201);
    EXPECT_EQ(reply->body, "{\"got\":[1,2]}");
    // The server set X-Echo, so this lookup also shows that header names are matched without
    // regard to case.
    EXPECT_EQ(reply->header("x-echo"), "abc");
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].method, "POST");
    EXPECT_EQ(seen[0].get_param_value("q"), "a+b");
}

TEST_F(HttpTransportTest, everyHttpStatusIsAReply)
{
    // Qt reports statuses such as 404 and 500 as network errors, so the transport has to tell an
    // answer with an error status from no answer at all. 204 and 304 add replies that carry no
    // body.
    for (const int status : {204, 304, 401, 404, 500, 503}) {
        SCOPED_TRACE(status);
        server.routes().Get("/s" + std::to_string(status), [status](const httplib::Request&, httplib::Response& response) {
            response.status = status;
        });
    }
    server.start();
    for (const int status : {204, 304, 401, 404, 500, 503}) {
        SCOPED_TRACE(status);
        HttpRequest request;
        request.url = server.url("/s" + std::to_string(status));
        const HttpResult result = exchange(transport, request);
        const auto* reply = std::get_if<HttpReply>(&result);
        // The message is evaluated only when the assertion fails, and then the result holds a
        // failure, so the dereference has a value.
        ASSERT_NE(reply, nullptr) << static_cast<int>(*failureOf(result));
        EXPECT_EQ(reply->status, status);
    }
}

TEST_F(HttpTransportTest, aReplyOverItsCapIsAFailureWithNothingHandedOn)
{
    const std::string big(5000, 'x');
    server.routes().Get("/declared", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content(big, "text/plain");
    });
    server.routes().Get("/chunked", [&](const httplib::Request&, httplib::Response& response) {
        // Chunked replies carry no total length, so the excess can be noticed only by counting
        // what arrives: five chunks of 1000 bytes against a cap of 4000.
        response.set_chunked_content_provider("text/plain", [&](size_t, httplib::DataSink& sink) {
            for (int chunk = 0; chunk < 5; ++chunk)
                sink.write(big.data(), 1000);
            sink.done();
            return true;
        });
    });
    server.routes().Get("/exact", [](const httplib::Request&, httplib::Response& response) {
        response.set_content(std::string(100, 'y'), "text/plain");
    });
    server.start();

    struct CapCase {
        const char* name;
        const char* path;
        std::size_t cap;
        bool fits;
    };
    // The cap is inclusive. A declared length of 5000 is one byte over 4999 and fails, while 100
    // bytes against a cap of 100 pass.
    const CapCase cases[] = {
        {"declaredLengthOverCap", "/declared", 4999, false},
        {"chunkedWithoutLength", "/chunked", 4000, false},
        {"exactlyAtCap", "/exact", 100, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request;
        request.url = server.url(c.path);
        request.maxReplyBytes = c.cap;
        const HttpResult result = exchange(transport, request);
        if (c.fits)
            EXPECT_EQ(failureOf(result), std::nullopt);
        else
            EXPECT_EQ(failureOf(result), HttpFailure::replyTooLarge);
    }
}

TEST_F(HttpTransportTest, anEndlessBodyIsRefusedAtItsCapWithoutPilingUp)
{
    // Bounded only so that a client without back-pressure cannot take the machine down.
    constexpr std::size_t serverLimit = 512u * 1024 * 1024;
    // Counts the bytes the server managed to write, which shows how much an exchange took in
    // beyond what its result tells.
    std::atomic<std::size_t> served = 0;
    const auto endless = [&](const char* type) {
        return [&served, type](const httplib::Request&, httplib::Response& response) {
            response.set_chunked_content_provider(type, [&served](size_t, httplib::DataSink& sink) {
                static const std::string block(64 * 1024, '[');
                // Returning false ends the stream, either at the server's own bound or when the
                // write fails because the client has closed the connection. Bytes are counted only
                // after a successful write.
                if (served >= serverLimit || !sink.write(block.data(), block.size()))
                    return false;
                served += block.size();
                return true;
            });
        };
    };
    // A type the server does not compress, so every byte crosses the socket; and one it gzips,
    // which Qt inflates on its own thread.
    server.routes().Get("/endless", endless("application/octet-stream"));
    server.routes().Post("/endless", endless("application/octet-stream"));
    server.routes().Get("/endless-gzip", endless("application/json"));
    server.start();
    // Limits long enough that only the cap can end the exchange.
    Platform::NetworkHttpTransport patient{[](Platform::HttpChannel) {
        return Platform::HttpTimeouts{std::chrono::seconds(30), std::chrono::seconds(60)};
    }};
    struct EndlessCase {
        const char* path;
        std::size_t cap;
        const char* method = "GET";
    };
    const EndlessCase cases[] = {
        {"/endless", 16 * 1024}, {"/endless", 1024 * 1024}, {"/endless", 16 * 1024 * 1024},
        {"/endless", 256 * 1024, "POST"}, {"/endless-gzip", 16 * 1024},
    };
    for (const EndlessCase& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.path + " " + std::to_string(c.cap));
        // The counter is shared by all the cases, so each one starts again from zero.
        served = 0;
        HttpRequest request;
        request.method = c.method;
        if (request.method == "POST")
            request.body = R"({"email":"lin@example.com"})";
        request.url = server.url(c.path);
        request.maxReplyBytes = c.cap;
        // A peak only ever rises, so the difference taken after the exchange is the growth beyond
        // everything the process had used before. Zero means there is no reading, and the memory
        // check is then skipped.
        const std::size_t before = TestSupport::peakResidentBytes();
        const HttpResult result = exchange(patient, request);
        // served counts bytes before compression, which say little about what crossed the socket,
        // so the gzip case has no bound on it and accepts any kind of failure.
        if (std::string_view(c.path) == "/endless") {
            // With a 16 MiB cap this allows less than 48 MiB, far below the 512 MiB that a client
            // reading without limit would draw from the server.
            EXPECT_EQ(failureOf(result), HttpFailure::replyTooLarge);
            // What the server got to write is what the client took in: the cap and a few buffers.
            EXPECT_LT(served.load(), c.cap + 32u * 1024 * 1024);
        } else {
            EXPECT_NE(failureOf(result), std::nullopt);
        }
        if (before > 0) {
            EXPECT_LT(TestSupport::peakResidentBytes(), before + c.cap + 64u * 1024 * 1024);
        }
    }
}

TEST_F(HttpTransportTest, aBodyCutShortIsNoReply)
{
    // Declares 1000 bytes, sends 10 and closes the connection.
    server.routes().Get("/cut", [](const httplib::Request&, httplib::Response& response) {
        // The first call has offset 0 and writes ten bytes. The next has offset 10 and returns
        // false, which makes the server give up with 990 bytes still owed.
        response.set_content_provider(1000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
            if (offset > 0)
                return false;
            sink.write("0123456789", 10);
            return true;
        });
    });
    server.start();
    HttpRequest request;
    request.url = server.url("/cut");
    const HttpResult result = exchange(transport, request);
    // Which failure it is stays open; what matters is that ten bytes are never passed off as a
    // complete reply.
    if (const auto* reply = std::get_if<HttpReply>(&result))
        ADD_FAILURE() << "a reply with status " << reply->status << " and " << reply->body.size() << " bytes";
}

TEST_F(HttpTransportTest, headerLinesTheCallerDidNotMeanAreNeverSent)
{
    server.routes().Get("/h", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    server.start();
    // Covers line breaks in each form, a NUL, a break or a space inside the name, and an empty
    // name. The explicit length of 12 keeps the NUL and the X after it, which a plain literal
    // would lose.
    const std::pair<std::string, std::string> broken[] = {
        {"Authorization", "Device abc\r\nX-Injected: 1"},
        {"Authorization", "Device abc\nX-Injected: 1"},
        {"Authorization", "Device abc\rX-Injected: 1"},
        {"Authorization", std::string("Device abc\0X", 12)},
        {"X-Bad\r\nX-Injected", "1"},
        {"X Bad", "1"},
        {"", "1"},
    };
    for (const auto& [name, value] : broken) {
        SCOPED_TRACE(name + ": " + value);
        HttpRequest request;
        request.url = server.url("/h");
        request.headers.emplace_back(name, value);
        // Bad header lines share the failure value used for bad addresses, and the request is
        // refused as a whole rather than sent without the header.
        EXPECT_EQ(failureOf(exchange(transport, request)), HttpFailure::refusedAddress);
    }
    EXPECT_TRUE(server.seen().empty());

    HttpRequest fine;
    fine.url = server.url("/h");
    // A tab is legal inside a header value, so the check must not reject every control character.
    fine.headers.emplace_back("Authorization", "Device abc\tdef");
    EXPECT_EQ(failureOf(exchange(transport, fine)), std::nullopt);
}

TEST_F(HttpTransportTest, redirectsThatAreNotFollowedAreNoReply)
{
    server.routes().Get("/loop", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/loop");
    });
    server.routes().Get("/file", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("file:///etc/passwd");
    });
    server.routes().Get("/ftp", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("ftp://127.0.0.1/x");
    });
    server.routes().Get("/data", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("data:text/plain,hello");
    });
    server.start();
    // /loop stays on its own origin and fails because following has to end somewhere; the other
    // three fail because they lead to another scheme. All of them give the same failure, and the
    // 3xx status is not handed on as a reply.
    for (const char* path : {"/loop", "/file", "/ftp", "/data"}) {
        SCOPED_TRACE(path);
        HttpRequest request;
        request.url = server.url(path);
        const HttpResult result = exchange(transport, request);
        if (const auto* reply = std::get_if<HttpReply>(&result))
            ADD_FAILURE() << "a reply with status " << reply->status;
        EXPECT_EQ(failureOf(result), HttpFailure::redirectedElsewhere);
    }
}

TEST_F(HttpTransportTest, redirectsAreFollowedOnlyToTheSameOrigin)
{
    // Same host but another port, which is enough to make it a different origin.
    LoopbackHttpServer elsewhere;
    elsewhere.routes().Get("/stolen", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("secret", "text/plain");
    });
    elsewhere.start();
    server.routes().Get("/moved", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("/here");
    });
    server.routes().Get("/here", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("arrived", "text/plain");
    });
    // A full address with scheme and port, unlike the path-only redirect of /moved, which resolves
    // against the server that sent it.
    const std::string otherPort = elsewhere.url("/stolen");
    server.routes().Get("/away", [otherPort](const httplib::Request&, httplib::Response& response) {
        response.set_redirect(otherPort);
    });
    server.routes().Get("/plain", [](const httplib::Request&, httplib::Response& response) {
        response.set_redirect("http://example.invalid/x");
    });
    server.start();

    HttpRequest same;
    same.url = server.url("/moved");
    const HttpResult followed = exchange(transport, same);
    ASSERT_NE(std::get_if<HttpReply>(&followed), nullptr);
    EXPECT_EQ(std::get<HttpReply>(followed).body, "arrived");

    for (const char* path : {"/away", "/plain"}) {
        SCOPED_TRACE(path);
        HttpRequest away;
        away.url = server.url(path);
        EXPECT_EQ(failureOf(exchange(transport, away)), HttpFailure::redirectedElsewhere);
    }
    // The result alone would not show whether the redirect was tried and its answer thrown away;
    // the empty record shows that no request went out.
    EXPECT_TRUE(elsewhere.seen().empty());
}

TEST_F(HttpTransportTest, keepsNoCookies)
{
    server.routes().Get("/login", [](const httplib::Request&, httplib::Response& response) {
        response.set_header("Set-Cookie", "session=abc; Path=/");
        response.set_content("ok", "text/plain");
    });
    server.routes().Get("/next", [](const httplib::Request&, httplib::Response& response) {
        response.set_content("ok", "text/plain");
    });
    server.start();
    for (const char* path : {"/login", "/next"}) {
        HttpRequest request;
        request.url = server.url(path);
        // Each exchange finishes before the next begins, so seen[0] is /login and seen[1] is
        // /next. The cookie's path covers both, so a client with a cookie jar would have sent it
        // back.
        exchange(transport, request);
    }
    const auto seen = server.seen();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_FALSE(seen[1].has_header("Cookie"));
}

TEST_F(HttpTransportTest, slowRepliesTimeOut)
{
    // Lets the handlers stop early once the assertions are done, instead of running to their own
    // end.
    std::atomic<bool> release = false;
    server.routes().Get("/silent", [&](const httplib::Request&, httplib::Response& response) {
        // Up to 300 waits of 10 ms, about three seconds, against limits of 300 and 600 ms on the
        // standard channel.
        for (int waited = 0; waited < 300 && !release; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.set_content("late", "text/plain");
    });
    // Trickles a byte at a time, so only the limit on the whole exchange ends it.
    server.routes().Get("/trickle", [&](const httplib::Request&, httplib::Response& response) {
        response.set_content_provider(300, "text/plain", [&](size_t offset, size_t, httplib::DataSink& sink) {
            if (release)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            // One byte about every 10 ms keeps the connection active, so a limit on silence alone
            // would not trigger before all 300 bytes had arrived some three seconds later.
            sink.write("x", 1);
            return offset < 300;
        });
    });
    server.start();
    for (const char* path : {"/silent", "/trickle"}) {
        SCOPED_TRACE(path);
        HttpRequest request;
        request.url = server.url(path);
        EXPECT_EQ(failureOf(exchange(transport, request)), HttpFailure::timedOut);
    }
    release = true;
}

TEST_F(HttpTransportTest, refusedAddressesSendNothingAndCompleteLater)
{
    server.start();
    // Uses the port of the running server, so the host is the only thing that sets this address
    // apart from the ones accepted elsewhere.
    const std::string plainRemote = "http://example.invalid:" + std::to_string(server.port()) + "/x";
    for (const std::string& url : {plainRemote, std::string("ftp://127.0.0.1/x"), std::string("not a url"),
                                   std::string("/relative")}) {
        SCOPED_TRACE(url);
        HttpRequest request;
        request.url = url;
        bool inside = false;
        EXPECT_EQ(failureOf(exchange(transport, request, &inside)), HttpFailure::refusedAddress);
        // Even a refusal known at once is reported after send() has returned, so a caller never
        // has its completion run in the middle of its own call.
        EXPECT_FALSE(inside);
    }
    EXPECT_TRUE(server.seen().empty());
    EXPECT_TRUE(Platform::isAllowedHttpAddress("https://veltrane.example/api/v1"));
    EXPECT_TRUE(Platform::isAllowedHttpAddress("http://[::1]:8080/x"));
    EXPECT_FALSE(Platform::isAllowedHttpAddress("http://localhost:8080/x"));
}

TEST_F(HttpTransportTest, aClosedPortIsNotConnected)
{
    server.start();
    // Starting and then stopping the server yields a port number that is valid but no longer has a
    // listener. The later stop() in the destructor still joins the thread.
    const std::string url = server.url("/x");
    server.routes().stop();
    HttpRequest request;
    request.url = url;
    EXPECT_EQ(failureOf(exchange(transport, request)), HttpFailure::notConnected);
}

TEST_F(HttpTransportTest, requestsStillRunningAreCancelledWithTheTransport)
{
    std::atomic<bool> release = false;
    server.routes().Get("/wait", [&](const httplib::Request&, httplib::Response& response) {
        for (int waited = 0; waited < 300 && !release; ++waited)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        response.set_content("late", "text/plain");
    });
    server.start();
    // Held by pointer so that it can be destroyed while its request is still waiting for an
    // answer. The fixture's own transport would outlive the test body.
    auto doomed = std::make_unique<Platform::NetworkHttpTransport>();
    std::optional<HttpResult> result;
    HttpRequest request;
    request.url = server.url("/wait");
    doomed->send(request, [&](HttpResult outcome) { result = std::move(outcome); });
    // One turn of the event loop lets the request get under way before the transport goes.
    QCoreApplication::processEvents();
    doomed.reset();
    release = true;
    // No event loop runs after reset(), so the completion must have been called during
    // destruction. Callers can count on an answer, but whatever their completion captures has to
    // outlive the transport.
    ASSERT_TRUE(result.has_value());
    EXPECT_EQ(failureOf(*result), HttpFailure::cancelled);
}

TEST(OfflineHttpTransport, failsEveryRequestAsNotConnected)
{
    Platform::OfflineHttpTransport offline;
    // Neither channel gets special treatment offline, and the address is an allowed one, so the
    // failure is about the connection and not a refusal.
    for (const auto channel : {Platform::HttpChannel::standard, Platform::HttpChannel::awaitingMail}) {
        HttpRequest request;
        request.url = "https://veltrane.example/api/v1/devices";
        request.channel = channel;
        bool inside = false;
        EXPECT_EQ(failureOf(exchange(offline, request, &inside)), HttpFailure::notConnected);
        EXPECT_FALSE(inside);
    }
}

} // namespace

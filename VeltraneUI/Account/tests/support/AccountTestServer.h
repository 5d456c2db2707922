#pragma once

#include "Account/CloudSync.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace VeltraneTest {

// The server tells ids apart by their exact text, as a server written from the wire protocol may.
struct ExactKeyOrder {
    bool operator()(const VeltraneUI::CloudSync::Key& a, const VeltraneUI::CloudSync::Key& b) const
    {
        return std::tie(a.kind, a.id) < std::tie(b.kind, b.id);
    }
};
using ServerRecords = std::map<VeltraneUI::CloudSync::Key, VeltraneUI::CloudSync::Cells, ExactKeyOrder>;

// The account API on 127.0.0.1, as the client sees it: codes the test can read, sign-in and
// registration, reset, devices and their sign-out, account deletion, and per account the synced
// records as cell maps with tombstones behind a sequence that only grows. A cell keeps the value
// with the highest stamp; at equal stamps the value whose JSON text is greater wins, so every
// device settles the same way. Re-pushing what is stored changes nothing.
class AccountTestServer {
public:
    struct Seen {
        std::string method;
        std::string target;   // path and query
        std::string body;
        std::string authorization;
        int status = 0;
        std::string reply;
    };

    AccountTestServer();
    ~AccountTestServer();

    void start();
    // The base the client is given: "http://127.0.0.1:<port>/api/v1".
    [[nodiscard]] std::string baseURL() const;

    // Test-side set-up and inspection; all thread-safe.
    void addAccount(const std::string& email, const std::string& password, const std::string& backupState = "active");
    [[nodiscard]] std::optional<std::string> codeFor(const std::string& email) const;
    void setBackupState(const std::string& email, const std::string& state);
    void setPageSize(std::size_t size);
    // The next `count` requests whose method matches and whose path starts with `pathPrefix`
    // (after "/api/v1/") answer `status` with {"error": code} (no body when `code` is empty).
    void failNext(const std::string& method, const std::string& pathPrefix, int status, const std::string& code,
                  int count = 1);
    // Forgets the failures not yet given, and a lost, late or followed reply not yet due.
    void clearFailures();
    // The next push is committed but its reply is lost (a 502 without body).
    void loseNextPushReply();
    // The next push is committed but its reply comes only after `delay` (or when the server stops).
    void delayNextPushReply(std::chrono::milliseconds delay);
    // Runs once after the next committed push, before its reply goes out: another device's changes.
    void afterNextPush(std::function<void()> action);
    // Requests matching hold before they are answered until release(); paused() counts those waiting.
    void pause(const std::string& method, const std::string& pathPrefix);
    [[nodiscard]] int paused() const;
    void release();
    // Pulls answer the first page whatever `since` says, with the cursor unmoved and more to come.
    void stallPulls();
    // The next pull answers with this reply body (an older page again, as a retry on the way gives).
    void answerNextPullWith(std::string body);
    // Pulls never end: each answers the account's first record `perPage` times, at the positions
    // after `since`, with the cursor that much further and more to come.
    void endlessPulls(std::size_t perPage = 1);
    // Pulls never end and never repeat: each answers `perPage` records not seen before, events whose
    // titles are `titleLength` characters long (and notes `notesLength`, when not 0), with the cursor
    // further and more to come.
    void pagesForEver(std::size_t perPage, std::size_t titleLength, std::size_t notesLength = 0);
    // The next pull reply gives this cursor.
    void nextPullCursor(std::int64_t cursor);
    // The next sync reply carries a member of this many bytes that the client does not know.
    void padNextSyncReply(std::size_t bytes);
    // Sign-ins from now on hand out this token, whatever it holds.
    void issueToken(const std::string& token);
    // Requests matching answer 200 with a body in chunks that never end.
    void answerEndlessly(const std::string& method, const std::string& pathPrefix);
    // Every session of the account answers 401 "unauthorized" from now on.
    void expireSessions(const std::string& email);
    // Another device's push, straight into the account's state; the stored records it touched.
    std::vector<VeltraneUI::CloudSync::Remote> pushAs(const std::string& email,
                                                      const std::vector<VeltraneUI::CloudSync::Push>& items);
    [[nodiscard]] ServerRecords records(const std::string& email) const;
    [[nodiscard]] std::int64_t sequence(const std::string& email) const;
    [[nodiscard]] std::vector<Seen> seen() const;
    [[nodiscard]] int count(const std::string& method, const std::string& pathPrefix) const;
    [[nodiscard]] std::size_t deviceCount(const std::string& email) const;

private:
    struct Record {
        VeltraneUI::CloudSync::Cells cells;
        std::int64_t seq = 0;
    };
    struct Device {
        std::int64_t id = 0;
        std::string name;
        std::string platform;
        std::string token;
    };
    struct AccountState {
        std::string password;
        std::string backupState = "active";
        std::map<VeltraneUI::CloudSync::Key, Record, ExactKeyOrder> records;
        std::vector<Device> devices;
        bool expired = false;
    };
    struct Failure {
        std::string method;
        std::string pathPrefix;
        int status = 500;
        std::string code;
        int count = 1;
    };

    void routes();
    // The account of the request's token, or an answered 401.
    AccountState* authorized(const httplib::Request& request, httplib::Response& response, std::string* email = nullptr,
                             std::int64_t* deviceID = nullptr);
    void signIn(const httplib::Request& request, httplib::Response& response, bool registering);
    void push(const httplib::Request& request, httplib::Response& response);
    void pull(const httplib::Request& request, httplib::Response& response);
    std::vector<VeltraneUI::CloudSync::Remote> commit(AccountState& account,
                                                      const std::vector<VeltraneUI::CloudSync::Push>& items,
                                                      std::vector<std::map<std::string, std::string>>* overridden);

    std::unique_ptr<httplib::Server> m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, AccountState> m_accounts;
    std::map<std::string, std::string> m_codes;   // e-mail to the last code sent
    std::int64_t m_sequence = 0;                  // one feed for the whole server, so it only grows
    std::int64_t m_nextDevice = 1;
    std::int64_t m_nextCode = 314159;
    std::size_t m_pageSize = 100;
    std::vector<Failure> m_failures;
    bool m_loseNextPushReply = false;
    std::function<void()> m_afterNextPush;
    std::chrono::milliseconds m_pushReplyDelay{0};
    bool m_stopping = false;
    std::vector<Seen> m_seen;
    std::condition_variable m_released;
    mutable std::condition_variable m_logged;
    int m_started = 0;   // requests that reached the server
    std::optional<std::pair<std::string, std::string>> m_pause;
    int m_paused = 0;
    bool m_stallPulls = false;
    std::string m_nextPullBody;
    std::size_t m_endlessPulls = 0;
    std::size_t m_foreverPage = 0;
    std::size_t m_foreverTitle = 0;
    std::size_t m_foreverNotes = 0;
    std::optional<std::int64_t> m_nextPullCursor;
    std::size_t m_padding = 0;
    std::optional<std::string> m_issuedToken;
    std::optional<std::pair<std::string, std::string>> m_endless;
};

} // namespace VeltraneTest

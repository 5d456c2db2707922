/*
 * Plays the account and sync backend inside the test process, over HTTP on the loopback address,
 * with accounts, codes and records held in memory. A request first meets the pre-routing handler,
 * which can hold it, flood it or refuse it; otherwise a handler from routes() answers, and the
 * logger then records request and reply. Handlers run on the library's threads while tests arm
 * behaviour from theirs, so that shared state is guarded by m_mutex. The port is chosen in
 * start(), so baseURL() is of use only after it.
 */
#include "support/AccountTestServer.h"

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace VeltraneTest {

namespace {

using ServerJson = nlohmann::json;
namespace CloudSync = VeltraneUI::CloudSync;

// The pre-routing handler cuts this many characters off a path, so "/api/v1/account/sync" is
// matched as "account/sync". Prefixes handed to failNext(), pause() or count() are therefore
// written without a leading slash.
constexpr std::string_view apiBase = "/api/v1/";
// With a charset the server library leaves replies uncompressed: brotli at its highest level would
// cost more than everything else a sync round does.
constexpr const char* jsonType = "application/json; charset=utf-8";

void answer(httplib::Response& response, int status, const ServerJson& body)
{
    response.status = status;
    response.set_content(body.dump(), jsonType);
}

// Returns void as the handlers do, so a handler can refuse and leave in one statement.
void error(httplib::Response& response, int status, const std::string& code)
{
    answer(response, status, ServerJson{{"error", code}});
}

// A missing field and one of another type both come back as empty text, so callers need only one
// check for the two.
std::string textOf(const ServerJson& body, const char* name)
{
    const auto found = body.find(name);
    return found != body.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// The fixed tie rule: at equal stamps the greater JSON text wins.
bool wins(const CloudSync::Cell& incoming, const CloudSync::Cell& stored)
{
    if (incoming.t != stored.t)
        return incoming.t > stored.t;
    // This is text order, not number order: "9" is above "10". Identical text does not win, so
    // sending the same cell again changes nothing.
    return CloudSync::toJson(incoming.v).dump() > CloudSync::toJson(stored.v).dump();
}

// A record counts as deleted only if the field is there, holds a flag and the flag is true. Such a
// record stays in the map with its cells, which is how a later pull can still report the deletion.
bool isDeleted(const CloudSync::Cells& cells)
{
    const auto found = cells.find(std::string(CloudSync::deletedField));
    return found != cells.end() && found->second.v.flag() && *found->second.v.flag();
}

} // namespace

AccountTestServer::AccountTestServer() : m_server(std::make_unique<httplib::Server>())
{
    // Small replies go out at once rather than after the peer's delayed acknowledgement.
    m_server->set_tcp_nodelay(true);
    // Runs on a library thread. The lock ends before the notify, so a thread waking in seen() does
    // not run straight into a held mutex.
    m_server->set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        {
            const std::lock_guard lock(m_mutex);
            // A reply of 1,048,576 bytes or more is recorded with empty text, which keeps huge
            // pages out of the log. The request body is kept whole.
            m_seen.push_back({request.method, request.target, request.body, request.get_header_value("Authorization"),
                              response.status, response.body.size() < (1u << 20) ? response.body : std::string()});
        }
        m_logged.notify_all();
    });
    // The checks run in the order pause, endless reply, failure. The last two are looked at after
    // a pause ends, so a test can arm them while the request is held.
    m_server->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        std::unique_lock lock(m_mutex);
        // Counted before anything can block or answer, because seen() compares this number with
        // the logged requests to learn whether one is still under way.
        ++m_started;
        // substr() throws when its start lies past the end, so a path shorter than the base, such
        // as "/api", is cut at its own length and becomes empty.
        const std::string path = request.path.substr(std::min(request.path.size(), apiBase.size()));
        if (m_pause && m_pause->first == request.method && path.starts_with(m_pause->second)) {
            ++m_paused;
            // Waiting gives up the mutex, so other requests and the test's own calls go on. A new
            // pause set before this thread wakes keeps it held, even if it names another path.
            m_released.wait(lock, [this] { return !m_pause; });
            --m_paused;
        }
        if (m_endless && m_endless->first == request.method && path.starts_with(m_endless->second)) {
            response.status = 200;
            // A type the server does not compress: every byte crosses the socket.
            response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
                // One block of 65,536 bytes serves all calls. Opening brackets are a valid start
                // of JSON that never closes, so a client that parses as it reads finds no early
                // error.
                static const std::string block(64 * 1024, '[');
                // The provider never reports that it is done, so the stream ends when a write
                // fails, as when the client hangs up.
                return sink.write(block.data(), block.size());
            });
            return httplib::Server::HandlerResponse::Handled;
        }
        // The oldest matching entry is used, so failures queued for the same path are served in
        // the order they were added.
        for (auto failure = m_failures.begin(); failure != m_failures.end(); ++failure) {
            if (failure->method != request.method || !path.starts_with(failure->pathPrefix))
                continue;
            response.status = failure->status;
            // Answered before the body is read: the connection must not carry another request.
            response.set_header("Connection", "close");
            // With an empty code the client gets the bare status and no JSON to read a reason
            // from.
            if (!failure->code.empty())
                response.set_content(ServerJson{{"error", failure->code}}.dump(), jsonType);
            // A count of 2 refuses two requests and then the entry goes; a count of 0 or below
            // still refuses one. erase() invalidates the loop's iterator, so the return below must
            // follow at once.
            if (--failure->count <= 0)
                m_failures.erase(failure);
            return httplib::Server::HandlerResponse::Handled;
        }
        // Hands the request on to the handlers set up in routes().
        return httplib::Server::HandlerResponse::Unhandled;
    });
    routes();
}

// The order matters: handlers that are held or delayed must be let go before the join, since the
// listening thread ends only after its running handlers have returned.
AccountTestServer::~AccountTestServer()
{
    {
        const std::lock_guard lock(m_mutex);
        // Ends the reply delay in push(). It is set under the mutex so that a waiter cannot miss
        // it between testing the flag and going to sleep.
        m_stopping = true;
    }
    release();
    m_server->stop();
    // There is no thread to join if start() was never called or threw for want of a port.
    if (m_thread.joinable())
        m_thread.join();
}

void AccountTestServer::start()
{
    // Binding on the calling thread settles the port before start() returns, and a failure can be
    // thrown to the test rather than lost on the server thread.
    m_port = m_server->bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        throw std::runtime_error("the account test server found no port");
    // The call blocks until stop(), so it needs a thread of its own.
    m_thread = std::thread([this] { m_server->listen_after_bind(); });
    // stop() does nothing to a server not yet listening, so the destructor would wait forever.
    for (int waited = 0; waited < 5000 && !m_server->is_running(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

std::string AccountTestServer::baseURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/api/v1";
}

void AccountTestServer::addAccount(const std::string& email, const std::string& password, const std::string& backupState)
{
    const std::lock_guard lock(m_mutex);
    // An address already present keeps its records and devices; only the password and backup state
    // are replaced.
    AccountState& account = m_accounts[email];
    account.password = password;
    account.backupState = backupState;
}

// Stands in for reading the mail. The answer is empty if no code was asked for or the last one has
// been used.
std::optional<std::string> AccountTestServer::codeFor(const std::string& email) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_codes.find(email);
    return found == m_codes.end() ? std::nullopt : std::optional(found->second);
}

// "active" allows both push and pull, "none" refuses both, and any other text allows pulls but
// refuses pushes as read-only. An address not yet known gets an account here.
void AccountTestServer::setBackupState(const std::string& email, const std::string& state)
{
    const std::lock_guard lock(m_mutex);
    m_accounts[email].backupState = state;
}

// Applies to each later sign-in, not just the next. Devices of different sign-ins then share one
// token, and authorized() takes the first it finds.
void AccountTestServer::issueToken(const std::string& token)
{
    const std::lock_guard lock(m_mutex);
    m_issuedToken = token;
}

void AccountTestServer::answerEndlessly(const std::string& method, const std::string& pathPrefix)
{
    const std::lock_guard lock(m_mutex);
    // Replaces an earlier pair. Nothing uses it up, and clearFailures() leaves it in place.
    m_endless.emplace(method, pathPrefix);
}

void AccountTestServer::setPageSize(std::size_t size)
{
    const std::lock_guard lock(m_mutex);
    // A page size of 0 would give empty pages that promise more without moving the cursor, so the
    // least is 1.
    m_pageSize = std::max<std::size_t>(1, size);
}

// For example, ("GET", "account/sync", 503, "", 2) makes the next two pulls fail with a bare 503.
// The path is matched by its start, so "account/delete" also catches "account/delete/code".
void AccountTestServer::failNext(const std::string& method, const std::string& pathPrefix, int status,
                                 const std::string& code, int count)
{
    const std::lock_guard lock(m_mutex);
    m_failures.push_back({method, pathPrefix, status, code, count});
}

void AccountTestServer::pause(const std::string& method, const std::string& pathPrefix)
{
    const std::lock_guard lock(m_mutex);
    // There is one pause at a time. A second call replaces the first, but requests already held
    // stay held until release().
    m_pause = {method, pathPrefix};
}

// Tells a test how many requests are held right now, so it can wait for one to arrive before it
// acts.
int AccountTestServer::paused() const
{
    const std::lock_guard lock(m_mutex);
    return m_paused;
}

void AccountTestServer::release()
{
    {
        const std::lock_guard lock(m_mutex);
        m_pause.reset();
    }
    // Held requests and delayed push replies wait on the same condition, so all are woken; a
    // delayed reply tests m_stopping again and goes back to sleep.
    m_released.notify_all();
}

// From now on pulls return records whatever cursor the client sends, leave that cursor where it
// was and promise more, so a client that simply follows the replies gets nowhere.
void AccountTestServer::stallPulls()
{
    const std::lock_guard lock(m_mutex);
    m_stallPulls = true;
}

// The text goes out as it stands and need not be JSON. An empty body counts as nothing armed, and
// a pull refused earlier does not use it up.
void AccountTestServer::answerNextPullWith(std::string body)
{
    const std::lock_guard lock(m_mutex);
    m_nextPullBody = std::move(body);
}

// Takes effect only for an account with at least one record, since pull() repeats the first one.
// The floor of 1 keeps the cursor moving.
void AccountTestServer::endlessPulls(std::size_t perPage)
{
    const std::lock_guard lock(m_mutex);
    m_endlessPulls = std::max<std::size_t>(1, perPage);
}

// A page size of 0 turns this off. While it is on it comes before endlessPulls(), because pull()
// tests it first.
void AccountTestServer::pagesForEver(std::size_t perPage, std::size_t titleLength, std::size_t notesLength)
{
    const std::lock_guard lock(m_mutex);
    m_foreverPage = perPage;
    m_foreverTitle = titleLength;
    m_foreverNotes = notesLength;
}

// Used by the next pull answered from the stored records; canned and generated pages leave it
// armed.
void AccountTestServer::nextPullCursor(std::int64_t cursor)
{
    const std::lock_guard lock(m_mutex);
    m_nextPullCursor = cursor;
}

// Push and pull share this value, and whichever builds an ordinary reply first uses it up.
void AccountTestServer::padNextSyncReply(std::size_t bytes)
{
    const std::lock_guard lock(m_mutex);
    m_padding = bytes;
}

// Drops queued failures and what is armed for the next push. Pauses, endless replies, page sizes
// and the pull settings stay.
void AccountTestServer::clearFailures()
{
    const std::lock_guard lock(m_mutex);
    m_failures.clear();
    m_loseNextPushReply = false;
    m_afterNextPush = {};
    m_pushReplyDelay = std::chrono::milliseconds(0);
}

// The items are still stored and only the reply turns into a 502, so the client cannot tell that
// its push arrived.
void AccountTestServer::loseNextPushReply()
{
    const std::lock_guard lock(m_mutex);
    m_loseNextPushReply = true;
}

void AccountTestServer::delayNextPushReply(std::chrono::milliseconds delay)
{
    const std::lock_guard lock(m_mutex);
    m_pushReplyDelay = delay;
}

// The action runs on the server's thread after the items are stored and before the reply leaves,
// with the mutex free, so it may call pushAs(). A push refused before storing leaves it armed.
void AccountTestServer::afterNextPush(std::function<void()> action)
{
    const std::lock_guard lock(m_mutex);
    m_afterNextPush = std::move(action);
}

void AccountTestServer::expireSessions(const std::string& email)
{
    const std::lock_guard lock(m_mutex);
    // The mark belongs to the account, so all its devices are refused until signIn() clears it.
    m_accounts[email].expired = true;
}

// Writes as another device would, by the same merge rules but without HTTP: neither a token nor
// the backup state is checked, and seen() shows no trace of it.
std::vector<CloudSync::Remote> AccountTestServer::pushAs(const std::string& email, const std::vector<CloudSync::Push>& items)
{
    const std::lock_guard lock(m_mutex);
    return commit(m_accounts[email], items, nullptr);
}

// Returns a copy taken under the lock, deleted records included. An unknown address gives an empty
// result.
ServerRecords AccountTestServer::records(const std::string& email) const
{
    const std::lock_guard lock(m_mutex);
    ServerRecords result;
    const auto account = m_accounts.find(email);
    if (account != m_accounts.end())
        for (const auto& [key, record] : account->second.records)
            result[key] = record.cells;
    return result;
}

// The counter is shared by all accounts, so one account's numbers may have gaps. With no records
// the result is 0, even if the counter has moved on.
std::int64_t AccountTestServer::sequence(const std::string& email) const
{
    const std::lock_guard lock(m_mutex);
    std::int64_t highest = 0;
    const auto account = m_accounts.find(email);
    if (account != m_accounts.end())
        for (const auto& [key, record] : account->second.records)
            highest = std::max(highest, record.seq);
    return highest;
}

std::vector<AccountTestServer::Seen> AccountTestServer::seen() const
{
    // The log line of a request is written after its reply went out: wait for those the client may
    // already have, but not for a request held by a pause.
    std::unique_lock lock(m_mutex);
    // With five requests started, four logged and one held, 4 + 1 reaches 5 and the wait ends. An
    // endless reply still streaming is neither logged nor held, so then the full five seconds pass
    // and the log is returned as it is.
    m_logged.wait_for(lock, std::chrono::seconds(5),
                      [this] { return static_cast<int>(m_seen.size()) + m_paused >= m_started; });
    return m_seen;
}

// Unlike seen() this does not wait for late log entries, so a request just answered may not be
// counted yet. Targets carry the query, which the prefix test lets through: "account/sync" also
// counts pulls with "?since=0".
int AccountTestServer::count(const std::string& method, const std::string& pathPrefix) const
{
    const std::lock_guard lock(m_mutex);
    const std::string prefix = std::string(apiBase) + pathPrefix;
    return static_cast<int>(std::count_if(m_seen.begin(), m_seen.end(), [&](const Seen& seen) {
        return seen.method == method && seen.target.starts_with(prefix);
    }));
}

std::size_t AccountTestServer::deviceCount(const std::string& email) const
{
    const std::lock_guard lock(m_mutex);
    const auto account = m_accounts.find(email);
    return account == m_accounts.end() ? 0 : account->second.devices.size();
}

// The caller must hold m_mutex, and the pointer is good only while it does and the account exists.
// On null the 401 is already written, so the caller just returns. The outputs may be null and are
// left untouched on failure.
AccountTestServer::AccountState* AccountTestServer::authorized(const httplib::Request& request,
                                                               httplib::Response& response, std::string* email,
                                                               std::int64_t* deviceID)
{
    const std::string header = request.get_header_value("Authorization");
    constexpr std::string_view scheme = "Account ";
    if (header.starts_with(scheme)) {
        const std::string token = header.substr(scheme.size());
        for (auto& [address, account] : m_accounts)
            for (const Device& device : account.devices)
                if (device.token == token && !account.expired) {
                    if (email)
                        *email = address;
                    if (deviceID)
                        *deviceID = device.id;
                    return &account;
                }
    }
    error(response, 401, "unauthorized");
    return nullptr;
}

// Serves both login and registration; the caller holds m_mutex. Nothing is changed until all
// checks have passed, so a failed attempt neither creates an account nor uses up the code.
void AccountTestServer::signIn(const httplib::Request& request, httplib::Response& response, bool registering)
{
    // With exceptions turned off, broken JSON gives a discarded value, which the object test below
    // refuses along with arrays and plain values.
    const ServerJson body = ServerJson::parse(request.body, nullptr, false);
    if (!body.is_object())
        return error(response, 400, "invalid_request");
    const std::string email = textOf(body, "email");
    const std::string password = textOf(body, "password");
    const std::string code = textOf(body, "code");
    const auto sent = m_codes.find(email);
    const bool codeMatches = !code.empty() && sent != m_codes.end() && sent->second == code;
    auto account = m_accounts.find(email);
    if (registering) {
        if (account != m_accounts.end())
            return error(response, 409, "exists");
        if (!codeMatches)
            return error(response, 400, "invalid_code");
        if (password.size() < 8)
            return error(response, 400, "password_too_short");
        account = m_accounts.emplace(email, AccountState{}).first;
        account->second.password = password;
    } else {
        if (account == m_accounts.end())
            return error(response, 401, "invalid_credentials");
        // A code, when sent, decides alone and the password is not looked at; without one the
        // password must match.
        if (!code.empty() ? !codeMatches : password != account->second.password)
            return error(response, 401, code.empty() ? "invalid_credentials" : "invalid_code");
    }
    // A code works once. It is also used up when it came with a registration.
    if (codeMatches)
        m_codes.erase(email);
    account->second.expired = false;
    // The counter is read here and raised on the next line, so the device with id 7 gets a token
    // starting "session-7-".
    const std::string token = m_issuedToken.value_or("session-" + std::to_string(m_nextDevice) + "-" + email);
    account->second.devices.push_back({m_nextDevice++, textOf(body, "device_name"), textOf(body, "platform"), token});
    ServerJson accountJson{{"email", email},
                           {"backup_state", account->second.backupState},
                           {"storage_bytes", 0},
                           {"item_count", std::ssize(account->second.records)}};
    ServerJson reply{{"token", token}, {"account", accountJson}};
    // Sent only when the account already holds records, deleted ones included.
    if (!account->second.records.empty())
        reply["restored"] = true;
    answer(response, 200, reply);
}

// Merges field by field, so two devices editing different fields of a record both keep their
// edits. With a stored stamp of 5, an incoming 7 replaces the cell, while a 3 with another value
// is dropped and listed in overridden. The caller holds m_mutex; overridden may be null.
std::vector<CloudSync::Remote> AccountTestServer::commit(AccountState& account, const std::vector<CloudSync::Push>& items,
                                                         std::vector<std::map<std::string, std::string>>* overridden)
{
    std::vector<CloudSync::Remote> touched;
    for (const CloudSync::Push& item : items) {
        const CloudSync::Key key{item.kind, item.id};
        // Makes an empty record on the first push of a key, so all its fields then count as new.
        Record& record = account.records[key];
        bool changed = false;
        for (const auto& [name, cell] : item.fields) {
            const auto stored = record.cells.find(name);
            if (stored == record.cells.end() || (wins(cell, stored->second) && !(cell == stored->second))) {
                record.cells[name] = cell;
                changed = true;
            } else if (!(cell.v == stored->second.v) && overridden) {
                overridden->push_back(
                    {{"kind", std::string(CloudSync::rawValue(item.kind))}, {"id", item.id}, {"field", name}});
            }
        }
        // A record gets one new number per item, however many fields changed. An unchanged record
        // keeps its number, so a repeated push does not make other devices fetch it again.
        if (changed)
            record.seq = ++m_sequence;
        // The full merged record goes back, not just the pushed fields, so the sender learns the
        // values that beat its own.
        touched.push_back({item.kind, item.id, record.seq, isDeleted(record.cells), record.cells});
    }
    return touched;
}

void AccountTestServer::push(const httplib::Request& request, httplib::Response& response)
{
    // Declared outside the locked block because both are used after the mutex has been let go.
    std::function<void()> after;
    std::chrono::milliseconds delay{0};
    {
        const std::lock_guard lock(m_mutex);
        AccountState* account = authorized(request, response);
        if (!account)
            return;
        if (account->backupState != "active")
            return error(response, 403, account->backupState == "none" ? "backup_inactive" : "backup_readonly");
        const ServerJson body = ServerJson::parse(request.body, nullptr, false);
        if (!body.is_object() || !body.contains("items") || !body["items"].is_array())
            return error(response, 400, "invalid_request");
        // All items are read before any is stored, so one malformed item refuses the whole push
        // and leaves the records as they were.
        std::vector<CloudSync::Push> items;
        for (const ServerJson& element : body["items"]) {
            auto item = CloudSync::readPush(element);
            if (!item)
                return error(response, 400, "invalid_request");
            items.push_back(std::move(*item));
        }
        std::vector<std::map<std::string, std::string>> overridden;
        const auto touched = commit(*account, items, &overridden);
        // Taken only after the commit, and emptied as it is read, so each setting serves one
        // stored push.
        after = std::exchange(m_afterNextPush, {});
        delay = std::exchange(m_pushReplyDelay, std::chrono::milliseconds(0));
        if (std::exchange(m_loseNextPushReply, false)) {
            response.status = 502;
        } else {
            ServerJson replyItems = ServerJson::array();
            for (const CloudSync::Remote& item : touched)
                replyItems.push_back(CloudSync::toJson(item));
            ServerJson reply{{"items", replyItems}, {"overridden", overridden}};
            if (const std::size_t padding = std::exchange(m_padding, 0))
                reply["padding"] = std::string(padding, 'p');
            answer(response, 200, reply);
        }
    }
    // Called without the lock, since the action may use methods that take the same mutex.
    if (after)
        after();
    if (delay.count() > 0) {
        std::unique_lock lock(m_mutex);
        // The reply leaves only when this handler returns, so waiting here delays it while other
        // requests go on. Stopping the server cuts the wait short.
        m_released.wait_for(lock, delay, [this] { return m_stopping; });
    }
}

void AccountTestServer::pull(const httplib::Request& request, httplib::Response& response)
{
    const std::lock_guard lock(m_mutex);
    AccountState* account = authorized(request, response);
    if (!account)
        return;
    // Only "none" is refused: a read-only backup can still be fetched.
    if (account->backupState == "none")
        return error(response, 403, "backup_inactive");
    std::int64_t since = 0;
    try {
        // A missing parameter is empty text, on which stoll() throws, so it is refused just like a
        // word or a number out of range.
        since = std::stoll(request.get_param_value("since"));
    } catch (const std::exception&) {
        return error(response, 400, "invalid_request");
    }
    if (std::string body = std::exchange(m_nextPullBody, {}); !body.empty()) {
        response.status = 200;
        response.set_content(body, jsonType);
        return;
    }
    if (m_foreverPage > 0) {
        // Built as text: the page goes out at the pace the client asks for it.
        const std::string title(m_foreverTitle, 'x');
        const std::string notes
            = m_foreverNotes > 0 ? R"("notes":{"v":")" + std::string(m_foreverNotes, 'n') + R"(","t":5},)" : std::string();
        std::string items;
        for (std::size_t index = 1; index <= m_foreverPage; ++index) {
            // Numbers run on from the client's cursor: with since at 200 and 100 per page, the
            // page holds 201 to 300 and the cursor becomes 300.
            const std::int64_t seq = since + static_cast<std::int64_t>(index);
            char id[40];
            // The remainder keeps the last group to twelve digits, so the id has 36 characters and
            // fits the buffer with its terminator.
            std::snprintf(id, sizeof id, "00000000-0000-4000-8000-%012lld", static_cast<long long>(seq % 1'000'000'000'000));
            items += items.empty() ? "" : ",";
            items += R"({"kind":"event","id":")" + std::string(id) + R"(","seq":)" + std::to_string(seq)
                + R"(,"deleted":false,"fields":{"title":{"v":")" + title
                + R"(","t":5},)" + notes + R"("isAllDay":{"v":false,"t":5},"start":{"v":"2026-03-01","t":5},"startMinutes":{"v":600,"t":5},)"
                + R"("end":{"v":"2026-03-01","t":5},"endMinutes":{"v":660,"t":5},"timeZoneID":{"v":"Asia/Taipei","t":5},)"
                + R"("recurrence":{"v":"none","t":5}}})";
        }
        response.status = 200;
        response.set_content("{\"items\":[" + items + "],\"cursor\":" + std::to_string(since + static_cast<std::int64_t>(m_foreverPage))
                                 + ",\"more\":true}",
                             jsonType);
        return;
    }
    // Repeats the first stored record under rising numbers: from 10 with three per page come 11,
    // 12 and 13, then cursor 13. The client sees progress but no end.
    if (m_endlessPulls > 0 && !account->records.empty()) {
        const auto& [key, record] = *account->records.begin();
        const auto perPage = static_cast<std::int64_t>(m_endlessPulls);
        ServerJson items = ServerJson::array();
        for (std::int64_t seq = since + 1; seq <= since + perPage; ++seq)
            items.push_back(CloudSync::toJson(CloudSync::Remote{key.kind, key.id, seq, isDeleted(record.cells), record.cells}));
        return answer(response, 200, ServerJson{{"items", items}, {"cursor", since + perPage}, {"more", true}});
    }
    std::vector<std::pair<std::int64_t, CloudSync::Key>> above;
    for (const auto& [key, record] : account->records)
        if (record.seq > since || m_stallPulls)
            above.emplace_back(record.seq, key);
    // The map is ordered by key, but pages must go out by sequence number; otherwise the cursor
    // could pass a record not yet sent.
    std::sort(above.begin(), above.end());
    ServerJson items = ServerJson::array();
    std::int64_t cursor = since;
    // With records at 4, 7 and 9, a page size of 2 and since at 3, the reply holds 4 and 7, cursor
    // 7 and more. The next pull, from 7, brings 9 and no more. An empty page returns the client's
    // own cursor.
    const std::size_t page = std::min(m_pageSize, above.size());
    for (std::size_t index = 0; index < page; ++index) {
        const Record& record = account->records[above[index].second];
        const CloudSync::Key& key = above[index].second;
        items.push_back(CloudSync::toJson(CloudSync::Remote{key.kind, key.id, record.seq, isDeleted(record.cells), record.cells}));
        cursor = record.seq;
    }
    ServerJson reply{{"items", items}, {"cursor", m_stallPulls ? since : cursor}, {"more", m_stallPulls || above.size() > page}};
    if (const auto forced = std::exchange(m_nextPullCursor, std::nullopt))
        reply["cursor"] = *forced;
    if (const std::size_t padding = std::exchange(m_padding, 0))
        reply["padding"] = std::string(padding, 'p');
    answer(response, 200, reply);
}

// The library matches a pattern against the whole path, so "account/delete" does not take requests
// for "account/delete/code".
void AccountTestServer::routes()
{
    const std::string base(apiBase);
    m_server->Post(base + "account/code", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        const ServerJson body = ServerJson::parse(request.body, nullptr, false);
        const std::string email = body.is_object() ? textOf(body, "email") : std::string();
        if (email.find('@') == std::string::npos)
            return error(response, 400, "invalid_email");
        // A new code replaces the last one for that address. No account is needed, because
        // registration itself asks for a code.
        m_codes[email] = std::to_string(m_nextCode++);
        answer(response, 200, ServerJson::object());
    });
    m_server->Post(base + "account/login", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        signIn(request, response, false);
    });
    m_server->Post(base + "account/register", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        signIn(request, response, true);
    });
    m_server->Post(base + "account/reset", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        const ServerJson body = ServerJson::parse(request.body, nullptr, false);
        const std::string email = body.is_object() ? textOf(body, "email") : std::string();
        const auto sent = m_codes.find(email);
        const auto account = m_accounts.find(email);
        // No code, no account and a wrong code all get the same answer.
        if (sent == m_codes.end() || account == m_accounts.end() || sent->second != textOf(body, "code"))
            return error(response, 400, "invalid_code");
        account->second.password = textOf(body, "password");
        m_codes.erase(sent);
        answer(response, 200, ServerJson::object());
    });
    m_server->Post(base + "account/logout", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        std::int64_t device = 0;
        AccountState* account = authorized(request, response, nullptr, &device);
        if (!account)
            return;
        // Only the calling device is signed out; the account's other tokens go on working.
        std::erase_if(account->devices, [device](const Device& entry) { return entry.id == device; });
        answer(response, 200, ServerJson::object());
    });
    m_server->Post(base + "account/delete/code", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        std::string email;
        if (!authorized(request, response, &email))
            return;
        // Kept in the same map as the codes for signing in, so asking for one kind replaces a
        // waiting code of the other.
        m_codes[email] = std::to_string(m_nextCode++);
        answer(response, 200, ServerJson::object());
    });
    m_server->Post(base + "account/delete", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        std::string email;
        if (!authorized(request, response, &email))
            return;
        const ServerJson body = ServerJson::parse(request.body, nullptr, false);
        const auto sent = m_codes.find(email);
        if (!body.is_object() || sent == m_codes.end() || sent->second != textOf(body, "code"))
            return error(response, 400, "invalid_code");
        m_codes.erase(sent);
        // The devices go with the account, so all its tokens are refused from now on.
        m_accounts.erase(email);
        answer(response, 200, ServerJson::object());
    });
    m_server->Get(base + "account/me", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        std::string email;
        AccountState* account = authorized(request, response, &email);
        if (!account)
            return;
        answer(response, 200,
               ServerJson{{"email", email},
                          {"backup_state", account->backupState},
                          {"storage_bytes", 1024 * std::ssize(account->records)},
                          {"item_count", std::ssize(account->records)},
                          {"last_sync_at", "2026-12-16T10:00:00Z"}});
    });
    m_server->Get(base + "account/devices", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        std::int64_t current = 0;
        AccountState* account = authorized(request, response, nullptr, &current);
        if (!account)
            return;
        ServerJson devices = ServerJson::array();
        for (const Device& device : account->devices)
            devices.push_back({{"id", device.id},
                               {"name", device.name},
                               {"platform", device.platform},
                               {"current", device.id == current},
                               {"created_at", "2026-12-01T08:00:00.250Z"},
                               {"last_seen_at", "2026-12-16T09:30:00Z"}});
        answer(response, 200, ServerJson{{"devices", devices}});
    });
    m_server->Delete(base + R"(account/devices/(\d+))", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        AccountState* account = authorized(request, response);
        if (!account)
            return;
        // The pattern admits digits only, so no sign or other text gets here. The search covers
        // the caller's own devices, so an id from another account is not found.
        const std::int64_t id = std::stoll(request.matches[1].str());
        // Removing the entry revokes its token: that device's next request is refused.
        if (std::erase_if(account->devices, [id](const Device& device) { return device.id == id; }) == 0)
            return error(response, 404, "not_found");
        answer(response, 200, ServerJson::object());
    });
    m_server->Delete(base + "account/sync", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        AccountState* account = authorized(request, response);
        if (!account)
            return;
        // The sequence counter is not reset: if it stands at 12, the next record gets 13, still
        // above any cursor a client took from a stored record.
        account->records.clear();
        answer(response, 200, ServerJson::object());
    });
    // The two sync handlers take the mutex themselves, unlike the routes above, because push()
    // must let go of it before it has finished.
    m_server->Post(base + "account/sync",
                   [this](const httplib::Request& request, httplib::Response& response) { push(request, response); });
    m_server->Get(base + "account/sync",
                  [this](const httplib::Request& request, httplib::Response& response) { pull(request, response); });
}

} // namespace VeltraneTest

#include "DeviceApiServer.h"

#include <algorithm>
#include <cctype>

namespace VeltraneTesting {

namespace {

// Ends in a slash so that route paths append directly; the logger strips the same 8 characters
// again.
constexpr std::string_view base = "/api/v1/";

std::string lower(std::string text)
{
    // The character goes through unsigned char because std::tolower is undefined for negative
    // values, which a plain char can hold.
    std::ranges::transform(text, text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void answerJson(httplib::Response& response, int status, const nlohmann::json& body)
{
    response.status = status;
    response.set_content(body.dump(), "application/json");
}

} // namespace

DeviceApiServer::DeviceApiServer()
{
    // Routes are in place before start() creates the serving thread, so the route tables do not
    // change while requests are matched.
    route();
}

DeviceApiServer::~DeviceApiServer()
{
    // stop() makes listen_after_bind() return; without it the join would never end. After a failed
    // or omitted start() there is no thread to join.
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

bool DeviceApiServer::start()
{
    // The system picks the port. It is stored before the thread exists, so request threads can
    // read m_port without the lock.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0)
        return false;
    // Listening blocks until stop(), hence the separate thread. Call start() once per object:
    // assigning over a thread that is still joinable terminates the process.
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // Waits for at most 5000 sleeps of at least 1 ms each, so a server that never comes up yields
    // false instead of a hang.
    for (int waited = 0; waited < 5000 && !m_server.is_running(); ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return m_server.is_running();
}

std::string DeviceApiServer::baseURL() const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + "/api/v1";
}

void DeviceApiServer::hook(const std::string& path, Hook hook)
{
    // Keyed by path alone, so a hook applies to whatever method the route has, and a second hook
    // for the same path replaces the first.
    const std::lock_guard lock(m_mutex);
    m_hooks[path] = std::move(hook);
}

void DeviceApiServer::clearHooks()
{
    const std::lock_guard lock(m_mutex);
    m_hooks.clear();
}

std::set<std::string> DeviceApiServer::deviceCodes() const
{
    const std::lock_guard lock(m_mutex);
    std::set<std::string> codes;
    for (const auto& [code, device] : m_devices)
        codes.insert(code);
    return codes;
}

void DeviceApiServer::forgetDevices()
{
    // m_nextDevice is left as it is, so codes are not reused: after dev1 is forgotten the next
    // registration gets dev2, and requests as dev1 are answered 401.
    const std::lock_guard lock(m_mutex);
    m_devices.clear();
}

void DeviceApiServer::addMessage(Message message)
{
    const std::lock_guard lock(m_mutex);
    // The clock is raised before use, so the first message has sequence 1 and a cursor of 0 lies
    // before every message.
    m_messages.emplace_back(++m_clock, std::move(message));
}

std::set<std::int64_t> DeviceApiServer::readBy(const std::string& code) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_devices.find(code);
    // An unknown code gives an empty set, just like a device that has read nothing; deviceCodes()
    // tells the two apart.
    return found == m_devices.end() ? std::set<std::int64_t>{} : found->second.read;
}

std::map<std::string, bool> DeviceApiServer::prefsOf(const std::string& code) const
{
    const std::lock_guard lock(m_mutex);
    const auto found = m_devices.find(code);
    return found == m_devices.end() ? std::map<std::string, bool>{} : found->second.prefs;
}

void DeviceApiServer::setHolidays(std::string document, std::string etag)
{
    // Document and tag change under one lock, so no request sees the new document with the old
    // tag.
    const std::lock_guard lock(m_mutex);
    m_holidays = std::move(document);
    m_holidayTag = std::move(etag);
}

void DeviceApiServer::setPosters(const std::string& lang, std::string document)
{
    const std::lock_guard lock(m_mutex);
    m_posters[lang] = std::move(document);
}

std::vector<DeviceApiServer::Logged> DeviceApiServer::log() const
{
    const std::lock_guard lock(m_mutex);
    return m_log;
}

std::vector<DeviceApiServer::Logged> DeviceApiServer::log(const std::string& path) const
{
    std::vector<Logged> out;
    // log() locks and returns a copy, so this overload must not hold the mutex itself and may move
    // entries out of that copy.
    for (Logged& entry : log())
        if (entry.path == path)
            out.push_back(std::move(entry));
    return out;
}

void DeviceApiServer::clearLog()
{
    const std::lock_guard lock(m_mutex);
    m_log.clear();
}

std::optional<std::string> DeviceApiServer::deviceOf(const httplib::Request& request) const
{
    // Expects "Device CODE.SECRET". The first dot splits the rest, so for "Device dev1.abc" the
    // code is dev1 and the secret abc; later dots would belong to the secret. A wrong scheme, a
    // missing dot, an unknown code and a wrong secret all give nullopt.
    const std::string value = request.get_header_value("Authorization");
    constexpr std::string_view prefix = "Device ";
    if (value.rfind(prefix, 0) != 0)
        return std::nullopt;
    const std::string rest = value.substr(prefix.size());
    const auto dot = rest.find('.');
    if (dot == std::string::npos)
        return std::nullopt;
    const std::string code = rest.substr(0, dot);
    const auto found = m_devices.find(code);
    if (found == m_devices.end() || found->second.secret != rest.substr(dot + 1))
        return std::nullopt;
    return code;
}

bool DeviceApiServer::applyHook(const std::string& path, httplib::Response& response)
{
    // The hook is copied so that the lock can be released before the delay; otherwise one slow
    // answer would hold up every other request and the test's own calls.
    Hook hook;
    {
        const std::lock_guard lock(m_mutex);
        const auto found = m_hooks.find(path);
        if (found == m_hooks.end())
            return false;
        hook = found->second;
        // A one-time hook is erased before its delay begins, so a second request arriving
        // meanwhile already gets the normal answer.
        if (hook.once)
            m_hooks.erase(found);
    }
    if (hook.delay.count() > 0)
        std::this_thread::sleep_for(hook.delay);
    // Set before the answer is chosen, so the cookie goes along with a replaced answer as well as
    // the normal one.
    if (hook.setCookie)
        response.set_header("Set-Cookie", *hook.setCookie);
    // From here the first match wins: redirect, endless body, oversized body, then status or body.
    // The first three set their own status and ignore hook.status.
    if (hook.redirectElsewhere) {
        response.status = 302;
        response.set_header("Location", "http://[::1]:" + std::to_string(m_port) + std::string(base) + path);
        return true;
    }
    if (hook.endless) {
        response.status = 200;
        // A type the server does not compress: every byte crosses the socket.
        response.set_chunked_content_provider("application/octet-stream", [](size_t, httplib::DataSink& sink) {
            // One static block of 64 KiB serves all chunks, so the stream needs no growing memory.
            // It ends when the write fails, for instance because the client hung up.
            static const std::string block(64 * 1024, ' ');
            return sink.write(block.data(), block.size());
        });
        return true;
    }
    if (hook.oversizedBytes > 0) {
        response.status = 200;
        response.set_content(std::string(hook.oversizedBytes, 'x'), "application/json");
        return true;
    }
    if (!hook.status && !hook.body)
        return false;   // a delay or a cookie alone: the normal answer follows
    // A body without a status is sent as 200; a status without a body goes out with no content.
    response.status = hook.status.value_or(200);
    if (hook.body)
        response.set_content(*hook.body, "application/json");
    return true;
}

void DeviceApiServer::route()
{
    m_server.set_logger([this](const httplib::Request& request, const httplib::Response&) {
        // The min keeps substr() in range for a path shorter than the base: "/" is logged as an
        // empty path, "/api/v1/holidays" as "holidays". Being set on the server, the logger also
        // sees hooked answers and unknown paths.
        Logged entry{request.method, request.path.substr(std::min(request.path.size(), base.size())), request.target, {}, request.body};
        for (const auto& [name, value] : request.headers)
            entry.headers[lower(name)] = value;
        const std::lock_guard lock(m_mutex);
        m_log.push_back(std::move(entry));
    });
    const auto handle = [this](const std::string& method, const std::string& path, auto then) {
        // path and then are captured by value because the handler outlives this call to route().
        const auto handler = [this, path, then](const httplib::Request& request, httplib::Response& response) {
            if (applyHook(path, response))
                return;
            then(request, response);
        };
        const std::string pattern = std::string(base) + path;
        if (method == "GET")
            m_server.Get(pattern, handler);
        else if (method == "POST")
            m_server.Post(pattern, handler);
        else if (method == "PUT")
            m_server.Put(pattern, handler);
        else
            m_server.Delete(pattern, handler);
    };

    // The handlers of a known device: anything else is answered 401. They run under the lock.
    const auto handleDevice = [this, handle](const std::string& method, const std::string& path, auto then) {
        // Runs after the hook check, so a hooked path answers even without valid credentials. The
        // lock is taken only here because applyHook() locks the same mutex.
        handle(method, path, [this, then](const httplib::Request& request, httplib::Response& response) {
            const std::lock_guard lock(m_mutex);
            const auto code = deviceOf(request);
            if (!code) {
                response.status = 401;
                return;
            }
            then(*code, request, response);
        });
    };

    handle("POST", "devices/register", [this](const httplib::Request& request, httplib::Response& response) {
        // With exceptions turned off, malformed JSON comes back as a discarded value, which is
        // answered 400 like any non-object.
        const auto info = nlohmann::json::parse(request.body, nullptr, false);
        if (info.is_discarded() || !info.is_object()) {
            response.status = 400;
            return;
        }
        const std::lock_guard lock(m_mutex);
        // The first device gets number 1, hence code dev1 and display code VT-1001.
        const int number = m_nextDevice++;
        const std::string code = "dev" + std::to_string(number);
        const std::string display = "VT-" + std::to_string(1000 + number);
        const std::string secret = "s3cr3t-" + std::to_string(number);
        m_devices[code] = Device{display, secret, info, {}, {}};
        answerJson(response, 201, {{"code", code}, {"display_code", display}, {"secret", secret}});
    });
    handleDevice("POST", "devices/heartbeat", [this](const std::string& code, const httplib::Request& request, httplib::Response& response) {
        m_devices[code].info = nlohmann::json::parse(request.body, nullptr, false);
        response.status = 204;
    });
    handleDevice("DELETE", "devices/me", [this](const std::string& code, const httplib::Request& request, httplib::Response& response) {
        // Read marks and preferences go with the device, while messages stay because all devices
        // share them. The code is a copy made by deviceOf(), so it does not dangle after the
        // erase.
        m_devices.erase(code);
        response.status = 204;
    });
    handleDevice("GET", "notifications/inbox", [this](const std::string& code, const httplib::Request& request, httplib::Response& response) {
        std::int64_t since = 0;
        if (request.has_param("since")) {
            const std::string text = request.get_param_value("since");
            const auto cut = text.rfind('+');   // cursors look like "t+<sequence>"
            // "t+7" gives 7. Without a plus the cursor is 0 and the whole inbox is sent; a client
            // must therefore escape the plus in the query, where a bare one decodes to a space.
            since = cut == std::string::npos ? 0 : std::atoll(text.c_str() + cut + 1);
        }
        // The entry exists, as deviceOf() found it under this same lock, so operator[] does not
        // create one.
        const Device& device = m_devices[code];
        nlohmann::json items = nlohmann::json::array();
        std::int64_t unread = 0;
        for (const auto& [sequence, message] : m_messages) {
            const bool read = device.read.contains(message.id);
            // Counted before the cursor filter, so unread covers the whole inbox: with three
            // unread messages and a cursor of 2, one item is sent but unread is 3.
            unread += read ? 0 : 1;
            if (sequence <= since)
                continue;
            nlohmann::json item{{"id", message.id},       {"nid", message.nid}, {"type", message.type},
                                {"title", message.title}, {"body", message.body}, {"at", message.at},
                                {"read", read},           {"test", message.test}};
            item["link"] = message.link ? nlohmann::json(*message.link) : nlohmann::json(nullptr);
            items.push_back(std::move(item));
        }
        // The clock moves only when a message is added, so sending "now" back as the next cursor
        // yields just the messages added since.
        answerJson(response, 200, {{"items", items}, {"unread", unread}, {"now", "t+" + std::to_string(m_clock)}});
    });
    handleDevice("POST", "notifications/inbox/read", [this](const std::string& code, const httplib::Request& request, httplib::Response& response) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        // contains() is false for anything but an object, so a bare array or number is also
        // answered 400.
        if (body.is_discarded() || !body.contains("ids") || !body["ids"].is_array()) {
            response.status = 400;
            return;
        }
        for (const auto& id : body["ids"])
            m_devices[code].read.insert(id.get<std::int64_t>());
        response.status = 204;
    });
    handleDevice("GET", "notifications/types", [this](const std::string& code, const httplib::Request& request, httplib::Response& response) {
        const std::string locale = request.get_param_value("locale");
        const bool english = locale == "en";
        const Device& device = m_devices[code];
        // A stored preference wins over the default, so almanac stays off until the device turns
        // it on.
        const auto enabled = [&](const std::string& key, bool fallback) {
            const auto found = device.prefs.find(key);
            return found == device.prefs.end() ? fallback : found->second;
        };
        answerJson(response, 200,
                   {{"locale", locale},
                    {"push", false},
                    {"types",
                     {{{"key", "service"}, {"name", english ? "Service announcements" : "系统公告"}, {"enabled", enabled("service", true)}, {"default_on", true}},
                      {{"key", "update"}, {"name", english ? "App updates" : "版本更新"}, {"enabled", enabled("update", true)}, {"default_on", true}},
                      {{"key", "almanac"}, {"name", english ? "Almanac reminders" : "历法提示"}, {"enabled", enabled("almanac", false)}, {"default_on", false}}}}});
    });
    handleDevice("PUT", "notifications/prefs", [this](const std::string& code, const httplib::Request& request, httplib::Response& response) {
        const auto body = nlohmann::json::parse(request.body, nullptr, false);
        if (body.is_discarded() || !body.contains("prefs") || !body["prefs"].is_object()) {
            response.status = 400;
            return;
        }
        Device& device = m_devices[code];
        // Merges into the stored preferences: keys missing from the body keep their value, and the
        // answer carries the full merged map.
        for (const auto& [key, value] : body["prefs"].items())
            device.prefs[key] = value.get<bool>();
        answerJson(response, 200, {{"prefs", device.prefs}, {"push", false}});
    });
    handle("GET", "intro/posters", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        const auto found = m_posters.find(request.get_param_value("lang"));
        if (found == m_posters.end()) {
            response.status = 404;
            return;
        }
        response.status = 200;
        // The text is sent as stored, without parsing, so a test can also serve a malformed
        // document.
        response.set_content(found->second, "application/json");
    });
    handle("GET", "holidays", [this](const httplib::Request& request, httplib::Response& response) {
        const std::lock_guard lock(m_mutex);
        if (m_holidays.empty()) {
            response.status = 404;
            return;
        }
        // The tag must match exactly as a string. With no tag set, the document is always sent in
        // full and without an ETag header.
        if (!m_holidayTag.empty() && request.get_header_value("If-None-Match") == m_holidayTag) {
            response.status = 304;
            return;
        }
        response.status = 200;
        if (!m_holidayTag.empty())
            response.set_header("ETag", m_holidayTag);
        response.set_content(m_holidays, "application/json");
    });
}

} // namespace VeltraneTesting

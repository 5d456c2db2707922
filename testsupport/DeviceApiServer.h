#pragma once

#include <httplib.h>

#include <nlohmann/json.hpp>

#include <chrono>
#include <cstdint>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace VeltraneTesting {

// The device API of the online service on 127.0.0.1, as the app's client sees it: register (201 with
// code, display code and secret), heartbeat (204; 401 for a device it does not know), delete, the
// inbox with a cursor and read marks per device, the notice types, the preferences, the intro posters
// per language and the holiday document with its ETag. Hooks replace the answer of one path; every
// request is logged.
class DeviceApiServer {
public:
    struct Logged {
        std::string method;
        std::string path;      // below the base, e.g. "devices/register"
        std::string target;    // the raw request target, query as sent
        std::map<std::string, std::string> headers;   // names lowercased
        std::string body;
    };

    // Replaces the normal answer of a path (below the base) while it is set.
    struct Hook {
        std::optional<int> status{};
        std::optional<std::string> body{};
        std::chrono::milliseconds delay{0};
        std::optional<std::string> setCookie{};
        bool redirectElsewhere = false;        // 302 to another host
        std::size_t oversizedBytes = 0;        // a 200 body of this many bytes
        bool endless = false;                  // a 200 body in chunks that never end
        bool once = false;                     // only the next request
    };

    struct Message {
        std::int64_t id = 0;
        std::int64_t nid = 0;
        std::string type = "service";
        std::string title{};
        std::string body{};
        std::optional<std::string> link{};
        std::string at{};
        bool test = false;
    };

    DeviceApiServer();
    ~DeviceApiServer();
    DeviceApiServer(const DeviceApiServer&) = delete;
    DeviceApiServer& operator=(const DeviceApiServer&) = delete;

    // Starts listening; false when no port could be bound.
    bool start();
    [[nodiscard]] std::string baseURL() const;   // http://127.0.0.1:<port>/api/v1

    void hook(const std::string& path, Hook hook);
    void clearHooks();

    // The devices the service knows, by code.
    [[nodiscard]] std::set<std::string> deviceCodes() const;
    void forgetDevices();
    // A message for every device; its cursor time is the moment it is added.
    void addMessage(Message message);
    [[nodiscard]] std::set<std::int64_t> readBy(const std::string& code) const;
    [[nodiscard]] std::map<std::string, bool> prefsOf(const std::string& code) const;
    void setHolidays(std::string document, std::string etag);
    // The intro poster document served for one "lang" value; other values are answered 404.
    void setPosters(const std::string& lang, std::string document);

    [[nodiscard]] std::vector<Logged> log() const;
    [[nodiscard]] std::vector<Logged> log(const std::string& path) const;
    void clearLog();

private:
    struct Device {
        std::string displayCode;
        std::string secret;
        nlohmann::json info;
        std::set<std::int64_t> read;
        std::map<std::string, bool> prefs;
    };

    void route();
    bool applyHook(const std::string& path, httplib::Response& response);
    std::optional<std::string> deviceOf(const httplib::Request& request) const;   // under m_mutex

    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::map<std::string, Device> m_devices;
    std::vector<std::pair<std::int64_t, Message>> m_messages;   // with the sequence number of their arrival
    std::int64_t m_clock = 0;
    int m_nextDevice = 1;
    std::map<std::string, Hook> m_hooks;
    std::string m_holidays;
    std::string m_holidayTag;
    std::map<std::string, std::string> m_posters;
    std::vector<Logged> m_log;
};

} // namespace VeltraneTesting
